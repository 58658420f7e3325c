/*
 * Drives vActivityWebResultManager from end to end: recharge flags, red-envelope and activity-rain
 * results, the popups that show them, the shared browser window and the stand-alone web pages.
 * Tests that need replies start a local VDevServer, point the configuration at it and usually log
 * in a demo user, then wait on a tracked promise and compare the manager's state, its signals, the
 * room's models and the requests the server recorded. Server, window rectangles and browser maker
 * are set up per data row and torn down in cleanup(), because the manager and the configuration
 * are shared singletons.
 */
#include "ActivityCmd.h"
#include "ActivityRainDataModel.h"
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvOwnRecordLogin.h"
#include "CvShownWindows.h"
#include "EverChargeInfo.h"
#include "KxPromiseError.h"
#include "RedEnvelopeRainDataModel.h"
#include "stUserNobleInfo.h"
#include "vActivityRainMissWidget.h"
#include "vActivityRainObtainWidget.h"
#include "vActivityTextResult.h"
#include "vActivityWeb.h"
#include "vActivityWebResult.h"
#include "vActivityWebResultManager.h"
#include "vAnnualEvent.h"
#include "vBrowser.h"
#include "VDevHongBaoRainResultCommands.h"
#include "VDevServer.h"
#include "vFaildWidget.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"

#include <QAbstractItemModelTester>
#include <QCloseEvent>
#include <QDir>
#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// An upper bound only: the waiting macros return as soon as their condition holds, so a large
// value costs time just when a test fails.
constexpr int kWaitMs = 20000;
// The two rectangles differ in all four numbers, so a window centred on the wrong one ends up at a
// different position and the comparison fails.
const PCInfo kRoomRect { 1000, 700, 100, 50 };
const PCInfo kHallRect { 1200, 800, 300, 120 };

QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

void setConfig(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

QPoint centredOn(const PCInfo& rect, const QSize& size)
{
    // A window larger than the rectangle gives a negative offset, and integer division cuts toward
    // zero: a height difference of -29 moves the window by -14, not -15. Expected and actual
    // positions must round alike to match exactly.
    return { rect.x + (rect.width - size.width()) / 2, rect.y + (rect.height - size.height()) / 2 };
}

void saveShot(QWidget* widget, const QString& name)
{
    // The temporary directory is used only when the variable is unset. A failing QVERIFY here
    // records the failure but returns from this helper alone, so the calling test carries on.
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(widget->grab().save(QDir(shots).filePath(name + QStringLiteral(".png"))));
}

// Settles a void promise into flags the test can wait for.
struct Outcome
{
    bool settled = false;
    bool rejected = false;
    KxPromiseError error;
    QString plainText; // a rejection with a text, not a KxPromiseError
};

// The flags live in a shared object that the handlers hold too, so a promise that settles after
// the test function has already returned on a failure still writes to valid memory.
std::shared_ptr<Outcome> track(const QtPromise::QPromise<void>& promise)
{
    auto outcome = std::make_shared<Outcome>();
    // The handlers are tried in order and the first one whose argument type matches consumes the
    // rejection. The typed ones therefore stand before the one without an argument, which would
    // otherwise swallow every rejection and lose its details.
    promise.then([outcome] { outcome->settled = true; })
        .fail([outcome](const KxPromiseError& error) {
            // The details are stored before settled is raised, so a test that waits on settled
            // alone can read the rest at once.
            outcome->error = error;
            outcome->rejected = true;
            outcome->settled = true;
        })
        .fail([outcome](const QString& text) {
            outcome->plainText = text;
            outcome->rejected = true;
            outcome->settled = true;
        })
        .fail([outcome] {
            // A rejection of some other type still settles the outcome, so the test does not sit
            // out its timeout. Both error and plainText keep their defaults here.
            outcome->rejected = true;
            outcome->settled = true;
        });
    return outcome;
}

} // namespace

class TstResultManager : public QObject
{
    Q_OBJECT

private slots:

    // Qt Test calls this once before the first test function, while init() and cleanup() run
    // around every data row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void shownLevelRule_data();
    void shownLevelRule();
    void everChargeOfDemoUsers_data();
    void everChargeOfDemoUsers();
    void everChargeFailureKeepsFlags_data();
    void everChargeFailureKeepsFlags();

    void decodedName_data();
    void decodedName();
    void hongBaoRainResult_data();
    void hongBaoRainResult();
    void hongBaoRainFailures_data();
    void hongBaoRainFailures();

    void resultKindsShownCentred_data();
    void resultKindsShownCentred();
    void rainKindsShownCentred_data();
    void rainKindsShownCentred();
    void rainKindZeroAsksAwarded();

    void browserWidth_data();
    void browserWidth();
    void isInBrowser();
    void godPage();
    void godPageTransportFailure();
    void closeBrowserStopsItsPage_data();
    void closeBrowserStopsItsPage();

    void openersKeepToTheH5Server_data();
    void openersKeepToTheH5Server();
    void activityWebsCapped();
    void activityWebClosesWithoutThePage();
    void rainGamePageClosesItself();

private:
    // Returns a bool instead of checking by itself, because a QVERIFY inside a helper would not
    // stop the calling test. Callers wrap the call in QVERIFY.
    bool startServer();
    void useH5Server();
    void logIn(const QString& userId);

    // Null until startServer() has run. Both useH5Server() and logIn() dereference it without a
    // check, so they may only be called after that.
    std::unique_ptr<VDevServer> m_server;
};

void TstResultManager::init()
{
    VGlobalConfig::getInstance()->getPCInfo() = kRoomRect;
    VGlobalConfig::getInstance()->getPCInfo_Hall() = kHallRect;
    // Installed again before every row, so a recording or counting window that one test sets up
    // does not carry over to the next.
    vActivityWebResultManager::getInstance()->setBrowserMaker([] { return new vBrowser; });
}

void TstResultManager::cleanup()
{
    // Windows go first, while the server and the singletons they may still use exist. The
    // singletons go last, so the next row starts without state left by this one.
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

bool TstResultManager::startServer()
{
    m_server = std::make_unique<VDevServer>();
    // On failure the server object stays in m_server until cleanup(), but the picture address
    // below is not set.
    if (!useBuilderServer(*m_server))
        return false;
    QJsonObject cfg;
    m_server->fillClientConfig(cfg);
    // The picture address is the server's own, and hongBaoRainResult() builds its expected image
    // address from this same configuration key.
    setConfig("ImageResServer", cfg.value(QStringLiteral("ImageResServer")).toString());
    return true;
}

// Kept apart from startServer() because only tests that load pages need it;
// openersKeepToTheH5Server() sets an address of its own and starts no server.
void TstResultManager::useH5Server()
{
    QJsonObject cfg;
    m_server->fillClientConfig(cfg);
    setConfig("H5WebServer", cfg.value(QStringLiteral("H5WebServer")).toString());
}

void TstResultManager::logIn(const QString& userId)
{
    cvLogInWithOwnRecord(*m_server, userId, kWaitMs);
}

// ---- Recharge levels ----

void TstResultManager::shownLevelRule_data()
{
    QTest::addColumn<bool>("level1");
    QTest::addColumn<bool>("level2");
    QTest::addColumn<int>("shown");
    // Level 2 counts only together with level 1: alone it shows 1, just like no level at all.
    // Level 1 alone shows 2, and both together show 0.
    QTest::newRow("none") << false << false << 1;
    QTest::newRow("only level 2") << false << true << 1;
    QTest::newRow("only level 1") << true << false << 2;
    QTest::newRow("both") << true << true << 0;
}

void TstResultManager::shownLevelRule()
{
    QFETCH(bool, level1);
    QFETCH(bool, level2);
    QFETCH(int, shown);
    EverChargeInfo info;
    // The level before any update must already agree with the row where both flags are false.
    QCOMPARE(info.shownLevel, 1);
    info.level1Reached = level1;
    info.level2Reached = level2;
    info.updateShownLevel();
    QCOMPARE(info.shownLevel, shown);
}

void TstResultManager::everChargeOfDemoUsers_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("level1");
    QTest::addColumn<bool>("level2");
    QTest::addColumn<int>("shown");
    QTest::newRow("10001 none") << "10001" << false << false << 1;
    QTest::newRow("10003 first") << "10003" << true << false << 2;
    QTest::newRow("10006 both") << "10006" << true << true << 0;
}

void TstResultManager::everChargeOfDemoUsers()
{
    QFETCH(QString, userId);
    QFETCH(bool, level1);
    QFETCH(bool, level2);
    QFETCH(int, shown);
    QVERIFY(startServer());
    logIn(userId);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    // The spy is attached after the log-in, so signals raised while logging in do not count toward
    // the single one expected below.
    QSignalSpy changed(results, &vActivityWebResultManager::sigEverChargeChange);
    const auto outcome = track(results->requestEverChargeInfo());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    const QList<VDevRequest> sent = m_server->requests(QStringLiteral("MyCmd.getUserOptList"));
    // Taking the last recorded request picks the one made by the call above, even if logging in
    // has sent the same command before.
    QCOMPARE(sent.last().message->intValue(QStringLiteral("type")), 268435456);
    QCOMPARE(results->everChargeInfo().level1Reached, level1);
    QCOMPARE(results->everChargeInfo().level2Reached, level2);
    QCOMPARE(results->everChargeLevel(), shown);
    QCOMPARE(changed.count(), 1);
}

void TstResultManager::everChargeFailureKeepsFlags_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("plainText"); // empty: a KxPromiseError with the code
    QTest::addColumn<QString>("logged");
    QTest::newRow("refused") << 3001 << QString() << "MyCmd_getUserOptList fail";
    // A reply with code 1 and no message is rejected with a plain text, while the row above
    // arrives as a KxPromiseError. The two rejections also write different log lines.
    QTest::newRow("code 1 without a message") << 1 << "ProtoMessage为空，status = 1!"
                                              << "MyCmd_getUserOptList失败: ProtoMessage为空，status = 1!";
}

// A failed request keeps the flags a push set; the level is still
// recomputed and announced.
void TstResultManager::everChargeFailureKeepsFlags()
{
    QFETCH(int, code);
    QFETCH(QString, plainText);
    QFETCH(QString, logged);
    QVERIFY(startServer());
    logIn(QStringLiteral("10006"));
    // Replaces the server's normal answer. Code 1 is sent without a message body, any other code
    // with a refusal text, which yields the two kinds of rejection in the table.
    m_server->setHandler(QStringLiteral("MyCmd.getUserOptList"), [code](const VDevRequest&) {
        VDevReply reply;
        reply.code = code;
        if (code == 1)
            reply.withoutMessage = true;
        else
            reply.text = QStringLiteral("稍后再试");
        return reply;
    });
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    // Pushed before the spy exists, so this signal is not counted and the one checked at the end
    // can only come from the failed request.
    results->updateEverCharge(1);
    QSignalSpy changed(results, &vActivityWebResultManager::sigEverChargeChange);
    CvLogCapture log;
    const auto outcome = track(results->requestEverChargeInfo());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    // In the refused row this must be empty, which proves that the rejection went to the
    // KxPromiseError handler; only then is there a code to compare.
    QCOMPARE(outcome->plainText, plainText);
    if (plainText.isEmpty())
        QCOMPARE(outcome->error.code(), code);
    QVERIFY2(log.joined().contains(logged), qPrintable(log.joined()));
    QVERIFY(results->everChargeInfo().level1Reached);
    QVERIFY(!results->everChargeInfo().level2Reached);
    // Level 1 from the push without level 2 gives 2. A failure that cleared the flags would give 1
    // instead.
    QCOMPARE(results->everChargeLevel(), 2);
    QCOMPARE(changed.count(), 1);
}

// ---- Red-envelope-rain results ----

void TstResultManager::decodedName_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("name");
    // The name is expected back decoded whether it was sent percent-encoded or not: text without
    // escapes, as in the next row, passes through unchanged.
    QTest::newRow("encoded Chinese") << QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("演示观众")))
                                     << QStringLiteral("演示观众");
    QTest::newRow("plain") << QStringLiteral("演示主播") << QStringLiteral("演示主播");
    // %3C and %3E turn into < and >. The tags come back as literal characters, neither stripped
    // nor escaped again.
    QTest::newRow("encoded markup stays text")
        << QStringLiteral("%3Cb%3EAnn%3C%2Fb%3E") << QStringLiteral("<b>Ann</b>");
    QTest::newRow("empty") << QString() << QString();
}

void TstResultManager::decodedName()
{
    QFETCH(QString, received);
    QFETCH(QString, name);
    QCOMPARE(vActivityWebResultManager::decodedName(received), name);
}

void TstResultManager::hongBaoRainResult_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("rank, kind 1") << 1;
    QTest::newRow("award, kind 2") << 2;
}

void TstResultManager::hongBaoRainResult()
{
    QFETCH(int, kind);
    QVERIFY(startServer());
    logIn(QStringLiteral("10001"));
    VRoomPort& room = VLiveSession::room();
    RedEnvelopeRainDataModel* ranking = room.redEnvelopeRainModel(kind);
    // 3 - kind swaps the two rankings: kind 1 gives 2 and kind 2 gives 1.
    RedEnvelopeRainDataModel* other = room.redEnvelopeRainModel(3 - kind);
    // This row must be gone as soon as the request starts, while the one put into the other
    // ranking must survive it.
    ranking->appendData({ QStringLiteral("old"), QString(), QStringLiteral("old"), 1 });
    other->appendData({ QStringLiteral("kept"), QString(), QStringLiteral("kept"), 1 });
    // Watches the ranking during the request and reports inconsistent row signals as test
    // failures. It is attached after the first row is in, so it covers the clearing and the
    // refill.
    QAbstractItemModelTester tester(ranking, QAbstractItemModelTester::FailureReportingMode::QtTest);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    QSignalSpy finished(results, &vActivityWebResultManager::sigRequestDataFinshed);
    QSignalSpy popups(results, &vActivityWebResultManager::sigResultPopup);
    CvLogCapture log;
    const auto outcome = track(results->requestHongBaoRainResult(QStringLiteral("HB1001"), kind));
    // Checked before the event loop runs again: the ranking is emptied within the call itself, not
    // when the reply arrives, so old places are not shown while waiting.
    QCOMPARE(ranking->rowCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    // Neither the request nor the popup it shows writes a line of the manager's.
    QCOMPARE(log.takeLines().filter(QStringLiteral("vActivityWebResultManager")), QStringList());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(popups.count(), 1);
    // The signal's first argument carries the kind, so a listener can tell the rank popup from the
    // award popup.
    QCOMPARE(popups.first().first().toInt(), kind);

    const HongBaoRainResultInfo info = results->hongBaoRainResult(kind);
    QCOMPARE(info.hongbaoId, QStringLiteral("HB1001"));
    QCOMPARE(info.level, 2);
    QCOMPARE(info.userId, QStringLiteral("10001"));
    QCOMPARE(info.userName, QStringLiteral("演示观众"));
    QCOMPARE(info.anchorName, QStringLiteral("演示主播"));
    // The manager stores a full address, the configured picture server followed by the relative
    // path, not the path alone.
    QCOMPARE(info.image, config("ImageResServer") + QStringLiteral("pc/activityRainSkin/hb_award.png"));
    QVERIFY(!info.text.isEmpty());
    // Results are kept per kind, so a reply for one kind must leave the other one empty.
    QCOMPARE(results->hongBaoRainResult(3 - kind).hongbaoId, QString());

    QCOMPARE(ranking->rowCount(), 4);
    QCOMPARE(other->rowCount(), 1);
    const RedEnvelopeRainData first = ranking->getRecord(QStringLiteral("10010"));
    QCOMPARE(first.gotNum, 0);
    QCOMPARE(first.headPath,
             vUserImageInfoManager::getInstance()->getImagePath(QStringLiteral("10010"), E_LoadImage_Avatar));
    // The entry without a picture still has its place and name.
    QVERIFY(!ranking->getRecord(QStringLiteral("10009")).nickName.isEmpty());
    // The fourth and last row, index 3, returns the user id for the default display role. This
    // also pins the order in which the entries were appended.
    QCOMPARE(ranking->data(ranking->index(3, 0)).toString(), QStringLiteral("10009"));
}

void TstResultManager::hongBaoRainFailures_data()
{
    QTest::addColumn<QString>("hongbaoId");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain"); // rejected with the text itself, not a KxPromiseError
    QTest::addColumn<QString>("logged");
    // Without a message body the rejection is the text itself; the unknown rain below is a proper
    // refusal whose code and text both reach the caller.
    QTest::newRow("code 1 without a message")
        << "HB1002" << 1 << "ProtoMessage is null, state = 1" << true
        << "HongBaoRainCmd_getHongBaoRainResultInfo失败: ProtoMessage is null, state = 1";
    QTest::newRow("unknown rain") << "HB9999" << VDevHongBaoRainResultCommands::kUnknownRain << "红包雨不存在" << false
                                  << "HongBaoRainCmd_getHongBaoRainResultInfo fail";
}

// The ranking is emptied before asking and stays so; nothing shows.
void TstResultManager::hongBaoRainFailures()
{
    QFETCH(QString, hongbaoId);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFETCH(QString, logged);
    QVERIFY(startServer());
    logIn(QStringLiteral("10001"));
    RedEnvelopeRainDataModel* ranking = VLiveSession::room().redEnvelopeRainModel(1);
    // A leftover row, so the empty ranking at the end shows that it was cleared and not merely
    // never filled.
    ranking->appendData({ QStringLiteral("old"), QString(), QStringLiteral("old"), 1 });
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    QSignalSpy finished(results, &vActivityWebResultManager::sigRequestDataFinshed);
    QSignalSpy popups(results, &vActivityWebResultManager::sigResultPopup);
    CvLogCapture log;
    const auto outcome = track(results->requestHongBaoRainResult(hongbaoId, 1));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    if (plain) {
        QCOMPARE(outcome->plainText, text);
    } else {
        QCOMPARE(outcome->error.code(), code);
        QCOMPARE(outcome->error.message(), text);
    }
    QVERIFY2(log.joined().contains(logged), qPrintable(log.joined()));
    // The finished signal comes on failure as well, so whoever waits for it is released; the popup
    // signal is what tells success apart.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(popups.count(), 0);
    QCOMPARE(ranking->rowCount(), 0);
}

// ---- Result popups ----

void TstResultManager::resultKindsShownCentred_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("1 rank list") << 1;
    QTest::newRow("2 timed list, nothing received yet") << 2;
    QTest::newRow("3 text") << 3;
    QTest::newRow("4 annual event") << 4;
    QTest::newRow("5 snow-rain failure") << 5;
    QTest::newRow("0 nothing") << 0;
    QTest::newRow("6 nothing") << 6;
}

void TstResultManager::resultKindsShownCentred()
{
    QFETCH(int, kind);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    // One stored result gives the annual-event popup an entry to list. The other kinds do not
    // depend on it, so it is added for every row.
    ActivityEndResult end;
    end.activityType = QStringLiteral("A9");
    end.id = QStringLiteral("L1");
    end.nickName = QStringLiteral("演示观众");
    end.rank = 1;
    results->addActivityEndResult(end);
    QSignalSpy popups(results, &vActivityWebResultManager::sigResultPopup);
    results->showResultPopup(kind);
    // The position in the list equals the kind. Slot 0 holds a null pointer to keep that true,
    // which is why the loop below starts at 1.
    const QList<QWidget*> popup { nullptr,
                                  results->rankResultWidget(),
                                  results->awardResultWidget(),
                                  results->textResultWidget(),
                                  results->annualEventWidget(),
                                  results->snowFaildWidget() };
    // Checks all five popups each time: the requested one is visible and the other four are not,
    // and for kinds 0 and 6 none is.
    for (int k = 1; k < popup.size(); ++k)
        QCOMPARE(popup.at(k)->isVisible(), k == kind);
    QCOMPARE(popups.count(), kind >= 1 && kind <= 5 ? 1 : 0);
    // Needed before the lookup below: kind 0 would yield the null slot and kind 6 lies past the
    // end of the six-element list.
    if (kind < 1 || kind > 5)
        return;
    QWidget* shown = popup.at(kind);
    // Without a parent the position is in screen coordinates, so it can be compared directly with
    // the room rectangle.
    QVERIFY(!shown->parentWidget());
    QCOMPARE(shown->pos(), centredOn(kRoomRect, shown->size()));
    if (kind == 4)
        QCOMPARE(results->annualEventWidget()->results().size(), 1);
}

// ---- Activity-rain results ----

void TstResultManager::rainKindsShownCentred_data()
{
    QTest::addColumn<int>("kind");
    // A positive number names the ranking the obtain widget lists, 0 stands for the miss widget
    // and -1 for no widget at all.
    QTest::addColumn<int>("ranking");
    QTest::newRow("kind 0: awarded, second ranking") << 0 << 2;
    QTest::newRow("kind 1: rank, first ranking") << 1 << 1;
    QTest::newRow("kind 3: miss") << 3 << 0;
    QTest::newRow("kind 2: nothing") << 2 << -1;
}

void TstResultManager::rainKindsShownCentred()
{
    QFETCH(int, kind);
    QFETCH(int, ranking);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->showRainResult(kind, QStringLiteral("a150_fail.png"));
    QWidget* obtain = results->rainObtainWidget();
    QWidget* miss = results->rainMissWidget();
    // For kind 2 this is null, so both comparisons below expect a hidden widget and the test ends
    // there.
    QWidget* shown = ranking > 0 ? obtain : ranking == 0 ? miss : nullptr;
    QCOMPARE(obtain->isVisible(), shown == obtain);
    QCOMPARE(miss->isVisible(), shown == miss);
    if (!shown)
        return;
    QCOMPARE(shown->pos(), centredOn(kRoomRect, shown->size()));
    if (shown == obtain) {
        // The ranking is recognised by the model object itself: kind 0 must be attached to the
        // room's second model and kind 1 to its first.
        QCOMPARE(results->rainObtainWidget()->findChild<QListView*>("listView")->model(),
                 VLiveSession::room().activityRainModel(ranking));
        QVERIFY(results->rainObtainWidget()->closeTimer().isActive());
    }
}

void TstResultManager::rainKindZeroAsksAwarded()
{
    QVERIFY(startServer());
    // This test does not log in, so the server is told to answer the command without a session.
    m_server->setSessionRequired(QStringLiteral("ActivityRainCmd.getRainAwardDetail"), false);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    QSignalSpy finished(results, &vActivityWebResultManager::sigRequestDataFinshed);
    const auto outcome = track(results->requestRainAwardDetail(QStringLiteral("AR1001"), 0));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QCOMPARE(finished.count(), 1);
    const QList<VDevRequest> sent = m_server->requests(QStringLiteral("ActivityRainCmd.getRainAwardDetail"));
    // Kind 0 is sent as awarded = true, and its five entries land in the second model while the
    // first stays empty. Mixing up the two would fill the wrong list.
    QVERIFY(sent.first().message->boolValue(QStringLiteral("awarded")));
    QCOMPARE(VLiveSession::room().activityRainModel(2)->rowCount(), 5);
    QCOMPARE(VLiveSession::room().activityRainModel(1)->rowCount(), 0);
    QVERIFY(results->rainAwardDetail(0).sendThanksMsg);
    // Nothing here asks for the popup: a successful reply shows it.
    QVERIFY(results->rainObtainWidget()->isVisible());
}

// ---- Shared browser ----

void TstResultManager::browserWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("shift");
    QTest::newRow("505: as sltOpenBrowser") << 505 << 0;
    // (505 - 415) / 2 = 45: shifting the left edge by half the lost width keeps the narrower
    // window centred where one 505 wide would be.
    QTest::newRow("415: moved 45 right") << 415 << 45;
}

void TstResultManager::browserWidth()
{
    QFETCH(int, width);
    QFETCH(int, shift);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->sltOpenBrowser(QStringLiteral("activity/a.html"), true);
    VH5PageWindow* browser = results->browser();
    QVERIFY(browser);
    QCOMPARE(browser->width(), 388);
    // Back to the form's width, as the god page leaves it.
    browser->resize(505, browser->height());
    results->sltOpenBrowser(QStringLiteral("activity/a.html"), true);
    // Taken after opening again, because the resize alone does not move the window. It is the
    // reference both rows are measured from.
    const QPoint plain = browser->pos();
    QCOMPARE(plain, centredOn(kRoomRect, browser->size()));
    results->sltOpenBrowserSetWidth(QStringLiteral("activity/a.html"), width, true, false);
    // Opening with a width reuses the existing window instead of making another.
    QCOMPARE(results->browser(), browser);
    QCOMPARE(browser->pos(), plain + QPoint(shift, 0));
    QCOMPARE(browser->width(), width);
    QCOMPARE(browser->height(), 729);
}

void TstResultManager::isInBrowser()
{
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    QWidget outside;
    QVERIFY(!results->isInBrowser(&outside));
    results->sltOpenBrowser(QStringLiteral("activity/a.html"), false, false);
    VH5PageWindow* browser = results->browser();
    vWebLobby* view = browser->findChild<vWebLobby*>();
    QVERIFY(view);
    // Only the web view inside counts as in the browser. The browser window itself, an unrelated
    // widget and a null pointer all give false.
    QVERIFY(results->isInBrowser(view));
    QVERIFY(!results->isInBrowser(browser));
    QVERIFY(!results->isInBrowser(&outside));
    QVERIFY(!results->isInBrowser(nullptr));
}

// 10001 has no god nobility set up: it is set up first and the page plays
// its opening; the second time it does not. No session value reaches the log.
void TstResultManager::godPage()
{
    QVERIFY(startServer());
    useH5Server();
    // The page table is read from the source tree, whose root comes from the CV_SOURCE_DIR
    // environment variable.
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                          + QStringLiteral("/config/dataTable/H5WebConfig.json")));
    VLiveMgr* live = VLiveMgr::getInstance();
    logIn(QStringLiteral("10001"));
    // A distinctive value makes the log check at the end mean something; an empty one would be
    // found in any text.
    live->tickToken = QStringLiteral("tick-5d41402abc4b2a76");
    bool noble = false;
    // The nobility record has to be there before the page is opened. Since finally() runs on
    // success and on failure, the wait below only says that the request is over.
    vUserInfoManager::getInstance()->requestNobleInfo(QStringLiteral("10001")).finally([&noble] { noble = true; });
    QTRY_VERIFY_WITH_TIMEOUT(noble, kWaitMs);
    // Remembered so that a further request, made after the nobility is set up, can be told from
    // those made so far.
    const int nobleAsks = m_server->requests(QStringLiteral("NobleCmd.getNobleInfo")).size();

    CvLogCapture log;
    // Fetched before the signal is emitted, so the manager exists to receive it.
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    emit live->sigOpenGodBrowser();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("ActivityCmd.initGodNobleInfo")).size(), 1, kWaitMs);
    VH5PageWindow* browser = results->browser();
    QVERIFY(browser);
    QCOMPARE(browser->width(), 505);
    QTRY_VERIFY_WITH_TIMEOUT(browser->isVisible(), kWaitMs);
    QWebEngineView* view = browser->findChild<vWebLobby*>();
    QUrlQuery query(view->url());
    QCOMPARE(view->url().path(), QStringLiteral("/h5/noble/god.html"));
    // The page learns its state from the address: not qualified, opening to be played, and the
    // session of the logged-in user.
    QCOMPARE(query.queryItemValue(QStringLiteral("isQualification")), QStringLiteral("false"));
    QCOMPARE(query.queryItemValue(QStringLiteral("isAnimation")), QStringLiteral("true"));
    QCOMPARE(query.queryItemValue(QStringLiteral("sessionId")), config("sessionId"));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests(QStringLiteral("NobleCmd.getNobleInfo")).size() > nobleAsks, kWaitMs);
    saveShot(browser, QStringLiteral("vBrowser-god"));

    // The second opening has to wait until the refreshed record holds status 0; made earlier, it
    // could still see the nobility as not set up.
    QTRY_COMPARE_WITH_TIMEOUT(
        vUserInfoManager::getInstance()->getUserInfo(QStringLiteral("10001"))->getNobleInfo()->godNobleStatus, 0,
        kWaitMs);
    results->sltOpenGodBrowser();
    QTRY_COMPARE_WITH_TIMEOUT(QUrlQuery(view->url()).queryItemValue(QStringLiteral("isAnimation")),
                              QStringLiteral("false"), kWaitMs);
    // Still one: the second opening went straight to the page without setting the nobility up
    // again.
    QCOMPARE(m_server->requests(QStringLiteral("ActivityCmd.initGodNobleInfo")).size(), 1);

    const QString lines = log.joined();
    // Shows that the page address was in fact logged, so the two absence checks that follow cannot
    // pass merely because the log is empty.
    QVERIFY(lines.contains(QStringLiteral("noble/god.html")));
    QVERIFY2(!lines.contains(config("sessionId")), qPrintable(lines));
    QVERIFY2(!lines.contains(live->tickToken), qPrintable(lines));
}

// A god-noble request without an answer opens nothing and writes no line.
namespace {
// A shared browser that only records the pages it is asked to load.
class RecordingPages : public VH5PageWindow
{
public:
    // Only notes the address and loads nothing, so the test can tell an opened page from a window
    // that was merely created.
    void loadUrl(const QString& url, bool) override { loaded << url; }
    QStringList loaded;
};
} // namespace

void TstResultManager::godPageTransportFailure()
{
    QVERIFY(startServer());
    useH5Server();
    logIn(QStringLiteral("10001"));
    bool noble = false;
    vUserInfoManager::getInstance()->requestNobleInfo(QStringLiteral("10001")).finally([&noble] { noble = true; });
    QTRY_VERIFY_WITH_TIMEOUT(noble, kWaitMs);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->setBrowserMaker([] { return new RecordingPages; });
    const QString command = QStringLiteral("ActivityCmd.initGodNobleInfo");
    // The server still records the command but does not answer it, so the request can end only by
    // timing out.
    m_server->setSilent(command, true);
    CvLogCapture log;
    emit VLiveMgr::getInstance()->sigOpenGodBrowser();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(command).size(), 1, kWaitMs);
    // A later request of the same kind times out after the first one.
    int later = 0;
    ActivityCmd_initGodNobleInfo().then([&later](const KxServerResponse& reply) { later = reply.code; });
    // Once the later request has timed out, the first one has had its full time too. Checking
    // earlier would find an empty list simply because nothing had happened yet.
    QTRY_COMPARE_WITH_TIMEOUT(later, KxResultCode::Timeout, kWaitMs);
    const auto* browser = dynamic_cast<RecordingPages*>(results->browser());
    // The window itself does exist; what must be missing is a page in it.
    QVERIFY(browser);
    QCOMPARE(browser->loaded, QStringList());
    QCOMPARE(log.takeLines().filter(QStringLiteral("ActivityCmd_initGodNobleInfo")), QStringList());
}

namespace {
// A shared browser that counts the closes it gets.
class ClosingPages : public VH5PageWindow
{
public:
    // Loading does nothing, so no page ever arrives and the window stays hidden unless the test
    // shows it.
    void loadUrl(const QString&, bool) override { }
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        // Passed on to the base class, so the window still handles its close as usual after being
        // counted.
        VH5PageWindow::closeEvent(event);
    }
};
} // namespace

void TstResultManager::closeBrowserStopsItsPage_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("page still loading, window hidden") << false;
    QTest::newRow("page shown") << true;
}

// Leaving the room closes the shared browser whether or not its page has
// come yet: a page still loading must not show over the next room.
void TstResultManager::closeBrowserStopsItsPage()
{
    QFETCH(bool, shown);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->setBrowserMaker([] { return new ClosingPages; });
    results->sltOpenBrowser(QStringLiteral("activity/a.html"), false, false);
    auto* browser = dynamic_cast<ClosingPages*>(results->browser());
    QVERIFY(browser);
    if (shown) {
        browser->show();
        QVERIFY(QTest::qWaitForWindowExposed(browser));
    }
    results->closeBrowser();
    // Expected in both rows: Qt delivers a close event to a hidden window too, so the close
    // reaches a page that is still loading.
    QCOMPARE(browser->closes, 1);
    QVERIFY(browser->isHidden());
    // Closing hides the shared window but does not delete it, so the manager keeps the same
    // object.
    QCOMPARE(results->browser(), browser);
}

// ---- Stand-alone pages ----

void TstResultManager::openersKeepToTheH5Server_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("page");
    QTest::newRow("relative path") << "a/b.html"
                                   << "http://h5.cv.test/h5/a/b.html";
    // A leading slash replaces the whole path of the server address, so h5 has to be repeated in
    // the text and does not appear twice in the result.
    QTest::newRow("server path") << "/h5/x.html"
                                 << "http://h5.cv.test/h5/x.html";
    // An @ marks user info only in the part after a double slash. Here there is none, so the text
    // is resolved as an ordinary folder name.
    QTest::newRow("user-info text stays a path") << "@x/"
                                                 << "http://h5.cv.test/h5/@x/";
    // Two leading slashes keep the scheme but name a new host, so this leaves the server although
    // it looks like a path. An empty page column means refused.
    QTest::newRow("another host") << "//x"
                                  << "";
    QTest::newRow("another origin") << "https://x"
                                    << "";
    QTest::newRow("script") << "javascript:1"
                            << "";
}

// The openers resolve the text against "H5WebServer"; what leaves it opens nothing.
void TstResultManager::openersKeepToTheH5Server()
{
    QFETCH(QString, text);
    QFETCH(QString, page);
    setConfig("H5WebServer", QStringLiteral("http://h5.cv.test/h5/"));
    VLiveMgr* live = VLiveMgr::getInstance();
    QStringList opened;
    live->setActivityPageHook([&opened](const QString& url, bool) { opened << url; });
    // The return value, the hook's list and the resolved address have to agree: a refused text
    // gives false, no call of the hook and an empty QUrl.
    QCOMPARE(live->openActivityPage(text, true), !page.isEmpty());
    QCOMPARE(opened, page.isEmpty() ? QStringList() : QStringList { page });
    QCOMPARE(vActivityWeb::activityPageUrl(text), QUrl(page));
}

// At most five stand-alone pages; a closed one makes room. Each is 388 px
// wide and centred on the lobby without a room window.
void TstResultManager::activityWebsCapped()
{
    QVERIFY(startServer());
    useH5Server();
    CvLogCapture log;
    // The pages delete themselves when closed. A QPointer turns null at that moment, where a plain
    // pointer would dangle.
    QList<QPointer<VH5PageWindow>> webs;
    for (int i = 0; i < vActivityWebResultManager::kMaxActivityWebs; ++i) {
        webs << vActivityWebResultManager::openActivityWeb(QStringLiteral("activity/rain/award.html"), true, true);
        QVERIFY(webs.last());
        QCOMPARE(webs.last()->size(), QSize(388, 729));
        QCOMPARE(webs.last()->pos(), centredOn(kHallRect, webs.last()->size()));
        QVERIFY(webs.last()->testAttribute(Qt::WA_DeleteOnClose));
    }
    // One more than the limit yields a null pointer and no window.
    QVERIFY(!vActivityWebResultManager::openActivityWeb(QStringLiteral("activity/rain/award.html"), true, true));
    // A refused address makes no window that would hold a place.
    QVERIFY(!vActivityWebResultManager::openActivityWeb(QStringLiteral("https://other.example/x.html"), true, true));
    // Still five after both refusals, so neither the surplus page nor the refused address was
    // counted.
    QCOMPARE(vActivityWebResultManager::openActivityWebCount(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(webs.first()->isVisible(), kWaitMs);
    saveShot(webs.first(), QStringLiteral("vBrowser-activity"));
    webs.first()->close();
    // Deletion follows the close only once events are processed. Waiting for the null pointer
    // makes sure the place is free before the next page is opened.
    QTRY_VERIFY(!webs.first());
    QVERIFY(vActivityWebResultManager::openActivityWeb(QStringLiteral("activity/rain/award.html"), false, false));
    // The second condition covers a missing session id: contains() is true for an empty string,
    // which would fail the check for no reason.
    QVERIFY(!log.joined().contains(config("sessionId")) || config("sessionId").isEmpty());
}

// A page that never asks to close: Esc closes the dialog.
void TstResultManager::activityWebClosesWithoutThePage()
{
    QWidget room;
    room.resize(400, 300);
    room.show();
    // Declared after its parent and so destroyed before it. In the other order the parent would
    // try to delete an object on the stack.
    vActivityWeb page(&room);
    page.show();
    QTest::keyClick(&page, Qt::Key_Escape);
    QVERIFY(page.isHidden());
}

// The local server's rain game loads over the room and asks to be closed.
void TstResultManager::rainGamePageClosesItself()
{
    QVERIFY(startServer());
    useH5Server();
    QWidget room;
    room.resize(900, 600);
    room.show();
    vActivityWeb page(&room);
    page.setGeometry(0, 0, 900, 600);
    page.applySizes(QSize(100, 500), QSize(200, 500), QSize(560, 420));
    // Attached before loading starts, so the finished signal cannot be missed.
    QSignalSpy loaded(&page, &vActivityWeb::sigLoadFinished);
    page.loadWeb(QStringLiteral("activity/rain/game/index.html?activityId=HR1"));
    QVERIFY(loaded.wait(kWaitMs));
    // Set before show(), since Qt applies a change of modality only when a window is shown.
    page.setModal(true);
    page.show();
    saveShot(&page, QStringLiteral("vActivityWeb"));
    // The test closes nothing itself: the window can only become hidden because the loaded game
    // asked for it within the time limit.
    QTRY_VERIFY_WITH_TIMEOUT(page.isHidden(), kWaitMs);
}

// Uses the web-engine variant of the test main, as several tests load real pages. The .moc include
// after it is needed because the Q_OBJECT class is defined in a source file.
CV_WEBENGINE_TEST_MAIN(TstResultManager)
#include "tst_resultmanager.moc"
