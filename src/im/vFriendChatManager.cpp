#include "vFriendChatManager.h"

#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VGiftListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VScrollAnimation.h"
#include "VShopPopupHooks.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDebug>

vFriendChatManager* vFriendChatManager::getInstance()
{
    return VInstanceOwner::instance<vFriendChatManager>();
}

namespace {
constexpr int kServiceAccountDefine = 146;
}

// The shop's tips reach the service conversation through their hook.
vFriendChatManager::vFriendChatManager()
{
    VShopPopupHooks::getInstance()->openServiceConversation = [] { getInstance()->openServiceConversation(); };
}

// Until the friend chat window exists the conversation is only named in the log.
void vFriendChatManager::openServiceConversation()
{
    const QString account = VSystemConfigMgr::getInstance()->getInfoByDefine(kServiceAccountDefine).value;
    qInfo() << "openServiceConversation" << account << "(no friend chat window)";
}

// Until the friend chat window exists the conversation is only named in the log.
void vFriendChatManager::openChat(const QString& id, int type)
{
    qInfo() << "vFriendChatManager::openChat" << id << type << "(no friend chat window)";
}

vFriendChatManager::~vFriendChatManager() = default;

void vFriendChatManager::notifyUpdate()
{
    emit sigUpdate();
}

QSharedPointer<VImMsg> vFriendChatManager::getLastMsg(const QString& convId) const
{
    const auto model = VImMgr::getInstance().getImMsgModelById(convId);
    if (!model)
        return {};
    const auto messages = model->getMsgList();
    return messages.isEmpty() ? QSharedPointer<VImMsg>() : messages.last();
}

QString vFriendChatManager::getBriefText(QSharedPointer<VImMsg> msg, const bool& withSender)
{
    if (!msg)
        return QString();
    const QString brief = msg->imMsgToBriefMsg();
    if (!withSender || msg->getConvType() != TIMConvGroup)
        return brief.simplified();
    if (msg->isOwn())
        return QStringLiteral("我:%1").arg(brief).simplified();
    QString sender = msg->getSenderId();
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(sender);
    if (user && !user->getNickName().isEmpty())
        sender = user->getNickName();
    return QStringLiteral("%1:%2").arg(sender, brief).simplified();
}

QString vFriendChatManager::formatMsgTime(qint64 time)
{
    if (time <= 0)
        return QString();
    const QDateTime at = QDateTime::fromSecsSinceEpoch(time);
    const QDate today = QDateTime::fromSecsSinceEpoch(VLiveSession::getInstance()->getServerTime()).date();
    const qint64 days = at.date().daysTo(today);
    if (days == 0)
        return at.toString(QStringLiteral("hh:mm"));
    if (days > 0 && days <= 7)
        return QStringLiteral("%1天前").arg(days);
    return at.toString(at.date().year() == today.year() ? QStringLiteral("MM-dd") : QStringLiteral("yyyy-MM-dd"));
}

VScrollAnimation* vFriendChatManager::giftBanner()
{
    if (!m_giftBanner) {
        m_giftBanner = std::make_unique<VScrollAnimation>();
        m_giftBanner->hide();
    }
    return m_giftBanner.get();
}

void vFriendChatManager::playGiftBanner(const QString& giftId, const QString& text)
{
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    ScrollBannerItem item;
    item.text = text;
    item.animationName = gifts->getGiftAnimationNameById(giftId);
    item.animationPath = gifts->getGiftAnimationPathById(giftId);
    item.animationUrl = gifts->getGiftAnimationUrlById(giftId);
    item.imageUrl = gifts->getGiftBGImageUrlById(giftId);
    item.textRect = QRect(12, 30, 320, 50);
    giftBanner()->addBannerItem(item);
}

void vFriendChatManager::close()
{
    qInfo() << "vFriendChatManager::close";
}
