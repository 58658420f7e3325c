#pragma once

#include <QString>

#include <functional>

class QObject;
class VInstanceOwner;

// What the mic widgets ask of the live manager, which sits above this area.
// The live area fills the hooks at start-up (registerMicLiveHooks); a hook
// left empty does nothing and is logged once. Tests set the hooks they watch.
struct VMicLiveHooks
{
    static VMicLiveHooks* getInstance();
    // True when the hook is set; logs the first call of an empty one.
    static bool isSet(bool set, const char* name);

    // Connect-mic road: type chooser, confirmation, refusal prompt, avatars.

    // Disconnect and switch-room dialogs.

private:
    friend class VInstanceOwner;
    VMicLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerMicLiveHooks();
