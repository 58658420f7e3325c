#pragma once

#include "KxServerResponse.h"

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
                                               const QString& roomId, int groupNum, const QString& prankId) = 0;
    virtual QtPromise::QPromise<void> sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                                  const QString& roomId) = 0;

    // ---- gift, chat and shop ----
    // Buys a guard duration (id of the guard table) for an anchor.
    virtual QtPromise::QPromise<KxServerResponse> buyFansGroup(const QString& id, const QString& anchorId) = 0;
    // The own gift as the room shows it, before the server's push (sigSendGiftBroadCast).
    virtual void echoSentGift(const SendGiftBroadCast& gift) = 0;

    // ---- im ----

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VMoneyPort() = default;
};
