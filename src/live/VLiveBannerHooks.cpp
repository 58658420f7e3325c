// The brothers-group window the room's small banner opens.
#include "VBannerLiveHooks.h"
#include "vBrothersPrinciPal.h"

void registerBannerLiveHooks()
{
    VBannerLiveHooks::getInstance()->openBrothersHomeHook = [] {
        vBrothersPrinciPal::getInstance()->requestBaseData();
    };
}
