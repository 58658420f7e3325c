/*
 * Installs the hook that opens web pages from the gift area by emitting the live manager's
 * sigOpenBrowser, arguments unchanged.
 */
#include "VGiftLiveHooksRegister.h"

#include "VGiftLiveHooks.h"
#include "VLiveMgr.h"

void registerGiftLiveHooks()
{
    VGiftLiveHooks* hooks = VGiftLiveHooks::getInstance();
    // Gift-box strip.
    hooks->openBrowser = [](const QString& url, bool isHalf, bool isToastVisible) {
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, isHalf, isToastVisible);
    };
}
