#pragma once

#include <QString>

#include <functional>

class QWidget;
class VInstanceOwner;

// What the recharge popups ask of the live manager beyond its session part
// (VLiveSession); the live manager sits above this area. The live area fills
// the hooks at start-up (registerShopPopupHooks); a hook left empty does
// nothing and is logged. Tests set the hooks they watch.
struct VShopPopupHooks
{
    static VShopPopupHooks* getInstance();
    // True when the hook is set; logs a call of an empty one.
    static bool isSet(bool set, const char* name);

    // The live manager's one-to-one custom text message.
    std::function<void(const QString& receiverId, const QString& text)> sendImCustomText;
    // openServiceChat of the customer-service chat window, when serviceChat is one.
    std::function<void(QWidget* serviceChat, bool inRoom)> openServiceChat;
    // The gift manager's hideGiftPanel.
    std::function<void()> hideGiftPanel;
    // The friend chat window's customer-service conversation (filled by the
    // friend chat manager when it is made).
    std::function<void()> openServiceConversation;
    // The live manager's sigOpenBrowser.
    std::function<void(const QString& url, bool half, bool toastVisible)> openBrowser;
    // A new embedded browser window of the message centre (vBrowser, no
    // parent), and its loadUrl on such a window.
    std::function<QWidget*()> makeBrowser;
    std::function<void(QWidget* browser, const QString& url, bool hideTitleButtons)> loadBrowserUrl;

private:
    friend class VInstanceOwner;
    VShopPopupHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerShopPopupHooks();
