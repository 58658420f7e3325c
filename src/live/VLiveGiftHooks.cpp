// The gift widgets' hooks into the live manager.
#include "VGiftLiveHooks.h"
#include "VLiveMgr.h"
#include "vServiceChatWidget.h"

#include <QWidget>

// Fills the gift widgets' hook slots with lambdas over the live manager, fetched anew at each
// call. The widgets send out toasts, pages and gift notices as manager signals, read and write its
// settings, and call its checks and pop-ups directly. The two connect slots close the loop: a
// toast emitted through showGiftToast comes back to the callbacks subscribed through
// connectShowGiftToast.
void registerGiftLiveHooks()
{
    VGiftLiveHooks* hooks = VGiftLiveHooks::getInstance();
    // Advanced-gift tab and room gift bar.
    hooks->getCurrentAnchorIds = [] { return VLiveMgr::getInstance()->getCurrentAnchorIds(); };
    hooks->sigOpenBrowser = [](const QString& url, bool isHalf, bool isToastVisible) {
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, isHalf, isToastVisible);
    };
    hooks->sigPrankPanelPushButton = [] { emit VLiveMgr::getInstance()->sigPrankPanelPushButton(); };
    // Gift cell.
    hooks->showGiftToast = [](const QString& text, const QPoint& pos) {
        emit VLiveMgr::getInstance()->sigShowGiftToast(text, pos);
    };
    // Prop card.
    hooks->roomWindow = [] { return qobject_cast<QWidget*>(VLiveMgr::getInstance()->roomPanel.data()); };
    hooks->sigShowToast = [](const QString& text) { emit VLiveMgr::getInstance()->sigShowToast(text); };
    // The caller passes a plain QWidget; if it is null or of another class, the cast gives null
    // and nothing is opened.
    hooks->openServiceChat = [](QWidget* serviceChat, bool inRoom) {
        if (auto* chat = qobject_cast<vServiceChatWidget*>(serviceChat))
            chat->openServiceChat(inRoom);
    };
    // Thanks dialog.
    hooks->getSetting = [](const QString& group, const QString& key, const QString& defaultValue) {
        // This reads the store set up on Cvsetting.ini, not tempSettings, which uses a file of its
        // own.
        return VLiveMgr::getInstance()->settings.getValue(group, key, defaultValue);
    };
    // Writes to the same store that getSetting reads, so both sides must agree on group and key.
    hooks->setSetting = [](const QString& group, const QString& key, const QString& value) {
        VLiveMgr::getInstance()->settings.setValue(group, key, value);
    };
    hooks->centerOnLivePanel = [](QWidget* widget, int yOffset) {
        return VLiveMgr::getInstance()->centerOnLivePanel(widget, yOffset);
    };
    // Gift manager.
    hooks->interceptForRealNameCheck = [](const sendGiftData& data, int flag) {
        return VLiveMgr::getInstance()->interceptForRealNameCheck(data, flag);
    };
    // Opens the recharge path without a result, so the gift code cannot tell from this call
    // whether the user paid.
    hooks->openRechargeOnLowBalance = [] { VLiveMgr::getInstance()->openRechargeOnLowBalance(); };
    hooks->sigTitlePopupNotify = [](const QString& text) { emit VLiveMgr::getInstance()->sigTitlePopupNotify(text); };
    hooks->sigSendGiftBroadCast = [](const SendGiftBroadCast& gift) {
        emit VLiveMgr::getInstance()->sigSendGiftBroadCast(gift);
    };
    hooks->showUsePrankCardPopup = [](const QString& roomId) { VLiveMgr::getInstance()->showUsePrankCardPopup(roomId); };
    // Gift grid page.
    hooks->hasLeftRoom = [] { return VLiveMgr::getInstance()->hasLeftRoom(); };
    // Gift panel.
    hooks->connectShowGiftToast = [](QObject* context, std::function<void(const QString&, const QPoint&)> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigShowGiftToast, context, slot);
    };
    // Qt ends the subscription when context is destroyed, so the callback may refer to that
    // object.
    hooks->connectLiveListUpdated = [](QObject* context, std::function<void()> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigLiveListUpdated, context, slot);
    };
}
