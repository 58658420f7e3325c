/*
 * Runs VRoomMultiMic against a host of plain widgets. One group of tests covers a joined
 * connection of two anchors: box state goes into a vJointVideoWidget as a protobuf message, and
 * the part's countdown, action bar and expiry signal are read back. The other covers rooms of
 * several anchors, whose state reaches the part through vMultiAnchorMgr or a push message and
 * comes out as render geometry, labels and counters. Session, config, manager and test clock are
 * shared by the whole process, so init sets them and cleanup resets them around each data row.
 */
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "MultiMicGameInfo.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatCountdown.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "vJointVideoWidget.h"
#include "VLiveSession.h"
#include "vMultiAnchorConnectMicBeatGameResultWidget.h"
#include "vMultiAnchorConnectMicStateWidget.h"
#include "vMultiAnchorMgr.h"
#include "vMultiMicBeatFlowersBombWidget.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"
#include "VRoomMultiMic.h"
#include "VWatchdogTime.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A room window of plain widgets: a camera area and a chat column.
class FakeMultiMicHost : public CvFakeRoomHost
{
public:
    FakeMultiMicHost()
    {
        // The window is the parent and deletes the column; the member is only a handle and must
        // not be deleted.
        chat = new QWidget(&window);
        chat->setGeometry(700, 0, 300, 700);
    }

    QWidget* chat = nullptr;
};

// The box state of a joined connection: the two anchors and both times.
VProtoMsgPtr boxMessage(const QString& inviter, const QString& invitee, int leftMs, int connectLeftMs)
{
    // The sub-messages are filled in place through getMutableMessage, so the box needs no step to
    // store them back. Both times are in milliseconds: a connectLeftMs of 295000 is expected later
    // as a countdown of 295 seconds.
    const VProtoMsgPtr box
        = VProtoBufMessage::createByTypeName(QStringLiteral("ActivityCmd.getConnectMicBoxInfoReply"));
    box->getMutableMessage(QStringLiteral("inviter"))->setString(QStringLiteral("userId"), inviter);
    box->getMutableMessage(QStringLiteral("invitee"))->setString(QStringLiteral("userId"), invitee);
    box->setInt32(QStringLiteral("leftTime"), leftMs);
    box->setInt32(QStringLiteral("connectMicLeftTime"), connectLeftMs);
    return box;
}

QString boomText(const char* colour, int seconds)
{
    // The colour fills the first place and the number the second, so the order of the two arg
    // calls matters. Callers compare the whole label text, which makes every character here count,
    // even the blank before the equals sign.
    return QStringLiteral("<p><span style =\"color:%1;\">%2s</span></p>").arg(QLatin1String(colour)).arg(seconds);
}

} // namespace

class TstRoomMultiMic : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init and cleanup around each row of a data-driven test, not just once per
    // function, so no row sees the clock or session of the row before it.
    void init();
    void cleanup();

    void watchdogExpiresOnlyOnTheFirstLateChange_data();
    void watchdogExpiresOnlyOnTheFirstLateChange();
    void countdownAndBarFollowTheBoxBar_data();
    void countdownAndBarFollowTheBoxBar();
    void closeAllHidesTheJoinedViews();
    void boomCounter_data();
    void boomCounter();
    void parseMultiMicGameInfo_data();
    void parseMultiMicGameInfo();
    void clearMultiMicLeavesOneFullWidthRender();
    void enterMultiMicRoomUpdatesTheStateBar_data();
    void enterMultiMicRoomUpdatesTheStateBar();
    void threeAnchorsSplitTheVideo_data();
    void threeAnchorsSplitTheVideo();
    void firstDataPushLaysOut();

private:
    // Milliseconds handed out by the test clock. Tests add to it to let time pass without waiting.
    qint64 m_now = 0;
    // The live manager the part's joined-connection steps and the joined rooms' bars ask.
    std::unique_ptr<CvLiveDouble> m_live;
};

void TstRoomMultiMic::init()
{
    m_now = 1000;
    m_live = std::make_unique<CvLiveDouble>();
    // The lambda captures this and reads m_now at each call, so changing the member is enough to
    // move the time. The clock must not outlive the fixture, which is why cleanup takes it away.
    VWatchdogTime::setTestClock([this] { return m_now; });
    // The own id equals the inviter that the tests put into their box messages.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
}

void TstRoomMultiMic::cleanup()
{
    VWatchdogTime::setTestClock({});
    VLiveSession* session = VLiveSession::getInstance();
    // The session is a singleton; a viewer row that left inRoom set would turn later anchor rows
    // into viewer rows.
    session->inRoom = false;
    session->liveRoomId.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    // Objects handed to deleteLater normally wait for an event loop. Delivering the deferred
    // deletes here destroys them while the live double and the shared instances still exist, so
    // this must come before the two resets below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_live.reset();
    VInstanceOwner::resetAll();
}

void TstRoomMultiMic::watchdogExpiresOnlyOnTheFirstLateChange_data()
{
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<bool>("boxGone");
    QTest::addColumn<QList<int>>("changeDelays");
    QTest::addColumn<int>("expiries");
    // Without a box reply there is no mark, so even 200000 ms cause no expiry.
    QTest::newRow("no box reply") << false << false << QList<int> { 200000 } << 0;
    // 119999 ms is one below the limit: the first change drops the mark, and the 200000 ms after
    // it are no longer measured against anything.
    QTest::newRow("first change just in time") << true << false << QList<int> { 119999, 200000 } << 0;
    // The limit itself counts as late: exactly 120000 ms after the reply the connection expires.
    QTest::newRow("first change at the limit") << true << false << QList<int> { 120000 } << 1;
    QTest::newRow("first change late") << true << false << QList<int> { 300000 } << 1;
    QTest::newRow("late second change") << true << false << QList<int> { 1000, 200000 } << 0;
    // A second reply saying that the box is gone drops the mark before the change arrives.
    QTest::newRow("box gone since") << true << true << QList<int> { 200000 } << 0;
}

// The mark of a box reply is read by the next change of the connection
// time only: late, the connection ends; in time, the mark is dropped.
void TstRoomMultiMic::watchdogExpiresOnlyOnTheFirstLateChange()
{
    QFETCH(bool, boxShown);
    QFETCH(bool, boxGone);
    QFETCH(QList<int>, changeDelays);
    QFETCH(int, expiries);
    // The host is declared before the part that is built on it. Locals are destroyed in reverse
    // order, so the part goes first.
    FakeMultiMicHost host;
    VRoomMultiMic part(host);
    vJointVideoWidget bar;
    part.initEvenWheat(host.chat, &bar);
    QSignalSpy expired(&part, &VRoomMultiMic::sigEvenWheatExpired);
    bar.updateBoxInfo(boxMessage(QStringLiteral("10002"), QStringLiteral("10010"), 95000, 295000), false);
    if (boxShown)
        part.onBoxInfo(true);
    if (boxGone)
        part.onBoxInfo(false);
    QCOMPARE(part.evenWheatVideoShown(), boxShown);
    CvLogCapture log;
    for (int delay : changeDelays) {
        // Delays add up, each counted from the change before it. In the late second change row the
        // clock goes from 1000 to 2000 and then to 202000, and only the first step meets a mark.
        m_now += delay;
        // The count is taken anew for each change, so passes run during setup do not matter.
        const int locates = host.locates;
        // The test sends the bar's signal itself and with the bar's current value. What is
        // measured is the moment of the change, not a new time.
        emit bar.sigConnectMicLeftChanged(bar.getConnectMicLeftTime());
        // Each change also refreshes the countdown and the layout.
        QCOMPARE(host.locates, locates + 1);
        // After a change in time the mark has to be gone. Rows that expired are exempt from this
        // check.
        QVERIFY(!part.evenWheatBoxTime().isValid() || expired.count() > 0);
    }
    QCOMPARE(expired.count(), expiries);
    // The log line must appear exactly as often as the signal, which also rules out a line in the
    // rows that do not expire.
    QCOMPARE(log.takeLines().count(QStringLiteral("EvenWheatCheck 连麦计时器超时 =========")), expiries);
    // The window is never shown in this test, so isVisible would be false whatever the part did.
    // isVisibleTo asks whether the badge would show if the camera area did.
    QVERIFY(part.evenWheatCountdown()->isVisibleTo(host.cam));
}

void TstRoomMultiMic::countdownAndBarFollowTheBoxBar_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("watched");
    QTest::addColumn<int>("leftMs");
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("barShown");
    // The own side is the inviter when its id is the watched anchor; the
    // anchor's bar keeps its peer and closes in the box's open phase.
    QTest::newRow("viewer of the inviter")
        << true << QStringLiteral("10002") << 95000 << QStringLiteral("10010") << true;
    // Watching 10010 makes the invitee the own side, so the peer becomes the inviter, 10002.
    QTest::newRow("viewer of the invitee")
        << true << QStringLiteral("10010") << 95000 << QStringLiteral("10002") << true;
    // The two anchor rows differ only in the box time: 295000 ms hides the bar and 95000 ms leaves
    // it. Neither row names a watched anchor, and the peer stays empty.
    QTest::newRow("anchor, box open") << false << QString() << 295000 << QString() << false;
    QTest::newRow("anchor, box closed") << false << QString() << 95000 << QString() << true;
}

void TstRoomMultiMic::countdownAndBarFollowTheBoxBar()
{
    QFETCH(bool, viewer);
    QFETCH(QString, watched);
    QFETCH(int, leftMs);
    QFETCH(QString, peer);
    QFETCH(bool, barShown);
    VLiveSession* session = VLiveSession::getInstance();
    // inRoom separates the viewer from the anchor, and liveRoomId names the watched anchor. Both
    // are set before the update that reads them.
    session->inRoom = viewer;
    session->liveRoomId = watched;
    FakeMultiMicHost host;
    host.window.show();
    VRoomMultiMic part(host);
    vJointVideoWidget bar;
    part.initEvenWheat(host.chat, &bar);
    bar.updateBoxInfo(boxMessage(QStringLiteral("10002"), QStringLiteral("10010"), leftMs, 295000), false);
    // Shown by hand first, so a hidden bar at the end can only come from the update.
    part.evenWheatActionBar()->show();
    part.updateEvenWheatTimerLabByJointWidget();
    // The badge counts the connection, not the box: 295000 ms give 295S, although leftTime is
    // 95000 in three of the rows.
    QCOMPARE(part.evenWheatCountdown()->text(), QStringLiteral("视频连麦:295S"));
    QVERIFY(part.evenWheatCountdown()->isVisible());
    vEvenWheatActionBar* actionBar = part.evenWheatActionBar();
    QCOMPARE(actionBar->isVisible(), barShown);
    QCOMPARE(actionBar->peerAnchorId(), peer);
    if (!peer.isEmpty()) {
        // Group ids are the anchor id with LP in front. A viewer of 10002 gets LP10002 as the own
        // group and LP10010 as the peer's.
        QCOMPARE(actionBar->ownLiveGroupId(), QStringLiteral("LP") + watched);
        QCOMPARE(actionBar->peerLiveGroupId(), QStringLiteral("LP") + peer);
        // boxMessage sets ids but no names, so the peer's name has to be empty.
        QVERIFY(actionBar->peerAnchorName().isEmpty());
        // A viewer is offered the visit only.
        QVERIFY(actionBar->findChild<QPushButton*>(QStringLiteral("pushButton_chafang"))->isVisible());
        QVERIFY(actionBar->findChild<QPushButton*>(QStringLiteral("pushButton_taopao"))->isHidden());
    }
}

// Close all: the countdown badge and the action bar go, the box bar closes
// and its countdown stops.
void TstRoomMultiMic::closeAllHidesTheJoinedViews()
{
    FakeMultiMicHost host;
    host.window.show();
    VRoomMultiMic part(host);
    // With the camera area as its parent, the bar has to be destroyed before the host, or the
    // parent would delete a stack object. Its place after the host in this function ensures that.
    vJointVideoWidget bar(host.cam);
    part.initEvenWheat(host.chat, &bar);
    bar.updateBoxInfo(boxMessage(QStringLiteral("10002"), QStringLiteral("10010"), 95000, 295000), false);
    bar.show();
    part.evenWheatActionBar()->show();
    part.evenWheatCountdown()->show();
    // Checked before closing: if the countdown had never run, the check that it stopped would
    // prove nothing.
    QVERIFY(bar.countdownRunning());
    part.closeEvenWheatAllWidget();
    QVERIFY(!bar.isVisible());
    QVERIFY(!bar.countdownRunning());
    QVERIFY(!part.evenWheatActionBar()->isVisible());
    QVERIFY(!part.evenWheatCountdown()->isVisible());
}

void TstRoomMultiMic::boomCounter_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("text");
    // 13 less two ticks is 11, still above ten and therefore white.
    QTest::newRow("white above ten") << 13 << 2 << 11 << boomText("#ffffff", 11);
    // Ten itself is already red, so white needs at least 11.
    QTest::newRow("red at ten") << 11 << 1 << 10 << boomText("#ff0000", 10);
    QTest::newRow("red below ten") << 10 << 3 << 7 << boomText("#ff0000", 7);
    // Two ticks bring 2 down to 0, and the three that follow must not take it below zero.
    QTest::newRow("stops at zero") << 2 << 5 << 0 << boomText("#ff0000", 0);
    // -1 is the value clearMultiMic leaves behind. Ticks do not change it, and the label reads -1s
    // in red.
    QTest::newRow("cleared stays") << -1 << 2 << -1 << boomText("#ff0000", -1);
}

void TstRoomMultiMic::boomCounter()
{
    QFETCH(int, seconds);
    QFETCH(int, ticks);
    QFETCH(int, left);
    QFETCH(QString, text);
    FakeMultiMicHost host;
    VRoomMultiMic part(host);
    part.initMultiAnchor({}, nullptr);
    part.setBoomSeconds(seconds);
    // The slot is called directly and no timer runs, so the number of ticks is exact.
    for (int i = 0; i < ticks; ++i)
        part.sltTimeoutBoom();
    QCOMPARE(part.boomSeconds(), left);
    QCOMPARE(part.flowersBomb()->findChild<QLabel*>(QStringLiteral("label_text"))->text(), text);
    // Qt's default coarse timers may be off by about five percent of their interval, which a
    // seconds counter would show.
    QVERIFY(part.boomTimer().timerType() == Qt::PreciseTimer);
}

void TstRoomMultiMic::parseMultiMicGameInfo_data()
{
    // The flags build on each other: a base needs a message, and the game flag is read only inside
    // the base block. A row with a base but no message would use a null push.
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<bool>("withBase");
    QTest::addColumn<bool>("withGame");
    QTest::newRow("no message") << false << false << false;
    QTest::newRow("no baseInfo") << true << false << false;
    QTest::newRow("no gameInfo") << true << true << false;
    QTest::newRow("full") << true << true << true;
}

void TstRoomMultiMic::parseMultiMicGameInfo()
{
    QFETCH(bool, withMessage);
    QFETCH(bool, withBase);
    QFETCH(bool, withGame);
    VProtoMsgPtr push;
    if (withMessage) {
        push = VProtoBufMessage::createByTypeName(QStringLiteral("LiveResult.InviteMultiConnectMicBroadcast"));
        QVERIFY(push);
    }
    if (withBase) {
        // Asking for the mutable sub-message creates it inside the push, so the row without
        // baseInfo must not reach this call.
        const VProtoMsgPtr base = push->getMutableMessage(QStringLiteral("baseInfo"));
        base->setString(QStringLiteral("inviterId"), QStringLiteral("10002"));
        base->setString(QStringLiteral("inviterName"), QStringLiteral("演示主播"));
        base->setInt32(QStringLiteral("joinCount"), 3);
        base->setInt32(QStringLiteral("duration"), 600);
        base->setString(QStringLiteral("gameTitle"), QStringLiteral("击鼓传花"));
        base->setInt32(QStringLiteral("state"), 3);
        base->setInt32(QStringLiteral("leftTime"), 42);
        if (withGame) {
            const VProtoMsgPtr game = base->getMutableMessage(QStringLiteral("gameInfo"));
            game->setString(QStringLiteral("gameId"), QStringLiteral("g7"));
            game->setString(QStringLiteral("gameName"), QStringLiteral("drum"));
            game->setString(QStringLiteral("gameUrl"), QStringLiteral("https://example.invalid/g7"));
        }
    }
    // The parser is static and needs no part or host. A null push gives a record of null texts and
    // zeros.
    const MultiMicGameInfo info = VRoomMultiMic::parseMultiMicGameInfo(push);
    // QString treats null and empty as equal when comparing, so these checks cannot tell them
    // apart. The isNull checks further down do that.
    QCOMPARE(info.inviterId, withBase ? QStringLiteral("10002") : QString());
    QCOMPARE(info.inviterName, withBase ? QStringLiteral("演示主播") : QString());
    QCOMPARE(info.joinCount, withBase ? 3 : 0);
    QCOMPARE(info.duration, withBase ? 600 : 0);
    QCOMPARE(info.gameTitle, withBase ? QStringLiteral("击鼓传花") : QString());
    QCOMPARE(info.state, withBase ? 3 : 0);
    QCOMPARE(info.leftTime, withBase ? 42 : 0);
    // Absent texts of a present record read as empty, not null.
    QCOMPARE(info.inviterHeadUrl.isNull(), !withBase);
    QVERIFY(info.inviterHeadUrl.isEmpty());
    // Game texts stay null without a game.
    for (const QString* text :
         { &info.gameName, &info.gameLogo, &info.gameDesc, &info.gameUrl, &info.gameDefaultTitle, &info.gameId })
        QCOMPARE(text->isNull(), !withGame);
    if (withGame) {
        // gameLogo was never set in the message, so it reads as empty while the three texts that
        // were set come through.
        QCOMPARE(info.gameId, QStringLiteral("g7"));
        QCOMPARE(info.gameName, QStringLiteral("drum"));
        QCOMPARE(info.gameUrl, QStringLiteral("https://example.invalid/g7"));
        QCOMPARE(info.gameLogo, QString(""));
    }
}

// A multi-anchor room split the video in three; clearing it gives one render
// over the whole width and the manager's state 4.
void TstRoomMultiMic::clearMultiMicLeavesOneFullWidthRender()
{
    FakeMultiMicHost host;
    host.window.show();
    // The renders belong to the camera area, which deletes them. The part only receives their
    // pointers.
    auto* main = new VideoRender(host.cam);
    main->setGeometry(0, 0, 640, 360);
    auto* sub1 = new VideoRender(host.cam);
    auto* sub2 = new VideoRender(host.cam);
    VRoomMultiMic part(host);
    part.initMultiAnchor({ main, sub1, sub2 }, nullptr);
    // The seat order is the order of the list: the main render first, then the two subs.
    QCOMPARE(vMultiAnchorMgr::instance()->seatViews(), (QVector<VideoRender*> { main, sub1, sub2 }));
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // The manager's state and the state inside the game info are separate values. Both, and the
    // number of anchors, are in place before the layout pass that uses them.
    manager->setState(3);
    MultiMicGameInfo room;
    room.joinCount = 3;
    room.state = 3;
    manager->setGameInfo(room);
    part.locateMultiAnchorWidgets(host.cam);
    // Half of the 640 px that the main render had.
    QCOMPARE(main->width(), 320);
    // Qt does not show children created after their window was shown, so visible subs mean that
    // the layout pass showed them.
    QVERIFY(sub1->isVisible() && sub2->isVisible());
    QVERIFY(part.multiMicState()->isVisible());
    // A running counter and timer give clearMultiMic something to stop; it must end at -1 with the
    // timer inactive.
    part.setBoomSeconds(30);
    part.boomTimer().start(1000);

    CvLogCapture log;
    part.clearMultiMic();
    QVERIFY(log.takeLines().contains(QStringLiteral("[MultiMic] clearMultiMic")));
    QCOMPARE(manager->state(), 4);
    QVERIFY(manager->isIdle());
    QCOMPARE(main->width(), host.cam->width());
    // Qt clamps a widget to its maximum width, so a smaller maximum kept from the split would hold
    // the render back at the next resize.
    QCOMPARE(main->maximumWidth(), host.cam->width());
    QVERIFY(!sub1->isVisible() && !sub2->isVisible());
    QVERIFY(sub1->isIdle() && sub2->isIdle());
    QVERIFY(!part.multiMicState()->isVisible());
    QVERIFY(!part.flowersBomb()->isVisible());
    QVERIFY(!part.beatGameResult()->isVisible());
    QVERIFY(!part.boomTimer().isActive());
    QCOMPARE(part.boomSeconds(), -1);
    // A later layout pass keeps the single render.
    part.locateMultiAnchorWidgets(host.cam);
    QCOMPARE(main->width(), host.cam->width());
}

void TstRoomMultiMic::enterMultiMicRoomUpdatesTheStateBar_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("title");
    // An empty title stands for a bar that must stay hidden.
    QTest::newRow("state 1: not shown") << 1 << QString();
    QTest::newRow("state 3: the topic") << 3 << QStringLiteral("chat");
    QTest::newRow("state 4: the result") << 4 << QStringLiteral("结果展示");
}

void TstRoomMultiMic::enterMultiMicRoomUpdatesTheStateBar()
{
    QFETCH(int, state);
    QFETCH(QString, title);
    FakeMultiMicHost host;
    VRoomMultiMic part(host);
    part.initMultiAnchor({}, nullptr);
    MultiMicGameInfo room;
    room.state = state;
    room.gameTitle = QStringLiteral("chat");
    // 80 seconds are expected as 01:20, one minute and twenty seconds.
    room.leftTime = 80;
    // The signal carries no data, so the room has to be in the manager before it is emitted.
    vMultiAnchorMgr::instance()->setGameInfo(room);
    emit vMultiAnchorMgr::instance()->sigEnterMultiMicRoom();
    vMultiAnchorConnectMicStateWidget* bar = part.multiMicState();
    QCOMPARE(bar->isVisibleTo(host.cam), !title.isEmpty());
    if (title.isEmpty())
        return;
    // In state 4 the fixed result text replaces the room's own title, which is chat in every row.
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("label_title"))->text(), title);
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("label_time"))->text(), QStringLiteral("01:20"));
}

void TstRoomMultiMic::threeAnchorsSplitTheVideo_data()
{
    QTest::addColumn<int>("joinCount");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("split");
    QTest::newRow("three, about to begin") << 3 << 1 << true;
    QTest::newRow("three, running") << 3 << 3 << true;
    QTest::newRow("three, the result") << 3 << 4 << true;
    // The game state is the same as in the running row, so only the number of anchors keeps the
    // video whole.
    QTest::newRow("two") << 2 << 3 << false;
}

// Three anchors share the video area whatever the game does, so the waiting
// covers of state 1 show too.
void TstRoomMultiMic::threeAnchorsSplitTheVideo()
{
    QFETCH(int, joinCount);
    QFETCH(int, state);
    QFETCH(bool, split);
    FakeMultiMicHost host;
    host.window.show();
    auto* main = new VideoRender(host.cam);
    main->setGeometry(0, 0, 640, 360);
    auto* sub1 = new VideoRender(host.cam);
    auto* sub2 = new VideoRender(host.cam);
    // Hidden at the start, so in the row with two anchors they are visible only if the layout pass
    // wrongly shows them.
    sub1->hide();
    sub2->hide();
    VRoomMultiMic part(host);
    part.initMultiAnchor({ main, sub1, sub2 }, nullptr);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setState(3);
    MultiMicGameInfo room;
    room.joinCount = joinCount;
    room.state = state;
    manager->setGameInfo(room);
    part.locateMultiAnchorWidgets(host.cam);
    QCOMPARE(main->width(), split ? 320 : 640);
    QCOMPARE(sub1->isVisible() && sub2->isVisible(), split);
    // The second sub takes the lower right quarter: 640 by 360 halves to 320 by 180, which is both
    // its corner and its size.
    if (split)
        QCOMPARE(sub2->geometry(), QRect(320, 180, 320, 180));
}

namespace {
// A host whose layout pass runs the part's multi-anchor step.
class LayingOutHost : public FakeMultiMicHost
{
public:
    void locateWidgets() override
    {
        FakeMultiMicHost::locateWidgets();
        // The part is built from the host and so comes second; until the test stores it here the
        // pointer is null and a pass must do without it.
        if (part)
            part->locateMultiAnchorWidgets(cam);
    }
    VRoomMultiMic* part = nullptr;
};
} // namespace

// The first room data of a connection lays the window out; later ones
// leave the split alone.
void TstRoomMultiMic::firstDataPushLaysOut()
{
    LayingOutHost host;
    auto* main = new VideoRender(host.cam);
    main->setGeometry(0, 0, 640, 360);
    auto* sub1 = new VideoRender(host.cam);
    auto* sub2 = new VideoRender(host.cam);
    VRoomMultiMic part(host);
    // Set before the first push, or the pass that the push starts would not reach the part and the
    // width would stay at 640.
    host.part = &part;
    part.initMultiAnchor({ main, sub1, sub2 }, nullptr);
    vMultiAnchorMgr::instance()->setState(3);
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("LiveResult.MultiConnectMicDataInfo"));
    const VProtoMsgPtr base = push->getMutableMessage(QStringLiteral("baseInfo"));
    base->setInt32(QStringLiteral("joinCount"), 3);
    base->setInt32(QStringLiteral("state"), 3);
    base->setInt32(QStringLiteral("leftTime"), 60);
    base->getMutableMessage(QStringLiteral("gameInfo"))->setString(QStringLiteral("gameId"), QStringLiteral("chat"));
    part.onMultiConnectMicDataInfo(push);
    // A single push must cause exactly one pass, and that pass already splits the video: the main
    // render goes from 640 to 320.
    QCOMPARE(host.locates, 1);
    QCOMPARE(main->width(), 320);
    // The same message again, now as later data, must not start another pass.
    part.onMultiConnectMicDataInfo(push);
    QCOMPARE(host.locates, 1);
}

// The test class with Q_OBJECT is defined in a .cpp file, so its generated moc code is included
// below, after the class definition it needs.
CV_TEST_MAIN(TstRoomMultiMic)
#include "tst_roommultimic.moc"
