/*
 * Keeps the activity stamps as a list in table order and derives a cache path and a download
 * address for each picture. The table has to be loaded before loadFunStampImages(), which builds
 * its fetch list from the stamps held at that moment. Offer times are stored but not tested here.
 */
#include "vFunStampMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

vFunStampMgr* vFunStampMgr::getInstance()
{
    return VInstanceOwner::instance<vFunStampMgr>();
}

vFunStampMgr::vFunStampMgr(QObject* parent)
    : QObject(parent)
{
}

vFunStampInfo vFunStampMgr::getInfoById(const QString& id) const
{
    // A linear search, so the first row wins if an id is repeated. Stored ids are trimmed but the
    // argument is not, so " 5" does not find "5".
    for (const vFunStampInfo& info : m_list) {
        if (info.id == id)
            return info;
    }
    return vFunStampInfo();
}

QString vFunStampMgr::getFunStampPath(const QString& id) const
{
    const vFunStampInfo info = getInfoById(id);
    // Stored stamps never have an empty id, so an empty one here means not found.
    return info.id.isEmpty() ? QString() : VCfgPaths::cacheFile(QStringLiteral("funstamp"), info.image);
}

QString vFunStampMgr::getFunStampUrl(const QString& id) const
{
    const vFunStampInfo info = getInfoById(id);
    return info.id.isEmpty() ? QString() : VCfgPaths::imageUrl(QStringLiteral("app/images/stamp/"), info.image);
}

bool vFunStampMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::FunStamp, rows, "vFunStampMgr:");
    m_list.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        vFunStampInfo info;
        info.id = row.text("id").trimmed();
        info.name = row.text("name");
        info.start = row.int64("start");
        info.end = row.int64("end");
        info.price = row.int64("price");
        info.image = row.text("image");
        if (!info.id.isEmpty())
            m_list.append(info);
    }
    return ok;
}

void vFunStampMgr::loadFunStampImages()
{
    VFetchList items;
    // Each item pairs the address to fetch with the local file it belongs to, in that order.
    for (const vFunStampInfo& info : qAsConst(m_list))
        items.append({ getFunStampUrl(info.id), getFunStampPath(info.id) });
    // Both numbers handed to the callback are ignored, so the signal carries no word on how many
    // pictures arrived.
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigDownloadImages(); });
}

void vFunStampMgr::clear()
{
    m_list.clear();
}
