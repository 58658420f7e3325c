#pragma once

#include "HongBaoRainResultInfo.h"
#include "KxServerResponse.h"
#include "RainAwardDetail.h"
#include "VEverCharge.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtPromise>
#include <QVector>

#include <functional>
#include <memory>

class QWidget;
class VH5PageWindow;
class vActivityRainMissWidget;
class vActivityTextResult;
class vActivityWebResult;
class vAnnualEvent;
class vActivityRainObtainWidget;
class vFaildWidget;
class VInstanceOwner;

// One ranked entry of an ended activity.
struct ActivityEndResult
{
    QString activityType;
    QString id;
    QString logoPath; // "res/logo//activityLogo/<id>"
    QString avatar; // a picture address of the image server, or ""
    QString nickName;
    QString h5Url; // a page of the H5 server, or ""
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
    // Closes what the room's activities opened: the shared browser, every
    // page of openActivityWeb (also one still loading), the rain popups and
    // the result popups.
    void closeRoomWindows();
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

    // Opens url, a page of the H5 server ("H5WebServer"), in a new browser
    // window of its own, 388 px wide, deleted on close; centre places it on
    // the lobby, then on the room window when that shows. Returns the window;
    // null for another address, without a browser maker or while
    // kMaxActivityWebs are open.
    static VH5PageWindow* openActivityWeb(const QString& url, bool isHalf, bool centre);
    // Centres a window on the room window when it shows (the live manager's,
    // which sits above this area); set at start-up.
    using CentreFn = std::function<bool(QWidget* widget, int yOffset)>;
    void setCentreOnRoomWindow(CentreFn fn) { m_centreOnRoomWindow = std::move(fn); }

    // "MyCmd.getUserOptList" (type 268435456) for the current user's
    // "bEverCharge" and "bEverCharge98" flags; whatever the outcome the shown
    // level follows the flags and sigEverChargeChange is emitted.
    QtPromise::QPromise<void> requestEverChargeInfo();
    // The recharge level of a first-recharge push (1 or 2; others change
    // nothing); sigEverChargeChange is emitted in every case.
    void updateEverCharge(int level);
    const EverChargeInfo& everChargeInfo() const { return VEverCharge::getInstance()->everChargeInfo(); }
    // The recharge level to show: 1, 2, or 0 once both are reached.
    int everChargeLevel() const { return VEverCharge::getInstance()->everChargeLevel(); }

    // "HongBaoRainCmd.getHongBaoRainResultInfo": kind 1 refills the live
    // manager's first red-envelope-rain ranking, kind 2 the second (emptied
    // before asking); the result is kept under the kind and its popup shows.
    QtPromise::QPromise<void> requestHongBaoRainResult(const QString& hongbaoId, int kind);
    HongBaoRainResultInfo hongBaoRainResult(int kind) const { return m_hongBaoResults.value(kind); }
    // A received name: percent-decoded (UTF-8) when it holds "%".
    static QString decodedName(const QString& text);

    // "ActivityRainCmd.getRainAwardDetail" of the rain (awarded for kind 0):
    // the detail is kept under the kind, kind 1 refills the live manager's
    // first ranking and kind 0 the second, then the kind's popup shows. A
    // failed request rejects and shows nothing.
    QtPromise::QPromise<void> requestRainAwardDetail(const QString& rainId, int kind);
    // Centred on the room rectangle: kinds 0 and 1 the award popup with the
    // kind's detail (an empty one when none is kept) over the second or the
    // first ranking, its close timer started; kind 3 the miss popup on the
    // skin picture (a file name of the image server's rain skins). Other
    // kinds show nothing.
    void showRainResult(int kind, const QString& picture);
    RainAwardDetail rainAwardDetail(int kind) const { return m_rainDetails.value(kind); }
    vActivityRainMissWidget* rainMissWidget() const { return m_rainMiss.get(); }
    vActivityRainObtainWidget* rainObtainWidget() const { return m_rainObtain.get(); }
    vFaildWidget* snowFaildWidget() const { return m_snowFaild.get(); }
    // The result popups of kinds 1 to 4.
    vActivityWebResult* rankResultWidget() const { return m_rankResult.get(); }
    vActivityWebResult* awardResultWidget() const { return m_awardResult.get(); }
    vActivityTextResult* textResultWidget() const { return m_textResult.get(); }
    vAnnualEvent* annualEventWidget() const { return m_annualEvent.get(); }

    // An ended activity's entry for the annual event popup, which keeps it.
    void addActivityEndResult(const ActivityEndResult& result);
    // The result popup of a kind, centred on the room rectangle: 1 the rank
    // list and 2 the timed list of the red-envelope-rain result kept under
    // the kind, 3 the text result, 4 the annual event, 5 the snow-rain
    // failure; other kinds show nothing. Signals the kind it showed.
    void showResultPopup(int kind);
    // The entries added since the last popup.
    const QVector<ActivityEndResult>& endResults() const { return m_endResults; }

    // At most this many windows of openActivityWeb are open at a time.
    static constexpr int kMaxActivityWebs = 5;
    static int openActivityWebCount();

public slots:
    // Loads url into the shared browser (made on first use, 388 px wide),
    // centred on the room rectangle with its current size; isHalf hides its
    // strip and close button; isToastVisble shows the pending message.
    void sltOpenBrowser(const QString& url, bool isHalf, bool isToastVisble);
    void sltOpenBrowser(const QString& url, bool isHalf);
    // The same, centred on the room rectangle moved right by
    // (505 - width) / 2, then narrowed to width.
    void sltOpenBrowserSetWidth(const QString& url, int width, bool isHalf, bool isToastVisble);
    // The god-noble page (define 56) in the shared browser, 505 px wide; a
    // user whose god nobility is not set up yet has it set up first.
    void sltOpenGodBrowser();

signals:
    void sigEverChargeChange();
    void sigOpenActivityWeb(const QString& url);
    void sigResultPopup(int kind);
    // An activity-rain detail or red-envelope-rain result request finished.
    void sigRequestDataFinshed();

private:
    vActivityWebResultManager();
    ~vActivityWebResultManager() override;

    QtPromise::QPromise<void> settleResultRequest(const QtPromise::QPromise<KxServerResponse>& request,
                                                  const QString& name, const QString& nullText,
                                                  const std::function<void(const KxServerResponse&)>& take);
    void takeRainAwardDetail(const KxServerResponse& reply, int kind);
    void takeHongBaoRainResult(const KxServerResponse& reply, int kind);
    // The shared browser, made when missing.
    VH5PageWindow* sharedBrowser();
    void loadGodPage(bool qualified, bool animation);

    QHash<int, HongBaoRainResultInfo> m_hongBaoResults;
    QVector<QPointer<VH5PageWindow>> m_activityWebs;
    std::unique_ptr<vActivityRainMissWidget> m_rainMiss;
    std::unique_ptr<vActivityRainObtainWidget> m_rainObtain;
    std::unique_ptr<vFaildWidget> m_snowFaild;
    std::unique_ptr<vActivityWebResult> m_rankResult;
    std::unique_ptr<vActivityWebResult> m_awardResult;
    std::unique_ptr<vActivityTextResult> m_textResult;
    std::unique_ptr<vAnnualEvent> m_annualEvent;
    QHash<int, RainAwardDetail> m_rainDetails;
    BrowserMaker m_browserMaker;
    CentreFn m_centreOnRoomWindow;
    std::unique_ptr<VH5PageWindow> m_browser;
    QString m_pendingMessage;
    QVector<ActivityEndResult> m_endResults;
};
