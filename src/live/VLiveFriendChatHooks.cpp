// The friend chat's hooks into the live manager.
#include "VFriendChatLiveHooks.h"
#include "VLiveMgr.h"
#include "vCertificationWidget.h"
#include "vUserListModel.h"

void registerFriendChatLiveHooks()
{
    VFriendChatLiveHooks* hooks = VFriendChatLiveHooks::getInstance();
    hooks->removeGroupListUser = [](const QString& groupId) {
        VLiveMgr::getInstance()->getGroupListModel()->removeUser(groupId);
    };
    hooks->requestBroGroupBaseData = [] { VLiveMgr::getInstance()->requestBroGroupBaseData(); };
    hooks->sendFriendImMsg = [](QSharedPointer<VImMsg> msg) { return VLiveMgr::getInstance()->sendFriendImMsg(msg); };
    hooks->sendUnionGroupImMsg = [](QSharedPointer<VImMsg> msg) {
        return VLiveMgr::getInstance()->sendUnionGroupImMsg(msg);
    };
    hooks->sendBroGroupImMsg = [](QSharedPointer<VImMsg> msg) { return VLiveMgr::getInstance()->sendBroGroupImMsg(msg); };
    hooks->addStrangerMsg = [](const QString& id) { return VLiveMgr::getInstance()->addStrangerMsg(id); };
    hooks->isFriend = [](const QString& userId) {
        VLiveMgr* live = VLiveMgr::getInstance();
        return live->getFriendListModel()->contains(userId) || live->getCloseFriendListModel()->contains(userId);
    };
    hooks->showPhoneBinding = [] { vCertificationWidget::getInstance()->showWindow(); };
}
