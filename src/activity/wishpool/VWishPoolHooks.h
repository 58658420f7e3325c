#pragma once

#include <QString>
#include <QtPromise>

#include <functional>

class VInstanceOwner;

// What the wish pool asks of the gift manager, which sits above this area:
// the two sends of a wish's gift and the anonymous-send flag. The live area
// fills the hooks at start-up (registerWishPoolHooks); an empty send hook
// rejects with a KxPromiseError of code 0, an empty flag reads false.
struct VWishPoolHooks
{
    static VWishPoolHooks* getInstance();

    QtPromise::QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                       const QString& roomId, int groupNum, const QString& prankId) const;
    QtPromise::QPromise<void> sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                          const QString& roomId) const;
    bool isAnonymousSend() const;
    void setAnonymousSend(bool anonymous) const;

    std::function<QtPromise::QPromise<void>(const QString& receiverId, const QString& giftId, int giftNum,
                                            const QString& roomId, int groupNum, const QString& prankId)>
        sendGiftHook;
    std::function<QtPromise::QPromise<void>(const QString& receiverId, const QString& giftId, int groupNum,
                                            const QString& roomId)>
        sendBagGiftHook;
    std::function<bool()> isAnonymousSendHook;
    std::function<void(bool anonymous)> setAnonymousSendHook;

private:
    friend class VInstanceOwner;
    VWishPoolHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerWishPoolHooks();
