#pragma once

#include <QSharedPointer>
#include <QString>
#include <QtPromise>

#include <functional>

class VImMsg;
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

    // The chat page's sends: the live manager's senders (settled when the
    // message went out or was refused with a KxPromiseError), its stranger
    // check ("MyCmd.addStrangerMsg": may the user write to the id), whether
    // the id is in its friend or close-friend list, and the phone-binding
    // dialog of account security.
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendFriendImMsg;
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendUnionGroupImMsg;
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendBroGroupImMsg;
    std::function<QtPromise::QPromise<bool>(const QString& id)> addStrangerMsg;
    std::function<bool(const QString& userId)> isFriend;
    std::function<void()> showPhoneBinding;

private:
    friend class VInstanceOwner;
    VFriendChatLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerFriendChatLiveHooks();
