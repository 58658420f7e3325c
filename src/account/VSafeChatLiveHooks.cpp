/*
 * Passes a centring request on to the live area's hook, and answers false without calling anything
 * when that hook is empty.
 */
#include "VSafeChatLiveHooks.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

VSafeChatLiveHooks* VSafeChatLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VSafeChatLiveHooks>();
}

bool VSafeChatLiveHooks::callCenterOnLivePanel(QWidget* widget, int yOffset) const
{
    if (!vHookIsSet(bool(centerOnLivePanel), "VSafeChatLiveHooks", "centerOnLivePanel"))
        return false;
    return centerOnLivePanel(widget, yOffset);
}
