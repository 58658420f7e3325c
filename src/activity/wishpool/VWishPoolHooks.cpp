/*
 * Passes the wish pool's gift calls on to functions filled in from outside, after a check that the
 * one needed is set. The check runs through one helper, which adds the struct's name to the
 * hook's. Both sends share one ready-made rejection, so a caller can chain on the promise without
 * testing the hook first.
 */
#include "VWishPoolHooks.h"

#include "KxPromiseError.h"
#include "VHookCheck.h"
#include "VInstanceOwner.h"

namespace {
bool wishHookIsSet(bool set, const char* name)
{
    return vHookIsSet(set, "VWishPoolHooks", name);
}

QtPromise::QPromise<void> wishHookRefusal()
{
    return QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("送礼失败"), 0));
}
} // namespace

VWishPoolHooks* VWishPoolHooks::getInstance()
{
    return VInstanceOwner::instance<VWishPoolHooks>();
}

QtPromise::QPromise<void> VWishPoolHooks::sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                                   const QString& roomId, int groupNum, const QString& prankId) const
{
    // Tested before the call because calling an empty std::function throws; this way a missing
    // hook reaches the caller through the promise, like other failures.
    if (!wishHookIsSet(bool(sendGiftHook), "sendGift"))
        return wishHookRefusal();
    return sendGiftHook(receiverId, giftId, giftNum, roomId, groupNum, prankId);
}

QtPromise::QPromise<void> VWishPoolHooks::sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                                      const QString& roomId) const
{
    if (!wishHookIsSet(bool(sendBagGiftHook), "sendBagGift"))
        return wishHookRefusal();
    return sendBagGiftHook(receiverId, giftId, groupNum, roomId);
}

bool VWishPoolHooks::isAnonymousSend() const
{
    return wishHookIsSet(bool(isAnonymousSendHook), "isAnonymousSend") && isAnonymousSendHook();
}

void VWishPoolHooks::setAnonymousSend(bool anonymous) const
{
    // With no hook the new flag is dropped: nothing is stored here, so isAnonymousSend still reads
    // false.
    if (wishHookIsSet(bool(setAnonymousSendHook), "setAnonymousSend"))
        setAnonymousSendHook(anonymous);
}
