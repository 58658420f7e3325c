#pragma once

#include <QString>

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

    // ---- im ----

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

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
    // The report dialog on a user, opened from an entrance.
    virtual void openReport(const QString& userId, int entrance) = 0;

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VPagePort() = default;
};
