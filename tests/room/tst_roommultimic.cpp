// Two anchors' joined rooms in the room window, against the in-process local
// server and the local audio/video engine: the box reply, the watchdog of
// the joined connection and the joined layout.
#include "ActivityCmd.h"
#include "CvLogCapture.h"
#include "KxServerResponse.h"
#include "LoginChainFixture.h"
#include "MicListEntry.h"
#include "MicPushScripts.h"
#include "MultiMicGameInfo.h"
#include "MyMessageBox.h"
#include "VDevConnectMicBoxCommands.h"
#include "VDevMultiAnchorState.h"
#include "VDevServer.h"
#include "vEvenWheatCountdown.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "ViewerPanelStart.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "vJointVideoWidget.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vMultiAnchorMgr.h"
#include "VOpenLiveOptions.h"
#include "VRoomMultiMic.h"
#include "VTrtcSimulator.h"
#include "VUserMicListWidget.h"
#include "VWatchdogTime.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Upper bound in milliseconds for each wait below. The waits poll and return as soon as their
// condition holds, so the length is spent only when a test fails.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kPeer = QStringLiteral("10010");
const QString kLiveRoom = QStringLiteral("LP10002");
constexpr qint64 kStaleMs = 120000;

stEnterRoom liveRoomRecord()
{
    stEnterRoom record;
    record.anchorId = kAnchor;
    record.roomId = kLiveRoom;
    return record;
}

// A change of the connection time, as the bar's second ticks would send it.
void changeConnectionTime(vJointVideoWidget* bar, int elapsedMs)
{
    // init() blocks the bar's signals, and a blocked object emits nothing, so the block is lifted
    // for just this one emit. The signal carries a left time that is not written back to the bar:
    // with 295000 left and 1000 elapsed, listeners get 294000.
    bar->blockSignals(false);
    emit bar->sigConnectMicLeftChanged(bar->getConnectMicLeftTime() - elapsedMs);
    bar->blockSignals(true);
}

// A drum-and-flower game of three anchors, the room's own on seat 2.
QJsonObject threeAnchorRoom()
{
    // joinCount agrees with the three entries of micInfos, and state 3 is the value the split test
    // waits for in the manager. Keep them in step, since the test expects both state 3 and three
    // seated anchors.
    return QJsonDocument::fromJson(R"({
        "baseInfo": {"inviterId": "10006", "inviterName": "对战主播", "joinCount": 3, "duration": 599,
                     "state": 3, "leftTime": 75, "gameInfo": {"gameId": "drumFlower", "gameName": "击鼓传花"}},
        "micInfos": [{"userId": "10006", "userName": "对战主播", "score": 860, "micSeq": 1},
                     {"userId": "10002", "userName": "演示主播", "score": 1200, "micSeq": 2},
                     {"userId": "10010", "userName": "小红", "score": 640, "micSeq": 3}]})")
        .object();
}

void closeMessageBoxes()
{
    // topLevelWidgets() returns the list by value, so closing a box inside the loop doesn't
    // disturb the iteration. Other top-level windows fail the cast and stay open.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(w))
            box->close();
    }
}
} // namespace

// Every test row gets its own fixture, server and panel from init() and gives them up in
// cleanup(). A test first puts the box or room data on the server, then enters the room, then
// sends signals or pushes and reads the result from the panel's part, the live manager and the
// server's request list.
class TstRoomMultiMic : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void boxReply_data();
    void boxReply();
    void watchdogEndsAStaleConnection_data();
    void watchdogEndsAStaleConnection();
    void joinedLayoutInAndOut_data();
    void joinedLayoutInAndOut();
    void leavingAMultiAnchorRoomClearsIt();
    void dataOfAnIdleRoomSplitsTheVideo_data();
    void dataOfAnIdleRoomSplitsTheVideo();

private:
    VDevServer& server() { return m_fixture->server(); }
    bool enterLiveRoom();
    // A command sent after everything sent so far came back.
    bool commandsDrained();

    // The panel is declared after the fixture, so it would be destroyed first even without
    // cleanup(), while the server it was started against still exists.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // The watchdog's time in milliseconds. The clock installed in init() reads this field on each
    // call, so a test moves time just by adding to it; no real time has to pass.
    qint64 m_now = 0;
};

void TstRoomMultiMic::init()
{
    m_now = 5000;
    // The clock is set before the panel starts, so a time taken from it during start-up or room
    // entry is already test time and can be compared with later values of m_now.
    VWatchdogTime::setTestClock([this] { return m_now; });
    m_fixture = std::make_unique<LoginChainFixture>();
    // A failed start returns from init() here, and Qt Test then skips the body of the test
    // function.
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    // The bar's own second ticks stay out: each test moves the connection
    // time itself.
    VLivePanel::jointVideoWidget()->blockSignals(true);
}

void TstRoomMultiMic::cleanup()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The anchor rows set inRoom to false while their room is still open. A room id that is still
    // present turns the flag on again before leaveOpenRoom() runs; with no room id the flag keeps
    // its value.
    live->inRoom = live->inRoom || !live->currentRoomId.isEmpty();
    leaveOpenRoom(*m_panel, kWaitMs);
    closeMessageBoxes();
    VTrtcSimulator::removeRemoteUser(kAnchor);
    // The panel is destroyed before the server stops and before the shared instances are reset,
    // because it was built on both. The fixture object itself is freed only after those instances
    // are gone.
    m_panel.reset();
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    // The installed clock captured this test object, so an empty function replaces it once nothing
    // of the test is left to ask for the time.
    VWatchdogTime::setTestClock({});
}

bool TstRoomMultiMic::enterLiveRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The anchor is added to the simulator before the room is entered, so his stream is already
    // there when the panel looks for it. cleanup() takes him out again.
    VTrtcSimulator::addRemoteUser(kAnchor);
    emit live->sigEnterRoomByPanel(liveRoomRecord());
    return QTest::qWaitFor(
        [this, live] {
            // Entry counts as done when the room id is set, the pushes are connected and the box
            // request has reached the server. The reply to that request may still be on its way,
            // so callers that need its effect wait for that effect themselves.
            return !live->enteringRoom && live->currentRoomId == kLiveRoom && m_panel->roomPushesConnected()
                && !server().requests(QStringLiteral("ActivityCmd.getConnectMicBoxInfo")).isEmpty();
        },
        kWaitMs);
}

bool TstRoomMultiMic::commandsDrained()
{
    // The flag is shared rather than local because a handler may still run after the wait has
    // timed out and this function has returned. A failed command sets it as well: that an answer
    // came is what counts, not what it says.
    auto answered = std::make_shared<bool>(false);
    ActivityCmd_getConnectMicBoxInfo(kLiveRoom).then([answered] { *answered = true; }).fail([answered] {
        *answered = true;
    });
    // Tests call this before they claim that a command was not sent or that a list of commands is
    // complete. The probe itself adds one getConnectMicBoxInfo request to the server's list, so
    // count other commands after it.
    return QTest::qWaitFor([answered] { return *answered; }, kWaitMs);
}

void TstRoomMultiMic::boxReply_data()
{
    QTest::addColumn<bool>("withBox");
    QTest::newRow("box of a joined connection") << true;
    QTest::newRow("no box: the reply has no message") << false;
}

// With a box the joined video is on, the bar and the countdown show and the
// watchdog mark is set; without one a bar left from before closes and the
// joined video ends.
void TstRoomMultiMic::boxReply()
{
    QFETCH(bool, withBox);
    // The box must be on the server before the room is entered, because entering sends the request
    // that this box answers.
    if (withBox)
        VDevConnectMicBoxCommands::setBox(server(), kLiveRoom, joinedBox(kAnchor, kPeer));
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomMultiMic* part = m_panel->multiMic();
    vJointVideoWidget* bar = VLivePanel::jointVideoWidget();
    // What a previous connection left.
    const VProtoMsgPtr old
        = VProtoBufMessage::createByTypeName(QStringLiteral("ActivityCmd.getConnectMicBoxInfoReply"));
    // A message without fields is put on the bar by hand in both rows. The box row must then
    // replace it with 10002 and 10010, while the other row must take it off again.
    m_panel->jointVideoWidgetUpdate(old, true);
    // The spies start after the manual update and before the entry, so they count what the box
    // reply causes and miss nothing that arrives while the room is still being entered.
    QSignalSpy closed(live, &VLiveMgr::sigCloseEvenWheatAllWidget);
    QSignalSpy ended(live, &VLiveMgr::sigEndEvenWheatVideo);
    QVERIFY(enterLiveRoom());
    const QList<VDevRequest> asked = server().requests(QStringLiteral("ActivityCmd.getConnectMicBoxInfo"));
    QCOMPARE(asked.last().message->stringValue(QStringLiteral("roomId")), kLiveRoom);
    if (withBox) {
        // A valid mark shows that the reply was handled, so the video flag and the ids are then
        // checked without waiting. Only the bar's visibility gets a further wait.
        QTRY_VERIFY_WITH_TIMEOUT(part->evenWheatBoxTime().isValid(), kWaitMs);
        QVERIFY(part->evenWheatVideoShown());
        QCOMPARE(bar->getInviterId(), kAnchor);
        QCOMPARE(bar->getInviteeId(), kPeer);
        QCOMPARE(bar->getConnectMicLeftTime(), 295000);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kWaitMs);
        QVERIFY(part->evenWheatCountdown()->isVisible());
        QVERIFY(closed.isEmpty());
        QVERIFY(ended.isEmpty());
        // The temp path is used only when the variable is unset; a variable set to an empty string
        // is taken as it is. mkpath() also succeeds for a directory that already exists.
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
        QDir().mkpath(shots);
        QVERIFY(m_panel->grab().save(QDir(shots).filePath(QStringLiteral("joined-box.png"))));
    } else {
        // The mark is invalid before the reply as well as after it, so it can't show that the
        // reply came. The two signals do, and only then do the negative checks below mean
        // something.
        QTRY_VERIFY_WITH_TIMEOUT(!closed.isEmpty() && !ended.isEmpty(), kWaitMs);
        QVERIFY(!bar->isVisible());
        QVERIFY(!bar->countdownRunning());
        QVERIFY(!part->evenWheatVideoShown());
        QVERIFY(!part->evenWheatBoxTime().isValid());
        QVERIFY(!live->isInEvenWheatVideo);
    }
}

void TstRoomMultiMic::watchdogEndsAStaleConnection_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::newRow("viewer: closes only") << true;
    QTest::newRow("anchor: leaves the connection") << false;
}

// The first change of the connection time 120 s after the box reply ends the
// connection: the widgets close for everyone, an anchor also tells the server.
void TstRoomMultiMic::watchdogEndsAStaleConnection()
{
    QFETCH(bool, viewer);
    VDevConnectMicBoxCommands::setBox(server(), kLiveRoom, joinedBox(kAnchor, kPeer));
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomMultiMic* part = m_panel->multiMic();
    vJointVideoWidget* bar = VLivePanel::jointVideoWidget();
    QVERIFY(enterLiveRoom());
    QTRY_VERIFY_WITH_TIMEOUT(part->evenWheatBoxTime().isValid() && bar->isVisible(), kWaitMs);
    // The start signal turns isInEvenWheatVideo on, and the next line proves it. Without this step
    // the later check that the flag is off could pass without the watchdog doing anything.
    emit live->sigStartEvenWheatVideo();
    QVERIFY(live->isInEvenWheatVideo);
    // The role is switched only after the entry, so both rows enter in the same way and differ
    // just in what the watchdog does.
    live->inRoom = viewer;
    QSignalSpy closed(live, &VLiveMgr::sigCloseEvenWheatAllWidget);
    QSignalSpy closing(live, &VLiveMgr::sigSetPanelStatusInCloseEvenWheat);
    QSignalSpy ended(live, &VLiveMgr::sigEndEvenWheatVideo);
    // Requests from the entry are dropped, so an exitConnectMic found later can come only from the
    // watchdog.
    server().clearRequests();

    // The clock stood at 5000 when the box reply came and now reads 125000. Exactly 120000 ms have
    // passed, so the test also fixes that the limit itself already counts as stale.
    m_now += kStaleMs;
    changeConnectionTime(bar, 1000);
    // The counts are read straight after the emit, without a wait, so the watchdog has to finish
    // its work inside the signal call.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closing.count(), 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!bar->isVisible());
    QVERIFY(!bar->countdownRunning());
    QVERIFY(!part->evenWheatBoxTime().isValid());
    QVERIFY(!live->isInEvenWheatVideo);
    QVERIFY(!part->evenWheatVideoShown());
    if (viewer) {
        // An empty list proves nothing while commands may still be travelling, so the probe has to
        // come back first.
        QVERIFY(commandsDrained());
        QVERIFY(server().requests(QStringLiteral("LiveRoomCmd.exitConnectMic")).isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("LiveRoomCmd.exitConnectMic")).size(), 1, kWaitMs);
    }
    // The mark is gone: later changes do nothing more.
    m_now += kStaleMs;
    // The clock now reads 245000. A mark that had been kept would be 240 s old and would end the
    // connection a second time, so a count still at 1 shows that it was dropped.
    changeConnectionTime(bar, 2000);
    QCOMPARE(closed.count(), 1);
}

void TstRoomMultiMic::joinedLayoutInAndOut_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::newRow("viewer") << true;
    QTest::newRow("anchor") << false;
}

// The joined connection takes the mic queue's place and the video layout;
// its close gives the single full-width video back.
void TstRoomMultiMic::joinedLayoutInAndOut()
{
    QFETCH(bool, viewer);
    VDevConnectMicBoxCommands::setBox(server(), kLiveRoom, joinedBox(kAnchor, kPeer));
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomMultiMic* part = m_panel->multiMic();
    QVERIFY(enterLiveRoom());
    QTRY_VERIFY_WITH_TIMEOUT(VLivePanel::jointVideoWidget()->isVisible(), kWaitMs);
    // The box reply already counts as the joined video; the start slot runs
    // its steps only from a closed layout.
    part->setEvenWheatVideoShown(false);
    live->inRoom = viewer;
    live->micUserId = kPeer;
    live->micPosition = 1;
    MicListEntry onMic;
    onMic.userId = kPeer;
    onMic.micType = 1;
    MicListEntry applicant;
    applicant.userId = QStringLiteral("10003");
    applicant.micType = 2;
    // The list is replaced through the reference that getMicUserIds() returns. It holds one entry
    // of micType 1, the same user as micUserId, and one of micType 2, so each kind should lead to
    // its own command.
    live->getMicUserIds() = { onMic, applicant };
    auto* closeLive = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
    QVERIFY(closeLive);
    // The button and, below, the options are shown by hand first. A hidden widget after the start
    // signal is then the work of the slot and not just its initial state.
    closeLive->show();
    auto* options = m_panel->findChild<VOpenLiveOptions*>();
    QVERIFY(options);
    options->show();
    auto* micList = m_panel->findChild<VUserMicListWidget*>(QStringLiteral("widget_micList"));
    QVERIFY(micList);
    micList->micButton()->setText(QStringLiteral("连麦申请(2)"));
    server().clearRequests();

    CvLogCapture log;
    emit live->sigSetPanelStatusInStartEvenWheat();
    QVERIFY(live->isInEvenWheatVideo);
    QVERIFY(part->evenWheatVideoShown());
    // The mic lists are emptied.
    QVERIFY(log.takeLines().contains(QStringLiteral("VLivePanel::clearMicRows"))
            || micList->micButton()->text() == QStringLiteral("连麦申请(0)"));
    // The same start signal leaves the close button visible for the viewer and hides it for the
    // anchor.
    QCOMPARE(closeLive->isVisible(), viewer);
    QVERIFY(!options->isVisible());
    // The viewer on the mic goes off (2); the applicant, only he, is refused (4).
    QVERIFY(commandsDrained());
    // Each command becomes "actType:targetId", for example 2 and 10010 give "2:10010". Comparing
    // the whole list also rules out a third command or a second one to the same user.
    QStringList actions;
    for (const VDevRequest& request : server().requests(QStringLiteral("RoomCmd.action")))
        actions << QStringLiteral("%1:%2")
                       .arg(request.message->intValue(QStringLiteral("actType")))
                       .arg(request.message->stringValue(QStringLiteral("targetId")));
    // The list is sorted because the order in which the two commands leave is not part of what is
    // tested.
    actions.sort();
    QCOMPARE(actions, (QStringList { QStringLiteral("2:10010"), QStringLiteral("4:10003") }));

    QWidget* cam = m_panel->findChild<QWidget*>(QStringLiteral("widget_cameraContainer"));
    auto* main = m_panel->findChild<VideoRender*>(QStringLiteral("widget_camera"));
    QVERIFY(cam && main);
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(m_panel->grab().save(
        QDir(shots).filePath(QStringLiteral("joined-layout-%1.png").arg(viewer ? "viewer" : "anchor"))));

    emit live->sigSetPanelStatusInCloseEvenWheat();
    QVERIFY(!live->isInEvenWheatVideo);
    QVERIFY(!part->evenWheatVideoShown());
    QVERIFY(!part->evenWheatBoxTime().isValid());
    QCOMPARE(main->width(), cam->width());
    // The mic state was written by hand, so it is taken back before cleanup() leaves the room with
    // the same live manager.
    live->micUserId.clear();
    live->micPosition = 0;
    live->getMicUserIds().clear();
}

// A multi-anchor room splits the video in three; leaving it gives one render
// over the whole width and the manager's state 4.
void TstRoomMultiMic::leavingAMultiAnchorRoomClearsIt()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(enterLiveRoom());
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setState(3);
    MultiMicGameInfo room;
    room.joinCount = 3;
    room.state = 3;
    // State and game info are set directly, with no anchors listed, and must be in place before
    // locateWidgets() lays the videos out from them.
    manager->setGameInfo(room);
    m_panel->locateWidgets();
    QWidget* cam = m_panel->findChild<QWidget*>(QStringLiteral("widget_cameraContainer"));
    auto* main = m_panel->findChild<VideoRender*>(QStringLiteral("widget_camera"));
    QVERIFY(cam && main);
    // The expected width uses the same integer division as a halved layout: a container 801 wide
    // gives 400, not 400.5.
    QCOMPARE(main->width(), cam->width() / 2);
    // This copy of the render pointers is kept past the leave, so the two side videos can be
    // checked as hidden after the manager has been cleared.
    const QVector<VideoRender*> seats = manager->seatViews();
    QCOMPARE(seats.size(), 3);
    QCOMPARE(seats.first(), main);
    QVERIFY(seats.at(1)->isVisible() && seats.at(2)->isVisible());

    CvLogCapture log;
    emit live->sigCloseLiveRoom(false);
    QTRY_VERIFY_WITH_TIMEOUT(live->currentRoomId.isEmpty() && !live->enteringRoom, kWaitMs);
    // The room id can be empty before the manager has been cleared, so the log line is awaited
    // separately. The capture starts before the signal so that the line can't be missed.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QLatin1String("[MultiMic] clearMultiMic")), kWaitMs);
    QVERIFY(manager->isIdle());
    QVERIFY(!seats.at(1)->isVisible() && !seats.at(2)->isVisible());
    QCOMPARE(main->width(), cam->width());
}

// Pushes that find the manager idle ask the room's data again; the reply
// seats three anchors, and the video splits: the main video at the left, the
// side videos at the right, each with its pendant.
void TstRoomMultiMic::dataOfAnIdleRoomSplitsTheVideo_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    const QJsonObject data = threeAnchorRoom();
    QVariantMap accepted { { "type", 3 }, { "targetId", "10010" }, { "targetName", "小红" } };
    // The accepted push carries the base info and the new anchor but no micInfos. Three seats can
    // therefore come only from the data the panel asks for again.
    accepted.insert(QStringLiteral("baseInfo"), data.value(QStringLiteral("baseInfo")).toVariant());
    QTest::newRow("room data") << QStringLiteral("LiveResult.MultiConnectMicDataInfo") << data.toVariantMap();
    QTest::newRow("an anchor accepted") << QStringLiteral("LiveResult.InviteMultiConnectMicBroadcast") << accepted;
}

void TstRoomMultiMic::dataOfAnIdleRoomSplitsTheVideo()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QVERIFY(enterLiveRoom());
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).isEmpty(),
                             kWaitMs);
    // Entering the room already asks for this data once. That first answer must be in before the
    // room data is set, or it could seat the three anchors and the test would pass without the
    // push.
    QVERIFY(commandsDrained());
    QVERIFY(manager->isIdle());
    // The data is set before the push goes out, because the push is what triggers the request that
    // reads it.
    VDevMultiAnchorState::setRoomData(server(), kLiveRoom, threeAnchorRoom());
    QVERIFY(server().sendRoomPush(kLiveRoom, push, fields));
    QTRY_VERIFY_WITH_TIMEOUT(manager->state() == 3 && manager->micInfos().size() == 3, kWaitMs);
    const QVector<VideoRender*> seats = manager->seatViews();
    QCOMPARE(seats.size(), 3);
    QWidget* cam = m_panel->findChild<QWidget*>(QStringLiteral("widget_cameraContainer"));
    QVERIFY(cam);
    // In a container of 800 by 600 the halves are 400 and 300: the second seat is then at (400, 0)
    // and the third at (400, 300), both 400 by 300.
    const int half = cam->width() / 2;
    const int halfH = cam->height() / 2;
    QTRY_COMPARE_WITH_TIMEOUT(seats.at(0)->width(), half, kWaitMs);
    QCOMPARE(seats.at(1)->geometry(), QRect(half, 0, half, halfH));
    QCOMPARE(seats.at(2)->geometry(), QRect(half, halfH, half, halfH));
    for (const VideoRender* seat : seats)
        QVERIFY(seat->isVisible());
}

// The macro supplies the program's main function. The moc file is included below it because the
// Q_OBJECT class is defined in this source file and not in a header.
CV_WEBENGINE_TEST_MAIN(TstRoomMultiMic)
#include "tst_roommultimic.moc"
