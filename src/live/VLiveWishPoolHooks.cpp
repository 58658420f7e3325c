// The wish pool's hooks into the gift manager.
#include "VWishPoolHooks.h"
#include "vGiftManager.h"

// Fills the VWishPoolHooks callbacks with calls to the gift manager: two ways to send a gift, and
// the reading and setting of the anonymous flag. Each lambda fetches the manager when it runs, and
// the two sends return its result.
void registerWishPoolHooks()
{
    VWishPoolHooks* hooks = VWishPoolHooks::getInstance();
    hooks->sendGiftHook = [](const QString& receiverId, const QString& giftId, int giftNum, const QString& roomId,
                             int groupNum, const QString& prankId) {
        return vGiftManager::getInstance()->sendGift(receiverId, giftId, giftNum, roomId, groupNum, prankId);
    };
    hooks->sendBagGiftHook = [](const QString& receiverId, const QString& giftId, int groupNum,
                                const QString& roomId) {
        return vGiftManager::getInstance()->sendBagGift(receiverId, giftId, groupNum, roomId);
    };
    // Getter and setter go to the same gift manager instance, so no second copy of the flag is
    // kept here that could fall out of step.
    hooks->isAnonymousSendHook = [] { return vGiftManager::getInstance()->isAnonymousSend(); };
    hooks->setAnonymousSendHook = [](bool anonymous) { vGiftManager::getInstance()->setAnonymousSend(anonymous); };
}
