/*
 * Declares the store of system configuration entries, one hash behind both lookups, with a signal
 * for listeners that need to read their values again after a load.
 */
#pragma once

#include "VSystemConfigInfo.h"

#include <QHash>
#include <QObject>

// System configuration (table 1): entries by define or id (one key space).
class VSystemConfigMgr : public QObject
{
    Q_OBJECT

public:
    static VSystemConfigMgr* getInstance();

    VSystemConfigInfo getInfoByDefine(int define) const;
    VSystemConfigInfo getInfoById(const QString& id) const;
    int count() const { return m_entries.size(); }

    bool loadListTable(const QString& path);
    void clear();

signals:
    // Emitted once the new entries are in place, so a slot can query the manager directly.
    void sigChangeSystemConfigData();

private:
    explicit VSystemConfigMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, VSystemConfigInfo> m_entries;
};
