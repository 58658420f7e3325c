#pragma once

#include "KxServerResponse.h"
#include "sendGiftData.h"

#include <QString>
#include <QtPromise>

struct SendGiftBroadCast;

// Money and recharge: what the areas ask the live manager to pay or open.
// The live manager implements it; reached through VLiveSession::money().
class VMoneyPort
{
public:
    virtual ~VMoneyPort() = default;

    // ---- shared ----
    // The recharge window the server's low-balance code (2006) asks for.
    virtual void openRechargeOnLowBalance() = 0;
    // Sends a gift from the shop or from the package, in the current room by default.
    virtual QtPromise::QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                               const QString& roomId, int groupNum, const QString& prankId)
        = 0;
    virtual QtPromise::QPromise<void> sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                                  const QString& roomId)
        = 0;

    // ---- gift, chat and shop ----
    // Buys a guard duration (id of the guard table) for an anchor.
    virtual QtPromise::QPromise<KxServerResponse> buyFansGroup(const QString& id, const QString& anchorId) = 0;
    // The own gift as the room shows it, before the server's push (sigSendGiftBroadCast).
    virtual void echoSentGift(const SendGiftBroadCast& gift) = 0;

    // ---- im ----

    // ---- mic ----

    // ---- pk ----
    // A paid inquiry into the PK of a live room ("BagCmd.sendInquire"); the
    // reply's code tells a low balance (2006) or a refusal.
    virtual QtPromise::QPromise<KxServerResponse> sendInquire(const QString& roomId) = 0;

    // ---- activity ----
    // A vote paid with a gift.
    virtual QtPromise::QPromise<void> subjectGiftVote(const QString& roomId, const QString& receiverId,
                                                      const QString& giftId, int giftNum, const QString& optionId)
        = 0;
    // The gift cells' cool-down refresh (cooldownType a CooldownGiftType).
    virtual void updateCooldownGiftData(int cooldownType, const QString& giftId, bool enterRoom) = 0;
    // The gift sends' anonymous flag.
    virtual bool isAnonymousSend() = 0;
    virtual void setAnonymousSend(bool anonymous) = 0;

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----
    // The recharge window on a page, and the large-recharge dialog.
    virtual void showPayment(int page) = 0;
    virtual void showLargeRecharge() = 0;
    // A send the real-name check held, resumed without the check: one
    // receiver, several, or a stamp.
    virtual QtPromise::QPromise<void> sendHeldGift(const sendGiftData& held) = 0;
    virtual QtPromise::QPromise<void> sendHeldGifts(const sendGiftData& held) = 0;
    virtual void sendHeldStamp(const sendGiftData& held) = 0;

protected:
    VMoneyPort() = default;
};
