// The recharge popups' hooks into the live manager.
#include "VLiveBrowsers.h"
#include "VLiveMgr.h"
#include "VShopPopupHooks.h"
#include "vBrowser.h"
#include "vGiftManager.h"
#include "vServiceChatWidget.h"

#include <QWidget>

// Fills the VShopPopupHooks callbacks with lambdas that reach the live manager, the gift manager
// and the browser windows. Widgets pass through as plain QWidget pointers: makeBrowser returns
// one, and the callbacks that take one cast it back to its own class.
void registerShopPopupHooks()
{
    VShopPopupHooks* hooks = VShopPopupHooks::getInstance();
    hooks->sendImCustomText = [](const QString& receiverId, const QString& text) {
        VLiveMgr::getInstance()->sendImCustomText(receiverId, text);
    };
    hooks->openServiceChat = [](QWidget* serviceChat, bool inRoom) {
        // A null pointer or a widget of another class makes the cast yield null, and the call is
        // then dropped silently.
        if (auto* chat = qobject_cast<vServiceChatWidget*>(serviceChat))
            chat->openServiceChat(inRoom);
    };
    hooks->hideGiftPanel = [] { vGiftManager::getInstance()->hideGiftPanel(); };
    hooks->openBrowser = [](const QString& url, bool half, bool toastVisible) {
        // Only the signal is emitted here; the slots connected to it do the opening.
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, half, toastVisible);
    };
    hooks->makeBrowser = []() -> QWidget* { return makeLiveBrowser(); };
    hooks->loadBrowserUrl = [](QWidget* browser, const QString& url, bool hideCloseBar) {
        if (auto* page = qobject_cast<vBrowser*>(browser))
            page->loadUrl(url, hideCloseBar);
    };
}
