#pragma once

#include "VFightInvite.h"

#include <QPoint>
#include <QString>
#include <QtPromise>

class QLabel;
class QPainter;
class QWidget;

// Pop-ups, toasts and pages the areas ask the live manager for. The live
// manager implements it; reached through VLiveSession::pages().
class VPagePort
{
public:
    virtual ~VPagePort() = default;

    // ---- shared ----
    // An embedded browser window on the url (the live manager's sigOpenBrowser).
    virtual void openBrowser(const QString& url, bool half = false, bool toastVisible = false) = 0;
    // A toast over the room window or the lobby (sigShowToast).
    virtual void showToast(const QString& text) = 0;
    // The room window, null without one.
    virtual QWidget* roomWindow() = 0;
    // Centres a widget on the room window, yOffset pixels lower; false without one.
    virtual bool centerOnLivePanel(QWidget* widget, int yOffset) = 0;
    // The phone-binding (certification) dialog.
    virtual void showCertification() = 0;
    // The user card of a user; checkCloak: a cloaked user shows as such.
    virtual void showUserInfoPanel(const QString& userId, bool checkCloak = false) = 0;

    // ---- gift, chat and shop ----
    // A gift cell's toast at a global position (sigShowGiftToast).
    virtual void showGiftToast(const QString& text, const QPoint& pos) = 0;
    // The room's prank panel, as its button in the room gift bar does (sigPrankPanelPushButton).
    virtual void openPrankPanel() = 0;
    // The titled popup of a refused send (sigTitlePopupNotify).
    virtual void showTitlePopup(const QString& text) = 0;
    // The prank card's popup for a room.
    virtual void showUsePrankCardPopup(const QString& roomId) = 0;
    // The guard purchase card on a duration tab (sigShowGuardsPay).
    virtual void showGuardsPay(int index) = 0;
    // Closes the room's gift panel.
    virtual void hideGiftPanel() = 0;
    // A new parentless embedded browser window, and a page loaded into one
    // made so (hideTitleButtons: without its title bar's buttons).
    virtual QWidget* makeBrowserWindow() = 0;
    virtual void loadBrowserUrl(QWidget* browser, const QString& url, bool hideTitleButtons) = 0;

    // ---- im ----
    // The anchor health page in its own browser window.
    virtual void openAnchorHealthPage(const QString& url) = 0;
    // The noble introduction at a level; pay opens it on the purchase.
    virtual void openNobleIntroduce(int level, bool pay) = 0;

    // ---- mic ----
    // Closes the connect-mic confirmation: alone (sigCloseConnectMicBroadCast)
    // or as refused (full, sigCloseConnectMicBroadCastFull).
    virtual void closeConnectMicBroadCast(bool full) = 0;
    // The room password dialog in check mode as a child of owner, its password
    // handed to owner's sltInputRoomPassword; answered as exec() would.
    virtual QtPromise::QPromise<int> askRoomPassword(QWidget* owner, const QString& roomId) = 0;
    // The anchor rows of an anchor follow its new room (sigUpdateAnchorMicListItem);
    // the anchor search list and the lobby's search text are cleared.
    virtual void updateAnchorMicListItem(const QString& anchorId, const QString& roomId, const QString& unionId) = 0;
    virtual void clearSearchAnchorList() = 0;
    virtual void clearSearchText() = 0;
    // The switch-room question of an anchor row (sigConfirmEnterRoom).
    virtual void confirmEnterRoom(const QString& anchorId, const QString& roomId, const QString& unionId,
                                  const QString& nickName)
        = 0;
    // A connect-mic notice in the room window (sigAskMsgToConnetMic).
    virtual void askMsgToConnectMic(const QString& text) = 0;
    // The check-room confirmation of the joined rooms' action bar, without a
    // parent; the caller owns it.
    virtual QWidget* makeCheckRoomPrompt() = 0;
    // The joined rooms' panels closing (sigSetPanelStatusInCloseEvenWheat).
    virtual void setPanelStatusInCloseEvenWheat() = 0;

    // ---- pk ----
    // The prank menu of the PK peer's anchor (the peak PK's talents when isPeak).
    virtual void prankPeer(const QString& peerId, bool isPeak) = 0;

    // ---- activity ----
    // The brothers-group home window, opened on the group's base data.
    virtual void openBrothersHome() = 0;
    // A banner title's round avatar label, and the avatar at url (cached under
    // name) on a label it made.
    virtual QLabel* makeAvatarLabel(QWidget* parent) = 0;
    virtual void setAvatarLabelUrl(QLabel* label, const QString& url, const QString& name) = 0;

    // ---- user, account, fans and the online lists ----
    // The user card's "正在房间" button (signal sigSendRoomState(QString roomId))
    // and the user it shows; the guard badge with a group name and guard days.
    virtual QWidget* makeRoomButton(QWidget* parent) = 0;
    virtual void setRoomButtonUser(QWidget* button, const QString& userId) = 0;
    virtual QWidget* makeGuardBadge(QWidget* parent) = 0;
    virtual void setGuardBadge(QWidget* badge, const QString& name, int days) = 0;
    // The address of a noble picture of a kind.
    virtual QString nobleImageUrl(int nobleId, int kind) = 0;
    // An embedded browser window of a width (the live manager's sigOpenBrowserSetWidth).
    virtual void openBrowserSetWidth(const QString& url, int width, bool half, bool toastVisible) = 0;
    // Row painting of the online lists: the wealth-level pill and the
    // achievement badge (each advances x past itself), and the vest picture
    // of a job and sex.
    virtual void paintFunLevel(QPainter* painter, int& x, int y, int funLevel) = 0;
    virtual void paintAchievement(QPainter* painter, int& x, int y, int level) = 0;
    virtual QString waistcoatImage(int jobId, int sex) = 0;
    // Hides the user search's result list (sigHideSearchResult).
    virtual void hideSearchResult() = 0;

    // ---- room parts ----
    // The activity page of a path below the H5 server in a browser window of
    // its own; false when the path leads elsewhere.
    virtual bool openActivityPage(const QString& path, bool centre) = 0;

    // ---- between feature areas ----
    // The noble window on a level (pay: on its purchase page).
    virtual void openNobleWindow(int level, bool pay) = 0;
    // The vote menu on its default tab; the wish pool's panel closed.
    virtual void openVoteMenu() = 0;
    virtual void closeWishPoolPanel() = 0;
    // A text the activity result window shows when it next opens.
    virtual void setPendingActivityMessage(const QString& text) = 0;
    // A user's medal row (a vMedalList, child of parent) and the user it shows.
    virtual QWidget* makeMedalList(QWidget* parent) = 0;
    virtual void setMedalListUser(QWidget* list, const QString& userId) = 0;
    // The report dialog on a user (nickName shown; entrance: where it was opened).
    virtual void openReport(const QString& userId, const QString& nickName, int entrance) = 0;
    // The friend chat's gift panel for a conversation, its bottom-left corner at bottomLeft.
    virtual void showChatGiftPanel(const QString& receiverId, int chatType, const QPoint& bottomLeft) = 0;
    // The warrior-cloak notice shown instead of a cloaked user's card.
    virtual void showCloakPopup() = 0;

protected:
    VPagePort() = default;
};
