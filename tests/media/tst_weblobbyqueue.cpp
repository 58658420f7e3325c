#include "CvLogCapture.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vWebLobby.h"
#include "vWebLobbyPage.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kWaitMs = 30000;

QString textLine(const QString& text)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject { { QStringLiteral("type"), 1 }, { QStringLiteral("text"), text } })
            .toJson(QJsonDocument::Compact));
}

QVariant evaluate(vWebLobby& view, const QString& script)
{
    return evaluateInPage(view.page(), script);
}

QString linesText(vWebLobby& view)
{
    return evaluate(view,
                    QStringLiteral("Array.from(document.querySelectorAll('#lines .line'))"
                                   ".map(function (l) { return l.textContent; }).join('|')"))
        .toString();
}

QString userLine(int i)
{
    const QJsonObject line { { QStringLiteral("type"), 10 },
                             { QStringLiteral("userName"), QStringLiteral("u%1").arg(i) },
                             { QStringLiteral("userId"), QString::number(10000 + i) },
                             { QStringLiteral("nobleLevel"), 3 },
                             { QStringLiteral("text"), QStringLiteral("<b>hi</b> %1").arg(i) } };
    return QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

QString lineAt(vWebLobby& view, const char* which)
{
    return evaluate(view,
                    QStringLiteral("(document.getElementById('lines').%1 || {}).textContent || ''")
                        .arg(QLatin1String(which)))
        .toString();
}

int lineCount(vWebLobby& view)
{
    return evaluate(view, QStringLiteral("document.querySelectorAll('#lines .line').length")).toInt();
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
    void linesRightAfterALoadReachTheNewPage();
    void sameDocumentNavigationStaysReady();
    void pageKeepsTheNewestLines();
    void burstOfLinesIsFewPageUpdates();
    void floodReachesThePageInOrder();
    void pageWithoutReadyTextGetsHeldTexts();
    void hiddenWindowKeepsNewestLines_data();
    void hiddenWindowKeepsNewestLines();
    void manyLinesLeaveNoListeners();
    void linesDrawAllTheyHold_data();
    void linesDrawAllTheyHold();
    void marksSendTheirActions_data();
    void marksSendTheirActions();
    void allowedPages_data();
    void allowedPages();
    void navigationAwayIsRefused();

private:
    QUrl chatPage() const;
    // Loads the chat page into view and waits until it takes lines.
    void openChatPage(vWebLobby& view);
    // A chat page of that size in a shown window, once it takes lines (null
    // if it never does).
    vWebLobby* showChatPage(QWidget& window, const QSize& size, bool keepsLines);
    // On the test's thread: it lives across the resets of the shared instances.
    VDevServer m_server { VDevServer::SameThread };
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
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server.httpBase() + QStringLiteral("/res/"));
    return QUrl(h5 + QStringLiteral("h5/csxChatList/index.html?LOGO_SERVER_ROOT=") + m_server.httpBase()
                + QStringLiteral("/res/#/"));
}

void TstWebLobbyQueue::openChatPage(vWebLobby& view)
{
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    view.load(chatPage());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
}

vWebLobby* TstWebLobbyQueue::showChatPage(QWidget& window, const QSize& size, bool keepsLines)
{
    window.resize(size + QSize(20, 20));
    auto* view = new vWebLobby(&window);
    view->resize(size);
    view->setKeepsLinesWhileHidden(keepsLines);
    QSignalSpy ready(view, &vWebLobby::sigPageReady);
    view->load(chatPage());
    window.show();
    return ready.wait(kWaitMs) && ready.count() == 1 ? view : nullptr;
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

// A line sent right after a load is asked, before the old page goes, is
// the new page's.
void TstWebLobbyQueue::linesRightAfterALoadReachTheNewPage()
{
    vWebLobby view;
    QSignalSpy ready(&view, &vWebLobby::sigPageReady);
    view.load(chatPage());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    view.load(view.url());
    view.sendToWeb(textLine(QStringLiteral("new")));
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(linesText(view), QStringLiteral("new"), kWaitMs);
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
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(view, QStringLiteral("document.getElementById('lines').lastChild.textContent")).toString(),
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
    openChatPage(view);
    evaluate(view,
             QStringLiteral("window.cvUpdates = 0;"
                            "new MutationObserver(function () { ++window.cvUpdates; })"
                            ".observe(document.getElementById('lines'), {childList: true}); true"));
    constexpr int kLines = 200;
    for (int i = 0; i < kLines; ++i)
        view.sendToWeb(textLine(QString::number(i)));
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(view, QStringLiteral("document.getElementById('lines').lastChild.textContent")).toString(),
        QString::number(kLines - 1), kWaitMs);
    QCOMPARE(evaluate(view, QStringLiteral("document.querySelectorAll('#lines .line').length")).toInt(), kLines);
    const int updates = evaluate(view, QStringLiteral("window.cvUpdates")).toInt();
    QVERIFY2(updates >= 1 && updates <= kLines / 10, qPrintable(QString::number(updates)));
}

// A flood of lines goes in as fewer, larger page updates: the lines reach
// the page in order, none of the newest 300 is lost, and once the flood is
// over a single line goes in on its own.
void TstWebLobbyQueue::floodReachesThePageInOrder()
{
    vWebLobby view;
    openChatPage(view);
    evaluate(view,
             QStringLiteral("window.cvAdded = []; window.cvUpdates = 0;"
                            "new MutationObserver(function (records) { records.forEach(function (r) {"
                            "  ++window.cvUpdates;"
                            "  r.addedNodes.forEach(function (n) { window.cvAdded.push(n.textContent); }); }); })"
                            ".observe(document.getElementById('lines'), {childList: true}); true"));
    constexpr int kLines = 2000;
    QStringList sent;
    for (int i = 0; i < kLines; ++i) {
        sent << QString::number(i);
        view.sendToWeb(textLine(sent.last()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(lineAt(view, "lastChild"), sent.last(), kWaitMs);
    // Lines that a later one pushed out before an update never go in; the others go in once each, in order.
    QVERIFY(evaluate(view,
                     QStringLiteral("window.cvAdded.every(function (t, i, all) {"
                                    "  return i === 0 || Number(t) === Number(all[i - 1]) + 1"
                                    "      || (Number(t) > Number(all[i - 1]) && all.length - i >= 300); })"))
                .toBool());
    QCOMPARE(linesText(view), sent.mid(kLines - 300).join(QLatin1Char('|')));
    const int updates = evaluate(view, QStringLiteral("window.cvUpdates")).toInt();
    view.sendToWeb(textLine(QStringLiteral("after")));
    QTRY_COMPARE_WITH_TIMEOUT(lineAt(view, "lastChild"), QStringLiteral("after"), kWaitMs);
    QCOMPARE(evaluate(view, QStringLiteral("window.cvUpdates")).toInt() - updates, 2); // one line in, one out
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

void TstWebLobbyQueue::hiddenWindowKeepsNewestLines_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("minimised") << true;
    QTest::newRow("hidden") << false;
}

// A minimised or hidden room feeds its page nothing; the page shows the
// newest lines as soon as the window shows again.
void TstWebLobbyQueue::hiddenWindowKeepsNewestLines()
{
    QFETCH(bool, minimise);
    QWidget window;
    vWebLobby* view = showChatPage(window, QSize(300, 380), true);
    QVERIFY(view);
    view->sendToWeb(textLine(QStringLiteral("shown")));
    QTRY_COMPARE_WITH_TIMEOUT(linesText(*view), QStringLiteral("shown"), kWaitMs);

    if (minimise)
        window.showMinimized();
    else
        window.hide();
    QVERIFY(view->holdsLines());
    for (int i = 0; i < 400; ++i)
        view->sendToWeb(textLine(QString::number(i)));
    QCOMPARE(view->pendingCount(), vWebLobby::kMaxHeldLines);
    QCOMPARE(linesText(*view), QStringLiteral("shown"));

    window.showNormal();
    QVERIFY(!view->holdsLines());
    QCOMPARE(view->pendingCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(lineAt(*view, "lastChild"), QStringLiteral("399"), kWaitMs);
    QCOMPARE(lineCount(*view), 300);
    QCOMPARE(lineAt(*view, "firstChild"), QStringLiteral("100"));
    view->sendToWeb(textLine(QStringLiteral("again")));
    QTRY_COMPARE_WITH_TIMEOUT(lineAt(*view, "lastChild"), QStringLiteral("again"), kWaitMs);
}

// A busy room's page keeps its 300 lines and adds no listener per line.
void TstWebLobbyQueue::manyLinesLeaveNoListeners()
{
    vWebLobby view;
    openChatPage(view);
    evaluate(view,
             QStringLiteral("window.cvListeners = 0;"
                            "var add = EventTarget.prototype.addEventListener;"
                            "EventTarget.prototype.addEventListener = function () {"
                            "  ++window.cvListeners; return add.apply(this, arguments); }; true"));
    for (int i = 0; i < 2000; ++i)
        view.sendToWeb(userLine(i));
    QTRY_COMPARE_WITH_TIMEOUT(lineAt(view, "lastChild"), QStringLiteral("贵3u1999：hi 1999"), kWaitMs);
    QCOMPARE(lineCount(view), 300);
    QVERIFY(evaluate(view, QStringLiteral("document.getElementsByTagName('*').length")).toInt() <= 300 * 6 + 20);
    QCOMPARE(evaluate(view, QStringLiteral("window.cvListeners")).toInt(), 0);
}

void TstWebLobbyQueue::linesDrawAllTheyHold_data()
{
    QTest::addColumn<QJsonObject>("line");
    const QString gift = m_server.httpBase() + QStringLiteral("/res/app/images/gift/");
    const QJsonObject from { { QStringLiteral("nickName"), QStringLiteral("热闹观众") },
                             { QStringLiteral("userId"), QStringLiteral("10003") },
                             { QStringLiteral("nobleLevel"), 3 } };
    const QJsonObject to { { QStringLiteral("nickName"), QStringLiteral("演示主播") },
                           { QStringLiteral("userId"), QStringLiteral("10002") } };
    QTest::newRow("gift with pictures") << QJsonObject {
        { QStringLiteral("type"), 2 },
        { QStringLiteral("fromInfo"), from },
        { QStringLiteral("toInfo"), to },
        { QStringLiteral("giftName"), QStringLiteral("跑车") },
        { QStringLiteral("giftUrl"), gift + QStringLiteral("G09.png") },
        { QStringLiteral("giftNum"), 2 },
        { QStringLiteral("giftCombo"), 5 },
        { QStringLiteral("luckyGiftName"), QStringLiteral("大奖") },
        { QStringLiteral("luckyGiftUrl"), gift + QStringLiteral("G02.png") }
    };
    QTest::newRow("long wrapping text") << QJsonObject {
        { QStringLiteral("type"), 10 },
        { QStringLiteral("userName"), QStringLiteral("简单密码用户") },
        { QStringLiteral("userId"), QStringLiteral("10003") },
        { QStringLiteral("nobleLevel"), 2 },
        { QStringLiteral("text"),
          QStringLiteral("a long line that wraps 很长很长很长很长很长很长很长很长的一句话 😀 "
                         "averyveryverylongwordthathastobreakacrossthecolumn") }
    };
    QTest::newRow("button") << QJsonObject { { QStringLiteral("type"), 18 },
                                             { QStringLiteral("activityId"), QStringLiteral("1") } };
    QTest::newRow("entrance with two pictures")
        << QJsonObject { { QStringLiteral("type"), 9 },
                         { QStringLiteral("nobleLevel"), 1 },
                         { QStringLiteral("cuteType"), gift + QStringLiteral("G02.png") },
                         { QStringLiteral("userName"), QStringLiteral("进场用户") },
                         { QStringLiteral("userId"), QStringLiteral("10005") },
                         { QStringLiteral("carUrl"), gift + QStringLiteral("G09.png") } };
}

// Each line keeps its layout and paint to itself: what it holds fits in its
// box, so nothing of it is cut off, however narrow the column.
void TstWebLobbyQueue::linesDrawAllTheyHold()
{
    QFETCH(QJsonObject, line);
    QWidget window;
    vWebLobby* view = showChatPage(window, QSize(200, 280), false);
    QVERIFY(view);
    view->sendToWeb(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
    const QString pictures = QStringLiteral("document.querySelectorAll('#lines .line img')");
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(*view,
                                      QStringLiteral("Array.from(%1).every(function (i) {"
                                                     "  return i.complete && i.naturalWidth > 0; })"
                                                     " && document.querySelectorAll('#lines .line').length"
                                                     " === 1")
                                          .arg(pictures))
                                 .toBool(),
                             kWaitMs);
    // The line's box and the box of all it holds, text and pictures.
    const QString box
        = evaluate(*view,
                   QStringLiteral("(function () {"
                                  "  var l = document.querySelector('#lines .line');"
                                  "  var range = document.createRange();"
                                  "  range.selectNodeContents(l);"
                                  "  var b = l.getBoundingClientRect(), c = range.getBoundingClientRect();"
                                  "  return [b.left, b.top, b.right, b.bottom, c.left, c.top, c.right,"
                                  "          c.bottom].map(Math.round).join(' '); })()"))
              .toString();
    QVector<int> sizes;
    for (const QString& size : box.split(QLatin1Char(' ')))
        sizes << size.toInt();
    QCOMPARE(sizes.size(), 8);
    QVERIFY2(sizes[4] >= sizes[0] && sizes[5] >= sizes[1] && sizes[6] <= sizes[2] && sizes[7] <= sizes[3],
             qPrintable(box));
    // The long text takes more than one row: the column is narrow enough to matter.
    if (line.value(QStringLiteral("type")).toInt() == 10)
        QVERIFY2(sizes[3] - sizes[1] > 40, qPrintable(box));
}

void TstWebLobbyQueue::marksSendTheirActions_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    const QString name = QStringLiteral("document.querySelector('#lines .line .name')");
    QTest::newRow("name click") << name + QStringLiteral(".click()")
                                << QStringLiteral("{\"publicAction\":1,\"userId\":\"10007\"}");
    QTest::newRow("name right click") << name
            + QStringLiteral(".dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))")
                                      << QStringLiteral("{\"contextMenu\":1,\"userId\":\"10007\",\"userName\":\"u7\"}");
    QTest::newRow("noble badge") << QStringLiteral("document.querySelector('#lines .noble').click()")
                                 << QStringLiteral("{\"nobleId\":\"3\",\"nobleLevel\":3,\"publicAction\":2}");
    QTest::newRow("line text") << QStringLiteral("document.querySelector('#lines .line b').click()") << QString();
}

// The page's own listeners answer for every line's name and badge.
void TstWebLobbyQueue::marksSendTheirActions()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    vWebLobby view;
    QSignalSpy received(&view, &vWebLobby::sigReceiveFromWebPage);
    openChatPage(view);
    view.sendToWeb(userLine(7));
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(view), 1, kWaitMs);
    evaluate(view, script + QStringLiteral("; true"));
    // A marker click after it: whatever the first sent arrives before.
    evaluate(view, QStringLiteral("document.querySelector('#lines .name').click(); true"));
    QTRY_VERIFY_WITH_TIMEOUT(
        !received.isEmpty() && received.last().at(0).toString().contains(QLatin1String("\"publicAction\":1")), kWaitMs);
    const QJsonObject first = QJsonDocument::fromJson(received.first().at(0).toString().toUtf8()).object();
    if (expected.isEmpty()) {
        QCOMPARE(received.count(), 1);
        QCOMPARE(first.value(QStringLiteral("publicAction")).toInt(), 1);
    } else {
        QCOMPARE(first, QJsonDocument::fromJson(expected.toUtf8()).object());
    }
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
    const QString other
        = QStringLiteral("http://localhost:%1/h5/room/banner.html?sessionId=s3cr3t").arg(m_server.port());
    view.page()->runJavaScript(QStringLiteral("window.location.href = '%1'").arg(other));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("acceptNavigationRequest refused")), kWaitMs);
    QVERIFY(!log.joined().contains(QStringLiteral("s3cr3t")));
    QCOMPARE(view.url().host(), page.host());
    QCOMPARE(evaluate(view, QStringLiteral("window.cvPageReady === true")).toBool(), true);
}

CV_WEBENGINE_TEST_MAIN(TstWebLobbyQueue)
#include "tst_weblobbyqueue.moc"
