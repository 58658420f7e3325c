// The friend chat's hooks into the live manager.
#include "VFriendChatLiveHooks.h"
#include "VLiveMgr.h"
#include "vUserListModel.h"

void registerFriendChatLiveHooks()
{
    VFriendChatLiveHooks* hooks = VFriendChatLiveHooks::getInstance();
    hooks->removeGroupListUser = [](const QString& groupId) {
        VLiveMgr::getInstance()->getGroupListModel()->removeUser(groupId);
    };
    hooks->requestBroGroupBaseData = [] { VLiveMgr::getInstance()->requestBroGroupBaseData(); };
}
