// The mic widgets' hooks into the live manager.
#include "VLiveMgr.h"
#include "VMicLiveHooks.h"

void registerMicLiveHooks()
{
    VMicLiveHooks* hooks = VMicLiveHooks::getInstance();
    Q_UNUSED(hooks)
    // Connect-mic road.

    // Disconnect and switch-room dialogs.
}
