/*
 * Hands out the one hooks instance and passes hook checks on with the struct's name.
 */
#include "VUserCardHooks.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

VUserCardHooks* VUserCardHooks::getInstance()
{
    return VInstanceOwner::instance<VUserCardHooks>();
}

bool VUserCardHooks::isSet(bool set, const char* name)
{
    return vHookIsSet(set, "VUserCardHooks", name);
}
