#include "CvLogCapture.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"
#include "vWebLobby.h"
#include "vWebLobbyPage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kWaitMs = 30000;

QString textLine(const QString& text)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("text"), text}}).toJson(QJsonDocument::Compact));
}

QVariant evaluate(vWebLobby& view, const QString& script)
{
    return evaluateInPage(view.page(), script);
}

QString linesText(vWebLobby& view)
{
    return evaluate(view, QStringLiteral("Array.from(document.querySelectorAll('#lines .line'))"
                                         ".map(function (l) { return l.textContent; }).join('|')"))
        .toString();
}

} // namespace

class TstWebLobbyQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void heldTextsAreBounded();
    void linesBeforeReadyArriveInOrder();
    void linesDuringReloadAreKept();
    void sameDocumentNavigationStaysReady();
    void pageKeepsTheNewestLines();
    void burstOfLinesIsFewPageUpdates();
    void pageWithoutReadyTextGetsHeldTexts();
    void allowedPages_data();
    void allowedPages();
    void navigationAwayIsRefused();

private:
    QUrl chatPage() const;
    // On the test's thread: it lives across the resets of the shared instances.
    VDevServer m_server{VDevServer::SameThread};
};

void TstWebLobbyQueue::initTestCase()
{
    QVERIFY(m_server.start(0));
}

void TstWebLobbyQueue::cleanup()
{
    VInstanceOwner::resetAll();
}

QUrl TstWebLobbyQueue::chatPage() const
{
    const QString h5 = m_server.httpBase() + QStringLiteral("/h5/");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), h5);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5Server"), h5);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), m_server.httpBase() + QStringLiteral("/res/"));
    return QUrl(h5 + QStringLiteral("h5/csxChatList/index.html?LOGO_SERVER_ROOT=")
                + m_server.httpBase() + QStringLiteral("/res/#/"));
}

// Without a page nothing is delivered; only the newest texts are kept.
void TstWebLobbyQueue::heldTextsAreBounded()
{
    vWebLobby view;
    QVERIFY(!view.pageReady());
    for (int i = 0; i < vWebLobby::kMaxPendingTexts + 5; ++i)
        view.sendToWeb(textLine(QString::number(i)));
    QCOMPARE(view.pendingCount(), vWebLobby::kMaxPendingTexts);
}

void TstWebLobbyQueue::linesBeforeReadyArriveInOrder()
{
    vWebLobby view;
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    view.load(chatPage());
    view.sendToWeb(textLine(QStringLiteral("one")));
    view.sendToWeb(textLine(QStringLiteral("two")));
    QVERIFY(!view.pageReady());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    view.sendToWeb(textLine(QStringLiteral("three")));
    QCOMPARE(view.pendingCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(linesText(view), QStringLiteral("one|two|three"), kWaitMs);
}

// A reload drops the page: lines sent meanwhile wait for the new page.
void TstWebLobbyQueue::linesDuringReloadAreKept()
{
    vWebLobby view;
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    view.load(chatPage());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    view.sendToWeb(textLine(QStringLiteral("old")));
    QTRY_COMPARE_WITH_TIMEOUT(linesText(view), QStringLiteral("old"), kWaitMs);

    QSignalSpy started(&view, &QWebEngineView::loadStarted);
    view.reload();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
    QVERIFY(!view.pageReady());
    view.sendToWeb(textLine(QStringLiteral("a")));
    view.sendToWeb(textLine(QStringLiteral("b")));
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(linesText(view), QStringLiteral("a|b"), kWaitMs);
}

// A new fragment keeps the page: its lines still arrive.
void TstWebLobbyQueue::sameDocumentNavigationStaysReady()
{
    vWebLobby view;
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    QUrl page = chatPage();
    view.load(page);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    page.setFragment(QStringLiteral("/other"));
    view.load(page);
    QTRY_COMPARE_WITH_TIMEOUT(view.url().fragment(), QStringLiteral("/other"), kWaitMs);
    view.sendToWeb(textLine(QStringLiteral("kept")));
    QTRY_COMPARE_WITH_TIMEOUT(linesText(view), QStringLiteral("kept"), kWaitMs);
    QVERIFY(view.pageReady());
}

void TstWebLobbyQueue::pageKeepsTheNewestLines()
{
    vWebLobby view;
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    view.load(chatPage());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    // A busy room: 2,000 lines leave the newest 300.
    for (int i = 0; i < 2000; ++i)
        view.sendToWeb(textLine(QString::number(i)));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.getElementById('lines').lastChild.textContent")).toString(),
                              QStringLiteral("1999"), kWaitMs);
    QCOMPARE(evaluate(view, QStringLiteral("document.querySelectorAll('#lines .line').length")).toInt(), 300);
    QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('lines').firstChild.textContent")).toString(),
             QStringLiteral("1700"));
}

// A busy room's lines go into the page together, not one update each: the
// page's line list changes a few times for a burst of 200 lines.
void TstWebLobbyQueue::burstOfLinesIsFewPageUpdates()
{
    vWebLobby view;
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    view.load(chatPage());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    evaluate(view, QStringLiteral("window.cvUpdates = 0;"
                                  "new MutationObserver(function () { ++window.cvUpdates; })"
                                  ".observe(document.getElementById('lines'), {childList: true}); true"));
    constexpr int kLines = 200;
    for (int i = 0; i < kLines; ++i)
        view.sendToWeb(textLine(QString::number(i)));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.getElementById('lines').lastChild.textContent")).toString(),
                              QString::number(kLines - 1), kWaitMs);
    QCOMPARE(evaluate(view, QStringLiteral("document.querySelectorAll('#lines .line').length")).toInt(), kLines);
    const int updates = evaluate(view, QStringLiteral("window.cvUpdates")).toInt();
    QVERIFY2(updates >= 1 && updates <= kLines / 10, qPrintable(QString::number(updates)));
}

// A page that only listens is ready once loaded with its listener connected.
void TstWebLobbyQueue::pageWithoutReadyTextGetsHeldTexts()
{
    vWebLobby view;
    QSignalSpy received(&view, &vWebLobby::sigReceiveFromWebPage);
    view.sendToWeb(QStringLiteral("first"));
    view.setHtml(QString::fromUtf8(kEchoPage), QUrl(QStringLiteral("qrc:///")));
    view.sendToWeb(QStringLiteral("second"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 3, kWaitMs);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("x"));
    QCOMPARE(received.at(1).at(0).toString(), QStringLiteral("echo:first"));
    QCOMPARE(received.at(2).at(0).toString(), QStringLiteral("echo:second"));
    QVERIFY(view.pageReady());
}

void TstWebLobbyQueue::allowedPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("allowed");
    const int link = QWebEnginePage::NavigationTypeLinkClicked;
    const int typed = QWebEnginePage::NavigationTypeTyped;
    QTest::newRow("own page") << "http://h5.test:8080/h5/room/banner.html" << link << true;
    QTest::newRow("other H5 server") << "https://web.test/x.html" << link << true;
    QTest::newRow("other port") << "http://h5.test:8081/h5/x.html" << link << false;
    QTest::newRow("https of an http server") << "https://h5.test:8080/h5/x.html" << link << false;
    QTest::newRow("other host") << "http://evil.test:8080/h5/x.html" << link << false;
    QTest::newRow("user info host") << "http://h5.test:8080@evil.test/x.html" << link << false;
    QTest::newRow("file") << "file:///etc/passwd" << typed << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << link << false;
    QTest::newRow("blank") << "about:blank" << link << true;
    QTest::newRow("typed data") << "data:text/html,x" << typed << true;
    QTest::newRow("page-made data") << "data:text/html,x" << link << false;
    QTest::newRow("page-made qrc") << "qrc:///x.html" << int(QWebEnginePage::NavigationTypeOther) << false;
}

void TstWebLobbyQueue::allowedPages()
{
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(bool, allowed);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.test:8080/h5/"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5Server"), QStringLiteral("https://web.test/"));
    QCOMPARE(vWebLobbyPage::isAllowedPage(QUrl(url), QWebEnginePage::NavigationType(type)), allowed);
}

// The page itself cannot leave our H5 server; the bridge stays with it.
void TstWebLobbyQueue::navigationAwayIsRefused()
{
    vWebLobby view;
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    const QUrl page = chatPage();
    view.load(page);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    CvLogCapture log;
    const QString other = QStringLiteral("http://localhost:%1/h5/room/banner.html?sessionId=s3cr3t").arg(m_server.port());
    view.page()->runJavaScript(QStringLiteral("window.location.href = '%1'").arg(other));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("acceptNavigationRequest refused")), kWaitMs);
    QVERIFY(!log.joined().contains(QStringLiteral("s3cr3t")));
    QCOMPARE(view.url().host(), page.host());
    QCOMPARE(evaluate(view, QStringLiteral("window.cvPageReady === true")).toBool(), true);
}

CV_WEBENGINE_TEST_MAIN(TstWebLobbyQueue)
#include "tst_weblobbyqueue.moc"
