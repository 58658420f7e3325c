// The room window's banner, buoy, box, horn and angel pushes, sent by the
// in-process local server (through the room's table or the live manager):
// each push in, the banner tips, title, record, signal or page line out.

#include "ActivityCmd.h"
#include "ActivityInfo.h"
#include "BannerWindow.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "HornInfo.h"
#include "KeptViewerWindow.h"
#include "KxServerResponse.h"
#include "RocketBoxResult.h"
#include "VBannerInfo.h"
#include "VBannerScrollWidget.h"
#include "vBannerTitleMgr.h"
#include "VChatList.h"
#include "VDevAccounts.h"
#include "VDevBannerCommands.h"
#include "VDevServer.h"
#include "VDevVoiceBannerCommands.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VRoomActivities.h"
#include "vSignalsMgr.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Upper limit, in milliseconds, for one wait. The QTRY macros and cvWaitFor end as soon as their
// condition holds, so a passing test does not spend it.
constexpr int kWaitMs = 30000;
// A page view loads its page in the web engine's own processes, slow on a loaded machine.
constexpr int kPageWaitMs = 120000;
// The current room init() sets before each test row. Tests that need the angel room switch to it
// themselves.
const QString kRoom = QStringLiteral("880001");
const QString kViewer = QStringLiteral("10001");
// The demo room with an angel activity.
const QString kAngelRoom = QStringLiteral("880002");
// Push names as handed to send(). The single tip is merged into the banner window's numbers, while
// the list replaces all of them.
const QString kBannerTip = QStringLiteral("ActivityResult.BannerTip");
const QString kBannerTipList = QStringLiteral("ActivityResult.BannerTipList");
const QString kBuoy = QStringLiteral("ActivityResult.RoomBuoyInfo");
const QString kAngel = QStringLiteral("ActivityResult.RoomAngelInfo");
const QString kBlazing = QStringLiteral("ActivityResult.BlazingPublishBroadcast");
// Request names, used to count what the window asked the server and to delay one command's
// replies.
const QString kTipCommand = QStringLiteral("ActivityCmd.getActivityBannerTip");
const QString kAngelCommand = QStringLiteral("ActivityCmd.getRoomAngelInfo");
// Compared both with the manager's current key and with the title widget's object name, so the two
// must stay equal for the angel.
const QString kAngelKey = QStringLiteral("vBannerTitleAngelArrive");
// Text of a last push that marks the end of the lines to look at. No tested message may contain
// it, or chatLinesBefore() would stop too early.
const QString kSentinel = QStringLiteral("哨兵");

QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// Turns the keys into strings so the numbers compare with the row data, which are variant maps: 7
// -> 3 becomes "7" -> 3.
QVariantMap tipsOf(const QMap<int, int>& tips)
{
    QVariantMap map;
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        map.insert(QString::number(it.key()), it.value());
    return map;
}

QVariantMap tip(int id, int tipNum)
{
    return { { "id", id }, { "tipNum", tipNum } };
}

// base is taken by value, so a row can change one field of a shared map without touching the other
// rows. On an equal key the value of more wins: a stage with targetNum 1 merged with targetNum 2
// gives 2.
QVariantMap merged(QVariantMap base, const QVariantMap& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// "H5WebServer:path" in an expected value: that server's address and the path.
QString withServer(const QString& text)
{
    // The colon belongs to the match and is cut off with the name.
    // "H5WebServer:activity/bigshot.html" has an 11-character name, so the path starts at index 12
    // and is joined directly to the configured address.
    for (const char* key : { "H5WebServer", "ImageResServer" }) {
        if (text.startsWith(QLatin1String(key) + QLatin1Char(':')))
            return config(key) + text.mid(int(qstrlen(key)) + 1);
    }
    // Text without one of the two prefixes, the empty string included, comes back unchanged, so
    // callers can pass any expected string through here.
    return text;
}

// Reads a recorded page call, whose first argument is the line as JSON text. Text that does not
// parse gives an empty object, so a later value() lookup finds nothing instead of failing.
QJsonObject lineOf(const QList<QVariant>& call)
{
    return QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
}

// Puts the record under the field names the rows use, so a row can list just the fields it wants
// compared. The JSON in extra becomes a variant map to compare with nested row data.
QVariantMap titleFields(const vBannerTitleInfo& info)
{
    return { { "roomId", info.roomId },         { "currTargetId", info.currTargetId },
             { "leftTime", info.leftTime },     { "targetNum", info.targetNum },
             { "activityId", info.activityId }, { "periodIndex", info.periodIndex },
             { "resource", info.resource },     { "jumpUrl", info.jumpUrl },
             { "userId", info.userId },         { "userName", info.userName },
             { "userIcon", info.userIcon },     { "extra", info.extra.toVariantMap() } };
}

// Run on a window of their own: a window's banner-title manager is made at
// its first title and stays as long as the window, and the angel refresh
// opens the room's status.
bool onOwnWindow()
{
    // The names must match the test slots below. A renamed slot that is not changed here would run
    // on the kept window, where titles() fails at once if a title manager already exists.
    return runningOneOf({ "titles", "secondTitleReplacesFirst", "angelRefresh", "serverAngelPush" });
}

// Leave the server changed for good (a viewer's tips, a room's angel, the
// viewer's room) or open the room's status: the login goes after them.
bool changesTheServer()
{
    // cleanup() ends the whole session after these, so the next init() logs in again. A new test
    // that alters server state past its own end belongs in this list.
    return runningOneOf({ "voiceStripShownAndTipped", "serverTipPush", "serverAngelPush" });
}

} // namespace

// Holds one login and one window that the tests share as long as nothing makes them unfit for the
// next one. A test sends a push through the server, then waits for a visible effect in the window,
// a signal or a page line.
class TstBannerPushes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() and cleanupTestCase() once, and init() and cleanup() around
    // every data row. A slot ending in _data fills the rows of the test with the same name.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void bannerTips_data();
    void bannerTips();
    void voiceStripShownAndTipped();
    void bigShotLevelUp_data();
    void bigShotLevelUp();
    void serverTipPush();
    void titles_data();
    void titles();
    void secondTitleReplacesFirst();
    void angelRefresh_data();
    void angelRefresh();
    void serverAngelPush();
    void boxRecords_data();
    void boxRecords();
    void rocketWinnerLine_data();
    void rocketWinnerLine();
    void hornRecords_data();
    void hornRecords();
    void wishAngelRelayed();
    void godHoldingNotice();
    void blazingLine_data();
    void blazingLine();

private:
    // The kept login and window, made when missing, the window's room pushes connected.
    bool bringUp();
    // The window goes; the login stays for the next one.
    void dropWindow();
    void endSession();
    VLivePanel* panel() const { return m_kept.panel(); }
    VDevServer& server() { return m_kept.server(); }
    // A push the server refuses is recorded as a failure of the running test. QVERIFY returns from
    // the function it stands in, which is why this helper has to be void.
    void send(const QString& name, const QVariantMap& fields) { QVERIFY(server().sendPush(QString(), name, fields)); }
    // Looked up by object name on each call, so no pointer outlives a dropped window. The result
    // is null when the panel has no such child.
    BannerWindow* bannerWindow() const
    {
        return panel()->findChild<BannerWindow*>(QStringLiteral("widgetSmallBanner"));
    }
    // Null until the window's first title push, so callers test it before use while they wait.
    vBannerTitleMgr* titleMgr() const { return panel()->roomActivities().bannerTitleMgr(); }
    // Records the public chat page's lines once it is ready.
    bool spyOnPublicChat();
    // The page lines of the public chat before the sentinel's text line.
    bool chatLinesBefore(int from, QList<QJsonObject>* lines);

    // Owns the login, the server and the window. The accessors above reach through it and need the
    // window or server to be up.
    KeptViewerWindow m_kept;
    // Empty outside the chat tests. It is released before the window, because it watches an object
    // that belongs to the window's chat page.
    std::unique_ptr<QSignalSpy> m_chat;
    // Addresses handed to the activity page hook since the last init(), in the order they came.
    QStringList m_openedPages;
};

void TstBannerPushes::initTestCase()
{
    // Done before the first bringUp(), which already uses the live manager's instance.
    VLiveMgr::install();
    // The signals under test carry these types. QSignalSpy stores arguments as QVariant and can
    // keep such a type only when it is known to the meta-type system.
    qRegisterMetaType<ActivityInfo>();
    qRegisterMetaType<RocketBoxResult>();
    qRegisterMetaType<HornInfo>();
    qRegisterMetaType<VProtoMsgPtr>();
}

void TstBannerPushes::init()
{
    // Must come before bringUp(), which keeps a window that is already there. In the other order
    // the test would get the used window.
    if (onOwnWindow())
        dropWindow();
    QVERIFY(bringUp());
    // Set again for each row, since angelRefresh() moves the live manager to another room and
    // dropping a window clears its room id.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    // The page and request counts checked later, such as exactly one tip request, hold only when
    // nothing from an earlier row is left in these lists.
    m_openedPages.clear();
    server().clearRequests();
}

void TstBannerPushes::cleanup()
{
    // The spy goes first in every path, before the window that holds its sender can go.
    m_chat.reset();
    // After a failure the state of window and server is unknown, so nothing is kept. Without a
    // window there is nothing to tidy up either, and the early return keeps panel() from being
    // used below.
    if (QTest::currentTestFailed() || changesTheServer() || !m_kept.hasWindow()) {
        endSession();
        return;
    }
    // angelRefresh() may have set 2000 ms. The kept server would carry the delay into later tests.
    server().setReplyDelay(kAngelCommand, 0);
    // No reply of this function reaches the next one.
    const bool answered = keptwindow::commandsAnswered(kWaitMs);
    // Comes before the check on purpose: QVERIFY2 leaves the function on failure, and the session
    // with replies still due would stay for the next test.
    if (!answered)
        endSession();
    QVERIFY2(answered, "the commands sent were not answered");
    // The queue takes one notice per user, so an entry left on the kept window would make a later
    // notice for the same user add nothing.
    panel()->roomActivities().clearGodInfo();
    if (onOwnWindow())
        dropWindow();
}

void TstBannerPushes::cleanupTestCase()
{
    endSession();
}

bool TstBannerPushes::bringUp()
{
    // A kept window already has its hook and its push connections. Returning here keeps the set-up
    // below to once per window.
    if (m_kept.hasWindow())
        return true;
    if (!m_kept.up(kWaitMs))
        return false;
    // The lambda captures this and writes to m_openedPages, so the hook must not be called after
    // the test object is gone. The second argument is not recorded.
    VLiveMgr::getInstance()->setActivityPageHook([this](const QString& url, bool) { m_openedPages << url; });
    panel()->connectRoomPushes();
    return true;
}

void TstBannerPushes::dropWindow()
{
    if (!m_kept.hasWindow())
        return;
    // The live manager is reached through its own instance and does not go with the window, so its
    // room id has to be cleared separately.
    VLiveMgr::getInstance()->currentRoomId.clear();
    m_kept.dropWindow();
}

// May run twice in a row, from cleanup() after the last test and then from cleanupTestCase(). The
// login check keeps the second run away from the live manager.
void TstBannerPushes::endSession()
{
    m_chat.reset();
    if (m_kept.hasLogin())
        VLiveMgr::getInstance()->currentRoomId.clear();
    m_kept.drop();
}

bool TstBannerPushes::spyOnPublicChat()
{
    // The panel must have its chat list by now, as the lookup result is used without a check.
    vWebLobby* chat = panel()->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
    // Uses the longer page limit. On a timeout no spy is made, and callers must stop on the false
    // result because m_chat may be empty.
    if (!cvWaitFor([chat] { return chat->pageReady(); }, kPageWaitMs))
        return false;
    // Records only calls made from here on, so a test has to call this before it sends its push. A
    // spy from an earlier call is replaced.
    m_chat = std::make_unique<QSignalSpy>(chat->findChild<WebConnect*>(), &WebConnect::CppToJs);
    return true;
}

// Collects the lines from index from up to, but not including, the first sentinel line. It returns
// false when no sentinel comes in time and then leaves the list untouched.
bool TstBannerPushes::chatLinesBefore(int from, QList<QJsonObject>* lines)
{
    // Looks for the sentinel inside the text rather than as the whole text, so wording or markup
    // around the message does not hide it.
    const auto isSentinel
        = [](const QJsonObject& line) { return line.value(QStringLiteral("text")).toString().contains(kSentinel); };
    // Scans again from the start index on each poll, since the spy grows while the wait lets
    // events run.
    const auto seen = [&] {
        for (int i = from; i < m_chat->size(); ++i) {
            if (isSentinel(lineOf(m_chat->at(i))))
                return true;
        }
        return false;
    };
    if (!cvWaitFor(seen, kWaitMs))
        return false;
    // A sentinel is known to be in the spy here, so the loop ends at it and lines after it are
    // left out.
    lines->clear();
    for (int i = from; i < m_chat->size() && !isSentinel(lineOf(m_chat->at(i))); ++i)
        *lines << lineOf(m_chat->at(i));
    return true;
}

void TstBannerPushes::bannerTips_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("tips"); // of the banner window after
    QTest::addColumn<int>("stripTip"); // the strip's entry of id 7 after
    // The window starts with 9 -> 9. The pushed 7 -> 3 joins it, and the strip, which has an entry
    // for banner 7, takes the 3 as well.
    QTest::newRow("one tip: added to the others")
        << kBannerTip << tip(7, 3) << QVariantMap { { "7", 3 }, { "9", 9 } } << 3;
    // The window accepts the unknown banner 4, while the strip holds only 8 and 7 and stays at -1.
    QTest::newRow("one tip of a banner the strip has not")
        << kBannerTip << tip(4, 2) << QVariantMap { { "4", 2 }, { "9", 9 } } << -1;
    // Fields missing from the message read as zero, so both the id and the number become 0.
    QTest::newRow("one tip without fields: banner 0")
        << kBannerTip << QVariantMap() << QVariantMap { { "0", 0 }, { "9", 9 } } << -1;
    // Both entries are for banner 7: 3 is written first, then 5 replaces it. The starting 9 -> 9
    // is gone, and the strip stays at -1 because a list push does not change it.
    QTest::newRow("list: a later entry of an id wins")
        << kBannerTipList << QVariantMap { { "list", QVariantList { tip(7, 3), tip(7, 5) } } }
        << QVariantMap { { "7", 5 } } << -1;
    // Banner 2 stays in the map with the number 0. A zero is a stored tip number, not a removal.
    QTest::newRow("list: replaces every tip")
        << kBannerTipList << QVariantMap { { "list", QVariantList { tip(1, 1), tip(2, 0) } } }
        << QVariantMap { { "1", 1 }, { "2", 0 } } << -1;
    QTest::newRow("empty list: every tip cleared") << kBannerTipList << QVariantMap() << QVariantMap() << -1;
}

// Push in, the banner window's tip numbers and the strip's entry out.
void TstBannerPushes::bannerTips()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, tips);
    QFETCH(int, stripTip);
    BannerWindow* window = bannerWindow();
    QVERIFY(window);
    // A starting entry that no row pushes. Whether 9 -> 9 survives tells a merge from a
    // replacement.
    window->setTipNums({ { 9, 9 } });
    auto* strip = panel()->findChild<VBannerScrollWidget*>();
    QVERIFY(strip);
    VBannerInfo seven;
    seven.id = 7;
    VBannerInfo eight;
    eight.id = 8;
    // The order matters for the checks below: banner 8 is entry 0 and banner 7 is entry 1.
    strip->requestBannerTips({ eight, seven });
    send(push, fields);
    QTRY_COMPARE_WITH_TIMEOUT(tipsOf(window->tipNums()), tips, kWaitMs);
    QCOMPARE(strip->entries().at(1).tipNum, stripTip);
    // No row pushes banner 8, so its entry must keep -1, the value of an entry without a tip. This
    // catches a tip written to the wrong entry.
    QCOMPARE(strip->entries().at(0).tipNum, -1);
}

// The strip shows with the room's open state; the server's tips reach it
// through its reply and through the window's tip push.
void TstBannerPushes::voiceStripShownAndTipped()
{
    auto* strip = panel()->findChild<VBannerScrollWidget*>();
    QVERIFY(strip);
    // Holds only while no earlier test has opened the room's status on this window, which is why
    // angelRefresh() gets a window of its own.
    QVERIFY(strip->isHidden());
    panel()->sltSetPanelStatusInOpenLive(true, false);
    QVERIFY(!strip->isHidden());
    VBannerInfo entry;
    entry.id = 207;
    strip->requestBannerTips({ entry });
    // 207 has to be one of the demo tips. For a missing key value() gives 0, and the comparison
    // would no longer show that the reply carried a real entry.
    QTRY_COMPARE_WITH_TIMEOUT(strip->entries().at(0).tipNum, VDevVoiceBannerCommands::demoTips().value(207), kWaitMs);
    // The new number must differ from the demo one, or the wait below would pass before the push
    // arrives.
    VDevVoiceBannerCommands::setTip(server(), kViewer, 207, 6);
    QTRY_COMPARE_WITH_TIMEOUT(strip->entries().at(0).tipNum, 6, kWaitMs);
}

void TstBannerPushes::bigShotLevelUp_data()
{
    QTest::addColumn<QString>("detailUrl");
    QTest::addColumn<QString>("opened"); // "" for none
    QTest::newRow("page of the H5 server opened") << "activity/bigshot.html"
                                                  << "H5WebServer:activity/bigshot.html";
    QTest::newRow("no page") << ""
                             << "";
    // In a web address the part before an @ is user information. Joined to a server address
    // without a slash, this text would make other.host the host, so the expected value and the
    // host check both pin the H5 server.
    QTest::newRow("@other.host/ stays on the H5 server") << "@other.host/"
                                                         << "H5WebServer:@other.host/";
    // A leading dot would lengthen the host name if the address had no closing slash. The expected
    // result keeps the whole text as a path.
    QTest::newRow(".other.host/ stays on the H5 server") << ".other.host/x.html"
                                                         << "H5WebServer:.other.host/x.html";
    QTest::newRow("another origin never opened") << "http://127.0.0.2:1/h5/x.html"
                                                 << "";
    QTest::newRow("../ out of the H5 folder never opened") << "../res/x.html"
                                                           << "";
}

// The live manager's level-up push: the page (only of the H5 server) and one
// tip request, whose reply replaces the banner window's tips.
void TstBannerPushes::bigShotLevelUp()
{
    QFETCH(QString, detailUrl);
    QFETCH(QString, opened);
    // A number that must be gone once the reply replaces the tips.
    bannerWindow()->setTipNums({ { 9, 9 } });
    QVariantMap fields;
    // An empty row value leaves the field out of the push altogether.
    if (!detailUrl.isEmpty())
        fields.insert("detailUrl", detailUrl);
    send(QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast"), fields);
    // Waiting for the demo tips shows that the request went out and its reply was handled, so the
    // counts below can be read without another wait.
    QTRY_COMPARE_WITH_TIMEOUT(tipsOf(bannerWindow()->tipNums()), tipsOf(VDevBannerCommands::demoTips()), kWaitMs);
    QCOMPARE(server().requests(kTipCommand).size(), 1);
    QCOMPARE(m_openedPages, opened.isEmpty() ? QStringList() : QStringList { withServer(opened) });
    // Compares the parsed host and not just the text, so an address that begins like the server's
    // but leads elsewhere fails. With no page opened the loop does nothing.
    for (const QString& page : qAsConst(m_openedPages))
        QCOMPARE(QUrl(page).host(), QUrl(config("H5WebServer")).host());
}

// The server changes a viewer's tip: its push and its next tip list agree.
void TstBannerPushes::serverTipPush()
{
    VDevBannerCommands::setBannerTip(server(), kViewer, 7, 4);
    QTRY_COMPARE_WITH_TIMEOUT(bannerWindow()->tipNums().value(7), 4, kWaitMs);
    // Empties the window after the push was seen, so the numbers compared below can only come from
    // the new request.
    bannerWindow()->setTipNums({});
    panel()->refreshBannerTips();
    // The reply should be the demo list with banner 7 at 4, which shows that the server stored the
    // change as well as pushing it.
    QMap<int, int> expected = VDevBannerCommands::demoTips();
    expected.insert(7, 4);
    QTRY_COMPARE_WITH_TIMEOUT(tipsOf(bannerWindow()->tipNums()), tipsOf(expected), kWaitMs);
}

void TstBannerPushes::titles_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("title"); // object name of the current title, "" for none
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QVariantMap>("info"); // of the manager after
    // A complete stage push that is shown. The rows below change one field each, so a difference
    // in the result comes from that field.
    const QVariantMap stage { { "roomId", kRoom },
                              { "currTargetId", "t1" },
                              { "leftTime", qint64(180) },
                              { "targetNum", 1 },
                              { "activityId", "A172" },
                              { "periodIndex", 3 },
                              { "resource", "r" },
                              { "jumpUrl", "activity/buoy.html" },
                              { "userId", "10010" },
                              { "userName", "<b>小红</b>" },
                              { "userIcon", "/head/10010.png" } };
    // Checks every field. Only jumpUrl is changed, by the server address put in front of it. The
    // user name keeps its markup in the record.
    QTest::newRow("buoy: the stage title")
        << kBuoy << stage << "vBannerTitleMidAutumn" << true
        << merged(stage, { { "jumpUrl", "H5WebServer:activity/buoy.html" }, { "extra", QVariantMap() } });
    // A row's info map may be short: only the keys it lists are compared.
    QTest::newRow("buoy: A179 shares the countdown kind")
        << kBuoy << merged(stage, { { "activityId", "A179" } }) << "vBannerTitleMidAutumn" << true
        << QVariantMap { { "activityId", "A179" } };
    // A targetNum of 2 still makes the title and fills the record, but leaves the title hidden.
    // With 1 it is shown.
    QTest::newRow("buoy: a finished stage is not shown")
        << kBuoy << merged(stage, { { "targetNum", 2 } }) << "vBannerTitleMidAutumn" << false
        << QVariantMap { { "targetNum", 2 } };
    // The manager is made even though it gets no title. The info value here is not compared,
    // because the test returns once it has seen that the title is empty.
    QTest::newRow("buoy: an unknown activity has no title")
        << kBuoy << merged(stage, { { "activityId", "A999" } }) << "" << false << QVariantMap { { "activityId", "" } };
    QTest::newRow("buoy: no fields, no title") << kBuoy << QVariantMap() << "" << false << QVariantMap();
    QTest::newRow("buoy: @other.host/ stays on the H5 server")
        << kBuoy << merged(stage, { { "jumpUrl", "@other.host/" } }) << "vBannerTitleMidAutumn" << true
        << QVariantMap { { "jumpUrl", "H5WebServer:@other.host/" } };
    QTest::newRow("buoy: .other.host/ stays on the H5 server")
        << kBuoy << merged(stage, { { "jumpUrl", ".other.host/x.html" } }) << "vBannerTitleMidAutumn" << true
        << QVariantMap { { "jumpUrl", "H5WebServer:.other.host/x.html" } };
    // Only the address is dropped. The title is still made and shown, with an empty jumpUrl in its
    // record.
    QTest::newRow("buoy: ../ out of the H5 folder left out")
        << kBuoy << merged(stage, { { "jumpUrl", "../res/x.html" } }) << "vBannerTitleMidAutumn" << true
        << QVariantMap { { "jumpUrl", "" } };
    QTest::newRow("buoy: another origin left out")
        << kBuoy << merged(stage, { { "jumpUrl", "http://127.0.0.2:1/h5/x.html" } }) << "vBannerTitleMidAutumn" << true
        << QVariantMap { { "jumpUrl", "" } };
    // Both amounts are above 4294967295, the largest unsigned 32-bit value, so a cut to 32 bits
    // anywhere on the way changes them and fails the row.
    const QVariantMap angel { { "roomId", kRoom },
                              { "currentNum", qint64(5000000001) },
                              { "completeNum", qint64(6000000000) },
                              { "status", 1 },
                              { "startNum", 1 } };
    // The angel's fields travel in extra, as JSON, where numbers are doubles. 5000000001 is well
    // below 2^53 and so stays exact.
    QTest::newRow("angel: the star-energy title") << kAngel << angel << kAngelKey << true
                                                  << QVariantMap { { "roomId", kRoom },
                                                                   { "activityId", "" },
                                                                   { "extra",
                                                                     QVariantMap { { "roomId", kRoom },
                                                                                   { "currentNum", 5000000001.0 },
                                                                                   { "completeNum", 6000000000.0 },
                                                                                   { "status", 1 },
                                                                                   { "startNum", 1 } } } };
    QTest::newRow("angel: status 0 is not shown")
        << kAngel << merged(angel, { { "status", 0 } }) << kAngelKey << false << QVariantMap();
    // An angel push without fields still makes the title. It is hidden because a missing status
    // reads as 0, and extra carries the zero values rather than lacking the keys.
    QTest::newRow("angel: no fields, all zero") << kAngel << QVariantMap() << kAngelKey << false
                                                << QVariantMap { { "extra",
                                                                   QVariantMap { { "roomId", "" },
                                                                                 { "currentNum", 0.0 },
                                                                                 { "completeNum", 0.0 },
                                                                                 { "status", 0 },
                                                                                 { "startNum", 0 } } } };
}

// Push in (the buoy through the live manager, the angel through the room's
// table), the banner-title manager's current title and record out.
void TstBannerPushes::titles()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, title);
    QFETCH(bool, shown);
    QFETCH(QVariantMap, info);
    // Each row needs a window that has had no title yet, or the wait for the manager below would
    // pass on an old one.
    QVERIFY(!titleMgr());
    send(push, fields);
    QTRY_VERIFY_WITH_TIMEOUT(titleMgr(), kWaitMs);
    // Compares only whether there is a key. The exact title is checked next by its object name,
    // which differs in role from the key.
    QTRY_COMPARE_WITH_TIMEOUT(titleMgr()->currentKey().isEmpty(), title.isEmpty(), kWaitMs);
    QWidget* current = titleMgr()->currentTitle();
    QCOMPARE(current ? current->objectName() : QString(), title);
    // Manager and title have their own hidden state, and both must follow the expected one.
    QCOMPARE(!titleMgr()->isHidden(), shown);
    if (current)
        QCOMPARE(!current->isHidden(), shown);
    if (title.isEmpty())
        return;
    const QVariantMap got = titleFields(titleMgr()->info());
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        // Only strings can carry a server prefix. Numbers and the nested extra map are compared as
        // they stand.
        const QVariant expected
            = it.value().type() == QVariant::String ? withServer(it.value().toString()) : it.value();
        QVERIFY2(got.value(it.key()) == expected, qPrintable(it.key() + ": " + got.value(it.key()).toString()));
    }
}

// A second activity closes the first title; the angel twice keeps one title.
void TstBannerPushes::secondTitleReplacesFirst()
{
    send(kBuoy, { { "activityId", "A172" }, { "targetNum", 1 }, { "leftTime", qint64(60) } });
    // The expression is evaluated again on each poll, so the manager is tested first while it may
    // still be missing.
    QTRY_VERIFY_WITH_TIMEOUT(titleMgr() && titleMgr()->currentTitle(), kWaitMs);
    QWidget* first = titleMgr()->currentTitle();
    const QVariantMap angel {
        { "roomId", kRoom }, { "currentNum", qint64(1) }, { "completeNum", qint64(10) }, { "status", 1 }
    };
    send(kAngel, angel);
    QTRY_COMPARE_WITH_TIMEOUT(titleMgr()->currentKey(), kAngelKey, kWaitMs);
    QWidget* angelTitle = titleMgr()->currentTitle();
    // The replaced title is hidden, not deleted, so the pointer taken before the second push is
    // still good here.
    QVERIFY(first->isHidden());
    QVERIFY(!angelTitle->isHidden());
    vBannerTitleMgr* manager = titleMgr();
    send(kAngel, merged(angel, { { "currentNum", qint64(2) } }));
    // Waits for the changed number 1 -> 2, the sign that the second angel push was handled.
    // Comparing the pointers earlier would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(titleMgr()->info().extra.value("currentNum").toDouble(), 2.0, kWaitMs);
    QCOMPARE(titleMgr(), manager);
    QCOMPARE(titleMgr()->currentTitle(), angelTitle);
    // One title for the buoy and one for the angel, the hidden one counted. The repeated angel
    // push added none.
    QCOMPARE(titleMgr()->titleCount(), 2);
}

void TstBannerPushes::angelRefresh_data()
{
    QTest::addColumn<bool>("roomChanged");
    QTest::newRow("the room's angel shown") << false;
    QTest::newRow("a reply after a room change dropped") << true;
}

// The window's angel refresh: its reply reaches the angel title, unless the
// room changed while it was under way.
void TstBannerPushes::angelRefresh()
{
    QFETCH(bool, roomChanged);
    // Replaces the room set by init() and has to come before the status is opened, as that is what
    // starts the angel request.
    VLiveMgr::getInstance()->currentRoomId = kAngelRoom;
    // Two seconds keep the reply back long enough for the room change to happen between request
    // and reply.
    server().setReplyDelay(kAngelCommand, roomChanged ? 2000 : 0);
    panel()->sltSetPanelStatusInOpenLive(true, false);
    // The server counts the request when it arrives, before a delayed reply goes out, so from here
    // the request is known to be under way.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kAngelCommand).size(), 1, kWaitMs);
    if (!roomChanged) {
        QTRY_VERIFY_WITH_TIMEOUT(titleMgr() && titleMgr()->currentKey() == kAngelKey, kWaitMs);
        const QVariantMap extra = titleMgr()->info().extra.toVariantMap();
        // The demo angel of this room: 32 of 100 with status 1.
        QCOMPARE(extra.value("currentNum").toInt(), 32);
        QCOMPARE(extra.value("completeNum").toInt(), 100);
        QCOMPARE(extra.value("status").toInt(), 1);
        QCOMPARE(extra.value("roomId").toString(), kAngelRoom);
        QVERIFY(!titleMgr()->isHidden());
        return;
    }
    // Stands for the room change: a reply to a request from the earlier generation must be
    // dropped.
    panel()->advanceRoomGeneration();
    // A request of the same delay sent later is answered after the window's.
    const auto answered = std::make_shared<bool>(false);
    // The flag is shared, not a local captured by reference, because the callback may still run
    // after a timed-out wait has left this function.
    ActivityCmd_getRoomAngelInfo(kAngelRoom).then([answered](const KxServerResponse&) { *answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(*answered, kWaitMs);
    // Either outcome shows the late reply was dropped: no manager was made, or it has no title.
    QVERIFY(!titleMgr() || titleMgr()->currentKey().isEmpty());
}

// The server's angel changes for the room: its push updates the title.
void TstBannerPushes::serverAngelPush()
{
    // Puts the viewer in the angel room first, since the change below is announced for that room.
    server().accounts().setUserRoom(kViewer, kAngelRoom);
    VDevBannerCommands::setRoomAngel(server(), kAngelRoom, { { "currentNum", qint64(100) }, { "status", 2 } });
    QTRY_VERIFY_WITH_TIMEOUT(titleMgr() && titleMgr()->currentKey() == kAngelKey, kWaitMs);
    QCOMPARE(titleMgr()->info().extra.value("currentNum").toInt(), 100);
    QCOMPARE(titleMgr()->info().extra.value("status").toInt(), 2);
    // The change named only currentNum and status, so the old completeNum of 100 must still be in
    // the push.
    QCOMPARE(titleMgr()->info().extra.value("completeNum").toInt(), 100);
}

void TstBannerPushes::boxRecords_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantList>("info"); // boxNum, overTime, isOpen, boxId
    QTest::newRow("every field") << QVariantMap {
        { "boxNum", 3 }, { "overTime", 45 }, { "isOpen", false }, { "boxId", "b1" }
    } << QVariantList { 3, 45, false, "b1" };
    // A missing flag reads as open here, unlike the missing numbers, which read as 0.
    QTest::newRow("no open flag: open") << QVariantMap { { "boxNum", 1 }, { "overTime", 5 }, { "boxId", "b2" } }
                                        << QVariantList { 1, 5, true, "b2" };
    QTest::newRow("no fields") << QVariantMap() << QVariantList { 0, 0, true, "" };
}

// The rocket box push becomes the live manager's box record.
void TstBannerPushes::boxRecords()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantList, info);
    // Made before the push goes out, so the signal cannot be missed.
    QSignalSpy spy(VLiveMgr::getInstance(), &VLiveMgr::sigRocketBoxInfoUpdate);
    send(QStringLiteral("ActivityResult.RoomACRocketBoxInfoVo"), fields);
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, kWaitMs);
    const auto box = spy.first().first().value<ActivityInfo>();
    // The extra parentheses are needed: the preprocessor would take the commas inside the braces
    // as separators of the macro's arguments.
    QCOMPARE((QVariantList { box.boxNum, box.overTime, box.isOpen, box.boxId }), info);
}

void TstBannerPushes::rocketWinnerLine_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("nickName"); // of the record
    QTest::addColumn<QString>("text"); // part of the chat line
    // The name is percent-encoded UTF-8: %E5%B0%8F is 小 and %E7%BA%A2 is 红.
    QTest::newRow("an encoded name decoded") << QVariantMap { { "awardId", "G01" },
                                                              { "awardNum", 2 },
                                                              { "userId", "10010" },
                                                              { "nickName", "%E5%B0%8F%E7%BA%A2" } }
                                             << "小红"
                                             << "小红抢到了";
    // One name in two forms: the record holds the decoded text with its real angle brackets, while
    // the chat line has them as entities so that the page shows them as text.
    QTest::newRow("a name with markup shown as text") << QVariantMap { { "awardId", "G01" },
                                                                       { "awardNum", 1 },
                                                                       { "userId", "10010" },
                                                                       { "nickName", "%3Cimg%20src%3Dx%3E" } }
                                                      << "<img src=x>"
                                                      << "&lt;img src=x&gt;抢到了";
}

// The rocket-box winner: the window's record and its chat line.
void TstBannerPushes::rocketWinnerLine()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, nickName);
    QFETCH(QString, text);
    // Has to come before the push, as the chat spy records nothing that was sent earlier.
    QVERIFY(spyOnPublicChat());
    QSignalSpy spy(panel(), &VLivePanel::sigRocketBoxResult);
    send(QStringLiteral("ActivityResult.OpenBoxResult"), fields);
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, kWaitMs);
    const auto result = spy.first().first().value<RocketBoxResult>();
    QCOMPARE(result.nickName, nickName);
    QCOMPARE(result.userId, fields.value("userId").toString());
    QCOMPARE(result.awardId, fields.value("awardId").toString());
    QCOMPARE(result.awardNum, fields.value("awardNum").toInt());
    // Searches every recorded line for the text, because the page may get other calls and the line
    // holds more than the expected part.
    const auto lineCame = [&] {
        for (const QList<QVariant>& call : *m_chat) {
            if (lineOf(call).value(QStringLiteral("text")).toString().contains(text))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(lineCame(), kWaitMs);
}

void TstBannerPushes::hornRecords_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("info"); // userId, nickName, content, roomId, giftId
    QTest::addColumn<QStringList>("logged");
    // The content is percent-encoded UTF-8 for 你好. The rows with plain text show that decoding
    // leaves text without percent signs as it is.
    const QVariantMap horn { { "userId", "10010" },
                             { "nickName", "小红" },
                             { "content", "%E4%BD%A0%E5%A5%BD" },
                             { "roomId", kRoom },
                             { "giftId", "G01" } };
    QTest::newRow("mall horn: decoded, gift kept")
        << "ActivityResult.HornBroadcast" << horn << QStringList { "10010", "小红", "你好", kRoom, "G01" }
        << QStringList { "商城喊话消息 \"10010\" \"小红\" \"你好\"" };
    QTest::newRow("mall horn: plain text unchanged")
        << "ActivityResult.HornBroadcast" << merged(horn, { { "content", "hi there" } })
        << QStringList { "10010", "小红", "hi there", kRoom, "G01" } << QStringList { "商城喊话消息" };
    QTest::newRow("mall horn: plain UTF-8 text unchanged")
        << "ActivityResult.HornBroadcast" << merged(horn, { { "content", "你好 hi" } })
        << QStringList { "10010", "小红", "你好 hi", kRoom, "G01" } << QStringList { "商城喊话消息" };
    // The same horn without the gift field, whose record must then have an empty gift id.
    QVariantMap annual = horn;
    annual.remove("giftId");
    QTest::newRow("annual horn: no gift id")
        << "ActivityResult.AnnualCeremonyHornVo" << annual << QStringList { "10010", "小红", "你好", kRoom, "" }
        << QStringList { "千里传音广播", "千里传音公屏消息 \"10010\" \"小红\" \"你好\"" };
    QTest::newRow("annual horn: plain UTF-8 text unchanged")
        << "ActivityResult.AnnualCeremonyHornVo" << merged(annual, { { "content", "千里 传音" } })
        << QStringList { "10010", "小红", "千里 传音", kRoom, "" } << QStringList { "千里传音公屏消息" };
}

// The horn pushes become the window's horn records.
void TstBannerPushes::hornRecords()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, info);
    QFETCH(QStringList, logged);
    // Both signals are watched, so the test sees which one fired and that the other did not.
    QSignalSpy mall(panel(), &VLivePanel::sigHornBroadcast);
    QSignalSpy annual(panel(), &VLivePanel::sigThousandBroadcast);
    // Starts before the push so that the log lines written while it is handled are caught.
    CvLogCapture log;
    send(push, fields);
    QTRY_COMPARE_WITH_TIMEOUT(mall.size() + annual.size(), 1, kWaitMs);
    for (const QString& line : logged)
        QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(line), qPrintable(line), kWaitMs);
    // "ActivityResult.HornBroadcast" has this ending and must raise the mall signal.
    // "ActivityResult.AnnualCeremonyHornVo" has not, and the total of 1 above then means the
    // annual signal fired.
    QCOMPARE(mall.size(), push.endsWith(QLatin1String("HornBroadcast")) ? 1 : 0);
    const auto horn = (mall.isEmpty() ? annual : mall).first().first().value<HornInfo>();
    QCOMPARE((QStringList { horn.userId, horn.nickName, horn.content, horn.roomId, horn.giftId }), info);
}

// The wish angel goes to the signal hub as it came.
void TstBannerPushes::wishAngelRelayed()
{
    QSignalSpy spy(vSignalsMgr::getInstance(), &vSignalsMgr::sigWishAngelInfoBroadcast);
    send(QStringLiteral("ActivityResult.WishAngelInfo"), {});
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, kWaitMs);
    const auto message = spy.first().first().value<VProtoMsgPtr>();
    // The push carries no fields, so the check is that a message object arrived with the signal.
    QVERIFY(message);
}

// The live manager hands the god-nobility notice to the activity part.
void TstBannerPushes::godHoldingNotice()
{
    const VRoomActivities& part = panel()->roomActivities();
    // One notice a user: a user queued already would add none.
    const int queued = part.godQueue().size();
    const QVariantMap info {
        { "userId", "10010" }, { "notifyScene", 1 }, { "notifyText", "<b>[]</b>" }, { "params", QStringList { "x" } }
    };
    send(QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast"),
         { { "notifies", QVariantList { QVariantMap { { "surplusSeconds", 30 }, { "notifyInfo", info } } } } });
    QTRY_COMPARE_WITH_TIMEOUT(part.godQueue().size(), queued + 1, kWaitMs);
    // The new notice is put at the end of the queue, so last() is the one sent here.
    QCOMPARE(part.godQueue().last().userId, QStringLiteral("10010"));
}

void TstBannerPushes::blazingLine_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("line");
    QTest::addColumn<bool>("withPage");
    const QString page = QLatin1String(VDevBannerCommands::kAngelRankPage);
    // Expected in every row, whatever becomes of the page address: the line's type and its bubble
    // picture on the image server.
    const QVariantMap base { { "type", 38 }, { "bubbleUrl", "ImageResServer:pc/bubble/angelArriveResultBubble.png" } };
    QTest::newRow("award line with its rank page")
        << QVariantMap { { "message", "天使降临" }, { "awardedRankH5Url", page } }
        << merged(base, { { "text", "天使降临" }, { "awardedH5Url", "H5WebServer:" + page } }) << true;
    // Lists only the escaped text. That the page address is present is still checked, through
    // withPage.
    QTest::newRow("markup in the message shown as text")
        << QVariantMap { { "message", "<img src=x onerror=y>" }, { "awardedRankH5Url", page } }
        << merged(base, { { "text", "&lt;img src=x onerror=y&gt;" } }) << true;
    QTest::newRow("@other.host/ stays on the H5 server")
        << QVariantMap { { "message", "m" }, { "awardedRankH5Url", "@other.host/" } }
        << merged(base, { { "text", "m" }, { "awardedH5Url", "H5WebServer:@other.host/" } }) << true;
    QTest::newRow(".other.host/ stays on the H5 server")
        << QVariantMap { { "message", "m" }, { "awardedRankH5Url", ".other.host/x.html" } }
        << merged(base, { { "text", "m" }, { "awardedH5Url", "H5WebServer:.other.host/x.html" } }) << true;
    // A refused address leaves the key out of the line instead of sending it empty, which is what
    // false stands for.
    QTest::newRow("../ out of the H5 folder left out")
        << QVariantMap { { "message", "m" }, { "awardedRankH5Url", "../res/x.html" } }
        << merged(base, { { "text", "m" } }) << false;
    QTest::newRow("another origin left out")
        << QVariantMap { { "message", "m" }, { "awardedRankH5Url", "http://127.0.0.2:1/h5/x.html" } }
        << merged(base, { { "text", "m" } }) << false;
}

// The angel award push: one public chat line.
void TstBannerPushes::blazingLine()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, line);
    QFETCH(bool, withPage);
    QVERIFY(spyOnPublicChat());
    send(kBlazing, fields);
    // Sent after the tested push, so once its line shows up the first push has had its turn. That
    // lets the test count the lines without waiting a fixed time for extra ones.
    send(kBlazing, { { "message", kSentinel } });
    QList<QJsonObject> lines;
    // Starts at 0 because the spy was made in this test and holds no older lines.
    QVERIFY(chatLinesBefore(0, &lines));
    QCOMPARE(lines.size(), 1);
    for (auto it = line.cbegin(); it != line.cend(); ++it) {
        const QVariant expected
            = it.value().type() == QVariant::String ? withServer(it.value().toString()) : it.value();
        // On a mismatch the message prints the whole line, not just the one field.
        QVERIFY2(lines.first().value(it.key()).toVariant() == expected,
                 qPrintable(it.key() + ": " + QString::fromUtf8(QJsonDocument(lines.first()).toJson())));
    }
    // Tests for the key itself, since a lookup of a missing key would read much like an empty
    // address.
    QCOMPARE(lines.first().contains(QStringLiteral("awardedH5Url")), withPage);
}

CV_WEBENGINE_TEST_MAIN(TstBannerPushes)
#include "tst_bannerpushes.moc"
