#pragma once

#include "DrumFlowerResult.h"

#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class VImageLabel;

// The drum-and-flower result popup: the verdict for the user's room, the
// room's bomb score and gift value and its four top contributors.
class vMultiAnchorConnectMicBeatGameResultWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicBeatGameResultWidget(QWidget* parent = nullptr);

    void setResult(const DrumFlowerResult& result);
    DrumFlowerResult result() const { return m_result; }

private:
    QFrame* m_frame = nullptr;
    QLabel* m_labelText = nullptr;
    QLabel* m_labelBombValue = nullptr;
    QLabel* m_labelGiftValue = nullptr;
    QVector<VImageLabel*> m_logos;
    DrumFlowerResult m_result;
};
