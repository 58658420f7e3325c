// The recharge popups' hooks into the live manager.
#include "VLiveMgr.h"
#include "VShopPopupHooks.h"
#include "vGiftManager.h"
#include "vServiceChatWidget.h"

#include <QWidget>

void registerShopPopupHooks()
{
    VShopPopupHooks* hooks = VShopPopupHooks::getInstance();
    hooks->sendImCustomText = [](const QString& receiverId, const QString& text) {
        VLiveMgr::getInstance()->sendImCustomText(receiverId, text);
    };
    hooks->openServiceChat = [](QWidget* serviceChat, bool inRoom) {
        if (auto* chat = qobject_cast<vServiceChatWidget*>(serviceChat))
            chat->openServiceChat(inRoom);
    };
    hooks->hideGiftPanel = [] { vGiftManager::getInstance()->hideGiftPanel(); };
    hooks->openBrowser = [](const QString& url, bool half, bool toastVisible) {
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, half, toastVisible);
    };
}
