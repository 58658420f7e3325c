/*
 * Declares the lookup of guard durations, which returns copies, so a caller's vFansInfo stays
 * usable after a reload.
 */
#pragma once

#include "vFansInfo.h"

#include <QHash>
#include <QObject>

// Guard durations and prices (table 5) by duration id "1".."4".
class VFansConfigMgr : public QObject
{
    Q_OBJECT

public:
    static VFansConfigMgr* getInstance();

    // An unknown id gives a default-constructed vFansInfo, not an error.
    vFansInfo getInfoById(const QString& durationId) const;

    bool loadListTable(const QString& path);
    void clear();

private:
    explicit VFansConfigMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, vFansInfo> m_items;
};
