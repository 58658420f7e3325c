#pragma once

#include <functional>

class VInstanceOwner;

// What the room's small banner asks of areas above this one; the live area
// fills the hooks at start-up (registerBannerLiveHooks). An empty hook does
// nothing.
struct VBannerLiveHooks
{
    static VBannerLiveHooks* getInstance();

    // Opens the brothers-group home window with the group's base data.
    void openBrothersHome() const;

    std::function<void()> openBrothersHomeHook;

private:
    friend class VInstanceOwner;
    VBannerLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerBannerLiveHooks();
