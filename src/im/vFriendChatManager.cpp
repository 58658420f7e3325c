#include "vFriendChatManager.h"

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
