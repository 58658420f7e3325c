/*
 * Declares the store of room stamps, read one by one or as a whole map, and filled by
 * loadUserStampTable().
 */
#pragma once

#include "VUserStamp.h"

#include <QHash>
#include <QObject>

// Room stamps (table 9) by stamp id.
class VUserStampMgr : public QObject
{
    Q_OBJECT

public:
    static VUserStampMgr* getInstance();

    QString getStampNameById(const QString& stampId) const;
    // The map is returned by value, so a caller's copy does not follow later loads.
    QHash<QString, VUserStamp> getStampMap() const { return m_stamps; }
    VUserStamp getStampInfoById(const QString& stampId) const;

    bool loadUserStampTable(const QString& path);
    void clear();

private:
    explicit VUserStampMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, VUserStamp> m_stamps;
};
