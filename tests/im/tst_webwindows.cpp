// The web windows of the message centre against the in-process local
// server, logged in as 10001: the embedded browser and its H5-only rule,
// the activity manager's browser opened through the live manager, the
// customer-service desk page and the security education centre.
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "LabelToast.h"
#include "LoginChainFixture.h"
#include "vActivityWebResultManager.h"
#include "vBrowser.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VOperationWarnWidget.h"
#include "vSecurityCenter.h"
#include "vServiceChatWidget.h"
#include "VStartup.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>

#include <memory>

namespace {
// Upper bound in milliseconds for each wait on the web engine. The waits return as soon as their
// condition holds, so the large value costs time only when something never happens.
constexpr int kWaitMs = 30000;

// The lookup goes by object name through all descendants, so it serves the embedded browser and
// the service chat alike. It returns null when the window has no web view of that name.
QWebEngineView* pageViewOf(QWidget* window)
{
    return window->findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
}

QString pageTitleOf(QWebEngineView* view)
{
    return view->page()->title();
}

// The item is percent-decoded in full before it is parsed, since it carries JSON with Chinese
// text. A missing item or malformed JSON gives an empty array, which the callers' size comparisons
// then report.
QJsonArray metadataOf(const QUrl& address)
{
    const QString text = QUrlQuery(address).queryItemValue(QStringLiteral("metadata"), QUrl::FullyDecoded);
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

QString factOf(const QJsonArray& facts, const QString& name)
{
    for (const QJsonValue& fact : facts) {
        if (fact.toObject().value(QStringLiteral("name")).toString() == name)
            return fact.toObject().value(QStringLiteral("value")).toString();
    }
    return QStringLiteral("<none>");
}

// Does nothing unless CV_WEB_SHOT names a folder, so ordinary runs write no files. The result of
// the save is not checked, and a picture that cannot be written does not fail the test.
void saveShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("CV_WEB_SHOT");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A left press at `press` and a move of (40, 30) with `held` held: whether
// the window moved.
bool dragMoves(QWidget* window, const QPoint& press, Qt::MouseButtons held = Qt::LeftButton)
{
    window->move(200, 200);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // The start is read back after the window is exposed instead of being taken as (200, 200),
    // because a window manager may place the window elsewhere.
    const QPoint start = window->pos();
    QMouseEvent down(QEvent::MouseButtonPress, press, window->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent delivers to the window itself, not to the child under the point, and returns after
    // the handler has run. That is why the position can be compared right after the second event
    // without waiting.
    QApplication::sendEvent(window, &down);
    const QPoint to = press + QPoint(40, 30);
    // A move names no button of its own; what is still down travels in the buttons argument.
    // Passing only the right button there plays a left button released unnoticed between press and
    // move. For a press at (20, 30) the move arrives at (60, 60).
    QMouseEvent moved(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(window, &moved);
    return window->pos() != start;
}

// The centre of the page's shown "关闭" control in view coordinates, or an
// empty point while there is none.
QPoint pageCloseControl(QWebEngineView* view)
{
    const char* script = R"JS((function () {
  var nodes = document.querySelectorAll("button, a, [role=button]");
  for (var i = 0; i < nodes.length; ++i) {
    var r = nodes[i].getBoundingClientRect();
    if (nodes[i].textContent.trim() === "关闭" && r.width > 0 && r.height > 0 && r.top >= 0
        && r.bottom <= innerHeight)
      return [r.left + r.width / 2, r.top + r.height / 2];
  }
  return [];
})())JS";
    QVariantList centre;
    bool answered = false;
    // The script runs in the page's process and answers later through the callback, so the result
    // is collected in locals while qWaitFor keeps the event loop turning.
    view->page()->runJavaScript(QString::fromUtf8(script), [&](const QVariant& result) {
        centre = result.toList();
        answered = true;
    });
    // The script returns an empty list when no control qualifies, so a size other than 2 means
    // "none yet". The timeout ends in the same null point, which lets a caller simply ask again.
    if (!QTest::qWaitFor([&] { return answered; }, kWaitMs) || centre.size() != 2)
        return QPoint();
    // getBoundingClientRect counts in CSS pixels, which the page zoom scales on the way to widget
    // coordinates. A centre at (100, 40) with a zoom factor of 1.25 is clicked at (125, 50).
    return QPointF(centre.at(0).toDouble(), centre.at(1).toDouble()).toPoint() * view->zoomFactor();
}

} // namespace

// Receives what QDesktopServices hands to the system's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Must stay a slot taking one QUrl: setUrlHandler is given its name as a string and calls it
    // through the meta-object, so a rename would not be noticed at compile time.
    void open(const QUrl& url) { urls << url; }
};

class TstWebWindows : public QObject
{
    Q_OBJECT

private slots:

    // Runs once, before the first init(), whereas the fixture is built anew for every test
    // function and every data row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void browserAddresses_data();
    void browserAddresses();
    void browserPageMessages_data();
    void browserPageMessages();
    void browserStaysHiddenAfterClose();
    void browserLayout();
    void activityBrowserThroughLiveManager();
    void halfPageClosesByItsControl_data();
    void halfPageClosesByItsControl();
    void pageWindowClosesOnEscape();
    void serviceChatClosesOnEscape();

    void serviceChatDesk_data();
    void serviceChatDesk();
    void serviceChatWithoutUserRecord();

    void securityCenterHeaderAndCards();
    void securityCenterRefusesOtherSchemes();
    void securityCenterDrag_data();
    void securityCenterDrag();
    void confirmationDrag_data();
    void confirmationDrag();
    void browserDrag_data();
    void browserDrag();

private:
    // Needs a live fixture, so it can be used in test bodies but not in the _data functions, which
    // Qt Test calls before init(). The path is appended after /h5/ unchanged: "rules/live.html"
    // becomes the server's base plus /h5/rules/live.html.
    QString h5(const QString& path) const { return m_fixture->server().httpBase() + QStringLiteral("/h5/") + path; }

    std::unique_ptr<LoginChainFixture> m_fixture;
    UrlCatcher m_catcher;
};

// Runs before every data row as well as every plain test, so no row sees the server or login of
// the one before. A failed check here keeps the test body from running.
void TstWebWindows::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    // That one test needs the state before any user record exists, so the login is left out for it
    // by name. Renaming the test means changing this string too.
    if (QByteArray(QTest::currentTestFunction()) != "serviceChatWithoutUserRecord")
        QVERIFY(m_fixture->loginViewer());
    m_catcher.urls.clear();
    // Both web schemes are diverted so that a click on a card is recorded in m_catcher and no real
    // browser starts on the test machine.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "open");
}

// Also runs after a failed test. The order matters: windows are closed while the server and the
// shared instances still exist, then the server stops, then the instances are reset. The fixture
// goes last because stopServer() is still called through it.
void TstWebWindows::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstWebWindows::browserAddresses_data()
{
    QTest::addColumn<QString>("address"); // %1: the server's address
    QTest::addColumn<bool>("loads");
    QTest::newRow("page of the H5 server") << "%1/h5/rules/live.html" << true;
    QTest::newRow("relative path") << "rules/union.html" << true;
    // Same path as the accepted first row but another host and port, so a check of the path alone
    // would not pass this table.
    QTest::newRow("other origin") << "http://localhost:1/h5/rules/live.html" << false;
    QTest::newRow("scheme-relative other host") << "//localhost/h5/rules/live.html" << false;
    QTest::newRow("data address") << "data:text/html,<h1>x</h1>" << false;
    QTest::newRow("qrc address") << "qrc:/securityBc.png" << false;
    QTest::newRow("local file") << "file:///etc/hostname" << false;
    QTest::newRow("no address") << "" << false;
}

// Only http(s) pages of the H5 server load; a refused address leaves the
// window hidden without a request or a log line.
void TstWebWindows::browserAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, loads);
    vBrowser browser;
    // The rows carry %1 because the table is filled before init() has started a server, so its
    // address is unknown there. Only rows with the placeholder go through arg(), which would
    // otherwise warn about a missing argument.
    const QString url = address.contains(QLatin1String("%1")) ? address.arg(m_fixture->server().httpBase()) : address;
    CvLogCapture log;
    browser.loadUrl(url, false);
    QWebEngineView* view = pageViewOf(&browser);
    // The refusal is checked straight after loadUrl() returns, with no wait. An empty
    // requestedUrl() shows that no navigation was even begun.
    if (!loads) {
        QVERIFY(!log.joined().contains(QStringLiteral("vBrowser")));
        QVERIFY(view->page()->requestedUrl().isEmpty());
        QVERIFY(browser.isHidden());
        return;
    }
    QVERIFY(!log.joined().contains(m_fixture->sessionId()));
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    QVERIFY(view->url().path().startsWith(QStringLiteral("/h5/rules/")));
    // None of the addresses in the table has a query, so the userId found here was added on the
    // way through loadUrl().
    QCOMPARE(QUrlQuery(view->url()).queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
}

void TstWebWindows::browserPageMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::newRow("action 10") << R"({"action":10})" << true;
    QTest::newRow("action 0") << R"({"action":0,"roomId":"880001"})" << true;
    QTest::newRow("action 3") << R"({"action":3})" << false;
    QTest::newRow("no action") << R"({"roomId":"880001"})" << false;
    // Valid JSON, but an array at the top level: the number 10 alone must not be taken for action
    // 10.
    QTest::newRow("no JSON object") << "[10]" << false;
}

void TstWebWindows::browserPageMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, closes);
    vBrowser browser;
    browser.loadUrl(h5(QStringLiteral("rules/live.html")), false);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    // Emits the view's own signal in place of a message from the page, which needs the view to
    // really be a vWebLobby. The result is compared at once, so the window has to handle the
    // message synchronously and not through a queued connection.
    emit static_cast<vWebLobby*>(pageViewOf(&browser))->sigReceiveFromWebPage(message);
    QCOMPARE(browser.isHidden(), closes);
}

// Closing unloads the page with about:blank; that load, finished, never
// shows the window again; the next page does.
void TstWebWindows::browserStaysHiddenAfterClose()
{
    vBrowser browser;
    QWebEngineView* view = pageViewOf(&browser);
    browser.loadUrl(h5(QStringLiteral("rules/live.html")), false);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    saveShot(&browser, QStringLiteral("browser"));

    // The spy is created before the click so that it cannot miss the end of the about:blank load
    // which the click starts.
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    browser.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QVERIFY(browser.isHidden());
    // Without waiting for this load to finish, the second isHidden() check would pass too early
    // and prove nothing about what the finished load does to the window.
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kWaitMs);
    QCOMPARE(view->url(), QUrl(QStringLiteral("about:blank")));
    QVERIFY(browser.isHidden());

    browser.loadUrl(h5(QStringLiteral("rules/user.html")), false);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
}

void TstWebWindows::browserLayout()
{
    vBrowser browser;
    QCOMPARE(browser.size(), QSize(505, 729));
    QCOMPARE(browser.windowTitle(), QStringLiteral("活动页面"));
    QVERIFY(browser.windowFlags() & Qt::FramelessWindowHint);
    auto* strip = browser.findChild<QWidget*>(QStringLiteral("widget"));
    auto* close = browser.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(strip && close);

    browser.loadUrl(h5(QStringLiteral("rules/live.html")), true);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    // isHidden() reports the widget's own hidden state, so these checks would fail for children
    // that are merely covered or outside the visible area.
    QVERIFY(strip->isHidden());
    QVERIFY(close->isHidden());

    browser.resize(388, 600);
    // The close button keeps its place relative to the right edge: at a width of 388 it sits 50 px
    // in, at x = 338. The geometry is kept up even while half-page mode hides the button.
    QCOMPARE(close->x(), 338);
    QCOMPARE(strip->width(), 388);
    QCOMPARE(pageViewOf(&browser)->geometry(), QRect(0, 0, 388, 600));
    browser.showToast(QStringLiteral("领取成功"));
    auto* toast = browser.findChild<LabelToast*>();
    QVERIFY(toast->isVisible());
    // The 250 by 50 toast is centred in the resized window, which puts it at (69, 275).
    QCOMPARE(toast->geometry(), QRect((388 - 250) / 2, (600 - 50) / 2, 250, 50));
}

// The live manager's sigOpenBrowser opens the activity manager's one
// browser, 388 px wide and centred on the room rectangle, with the pending
// toast text.
void TstWebWindows::activityBrowserThroughLiveManager()
{
    // Taken by reference, so the assignments below change the shared configuration that the
    // browser's position is worked out from. They have to come before the signal.
    PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    pc.x = 100;
    pc.y = 50;
    pc.width = 1200;
    pc.height = 900;
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->setPendingMessage(QStringLiteral("活动奖励已发放"));
    emit VLiveMgr::getInstance()->sigOpenBrowser(h5(QStringLiteral("rules/live.html")), true, true);
    VH5PageWindow* browser = results->browser();
    QVERIFY(qobject_cast<vBrowser*>(browser));
    QCOMPARE(browser->size(), QSize(388, 729));
    // The room rectangle gives x = 100 + 406 = 506 and y = 50 + 85 = 135, the half of 171 being
    // rounded down by integer division.
    QCOMPARE(browser->pos(), QPoint(100 + (1200 - 388) / 2, 50 + (900 - 729) / 2));
    QCOMPARE(browser->toast()->text(), QStringLiteral("活动奖励已发放"));
    QTRY_VERIFY_WITH_TIMEOUT(browser->isVisible(), kWaitMs);
    QVERIFY(browser->findChild<QPushButton*>(QStringLiteral("pushButton"))->isHidden());
    QVERIFY(results->isInBrowser(pageViewOf(browser)));

    // A second request with both flags off has to reuse the same window and bring the close button
    // back.
    emit VLiveMgr::getInstance()->sigOpenBrowser(h5(QStringLiteral("rules/union.html")), false, false);
    QCOMPARE(results->browser(), browser);
    // The window is still visible from the first page, so visibility says nothing about the second
    // load. The test waits for the view's path to change instead.
    QTRY_COMPARE_WITH_TIMEOUT(pageViewOf(browser)->url().path(), QStringLiteral("/h5/rules/union.html"), kWaitMs);
    QVERIFY(!browser->findChild<QPushButton*>(QStringLiteral("pushButton"))->isHidden());
    results->closeBrowser();
    QVERIFY(browser->isHidden());
}

void TstWebWindows::halfPageClosesByItsControl_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("first recharge") << "firstRecharge/banner.html";
    // This path starts with h5/ itself and h5() adds another, so the page requested is
    // /h5/h5/fansTeam/index.html.
    QTest::newRow("fans club") << "h5/fansTeam/index.html";
    QTest::newRow("activity rain award") << "activity/rain/award.html";
    QTest::newRow("banner jump") << "activity/weekStar.html";
    QTest::newRow("a page the data name") << "2023/qixi/index.html";
}

// A half page hides the window's strip and close button: the page brings a
// close control of its own, and a click on it closes the window.
void TstWebWindows::halfPageClosesByItsControl()
{
    QFETCH(QString, path);
    vBrowser browser;
    browser.resize(388, 729);
    browser.move(100, 20);
    browser.loadUrl(h5(path), true);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    QVERIFY(browser.findChild<QPushButton*>(QStringLiteral("pushButton"))->isHidden());
    QWebEngineView* view = pageViewOf(&browser);
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QPoint control;
    // The macro evaluates the assignment again on each try, because the page may build its control
    // some time after the window is shown. The last try leaves the point in `control` for the
    // click below.
    QTRY_VERIFY_WITH_TIMEOUT(!(control = pageCloseControl(view)).isNull(), kWaitMs);
    saveShot(&browser, QStringLiteral("half-page"));
    // A QWebEngineView takes input through an inner widget that it sets as its focus proxy. Mouse
    // and key events sent to the view itself would not reach the page.
    QWidget* input = view->focusProxy();
    QVERIFY(input);
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, control);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isHidden(), kWaitMs);
}

// Escape closes a page window; the page leaves the key to it.
void TstWebWindows::pageWindowClosesOnEscape()
{
    vBrowser browser;
    browser.loadUrl(h5(QStringLiteral("activity/rain/award.html")), true);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    // Key focus belongs to the active window, so the browser is activated first and only then is
    // the focus put on the page's input widget.
    browser.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    QWidget* input = pageViewOf(&browser)->focusProxy();
    QVERIFY(input);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isHidden(), kWaitMs);
}

// The service chat has no close control of its own (no frame without a
// window manager): Escape closes it, also while its page has the focus.
void TstWebWindows::serviceChatClosesOnEscape()
{
    // The chat belongs to the global widget manager and is fetched, not created, here; the cast
    // also checks that the manager hands out the expected type.
    auto* chat = qobject_cast<vServiceChatWidget*>(vGlobalWidgetManager::getInstance()->getServiceChatWidget());
    QVERIFY(chat);
    chat->openServiceChat(false);
    QVERIFY(chat->isVisible());
    // The test does not activate the window itself, so opening the chat has to do that.
    QVERIFY(QTest::qWaitForWindowActive(chat));
    QWidget* input = pageViewOf(chat)->focusProxy();
    QVERIFY(input);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(chat->isHidden(), kWaitMs);
}

void TstWebWindows::serviceChatDesk_data()
{
    QTest::addColumn<bool>("vip");
    QTest::addColumn<bool>("needSource");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("facts");
    QTest::newRow("ordinary") << false << false << "/kchat/1041062"
                              << "24小时在线客服" << 7;
    // Asking for the report source adds one fact to the usual seven. The VIP row changes the desk
    // path and the "from" text but not the number of facts.
    QTest::newRow("ordinary, report source") << false << true << "/kchat/1041062"
                                             << "24小时在线客服" << 8;
    QTest::newRow("VIP") << true << false << "/kchat/1041061"
                         << "专属客服" << 7;
}

// The desk page for the logged-in user: the query items in order, the
// metadata facts, the log line without the query (the mobile number), and
// the page of the server shown in the window.
void TstWebWindows::serviceChatDesk()
{
    QFETCH(bool, vip);
    QFETCH(bool, needSource);
    QFETCH(QString, path);
    QFETCH(QString, from);
    QFETCH(int, facts);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // VIP state and mobile number are set before the chat is opened, because the desk address is
    // built from them at that moment.
    users->setIsVipService(vip);
    users->setMobile(QStringLiteral("13800000001"));
    auto* chat = qobject_cast<vServiceChatWidget*>(vGlobalWidgetManager::getInstance()->getServiceChatWidget());
    QVERIFY(chat);
    QVERIFY(chat->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(chat->size(), QSize(487, 623));

    CvLogCapture log;
    // As the message boxes call it: by name, with a bool.
    QVERIFY(QMetaObject::invokeMethod(chat, "openServiceChat", Q_ARG(bool, needSource)));
    QVERIFY(chat->isVisible());
    QWebEngineView* view = pageViewOf(chat);
    // requestedUrl() is set as soon as the load is asked for, so the address can be examined
    // before the server has answered.
    const QUrl address = view->page()->requestedUrl();
    QCOMPARE(address.path(), path);
    const QUrlQuery query(address);
    QStringList keys;
    // QUrlQuery keeps the items in the order of the address, so comparing this list checks the
    // order as well as the names.
    for (const auto& item : query.queryItems())
        keys << item.first;
    QCOMPARE(keys, QStringList({ "from", "name", "phone", "identity", "metadata" }));
    QCOMPARE(query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded), from);
    QCOMPARE(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), users->getMyUserInfo()->getNickName());
    QCOMPARE(query.queryItemValue(QStringLiteral("phone")), QStringLiteral("13800000001"));
    QCOMPARE(query.queryItemValue(QStringLiteral("identity")), QStringLiteral("10001"));
    const QJsonArray metadata = metadataOf(address);
    QCOMPARE(metadata.size(), facts);
    QCOMPARE(metadata.first().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("财富等级"));
    QCOMPARE(factOf(metadata, QStringLiteral("用户ID")), QStringLiteral("10001"));
    QCOMPARE(factOf(metadata, QStringLiteral("系统")), QStringLiteral("windows"));
    QCOMPARE(factOf(metadata, QStringLiteral("举报来源")),
             needSource ? QStringLiteral("视频用户端") : QStringLiteral("<none>"));

    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("service chat url ") + m_fixture->server().httpBase() + path));
    QVERIFY(!lines.contains(QStringLiteral("13800000001")));
    // The title comes from the loaded page, so this wait proves that the server's page arrived and
    // not only that the right address was requested.
    QTRY_COMPARE_WITH_TIMEOUT(pageTitleOf(view), QStringLiteral("在线客服"), kWaitMs);
    if (!vip && !needSource)
        saveShot(chat, QStringLiteral("servicechat"));
}

// Before any user record: an empty name, the level name of -1, noble -1 and "女".
void TstWebWindows::serviceChatWithoutUserRecord()
{
    QVERIFY(!vUserInfoManager::getInstance()->getMyUserInfo());
    const QUrl address = vServiceChatWidget::serviceChatUrl(false);
    const QUrlQuery query(address);
    // queryItemValue() returns an empty string for a missing item too, so the presence of "name"
    // is checked separately from its empty value.
    QVERIFY(query.hasQueryItem(QStringLiteral("name")));
    QCOMPARE(query.queryItemValue(QStringLiteral("name")), QString());
    const QJsonArray metadata = metadataOf(address);
    QCOMPARE(metadata.size(), 7);
    QCOMPARE(factOf(metadata, QStringLiteral("贵族等级")), QStringLiteral("-1"));
    QCOMPARE(factOf(metadata, QStringLiteral("性别")), QStringLiteral("女"));
    QCOMPARE(factOf(metadata, QStringLiteral("所属应用")), QStringLiteral("Corvane秀"));
}

// The header shows the user's nickname at every show; each card opens its
// own define in the system's browser, 反馈 the desk page without the source.
void TstWebWindows::securityCenterHeaderAndCards()
{
    vSecurityCenter centre;
    QCOMPARE(centre.size(), QSize(388, 704));
    centre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&centre));
    auto* name = centre.findChild<QLabel*>(QStringLiteral("label_userName"));
    QCOMPARE(name->text(), vUserInfoManager::getInstance()->getMyUserInfo()->getNickName());
    QVERIFY(!name->text().isEmpty());
    saveShot(&centre, QStringLiteral("securitycenter"));

    // The card rows: live and union rules above, user rules and anti-fraud below.
    const QList<QStringList> rows = {
        { "horizontalWidget_2", "horizontalLayout_3", "pushButton_liveRules", "pushButton_unionRules" },
        { "horizontalWidget1", "horizontalLayout_2", "pushButton_userRules", "pushButton_antiFraudClass" },
    };
    for (const QStringList& row : rows) {
        auto* rowWidget = centre.findChild<QWidget*>(row[0]);
        QVERIFY(rowWidget);
        // The names of the row widgets and of their layouts are part of what is checked, so
        // renaming one in the form means changing this table.
        QCOMPARE(rowWidget->layout()->objectName(), row[1]);
        QCOMPARE(rowWidget->layout()->spacing(), 13);
        QCOMPARE(rowWidget->height(), 96);
        QCOMPARE(centre.findChild<QPushButton*>(row[2])->parentWidget(), rowWidget);
        QCOMPARE(centre.findChild<QPushButton*>(row[3])->parentWidget(), rowWidget);
    }

    const QList<QPair<QString, QString>> cards = {
        { "pushButton_antiFraudClass", "/h5/safety/antiFraudClass.html" },
        { "pushButton_userRules", "/h5/rules/user.html" },
        { "pushButton_liveRules", "/h5/rules/live.html" },
        { "pushButton_unionRules", "/h5/rules/union.html" },
    };
    for (const auto& card : cards) {
        // Cleared before each click so that the count of 1 shows that this card opened exactly one
        // address. Only the path is compared, which leaves host and query open.
        m_catcher.urls.clear();
        QTest::mouseClick(centre.findChild<QPushButton*>(card.first), Qt::LeftButton);
        QCOMPARE(m_catcher.urls.size(), 1);
        QCOMPARE(m_catcher.urls.first().path(), card.second);
        QVERIFY(centre.isVisible());
    }

    QTest::mouseClick(centre.findChild<QPushButton*>(QStringLiteral("pushButton_feeback")), Qt::LeftButton);
    auto* chat = vGlobalWidgetManager::getInstance()->getServiceChatWidget();
    QVERIFY(chat->isVisible());
    // Seven facts mean the desk page was opened without the report source, which would have made
    // it eight.
    QCOMPARE(metadataOf(pageViewOf(chat)->page()->requestedUrl()).size(), 7);

    QTest::mouseClick(centre.findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    QVERIFY(centre.isHidden());
}

// An H5 host of another scheme would start a local handler: nothing opens.
void TstWebWindows::securityCenterRefusesOtherSchemes()
{
    int opened = 0;
    UrlCatcher files;
    // init() diverts only http and https, so the file scheme needs a catcher of its own for an
    // opened local address to be counted.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &files, "open");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("file:///tmp/h5/"));
    CvLogCapture log;
    QVERIFY(!vSecurityCenter::openH5Define(58));
    QVERIFY(!vSecurityCenter::openH5Define(999));
    QCOMPARE(log.joined(), QString());
    // The count is taken while the handler is in place and compared after it is removed, so a
    // failure of that comparison does not leave a handler pointing at the local `files`.
    opened = m_catcher.urls.size() + files.urls.size();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(opened, 0);
}

void TstWebWindows::securityCenterDrag_data()
{
    QTest::addColumn<int>("y");
    // The buttons travel as a plain int, which can be combined with | and fetched without
    // registering a type; the test turns it back into Qt::MouseButtons.
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("drags");
    const int left = Qt::LeftButton;
    const int leftAndRight = Qt::LeftButton | Qt::RightButton;
    QTest::newRow("title bar") << 30 << left << true;
    QTest::newRow("title bar, right button also held") << 30 << leftAndRight << true;
    // Rows 65 and 66 pin the edge of the drag area from both sides: a press at y = 65 still drags
    // and one pixel lower does not.
    QTest::newRow("last row of the title bar") << 65 << left << true;
    QTest::newRow("below the title bar") << 66 << left << false;
    QTest::newRow("left button let go") << 30 << int(Qt::RightButton) << false;
}

void TstWebWindows::securityCenterDrag()
{
    QFETCH(int, y);
    QFETCH(int, held);
    QFETCH(bool, drags);
    vSecurityCenter centre;
    QCOMPARE(dragMoves(&centre, QPoint(20, y), Qt::MouseButtons(held)), drags);
}

void TstWebWindows::confirmationDrag_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("drags");
    const int left = Qt::LeftButton;
    QTest::newRow("header") << 35 << left << true;
    QTest::newRow("header, right button also held") << 35 << int(Qt::LeftButton | Qt::RightButton) << true;
    // The header's edge is tested like the security centre's, but lies higher: y = 35 drags and y
    // = 36 does not.
    QTest::newRow("content") << 36 << left << false;
    QTest::newRow("left button let go") << 35 << int(Qt::RightButton) << false;
}

void TstWebWindows::confirmationDrag()
{
    QFETCH(int, y);
    QFETCH(int, held);
    QFETCH(bool, drags);
    VOperationWarnWidget dialog;
    QCOMPARE(dragMoves(&dialog, QPoint(150, y), Qt::MouseButtons(held)), drags);
}

void TstWebWindows::browserDrag_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("drags");
    QTest::newRow("left button") << int(Qt::LeftButton) << true;
    QTest::newRow("right button also held") << int(Qt::LeftButton | Qt::RightButton) << true;
    QTest::newRow("left button let go") << int(Qt::RightButton) << false;
}

// The strip drags the window while the left button is among those held.
void TstWebWindows::browserDrag()
{
    QFETCH(int, held);
    QFETCH(bool, drags);
    vBrowser browser;
    // No page is loaded here; dragMoves() shows the window itself, so dragging must work without
    // any web content. The press at (100, 30) is the same for all rows and only the held buttons
    // differ.
    QCOMPARE(dragMoves(&browser, QPoint(100, 30), Qt::MouseButtons(held)), drags);
}

// Supplies the program's entry point for this test class. The moc include after it is needed
// because the Q_OBJECT classes are declared in a source file; without it their meta-object code
// would be missing at link time.
CV_WEBENGINE_TEST_MAIN(TstWebWindows)
#include "tst_webwindows.moc"
