// The room window's lucky-dragon, headline and vote pushes, sent by the
// in-process local server: each push in, the dragon widgets, the headline
// popups, the page line, the vote menu and the vote result window out.

#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "KeptPanelSession.h"
#include "kxUtility.h"
#include "LoginChainFixture.h"
#include "vActivityWebResultManager.h"
#include "VChatList.h"
#include "VDevAccounts.h"
#include "VDevDragonCommands.h"
#include "VDevRoomVotes.h"
#include "VDevServer.h"
#include "vDragonButton.h"
#include "vDragonOver.h"
#include "vDragonTitle.h"
#include "VGlobalConfig.h"
#include "VH5PageWindow.h"
#include "vH5WebConfigMgr.h"
#include "vHeadLineBanner.h"
#include "vHeadlineTextResult.h"
#include "vHeadlineWebResult.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "voteMenu.h"
#include "VProtoBufMessage.h"
#include "VRoomActivities.h"
#include "vRoomInfoManager.h"
#include "vSignalsMgr.h"
#include "vTextFram.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vVoteResult.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <memory>

namespace {

// Upper bound in milliseconds for a single wait. Waits end as soon as their condition holds, so
// the 30 seconds are spent only when something does not happen.
constexpr int kWaitMs = 30000;
const QString kRoom = QStringLiteral("880001");
// enterRoomState() puts this user among the room's online users. The dragon rows depend on it: a
// push naming 10002 counts as in the room, one naming 10099 does not.
const QString kInRoom = QStringLiteral("10002");
const QString kRank = QStringLiteral("ActivityResult.DragonTempleRankBroadcast");
const QString kTopOne = QStringLiteral("ActivityResult.DragonRankTopOneBroadcast");
const QString kJoin = QStringLiteral("ActivityResult.DragonTempleJoinBroadcast");
const QString kResult = QStringLiteral("ActivityResult.DragonResultBroadcast");
const QString kVote = QStringLiteral("RoomResult.RoomVoteBroadcast");
const QString kTicket = QStringLiteral("RoomResult.JoinVoteTicketBroadcast");
const QString kPartResult = QStringLiteral("HeadLineResult.ParticipateResultBroadcast");
const QString kPartUser = QStringLiteral("HeadLineResult.ParticipateUserBroadcast");
// Marks settle()'s own push. linesSince() drops lines with exactly this message, so a test push
// must not use it as its message: its line would be lost and settle() could end too early.
const QString kSentinel = QStringLiteral("哨兵");
const QString kCloakedVoter = QStringLiteral("20010");

// Read at each call and not kept in a constant, so an expected address follows what the
// configuration holds at that moment.
QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The first argument of a recorded CppToJs call is the line as JSON text. Text that is no JSON
// object gives an empty object, which linesSince() still counts as a line.
QJsonObject lineOf(const QList<QVariant>& call)
{
    return QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
}

// The avatar path follows from the id: "10010" gives "/head/10010.png". Without a nick name the
// key is still there, with an empty text.
QVariantMap user(const QString& userId, const QString& nickName = QString())
{
    return { { "userId", userId }, { "nickName", nickName }, { "avatar", "/head/" + userId + ".png" } };
}

// Only the first user varies. Whether that user is in the room decides whether the title shows, so
// the rows differ by passing 10002 or 10099.
QVariantMap rankPush(const QString& userId)
{
    return { { "remainSecond", 3700 },
             { "differ", 5 },
             { "score", 99 },
             { "subScore", 7 },
             { "url", "activity/dragon/index.html" },
             { "userInfo", user(userId) },
             { "subUserInfo", user("10010") } };
}

// The second user and the first lucky user have names of more than five characters, the other
// lucky user has a single letter. One push thus covers shortened and unshortened names, and the
// markup in the second user's name covers plain text display.
QVariantMap resultPush(const QString& userId, const QString& nickName)
{
    return { { "dragonScore", 50000 },
             { "userInfo", user(userId, nickName) },
             { "subUserInfo", user("10010", "<i>首席</i>") },
             { "userList", QVariantList { user("20001", "幸运用户一号很长"), user("20002", "b") } } };
}

QString voteBubble()
{
    return config("ImageResServer") + QStringLiteral("app/images/bubble/bubble_qp_tpwf.png");
}

// Closes the activity browser and waits for its blank page: a page still
// loading when it closed would show it again.
bool closeActivityBrowser(int waitMs)
{
    // No browser, or one without a web view, has nothing to wait for and counts as closed.
    VH5PageWindow* browser = vActivityWebResultManager::getInstance()->browser();
    auto* view = browser ? browser->findChild<QWebEngineView*>() : nullptr;
    if (!view)
        return true;
    // A load that ends late can show the window again after it was closed. The loop then closes it
    // once more and leaves only when the window is still hidden after the blank page has come.
    do {
        // Made before close(), so that a loadFinished emitted during close() is recorded too.
        QSignalSpy finished(view, &QWebEngineView::loadFinished);
        browser->close();
        // wait() reports only a signal that arrives while it waits. One that came during close()
        // makes it time out although the load has ended, hence the second look at the spy; only an
        // empty spy is a failure.
        if (!finished.wait(waitMs) && finished.isEmpty())
            return false;
        // The loadFinished seen above may belong to the page that was loading before the close, so
        // the address itself has to be the blank one.
        if (!QTest::qWaitFor([view] { return view->url() == QUrl(QStringLiteral("about:blank")); }, waitMs))
            return false;
    } while (browser->isVisible());
    return true;
}

} // namespace

// Starting a session is slow work, so one viewer, server and room window serve several functions.
// init() takes over the kept session or builds a new one, cleanup() keeps it only after a passed
// function whose changes could be undone. A new test function must therefore leave nothing behind
// that undoFunctionChanges() does not reset, or be named in cleanup() or needsNewWindow().
class TstDragonVotePushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void dragonSequences_data();
    void dragonSequences();
    void dragonResultShowsNamesAsText();
    void dragonDemoResults_data();
    void dragonDemoResults();
    void dragonPages_data();
    void dragonPages();
    void dragonNoteGoesWithTheRoom();
    void headlineLines();
    void headlinePopups_data();
    void headlinePopups();
    void headlineBanner();
    void voteLines_data();
    void voteLines();
    void voteDuringPlayback();
    void ticketLines_data();
    void ticketLines();
    void voteResultReplacedInsideItsOwnSignal();
    void ticketCastOnTheServer();

private:
    // Needs a running session: m_fixture is null before startSession() and after endSession().
    VDevServer& server() { return m_fixture->server(); }
    // QVERIFY here returns from send() alone. A push that could not be sent marks the test as
    // failed, but the calling function runs on to its next check.
    void send(const QString& name, const QVariantMap& fields) { QVERIFY(server().sendPush(QString(), name, fields)); }
    // Waits until the pushes sent before have been handled.
    bool settle();
    vWebLobby* publicChat() const { return publicChatPage(*m_panel); }
    VRoomActivities& part() const { return m_panel->roomActivities(); }
    // The page lines since from, without the sentinel's.
    QList<QJsonObject> linesSince(int from) const;
    // The viewer logged in and a room window with its chat page ready and the room's pushes.
    void startSession();
    void endSession();
    // The room every function starts in.
    void enterRoomState();
    // The running function checks popups of the window that only a new window lacks.
    bool needsNewWindow() const;
    // Undoes what a function changed; false when something did not end.
    bool undoFunctionChanges();

    // Members are destroyed in reverse order, so the spy goes first, then the window, then the
    // fixture with the server. endSession() resets them in the same order; keep the declarations
    // this way round.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // Records what goes to the public chat page. Tests note its size before they send and hand
    // that number to linesSince(), so earlier lines do not count.
    std::unique_ptr<QSignalSpy> m_chat;
    KeptPanelSession m_session;
};

void TstDragonVotePushes::init()
{
    // Qt Test calls init() before every data row, not once per function, so a row can get a new
    // window because the row before it made a popup. take() comes first: needsNewWindow() is asked
    // only about a session that was kept.
    if (!m_session.take() || needsNewWindow()) {
        endSession();
        startSession();
        // A failed QVERIFY leaves only startSession(). Without this check init() would go on with
        // a window that may not exist.
        if (QTest::currentTestFailed())
            return;
    }
    // Needed for a kept session too, since a function may have changed the live state:
    // voteDuringPlayback leaves playback set to true.
    enterRoomState();
    // Commands are settled before the request list is emptied. In the other order a late request
    // of the previous function could land in the new list and upset exact counts such as the
    // single getRoomVoteSubjectInfo in ticketLines.
    QVERIFY(settleCommands(kWaitMs));
    server().clearRequests();
    m_chat = std::make_unique<QSignalSpy>(publicChat()->findChild<WebConnect*>(), &WebConnect::CppToJs);
}

void TstDragonVotePushes::cleanup()
{
    m_chat.reset();
    // These leave what no cleanup here undoes: the room closed by the window,
    // a vote running on the server with the viewer in its room.
    const bool leavesTheRoom = runningOneOf({ "dragonNoteGoesWithTheRoom", "ticketCastOnTheServer" });
    // The conditions are checked from left to right, so nothing is undone after a failure: the
    // window's state is unknown then and the whole session goes. Undoing can itself fail, which
    // also ends the session.
    if (!QTest::currentTestFailed() && !leavesTheRoom && undoFunctionChanges())
        m_session.keep();
    else
        endSession();
}

void TstDragonVotePushes::initTestCase()
{
    // Runs once before the first init(), so the manager is installed before enterRoomState() asks
    // for its instance.
    VLiveMgr::install();
}

void TstDragonVotePushes::cleanupTestCase()
{
    // Ends the session that the last function's cleanup() may have kept; with none left
    // endSession() does nothing.
    endSession();
}

void TstDragonVotePushes::startSession()
{
    // The fixture is stored first because endSession() takes it as the sign that a session exists.
    // If a later step fails, what was built so far is still torn down.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    enterRoomState();
    // The path is built from the CV_SOURCE_DIR environment variable. With the variable unset it
    // would begin at "/config", so the test has to be run with it.
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                          + QStringLiteral("/config/dataTable/H5WebConfig.json")));
    // The tests read lines on their way to the chat page, so the page has to be ready before the
    // room's pushes are connected in the next step.
    QTRY_VERIFY_WITH_TIMEOUT(publicChat()->pageReady(), kWaitMs);
    m_panel->connectRoomPushes();
}

void TstDragonVotePushes::endSession()
{
    m_chat.reset();
    // Makes a second call harmless: init() calls this before each new session, also when cleanup()
    // has already ended the old one.
    if (!m_fixture)
        return;
    // The live state is cleared while the window still exists. Then the window goes before the
    // server stops, and the shared instances are reset before the fixture object is released.
    VLiveMgr::getInstance()->currentRoomId.clear();
    VLiveMgr::getInstance()->playback = false;
    m_panel.reset();
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstDragonVotePushes::enterRoomState()
{
    // The room id is held in two places, the configuration and the live manager, and both have to
    // name the same room. This runs at the start of a session and again before every function, so
    // it must stay repeatable.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kRoom;
    live->roomType = 1;
    live->playback = false;
    vRoomInfoManager::getInstance()->addOnlineUser(kRoom, kInRoom);
}

// Works row by row. In voteLines the row "1 started" makes no result window, so "2 ended" runs in
// the same session; "2 ended" makes one, so "3 ended by a user" gets a new window. Functions not
// named here accept popups left from before.
bool TstDragonVotePushes::needsNewWindow() const
{
    if (!m_panel)
        return false;
    // The vote result window and the headline popups, once made, stay with the window.
    if (runningOneOf({ "voteLines", "voteDuringPlayback" }))
        return part().voteResult() != nullptr;
    if (runningOneOf({ "headlinePopups" }))
        return part().headlineWebResult() || part().headlineTextResult();
    return false;
}

bool TstDragonVotePushes::undoFunctionChanges()
{
    // False makes cleanup() end the session, so a browser page that does not come to rest cannot
    // reach into the next function.
    if (!m_panel || !closeActivityBrowser(kWaitMs))
        return false;
    // New dragon widgets, as the window's construction makes them.
    for (QWidget* dragon :
         { static_cast<QWidget*>(part().dragonTitle()), static_cast<QWidget*>(part().dragonTopOneTitle()),
           static_cast<QWidget*>(part().dragonOver()), static_cast<QWidget*>(part().dragonButton()) })
        delete dragon;
    // Nothing may use the four dragon accessors between the deletes and this call. Hiding the
    // widgets would not be enough: the title keeps its active state and the button its address
    // after they close, and dragonSequences expects both to start clear.
    part().initDragon();
    // A popup is null as long as no push has made it. Those that exist are only hidden; functions
    // that need them not to exist get a new window through needsNewWindow().
    for (QWidget* popup :
         { static_cast<QWidget*>(part().headlineWebResult()), static_cast<QWidget*>(part().headlineTextResult()) }) {
        if (popup)
            popup->hide();
    }
    // The vote menu is shared beyond the window and spaces its requests in time. A request still
    // waiting from one ticketLines row would add to the exact counts of the next.
    voteMenu::getInstance()->resetVoteInfoRequest();
    // The room window is left out here and hidden in the next step, so it stays alive for the kept
    // session. Functions therefore start with a hidden window and call show() themselves where
    // visibility matters.
    closeShownWindows({ m_panel.get() });
    m_panel->hide();
    return true;
}

// Sends one more push whose line is recognisable and waits for that line. Pushes are handled in
// the order sent, so when it appears the earlier ones are done. This covers handling only:
// requests to the server, page loads and pictures that follow from a push need their own wait.
bool TstDragonVotePushes::settle()
{
    // Taken before anything is sent, so the sentinel of an earlier settle() cannot end this one.
    const int from = m_chat->size();
    // A hidden room window keeps its lines from the page until it shows.
    if (publicChat()->holdsLines())
        m_panel->show();
    if (!server().sendPush(QString(), kPartResult, { { "targetId", "s" }, { "message", kSentinel } }))
        return false;
    return QTest::qWaitFor(
        [&] {
            for (int i = from; i < m_chat->size(); ++i) {
                if (lineOf(m_chat->at(i)).value(QStringLiteral("message")) == kSentinel)
                    return true;
            }
            return false;
        },
        kWaitMs);
}

// Keeps the order of arrival. Lines without a message, such as the vote lines, pass the filter,
// since a missing value differs from the sentinel.
QList<QJsonObject> TstDragonVotePushes::linesSince(int from) const
{
    QList<QJsonObject> lines;
    for (int i = from; i < m_chat->size(); ++i) {
        const QJsonObject line = lineOf(m_chat->at(i));
        if (line.value(QStringLiteral("message")) != kSentinel)
            lines << line;
    }
    return lines;
}

using PushList = QList<QPair<QString, QVariantMap>>;
// addColumn and QFETCH need the type known to Qt's meta types. The alias is needed as well: the
// macro takes one argument, and the comma inside QPair would split it.
Q_DECLARE_METATYPE(PushList)

void TstDragonVotePushes::dragonSequences_data()
{
    QTest::addColumn<PushList>("pushes");
    QTest::addColumn<bool>("titleShown");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<QString>("buttonUrl");
    QTest::addColumn<bool>("topOneShown");
    QTest::addColumn<bool>("overShown");
    // The two helpers build whole pushes, so a row reads as the sequence in which the server sends
    // them; the order within a row is what is being tested.
    const auto join = [](const QString& url) { return qMakePair(kJoin, QVariantMap { { "url", url } }); };
    const auto rank = [](const QString& userId) { return qMakePair(kRank, rankPush(userId)); };
    const QString page = QStringLiteral("activity/dragon/index.html");
    QTest::newRow("rank in the room: title active")
        << PushList { rank(kInRoom) } << true << true << false << "" << false << false;
    QTest::newRow("rank, join: the button with the page")
        << PushList { rank(kInRoom), join(page) } << true << true << true << page << false << false;
    // The address is kept as the push gives it; the click resolves it (see dragonPages).
    QTest::newRow("join page \"@other.host/\": kept as given")
        << PushList { rank(kInRoom), join("@other.host/x.html") } << true << true << true << "@other.host/x.html"
        << false << false;
    QTest::newRow("join page of another origin: kept as given")
        << PushList { rank(kInRoom), join("https://other.example/x.html") } << true << true << true
        << "https://other.example/x.html" << false << false;
    // A join counts only while the title is active. No rank has come here, so the button stays
    // hidden and its address empty.
    QTest::newRow("join before any rank: nothing")
        << PushList { join(page) } << false << false << false << "" << false << false;
    // Closing hides but does not clear: the title is no longer shown yet still active, and the
    // hidden button keeps the page it got from the join.
    QTest::newRow("rank not in the room closes title and button")
        << PushList { rank(kInRoom), join(page), rank("10099") } << false << true << false << page << false << false;
    // The counterpart of the row before: with no earlier rank in the room the title was never
    // active, so the join that follows is ignored and leaves no address.
    QTest::newRow("rank not in the room; a following join does nothing")
        << PushList { rank("10099"), join(page) } << false << false << false << "" << false << false;
    QTest::newRow("rank without userInfo: title made, nothing shown")
        << PushList { qMakePair(kRank, QVariantMap { { "remainSecond", 10 } }) } << false << false << false << ""
        << false << false;
    // Winner 10099 is not in the room, so no popup shows, yet the result still ends the round: the
    // title turns inactive and the join after it is ignored.
    QTest::newRow("result: title inactive, a join shows no button")
        << PushList { rank(kInRoom), qMakePair(kResult, resultPush("10099", "w")), join(page) } << false << false
        << false << "" << false << false;
    // A result without userInfo only makes the popup: what is shown stays.
    QTest::newRow("result without userInfo keeps the shown popup")
        << PushList { rank(kInRoom), qMakePair(kResult, resultPush(kInRoom, "w")),
                      qMakePair(kResult, QVariantMap { { "dragonScore", 1 } }) }
        << false << false << false << "" << false << true;
    // Same sequence as the inactive row above but with no winner in the result. The title stays
    // active, so the join is accepted and shows the button.
    QTest::newRow("result without userInfo keeps the title active")
        << PushList { rank(kInRoom), qMakePair(kResult, QVariantMap { { "dragonScore", 1 } }), join(page) } << true
        << true << true << page << false << false;
    QTest::newRow("result for a winner in the room: the popup")
        << PushList { rank(kInRoom), qMakePair(kResult, resultPush(kInRoom, "w")) } << false << false << false << ""
        << false << true;
    // These two rows send the same pushes in opposite order. A rank and then a top one leaves both
    // titles shown; a top one and then a rank leaves only the rank's title.
    QTest::newRow("top one closes nothing")
        << PushList { rank(kInRoom), qMakePair(kTopOne, QVariantMap { { "remainSecond", 60 } }) } << true << true
        << false << "" << true << false;
    QTest::newRow("a later rank closes the top one")
        << PushList { qMakePair(kTopOne, QVariantMap { { "remainSecond", 60 } }), rank(kInRoom) } << true << true
        << false << "" << false << false;
}

// A push sequence in, the dragon widgets' state out.
void TstDragonVotePushes::dragonSequences()
{
    QFETCH(PushList, pushes);
    QFETCH(bool, titleShown);
    QFETCH(bool, active);
    QFETCH(bool, buttonShown);
    QFETCH(QString, buttonUrl);
    QFETCH(bool, topOneShown);
    QFETCH(bool, overShown);
    // isVisible() is false for a child of a hidden window, so without this all the rows expecting
    // something shown would fail.
    m_panel->show();
    for (const auto& push : pushes)
        send(push.first, push.second);
    QVERIFY(settle());
    VRoomActivities& dragon = part();
    // The rows that send no valid rank rely on the widgets existing from the window's
    // construction; this check guards the calls below.
    QVERIFY(dragon.dragonTitle());
    QCOMPARE(dragon.dragonTitle()->isVisible(), titleShown);
    QCOMPARE(dragon.dragonTitle()->isActive(), active);
    QCOMPARE(dragon.dragonButton()->isVisible(), buttonShown);
    QCOMPARE(dragon.dragonButton()->url(), buttonUrl);
    QCOMPARE(dragon.dragonTopOneTitle()->isVisible(), topOneShown);
    QCOMPARE(dragon.dragonOver()->isVisible(), overShown);
    // Positions are compared in all rows, also for hidden widgets, because pos() does not depend
    // on visibility.
    QCOMPARE(dragon.dragonTitle()->pos(), QPoint(890, 130));
    QCOMPARE(dragon.dragonButton()->pos(), QPoint(1020, 585));
    QCOMPARE(dragon.dragonOver()->pos(), QPoint(512, 158));
}

// Names with markup are shown as text; long ones shortened.
void TstDragonVotePushes::dragonResultShowsNamesAsText()
{
    m_panel->show();
    send(kResult, resultPush(kInRoom, "<b>x</b>"));
    QVERIFY(settle());
    vDragonOver* over = part().dragonOver();
    QVERIFY(over->isVisible());
    // Names are cut to five characters plus dots, counting markup as ordinary characters:
    // "<b>x</b>" keeps "<b>x<". The one-letter lucky name stays whole.
    QCOMPARE(over->titleText(), QStringLiteral("恭喜<b>x<...\n成为神龙尊者，获得"));
    QCOMPARE(over->chiefText(), QStringLiteral("<i>首席..."));
    QCOMPARE(over->luckyNames(), QStringList({ "幸运用户一...", "b" }));
    // QLabel guesses the format by default and would render a text that looks like markup, so
    // every label of the popup has to be set to plain text.
    for (QLabel* label : over->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(over->hadAward());
}

void TstDragonVotePushes::dragonDemoResults_data()
{
    QTest::addColumn<int>("luckyCount");
    QTest::addColumn<QStringList>("lucky"); // the two slots' texts
    QTest::newRow("none") << 0 << QStringList { "", "" };
    QTest::newRow("one") << 1 << QStringList { "演示观众", "" };
    QTest::newRow("two") << 2 << QStringList { "演示观众", "小红" };
    // The popup has two name slots, but luckyNames() still holds all three names:
    // dragonDemoResults compares its size with luckyCount and the slots with these two texts.
    QTest::newRow("three: the third has no slot") << 3 << QStringList { "演示观众", "小红" };
}

// The local server's result pushes of 0 to 3 lucky users, shown for the room's anchor.
void TstDragonVotePushes::dragonDemoResults()
{
    QFETCH(int, luckyCount);
    QFETCH(QStringList, lucky);
    m_panel->show();
    // The winner is the user in the room, otherwise the popup would stay hidden.
    send(kResult, VDevDragonCommands::resultFields(luckyCount, kInRoom));
    QVERIFY(settle());
    vDragonOver* over = part().dragonOver();
    QVERIFY(over->isVisible());
    QCOMPARE(over->chiefText(), QStringLiteral("贵族小王子"));
    QCOMPARE(over->luckyNames().size(), luckyCount);
    // isVisibleTo() asks whether the label would show with the popup, so it reads the label's own
    // state. The label belongs to the case of no lucky users only.
    QCOMPARE(over->findChild<QLabel*>(QStringLiteral("label_no"))->isVisibleTo(over), luckyCount == 0);
    QCOMPARE(over->findChild<QLabel*>(QStringLiteral("label_four_text1"))->text(), lucky.at(0));
    QCOMPARE(over->findChild<QLabel*>(QStringLiteral("label_four_text2"))->text(), lucky.at(1));
    // The picture is loaded after the popup has shown, so it is waited for. With no lucky user
    // there is no first picture to expect.
    if (luckyCount > 0) {
        QLabel* first = over->findChild<QLabel*>(QStringLiteral("label_four_pic1"));
        QTRY_VERIFY_WITH_TIMEOUT(!first->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    }
}

void TstDragonVotePushes::dragonPages_data()
{
    QTest::addColumn<QString>("url");
    // A data function runs before the first row's init(), when there may be no session and no
    // server address yet. The rows therefore carry a mark that dragonPages() replaces.
    QTest::addColumn<QString>("opened"); // "H5:" stands for the H5 server's address
    QTest::addColumn<bool>("dropped"); // refused by the browser
    QTest::newRow("the local server's join page") << QString::fromLatin1(VDevDragonCommands::kJoinPage)
                                                  << "H5:" + QLatin1String(VDevDragonCommands::kJoinPage) << false;
    QTest::newRow("\"@other.host/\": a path of the H5 server") << "@other.host/x.html"
                                                               << "H5:@other.host/x.html" << false;
    QTest::newRow("\".other.host/\": a path of the H5 server") << ".other.host/x.html"
                                                               << "H5:.other.host/x.html" << false;
    // Read as a link on its own, a leading "//" names a host. The expected text is the H5 server's
    // address followed by the url unchanged, so the choice depends only on the url not starting
    // with "http".
    QTest::newRow("\"//other.host/\": a path of the H5 server") << "//other.host/x.html"
                                                                << "H5://other.host/x.html" << false;
    QTest::newRow("another origin: passed on, dropped") << "https://other.example/x.html"
                                                        << "https://other.example/x.html" << true;
    QTest::newRow("the local server's foreign address: dropped")
        << QString::fromLatin1(VDevDragonCommands::kForeignPage)
        << QString::fromLatin1(VDevDragonCommands::kForeignPage) << true;
}

// The entry button's click: a page not starting with "http" after the H5 server's address
// opens half size; the activity browser refuses any other origin and stays hidden.
void TstDragonVotePushes::dragonPages()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    QFETCH(bool, dropped);
    // mid(3) drops the mark's three characters: "H5:@other.host/x.html" becomes the server's
    // address followed by "@other.host/x.html".
    if (opened.startsWith(QLatin1String("H5:")))
        opened = config("H5WebServer") + opened.mid(3);
    m_panel->show();
    // The join alone would not show the button; the rank has to make the title active first.
    send(kRank, rankPush(kInRoom));
    send(kJoin, VDevDragonCommands::joinFields(url));
    QVERIFY(settle());
    vDragonButton* entry = part().dragonButton();
    QVERIFY(entry->isVisible());
    QSignalSpy pages(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    // Looks the browser up anew at each call, because it may not exist before the first click.
    // Without one the result is an empty address.
    const auto requested = [] {
        VH5PageWindow* browser = vActivityWebResultManager::getInstance()->browser();
        auto* view = browser ? browser->findChild<QWebEngineView*>() : nullptr;
        return view ? view->page()->requestedUrl() : QUrl();
    };
    // Compared with the address after the click instead of a fixed value: in a kept session the
    // view may already have been used by an earlier row.
    const QUrl before = requested();
    entry->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0), (QList<QVariant> { opened, true, false }));
    VH5PageWindow* browser = vActivityWebResultManager::getInstance()->browser();
    QVERIFY(browser);
    if (dropped) {
        // Refused: the view is asked for nothing and the window stays hidden.
        QCOMPARE(requested(), before);
        QVERIFY(!browser->isVisible());
        return;
    }
    // Only the local server's own join page is followed to its HTTP request and the shown window.
    // The other accepted rows end with the address passed in the signal.
    if (url == QLatin1String(VDevDragonCommands::kJoinPage)) {
        QTRY_VERIFY_WITH_TIMEOUT(!server().httpRequests(QStringLiteral("/h5/") + url).isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(browser->isVisible(), kWaitMs);
    }
}

// The top-one note lives in the room window: closing the room closes its
// title, and the note goes with the text countdown.
void TstDragonVotePushes::dragonNoteGoesWithTheRoom()
{
    m_panel->show();
    send(kTopOne, VDevDragonCommands::topOneFields(600, true));
    QVERIFY(settle());
    vDragonTitle* topOne = part().dragonTopOneTitle();
    QVERIFY(topOne->isVisible());
    // Calls the slot by name through the meta object, which gives false when there is no such
    // slot.
    QVERIFY(QMetaObject::invokeMethod(topOne, "onClicked"));
    QVERIFY(topOne->textFrame()->isVisible());
    QCOMPARE(topOne->textFrame()->parentWidget(), static_cast<QWidget*>(m_panel.get()));
    // Sent as the live manager's signal. This leaves the room closed in a way that is not undone,
    // so cleanup() names this function and ends its session.
    emit VLiveMgr::getInstance()->sigCloseLiveRoom(false);
    QTRY_VERIFY_WITH_TIMEOUT(!topOne->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!topOne->textFrame()->isVisible(), kWaitMs);
}

// The participation result's line, texts kept for the page to show as text.
void TstDragonVotePushes::headlineLines()
{
    const int from = m_chat->size();
    send(kPartResult, { { "targetId", "880002" }, { "message", "<img src=x>恭喜" } });
    QVERIFY(settle());
    const QList<QJsonObject> lines = linesSince(from);
    QCOMPARE(lines.size(), 1);
    // The whole object is compared, so an additional or missing key fails too, and the markup has
    // to arrive unescaped.
    QCOMPARE(lines.first(),
             QJsonObject({ { "type", 21 }, { "targetId", "880002" }, { "message", "<img src=x>恭喜" } }));
}

void TstDragonVotePushes::headlinePopups_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("text"); // the list's line; empty: the list not shown
    QTest::newRow("awarded") << QVariantMap { { "awarded", true }, { "targetId", kRoom } } << true
                             << QStringLiteral("恭喜获得本轮头条奖励");
    QTest::newRow("no awarded field: awarded")
        << QVariantMap { { "targetId", kRoom } } << true << QStringLiteral("恭喜获得本轮头条奖励");
    // The server is asked here as well but refuses the target, so the row expects a request and no
    // list.
    QTest::newRow("awarded, unknown target: refused, no list")
        << QVariantMap { { "targetId", "nobody" } } << true << "";
    QTest::newRow("not awarded: the text result")
        << QVariantMap { { "awarded", false }, { "targetId", kRoom } } << false << "";
}

// Awarded: the list asks the server for the target and shows; not awarded: the text result.
void TstDragonVotePushes::headlinePopups()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, asked);
    QFETCH(QString, text);
    m_panel->show();
    // Made before the push, so a toast that comes while settle() waits is counted.
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    send(kPartUser, fields);
    QVERIFY(settle());
    // The web result must not exist at all, not merely be hidden. That holds only in a window
    // where no earlier row has made it, which needsNewWindow() sees to.
    if (!asked) {
        QVERIFY(part().headlineTextResult());
        QVERIFY(part().headlineTextResult()->isVisible());
        QVERIFY(!part().headlineWebResult());
        QCOMPARE(server().requests(QStringLiteral("HeadLineCmd.getParticipateResultInfo")).size(), 0);
        return;
    }
    QVERIFY(part().headlineWebResult());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("HeadLineCmd.getParticipateResultInfo")).size(), 1,
                              kWaitMs);
    vHeadlineWebResult* list = part().headlineWebResult();
    // The toast shows that the refusal has arrived. Checking the hidden list before it would pass
    // even if the list were about to open.
    if (text.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kWaitMs);
        QVERIFY(list->isHidden());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), kWaitMs);
    QCOMPARE(list->resultText(), text);
    QCOMPARE(list->rankNames().size(), 2);
    QCOMPARE(list->imageUrl(),
             config("ImageResServer") + QStringLiteral("rn/images/pkv/activity/award/headline_award.png"));
}

void TstDragonVotePushes::headlineBanner()
{
    auto* banner = m_panel->findChild<vHeadLineBanner*>(QStringLiteral("widget_headLine"));
    QVERIFY(banner);
    send(QStringLiteral("HeadLineResult.HeadLineRoomComponent"),
         { { "rank", 4 },
           { "prevScoreGap", 12345 },
           { "bufferTime", false },
           { "openUrl", "activity/headline/index.html" } });
    QVERIFY(settle());
    QCOMPARE(banner->bannerText(), QStringLiteral("头条榜第4名"));
    QCOMPARE(banner->headLineInfo().openUrl, QStringLiteral("activity/headline/index.html"));
    // The second push carries a remaining time, and the banner changes from the rank to a
    // countdown: 9000 milliseconds read as "9s", and rank 2 does not appear in the text.
    send(QStringLiteral("HeadLineResult.HeadLineRoomComponent"), { { "rank", 2 }, { "leftTime", 9000 } });
    QVERIFY(settle());
    QCOMPARE(banner->bannerText(), QStringLiteral("高光时刻:9s"));
}

void TstDragonVotePushes::voteLines_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("resultMade");
    QTest::addColumn<bool>("bannerLoaded");
    // The nick name and title contain characters special to HTML, and the expected lines hold them
    // escaped exactly once: "谁&唱" becomes "谁&amp;唱".
    const QVariantMap vote { { "voteId", "V1" },
                             { "roomId", kRoom },
                             { "userId", "10002" },
                             { "nickName", "<b>主播</b>" },
                             { "title", "谁&唱" } };
    // Copies the common fields and adds the type, so the rows differ in nothing else. The last row
    // uses the fields as they are, without a type.
    const auto with = [&](int type) {
        QVariantMap fields = vote;
        fields.insert("type", type);
        return fields;
    };
    QTest::newRow("1 started")
        << with(1)
        << "<p span style=\"color:#0EF2D1;\">&lt;b&gt;主播&lt;/b&gt;<span style=\"color:#FFFFFF;\"> 发起了投票 </span>"
           "<span style=\"color:#FFDB65;\">谁&amp;唱</span></p>"
        << false << true;
    // Types 2 and 3 end a vote and make the result window. Types 1 and 4 load the banner only, and
    // other types do neither but still write a line with empty text.
    QTest::newRow("2 ended") << with(
        2) << "<p span style=\"color:#FFDB65;\">谁&amp;唱<span style=\"color:#FFFFFF;\"> 已结束</span></p>"
                             << true << true;
    QTest::newRow("3 ended by a user")
        << with(3)
        << "<p span style=\"color:#0EF2D1;\">&lt;b&gt;主播&lt;/b&gt;<span style=\"color:#FFFFFF;\"> 已结束 </span>"
           "<span style=\"color:#FFDB65;\">谁&amp;唱</span></p>"
        << true << true;
    QTest::newRow("4 stopped")
        << with(4)
        << "<p span style=\"color:#FFFFFF;\">系统提示：投票内容中含有违规信息，为维护绿色直播环境，"
           "已停止投票和访问</span></p>"
        << false << true;
    QTest::newRow("other type: empty line") << with(7) << "" << false << false;
    QTest::newRow("no type: empty line") << vote << "" << false << false;
}

// Each vote push writes its line (also an empty one); ends replace the result window.
void TstDragonVotePushes::voteLines()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, text);
    QFETCH(bool, resultMade);
    QFETCH(bool, bannerLoaded);
    const QPointer<vVoteResult> before = part().voteResult();
    // resultMade can be read from the pointer only if no result window was there before the push.
    QCOMPARE(before.data(), static_cast<vVoteResult*>(nullptr));
    const int from = m_chat->size();
    // Starts capturing before the push, since the banner load is recognised by its log text alone.
    CvLogCapture log;
    send(kVote, fields);
    QVERIFY(settle());
    const QList<QJsonObject> lines = linesSince(from);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().value("type").toInt(), 25);
    QCOMPARE(lines.first().value("text").toString(), text);
    QCOMPARE(lines.first().value("bubbleUrl").toString(), voteBubble());
    // A push without a type compares as 0 on both sides, because a missing value converts to 0.
    QCOMPARE(lines.first().value("voteType").toInt(), fields.value("type").toInt());
    QCOMPARE(part().voteResult() != nullptr, resultMade);
    // Without a parent the window is not deleted along with the room window's children.
    if (resultMade)
        QVERIFY(part().voteResult()->parent() == nullptr);
    const bool loaded = log.joined().contains(QLatin1String("load banner: "));
    QCOMPARE(loaded, bannerLoaded);
}

// During playback neither vote push has an effect.
void TstDragonVotePushes::voteDuringPlayback()
{
    VLiveMgr::getInstance()->playback = true;
    const int from = m_chat->size();
    CvLogCapture log;
    send(kVote, { { "type", 2 }, { "title", "t" } });
    send(kTicket, { { "subjectType", 1 }, { "content", "c" }, { "ticketNum", 3 } });
    QVERIFY(settle());
    // settle() has succeeded by now, so pushes are still handled during playback. No line
    // therefore means that the two votes were skipped, not that they are late.
    QCOMPARE(linesSince(from).size(), 0);
    // Skipped without a line of its own.
    QVERIFY2(!log.joined().contains(QLatin1String("vote push")), qPrintable(log.joined()));
    QVERIFY(!part().voteResult());
    QCOMPARE(server().requests(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo")).size(), 0);
}

void TstDragonVotePushes::ticketLines_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("text");
    const QString name = QStringLiteral("<p span style=\"color:#0EF2D1;\">&lt;i&gt;粉&lt;/i&gt;</span>");
    const auto number
        = [](const QString& n) { return QStringLiteral("<span style = \"color:#FFDB65;\">%1</span></p>").arg(n); };
    const QVariantMap base { { "voteId", "V1" },
                             { "roomId", kRoom },
                             { "userId", "10001" },
                             { "nickName", "<i>粉</i>" },
                             { "content", "A<B" } };
    // Takes the three values that decide the line: the subject type picks the sentence and the
    // colour of the content, the free flag picks the wording, the ticket number is shown at the
    // end.
    const auto with = [&](int subject, qint64 tickets, bool free) {
        QVariantMap fields = base;
        fields.insert("subjectType", subject);
        fields.insert("ticketNum", tickets);
        fields.insert("isFreeTicket", free);
        return fields;
    };
    const QString gold = QStringLiteral("<span style = \"color:#FFDB65;\">A&lt;B</span>");
    const QString teal = QStringLiteral("<span style = \"color:#0EF2D1;\">A&lt;B</span>");
    // The places are filled with %1 the name, %2 the content, %3 the number and %4 the wording.
    // The arg() call with four texts replaces them in one pass, so a percent sign in an inserted
    // text is not taken for another place.
    const QString chose
        = QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 选择了 </span>%2"
                         "</span><span style=\"color:#FFFFFF;\"> %4 </span>%3");
    const QString anchor
        = QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 为主播 </span>%2"
                         "</span><span style=\"color:#FFFFFF;\"> %4 </span>%3");
    // The expected number comes from createNumber() itself, so these rows check where it stands in
    // the line, not how it is drawn.
    const QString three = kxUtility::createNumber(3);
    // The line names the voter as the push does, whatever the user record wears.
    QVariantMap cloaked = with(2, 3, false);
    cloaked.insert("userId", kCloakedVoter);
    QTest::newRow("anchor, a voter whose record wears the cloak")
        << cloaked << anchor.arg(name, teal, number(three), QStringLiteral("贡献了"));
    QTest::newRow("subject, free") << with(1, 3, true)
                                   << chose.arg(name, gold, number(three), QStringLiteral("并贡献了友情票"));
    QTest::newRow("subject, paid") << with(1, 3, false)
                                   << chose.arg(name, gold, number(three), QStringLiteral("并贡献了"));
    QTest::newRow("anchor, free") << with(2, 3, true)
                                  << anchor.arg(name, teal, number(three), QStringLiteral("贡献了友情票"));
    QTest::newRow("anchor, paid") << with(2, 3, false)
                                  << anchor.arg(name, teal, number(three), QStringLiteral("贡献了"));
    QTest::newRow("zero tickets") << with(
        1, 0, false) << chose.arg(name, gold, number(kxUtility::createNumber(0)), QStringLiteral("并贡献了"));
    QTest::newRow("other subject: empty line") << with(5, 3, false) << "";
}

// A cast ticket writes its text line and asks for the running vote once.
void TstDragonVotePushes::ticketLines()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, text);
    // The cloaked record is present in every row, but only the first row's voter has this id. Its
    // line has to match the uncloaked "anchor, paid" row, which shows that the record does not
    // alter the name.
    auto cloaked = QSharedPointer<vUserInfo>::create(kCloakedVoter);
    cloaked->setWarriorCloak(true);
    vUserInfoManager::getInstance()->addUserInfo(cloaked);
    const int from = m_chat->size();
    send(kTicket, fields);
    QVERIFY(settle());
    const QList<QJsonObject> lines = linesSince(from);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().value("text").toString(), text);
    QCOMPARE(lines.first().value("bubbleUrl").toString(), voteBubble());
    // The first ticket asks at once. The request travels apart from the chat line, so settle()
    // does not cover it.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo")).size(), 1, kWaitMs);
    // A burst within the second: one more request when the second is over.
    send(kTicket, fields);
    send(kTicket, fields);
    QVERIFY(settle());
    // The two tickets above must join into one delayed request: the total goes from 1 to 2, not to
    // 3. The count is read only once no request is waiting any more.
    QTRY_VERIFY_WITH_TIMEOUT(!voteMenu::getInstance()->voteInfoPending(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo")).size(), 2, kWaitMs);
}

// A vote end while the previous result window's own signal runs: the old
// window lives until its signal returns, then goes.
void TstDragonVotePushes::voteResultReplacedInsideItsOwnSignal()
{
    send(kVote, { { "type", 2 }, { "title", "t" } });
    QVERIFY(settle());
    // A QPointer turns null when the window is deleted, which is how the checks below tell a
    // living window from a deleted one.
    const QPointer<vVoteResult> first = part().voteResult();
    QVERIFY(first);
    auto* close = first->findChild<QPushButton*>(QStringLiteral("pushButton_close"));
    QVERIFY(close);
    bool replaced = false;
    // Runs inside click(), so the captured locals are still alive. A QVERIFY in here leaves only
    // the lambda, which is why replaced is set before those checks.
    connect(close, &QPushButton::clicked, this, [&] {
        const VProtoMsgPtr end = VProtoBufMessage::createByTypeName(QStringLiteral("RoomResult.RoomVoteBroadcast"));
        end->setInt32(QStringLiteral("type"), 3);
        // The handler is called directly, because a push from the server would arrive only after
        // the click had returned and the replacement would not fall inside the signal.
        m_panel->handleRoomVoteBroadcast(end);
        replaced = true;
        QVERIFY(first);
        // Reads from the old window after it was replaced, to make sure the object itself is still
        // usable and not only the pointer.
        QVERIFY(first->objectName() == QLatin1String("vVoteResult"));
    });
    close->click();
    QVERIFY(replaced);
    QVERIFY(part().voteResult() != first.data());
    // The old window is deleted later, from the event loop, so it has to be waited for. The new
    // one must outlive it.
    QTRY_VERIFY(!first);
    QVERIFY(part().voteResult());
}

// The viewer casts a free ticket on the server: the room's push writes the line.
void TstDragonVotePushes::ticketCastOnTheServer()
{
    // Places the viewer's account in the room on the server's side; the state set by
    // enterRoomState() is the viewer's alone.
    server().accounts().setUserRoom(QStringLiteral("10001"), kRoom);
    VDevRoomVotes::Spec spec;
    spec.title = QStringLiteral("谁唱得好");
    spec.options = { { QStringLiteral("<b>甲</b>"), QString(), 0 }, { QStringLiteral("乙"), QString(), 0 } };
    VDevRoomVotes::startVote(server(), kRoom, spec);
    const QStringList ids = VDevRoomVotes::optionIds(server(), kRoom);
    QCOMPARE(ids.size(), 2);
    const int from = m_chat->size();
    // Shared with the callback, so an answer that comes after the wait has timed out does not
    // write to a variable that is gone.
    const auto done = std::make_shared<bool>(false);
    VLiveMgr::getInstance()->subjectVote(kRoom, ids.first()).then([done] { *done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(*done, kWaitMs);
    // Looks for the escaped option name and the free ticket wording together, since the room may
    // write other lines about the vote as well.
    const auto lineCame = [&] {
        for (const QJsonObject& line : linesSince(from)) {
            const QString text = line.value("text").toString();
            if (text.contains(QStringLiteral("&lt;b&gt;甲&lt;/b&gt;"))
                && text.contains(QStringLiteral("并贡献了友情票")))
                return true;
        }
        return false;
    };
    // The lines seen so far name the failure below.
    const bool came = QTest::qWaitFor(lineCame, kWaitMs);
    QStringList texts;
    for (const QJsonObject& line : linesSince(from))
        texts << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
    QVERIFY2(came, qPrintable(texts.join(QLatin1Char('\n'))));
    // The push also makes the viewer ask for the running vote. The check is for at least one
    // request, as starting the vote may have caused one of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo")).isEmpty(), kWaitMs);
}

CV_WEBENGINE_TEST_MAIN(TstDragonVotePushes)
#include "tst_dragonvotepushes.moc"
