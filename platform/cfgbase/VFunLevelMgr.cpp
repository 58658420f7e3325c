/*
 * Holds the wealth levels by number and serves their names, animations and still pictures.
 * loadFunLevelInfoListTable replaces the whole map; loadFunLevelImages then walks it to build the
 * download list, so it must run after the table is loaded.
 */
#include "VFunLevelMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VFunLevelMgr* VFunLevelMgr::getInstance()
{
    return VInstanceOwner::instance<VFunLevelMgr>();
}

VFunLevelMgr::VFunLevelMgr(QObject* parent)
    : QObject(parent)
{
}

VFunLevelInfo VFunLevelMgr::getInfoByLevel(int level) const
{
    // An unknown level gives a default entry whose level is 0, so compare the returned level with
    // the requested one to tell the two apart.
    return m_levels.value(level);
}

QString VFunLevelMgr::getLevelNameByLevel(int level, bool shortName) const
{
    const VFunLevelInfo info = m_levels.value(level);
    return shortName ? info.shortName : info.levelName;
}

stFunLevelItem VFunLevelMgr::getFunLevelItem(int level) const
{
    return m_levels.value(level).item;
}

QString VFunLevelMgr::getLocalFunLevelImagePathById(int level) const
{
    // Looked up with constFind so that an unknown level returns "" without asking VCfgPaths for a
    // path.
    const auto it = m_levels.constFind(level);
    return it == m_levels.constEnd() ? QString() : VCfgPaths::cacheFile(QStringLiteral("funlevel"), it->image);
}

QString VFunLevelMgr::getFunLevelImageUrlById(int level) const
{
    const auto it = m_levels.constFind(level);
    return it == m_levels.constEnd() ? QString()
                                     : VCfgPaths::imageUrl(QStringLiteral("app/images/funlevel/"), it->image);
}

// Gives the tier, not the full level name: for a level named "富豪3" with tier "富豪" the result is
// "富豪". Use getLevelNameByLevel for the former.
QString VFunLevelMgr::getFunLevelNameById(int level) const
{
    return m_levels.value(level).tierName;
}

// Despite the name, the result is an animation name and not an address to download from.
QString VFunLevelMgr::getFunLevelFlashUrlById(int level) const
{
    return m_levels.value(level).flashName;
}

bool VFunLevelMgr::loadFunLevelInfoListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::FunLevel, rows, "VFunLevelMgr:");
    m_levels.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VFunLevelInfo info;
        // A missing level reads as -1 and the row is dropped, while level 0 is accepted. A
        // repeated level keeps the later row.
        info.level = row.integer("level", -1);
        if (info.level < 0)
            continue;
        info.levelName = row.text("name");
        info.shortName = row.text("shortName");
        info.tierName = row.text("tierName");
        info.image = row.text("image");
        info.flashName = row.text("flash");
        info.item.entranceAnimation = row.text("entrance");
        info.item.upgradeAnimation = row.text("upgrade");
        m_levels.insert(info.level, info);
    }
    return ok;
}

void VFunLevelMgr::loadFunLevelImages()
{
    VFetchList items;
    for (auto it = m_levels.cbegin(); it != m_levels.cend(); ++it)
        items.append({ getFunLevelImageUrlById(it.key()), getLocalFunLevelImagePathById(it.key()) });
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigDownloadImages(); });
}

void VFunLevelMgr::clear()
{
    m_levels.clear();
}
