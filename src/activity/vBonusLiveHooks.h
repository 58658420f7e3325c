#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class VInstanceOwner;

// What the red-envelope popups ask of the live manager, which sits above this
// area; the live area fills the hooks at start-up (registerBonusLiveHooks).
// An empty hook does nothing.
struct VBonusLiveHooks
{
    static VBonusLiveHooks* getInstance();

    // Follows the user; the answer is not awaited.
    void addFollow(const QString& userId) const;
    // A line of the own user into the room's public chat, with its mentions.
    void sendRoomChat(const QString& text, const QStringList& atIds, const QStringList& atNames) const;

    std::function<void(const QString& userId)> addFollowHook;
    std::function<void(const QString& text, const QStringList& atIds, const QStringList& atNames)> sendRoomChatHook;

private:
    friend class VInstanceOwner;
    VBonusLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerBonusLiveHooks();
