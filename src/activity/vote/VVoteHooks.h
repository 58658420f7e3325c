#pragma once

#include "stVotingInfo.h"

#include <QString>
#include <QtPromise>

#include <functional>

class VInstanceOwner;
class VoteRecordDataModel;

// What the vote windows ask of the live manager, the gift manager and the
// user cards, which sit above this area. The live area fills the hooks at
// start-up (registerVoteHooks); a request hook left empty rejects with a
// KxPromiseError of code 0, any other does nothing, both logged once.
struct VVoteHooks
{
    static VVoteHooks* getInstance();
    // True when the hook is set; logs the first call of an empty one.
    static bool isSet(bool set, const char* name);
    // The rejection of a request whose hook is empty.
    static QtPromise::QPromise<void> unset(const char* name);

    // The live manager: the running vote (its stored record after a request),
    // the history pages in its model, the two subject votes and the recharge
    // window of code 2006.
    std::function<QtPromise::QPromise<void>(const QString& roomId)> getRoomVoteSubjectInfo;
    std::function<stVotingInfo()> votingInfo;
    std::function<QtPromise::QPromise<void>(const QString& roomId, const QString& lastId, int num)>
        getRoomVoteSubjectInfosHistory;
    std::function<VoteRecordDataModel*()> getVoteRecordModel;
    std::function<QtPromise::QPromise<void>(const QString& roomId, const QString& optionId)> subjectVote;
    std::function<QtPromise::QPromise<void>(const QString& roomId, const QString& receiverId, const QString& giftId,
                                            int giftNum, const QString& optionId)>
        subjectGiftVote;
    std::function<void()> openRechargeOnLowBalance;
    // The user card of an anchor.
    std::function<void(const QString& userId, bool checkCloak)> showUserInfoPanel;
    // The gift manager: sends and the cool-down refresh of the gift cells
    // (its sigUpdateCooldownGiftData with the kind as a number).
    std::function<QtPromise::QPromise<void>(const QString& receiverId, const QString& giftId, int giftNum,
                                            const QString& roomId, int groupNum, const QString& prankId)>
        sendGift;
    std::function<QtPromise::QPromise<void>(const QString& receiverId, const QString& giftId, int groupNum,
                                            const QString& roomId)>
        sendBagGift;
    std::function<void(int cooldownType, const QString& giftId, bool bEnterRoom)> updateCooldownGiftData;

private:
    friend class VInstanceOwner;
    VVoteHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerVoteHooks();
