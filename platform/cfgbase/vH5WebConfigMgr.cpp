/*
 * Keeps the H5 page entries in a hash by numeric define and builds full page addresses from them.
 * Joining an entry with its server is left to VCfgPaths::serverUrl(), while pageOrigins() looks
 * only at entries that are already full addresses.
 */
#include "vH5WebConfigMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

vH5WebConfigMgr* vH5WebConfigMgr::getInstance()
{
    return VInstanceOwner::instance<vH5WebConfigMgr>();
}

vH5WebConfigMgr::vH5WebConfigMgr(QObject* parent)
    : QObject(parent)
{
}

QString vH5WebConfigMgr::getURLByDefine(int define) const
{
    return getAppURLByDefine(define, QStringLiteral("H5WebServer"));
}

QString vH5WebConfigMgr::getAppURLByDefine(int define, const QString& serverKey) const
{
    // For an unknown define the url of a default entry is passed on.
    return VCfgPaths::serverUrl(serverKey, m_entries.value(define).url);
}

VH5WebConfigInfo vH5WebConfigMgr::getInfoByDefine(int define) const
{
    return m_entries.value(define);
}

QList<QUrl> vH5WebConfigMgr::pageOrigins() const
{
    QList<QUrl> origins;
    for (const VH5WebConfigInfo& info : m_entries) {
        const QUrl url(info.url, QUrl::StrictMode);
        // A relative path has no scheme and an address that fails strict parsing has no host, so
        // neither adds an origin.
        if ((url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) && !url.host().isEmpty())
            origins.append(
                url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo));
    }
    return origins;
}

bool vH5WebConfigMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::H5WebConfig, rows, "vH5WebConfigMgr:");
    m_entries.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VH5WebConfigInfo info;
        // The default -1 marks a missing or unreadable id and makes the test below skip the row; 0
        // is a valid define.
        info.define = row.integer("id", -1);
        info.name = row.text("name");
        info.url = row.text("url").trimmed();
        if (info.define >= 0)
            m_entries.insert(info.define, info);
    }
    if (ok)
        emit sigUpdate();
    return ok;
}

void vH5WebConfigMgr::clear()
{
    m_entries.clear();
}
