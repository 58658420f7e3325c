// Report rules window: its form, the local server's rules page loaded from
// H5 define 3 and shown only once loaded, the page's close link closing it,
// a text action closing nothing, and no page action of the bridge's own
// running (action 10 would open the gift panel or enter a room).
#include "CvLogCapture.h"
#include "CvResources.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vReportBrowser.h"
#include "VUiServices.h"
#include "VWebActionTable.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"
#include "WindowShots.h"

#include <QColor>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {
// Generous, because the web engine has to start and load a page; the waits end early on success.
constexpr int kLoadMs = 30000;

// Looks the view up by object name and gives null if there is none; callers use the result
// unchecked.
vWebLobby* view(vReportBrowser& window)
{
    return window.findChild<vWebLobby*>(QStringLiteral("webEngineView"));
}
} // namespace

// One server serves all tests, while init() sets up configuration, address builder and page
// actions again for each, since cleanup() resets them. Most tests drive the window from outside,
// through the loaded page or its buttons; pageMessages() hands it messages directly.
class TestReportBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void pageMessages_data();
    void pageMessages();
    void rulesPageShowsAndItsLinkCloses();
    void reopeningShowsAfterTheNewLoad();

private:
    QString rulesAddress() const;
    void loadRules(vReportBrowser& window);
    void clickInPage(vReportBrowser& window, const char* elementId);

    // On the test's thread: it lives across the resets of the shared instances.
    VDevServer m_server { VDevServer::SameThread };
    int m_giftPanels = 0;
    int m_roomEntries = 0;
};

void TestReportBrowser::initTestCase()
{
    QVERIFY(cv::resourcesAnchor() > 0);
    QVERIFY(m_server.start(0));
}

void TestReportBrowser::init()
{
    const QString h5 = m_server.httpBase() + QStringLiteral("/h5/");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), h5);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5Server"), h5);
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                          + QStringLiteral("/config/dataTable/H5WebConfig.json")));
    // Adds the user and a token to the query of an address. The token is a distinctive text, so
    // that a search of the log shows whether the query was written there.
    VUiServices::setH5UrlBuilder([](QUrl& url) {
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("userId"), QStringLiteral("10001"));
        query.addQueryItem(QStringLiteral("token"), QStringLiteral("SECRET-TOKEN-77"));
        url.setQuery(query);
    });
    // The bodies action 10 would run in a view with the full action set.
    m_giftPanels = 0;
    m_roomEntries = 0;
    // The actions capture this test object and stay registered until cleanup() resets the table.
    VWebActionTable::registerAction(VWebActionTable::GiftPanel, [this](const QJsonObject&) { ++m_giftPanels; });
    VWebActionTable::registerAction(VWebActionTable::EnterFirstRoom, [this](const QJsonObject&) { ++m_roomEntries; });
}

void TestReportBrowser::cleanup()
{
    VWebActionTable::reset();
    VUiServices::reset();
    VInstanceOwner::resetAll();
}

QString TestReportBrowser::rulesAddress() const
{
    return vH5WebConfigMgr::getInstance()->getAppURLByDefine(3, QStringLiteral("H5WebServer"));
}

void TestReportBrowser::loadRules(vReportBrowser& window)
{
    window.setBackgroundColor(Qt::white);
    window.setWebViewWidth(444);
    window.loadUrl(rulesAddress(), false);
    // Loading is asynchronous, so the window must still be hidden when loadUrl() returns.
    QVERIFY(window.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kLoadMs);
    // A visible window does not yet mean that the page's script has run. The flag is awaited so
    // that later clicks and messages find their handlers; while it is undefined, the comparison
    // gives false.
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluateInPage(view(window)->page(), QStringLiteral("window.cvPageReady === true")).toBool(), kLoadMs);
}

void TestReportBrowser::clickInPage(vReportBrowser& window, const char* elementId)
{
    // Returns before the click has happened, so callers wait for its effect. The id goes into the
    // script unescaped and must not contain a quote.
    view(window)->page()->runJavaScript(
        QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(elementId)));
}

void TestReportBrowser::form()
{
    vReportBrowser window;
    QVERIFY(window.isHidden());
    QCOMPARE(window.size(), QSize(444, 499));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("举报管理条例"));
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->text(), QStringLiteral("确认"));
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton"))->geometry(), QRect(411, 15, 20, 20));
    // The view ends at 50 + 390 = 440, exactly where the bottom bar begins.
    QCOMPARE(view(window)->geometry(), QRect(0, 50, 444, 390));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("widget_close"))->geometry(), QRect(0, 440, 444, 60));
    // With an empty set the view itself runs no page action; closing is left to the window.
    QVERIFY(view(window)->actionSet().isEmpty());
    QVERIFY(QFile::exists(QStringLiteral(":/Activity/Activity/headlinePartakeClose.png")));
}

void TestReportBrowser::pageMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::newRow("action 10") << R"({"action":10})" << true;
    // Zero closes as well, so what counts is that the action is a number, not which number it is.
    QTest::newRow("action 0") << R"({"action":0})" << true;
    QTest::newRow("action as text") << R"({"action":"10"})" << false;
    QTest::newRow("no action") << R"({"type":10})" << false;
    QTest::newRow("not an object") << "[10]" << false;
}

void TestReportBrowser::pageMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, closes);
    vReportBrowser window;
    window.show();
    // Handed over directly without loading a page, so the result can be checked at once.
    window.onPageMessage(message);
    QCOMPARE(window.isVisible(), !closes);
}

void TestReportBrowser::rulesPageShowsAndItsLinkCloses()
{
    QCOMPARE(QUrl(rulesAddress()).path(), QStringLiteral("/h5/report/rules.html"));
    // In a room and out of one: action 10 has a body either way.
    for (const QString& room : { QStringLiteral("LP20002"), QString() }) {
        // Set before the window is created. Each pass needs a new window, because the link closes
        // it at the end.
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        vReportBrowser window;
        CvLogCapture log;
        // The log capture must already exist here, since the address is logged during the load.
        loadRules(window);
        const QString lines = log.joined();
        QVERIFY(lines.contains(QStringLiteral("打开web: ")));
        QVERIFY(!lines.contains(QStringLiteral("SECRET-TOKEN-77")));
        // The query did reach the page, so its absence from the log is not due to the builder
        // being skipped.
        QCOMPARE(QUrlQuery(view(window)->url()).queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
        if (!room.isEmpty())
            QVERIFY(grabWindowShot(&window, QStringLiteral("vReportBrowser")));

        // The live manager's toast codes reach the page.
        emit VLiveSession::getInstance()->sigSendToastToJs(QStringLiteral("toast-1"));
        // The toast crosses into the page asynchronously, so the page's list of received texts is
        // polled.
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluateInPage(view(window)->page(), QStringLiteral("window.cvReceived.indexOf('toast-1') >= 0")).toBool(),
            kLoadMs);

        // Created after the load, so that the counts below cover the two clicks alone.
        QSignalSpy texts(view(window), &vWebLobby::sigReceiveFromWebPage);
        clickInPage(window, "textActionButton");
        // Waiting for the message first gives the visibility check its meaning: the window has
        // stayed open although the text has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(texts.count(), 1, kLoadMs);
        QCOMPARE(texts.first().first().toString(), QStringLiteral(R"({"action":"10"})"));
        QVERIFY(window.isVisible());

        clickInPage(window, "closeLink");
        QTRY_VERIFY_WITH_TIMEOUT(window.isHidden(), kLoadMs);
        QCOMPARE(texts.count(), 2);
        // The link sends 10 as a number where the button sent it as text, and that difference
        // alone decides about closing.
        QCOMPARE(texts.last().first().toString(), QStringLiteral(R"({"action":10})"));
        // The counters are not reset between the passes, so the second pass confirms zero for
        // both.
        QCOMPARE(m_giftPanels, 0);
        QCOMPARE(m_roomEntries, 0);
    }
}

void TestReportBrowser::reopeningShowsAfterTheNewLoad()
{
    vReportBrowser window;
    loadRules(window);
    // Created after the first load, so the first signal it records belongs to the blank page that
    // closing loads.
    QSignalSpy finished(view(window), &QWebEngineView::loadFinished);
    window.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(window.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kLoadMs);
    QCOMPARE(view(window)->url(), QUrl(QStringLiteral("about:blank")));
    // The blank page finishing its load must not bring the window back.
    QVERIFY(window.isHidden());

    // Emptied so that the count of 1 below stands for the rules page alone.
    finished.clear();
    // loadRules() passes false here. With true, the header widget and its close button are hidden,
    // as checked at the end.
    window.loadUrl(rulesAddress(), true);
    QVERIFY(window.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kLoadMs);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(view(window)->url().path(), QStringLiteral("/h5/report/rules.html"));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("widget"))->isHidden());
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("pushButton"))->isHidden());
}

CV_WEBENGINE_TEST_MAIN(TestReportBrowser)
#include "tst_reportbrowser.moc"
