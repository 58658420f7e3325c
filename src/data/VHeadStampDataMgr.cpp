/*
 * Keeps a map from user id to the stamp worn and turns a stamp into a local picture file. Server
 * pushes, user records and live lists all end in setUserStamp, which stores a stamp and signals
 * only when it differs. For pictures the path runs from user id to stamp id to address to a
 * downloaded file, which counts only once isValidImage can read it. loadUserStamp and
 * loadStampImage answer through a promise, while getUserStampPath answers at once from disk and
 * starts a download for later calls.
 */
#include "VHeadStampDataMgr.h"

#include "stHeadStampBroadcast.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoKeyMgr.h"
#include "vSignalsMgr.h"
#include "VUiServices.h"
#include "vUserImageInfoManager.h"
#include "VWsComm.h"

#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QUrl>

namespace {
// The stampType values of a broadcast: 1 puts a stamp on, while 2, 3 and 4 all take it off.
constexpr int kStampOn = 1;
constexpr int kStampEnded = 2;
constexpr int kStampExpired = 3;
constexpr int kStampNone = 4;

// The user's avatar file once its download settled.
QtPromise::QPromise<QString> headStampAvatarOf(const QString& userId)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    // The path is worked out before the load and returned once it succeeds; a failed load skips
    // this step and rejects.
    return images->requestLoadImage(userId, E_LoadImage_Avatar, true).then([path] { return path; });
}
} // namespace

VHeadStampDataMgr* VHeadStampDataMgr::getInstance()
{
    return VInstanceOwner::instance<VHeadStampDataMgr>();
}

VHeadStampDataMgr::VHeadStampDataMgr()
{
    // Queued delivery runs the slot from the event loop, not inside the sender's emit. The
    // arguments are copied for that, so their types must be known to Qt's meta-type system.
    connect(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast, this, &VHeadStampDataMgr::sltRecvBroadCast,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // The avatar frame of the kit asks here for the picture of a stamp address.
    VUiServices::setStampPath([](const QString& url) { return getInstance()->loadStampImage(url); });
}

VHeadStampDataMgr::~VHeadStampDataMgr()
{
    // The hook calls getInstance(), so it is removed before this object is gone.
    VUiServices::setStampPath(nullptr);
}

void VHeadStampDataMgr::sltRecvBroadCast(int protoId, VProtoMsgPtr pbMsg)
{
    // Id 0 has to be turned away here: toInt() gives 0 when the key has no number, and the
    // comparison below would then match.
    if (protoId == 0 || !pbMsg)
        return;
    if (protoId == VProtoKeyMgr::getInstance()->value(QStringLiteral("HeadStampResult.HeadStampBroadcast")).toInt())
        onHeadStampBroadcast(pbMsg);
}

void VHeadStampDataMgr::onHeadStampBroadcast(const VProtoMsgPtr& msg)
{
    if (!msg)
        return;
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    stHeadStampBroadcast record;
    msg->getString(QStringLiteral("senderId"), record.senderId, QString());
    msg->getString(QStringLiteral("senderName"), record.senderName, QString());
    msg->getString(QStringLiteral("beStampUserId"), record.beStampUserId, QString());
    msg->getString(QStringLiteral("beStampUserName"), record.beStampUserName, QString());
    msg->getString(QStringLiteral("stampId"), record.stampId, QString());
    msg->getString(QStringLiteral("stampName"), record.stampName, QString());
    msg->getInt32(QStringLiteral("stampType"), record.stampType, 0);
    msg->getInt32(QStringLiteral("validTime"), record.validTime, 0);
    msg->getString(QStringLiteral("headStampId"), record.headStampId, QString());
    msg->getString(QStringLiteral("headStampName"), record.headStampName, QString());
    if (record.beStampUserId.isEmpty())
        return;
    // Stays empty for types 2, 3 and 4, which makes setUserStamp remove the entry. An id sent with
    // those types is only logged: type 2 with a headStampId still clears the stamp.
    QString stamp;
    switch (record.stampType) {
    case kStampOn:
        stamp = record.headStampId;
        if (stamp.isEmpty())
            qInfo() << "广播头像表情开始但为空" << record.beStampUserId;
        break;
    case kStampEnded:
    case kStampExpired:
        if (!record.headStampId.isEmpty())
            qInfo() << "广播头像表情结束但非空" << record.beStampUserId << record.headStampId;
        break;
    case kStampNone:
        if (!record.headStampId.isEmpty())
            qInfo() << "广播头像表情没有但非空" << record.beStampUserId << record.headStampId;
        break;
    default:
        qInfo() << "广播头像表情类型未知" << record.stampType << record.beStampUserId;
        // Returns instead of breaking, so an unknown type neither changes the stored stamp nor
        // reaches the room.
        return;
    }
    // Stored before publishing, so a receiver that asks for the user's stamp gets the new one.
    // Publishing happens even when the stamp was already the same.
    setUserStamp(stamp, record.beStampUserId);
    if (!roomId.isEmpty())
        publishHeadStamp(record);
}

void VHeadStampDataMgr::setUserStamp(const QString& stampId, const QString& userId)
{
    // An unknown user reads as an empty id, so clearing a stamp that isn't there counts as no
    // change and sends no signal.
    if (m_stamps.value(userId) == stampId)
        return;
    // Removing the entry instead of storing an empty id keeps only users who wear a stamp in the
    // map.
    if (stampId.isEmpty())
        m_stamps.remove(userId);
    else
        m_stamps.insert(userId, stampId);
    emit sigChangeHeadStamp(userId);
}

void VHeadStampDataMgr::readHeadStamp(const QString& userId, const VProtoBufMessage* record)
{
    if (userId.isEmpty() || !record)
        return;
    QString stamp;
    if (record->hasField(QStringLiteral("headStampId")))
        record->getString(QStringLiteral("headStampId"), stamp, QString());
    setUserStamp(stamp, userId);
}

void VHeadStampDataMgr::readHeadStampList(const QStringList& userIds, const VProtoBufMessage* reply)
{
    // A reply without the list changes nothing, whereas a single record without its field clears
    // the stamp in readHeadStamp.
    if (userIds.isEmpty() || !reply || reply->getFiledSize(QStringLiteral("liveHeadStampList")) < 1)
        return;
    const QStringList stamps = reply->getRepeatedString(QStringLiteral("liveHeadStampList"));
    // Stops at the shorter list: with 5 ids and 3 stamps, the first three users are updated and
    // the last two keep what they had. An empty stamp within range clears that user's.
    for (int i = 0; i < userIds.size() && i < stamps.size(); ++i) {
        if (!userIds.at(i).isEmpty())
            setUserStamp(stamps.at(i), userIds.at(i));
    }
}

void VHeadStampDataMgr::clearStamps()
{
    // Sends no sigChangeHeadStamp for the users dropped. Forgetting the download times as well
    // lets the next getUserStampPath start a download at once.
    m_stamps.clear();
    m_downloads.clear();
}

QString VHeadStampDataMgr::getUserStampId(const QString& userId) const
{
    return userId.isEmpty() ? QString() : m_stamps.value(userId);
}

QString VHeadStampDataMgr::getStampImageUrl(const QString& stampId)
{
    if (stampId.isEmpty())
        return QString();
    QString base = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The id comes from other users' data: one path segment, whatever it holds.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(stampId));
    // An id "a/b" ends as "a%2Fb.png". Both strings go in with one arg call, so percent signs
    // inside them aren't taken for place markers.
    return QStringLiteral("%1app/images/activity/headStamp/%2.png").arg(base, segment);
}

QString VHeadStampDataMgr::getStampLocalPath(const QString& url)
{
    return url.isEmpty() ? QString() : vUserImageInfoManager::getInstance()->getTempImagePath(url);
}

bool VHeadStampDataMgr::isValidImage(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QImageReader reader(path);
    // Judges by the file's bytes and not its suffix, so a JPEG saved under a .png name still
    // passes.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

QtPromise::QPromise<QString> VHeadStampDataMgr::loadUserStamp(const QString& userId, const QString& fallback,
                                                              bool onlyStamp)
{
    if (userId.isEmpty())
        return QtPromise::resolve(QString());
    // The fallback text is never returned; being non-empty merely allows the avatar to stand in.
    const bool avatarInstead = !onlyStamp && !fallback.isEmpty();
    const QString url = getUserStampUrl(userId);
    if (url.isEmpty())
        return avatarInstead ? headStampAvatarOf(userId) : QtPromise::resolve(QString());
    return vUserImageInfoManager::getInstance()->requestTempImage(url).then(
        [userId, url, avatarInstead](const QString& path) {
            // A completed download isn't enough, as the file may not be a picture. A failed one
            // skips this handler and rejects, without trying the avatar.
            if (isValidImage(path))
                return QtPromise::resolve(path);
            qInfo() << "头像表情下载获取失败" << userId << url << path;
            return avatarInstead ? headStampAvatarOf(userId) : QtPromise::resolve(QString());
        });
}

QtPromise::QPromise<QString> VHeadStampDataMgr::loadStampImage(const QString& url)
{
    if (url.isEmpty())
        return QtPromise::resolve(QString());
    return vUserImageInfoManager::getInstance()->requestTempImage(url).then([url](const QString& path) {
        if (isValidImage(path))
            return path;
        qInfo() << "头像表情url下载获取失败" << url << path;
        return QString();
    });
}

QString VHeadStampDataMgr::getUserStampPath(const QString& userId, bool onlyStamp)
{
    if (userId.isEmpty())
        return onlyStamp ? QString() : QStringLiteral(":/default.jpg");
    const QString url = getUserStampUrl(userId);
    if (!url.isEmpty()) {
        const QString path = getStampLocalPath(url);
        if (isValidImage(path))
            return path;
        const auto last = m_downloads.constFind(url);
        // Limits downloads while the file is missing or unreadable. With the default 60000 ms, a
        // call at 0 starts one, a call at 30000 doesn't, and a call at 60000 starts the next.
        if (last == m_downloads.constEnd() || last->elapsed() >= m_downloadPeriodMs) {
            m_downloads[url].start();
            // The result isn't awaited; a later call finds the file through the check above.
            vUserImageInfoManager::getInstance()->requestTempImage(url);
        }
    }
    if (onlyStamp)
        return QString();
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString avatar = images->getImagePath(userId, E_LoadImage_Avatar);
    if (isValidImage(avatar))
        return avatar;
    // The default picture is returned until the avatar can be read from disk, so callers have to
    // ask again.
    images->requestLoadImageThrottled(userId, E_LoadImage_Avatar, true);
    return QStringLiteral(":/default.jpg");
}

void VHeadStampDataMgr::publishHeadStamp(const stHeadStampBroadcast& record)
{
    emit vSignalsMgr::getInstance()->sigHeadStampPublic(record);
}
