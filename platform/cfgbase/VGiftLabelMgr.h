/*
 * Declares the label store, whose map is handed out by value, so a caller's copy does not follow
 * later reloads.
 */
#pragma once

#include "VGiftLabelInfo.h"

#include <QMap>
#include <QObject>

// Gift labels (table 34), by label id.
class VGiftLabelMgr : public QObject
{
    Q_OBJECT

public:
    static VGiftLabelMgr* getInstance();

    QMap<int, VGiftLabelInfo> getGiftLabelMap() const { return m_labels; }

    bool loadListTable(const QString& path);
    void clear();

signals:
    // Sent by a successful loadListTable, not by clear; fetch the map again on receipt.
    void sigUpdate();

private:
    explicit VGiftLabelMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QMap<int, VGiftLabelInfo> m_labels;
};
