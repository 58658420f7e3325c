// The god tab of the nobility centre against the local server: its bar for
// the user's state, the god page's address and the one-time god-nobility
// set-up; and the embedded browser that opens it (our H5 server only, shown
// once a page has loaded).
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "UiDemo.h"
#include "vBrowser.h"
#include "VDevNobleCommands.h"
#include "VDevServer.h"
#include "VDevUserDataCommands.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VNobilityListMgr.h"
#include "vNobleMainWidget.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

// Upper bound for the polling waits. The QTRY macros return as soon as their condition holds, so
// the 30 seconds are spent only when a check is about to fail.
constexpr int kWaitMs = 30000;
// In milliseconds, as the server's "overTime" takes it. The client side works in seconds, so
// godBar divides by 1000 and gets 4102444800.
constexpr qint64 kFar = 4102444800000; // 2100-01-01
const QString kViewer = QStringLiteral("10001");
const QString kGodPage = QLatin1String(VDevNobleCommands::kGodPagePath);

// The tables are read from the source tree named by the environment variable CV_SOURCE_DIR. If it
// is unset the path begins at "/config/dataTable/", and the table loads that init checks depend on
// such a file existing.
QString shippedTable(const char* name)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

// A noble state of the server: level, wealth level and god status (-1: the key left out).
QVariantMap nobleOf(int nobleId, int funLevel, int godStatus)
{
    // A nobleId of 0 means no nobility and gets an "overTime" of 0; any positive id runs until
    // kFar. For example nobleOf(6, 30, 0) is level 6 with wealth 30, valid to kFar, with the
    // status key present as 0.
    QVariantMap noble { { "nobleId", nobleId },
                        { "overTime", nobleId > 0 ? kFar : 0 },
                        { "userBase", QVariantMap { { "funLevel", funLevel } } } };
    // The key is omitted, not stored as -1. The client turns the missing key into -1 itself, which
    // initOnceForNewUser checks before it presses the button.
    if (godStatus != -1)
        noble.insert("godNobleStatus", godStatus);
    return noble;
}

// The noble state, and the wealth level of its "userBase" as the user's own:
// the server's nobility answer carries the levels of the user's record.
void setNoble(VDevServer& server, const QString& userId, const QVariantMap& noble)
{
    // Changes the server's records only. A client that is already logged in sees the new state
    // after it asks again, as ordinaryTabRestoresLook does with requestNobleInfo.
    VDevNobleCommands::setNobleState(server, userId, noble);
    // Reads the whole profile, replaces one key and writes it all back, because setUserField sets
    // the "profile" field as a unit. Writing an object with funLevel alone would lose the user's
    // other profile values.
    QJsonObject profile = VDevUserDataCommands::userRecord(server, userId).value(QStringLiteral("profile")).toObject();
    profile.insert(QStringLiteral("funLevel"),
                   noble.value(QStringLiteral("userBase")).toMap().value(QStringLiteral("funLevel")).toInt());
    VDevUserDataCommands::setUserField(server, userId, QStringLiteral("profile"), profile);
}

// Gives null when the browser has no view of that name; the tests use the result unchecked.
QWebEngineView* webViewOf(QWidget* browser)
{
    return browser->findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
}

// Global because a Qt message handler is a plain function pointer and cannot carry captured state.
// It keeps its content between tests, so clear it before installing keepLog.
QStringList g_log;

// Does not pass the text on to the previous handler, so while it is installed messages go to g_log
// and not to the test output.
void keepLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_log << text;
}

} // namespace

// Every test drives a real centre or browser widget and then looks at both ends: the widgets and
// client managers on one side, the requests and records of the local server on the other.
class TstGodPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void godBar_data();
    void godBar();
    void ordinaryTabRestoresLook();
    void pageAddress_data();
    void pageAddress();
    void initOnceForNewUser();
    void setUpWithoutPageAddress();
    void godLineFilledTwice();
    void browserRefusesOtherPages_data();
    void browserRefusesOtherPages();
    void browserShowsAfterLoad();
    void browserStaysHiddenOnFailure();

private:
    // The reference is good between init and cleanup only, since the fixture is made anew for
    // every test and data row.
    VDevServer& server() { return m_fixture->server(); }
    // Null until the user's record has arrived after login. Once init has waited for it, the tests
    // dereference it without a check.
    QSharedPointer<vUserInfo> me() { return vUserInfoManager::getInstance()->getUserInfo(kViewer); }
    // Opens the centre on the god tab for the server state.
    void openGodTab(const QVariantMap& noble);
    // QAbstractButton::click does nothing on a disabled button, so with the realm closed this
    // would open no page.
    void pressGodButton() { child<QPushButton>("pushButtonJump")->click(); }
    // Counts from the last clearRequests, which openGodTab calls before it shows the tab.
    QList<VDevHttpRequest> pageRequests() { return server().httpRequests(kGodPage); }
    // 147 of the system table: "0" closes the god realm.
    void loadGodSwitch(const QString& value);
    // Returns null for a wrong name or type, and callers dereference at once, so a renamed widget
    // in the form shows up here as a crash rather than a failed check.
    template <typename T> T* child(const char* name) { return m_centre->findChild<T*>(QLatin1String(name)); }

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<vNobleMainWidget> m_centre;
    // The live manager's double that makes and loads the live manager's own
    // browser windows and keeps those it made.
    struct BrowserWatch : CvLiveDouble
    {
        // QPointer entries turn null when their window is deleted, yet stay in the list. The size
        // is therefore the number of windows ever made, which is how initOnceForNewUser tells
        // reuse from a second window.
        QList<QPointer<QWidget>> browsers;
        QWidget* makeBrowserWindow() override
        {
            // The work is handed on to the live manager, so the tests run its real window and
            // loading code; this double merely remembers the pointer.
            QWidget* made = VLiveMgr::getInstance()->makeBrowserWindow();
            browsers << made;
            return made;
        }
        void loadBrowserUrl(QWidget* browser, const QString& url, bool hideTitleButtons) override
        {
            VLiveMgr::getInstance()->loadBrowserUrl(browser, url, hideTitleButtons);
        }
    };
    std::unique_ptr<BrowserWatch> m_live;
    // One folder for the whole run. Tables written here are overwritten by the next data row, as
    // opening with WriteOnly truncates the file.
    QTemporaryDir m_dir;
};

void TstGodPage::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
    QVERIFY(m_dir.isValid());
}

// Runs before every data row too. The order matters: tables and user record have to be there
// before the centre is built on them, and the double must be in place before the centre can ask
// for a browser.
void TstGodPage::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(VNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(shippedTable("NobleConsume.json")));
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(shippedTable("H5WebConfig.json")));
    // The login can finish before the user's record is in, so the record is waited for on its own.
    QTRY_VERIFY_WITH_TIMEOUT(me(), kWaitMs);
    VLiveSession::getInstance()->roomType = 0;
    m_live = std::make_unique<BrowserWatch>();
    m_centre = std::make_unique<vNobleMainWidget>();
}

// Widgets go first, while the managers they use still exist; then the server stops, the singletons
// are reset and the fixture goes last. A failed check in init leaves some of these pointers empty,
// hence the test on m_fixture.
void TstGodPage::cleanup()
{
    m_centre.reset();
    m_live.reset();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Writes a system table with this single row and loads it through the manager's ordinary file
// path. A failed QVERIFY here leaves this helper only; the calling test goes on, already marked as
// failed.
void TstGodPage::loadGodSwitch(const QString& value)
{
    const QJsonArray rows { QJsonObject { { "id", "147" }, { "name", "godNobility" }, { "value", value } } };
    const QString path = m_dir.filePath(QStringLiteral("SystemConfig.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QJsonDocument(QJsonObject { { "type", 1 }, { "name", "SystemConfig" }, { "version", 1 }, { "rows", rows } })
            .toJson());
    // Closing flushes the file; loading before that could read a partly written table.
    file.close();
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(path));
}

// Puts the state on the server first, then opens the centre at level 200, the god tab. Requests
// from login and set-up are cleared, so later counts start from the opening of the tab.
void TstGodPage::openGodTab(const QVariantMap& noble)
{
    setNoble(server(), kViewer, noble);
    server().clearRequests();
    m_centre->showNoblePage(200, false);
    QTRY_VERIFY_WITH_TIMEOUT(m_centre->isVisible(), kWaitMs);
    QCOMPARE(m_centre->currentLevel(), 200);
}

// The rows pin the button's rule. "成神之路" needs status 0 together with level 6 or a wealth level of
// at least 140; otherwise the text is "前往了解". A god noble sees "续约", and a closed realm overrides
// all of these.
void TstGodPage::godBar_data()
{
    QTest::addColumn<QVariantMap>("noble");
    QTest::addColumn<QString>("realm"); // system configuration 147
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("god");
    QTest::newRow("god noble") << nobleOf(200, 60, 1) << "1"
                               << "续约" << true << true;
    // Wealth 30 is far below 140, so level 6 alone has to qualify the user here.
    QTest::newRow("level 6, status 0") << nobleOf(6, 30, 0) << "1"
                                       << "成神之路" << true << false;
    QTest::newRow("level 6, status 1") << nobleOf(6, 30, 1) << "1"
                                       << "前往了解" << true << false;
    // This row and the next sit on both sides of the wealth limit: 140 qualifies, 139 does not.
    QTest::newRow("none, wealth 140") << nobleOf(0, 140, 0) << "1"
                                      << "成神之路" << true << false;
    QTest::newRow("none, wealth 139") << nobleOf(0, 139, 0) << "1"
                                      << "前往了解" << true << false;
    QTest::newRow("level 5, status -1") << nobleOf(5, 30, -1) << "1"
                                        << "前往了解" << true << false;
    // Closing the realm changes the button's text and disables it, but the user's own god line
    // stays shown.
    QTest::newRow("realm closed, god noble") << nobleOf(200, 60, 1) << "0"
                                             << "神界未启动" << false << true;
    QTest::newRow("realm closed, level 6") << nobleOf(6, 30, 0) << "0"
                                           << "神界未启动" << false << false;
}

// The switch is loaded before the tab opens, so that the bar is filled with the wanted value of
// row 147 from the start.
void TstGodPage::godBar()
{
    QFETCH(QVariantMap, noble);
    QFETCH(QString, realm);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    QFETCH(bool, god);
    loadGodSwitch(realm);
    openGodTab(noble);
    // The god bar lies over whatever the purchase bar shows.
    auto* godBottom = child<QWidget>("widget_godBottom");
    QVERIFY(!godBottom->isHidden());
    // childAt gives the topmost visible child at a point in the coordinates of "widget", the same
    // ones godBottom's geometry uses as its direct child. Hitting the bar or something inside it
    // proves nothing else covers it.
    QWidget* atBar = child<QWidget>("widget")->childAt(godBottom->geometry().center());
    QVERIFY(atBar && (atBar == godBottom || godBottom->isAncestorOf(atBar)));
    QVERIFY(m_centre->styleSheet().contains(QStringLiteral("rgba(52, 37, 16, 1)")));
    auto* jump = child<QPushButton>("pushButtonJump");
    QCOMPARE(jump->text(), button);
    QCOMPARE(jump->isEnabled(), enabled);
    QCOMPARE(!child<QWidget>("widget_God")->isHidden(), god);
    QCOMPARE(!child<QWidget>("widget_notGod")->isHidden(), !god);
    QCOMPARE(!child<QLabel>("labelOwnGod")->isHidden(), god);
    if (god) {
        QCOMPARE(child<QLabel>("label_godName")->text(), me()->getNickName());
        // The label is built from seconds, the server's value is in milliseconds. The date is
        // formatted in local time, so west of UTC the expected text reads 2099-12-31.
        const qint64 end = kFar / 1000;
        QCOMPARE(child<QLabel>("label_godEndDate")->text(),
                 QStringLiteral("到期时间：%1").arg(QDateTime::fromSecsSinceEpoch(end).toString("yyyy-MM-dd")));
        // The expected count comes from the widget's own daysLeft, so this checks that the label
        // uses the end date and the server's clock, not the day arithmetic itself.
        QCOMPARE(child<QLabel>("label_godEndCountdown")->text(),
                 QStringLiteral("（剩%1天过期）")
                     .arg(vNobleMainWidget::daysLeft(end, VLiveSession::getInstance()->getServerTime())));
        // The avatar arrives over HTTP after the texts are set. The pointer is null while the
        // label has no pixmap at all, so both that and an empty pixmap count as not loaded yet.
        QTRY_VERIFY_WITH_TIMEOUT(
            child<QLabel>("label_godAvatr")->pixmap() && !child<QLabel>("label_godAvatr")->pixmap()->isNull(), kWaitMs);
    }
    UiDemo::save(m_centre.get(), QStringLiteral("godpage-%1").arg(QTest::currentDataTag()));
}

// The god look goes with the tab; a user-data change refills the god bar.
void TstGodPage::ordinaryTabRestoresLook()
{
    // Wealth 140 would qualify, but status 1 keeps the text at "前往了解". Changing nothing but the
    // status to 0 then has to flip it to "成神之路".
    openGodTab(nobleOf(0, 140, 1));
    QCOMPARE(child<QPushButton>("pushButtonJump")->text(), QStringLiteral("前往了解"));
    setNoble(server(), kViewer, nobleOf(0, 140, 0));
    vUserInfoManager::getInstance()->requestNobleInfo(kViewer);
    QTRY_COMPARE_WITH_TIMEOUT(child<QPushButton>("pushButtonJump")->text(), QStringLiteral("成神之路"), kWaitMs);

    // The tabs share one button group, reached here through any of its radio buttons. Its ids are
    // the noble levels, so 200 is the god tab and 1 the lowest ordinary one.
    QButtonGroup* group = m_centre->findChildren<QRadioButton*>().value(0)->group();
    QVERIFY(group);
    QVERIFY(group->button(200));
    QAbstractButton* levelOne = group->button(1);
    QVERIFY(levelOne);
    // click() runs the connected slots before it returns, so the level and the bars can be
    // compared without waiting.
    levelOne->click();
    QCOMPARE(m_centre->currentLevel(), 1);
    QVERIFY(child<QWidget>("widget_godBottom")->isHidden());
    QVERIFY(!child<QWidget>("widget_bottom")->isHidden());
    QVERIFY(child<QLabel>("labelOwnGod")->isHidden());
    QVERIFY(m_centre->styleSheet().contains(QStringLiteral("#261E43")));
    // The old colour must be gone from the sheet as well; finding the new one alone would also
    // pass if the two looks were piled up.
    QVERIFY(!m_centre->styleSheet().contains(QStringLiteral("rgba(52, 37, 16, 1)")));
    // The pay button of an ordinary level opens no god page.
    child<QPushButton>("pushButtonBuy")->click();
    QVERIFY(m_live->browsers.isEmpty());
}

// Qualification follows level and wealth but not status: level 6 with status 1 is "true" here,
// though godBar shows that user "前往了解". No row uses -1, which would bring in the set-up.
void TstGodPage::pageAddress_data()
{
    QTest::addColumn<QVariantMap>("noble");
    QTest::addColumn<QString>("qualification");
    QTest::newRow("wealth 139") << nobleOf(0, 139, 0) << "false";
    QTest::newRow("wealth 140") << nobleOf(0, 140, 0) << "true";
    QTest::newRow("god noble") << nobleOf(200, 10, 1) << "true";
    QTest::newRow("level 6") << nobleOf(6, 10, 1) << "true";
    QTest::newRow("level 5") << nobleOf(5, 10, 0) << "false";
}

// A user who saw the god page before: no set-up, the page at once without the opening.
void TstGodPage::pageAddress()
{
    QFETCH(QVariantMap, noble);
    QFETCH(QString, qualification);
    openGodTab(noble);
    pressGodButton();
    // The request reaches the server some time after the click; the address items are read from
    // what the server received, not from what the client meant to send.
    QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 1, kWaitMs);
    const QUrlQuery query = pageRequests().first().query;
    QCOMPARE(query.queryItemValue("isQualification"), qualification);
    QCOMPARE(query.queryItemValue("isAnimation"), QStringLiteral("false"));
    QCOMPARE(query.queryItemValue("userId"), kViewer); // the common H5 items
    QCOMPARE(server().requests(QStringLiteral("ActivityCmd.initGodNobleInfo")).size(), 0);
    QCOMPARE(m_live->browsers.size(), 1);
    QWidget* browser = m_live->browsers.first();
    QTRY_VERIFY_WITH_TIMEOUT(browser->isVisible(), kWaitMs);
    QCOMPARE(browser->width(), 505);
    // Compares the path alone, because the loaded address also carries the query items checked
    // above.
    QCOMPARE(webViewOf(browser)->url().path(), kGodPage);
}

// Status -1: the set-up first, then the page with the opening; the refreshed
// status 0 opens it the second time without either, in the same window.
void TstGodPage::initOnceForNewUser()
{
    openGodTab(nobleOf(0, 139, -1));
    QCOMPARE(me()->getNobleInfo()->godNobleStatus, -1);
    pressGodButton();
    QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 1, kWaitMs);
    // The page is asked for after the set-up's answer, so once the page request is in, the set-up
    // count is final and needs no wait.
    QCOMPARE(server().requests(QStringLiteral("ActivityCmd.initGodNobleInfo")).size(), 1);
    QCOMPARE(pageRequests().first().query.queryItemValue("isAnimation"), QStringLiteral("true"));
    QCOMPARE(VDevNobleCommands::nobleState(server(), kViewer).value("godNobleStatus").toInt(), 0);
    // The server's record is already 0, but the client's copy follows with a refresh. The second
    // press below must not come before that, or it would still see -1 and set up again.
    QTRY_COMPARE_WITH_TIMEOUT(me()->getNobleInfo()->godNobleStatus, 0, kWaitMs);
    QWidget* browser = m_live->browsers.value(0);
    QVERIFY(browser);
    QTRY_VERIFY_WITH_TIMEOUT(browser->isVisible(), kWaitMs);

    // Closing hides the window without deleting it: the same pointer is used again below, and the
    // list still holds one entry at the end.
    browser->close();
    pressGodButton();
    // Counts are cumulative, as nothing clears the requests in between: two page requests, still
    // one set-up.
    QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 2, kWaitMs);
    QCOMPARE(pageRequests().last().query.queryItemValue("isAnimation"), QStringLiteral("false"));
    QCOMPARE(server().requests(QStringLiteral("ActivityCmd.initGodNobleInfo")).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(browser->isVisible(), kWaitMs);
    QCOMPARE(m_live->browsers.size(), 1);
}

// Without an address in the H5 table the set-up still runs and the
// nobility is refreshed; nothing of it is logged.
void TstGodPage::setUpWithoutPageAddress()
{
    // Replaces the shipped table that init loaded with one whose only row is for the rules page,
    // so the lookup of the god page's address finds nothing.
    const QString path = m_dir.filePath(QStringLiteral("H5WebConfig.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QJsonArray rows { QJsonObject { { "id", 3 }, { "name", "rules" }, { "url", "report/rules.html" } } };
    file.write(
        QJsonDocument(QJsonObject { { "type", 21 }, { "name", "H5WebConfig" }, { "version", 2 }, { "rows", rows } })
            .toJson());
    file.close();
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(path));
    openGodTab(nobleOf(0, 139, -1));
    CvLogCapture log;
    pressGodButton();
    // Waiting for the request and then for the refreshed status makes sure the whole path has run
    // before the log and the page count are checked for absence.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("ActivityCmd.initGodNobleInfo")).size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(me()->getNobleInfo()->godNobleStatus, 0, kWaitMs);
    QVERIFY2(!log.joined().contains(QStringLiteral("openGodNoblePage")), qPrintable(log.joined()));
    QCOMPARE(pageRequests().size(), 0);
}

// Each choice of the god tab fills a god noble's line when the look switches
// and again with the bar: the avatar is asked for each time.
void TstGodPage::godLineFilledTwice()
{
    const QString head = me()->getHeadUrl();
    QVERIFY(!head.isEmpty());
    // A picture cached on disk by an earlier run could be used without any request, and there
    // would be nothing to count.
    QFile::remove(vUserImageInfoManager::getLogoPathByUrl(kViewer, head));
    const QString file = QUrl(head).path().section(QLatin1Char('/'), -1);
    // Matches by the file name with its slash: for a head address ending in "/a/head.png" a
    // request for "/b/head.png" counts, one for "/a/myhead.png" does not.
    const auto avatarFetches = [this, &file] {
        int count = 0;
        for (const VDevHttpRequest& request : server().httpRequests())
            count += request.path.endsWith(QLatin1Char('/') + file) ? 1 : 0;
        return count;
    };
    // The count starts from zero here. Two choices of the tab with two fills each give the 4
    // requests expected below.
    openGodTab(nobleOf(200, 60, 1));
    // Opening chooses the tab twice (its toggle and the call after it).
    QTRY_COMPARE_WITH_TIMEOUT(avatarFetches(), 4, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>("label_godAvatr")->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
}

// Each address differs from an allowed one in a single respect, so a row fails if the matching
// part of the check is dropped. The "/res/" row has the right origin and is refused for its folder
// alone.
void TstGodPage::browserRefusesOtherPages_data()
{
    QTest::addColumn<QString>("address"); // %1: the server's port
    QTest::newRow("other host") << "http://localhost:%1/h5/noble/god.html";
    QTest::newRow("other scheme") << "https://127.0.0.1:%1/h5/noble/god.html";
    QTest::newRow("other port") << "http://127.0.0.1:1/h5/noble/god.html";
    QTest::newRow("outside the folder") << "http://127.0.0.1:%1/res/pc/noble/noble_icon1.png";
    QTest::newRow("user info host") << "http://127.0.0.1:%1@localhost:%1/h5/noble/god.html";
    QTest::newRow("no address") << "";
}

void TstGodPage::browserRefusesOtherPages()
{
    QFETCH(QString, address);
    vBrowser browser;
    // arg() on a text without a marker prints a warning, so the fixed and the empty address are
    // passed as they are.
    const QString url = address.contains("%1") ? address.arg(server().port()) : address;
    browser.loadUrl(url, false);
    // requestedUrl is set as soon as a load is asked for, so an empty one shows that no request
    // was started, with no need to wait.
    QVERIFY(webViewOf(&browser)->page()->requestedUrl().isEmpty());
    QVERIFY(browser.isHidden());
}

void TstGodPage::browserShowsAfterLoad()
{
    vBrowser browser;
    QVERIFY(browser.isHidden());
    auto* close = browser.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(close);
    g_log.clear();
    // Installed around loadUrl alone, so g_log holds what that call logs and the rest of the test
    // prints normally.
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    browser.loadUrl(server().httpBase() + kGodPage + QStringLiteral("?isAnimation=true"), true);
    qInstallMessageHandler(previous);
    // Loading is asynchronous: right after the call the window must still be hidden, and it
    // appears once the page is in.
    QVERIFY(browser.isHidden());
    QVERIFY(close->isHidden());
    const QString sessionId = m_fixture->sessionId();
    // Every string contains the empty one, so an empty id would make the log check below
    // meaningless. The "vBrowser::loadUrl" check likewise proves that something was captured at
    // all.
    QVERIFY(!sessionId.isEmpty());
    QVERIFY(g_log.join('\n').contains(QStringLiteral("vBrowser::loadUrl")));
    QVERIFY(!g_log.join('\n').contains(sessionId));
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    // The address passed in had isAnimation only; userId and sessionId were added by loadUrl.
    const QUrlQuery query(webViewOf(&browser)->url());
    QCOMPARE(query.queryItemValue("isAnimation"), QStringLiteral("true"));
    QCOMPARE(query.queryItemValue("userId"), kViewer);
    QCOMPARE(query.queryItemValue("sessionId"), sessionId); // our own server gets the session

    // Closing unloads the page; about:blank does not show the window again.
    QSignalSpy finished(webViewOf(&browser), &QWebEngineView::loadFinished);
    // The spy was made after the first page had loaded, so the signal waited for below belongs to
    // the blank page that closing loads.
    close->click();
    QVERIFY(browser.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kWaitMs);
    QCOMPARE(webViewOf(&browser)->url(), QUrl(QStringLiteral("about:blank")));
    QVERIFY(browser.isHidden());

    // A closed browser can be used again, and with false as second argument the close button that
    // the first load had hidden comes back.
    browser.loadUrl(server().httpBase() + kGodPage, false);
    QTRY_VERIFY_WITH_TIMEOUT(browser.isVisible(), kWaitMs);
    QVERIFY(!close->isHidden());
}

// Our H5 server's origin with nobody listening: the load fails, the window stays hidden.
void TstGodPage::browserStaysHiddenOnFailure()
{
    // Listening without a port makes the system choose a free one. Closing the probe leaves a port
    // number where connections are refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    const QString h5 = QStringLiteral("http://127.0.0.1:%1/h5/").arg(closedPort);
    // The configured H5 server is moved to the dead port, so the address passes the browser's
    // check. Otherwise the load would be refused before it began and loadFinished would never
    // come.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), h5);
    vBrowser browser;
    QSignalSpy finished(webViewOf(&browser), &QWebEngineView::loadFinished);
    browser.loadUrl(h5 + QStringLiteral("noble/god.html"), false);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kWaitMs);
    // The signal's argument is its success flag; false shows that the load was tried and failed.
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(browser.isHidden());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// after it for the test to link.
CV_TEST_MAIN(TstGodPage)
#include "tst_godpage.moc"
