#include "vFriendChatManager.h"

#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VInstanceOwner.h"

vFriendChatManager* vFriendChatManager::getInstance()
{
    return VInstanceOwner::instance<vFriendChatManager>();
}

vFriendChatManager::vFriendChatManager() = default;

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
