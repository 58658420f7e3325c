#pragma once

#include <QHash>
#include <QReadWriteLock>
#include <QString>

// Registry of push names ("Family.Message") and their numeric keys,
// loaded from "Config/ProtoKey.json".
class VProtoKeyMgr
{
public:
    static VProtoKeyMgr* getInstance();

    // Replaces the table; on a missing or malformed file the table is kept.
    bool loadProtoKeyFromFile(const QString& path);

    // Decimal key of a push name, "" when unknown.
    QString value(const QString& pushName) const;
    // The same key as a number; 0 for an unknown name.
    int key(const QString& pushName) const;
    // Push name of a key, "" when unknown.
    QString name(int key) const;
    int size() const;

private:
    friend class VInstanceOwner;
    VProtoKeyMgr() = default;

    mutable QReadWriteLock m_lock;
    QHash<QString, int> m_keys;
    QHash<int, QString> m_names;
};
