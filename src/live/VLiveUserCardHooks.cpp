// The user card's hooks: the room button, the guard badge, the live manager
// and the friend chat.
#include "VFansClubName.h"
#include "VLiveMgr.h"
#include "VUserCardHooks.h"
#include "stEnterRoom.h"
#include "vFriendChatManager.h"
#include "vLiveRoomButton.h"
#include "vNobleManager.h"

// Fills the VUserCardHooks callbacks so that the card can build and update its room button and
// guard badge through plain QWidget pointers, and can reach the live manager, the noble manager
// and the friend chat. The make callbacks create a widget, and the set callbacks cast it back to
// its class before using it.
void registerUserCardHooks()
{
    VUserCardHooks* hooks = VUserCardHooks::getInstance();
    // Each call creates a new button; with a null parent the caller owns it and has to delete it.
    hooks->makeRoomButton = [](QWidget* parent) -> QWidget* { return new vLiveRoomButton(parent); };
    hooks->setRoomButtonUser = [](QWidget* button, const QString& userId) {
        if (auto* roomButton = qobject_cast<vLiveRoomButton*>(button))
            roomButton->setUserId(userId);
    };
    hooks->makeGuardBadge = [](QWidget* parent) -> QWidget* { return new VFansClubName(parent); };
    hooks->setGuardBadge = [](QWidget* badge, const QString& name, int days) {
        // A badge that is null or of another class gets neither the name nor the days.
        if (auto* clubName = qobject_cast<VFansClubName*>(badge)) {
            clubName->setName(name);
            clubName->setGuardDays(days);
        }
    };
    // Read at each call, so the card gets the name of that moment and not the one at registration.
    hooks->roomFansGroupName = [] { return VLiveMgr::getInstance()->fansGroupName; };
    hooks->ownFansGroupName = [] { return VLiveMgr::getInstance()->ownFansGroupData.fansGroupName; };
    hooks->nobleImageUrl = [](int nobleId, int kind) {
        return vNobleManager::getInstance()->getNobleImageUrl(nobleId, kind);
    };
    hooks->addFriend = [](const QString& userId) { VLiveMgr::getInstance()->addFriend(userId); };
    // Unlike addFriend above, this hands the manager's result back to the card.
    hooks->addFollow = [](const QString& userId) { return VLiveMgr::getInstance()->addFollow(userId, true); };
    hooks->enterRoomByPanel = [](const stEnterRoom& room) { emit VLiveMgr::getInstance()->sigEnterRoomByPanel(room); };
    hooks->openChat = [](const QString& userId) { vFriendChatManager::getInstance()->openChat(userId, 1); };
}
