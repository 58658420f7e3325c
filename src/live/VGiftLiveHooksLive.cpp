/*
 * Installs the gift-toast hook, which re-emits each call as the live manager's sigShowGiftToast,
 * looking the manager up per call.
 */
#include "VGiftLiveHooksLive.h"

#include "VGiftLiveHooks.h"
#include "VLiveMgr.h"

void registerGiftLiveHooks()
{
    VGiftLiveHooks* hooks = VGiftLiveHooks::getInstance();
    hooks->showGiftToast = [](const QString& text, const QPoint& pos) {
        emit VLiveMgr::getInstance()->sigShowGiftToast(text, pos);
    };
}
