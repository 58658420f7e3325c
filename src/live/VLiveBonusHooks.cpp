// The follow and the public chat line of the red-envelope popups.
#include "VLiveMgr.h"
#include "vBonusLiveHooks.h"

void registerBonusLiveHooks()
{
    VBonusLiveHooks* hooks = VBonusLiveHooks::getInstance();
    hooks->addFollowHook = [](const QString& userId) { VLiveMgr::getInstance()->addFollow(userId, true); };
    hooks->sendRoomChatHook = [](const QString& text, const QStringList& atIds, const QStringList& atNames) {
        VLiveMgr::getInstance()->sendRoomChatText(text, atIds, atNames);
    };
}
