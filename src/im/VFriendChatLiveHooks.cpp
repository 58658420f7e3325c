#include "VFriendChatLiveHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

VFriendChatLiveHooks* VFriendChatLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VFriendChatLiveHooks>();
}

bool VFriendChatLiveHooks::isSet(bool set, const char* name)
{
    if (!set)
        qInfo() << "VFriendChatLiveHooks: no hook for" << name;
    return set;
}
