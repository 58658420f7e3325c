#include "vFriendChatManager.h"

#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VGiftListMgr.h"
#include "VInstanceOwner.h"
#include "VScrollAnimation.h"
#include "VShopPopupHooks.h"
#include "VSystemConfigMgr.h"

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
