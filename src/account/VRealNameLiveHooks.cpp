/*
 * Gives access to the one shared hook set and tells whether a named hook in it is filled.
 */
#include "VRealNameLiveHooks.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

VRealNameLiveHooks* VRealNameLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VRealNameLiveHooks>();
}

bool VRealNameLiveHooks::isSet(bool set, const char* name)
{
    return vHookIsSet(set, "VRealNameLiveHooks", name);
}
