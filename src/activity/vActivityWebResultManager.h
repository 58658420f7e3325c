#pragma once

#include "RainAwardDetail.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>
#include <QtPromise>

#include <functional>
#include <memory>

class QWidget;
class VH5PageWindow;
class vActivityRainMissWidget;
class vActivityRainObtainWidget;
class vFaildWidget;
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
    // "ActivityRainCmd.getRainAwardDetail" of the rain (awarded for kind 0):
    // the detail is kept under the kind, kind 1 refills the live manager's
    // first ranking, then the kind's popup shows. A failed request rejects
    // and shows nothing.
    QtPromise::QPromise<void> requestRainAwardDetail(const QString& rainId, int kind);
    // Centred on the room rectangle: kind 1 the award popup with the kind's
    // detail (an empty one when none is kept), its close timer started; kind
    // 3 the miss popup on the skin picture (a file name of the image
    // server's rain skins). Other kinds show nothing.
    void showRainResult(int kind, const QString& picture);
    RainAwardDetail rainAwardDetail(int kind) const { return m_rainDetails.value(kind); }
    vActivityRainMissWidget* rainMissWidget() const { return m_rainMiss.get(); }
    vActivityRainObtainWidget* rainObtainWidget() const { return m_rainObtain.get(); }
    vFaildWidget* snowFaildWidget() const { return m_snowFaild.get(); }

    // The entries of ended activities, shown by the next result popup.
    void addActivityEndResult(const ActivityEndResult& result);
    // The result popup of a kind (4: ended activities; 5: the snow-rain
    // failure, centred on the room rectangle with its close timer started);
    // it takes the entries added so far. Logged only until the popup exists.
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
    void takeRainAwardDetail(const KxServerResponse& reply, int kind);

    bool m_everCharge = false;
    bool m_everCharge98 = false;
    int m_everChargeLevel = 1;
    std::unique_ptr<vActivityRainMissWidget> m_rainMiss;
    std::unique_ptr<vActivityRainObtainWidget> m_rainObtain;
    std::unique_ptr<vFaildWidget> m_snowFaild;
    QHash<int, RainAwardDetail> m_rainDetails;
    BrowserMaker m_browserMaker;
    std::unique_ptr<VH5PageWindow> m_browser;
    QString m_pendingMessage;
    QVector<ActivityEndResult> m_endResults;
};
