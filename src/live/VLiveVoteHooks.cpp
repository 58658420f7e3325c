// The vote windows' hooks into the live manager, the gift manager and the user cards.
#include "CooldownGiftType.h"
#include "VLiveMgr.h"
#include "VVoteHooks.h"
#include "vGiftManager.h"
#include "vUserInfoPanelManager.h"

// Fills the VVoteHooks callbacks: vote queries, votes and the recharge prompt go to the live
// manager, gift sends and cooldown data to the gift manager, and the user panel to its own
// manager. Every lambda fetches its singleton when called, so registration touches none of these
// managers.
void registerVoteHooks()
{
    VVoteHooks* hooks = VVoteHooks::getInstance();
    hooks->getRoomVoteSubjectInfo = [](const QString& roomId) {
        return VLiveMgr::getInstance()->getRoomVoteSubjectInfo(roomId);
    };
    // Returned by value: the caller gets a copy of that moment, and changes made to it do not
    // reach the manager.
    hooks->votingInfo = [] { return VLiveMgr::getInstance()->votingInfo; };
    hooks->getRoomVoteSubjectInfosHistory = [](const QString& roomId, const QString& lastId, int num) {
        return VLiveMgr::getInstance()->getRoomVoteSubjectInfosHistory(roomId, lastId, num);
    };
    hooks->getVoteRecordModel = [] { return VLiveMgr::getInstance()->getVoteRecordModel(); };
    hooks->subjectVote = [](const QString& roomId, const QString& optionId) {
        return VLiveMgr::getInstance()->subjectVote(roomId, optionId);
    };
    // Four of the five arguments are strings passed by position, so a swapped pair would still
    // compile and vote with the wrong ids.
    hooks->subjectGiftVote = [](const QString& roomId, const QString& receiverId, const QString& giftId, int giftNum,
                                const QString& optionId) {
        return VLiveMgr::getInstance()->subjectGiftVote(roomId, receiverId, giftId, giftNum, optionId);
    };
    hooks->openRechargeOnLowBalance = [] { VLiveMgr::getInstance()->openRechargeOnLowBalance(); };
    hooks->showUserInfoPanel = [](const QString& userId, bool checkCloak) {
        vUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, checkCloak);
    };
    hooks->sendGift = [](const QString& receiverId, const QString& giftId, int giftNum, const QString& roomId,
                         int groupNum, const QString& prankId) {
        return vGiftManager::getInstance()->sendGift(receiverId, giftId, giftNum, roomId, groupNum, prankId);
    };
    // Takes groupNum but no giftNum, and has groupNum before roomId, whereas sendGift above has
    // roomId first.
    hooks->sendBagGift = [](const QString& receiverId, const QString& giftId, int groupNum, const QString& roomId) {
        return vGiftManager::getInstance()->sendBagGift(receiverId, giftId, groupNum, roomId);
    };
    hooks->updateCooldownGiftData = [](int cooldownType, const QString& giftId, bool bEnterRoom) {
        // The hook carries the type as a plain int and it is converted only here, so callers have
        // to pass a number that stands for a CooldownGiftType.
        emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownGiftType(cooldownType), giftId,
                                                                    bEnterRoom);
    };
}
