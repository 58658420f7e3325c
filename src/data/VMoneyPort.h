#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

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

    // ---- im ----

    // ---- mic ----

    // ---- pk ----
    // A paid inquiry into the PK of a live room ("BagCmd.sendInquire"); the
    // reply's code tells a low balance (2006) or a refusal.
    virtual QtPromise::QPromise<KxServerResponse> sendInquire(const QString& roomId) = 0;

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VMoneyPort() = default;
};
