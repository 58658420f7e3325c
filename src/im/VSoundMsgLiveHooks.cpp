/*
 * Hands out the hooks object that VInstanceOwner supplies for this type.
 */
#include "VSoundMsgLiveHooks.h"

#include "VInstanceOwner.h"

VSoundMsgLiveHooks* VSoundMsgLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VSoundMsgLiveHooks>();
}
