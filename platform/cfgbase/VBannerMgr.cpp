#include "VBannerMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

#include <QUrl>

namespace {
bool hasPicture(const VBannerInfo& info)
{
    return info.bannerType == 1 || info.bannerType == 2;
}
} // namespace

VBannerMgr* VBannerMgr::getInstance()
{
    return VInstanceOwner::instance<VBannerMgr>();
}

VBannerMgr::VBannerMgr(QObject* parent)
    : QObject(parent)
{
}

QVector<VBannerInfo> VBannerMgr::getList(bool voiceRoom) const
{
    return voiceRoom ? m_voice : m_video;
}

const VBannerInfo* VBannerMgr::find(int id) const
{
    for (const QVector<VBannerInfo>* list : { &m_video, &m_voice }) {
        for (const VBannerInfo& info : *list) {
            if (info.id == id)
                return &info;
        }
    }
    return nullptr;
}

QString VBannerMgr::pathOf(const VBannerInfo& info)
{
    if (!hasPicture(info))
        return QString();
    const QString fileName = QUrl(info.address).path().section(QLatin1Char('/'), -1);
    if (!VCfgPaths::isSafeName(fileName))
        return QString();
    return VCfgPaths::cacheFile(QStringLiteral("banner"), QStringLiteral("%1_%2").arg(info.id).arg(fileName));
}

QString VBannerMgr::urlOf(const VBannerInfo& info)
{
    return hasPicture(info) ? VCfgPaths::serverUrl(QStringLiteral("ImageResServer"), info.address) : QString();
}

QString VBannerMgr::getBannerImagePathById(int id) const
{
    const VBannerInfo* info = find(id);
    return info ? pathOf(*info) : QString();
}

QString VBannerMgr::getBannerImageUrlById(int id) const
{
    const VBannerInfo* info = find(id);
    return info ? urlOf(*info) : QString();
}

bool VBannerMgr::loadBannerListTable(const QString& path, bool voiceRoom)
{
    QJsonArray rows;
    const int type = voiceRoom ? EDataTable::VoiceBanner : EDataTable::Banner;
    const bool ok = VTableFile::readRows(path, type, rows, "VBannerMgr:");
    QVector<VBannerInfo>& list = voiceRoom ? m_voice : m_video;
    list.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VBannerInfo info;
        info.id = row.integer("id");
        info.bannerType = row.integer("type");
        info.address = row.text("address").trimmed();
        info.jumpType = row.integer("jumpType");
        info.jumpUrl = row.text("jumpUrl").trimmed();
        info.startTime = row.int64("startTime");
        info.endTime = row.int64("endTime");
        info.client = row.integer("client", -1);
        info.halfScreen = row.integer("halfScreen", 0);
        info.iconUrl = row.text("icon").trimmed();
        info.title = row.text("title");
        info.tipNum = -1;
        list.append(info);
    }
    if (ok)
        emit sigUpdate();
    return ok;
}

void VBannerMgr::loadBannerImages()
{
    VFetchList items;
    for (const QVector<VBannerInfo>* list : { &m_video, &m_voice }) {
        for (const VBannerInfo& info : *list) {
            if (hasPicture(info))
                items.append({ urlOf(info), pathOf(info) });
        }
    }
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigDownloadImages(); });
}

void VBannerMgr::clear()
{
    m_video.clear();
    m_voice.clear();
}
