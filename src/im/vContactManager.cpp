/*
 * Caches what the server returned about chat partners in a map keyed by user id, builds the JSON
 * that describes the current user as a sender, and forwards intimacy pushes. A request fills the
 * map through storeReply() once its reply has passed the code check. getContactInfo() just reads
 * the map and starts no request, so callers wait for the promise first.
 */
#include "vContactManager.h"

#include "UserDetailCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

vContactManager* vContactManager::getInstance()
{
    return VInstanceOwner::instance<vContactManager>();
}

vContactManager::vContactManager() = default;

vContactManager::~vContactManager() = default;

QtPromise::QPromise<void> vContactManager::requestContactInfo(const QString& userId, const bool& useCache)
{
    // With useCache false a cached user is fetched again, and the old record stays readable until
    // the reply replaces it.
    if (userId.isEmpty() || (useCache && m_contacts.contains(userId)))
        return QtPromise::resolve();
    const QString myId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // The reply can arrive after this object is gone; the QPointer then reads null and the storing
    // is skipped.
    return UserDetailCmd_getUserChatInfo({ userId, myId })
        .then([self = QPointer<vContactManager>(this)](const KxServerResponse& reply) {
            // Checked before storing, so that a refused reply rejects the promise and leaves the
            // cache as it was.
            vCheckCode(reply);
            if (self)
                self->storeReply(reply.pbMsg);
        });
}

void vContactManager::storeReply(const VProtoMsgPtr& reply)
{
    if (!reply)
        return;
    for (const VProtoMsgPtr& entry : reply->getMutableRepeatedPtrField(QStringLiteral("infoList"))) {
        ContactInfo info;
        info.userId = entry->stringValue(QStringLiteral("userId"));
        info.useBubbleId = entry->stringValue(QStringLiteral("useBubbleId"));
        info.headUrl = entry->stringValue(QStringLiteral("headUrl"));
        info.headFrameId = entry->stringValue(QStringLiteral("headFrameId"));
        // Keyed by the id in the entry; a later entry for the same user replaces the whole record.
        m_contacts.insert(info.userId, info);
    }
}

ContactInfo vContactManager::getContactInfo(const QString& userId) const
{
    return m_contacts.value(userId);
}

void vContactManager::clearCache()
{
    m_contacts.clear();
}

QString vContactManager::buildSenderJson(bool isAnimatedFace) const
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const QSharedPointer<vUserInfo> me
        = users->getUserInfo(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    if (!me)
        return QString();
    bool isNumber = false;
    const int frame = me->getHeadFrameId().toInt(&isNumber, 10);
    QJsonObject sender;
    sender.insert(QStringLiteral("_id"), me->getUserId());
    sender.insert(QStringLiteral("headFrameId"), me->getHeadFrameId());
    sender.insert(QStringLiteral("isAnimtedFace"), isAnimatedFace);
    sender.insert(QStringLiteral("name"), me->getNickName());
    sender.insert(QStringLiteral("thirdIconurl"), me->getHeadUrl());
    sender.insert(QStringLiteral("useBubbleId"), users->getBubbleId().bubbleId);
    // Packs two numbers into one: VIP level 3 with frame "12" gives 3012, and a frame id that is
    // not a number counts as 0, giving 3000.
    sender.insert(QStringLiteral("viplv"), (isNumber ? frame : 0) + 1000 * me->getVipLevel());
    return QString::fromUtf8(QJsonDocument(sender).toJson(QJsonDocument::Compact));
}

void vContactManager::onIntimateBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString receiveId = pbMsg->stringValue(QStringLiteral("receiveId"));
    const int intimateNum = int(pbMsg->intValue(QStringLiteral("intimateNum")));
    if (receiveId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        emit sigIntimateBroadcast(userId, intimateNum);
}
