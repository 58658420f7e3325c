// The notice items' hooks into the live manager.
#include "VLiveMgr.h"
#include "VNoticeLiveHooks.h"

void registerNoticeLiveHooks()
{
    VNoticeLiveHooks* hooks = VNoticeLiveHooks::getInstance();
    hooks->confirmAddFriend = [](const QString& friendId, bool passed) {
        return VLiveMgr::getInstance()->confirmAddFriend(friendId, passed);
    };
    hooks->opMsg = [](const QString& id, const QString& msgId, const QString& receiveId, const QString& senderId,
                      const QString& thirdpartyId, int status) {
        return VLiveMgr::getInstance()->opMsg(id, msgId, receiveId, senderId, thirdpartyId, status);
    };
    hooks->auditJoinBroGroup = [](const QString& broGroupId, const QString& claimerUserId, int auditStatus,
                                  int auditType) {
        return VLiveMgr::getInstance()->auditJoinBroGroup(broGroupId, claimerUserId, auditStatus, auditType);
    };
    hooks->sendFriText = [](const QString& userId) { emit VLiveMgr::getInstance()->sigToSendFriText(userId); };
    hooks->openNobleIntroduce = [](int level, bool pay) {
        emit VLiveMgr::getInstance()->sigOpenNobleIntroduce(level, pay);
    };
}
