#include "VHeadStampDataMgr.h"

#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QUrl>

VHeadStampDataMgr* VHeadStampDataMgr::getInstance()
{
    return VInstanceOwner::instance<VHeadStampDataMgr>();
}

void VHeadStampDataMgr::readHeadStamp(const QString& userId, const VProtoBufMessage* msg)
{
    if (userId.isEmpty() || !msg)
        return;
    m_stamps.insert(userId, msg->stringValue(QStringLiteral("headStampId")));
}

void VHeadStampDataMgr::readHeadStampList(const QStringList& anchors, VProtoBufMessage& msg)
{
    for (const VProtoMsgPtr& entry : msg.getMutableRepeatedPtrField(QStringLiteral("liveHeadStampList"))) {
        const QString userId = entry->stringValue(QStringLiteral("userId"));
        if (anchors.contains(userId))
            readHeadStamp(userId, entry.data());
    }
}

void VHeadStampDataMgr::clearStamps()
{
    m_stamps.clear();
}

QtPromise::QPromise<QString> VHeadStampDataMgr::requestStampImage(const QString& url)
{
    if (url.isEmpty())
        return QtPromise::resolve(QString());
    return vUserImageInfoManager::getInstance()->requestTempImage(url);
}

QString VHeadStampDataMgr::getStampImageUrl(const QString& stampId)
{
    if (stampId.isEmpty())
        return QString();
    const QString file = QString::fromLatin1(QUrl::toPercentEncoding(stampId));
    return serverPictureUrl("ImageResServer", QStringLiteral("app/images/activity/headStamp/%1.png").arg(file));
}

bool VHeadStampDataMgr::isValidImage(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

namespace {
// The user's avatar file once its download settled.
QtPromise::QPromise<QString> headStampAvatarOf(const QString& userId)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    return images->requestLoadImage(userId, E_LoadImage_Avatar, true).then([path] { return path; });
}
} // namespace

QtPromise::QPromise<QString> VHeadStampDataMgr::loadUserStamp(const QString& userId, const QString& fallback,
                                                              bool onlyStamp)
{
    if (userId.isEmpty())
        return QtPromise::resolve(QString());
    const bool avatarInstead = !onlyStamp && !fallback.isEmpty();
    const QString url = getUserStampUrl(userId);
    if (url.isEmpty())
        return avatarInstead ? headStampAvatarOf(userId) : QtPromise::resolve(QString());
    return vUserImageInfoManager::getInstance()->requestTempImage(url).then(
        [userId, url, avatarInstead](const QString& path) {
            if (isValidImage(path))
                return QtPromise::resolve(path);
            qInfo() << "头像表情下载获取失败" << userId << url << path;
            return avatarInstead ? headStampAvatarOf(userId) : QtPromise::resolve(QString());
        });
}
