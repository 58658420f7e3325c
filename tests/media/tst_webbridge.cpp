/*
 * Runs a web view against a local server and checks what a page's JSON text does to the
 * application. Most tests load the bridge page and then pass a text straight to
 * WebConnect::JsToCpp, while a few let script in the page send it. Results are read from signal
 * spies on VLiveMgr and on the view, from captured log lines, and from doubles that stand in for
 * the desktop and the live service. init points the configuration at the server and registers the
 * action bodies, and cleanup resets the shared instances, so no test may rely on what another one
 * left there.
 */
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "MyMessageBox.h"
#include "VDevServer.h"
#include "vGiftPageActions.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePageActions.h"
#include "VPublicConfigMgr.h"
#include "vTitleBrowser.h"
#include "VWebActionTable.h"
#include "vWebLobby.h"
#include "VWebProfile.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineProfile>

#include <algorithm>

namespace {
// Upper limit for waits on the web engine. The QTRY macros return as soon as their condition
// holds, so the long limit costs time only when a test fails.
constexpr int kWaitMs = 30000;
const char kRoom[] = "LP20002";

// Records the addresses handed to the desktop instead of opening them.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to be a slot, because QDesktopServices calls the handler by its name "open" through the
    // meta-object.
    void open(const QUrl& url) { urls.append(url); }
};

void setConfig(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// Gives the text without any white space. An empty object becomes "{}", not an empty text.
QString compact(const QJsonObject& json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, and it runs after initTestCase but before init. So
// these tables may ask m_server for addresses but can't count on the configuration that init sets.
// init and cleanup run around each row, not just around each function.
class TstWebBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageActions_data();
    void pageActions();
    void pageSendsThroughTheBridge();
    void fansIconThenBrowser();
    void gateOfForcedActions_data();
    void gateOfForcedActions();
    void giftSendGoesOut_data();
    void giftSendGoesOut();
    void actionsWithoutBodyAreRefused_data();
    void actionsWithoutBodyAreRefused();
    void desktopOpensWebAddressesOnly();
    void otherOriginIsRefused();
    void navigationAwayIsRefusedAndTextsRechecked();
    void crashReloadsEachTime();
    void pageKindNudgesHeight();
    void viewsShareOneProfileKeptInMemory();
    void pageTextsStayOutOfTheLog_data();
    void pageTextsStayOutOfTheLog();

private:
    // Address of the test page, with an optional text in the query item "send". With otherOrigin
    // the same server is addressed by another host name.
    QUrl bridgePage(const QString& send = QString(), bool otherOrigin = false) const;
    void loadBridge(vWebLobby& view);
    void send(vWebLobby& view, const QJsonObject& json);
    void setForceDefine(const QString& value);

    // On the test's thread: it lives across the resets of the shared instances.
    VDevServer m_server { VDevServer::SameThread };
    // Holds the PublicConfig.json that setForceDefine writes. The folder is deleted with the test
    // object.
    QTemporaryDir m_folder;
    // Registered once as URL handler for the whole run, so init has to clear its list before each
    // test.
    UrlRecorder m_desktop;
};

void TstWebBridge::initTestCase()
{
    QVERIFY(m_server.start(0));
    QVERIFY(m_folder.isValid());
    // With file and mailto handled too, an address wrongly passed on shows up in the recorder
    // instead of starting a program.
    for (const char* scheme : { "http", "https", "file", "mailto" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_desktop, "open");
}

void TstWebBridge::init()
{
    const QString h5 = m_server.httpBase() + QStringLiteral("/h5/");
    // Both keys name the origin that counts as ours. A test that wants to move our servers has to
    // change both, as navigationAwayIsRefusedAndTextsRechecked does.
    setConfig("H5WebServer", h5);
    setConfig("H5Server", h5);
    setConfig("roomId", QLatin1String(kRoom));
    m_desktop.urls.clear();
    // Registered before each test, because actionsWithoutBodyAreRefused takes bodies out of the
    // table.
    registerLivePageActions();
    registerGiftPageActions();
}

void TstWebBridge::cleanup()
{
    // Qt Test calls cleanup after a failed test as well, so a failure doesn't carry shared state
    // into the next row.
    VInstanceOwner::resetAll();
}

QUrl TstWebBridge::bridgePage(const QString& send, bool otherOrigin) const
{
    QUrl url(m_server.httpBase() + QStringLiteral("/h5/test/bridge.html"));
    if (otherOrigin)
        url.setHost(QStringLiteral("localhost"));
    if (!send.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("send"), send);
        url.setQuery(query);
    }
    return url;
}

void TstWebBridge::loadBridge(vWebLobby& view)
{
    // The spy exists before load is called, so the end of the load can't be missed.
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    // Loaded without a query, so the page has no text to send by itself. otherOriginIsRefused
    // depends on this when it expects no text at the host.
    view.load(bridgePage());
    // An earlier refused load of the view may still report its end first.
    const auto bridgeLoaded = [&loaded] {
        // One successful end is enough. The recorded results false, true pass, while a single
        // false keeps waiting.
        return std::any_of(loaded.cbegin(), loaded.cend(),
                           [](const QList<QVariant>& args) { return args.first().toBool(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(bridgeLoaded(), kWaitMs);
}

// What the page's call of JsToCpp does.
void TstWebBridge::send(vWebLobby& view, const QJsonObject& json)
{
    // The direct call skips the page's script and the web channel, so tests can compare signal
    // counts right after it without waiting.
    view.findChild<WebConnect*>()->JsToCpp(compact(json));
}

// Loads a PublicConfig table whose single row gives id 533 the wanted value. Call it before
// sending the action that depends on it.
void TstWebBridge::setForceDefine(const QString& value)
{
    const QJsonObject table { { QStringLiteral("type"), 0 },
                              { QStringLiteral("name"), QStringLiteral("PublicConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"),
                                QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("533") },
                                                           { QStringLiteral("value"), value } } } } };
    QFile file(QDir(m_folder.path()).filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    // Closing writes out what QFile still buffers. Without it the loader could read an incomplete
    // table.
    file.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(file.fileName()));
}

// An empty signal name means that none of the watched signals may be emitted. The args are
// compared in full with those of the signal.
void TstWebBridge::pageActions_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("args");
    const QString own = m_server.httpBase() + QStringLiteral("/h5/h5/act.html");
    // Differs from the own address in the host name alone, so a row with it fails or passes by the
    // origin check and not by the path.
    const QString other = QStringLiteral("http://localhost:%1/h5/h5/act.html").arg(m_server.port());
    const auto row = [](const char* name, const QJsonObject& json, const char* signal, QVariantList args) {
        QTest::newRow(name) << compact(json) << QString::fromLatin1(signal) << args;
    };
    row("toast", { { "action", 27 }, { "msg", "hi" } }, "sigShowToast", { QStringLiteral("hi") });
    // The action number has to be a JSON number. The text "27" isn't taken as action 27, though
    // the host still receives the message.
    row("action as text does nothing", { { "action", "27" }, { "msg", "hi" } }, "", {});
    // The width is the other way round: it counts as text. "415" arrives as 415, and the number
    // 415 in the next row arrives as 0.
    row("browser of set width", { { "action", 23 }, { "url", own }, { "width", "415" } }, "sigOpenBrowserSetWidth",
        { own, 415, true, false });
    row("width as a number reads 0", { { "action", 23 }, { "url", own }, { "width", 415 } }, "sigOpenBrowserSetWidth",
        { own, 0, true, false });
    row("browser of another origin", { { "action", 23 }, { "url", other }, { "width", "415" } }, "", {});
    row("browser popup", { { "action", 4 }, { "url", own }, { "half", true } }, "sigOpenBrowser", { own, true, false });
    row("browser popup without url", { { "action", 4 } }, "", {});
    row("browser popup of another origin", { { "action", 4 }, { "url", other } }, "", {});
    row("video", { { "action", 7 }, { "url", "http://cdn.example/v.mp4" } }, "sigFFPlayVideo",
        { QStringLiteral("http://cdn.example/v.mp4") });
    // The player takes what the page names.
    row("video of a stream", { { "action", 7 }, { "url", "rtsp://cdn.example/live" } }, "sigFFPlayVideo",
        { QStringLiteral("rtsp://cdn.example/live") });
    row("guards", { { "action", 15 }, { "index", 2 } }, "sigShowGuardsPay", { 2 });
    // Without broGroupId the signal carries two empty strings. The next row shows that a given id
    // stops the action altogether.
    row("brothers group of the user", { { "action", 24 } }, "sigBroGroupMain", { QString(), QString() });
    row("brothers group named does nothing", { { "action", 24 }, { "broGroupId", "9" } }, "", {});
    row("noble introduction", { { "action", 25 } }, "sigOpenNobleIntroduce", { 200, false });
    // What is sent here is "{}", an object without an action field.
    row("no json", {}, "", {});
}

// Each action reaches its owner once, and the host gets the text too;
// foreign addresses get nothing done.
void TstWebBridge::pageActions()
{
    QFETCH(QString, json);
    QFETCH(QString, signal);
    QFETCH(QVariantList, args);
    vWebLobby view;
    loadBridge(view);
    VLiveMgr* live = VLiveMgr::getInstance();
    QList<QSharedPointer<QSignalSpy>> spies;
    QStringList names;
    const QMetaObject* meta = live->metaObject();
    // methodCount includes inherited methods, so counting from 0 also finds signals declared in a
    // base class.
    for (int i = 0; i < meta->methodCount(); ++i) { // the session base declares some of them
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() != QMetaMethod::Signal
            || !QStringList({ "sigShowToast", "sigUpdateFansIcon", "sigOpenBrowserSetWidth", "sigOpenBrowser",
                              "sigFFPlayVideo", "sigShowGuardsPay", "sigBroGroupMain", "sigOpenNobleIntroduce",
                              "sigEnterRoomByPanel" })
                    .contains(name))
            continue;
        // The string constructor of QSignalSpy expects what the SIGNAL macro yields, which is the
        // signature with a leading "2".
        const QByteArray signature = QByteArray("2") + method.methodSignature();
        // QSignalSpy can't be copied, so the list holds shared pointers.
        spies.append(QSharedPointer<QSignalSpy>::create(live, signature.constData()));
        // The parameter count tells overloads apart. moc also lists a signal with default
        // arguments once for each shorter form, and one emission then reaches the spies on all
        // these forms.
        names.append(name + QLatin1Char('(') + QString::number(method.parameterCount()) + QLatin1Char(')'));
    }
    QSignalSpy host(&view, &vWebLobby::sigReceiveFromWebPage);
    QSignalSpy close(&view, &vWebLobby::sigCloseWidget);
    CvLogCapture log;
    view.findChild<WebConnect*>()->JsToCpp(json);
    // Holds for every row, including those whose action does nothing.
    QCOMPARE(host.count(), 1);
    QVERIFY(log.joined().contains(QStringLiteral("Web消息:")));
    int emitted = 0;
    for (int i = 0; i < spies.size(); ++i) {
        if (spies[i]->isEmpty())
            continue;
        ++emitted;
        // The bracket keeps sigOpenBrowser from matching sigOpenBrowserSetWidth. With an empty
        // expected name the prefix is just "(", which no entry starts with, so any emission fails
        // the row.
        QVERIFY2(names[i].startsWith(signal + QLatin1Char('(')), qPrintable(names[i]));
        // A shorter or longer form of the expected signal records another number of arguments, so
        // only the form with the expected count is compared.
        if (names[i] != signal + QStringLiteral("(%1)").arg(args.size()))
            continue;
        QCOMPARE(spies[i]->count(), 1);
        QCOMPARE(spies[i]->first(), args);
    }
    QCOMPARE(emitted > 0, !signal.isEmpty());
    // Action 4 closes the view once it has opened the popup. Refused popups and the other actions,
    // action 23 among them, leave it open.
    QCOMPARE(close.count(), signal == QLatin1String("sigOpenBrowser") ? 1 : 0);
}

// Action 20 refreshes the fans icon and goes on as action 23 with the same
// text.
void TstWebBridge::fansIconThenBrowser()
{
    vWebLobby view;
    loadBridge(view);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy icon(live, &VLiveMgr::sigUpdateFansIcon);
    QSignalSpy browser(live, &VLiveMgr::sigOpenBrowserSetWidth);
    const QString own = m_server.httpBase() + QStringLiteral("/h5/h5/act.html");
    send(view, { { "action", 20 }, { "url", own }, { "width", "415" } });
    QCOMPARE(icon.count(), 1);
    QCOMPARE(browser.count(), 1);
    // These are the same arguments as in the action 23 row of pageActions_data, here taken from
    // the url and width of the action 20 text.
    QCOMPARE(browser.first(), (QVariantList { own, 415, true, false }));
}

// A real page: the text of its query reaches the action and the host once.
void TstWebBridge::pageSendsThroughTheBridge()
{
    vWebLobby view;
    // Both spies are set up before the load, because the page sends its text without further
    // prompting from the test.
    QSignalSpy toast(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    QSignalSpy host(&view, &vWebLobby::sigReceiveFromWebPage);
    // The Chinese message also checks that the text survives the URL query and the way back from
    // the page unchanged.
    view.load(bridgePage(compact({ { "action", 27 }, { "msg", "来自页面" } })));
    QTRY_COMPARE_WITH_TIMEOUT(toast.count(), 1, kWaitMs);
    QCOMPARE(toast.first().first().toString(), QStringLiteral("来自页面"));
    QCOMPARE(host.count(), 1);
    // The opposite direction. Delivery to the page is asynchronous, so the script is evaluated
    // again until cvReceived holds the text.
    view.sendToWeb(QStringLiteral("back"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluateInPage(view.page(), QStringLiteral("window.cvReceived.join('|')")).toString(),
                              QStringLiteral("back"), kWaitMs);
}

// With 533 at "1" an action needs forceExecute to run. With "0" it runs without it.
void TstWebBridge::gateOfForcedActions_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("runs");
    QTest::newRow("533 is 1, not forced") << "1" << false << false;
    QTest::newRow("533 is 1, forced") << "1" << true << true;
    QTest::newRow("533 is 0") << "0" << false << true;
}

// Entering by a page: 8 with the self-live check, 14 with source 98; both
// only through the gate.
void TstWebBridge::gateOfForcedActions()
{
    QFETCH(QString, define);
    QFETCH(bool, force);
    QFETCH(bool, runs);
    setForceDefine(define);
    vWebLobby view;
    loadBridge(view);
    // QSignalSpy stores arguments as QVariant, so the type has to be registered before the spy is
    // created.
    qRegisterMetaType<stEnterRoom>("stEnterRoom");
    QSignalSpy entries(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    send(view, { { "action", 8 }, { "roomId", "LP30003" }, { "forceExecute", force } });
    send(view, { { "action", 14 }, { "roomId", "LP40004" }, { "forceExecute", force } });
    QCOMPARE(entries.count(), runs ? 2 : 0);
    // Without entries the at(0) calls below would read past the end of the list.
    if (!runs)
        return;
    const auto first = entries.at(0).at(0).value<stEnterRoom>();
    QCOMPARE(first.roomId, QStringLiteral("LP30003"));
    QVERIFY(first.bConfirmLeave && first.bCheckSelfLive);
    const auto second = entries.at(1).at(0).value<stEnterRoom>();
    QCOMPARE(second.roomId, QStringLiteral("LP40004"));
    QVERIFY(second.bConfirmLeave && !second.bCheckSelfLive);
    QCOMPARE(second.source, 98);
}

void TstWebBridge::giftSendGoesOut_data()
{
    // A QJsonValue column keeps the number 3 and the text "3" distinct until they are put into the
    // message. Both have to arrive as giftNum 3.
    QTest::addColumn<QJsonValue>("num");
    QTest::addColumn<QString>("roomId");
    const QString room = QLatin1String(kRoom);
    QTest::newRow("count as number") << QJsonValue(3) << room;
    QTest::newRow("count as text") << QJsonValue("3") << room;
    // The page's room, whatever room is open.
    QTest::newRow("another room") << QJsonValue(3) << "LP99";
}

// A gift a page asks for is sent at once, without a box; the gift manager
// reports its own failures.
void TstWebBridge::giftSendGoesOut()
{
    QFETCH(QJsonValue, num);
    QFETCH(QString, roomId);
    // The send's real-name check, not held.
    CvLiveDouble live;
    vWebLobby view;
    loadBridge(view);
    send(view,
         { { "action", 16 }, { "anchorId", "20002" }, { "giftId", "1001" }, { "roomId", roomId }, { "num", num } });
    QVERIFY(!view.findChild<MyMessageBox*>());
    // The send may arrive only after events have been processed, so this waits. Reading first()
    // below depends on the size check.
    QTRY_COMPARE(live.checkedSends.size(), 1);
    const sendGiftData& sent = live.checkedSends.first();
    QCOMPARE(sent.userId, QStringLiteral("20002"));
    QCOMPARE(sent.giftId, QStringLiteral("1001"));
    QCOMPARE(sent.giftNum, 3);
    QCOMPARE(sent.roomId, roomId);
    // The page text has no field for this, so 1 is what a send gets by itself.
    QCOMPARE(sent.groupNum, 1);
}

void TstWebBridge::actionsWithoutBodyAreRefused_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("inRoom");
    // The body that the test takes out of the table. inRoom false empties the configured room id,
    // which the row for action 9 needs.
    QTest::addColumn<int>("missing");
    const auto row = [](const char* name, const QJsonObject& json, bool inRoom, VWebActionTable::Body missing) {
        QTest::newRow(name) << compact(json) << inRoom << int(missing);
    };
    row("toast", { { "action", 27 }, { "msg", "hi" } }, true, VWebActionTable::Toast);
    row("room entry", { { "action", 8 }, { "roomId", "LP30003" } }, true, VWebActionTable::EnterRoom);
    // Both bodies are needed: nothing of the action runs without one.
    row("first room or browser", { { "action", 9 }, { "url", "x" } }, false, VWebActionTable::OpenBrowser);
    row("gift", { { "action", 16 }, { "anchorId", "20002" }, { "giftId", "1001" }, { "roomId", kRoom }, { "num", 3 } },
        true, VWebActionTable::SendGift);
}

// An action whose body no area registered does nothing but say so.
void TstWebBridge::actionsWithoutBodyAreRefused()
{
    QFETCH(QString, json);
    QFETCH(bool, inRoom);
    QFETCH(int, missing);
    if (!inRoom)
        setConfig("roomId", QString());
    vWebLobby view;
    loadBridge(view);
    // Has to come after init, which registered the bodies. Passing nullptr leaves this one action
    // part without a body and the others in place.
    VWebActionTable::registerAction(VWebActionTable::Body(missing), nullptr);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    QSignalSpy entries(live, &VLiveMgr::sigEnterRoomByPanel);
    QSignalSpy host(&view, &vWebLobby::sigReceiveFromWebPage);
    QSignalSpy close(&view, &vWebLobby::sigCloseWidget);
    CvLogCapture log;
    view.findChild<WebConnect*>()->JsToCpp(json);
    QCOMPARE(host.count(), 1);
    QVERIFY2(log.joined().contains(QStringLiteral("refused: no body registered")), qPrintable(log.joined()));
    // This line would show that action 9 had begun to look for a first room. It must be absent
    // although only the OpenBrowser body was removed.
    QVERIFY(!log.joined().contains(QStringLiteral("获取第一个房间且进入")));
    QCOMPARE(toast.count(), 0);
    QCOMPARE(entries.count(), 0);
    QCOMPARE(close.count(), 0);
}

// The system browser gets http(s) addresses only.
void TstWebBridge::desktopOpensWebAddressesOnly()
{
    vWebLobby view;
    loadBridge(view);
    CvLogCapture log;
    for (const char* url : { "file:///etc/passwd", "mailto:a@b.c", "javascript:alert(1)", "https://example.org/x" })
        send(view, { { "action", 6 }, { "url", url } });
    // Four addresses go in and one comes out. The file, mailto and javascript ones never reach the
    // desktop.
    QCOMPARE(m_desktop.urls, QList<QUrl> { QUrl(QStringLiteral("https://example.org/x")) });
    // A missing body for action 6 would be logged as refused and would also open nothing. This
    // check rules that out as the reason for the dropped addresses.
    QVERIFY2(!log.joined().contains(QStringLiteral("refused")), qPrintable(log.joined()));
}

// The same page under another origin never loads, so it reaches nothing.
void TstWebBridge::otherOriginIsRefused()
{
    vWebLobby view;
    QSignalSpy host(&view, &vWebLobby::sigReceiveFromWebPage);
    QSignalSpy toast(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    CvLogCapture log;
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    // The address carries a toast text, so if the page did load, the spies on toast and host would
    // notice.
    view.load(bridgePage(compact({ { "action", 27 }, { "msg", "x" } }), true));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("acceptNavigationRequest refused")), kWaitMs);
    QVERIFY(view.url().host() != QLatin1String("localhost"));
    // A page of ours is heard; then the same check refuses the other origin's frame and window.
    loadBridge(view);
    // Empties the capture, so that the refusal logged for the first load can't satisfy the waits
    // below.
    log.takeLines();
    // A single arg call replaces both %1 markers, so the iframe and the new window ask for the
    // same address.
    view.page()->runJavaScript(QStringLiteral("var f = document.createElement('iframe'); f.src = '%1';"
                                              "document.body.appendChild(f); window.open('%1');")
                                   .arg(bridgePage(QString(), true).toString()));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("createWindow refused")), kWaitMs);
    // Looks for a navigation refusal whose line ends in "false", which is taken as the one for the
    // iframe. The refused window is recognised by its own createWindow line.
    const auto frameRefused = [&log] {
        for (const QString& line : log.joined().split(QLatin1Char('\n'))) {
            if (line.contains(QStringLiteral("acceptNavigationRequest refused"))
                && line.trimmed().endsWith(QLatin1String("false")))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(frameRefused(), kWaitMs);
    QCOMPARE(toast.count(), 0);
    QCOMPARE(host.count(), 0);
}

// A script navigation to another origin is refused; a page no longer of our
// origins is not heard.
void TstWebBridge::navigationAwayIsRefusedAndTextsRechecked()
{
    vWebLobby view;
    loadBridge(view);
    QSignalSpy host(&view, &vWebLobby::sigReceiveFromWebPage);
    CvLogCapture log;
    view.page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(bridgePage(QString(), true).toString()));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("acceptNavigationRequest refused")), kWaitMs);
    // The refused navigation leaves the old page in place, and the next step shows that this page
    // can still send.
    QCOMPARE(view.url().host(), QStringLiteral("127.0.0.1"));
    view.page()->runJavaScript(QStringLiteral("window.cvSend('{\"action\":27,\"msg\":\"a\"}')"));
    QTRY_COMPARE_WITH_TIMEOUT(host.count(), 1, kWaitMs);

    // Our servers moved: the page left open is no longer ours.
    setConfig("H5WebServer", QStringLiteral("http://h5.example/"));
    setConfig("H5Server", QStringLiteral("http://h5.example/"));
    QSignalSpy toast(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    view.page()->runJavaScript(QStringLiteral("window.cvSend('{\"action\":27,\"msg\":\"b\"}')"));
    // Waiting for this line comes first, because the text arrives asynchronously. Without the wait
    // the unchanged counts below could just mean that it hadn't arrived yet.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("text of a foreign page dropped")), kWaitMs);
    QCOMPARE(host.count(), 1);
    QCOMPARE(toast.count(), 0);
}

// A crashed page is reloaded after 500 ms, as often as it happens.
void TstWebBridge::crashReloadsEachTime()
{
    vWebLobby view;
    loadBridge(view);
    // Created after the first load has ended, so the counts start at 0 and round i expects exactly
    // i loads.
    QSignalSpy started(&view, &QWebEngineView::loadStarted);
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    CvLogCapture log;
    for (int i = 1; i <= 5; ++i) {
        // The signal is emitted by hand, so the render process stays alive and only the reaction
        // to the signal is tested.
        emit view.page()->renderProcessTerminated(QWebEnginePage::CrashedTerminationStatus, 11);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), i, kWaitMs);
        // Each reload has to end before the next crash is reported, otherwise two rounds could
        // share one load.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), i, kWaitMs);
        QCOMPARE(view.url().path(), QStringLiteral("/h5/test/bridge.html"));
    }
    QCOMPARE(log.joined().count(QStringLiteral("web crash")), 5);
}

void TstWebBridge::pageKindNudgesHeight()
{
    vWebLobby view;
    view.resize(200, 100);
    // With page type 1 each show changes the height by one pixel, up and down in turn: 100 becomes
    // 101, then 100, then 101. A view without a page type keeps its height.
    view.setPageType(1);
    QList<int> heights;
    for (int i = 0; i < 3; ++i) {
        view.show();
        heights << view.height();
        // Hiding is needed because show on a visible widget does nothing more.
        view.hide();
    }
    QCOMPARE(heights, (QList<int> { 101, 100, 101 }));
    vWebLobby plain;
    plain.resize(200, 100);
    plain.show();
    QCOMPARE(plain.height(), 100);
}

// Page addresses carry the session: every view's page keeps nothing on disk,
// and pages of one origin still share their local storage in memory.
void TstWebBridge::viewsShareOneProfileKeptInMemory()
{
    vWebLobby first;
    vWebLobby second;
    vTitleBrowser browser;
    QWebEngineProfile* profile = VWebProfile::profile();
    QCOMPARE(first.page()->profile(), profile);
    QCOMPARE(second.page()->profile(), profile);
    auto* browserView = browser.findChild<QWebEngineView*>();
    QVERIFY(browserView);
    QCOMPARE(browserView->page()->profile(), profile);
    QVERIFY(profile->isOffTheRecord());
    QCOMPARE(profile->httpCacheType(), QWebEngineProfile::MemoryHttpCache);
    QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);

    // Local storage belongs to an origin, so both views have to be on a page of the same one
    // before the value can be shared.
    loadBridge(first);
    loadBridge(second);
    QCOMPARE(evaluateInPage(first.page(),
                            QStringLiteral("localStorage.setItem('cvKept', 'v1'); localStorage.getItem('cvKept')"))
                 .toString(),
             QStringLiteral("v1"));
    // The value may reach the second page a moment later, so the read is repeated until it does.
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluateInPage(second.page(), QStringLiteral("localStorage.getItem('cvKept')")).toString(),
        QStringLiteral("v1"), kWaitMs);
    // The bridge still works on such a page.
    QSignalSpy toast(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    second.page()->runJavaScript(QStringLiteral("window.cvSend('{\"action\":27,\"msg\":\"m\"}')"));
    QTRY_COMPARE_WITH_TIMEOUT(toast.count(), 1, kWaitMs);
}

void TstWebBridge::pageTextsStayOutOfTheLog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action");
    // The marker that the test searches for in the log. Each row has to contain it, or its check
    // would prove nothing.
    const QString word = QStringLiteral("cvPrivateWord");
    QTest::newRow("action with a field") << compact({ { "action", 24 }, { "broGroupId", word } }) << 24;
    QTest::newRow("unknown action") << compact({ { "action", 99 }, { "msg", word } }) << 99;
    QTest::newRow("user card") << compact({ { "action", 13 }, { "userId", word } }) << 13;
    // The closing quote and brace are missing, so the text can't be parsed. The log then has to
    // say -1 although 27 can be read in it.
    QTest::newRow("no json") << QStringLiteral("{\"action\":27,\"msg\":\"%1").arg(word) << -1;
    // A valid array, but not an object, so it has no action and also counts as -1.
    QTest::newRow("no object") << QStringLiteral("[\"%1\"]").arg(word) << -1;
}

// The bridge logs the action and the size of a page text, never its fields.
void TstWebBridge::pageTextsStayOutOfTheLog()
{
    QFETCH(QString, text);
    QFETCH(int, action);
    vWebLobby view;
    loadBridge(view);
    CvLogCapture log;
    view.findChild<WebConnect*>()->JsToCpp(text);
    const QString lines = log.joined();
    QVERIFY2(!lines.contains(QStringLiteral("cvPrivateWord")), qPrintable(lines));
    // The size is that of the whole text as a QString. The row with the array has 17 characters,
    // so its line reads "action -1 of 17 chars".
    QVERIFY2(lines.contains(QStringLiteral("Web消息: action %1 of %2 chars").arg(action).arg(text.size())),
             qPrintable(lines));
}

// The moc file is included after this line because the Q_OBJECT classes are declared in a .cpp and
// not in a header.
CV_WEBENGINE_TEST_MAIN(TstWebBridge)
#include "tst_webbridge.moc"
