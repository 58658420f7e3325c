/*
 * Gets the hook set from VInstanceOwner and passes a hook's state back unchanged, logging empty
 * ones.
 */
#include "VAddFriLiveHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

VAddFriLiveHooks* VAddFriLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VAddFriLiveHooks>();
}

bool VAddFriLiveHooks::isSet(bool set, const char* name)
{
    if (!set)
        qInfo() << "VAddFriLiveHooks: no hook for" << name;
    return set;
}
