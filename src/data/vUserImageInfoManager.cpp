/*
 * Keeps one image record per key and works out the local cache path for each kind of picture. The
 * setters create records on demand, while the path methods only read them and combine a folder, a
 * key made fit for file names and a hash of the URL. Head frames and mounts differ: the record
 * supplies just an id, and their list managers supply URL and path.
 */
#include "vUserImageInfoManager.h"

#include "VImageCachePaths.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VNobilityListMgr.h"
#include "vUserImageInfo.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>

namespace {

const char kLogoFolder[] = "res/logo/";
const char kNobleFolder[] = "res/noble/";
const char kDefaultAvatar[] = ":/default.jpg";
const char kDefaultMyLogo[] = ":/logo.png";

QString logoFolder()
{
    return QString::fromLatin1(kLogoFolder);
}

// An empty or non-numeric id becomes 0, as toInt returns 0 on failure.
int frameIdOf(const vUserImageInfo& record)
{
    return record.getHeadFrameId().toInt();
}

} // namespace

vUserImageInfoManager* vUserImageInfoManager::getInstance()
{
    return VInstanceOwner::instance<vUserImageInfoManager>();
}

vUserImageInfoManager::vUserImageInfoManager()
    : m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // Lets sigDownLoadImageFinsh carry the enum through queued connections, which need a
    // registered type.
    qRegisterMetaType<E_LoadImageType>("E_LoadImageType");
}

vUserImageInfoManager::~vUserImageInfoManager() = default;

// Finds or creates the record for a key. Callers must rule out an empty key first, or a record
// would be stored under "".
QSharedPointer<vUserImageInfo> vUserImageInfoManager::recordOf(const QString& key)
{
    // A reference into the map: operator[] inserts a null pointer for a new key, and the reset
    // below fills that same entry.
    QSharedPointer<vUserImageInfo>& record = m_records[key];
    if (!record) {
        record.reset(new vUserImageInfo);
        record->setKey(key);
    }
    return record;
}

void vUserImageInfoManager::setImageUrl(const QString& key, const QString& url, E_LoadImageType kind)
{
    if (!key.isEmpty())
        recordOf(key)->setUrl(url, kind);
}

void vUserImageInfoManager::setHeadFrameId(const QString& key, const QString& frameId)
{
    if (!key.isEmpty())
        recordOf(key)->setHeadFrameId(frameId);
}

void vUserImageInfoManager::setCarId(const QString& key, const QString& carId)
{
    if (!key.isEmpty())
        recordOf(key)->setCarId(carId);
}

QSharedPointer<vUserImageInfo> vUserImageInfoManager::getUserImageInfo(const QString& key) const
{
    return key.isEmpty() ? QSharedPointer<vUserImageInfo>() : m_records.value(key);
}

// For frames and mounts the URL comes from the id in the record, so one stored through setImageUrl
// for these kinds is not used here.
QString vUserImageInfoManager::taskUrl(const vUserImageInfo& record, E_LoadImageType kind) const
{
    switch (kind) {
    case E_LoadImage_HeadFrame:
        return VImageFrameInfoListMgr::getInstance()->getFrameUrlById(frameIdOf(record));
    case E_LoadImage_Mount:
        return VImageCarInfoListMgr::getInstance()->getCarUrlById(record.getCarId());
    default:
        return record.getUrl(kind);
    }
}

QString vUserImageInfoManager::getImagePath(const QString& key, E_LoadImageType kind) const
{
    const auto record = m_records.value(key);
    if (!record) {
        qInfo() << "获取图片路径失败：用户图片信息为空";
        return QString();
    }
    const QString url = taskUrl(*record, kind);
    // Avatars fall back to the bundled picture, so a known user without a URL still gets a path
    // that can be shown.
    if (url.isNull()) {
        qInfo() << "获取图片url失败：destFileUrl为空";
        return kind == E_LoadImage_Avatar ? QString::fromLatin1(kDefaultAvatar) : QString();
    }
    // Since the name depends on the URL, a changed picture gets a new path instead of the old
    // cached file. Avatar names also contain the key, whereas cute icons with the same URL share
    // one file.
    const QString hash = VImageCachePaths::hashOf(url);
    switch (kind) {
    case E_LoadImage_Avatar:
        return QStringLiteral("%1/%2_%3").arg(logoFolder(), VImageCachePaths::safeKey(key), hash);
    case E_LoadImage_HeadFrame:
        return VImageFrameInfoListMgr::getInstance()->getFramePathById(frameIdOf(*record));
    case E_LoadImage_Mount:
        return VImageCarInfoListMgr::getInstance()->getCarPathById(record->getCarId());
    case E_LoadImage_CuteIcon:
        return QStringLiteral("%1/cute/%2").arg(logoFolder(), hash);
    }
    return QString();
}

// Uses the avatar pattern of getImagePath but hashes the URL as given. The two paths match only if
// the caller passes the completed URL, because setUrl stores avatars in that form.
QString vUserImageInfoManager::getImagePathByUrl(const QString& key, const QString& url)
{
    return QStringLiteral("%1/%2_%3").arg(logoFolder(), VImageCachePaths::safeKey(key), VImageCachePaths::hashOf(url));
}

QString vUserImageInfoManager::getLogoPathByUrl(const QString& key, const QString& url)
{
    if (key.isEmpty() || url.isEmpty())
        return QString();
    return QStringLiteral("%1/logo/%2_%3")
        .arg(logoFolder(), VImageCachePaths::safeKey(key), VImageCachePaths::hashOf(url));
}

QString vUserImageInfoManager::getUnionLogoPath(const QString& id, const QString& url)
{
    if (id.isEmpty() || url.isEmpty())
        return QString();
    // Completes a copy before hashing, so a relative URL and its completed form lead to the same
    // file.
    QString full = url;
    completeUrl(full);
    return QStringLiteral("%1union/%2_%3")
        .arg(logoFolder(), VImageCachePaths::safeKey(id), VImageCachePaths::hashOf(full));
}

// Level 0 is accepted and only negative levels give an empty path; kind is passed on unchecked.
QString vUserImageInfoManager::getNobleImagePath(int level, int kind)
{
    if (level < 0)
        return QString();
    const QString url = VNobilityListMgr::nobleImageUrl(level, kind);
    return QStringLiteral("%1/%2").arg(QString::fromLatin1(kNobleFolder), VImageCachePaths::hashOf(url));
}

QString vUserImageInfoManager::getTempImagePath(const QString& url) const
{
    return url.isEmpty() ? QString() : QStringLiteral("res/temp/%1").arg(VImageCachePaths::hashOf(url));
}

QString vUserImageInfoManager::getMyLogoPath(const QString& userId)
{
    m_myLogoPath = QStringLiteral("%1/myLogo/%2").arg(logoFolder(), VImageCachePaths::safeKey(userId));
    // Only a file that exists but cannot be read as an image is replaced by the bundled logo. When
    // there is no file yet, its future path is returned.
    if (QFile::exists(m_myLogoPath) && !VImageCachePaths::isReadableImage(m_myLogoPath))
        m_myLogoPath = QString::fromLatin1(kDefaultMyLogo);
    return m_myLogoPath;
}

void vUserImageInfoManager::completeUrl(QString& url)
{
    url = VImageCachePaths::httpsCompleted(url);
}

void vUserImageInfoManager::setRetryClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}
