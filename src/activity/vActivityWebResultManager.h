#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <QtPromise>

#include <functional>
#include <memory>

class QWidget;
class VH5PageWindow;
class vActivityRainMissWidget;
class VInstanceOwner;
struct KxServerResponse;

// One ranked entry of an ended activity.
struct ActivityEndResult
{
    QString activityType;
    QString id;
    QString logoPath; // "res/logo//activityLogo/<id>"
    QString avatar;   // a picture address of the image server, or ""
    QString nickName;
    QString h5Url;    // a page of the H5 server, or ""
    qint64 score = 0;
    int rank = 0;
    QString unit;
};

// Results of room activities and the user's recharge-level flags.
class vActivityWebResultManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vActivityWebResultManager* getInstance();
    // Closes the activity browser when it is open.
    void closeBrowser();
    // Whether the widget lies inside the activity browser.
    bool isInBrowser(const QWidget* widget) const;

    // Makes the embedded browser window (the message centre's, which sits
    // above this area); set at start-up.
    using BrowserMaker = std::function<VH5PageWindow*()>;
    void setBrowserMaker(BrowserMaker maker) { m_browserMaker = std::move(maker); }
    // The toast text shown by the next page opened with isToastVisble.
    void setPendingMessage(const QString& text) { m_pendingMessage = text; }
    QString pendingMessage() const { return m_pendingMessage; }
    VH5PageWindow* browser() const { return m_browser.get(); }

    // Activity animations: "res/flashext/<name>_" and
    // "<ImageResServer>/app/logo/flash/<name>"; "" for an empty name or one
    // that is not a plain file name.
    static QString activityFlashPath(const QString& name);
    static QString activityFlashUrl(const QString& name);

    // "MyCmd.getUserOptList" (type 268435456) for the current user's
    // "bEverCharge" and "bEverCharge98" flags.
    QtPromise::QPromise<void> requestEverCharge();
    // The recharge level of a first-recharge push (1 or 2; others change nothing).
    void updateEverCharge(int level);
    bool everCharge() const { return m_everCharge; }
    bool everCharge98() const { return m_everCharge98; }
    // The recharge level to show: 1, 2, or 0 once both are reached.
    int everChargeLevel() const { return m_everChargeLevel; }

    // Result popups of the red-envelope rain (kind 1 the rank, 2 the award)
    // and the activity rain.
    void requestHongBaoRainResult(const QString& hongbaoId, int kind);
    void requestRainAwardDetail(const QString& rainId, bool show);
    // Kind 3: the activity rain's miss popup on the skin picture (a file
    // name of the image server's rain skins), centred on the room window.
    // Other kinds show nothing yet.
    void showRainResult(int kind, const QString& picture);
    vActivityRainMissWidget* rainMissWidget() const { return m_rainMiss.get(); }

    // The entries of ended activities, shown by the next result popup.
    void addActivityEndResult(const ActivityEndResult& result);
    // The result popup of a kind (4: ended activities); it takes the
    // entries added so far. Logged only until the popup exists.
    void showResultPopup(int kind);
    const QVector<ActivityEndResult>& endResults() const { return m_endResults; }

public slots:
    // Loads url into the browser, made on first use and centred on the
    // screen rectangle; isHalf hides its strip and close button.
    void sltOpenBrowser(const QString& url, bool isHalf, bool isToastVisble);

signals:
    void sigEverChargeChange();
    void sigOpenActivityWeb(const QString& url);
    void sigResultPopup(int kind);

private:
    vActivityWebResultManager();
    ~vActivityWebResultManager() override;

    void takeEverChargeReply(const KxServerResponse& reply);

    bool m_everCharge = false;
    bool m_everCharge98 = false;
    int m_everChargeLevel = 1;
    std::unique_ptr<vActivityRainMissWidget> m_rainMiss;
    BrowserMaker m_browserMaker;
    std::unique_ptr<VH5PageWindow> m_browser;
    QString m_pendingMessage;
    QVector<ActivityEndResult> m_endResults;
};
