// The notice items' and list windows' hooks into the live manager.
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
    hooks->msgList = [](const QString& lastId, int msgNum, int tabType, int origin) {
        return VLiveMgr::getInstance()->getMsgList(lastId, msgNum, tabType, origin);
    };
    hooks->messageModel = [](int tabType) -> VMessageModel* {
        VLiveMgr* live = VLiveMgr::getInstance();
        switch (tabType) {
        case 2: return live->getMessageModelTab2();
        case 5: return live->getMessageModelTab5();
        case 6: return live->getMessageModelTab6();
        case 16: return live->getMessageModelTab16();
        case 17: return live->getMessageModelTab17();
        case 18: return live->getMessageModelTab18();
        case 20: return live->getMessageModelTab20();
        case 21: return live->getMessageModelOther();
        default: return nullptr;
        }
    };
    hooks->sendFriText = [](const QString& userId) { emit VLiveMgr::getInstance()->sigToSendFriText(userId); };
    hooks->openNobleIntroduce = [](int level, bool pay) {
        emit VLiveMgr::getInstance()->sigOpenNobleIntroduce(level, pay);
    };
}
