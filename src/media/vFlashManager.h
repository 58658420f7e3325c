#pragma once

#include "FlashEffectItem.h"

#include <QVector>
#include <QWidget>

// The queue of one-off effects: plays one at a time, head first.
class vFlashManager : public QWidget
{
    Q_OBJECT
public:
    explicit vFlashManager(QWidget* parent = nullptr);

    void addFlash(const FlashEffectItem& item);
    void clearFlash();
    int currentPlacement() const { return m_currentPlacement; }
    QVector<FlashEffectItem> queue() const { return m_queue; }

signals:
    void sigStartPlay();
    void sigFinished();

private:
    QVector<FlashEffectItem> m_queue;
    int m_currentPlacement = 0;
};
