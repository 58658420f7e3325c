#pragma once

#include <QString>

class QLabel;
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

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----
    // The brothers-group home window, opened on the group's base data.
    virtual void openBrothersHome() = 0;
    // A banner title's round avatar label, and the avatar at url (cached under
    // name) on a label it made.
    virtual QLabel* makeAvatarLabel(QWidget* parent) = 0;
    virtual void setAvatarLabelUrl(QLabel* label, const QString& url, const QString& name) = 0;

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----
    // The activity page of a path below the H5 server in a browser window of
    // its own; false when the path leads elsewhere.
    virtual bool openActivityPage(const QString& path, bool centre) = 0;

    // ---- between feature areas ----

protected:
    VPagePort() = default;
};
