/*
 * Holds medal records by trimmed id and builds addresses and local paths for their pictures.
 * loadMedalTable() replaces the records, and loadMedalImages() then hands the guard pictures to
 * the shared fetcher. The table must be loaded before the pictures are requested, because the list
 * is built from m_medals at the moment of the call.
 */
#include "VMedalMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VMedalMgr* VMedalMgr::getInstance()
{
    return VInstanceOwner::instance<VMedalMgr>();
}

VMedalMgr::VMedalMgr(QObject* parent)
    : QObject(parent)
{
}

VMedalInfo VMedalMgr::getInfoById(const QString& id) const
{
    return m_medals.value(id.trimmed());
}

QString VMedalMgr::getMedalImageUrlById(const QString& id) const
{
    const auto it = m_medals.constFind(id.trimmed());
    return it == m_medals.constEnd() ? QString() : VCfgPaths::imageUrl(QStringLiteral("app/images/medal/"), it->image);
}

QString VMedalMgr::getMedalNameById(const QString& id) const
{
    // An unknown id gives the name of a default record, an empty string, so it looks the same as a
    // medal without a name.
    return m_medals.value(id.trimmed()).name;
}

QString VMedalMgr::getShouHuMedalImagePathById(const QString& id) const
{
    const auto it = m_medals.constFind(id.trimmed());
    return it == m_medals.constEnd() ? QString() : VCfgPaths::cacheFile(QStringLiteral("medal"), it->shouHuImage);
}

QString VMedalMgr::getShouHuMedalImageUrlById(const QString& id) const
{
    const auto it = m_medals.constFind(id.trimmed());
    return it == m_medals.constEnd() ? QString()
                                     : VCfgPaths::imageUrl(QStringLiteral("app/images/medal/"), it->shouHuImage);
}

bool VMedalMgr::loadMedalTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::Medal, rows, "VMedalMgr:");
    m_medals.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VMedalInfo info;
        info.id = row.text("id").trimmed();
        info.name = row.text("name");
        info.image = row.text("image");
        info.shouHuImage = row.text("shouHuImage");
        // Later rows win when an id is repeated. Rows without an id are skipped, as the getters
        // could not tell them from a missing medal.
        if (!info.id.isEmpty())
            m_medals.insert(info.id, info);
    }
    return ok;
}

void VMedalMgr::loadMedalImages()
{
    VFetchList items;
    for (const VMedalInfo& info : qAsConst(m_medals)) {
        // Medals without a guard picture are left out, as they have nothing to fetch. The ordinary
        // picture is not queued here; for that one the class gives just an address.
        if (!info.shouHuImage.isEmpty())
            items.append({ getShouHuMedalImageUrlById(info.id), getShouHuMedalImagePathById(info.id) });
    }
    // Both counts are ignored, so the signal also comes after failed downloads and for an empty
    // list: it means the batch is over, not that every file exists. Passing this as context drops
    // the callback if the manager is gone.
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigDownloadImages(); });
}

void VMedalMgr::clear()
{
    m_medals.clear();
}
