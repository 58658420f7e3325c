/*
 * Hands out the shared hook set and adds its struct name to each hook check.
 */
#include "VReportLiveHooks.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

VReportLiveHooks* VReportLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VReportLiveHooks>();
}

bool VReportLiveHooks::isSet(bool set, const char* name)
{
    return vHookIsSet(set, "VReportLiveHooks", name);
}
