// The multi-anchor manager on its own: the seat table over three videos, the
// bomb signal, the public-chat lines with their escaping, score changes and
// the retry of failed cross-room links.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "ITRTCVideoRenderCallback.h"
#include "kxTRTCController.h"
#include "MultiMicGameInfo.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vMicSeatOverlays.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiAnchorMgr.h"
#include "vMultiMicBeatFlowersResultIconWidget.h"
#include "vMultiMicWaitingWidget.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The retries in these tests run after 50 ms, so this limit just gives a slow machine enough time.
constexpr int kWaitMs = 30000;
// The session names this user as the room's anchor while the configured userId is the viewer
// below. ownSeatShowsTheExitButton makes both the same to test an anchor's own seat.
const QString kHome = QStringLiteral("10002");
const QString kViewer = QStringLiteral("10001");

// Satisfies the manager's need for a render callback and drops the frames, since no test looks at
// video content.
class NoRender : public liteav::ITRTCVideoRenderCallback
{
public:
    void onRenderVideoFrame(const char*, liteav::TRTCVideoStreamType, liteav::TRTCVideoFrame*) override { }
};

// Derives the scores from the seat number so that expected values can be read off: seat 2 has
// score 200 and bomb score 2. A boomState of -1 means no outcome yet.
MultiMicSeatInfo seat(const QString& userId, int micSeq, int boomState = -1)
{
    MultiMicSeatInfo info;
    info.userId = userId;
    info.userName = QStringLiteral("主播") + userId;
    info.score = micSeq * 100;
    info.boomScore = micSeq;
    info.micSeq = micSeq;
    info.boomState = boomState;
    return info;
}

// joinCount is passed apart from the seats, so a test can describe a room with free seats, with
// more seats than participants or with none at all.
MultiMicRoomInfo room(int joinCount, int state, const QVector<MultiMicSeatInfo>& seats)
{
    MultiMicRoomInfo info;
    info.joinCount = joinCount;
    info.state = state;
    info.gameId = QStringLiteral("drumFlower");
    info.micInfos = seats;
    return info;
}

// What a seat view shows: "user|title|badge|waiting look", the look "-" for
// no cover, "wait" or "sofa"; "untouched" for a view that got no pendant.
QString seatLook(VideoRender* view)
{
    auto* pendant = view->findChild<vMultiAnchorConnectMicCornerPendantWidget*>();
    // The seat update puts a pendant on the views it handles, so a missing pendant shows that the
    // view was left alone.
    if (!pendant)
        return QStringLiteral("untouched");
    const QString style = pendant->titleStyleSheet();
    // Cuts the badge out of the picture path: of ".../multiAnchorConnectMic/two.png" the first
    // section call leaves "two.png" and what follows, the second keeps "two".
    const QString badge = style.section(QStringLiteral("multiAnchorConnectMic/"), 1).section(QLatin1Char('.'), 0, 0);
    auto* cover = view->findChild<vMultiMicWaitingWidget*>();
    QString look = QStringLiteral("-");
    // A cover may exist and be hidden once somebody is seated, so its visibility counts and not
    // its presence. Views are not shown here, which is why visibility is asked relative to the
    // view.
    if (cover && cover->isVisibleTo(view))
        look = cover->textShown() ? QStringLiteral("wait") : QStringLiteral("sofa");
    return QStringLiteral("%1|%2|%3|%4").arg(view->userId(), pendant->titleText(), badge, look);
}

// The signal's first argument is a JSON object and the line's markup is in its "text" field. The
// index must be below the number of recorded signals.
QString lineText(const QSignalSpy& lines, int index)
{
    return lines.at(index).at(0).value<QJsonObject>().value(QStringLiteral("text")).toString();
}

// The live manager's side: the cross-room links asked for.
class LinksLive : public CvLiveDouble
{
public:
    // Repeated requests for one user are kept as separate entries, so a link tried twice would be
    // noticed.
    QStringList links;

    void connectAnchorRoom(const QString& anchorId) override { links << anchorId; }
};

} // namespace

// The tests drive the manager by direct calls and by signals of the video controller, then read
// the result from three places: the overlays on the views, the manager's signals and the links
// recorded by the live double. No server is involved.
class TstMultiAnchorMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void updateSeats_data();
    void updateSeats();
    void seatsOfAnIdleManagerWithOnlyWhenActive();
    void ownSeatShowsTheExitButton_data();
    void ownSeatShowsTheExitButton();
    void seatVideosOpened();
    void boomSignal_data();
    void boomSignal();
    void pubChatLineOncePerKindUntilEnd();
    void pubChatLineTexts_data();
    void pubChatLineTexts();
    void createdStatePostsTheInvite();
    void scoreChanges_data();
    void scoreChanges();
    void failedLinksRetriedOnceEach();
    void noRetryOnceEnded();

private:
    void makeViews();

    std::vector<std::unique_ptr<VideoRender>> m_views;
    // The manager gets a pointer to this object. As a member of the test class it outlives the
    // views and the manager's use in each test.
    NoRender m_render;
    std::unique_ptr<LinksLive> m_live;
};

void TstMultiAnchorMgr::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    // Done once and before any view is created, so the pendants and covers are available when
    // seats are filled.
    registerMicSeatOverlays();
}

// Gives each test the same start: a viewer in the home anchor's room, a new live double with an
// empty link list, and fresh views. The resource server's address is the beginning of the bubble
// picture's URL that pubChatLineOncePerKindUntilEnd compares.
void TstMultiAnchorMgr::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kViewer);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxResServer"), QStringLiteral("http://res.test/"));
    VLiveSession* session = VLiveSession::getInstance();
    session->inRoom = true;
    session->liveRoomId = kHome;
    m_live = std::make_unique<LinksLive>();
    makeViews();
}

// The views are destroyed while the manager still exists, and the live double is released before
// the shared instances are reset. Leaving the room here keeps inRoom and the anchor id from
// reaching the next test.
void TstMultiAnchorMgr::cleanup()
{
    m_views.clear();
    VLiveSession* session = VLiveSession::getInstance();
    session->inRoom = false;
    session->liveRoomId.clear();
    m_live.reset();
    VInstanceOwner::resetAll();
}

void TstMultiAnchorMgr::makeViews()
{
    m_views.clear();
    QVector<VideoRender*> views;
    for (int i = 0; i < 3; ++i) {
        m_views.push_back(std::make_unique<VideoRender>());
        // Gives the unshown views a realistic size for laying out the overlays on them.
        m_views.back()->resize(370, 231);
        views << m_views.back().get();
    }
    vMultiAnchorMgr::instance()->setSeatViews(views);
    // Set along with the views, before any test seats an anchor and thereby opens a video.
    vMultiAnchorMgr::instance()->setRenderCallback(&m_render);
}

void TstMultiAnchorMgr::updateSeats_data()
{
    QTest::addColumn<MultiMicRoomInfo>("info");
    QTest::addColumn<QStringList>("looks");
    // An expected look of a free seat: no user before the first bar, the waiting title, and the
    // badge filled in by arg(). The two strings differ in whether the cover shows its text.
    const QString wait = QStringLiteral("|等待连麦中|%1|wait");
    const QString sofa = QStringLiteral("|等待连麦中|%1|sofa");
    QTest::newRow("home on 2, others on 1 and 3")
        << room(3, 3, { seat(QStringLiteral("20001"), 1), seat(kHome, 2), seat(QStringLiteral("20003"), 3) })
        << QStringList { "10002|主播10002|two|-", "20001|主播20001|one|-", "20003|主播20003|three|-" };
    // The seats are listed as 3, 1, 2 on purpose: the view follows from micSeq and not from the
    // position in the list.
    QTest::newRow("home on 1, others on 2 and 3")
        << room(3, 3, { seat(QStringLiteral("20003"), 3), seat(kHome, 1), seat(QStringLiteral("20002"), 2) })
        << QStringList { "10002|主播10002|one|-", "20002|主播20002|two|-", "20003|主播20003|three|-" };
    // With the home anchor on seat 3, seat 1 goes to view 1 and seat 2 to view 2, so nobody falls
    // on view 0, which the home anchor has taken.
    QTest::newRow("home on 3, others on 1 and 2")
        << room(3, 3, { seat(QStringLiteral("20001"), 1), seat(QStringLiteral("20002"), 2), seat(kHome, 3) })
        << QStringList { "10002|主播10002|three|-", "20001|主播20001|one|-", "20002|主播20002|two|-" };
    // Seat 2 goes to view 2 - 1 = 1 and seat 3 to view 2. View 0 waits with the badge "one".
    QTest::newRow("home missing: seat 0 waits, the others at micSeq - 1")
        << room(3, 1, { seat(QStringLiteral("20002"), 2), seat(QStringLiteral("20003"), 3) })
        << QStringList { wait.arg("one"), "20002|主播20002|two|-", "20003|主播20003|three|-" };
    QTest::newRow("three empty seats while about to begin")
        << room(3, 1, {}) << QStringList { wait.arg("one"), wait.arg("two"), wait.arg("three") };
    // Same empty room as above with state 2 in place of 1: the covers stay but lose their text.
    QTest::newRow("three empty seats once begun")
        << room(3, 2, {}) << QStringList { sofa.arg("one"), sofa.arg("two"), sofa.arg("three") };
    QTest::newRow("two seats: the third view untouched")
        << room(2, 3, { seat(kHome, 1), seat(QStringLiteral("20002"), 2) })
        << QStringList { "10002|主播10002|one|-", "20002|主播20002|two|-", "untouched" };
    // A seat is listed, yet the participant count decides how many views are handled, and it is 0.
    // The seat is still stored, as the size check in updateSeats shows.
    QTest::newRow("joinCount 0 touches no view")
        << room(0, 3, { seat(kHome, 1) }) << QStringList { "untouched", "untouched", "untouched" };
    // Users 20002 and 20009 both claim seat 2, so the later one stays. Seat 5 gives index 4,
    // beyond three views, and is skipped. Seat 3 is left free, and in state 3 that means the cover
    // without text.
    QTest::newRow("a later seat of one index wins, one out of range dropped")
        << room(3, 3,
                { seat(kHome, 1), seat(QStringLiteral("20002"), 2), seat(QStringLiteral("20009"), 2),
                  seat(QStringLiteral("20005"), 5) })
        << QStringList { "10002|主播10002|one|-", "20009|主播20009|two|-", sofa.arg("three") };
}

// The home anchor takes the main video; the others close up around its seat.
void TstMultiAnchorMgr::updateSeats()
{
    QFETCH(MultiMicRoomInfo, info);
    QFETCH(QStringList, looks);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // With false the update is applied although the manager is still idle; with true it would be
    // ignored, as the next test shows.
    manager->updateSeats(info, false);
    QStringList shown;
    for (const auto& view : m_views)
        shown << seatLook(view.get());
    QCOMPARE(shown, looks);
    // The manager keeps the seats as they came, including a doubled one and one out of range.
    // Sorting out happens just for the views.
    QCOMPARE(manager->micInfos().size(), info.micInfos.size());
    QCOMPARE(manager->roomInfo().joinCount, info.joinCount);
}

void TstMultiAnchorMgr::seatsOfAnIdleManagerWithOnlyWhenActive()
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    const MultiMicRoomInfo info = room(2, 3, { seat(kHome, 1), seat(QStringLiteral("20002"), 2) });
    // 0 and 4 are the two idle states checked here. An update for active managers alone must
    // neither touch a view nor be stored, so a late push cannot bring seats back after the end.
    for (int state : { 0, 4 }) {
        manager->setState(state);
        manager->updateSeats(info, true);
        QCOMPARE(seatLook(m_views.at(0).get()), QStringLiteral("untouched"));
        QVERIFY(manager->micInfos().isEmpty());
    }
    manager->setState(3);
    manager->updateSeats(info, true);
    QCOMPARE(m_views.at(1)->userId(), QStringLiteral("20002"));
    // A seat's outcome reaches its view: 1 avoided, 0 went off there.
    MultiMicRoomInfo result = info;
    // The entries follow the seat list: index 0 is the home anchor on view 0, index 1 is user
    // 20002 on view 1.
    result.micInfos[0].boomState = 1;
    result.micInfos[1].boomState = 0;
    manager->updateSeats(result, true);
    auto* avoided = m_views.at(0)->findChild<vMultiMicBeatFlowersResultIconWidget*>();
    auto* hit = m_views.at(1)->findChild<vMultiMicBeatFlowersResultIconWidget*>();
    QVERIFY(avoided && hit);
    QVERIFY(avoided->frameStyleSheet().contains(QLatin1String("ic_blw.png")));
    QVERIFY(hit->frameStyleSheet().contains(QLatin1String("ic_clw.png")));
}

void TstMultiAnchorMgr::ownSeatShowsTheExitButton_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("exitOnHome");
    // The user id equals the anchor's in both rows, so inRoom alone decides. It is false for an
    // anchor, who is not a visitor in someone's room.
    QTest::newRow("the anchor on its own seat") << false << true;
    QTest::newRow("a viewer whose id is the anchor's") << true << false;
}

// Only an anchor's own seat has the exit button.
void TstMultiAnchorMgr::ownSeatShowsTheExitButton()
{
    QFETCH(bool, inRoom);
    QFETCH(bool, exitOnHome);
    VLiveSession::getInstance()->inRoom = inRoom;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kHome);
    // The home anchor is put on seat 2 so that its seat number and its view index differ; the
    // button must follow the user and not the seat number.
    vMultiAnchorMgr::instance()->updateSeats(room(2, 3, { seat(kHome, 2), seat(QStringLiteral("20009"), 1) }), false);
    QCOMPARE(m_views.at(0)->userId(), kHome);
    QCOMPARE(m_views.at(1)->userId(), QStringLiteral("20009"));
    QList<bool> exits;
    for (int i = 0; i < 2; ++i) {
        auto* exit = m_views.at(i)->findChild<QPushButton*>(QStringLiteral("pushButton_exit"));
        QVERIFY(exit);
        // The button exists on both views and differs in visibility. The views are not shown, so
        // isVisible would be false for both; asking relative to the parent gives the button's own
        // setting.
        exits << exit->isVisibleTo(exit->parentWidget());
    }
    QCOMPARE(exits, (QList<bool> { exitOnHome, false }));
}

// Seated anchors' videos are opened once; an empty seat opens none.
void TstMultiAnchorMgr::seatVideosOpened()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // The controller is shared, so users opened earlier are subtracted and the check sees just
    // what this update opened.
    const QSet<QString> before = trtc->remoteViewUsers();
    MultiMicSeatInfo empty = seat(QString(), 3);
    // Four entries give two videos: the seat without a user opens nothing, and micSeq 0 gives
    // index -1, which is no view.
    vMultiAnchorMgr::instance()->updateSeats(
        room(3, 3, { seat(kHome, 1), seat(QStringLiteral("20002"), 2), empty, seat(QStringLiteral("20007"), 0) }),
        false);
    const QSet<QString> opened = trtc->remoteViewUsers() - before;
    QCOMPARE(opened, (QSet<QString> { kHome, QStringLiteral("20002") }));
    // Closes what was opened so that the controller does not carry these users into the next test.
    for (const QString& user : opened)
        trtc->closeRemoteCamera(user);
}

void TstMultiAnchorMgr::boomSignal_data()
{
    QTest::addColumn<int>("leftTime");
    QTest::addColumn<bool>("need");
    QTest::addColumn<int>("emitted");
    // The limit lies between the first two rows: 2 seconds are too short for the signal, 3 are
    // enough. The last row keeps 3 seconds and clears the flag to show that both conditions must
    // hold.
    QTest::newRow("2 s left") << 2 << true << 0;
    QTest::newRow("3 s left") << 3 << true << 1;
    QTest::newRow("3 s left, the bomb asked already") << 3 << false << 0;
}

void TstMultiAnchorMgr::boomSignal()
{
    QFETCH(int, leftTime);
    QFETCH(bool, need);
    QFETCH(int, emitted);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setNeedBoomInfo(need);
    QSignalSpy boom(manager, &vMultiAnchorMgr::sigMultiMicBoom);
    MultiMicBoomInfo info;
    info.userId = kHome;
    info.boom = 2;
    info.leftTime = leftTime;
    info.scoreLimit = 500;
    manager->setBoomState(info);
    QCOMPARE(boom.count(), emitted);
    // The bomb data is stored in each row, also when no signal is sent.
    QCOMPARE(manager->boomState().leftTime, leftTime);
    QCOMPARE(manager->boomState().scoreLimit, 500);
}

void TstMultiAnchorMgr::pubChatLineOncePerKindUntilEnd()
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    MultiMicGameInfo game;
    game.inviterName = QStringLiteral("甲");
    game.gameName = QStringLiteral("击鼓传花");
    manager->setGameInfo(game);
    QSignalSpy lines(manager, &vMultiAnchorMgr::sigMsgToPubChat);
    // Seven calls, three lines: 0, 2 and 3 each post once, their repeats are ignored, and 9 and -1
    // are no known kinds.
    for (int kind : { 0, 0, 2, 3, 2, 9, -1 })
        manager->sendMsgToPubChat(kind, QString());
    QCOMPARE(lines.count(), 3);
    manager->setNeedBoomInfo(false);
    // Moving to state 3 does not clear the memory of posted kinds, so kind 0 remains blocked and
    // the count stays 3.
    manager->setState(3);
    manager->sendMsgToPubChat(0, QString());
    QCOMPARE(lines.count(), 3);
    // State 4 ends the connection: it forgets the posted kinds and sets the bomb flag back to
    // true. Of the two calls that follow, one posts, which makes 4.
    manager->setState(4);
    QVERIFY(manager->needBoomInfo());
    manager->sendMsgToPubChat(0, QString());
    manager->sendMsgToPubChat(0, QString());
    QCOMPARE(lines.count(), 4);
    const QJsonObject line = lines.last().at(0).value<QJsonObject>();
    QCOMPARE(line.value(QStringLiteral("type")).toInt(), 1);
    QCOMPARE(line.value(QStringLiteral("bubbleUrl")).toString(),
             QStringLiteral("http://res.test/app/images/nineImage/pc_multi_mic_bg@3x.png"));
}

void TstMultiAnchorMgr::pubChatLineTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gameTitle");
    QTest::addColumn<QString>("text");
    // Yellow marks names and values, white the fixed words. The text is inserted as it is, so the
    // rows below must write outside texts in their escaped form.
    const auto span = [](const QString& text, bool yellow) {
        return QStringLiteral("<span style=\" font-size:14px; color:%1;\">%2</span>")
            .arg(yellow ? QStringLiteral("#ffe952") : QStringLiteral("#ffffff"), text);
    };
    const QString tail = span(QStringLiteral(" 正在等待其他主播接受邀请哦～"), false);
    const auto middle = [&](const QString& game) {
        // 599 seconds appear as 9 minutes because 599 / 60 is cut down to whole minutes. The 3 is
        // the joinCount set in the test.
        return span(QStringLiteral("3人连麦"), true) + span(QStringLiteral("邀请，连麦时间 ："), false)
            + span(QStringLiteral("9分钟"), true) + span(QStringLiteral(" 连麦玩法 ："), false) + span(game, true)
            + tail;
    };
    // An empty name makes the line use the inviter stored with the game. Without a game title the
    // game name stands alone, without a dash.
    QTest::newRow("invite, the stored inviter, no title")
        << 0 << QString() << QString()
        << span(QStringLiteral("主播"), false) + span(QStringLiteral("&lt;b&gt;甲&lt;/b&gt;"), true)
            + span(QStringLiteral("发起了"), false) + middle(QStringLiteral("击鼓传花"));
    // A given name replaces the stored inviter, and the title follows the game name after a dash.
    // Both contain markup that has to arrive as visible text.
    QTest::newRow("invite, a given name with markup, a titled game")
        << 0 << QStringLiteral("<img src=x onerror=alert(1)>") << QStringLiteral("<i>春</i>")
        << span(QStringLiteral("主播"), false) + span(QStringLiteral("&lt;img src=x onerror=alert(1)&gt;"), true)
            + span(QStringLiteral("发起了"), false) + middle(QStringLiteral("击鼓传花-&lt;i&gt;春&lt;/i&gt;"));
    // This kind names two people, first the one who accepts and then the stored inviter. The
    // ampersand must be escaped as well as the angle brackets.
    QTest::newRow("accept") << 1 << QStringLiteral("乙&丙") << QString()
                            << span(QStringLiteral("主播"), false) + span(QStringLiteral("乙&amp;丙"), true)
            + span(QStringLiteral("接受主播"), false) + span(QStringLiteral("&lt;b&gt;甲&lt;/b&gt;"), true)
            + span(QStringLiteral("发起了"), false) + middle(QStringLiteral("击鼓传花"));
    // The name given here must not appear: this line and the cancellation below are fixed texts.
    QTest::newRow("open") << 2 << QStringLiteral("x") << QString() << span(QStringLiteral("多人连麦现在开启"), false);
    QTest::newRow("cancelled") << 3 << QString() << QString()
                               << span(QStringLiteral("因人数未满，本次多人连麦自动取消"), false);
}

// Outside texts are escaped before they enter a span; colours stay fixed.
void TstMultiAnchorMgr::pubChatLineTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, gameTitle);
    QFETCH(QString, text);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    MultiMicGameInfo game;
    // The stored inviter carries tags too, so escaping is checked for the manager's own data and
    // not just for the argument of sendMsgToPubChat.
    game.inviterName = QStringLiteral("<b>甲</b>");
    game.joinCount = 3;
    game.duration = 599;
    game.gameName = QStringLiteral("击鼓传花");
    game.gameTitle = gameTitle;
    manager->setGameInfo(game);
    QSignalSpy lines(manager, &vMultiAnchorMgr::sigMsgToPubChat);
    manager->sendMsgToPubChat(kind, name);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lineText(lines, 0), text);
}

// Entering state 2 alone must send the creation signal and post the invite line; the test does not
// call sendMsgToPubChat. The name in the line comes from the stored game, so the game has to be
// set first.
void TstMultiAnchorMgr::createdStatePostsTheInvite()
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    MultiMicGameInfo game;
    game.inviterName = QStringLiteral("甲");
    manager->setGameInfo(game);
    QSignalSpy created(manager, &vMultiAnchorMgr::sigCreateMultiConnectMic);
    QSignalSpy lines(manager, &vMultiAnchorMgr::sigMsgToPubChat);
    manager->setState(2);
    QCOMPARE(created.count(), 1);
    QCOMPARE(lines.count(), 1);
    QVERIFY(lineText(lines, 0).contains(QStringLiteral(">甲<")));
    QVERIFY(!manager->isIdle());
}

void TstMultiAnchorMgr::scoreChanges_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("bombValue");
    // User 20002 sits on seat 2 and starts with 200 and 2. Type 1 replaces the score, type 2 the
    // bomb score, and another type leaves both.
    QTest::newRow("score") << QStringLiteral("20002") << 1 << "880"
                           << "2";
    QTest::newRow("bomb score only") << QStringLiteral("20002") << 2 << "200"
                                     << "880";
    QTest::newRow("other type") << QStringLiteral("20002") << 3 << "200"
                                << "2";
    // A user without a view must change nothing, neither on the neighbouring seat nor on the home
    // anchor's.
    QTest::newRow("user in no view") << QStringLiteral("30000") << 1 << "200"
                                     << "2";
}

void TstMultiAnchorMgr::scoreChanges()
{
    QFETCH(QString, userId);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, bombValue);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // The seats must be filled first, since the change is delivered to the view that shows the
    // user.
    manager->updateSeats(room(2, 3, { seat(kHome, 1), seat(QStringLiteral("20002"), 2) }), false);
    MultiMicScoreChange change;
    change.userId = userId;
    change.type = type;
    change.score = 880;
    manager->applyScoreChange(change);
    auto* pendant = m_views.at(1)->findChild<vMultiAnchorConnectMicCornerPendantWidget*>();
    QCOMPARE(pendant->findChild<QLabel*>(QStringLiteral("label_value"))->text(), value);
    QCOMPARE(pendant->findChild<QLabel*>(QStringLiteral("label_bombValue"))->text(), bombValue);
    auto* home = m_views.at(0)->findChild<vMultiAnchorConnectMicCornerPendantWidget*>();
    // The home anchor keeps its 1 * 100, so the change did not reach the wrong view.
    QCOMPARE(home->findChild<QLabel*>(QStringLiteral("label_value"))->text(), QStringLiteral("100"));
}

// Two failures before the expiry: the expiry tries each user once; further
// expiries try nothing more.
void TstMultiAnchorMgr::failedLinksRetriedOnceEach()
{
    CvLogCapture log;
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // Set before the first failure, so that the retry timer starts with the short interval.
    manager->setRetryIntervalMs(50);
    manager->setState(3);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // Code 0 reports success and must queue nothing. The negative codes below are the failures.
    emit trtc->sigConnectOtherRoom(QStringLiteral("20002"), 0, QString());
    QVERIFY(manager->pendingRetries().isEmpty());
    emit trtc->sigConnectOtherRoom(QStringLiteral("20002"), -3301, QStringLiteral("timeout"));
    emit trtc->sigConnectOtherRoom(QStringLiteral("20003"), -3301, QStringLiteral("timeout"));
    emit trtc->sigConnectOtherRoom(QStringLiteral("20002"), -3301, QStringLiteral("timeout"));
    // User 20002 failed twice but is waiting once, because the pending users form a set.
    QCOMPARE(manager->pendingRetries(), (QSet<QString> { QStringLiteral("20002"), QStringLiteral("20003") }));
    QTRY_VERIFY_WITH_TIMEOUT(manager->pendingRetries().isEmpty(), kWaitMs);
    // The order in which a QSet is walked is not fixed, so the recorded links are sorted before
    // the comparison. A double attempt would still show as a third entry.
    m_live->links.sort();
    QCOMPARE(m_live->links, (QStringList { QStringLiteral("20002"), QStringLiteral("20003") }));
    // The next failure retries only its own user.
    m_live->links.clear();
    emit trtc->sigConnectOtherRoom(QStringLiteral("20003"), -3301, QString());
    QTRY_VERIFY_WITH_TIMEOUT(manager->pendingRetries().isEmpty(), kWaitMs);
    QCOMPARE(m_live->links, QStringList { QStringLiteral("20003") });
    QVERIFY(log.takeLines().filter(QStringLiteral("[MultiMic]")).isEmpty());
}

void TstMultiAnchorMgr::noRetryOnceEnded()
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setRetryIntervalMs(50);
    manager->setState(3);
    // The failure comes while the state is still 3 and the connection ends right after it. The
    // queue must then empty without a new link being requested, so an ended connection is not
    // joined again.
    emit kxTRTCController::getInstance()->sigConnectOtherRoom(QStringLiteral("20002"), -3301, QString());
    manager->setState(4);
    QTRY_VERIFY_WITH_TIMEOUT(manager->pendingRetries().isEmpty(), kWaitMs);
    QVERIFY(m_live->links.isEmpty());
}

CV_TEST_MAIN(TstMultiAnchorMgr)
#include "tst_multianchormgr.moc"
