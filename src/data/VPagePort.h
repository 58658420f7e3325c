#pragma once

#include <QString>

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

    // ---- im ----
    // The anchor health page in its own browser window.
    virtual void openAnchorHealthPage(const QString& url) = 0;
    // The noble introduction at a level; pay opens it on the purchase.
    virtual void openNobleIntroduce(int level, bool pay) = 0;

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VPagePort() = default;
};
