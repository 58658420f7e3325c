/*
 * Keeps stickers grouped by id and turns a group and index into a local picture path or a download
 * address. loadListTable has to run first, because the lookups and the picture fetch read what it
 * put into m_groups. Until then, or after clear, lookups give empty strings.
 */
#include "VDoutuMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

#include <algorithm>

VDoutuMgr* VDoutuMgr::getInstance()
{
    return VInstanceOwner::instance<VDoutuMgr>();
}

VDoutuMgr::VDoutuMgr(QObject* parent)
    : QObject(parent)
{
}

// The pointer refers to an element inside m_groups, so use it at once and don't keep it across
// loadListTable or clear. Returns nullptr for an unknown group or an index outside the list.
const VDoutuInfo* VDoutuMgr::find(int group, int index) const
{
    const auto it = m_groups.constFind(group);
    if (it == m_groups.constEnd() || index < 0 || index >= it->size())
        return nullptr;
    return &it->at(index);
}

QString VDoutuMgr::getImagePathById(int group, int index) const
{
    const VDoutuInfo* info = find(group, index);
    return info ? VCfgPaths::cacheFile(QStringLiteral("doutu/%1").arg(group), info->image) : QString();
}

QString VDoutuMgr::getImageUrlById(int group, int index) const
{
    const VDoutuInfo* info = find(group, index);
    return info ? VCfgPaths::imageUrl(QStringLiteral("app/images/doutu/%1/").arg(group), info->image) : QString();
}

bool VDoutuMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::Doutu, rows, "VDoutuMgr:");
    // The old groups go even when the read failed, so a false result does not mean the previous
    // stickers are still there.
    m_groups.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VDoutuInfo info;
        info.group = row.integer("group", -1);
        info.index = row.integer("index", -1);
        info.name = row.text("name");
        info.image = row.text("image");
        if (info.group >= 0 && info.index >= 0)
            m_groups[info.group].append(info);
    }
    // Position in a group's list = sticker index.
    for (auto& stickers : m_groups) {
        // Closes gaps so that find can use the index as a position: indexes 0, 2, 5 become 0, 1,
        // 2. Rows sharing an index are both kept, in table order.
        std::stable_sort(stickers.begin(), stickers.end(),
                         [](const VDoutuInfo& a, const VDoutuInfo& b) { return a.index < b.index; });
        for (int i = 0; i < stickers.size(); ++i)
            stickers[i].index = i;
    }
    return ok;
}

void VDoutuMgr::loadDoutuImages()
{
    VFetchList items;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        for (int i = 0; i < it->size(); ++i)
            items.append({ getImageUrlById(it.key(), i), getImagePathById(it.key(), i) });
    }
    // The counts are ignored, so the signal does not tell listeners whether a picture failed.
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigDownloadImages(); });
}

void VDoutuMgr::clear()
{
    m_groups.clear();
}
