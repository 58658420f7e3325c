#pragma once

#include "SendGiftBroadCast.h"
#include "sendGiftData.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;
class VInstanceOwner;

// What the gift widgets ask of the live manager, which sits above this area.
// The live area fills the hooks at start-up (registerGiftLiveHooks); a hook
// left empty does nothing and is logged once. Tests set the hooks they watch.
struct VGiftLiveHooks
{
    static VGiftLiveHooks* getInstance();
    // True when the hook is set; logs the first call of an empty one.
    static bool isSet(bool set, const char* name);

    // Advanced-gift tab and room gift bar.
    std::function<QStringList()> getCurrentAnchorIds;
    std::function<void(const QString& url, bool isHalf, bool isToastVisible)> sigOpenBrowser;
    std::function<void()> sigPrankPanelPushButton;
    // Gift cell: the live manager's sigShowGiftToast (text, global position).
    std::function<void(const QString& text, const QPoint& pos)> showGiftToast;
    // Prop card: the room window (null without one), the live manager's
    // sigShowToast, and the customer-service chat window's openServiceChat.
    std::function<QWidget*()> roomWindow;
    std::function<void(const QString& text)> sigShowToast;
    std::function<void(QWidget* serviceChat, bool inRoom)> openServiceChat;
    // Thanks dialog: the live manager's settings ("Cvsetting.ini") and centerOnLivePanel.
    std::function<QString(const QString& group, const QString& key, const QString& defaultValue)> getSetting;
    std::function<void(const QString& group, const QString& key, const QString& value)> setSetting;
    std::function<bool(QWidget* widget, int yOffset)> centerOnLivePanel;
    // Gift manager: the real-name hold (true when held), the recharge window
    // of code 2006, the titled popup, the own-gift echo and the prank-card popup.
    std::function<bool(const sendGiftData& data, int flag)> interceptForRealNameCheck;
    std::function<void()> openRechargeOnLowBalance;
    std::function<void(const QString& text)> sigTitlePopupNotify;
    std::function<void(const SendGiftBroadCast& gift)> sigSendGiftBroadCast;
    std::function<void(const QString& roomId)> showUsePrankCardPopup;
    // Gift grid page: the live manager left its room and entered none since.
    std::function<bool()> hasLeftRoom;
    // Gift panel: the live manager's sigShowGiftToast and sigLiveListUpdated
    // connected to a slot of the panel, the panel as context.
    std::function<void(QObject* context, std::function<void(const QString& text, const QPoint& pos)> slot)>
        connectShowGiftToast;
    std::function<void(QObject* context, std::function<void()> slot)> connectLiveListUpdated;
    // Gift panel: the horn chooser of the chat area, a window owned by owner,
    // asked for the horn's texts, shown and raised.
    std::function<void(QWidget* owner, const QString& giftId)> showHornChooser;

private:
    friend class VInstanceOwner;
    VGiftLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerGiftLiveHooks();
