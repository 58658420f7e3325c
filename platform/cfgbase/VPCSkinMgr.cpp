/*
 * Chooses the skin picture for a window location by the current time. loadListTable() keeps the
 * rows in table order, and getSkinPath() and getSkinUrl() search them anew through current() on
 * each call. The choice is not stored, so two calls can differ when a time window opens or closes
 * between them.
 */
#include "VPCSkinMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

#include <QDateTime>

VPCSkinMgr* VPCSkinMgr::getInstance()
{
    return VInstanceOwner::instance<VPCSkinMgr>();
}

VPCSkinMgr::VPCSkinMgr(QObject* parent)
    : QObject(parent)
{
}

// The first matching row wins, so table order decides between overlapping windows. The pointer
// leads into m_skins and is valid just until the next load or clear(). Time comes from the local
// clock.
const VPCSkinInfo* VPCSkinMgr::current(int location) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const VPCSkinInfo& info : m_skins) {
        if (info.location != location)
            continue;
        // Both ends are inclusive: with 100 to 200, the skin shows at 100 and at 200 but not at
        // 201. A start of 0 with an end of 200 shows it at any time up to 200.
        if ((info.startTime <= 0 || info.startTime <= now) && (info.endTime <= 0 || now <= info.endTime))
            return &info;
    }
    return nullptr;
}

QString VPCSkinMgr::pathOf(const VPCSkinInfo& info)
{
    return VCfgPaths::cacheFile(QStringLiteral("skin"), info.image);
}

QString VPCSkinMgr::urlOf(const VPCSkinInfo& info)
{
    return VCfgPaths::imageUrl(QStringLiteral("app/images/skin/"), info.image);
}

QString VPCSkinMgr::getSkinPath(int location) const
{
    const VPCSkinInfo* info = current(location);
    return info ? pathOf(*info) : QString();
}

QString VPCSkinMgr::getSkinUrl(int location) const
{
    const VPCSkinInfo* info = current(location);
    return info ? urlOf(*info) : QString();
}

bool VPCSkinMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::PCSkin, rows, "VPCSkinMgr:");
    m_skins.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VPCSkinInfo info;
        info.id = row.integer("id");
        info.location = row.integer("location");
        info.image = row.text("image");
        info.startTime = row.int64("startTime");
        info.endTime = row.int64("endTime");
        m_skins.append(info);
    }
    return ok;
}

void VPCSkinMgr::loadPCSkinImages()
{
    VFetchList items;
    // Rows are queued whatever their time window, so a skin that starts later can be on disk
    // before current() first picks it.
    for (const VPCSkinInfo& info : qAsConst(m_skins))
        items.append({ urlOf(info), pathOf(info) });
    // The signal follows once the batch is settled, even if some downloads failed, so a listener
    // should still check that the file exists.
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigDownloadImages(); });
}

void VPCSkinMgr::clear()
{
    m_skins.clear();
}
