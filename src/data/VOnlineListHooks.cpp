#include "VOnlineListHooks.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

VOnlineListHooks* VOnlineListHooks::getInstance()
{
    return VInstanceOwner::instance<VOnlineListHooks>();
}

bool VOnlineListHooks::isSet(bool set, const char* name)
{
    return vHookIsSet(set, "VOnlineListHooks", name);
}
