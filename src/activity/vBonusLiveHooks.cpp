/*
 * Passes follow and chat requests to the hooks, testing each one first, because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "vBonusLiveHooks.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

VBonusLiveHooks* VBonusLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VBonusLiveHooks>();
}

void VBonusLiveHooks::addFollow(const QString& userId) const
{
    if (vHookIsSet(bool(addFollowHook), "VBonusLiveHooks", "addFollow"))
        addFollowHook(userId);
}

void VBonusLiveHooks::sendRoomChat(const QString& text, const QStringList& atIds, const QStringList& atNames) const
{
    if (vHookIsSet(bool(sendRoomChatHook), "VBonusLiveHooks", "sendRoomChat"))
        sendRoomChatHook(text, atIds, atNames);
}
