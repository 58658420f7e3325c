#pragma once

#include <functional>

class QString;
class VInstanceOwner;

// What the friend chat asks of the live manager, which sits above this area.
// The live area fills the hooks at start-up (registerFriendChatLiveHooks); a
// hook left empty does nothing and is logged. Tests set the hooks they watch.
struct VFriendChatLiveHooks
{
    static VFriendChatLiveHooks* getInstance();
    // True when the hook is set; logs a call of an empty one.
    static bool isSet(bool set, const char* name);

    // Removes a group from the live manager's group list model.
    std::function<void(const QString& groupId)> removeGroupListUser;
    // The live manager's requestBroGroupBaseData.
    std::function<void()> requestBroGroupBaseData;

private:
    friend class VInstanceOwner;
    VFriendChatLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerFriendChatLiveHooks();
