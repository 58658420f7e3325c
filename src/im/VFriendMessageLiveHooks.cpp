#include "VFriendMessageLiveHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

VFriendMessageLiveHooks* VFriendMessageLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VFriendMessageLiveHooks>();
}

bool VFriendMessageLiveHooks::isSet(bool set, const char* name)
{
    if (!set)
        qInfo() << "VFriendMessageLiveHooks: no hook for" << name;
    return set;
}
