#pragma once

#include "VH5WebConfigInfo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

// H5 page addresses (table 21). A table address is either full
// ("http(s)://...") or a path relative to a server named by a global
// configuration key.
class vH5WebConfigMgr : public QObject
{
    Q_OBJECT

public:
    static vH5WebConfigMgr* getInstance();

    // Full address: relative ones go below "H5WebServer". "" when unknown.
    QString getURLByDefine(int define) const;
    // The page below the server of serverKey ("H5WebServer",
    // "ImageResServer", ...). "" when unknown or not configured.
    QString getAppURLByDefine(int define, const QString& serverKey) const;
    VH5WebConfigInfo getInfoByDefine(int define) const;
    // The http(s) origins of the table's full addresses.
    QList<QUrl> pageOrigins() const;
    int count() const { return m_entries.size(); }

    bool loadListTable(const QString& path);
    void clear();

signals:
    void sigUpdate();

private:
    explicit vH5WebConfigMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<int, VH5WebConfigInfo> m_entries;
};
