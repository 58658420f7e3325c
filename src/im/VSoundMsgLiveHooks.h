#pragma once

#include <QString>

#include <functional>

class VInstanceOwner;

// What the voice bubble asks of the live manager, which sits above this
// area: emitting sigCloseMicAll and its temporary settings
// ("CvsettingTemp.ini"). The live area fills the hooks at start-up
// (registerSoundMsgLiveHooks); an empty hook does nothing (a read gives the
// default).
struct VSoundMsgLiveHooks
{
    static VSoundMsgLiveHooks* getInstance();

    std::function<void()> closeMicAll;
    std::function<QString(const QString& group, const QString& key, const QString& defaultValue)> tempValue;
    std::function<void(const QString& group, const QString& key, const QString& value)> setTempValue;

private:
    friend class VInstanceOwner;
    VSoundMsgLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerSoundMsgLiveHooks();
