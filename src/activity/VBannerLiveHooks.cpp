#include "VBannerLiveHooks.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

VBannerLiveHooks* VBannerLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VBannerLiveHooks>();
}

void VBannerLiveHooks::openBrothersHome() const
{
    if (vHookIsSet(bool(openBrothersHomeHook), "VBannerLiveHooks", "openBrothersHome"))
        openBrothersHomeHook();
}
