// The voice bubble's hooks into the live manager.
#include "VLiveMgr.h"
#include "VSoundMsgLiveHooks.h"

// Lends the VSoundMsgLiveHooks callbacks the manager's sigCloseMicAll signal and its tempSettings.
// tempValue and setTempValue go to that one store and address an entry by group and key, so both
// must be given the same pair.
void registerSoundMsgLiveHooks()
{
    VSoundMsgLiveHooks* hooks = VSoundMsgLiveHooks::getInstance();
    hooks->closeMicAll = [] { emit VLiveMgr::getInstance()->sigCloseMicAll(); };
    hooks->tempValue = [](const QString& group, const QString& key, const QString& defaultValue) {
        return VLiveMgr::getInstance()->tempSettings.getValue(group, key, defaultValue);
    };
    hooks->setTempValue = [](const QString& group, const QString& key, const QString& value) {
        VLiveMgr::getInstance()->tempSettings.setValue(group, key, value);
    };
}
