#pragma once

#include <QString>

#include <functional>
#include <utility>

// What the gift widgets ask of the live manager, which sits above this area:
// the live area fills the members at start-up (registerGiftLiveHooks), tests
// set the ones they observe. An empty member does nothing (logged once).
struct VGiftLiveHooks
{
    static VGiftLiveHooks* getInstance();

    // Gift-box strip.
    // Opens a page in the client's browser window (VLiveMgr::sigOpenBrowser).
    std::function<void(const QString& url, bool isHalf, bool isToastVisible)> openBrowser;
};

// True the first time an empty hook of that name is met (it logs then).
bool giftLiveHookFirstMiss(const char* name);

// Calls hook with args; an empty hook does nothing.
template<class Hook, class... Args>
void callGiftLiveHook(const Hook& hook, const char* name, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
    else
        giftLiveHookFirstMiss(name);
}
