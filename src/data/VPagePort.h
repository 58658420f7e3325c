#pragma once

#include <QString>

class QPoint;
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

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VPagePort() = default;
};
