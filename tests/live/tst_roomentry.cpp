// Room entry and leave of the live manager end to end: the in-process local
// server, its IM endpoint and the local audio/video engine.
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KeptViewerLogin.h"
#include "kxTRTCController.h"
#include "LiveRoomTestSupport.h"
#include "PromiseOutcome.h"
#include "RoomCmd.h"
#include "RoomImPeer.h"
#include "VAddHunderdMsg.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VImClient.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VLiveMgr.h"
#include "VLiveRequest.h"
#include "VLiveSession.h"
#include "vMultiAnchorMgr.h"
#include "VRoomPassword.h"
#include "VTrtcSimulator.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>

namespace {
constexpr int kWaitMs = 30000;
constexpr int kShortMs = 300;
constexpr int kSlowEngineMs = 1000;
const QString kViewer = QStringLiteral("10001");
const QString kLiveRoom = QStringLiteral("880001");
const QString kUnionRoom = QStringLiteral("880002");
const QString kMultiAnchorRoom = QStringLiteral("880003");
const QString kLockedRoom = QStringLiteral("880004");
const QString kPlaybackRoom = QStringLiteral("880005");
const QString kBoundRoom = QStringLiteral("880006");
const QString kEntryAborted = QStringLiteral("进入房间已取消");
// Every room the functions enter.
const QStringList kRooms { kLiveRoom,     kUnionRoom, kMultiAnchorRoom,          kLockedRoom,
                           kPlaybackRoom, kBoundRoom, QStringLiteral("LP10002"), QStringLiteral("880102") };

QString configRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// The room state an entry and a leave change in the live manager.
auto roomFields(VLiveMgr* live)
{
    return std::tie(live->currentRoomId, live->currentUnionId, live->pendingRoomId, live->roomPassword,
                    live->roomEntered, live->inRoom, live->playback, live->roomType, live->roomState, live->roomMode,
                    live->liveUserId, live->controlMicId, live->micAdminId, live->liveRoomId, live->fansGroupName,
                    live->channelSpeakSwitch, live->stayMs, live->roomTimer);
}

} // namespace

class TestRoomEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void viewerEntry_data();
    void viewerEntry();
    void earlierLinesReachTheEnteringViewer();
    void playbackEntry();
    void playbackEntryWithoutRoomData();
    void leavePlaybackRoom();
    void roomThatIsNotLive();
    void unionRoom();
    void boundRoom();
    void lockedRoom_data();
    void lockedRoom();
    void deviceErrorStillEnters();
    void unansweredStreamInfoStillEnters();
    void leave();
    void leaveTwice();
    void leftRoomFlag();
    void leaveWithSilentServer();
    void enterRightAfterLeave();
    void leaveDuringEntry_data();
    void leaveDuringEntry();
    void failedEntry_data();
    void failedEntry();

private:
    VDevServer& server() { return m_login.server(); }
    // Runs an entry and waits until it settled.
    std::shared_ptr<PromiseOutcome<stEnterRoom>> enter(const QString& roomId, bool playback = false);
    bool settles(const std::shared_ptr<VoidOutcome>& outcome);
    QStringList sentRoomIds(const QString& command);
    // The client is in no room: server presence, IM group, engine, state.
    void checkOutOfRoom(const QString& roomId);

    // One login for the program, kept while the functions pass.
    bool needsNewLogin() const;
    void takeLoginState();
    // Out of every room with the room state the login left; false when the
    // client could not get there.
    bool leaveRooms();
    void logOut();

    KeptViewerLogin m_login;
    // False when the function changed what cannot be put back.
    bool m_keepLogin = true;
    // The function's connections go with it.
    std::unique_ptr<QObject> m_context;
    std::function<void()> m_restoreRoomState;
    int m_engineLatencyMs = 0;
};

std::shared_ptr<PromiseOutcome<stEnterRoom>> TestRoomEntry::enter(const QString& roomId, bool playback)
{
    auto outcome = trackPromise(VLiveMgr::getInstance()->enterLive(roomId, QString(), playback, stEnterRoom()));
    if (!QTest::qWaitFor([outcome] { return outcome->settled; }, kWaitMs))
        qWarning() << "entry did not settle" << roomId;
    return outcome;
}

bool TestRoomEntry::settles(const std::shared_ptr<VoidOutcome>& outcome)
{
    return QTest::qWaitFor([outcome] { return outcome->settled; }, kWaitMs);
}

QStringList TestRoomEntry::sentRoomIds(const QString& command)
{
    QStringList ids;
    for (const VDevRequest& request : server().requests(command))
        ids << request.message->stringValue(QStringLiteral("roomId"));
    return ids;
}

void TestRoomEntry::checkOutOfRoom(const QString& roomId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QTRY_COMPARE_WITH_TIMEOUT(server().accounts().roomOfUser(kViewer), QString(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!server().im().groupMembers(roomId).contains(kViewer), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!kxTRTCController::getInstance()->isInRoom(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!VTrtcSimulator::isInRoom(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!live->inRoom, kWaitMs);
    QCOMPARE(live->currentRoomId, QString());
    QCOMPARE(live->pendingRoomId, QString());
    QCOMPARE(configRoomId(), QString());
    QCOMPARE(live->roomType, 0);
    QVERIFY(!live->roomEntered);
}

// Functions that check what only a new login has.
bool TestRoomEntry::needsNewLogin() const
{
    const QByteArray function = QTest::currentTestFunction();
    // The flag is false from the login on, before any entry or leave.
    if (function == "leftRoomFlag")
        return true;
    // The room's history holds only the anchor's lines, none of them seen
    // by the client yet.
    if (function == "earlierLinesReachTheEnteringViewer")
        return true;
    return false;
}

// What the login left, for the functions after the first.
void TestRoomEntry::takeLoginState()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    m_engineLatencyMs = VTrtcSimulator::latency();
    const int latency = m_engineLatencyMs;
    const bool leftRoom = live->hasLeftRoom();
    const int multiAnchorState = vMultiAnchorMgr::instance()->state();
    const auto fields = fieldRestorer([] { return roomFields(VLiveMgr::getInstance()); });
    const auto config = configRestorer({ QStringLiteral("RequestTimeoutMs") });
    m_restoreRoomState = [latency, leftRoom, multiAnchorState, fields, config] {
        fields();
        config();
        VLiveMgr::getInstance()->setLeftRoom(leftRoom);
        vMultiAnchorMgr::instance()->setState(multiAnchorState);
        VTrtcSimulator::setLatency(latency);
    };
}

void TestRoomEntry::init()
{
    if (m_login.isUp() && (needsNewLogin() || !VImMgr::getInstance().isLoggedIn()))
        logOut();
    if (!m_login.isUp()) {
        QVERIFY(m_login.logIn());
        QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
        takeLoginState();
    }
    m_keepLogin = true;
    m_context = std::make_unique<QObject>();
    m_login.fixture().notices.clear();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    server().clearRequests();
}

bool TestRoomEntry::leaveRooms()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    settles(trackVoid(live->leaveLiveRoom(false)));
    settles(trackVoid(live->quitRoomGroupAndMedia(QString())));
    VTrtcSimulator::sync();
    const QString counted = server().accounts().roomOfUser(kViewer);
    if (!counted.isEmpty()) {
        const auto left = trackPromise(live->leaveRoom(counted));
        QTest::qWaitFor([left] { return left->settled; }, kWaitMs);
    }
    if (!drainLiveCommands())
        return false;
    m_restoreRoomState();
    const auto outOfRooms = [this] {
        for (const QString& roomId : kRooms) {
            if (server().im().groupMembers(roomId).contains(kViewer))
                return false;
        }
        return server().accounts().roomOfUser(kViewer).isEmpty() && !kxTRTCController::getInstance()->isInRoom()
            && !VTrtcSimulator::isInRoom() && !VLiveMgr::getInstance()->enteringRoom;
    };
    return QTest::qWaitFor(outOfRooms, kWaitMs);
}

void TestRoomEntry::logOut()
{
    if (m_login.isUp()) {
        settles(trackVoid(VLiveMgr::getInstance()->quitRoomGroupAndMedia(QString())));
        VTrtcSimulator::sync();
        if (m_engineLatencyMs > 0)
            VTrtcSimulator::setLatency(m_engineLatencyMs);
    }
    m_restoreRoomState = nullptr;
    m_login.tearDown();
}

// A failed function may leave anything behind, a silenced command an
// unanswered request: the next function logs in anew.
void TestRoomEntry::cleanup()
{
    m_context.reset();
    if (m_login.isUp())
        VLiveMgr::getInstance()->setRoomPasswordHook(nullptr);
    if (QTest::currentTestFailed() || !m_keepLogin || !m_login.isUp() || m_login.silencedAny()) {
        logOut();
        return;
    }
    m_login.restoreRoutes();
    if (!leaveRooms())
        logOut();
}

void TestRoomEntry::initTestCase()
{
    VLiveMgr::install();
}

void TestRoomEntry::cleanupTestCase()
{
    logOut();
}

void TestRoomEntry::viewerEntry_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("fansGroupName");
    QTest::addColumn<int>("multiAnchorState");
    QTest::newRow("live room, percent-encoded fans group") << kLiveRoom << QStringLiteral("演示") << 0;
    QTest::newRow("multi-anchor room") << kMultiAnchorRoom << QString() << 3;
    QTest::newRow("anchor's own live room") << QStringLiteral("LP10002") << QString() << 0;
}

void TestRoomEntry::viewerEntry()
{
    QFETCH(QString, roomId);
    QFETCH(QString, fansGroupName);
    QFETCH(int, multiAnchorState);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy results(live, &VLiveMgr::sigEnterRoomResult);
    QSignalSpy opened(live, &VLiveMgr::sigOpenLive);
    const auto outcome = enter(roomId);
    QVERIFY(outcome->settled);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->errorText));
    QCOMPARE(outcome->value.roomId, roomId);
    QCOMPARE(results.size(), 1);
    QCOMPARE(opened.size(), 1);

    QCOMPARE(live->currentRoomId, roomId);
    QCOMPARE(configRoomId(), roomId);
    QVERIFY(live->inRoom && live->roomEntered && !live->playback);
    QCOMPARE(live->roomType, 1);
    QCOMPARE(live->roomState, 1);
    QCOMPARE(live->pendingRoomId, QString());
    QCOMPARE(live->liveUserId, QStringLiteral("10002"));
    QCOMPARE(live->fansGroupName, fansGroupName);
    QVERIFY(live->roomTimer);
    QCOMPARE(live->stayMs, 0);
    QCOMPARE(vMultiAnchorMgr::instance()->state(), multiAnchorState);
    if (multiAnchorState == 3)
        QCOMPARE(vMultiAnchorMgr::instance()->boomState().leftTime, 30);

    QCOMPARE(server().accounts().roomOfUser(kViewer), roomId);
    QTRY_VERIFY_WITH_TIMEOUT(server().im().groupMembers(roomId).contains(kViewer), kWaitMs);
    QVERIFY(kxTRTCController::getInstance()->isInRoom());
    QCOMPARE(kxTRTCController::getInstance()->currentRoomId(), VLiveMgr::toSdkRoomId(roomId));
    const QList<VDevRequest> entries = server().requests(QStringLiteral("RoomCmd.enter"));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().message->intValue(QStringLiteral("pcType")), 3);
    for (const char* command : { "LiveRoomCmd.getLiveRoomData", "LiveRoomCmd.getLiveRoomFightData",
                                 "LiveRoomCmd.getSinglePushUrl", "LiveRoomCmd.getMultiConnectMicDataInfo" })
        QVERIFY2(sentRoomIds(QLatin1String(command)).contains(roomId), command);
}

// The anchor chatted in its room before the viewer came: the viewer's entry
// asks the room's messages and they reach the chat page's signal, latest
// first, named by the server.
void TestRoomEntry::earlierLinesReachTheEnteringViewer()
{
    const QString anchor = QStringLiteral("10002");
    const std::unique_ptr<VImClient> peer = loginRoomPeer(server(), anchor, kLiveRoom, kWaitMs);
    QVERIFY(peer);
    for (const QString& text : { QStringLiteral("欢迎"), QStringLiteral("来了") }) {
        QSharedPointer<VImMsg> msg(new VImMsg);
        msg->setConvId(kLiveRoom);
        msg->setConvType(2);
        msg->addCustomItem(QStringLiteral("{\"text\":\"%1\",\"userId\":\"10002\",\"userName\":\"x\"}").arg(text), text,
                           QStringLiteral("type:text"));
        peer->sendImMsg(msg);
    }
    QTRY_COMPARE_WITH_TIMEOUT(server().im().roomLines(kLiveRoom).size(), 2, kWaitMs);
    QSignalSpy lines(VAddHunderdMsg::instance(), &VAddHunderdMsg::sigInsertWebPublic);
    const auto outcome = enter(kLiveRoom);
    QVERIFY(outcome->settled && !outcome->rejected);
    QTRY_COMPARE_WITH_TIMEOUT(lines.size(), 2, kWaitMs);
    QStringList texts;
    for (const QList<QVariant>& args : lines) {
        const QJsonObject line = args.first().toJsonObject();
        QCOMPARE(line.value(QStringLiteral("type")).toInt(), 10);
        QCOMPARE(line.value(QStringLiteral("userId")).toString(), anchor);
        QCOMPARE(line.value(QStringLiteral("author")).toString(), QStringLiteral("演示主播"));
        QVERIFY(line.value(QStringLiteral("logoUrl"))
                    .toString()
                    .endsWith(QStringLiteral("/app/logo/user/randomFemale/F021")));
        texts << line.value(QStringLiteral("text")).toString();
    }
    QCOMPARE(texts, (QStringList { QStringLiteral("来了"), QStringLiteral("欢迎") }));
}

// The caller knows the room is not live: no admission, no group, no media.
void TestRoomEntry::playbackEntry()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy results(live, &VLiveMgr::sigEnterRoomResult);
    const auto outcome = trackPromise(live->enterLive(kLiveRoom, QString(), true, stEnterRoom()));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.roomId, QString());
    QVERIFY(live->inRoom && live->playback && live->roomEntered);
    QCOMPARE(live->roomType, 1);
    QCOMPARE(live->roomMode, -1);
    QCOMPARE(configRoomId(), kLiveRoom);
    QTRY_COMPARE_WITH_TIMEOUT(live->fansGroupName, QStringLiteral("演示"), kWaitMs);
    QCOMPARE(results.size(), 0);
    QVERIFY(server().requests(QStringLiteral("RoomCmd.enter")).isEmpty());
    QVERIFY(!server().im().groupMembers(kLiveRoom).contains(kViewer));
    QVERIFY(!kxTRTCController::getInstance()->isInRoom());
}

// The entry does not wait for the room data; their time-out is only logged.
void TestRoomEntry::playbackEntryWithoutRoomData()
{
    // A request deadline far above the entry's own time-out: the entry's
    // time-out is the one that ends the silent request.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("60000"));
    m_login.silence(QStringLiteral("LiveRoomCmd.getLiveRoomData"));
    CvLogCapture log;
    const auto outcome = trackPromise(VLiveMgr::getInstance()->enterLive(kLiveRoom, QString(), true, stEnterRoom()));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    const auto roomDataLines = [&log] {
        return log.joined().split(QLatin1Char('\n')).filter(QStringLiteral("getLiveRoomData")).join(QLatin1Char('\n'));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(QStringLiteral("VLiveMgr::enterLive getLiveRoomData timeout")),
                              qPrintable(roomDataLines()), kWaitMs);
    QVERIFY(VLiveMgr::getInstance()->roomEntered);
}

// A playback room was never joined: leaving it quits no group and no
// audio/video room, but resets the state.
void TestRoomEntry::leavePlaybackRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto entered = trackPromise(live->enterLive(kLiveRoom, QString(), true, stEnterRoom()));
    QTRY_VERIFY(entered->settled);
    const int quits = server().im().receivedCount(QStringLiteral("quit"));
    CvLogCapture log;
    const auto left = trackVoid(live->leaveLiveRoom(true));
    QVERIFY(settles(left));
    QCOMPARE(sentRoomIds(QStringLiteral("RoomCmd.leave")), QStringList { kLiveRoom });
    QCOMPARE(server().im().receivedCount(QStringLiteral("quit")), quits);
    QVERIFY(!log.joined().contains(QStringLiteral("lambda:_quitLiveSdkRoom")));
    QVERIFY(!live->inRoom && !live->playback);
    QCOMPARE(configRoomId(), QString());
}

// The admission names a video: the room is played back, never joined.
void TestRoomEntry::roomThatIsNotLive()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto outcome = enter(kPlaybackRoom);
    QVERIFY(outcome->settled && !outcome->rejected);
    QCOMPARE(outcome->value.videoUrl, QStringLiteral("/res/playback/880005.mp4"));
    QVERIFY(live->playback && live->roomEntered);
    QCOMPARE(live->currentRoomId, kPlaybackRoom);
    QVERIFY(server().requests(QStringLiteral("LiveRoomCmd.getLiveRoomFightData")).isEmpty());
    QCOMPARE(sentRoomIds(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).first(), kPlaybackRoom);
    QVERIFY(!server().im().groupMembers(kPlaybackRoom).contains(kViewer));
    QVERIFY(!kxTRTCController::getInstance()->isInRoom());
}

void TestRoomEntry::unionRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto outcome = enter(kUnionRoom);
    QVERIFY(outcome->settled && !outcome->rejected);
    QCOMPARE(outcome->value.unionId, QStringLiteral("7001"));
    QCOMPARE(live->currentUnionId, QStringLiteral("7001"));
    QCOMPARE(live->roomType, 2);
    QCOMPARE(live->roomState, 2);
    QCOMPARE(live->controlMicId, QStringLiteral("10002"));
    QCOMPARE(live->roomMode, 6);
    QCOMPARE(live->fansGroupName, QStringLiteral("语音"));
    QVERIFY(server().requests(QStringLiteral("LiveRoomCmd.getLiveRoomFightData")).isEmpty());
    // The speak switch is read once more after the entry.
    QTRY_COMPARE_WITH_TIMEOUT(sentRoomIds(QStringLiteral("LiveRoomCmd.getLiveRoomData")).size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(live->channelSpeakSwitch, kWaitMs);
}

// The room is bound to a union live room: everything but the stream and
// multi-anchor data uses the bound room.
void TestRoomEntry::boundRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto outcome = enter(kBoundRoom);
    QVERIFY(outcome->settled && !outcome->rejected);
    QCOMPARE(outcome->value.roomId, kUnionRoom);
    QCOMPARE(live->currentRoomId, kUnionRoom);
    QCOMPARE(configRoomId(), kUnionRoom);
    QCOMPARE(sentRoomIds(QStringLiteral("LiveRoomCmd.getLiveRoomData")).first(), kUnionRoom);
    QCOMPARE(sentRoomIds(QStringLiteral("LiveRoomCmd.getSinglePushUrl")), QStringList { kBoundRoom });
    // The multi-anchor manager asks once more, for the room entered.
    QCOMPARE(sentRoomIds(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).first(), kBoundRoom);
    QCOMPARE(server().accounts().roomOfUser(kViewer), kUnionRoom);
    QTRY_VERIFY_WITH_TIMEOUT(server().im().groupMembers(kUnionRoom).contains(kViewer), kWaitMs);
}

void TestRoomEntry::lockedRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("right password") << kLockedRoom << QStringLiteral("8888") << 1;
    QTest::newRow("wrong password") << kLockedRoom << QStringLiteral("0000") << 3022;
    QTest::newRow("dialog cancelled") << kLockedRoom << QString() << 3022;
    QTest::newRow("closed channel, dialog cancelled") << QStringLiteral("880102") << QString() << 3073;
}

// 3022 and 3073 open the dialog; its answer admits or refuses with the locked code.
void TestRoomEntry::lockedRoom()
{
    QFETCH(QString, roomId);
    QFETCH(QString, password);
    QFETCH(int, code);
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(live->getRoomPasswordDialog());
    QStringList asked;
    live->setRoomPasswordHook([&asked, password](VRoomPassword* dialog, const QString& lockedId) {
        asked << lockedId;
        if (password.isEmpty())
            return QtPromise::QPromise<int>::resolve(0);
        return answerPasswordDialog(dialog, lockedId, password);
    });
    CvLogCapture log;
    const auto outcome = enter(roomId);
    QVERIFY(outcome->settled);
    QCOMPARE(asked, QStringList { roomId });
    QCOMPARE(live->roomPassword, password);
    // Storing the typed password logs nothing.
    QVERIFY2(!log.joined().contains(QStringLiteral("sltInputRoomPassword")), qPrintable(log.joined()));
    if (code != 1) {
        QVERIFY(outcome->rejected);
        QCOMPARE(outcome->errorCode, code);
        QVERIFY(!live->inRoom && !live->enteringRoom);
        QCOMPARE(server().accounts().roomOfUser(kViewer), QString());
        return;
    }
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.roomId, roomId);
    QCOMPARE(live->currentRoomId, roomId);
    QCOMPARE(server().accounts().roomOfUser(kViewer), roomId);
    QCOMPARE(server().requests(QStringLiteral("RoomCmd.checkPwd")).size(), 1);
}

void TestRoomEntry::deviceErrorStillEnters()
{
    VTrtcSimulator::raiseErrorOnNextEnter(-1302, QStringLiteral("microphone failed"));
    const auto outcome = enter(kLiveRoom);
    QVERIFY(outcome->settled);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->errorText));
    QCOMPARE(VLiveMgr::getInstance()->currentRoomId, kLiveRoom);
}

// The entry goes on whatever the stream ids' answer: without one the viewer
// still enters.
void TestRoomEntry::unansweredStreamInfoStillEnters()
{
    // The channel's deadline ends the silent request (put back by cleanup).
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("5000"));
    m_login.silence(QStringLiteral("LiveRoomCmd.getSinglePushUrl"));
    const auto outcome = enter(kLiveRoom);
    QVERIFY(outcome->settled);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->errorText));
    QCOMPARE(VLiveMgr::getInstance()->currentRoomId, kLiveRoom);
    QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.getSinglePushUrl")).size(), 1);
}

void TestRoomEntry::leave()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QElapsedTimer sinceEntry;
    sinceEntry.start();
    QVERIFY(!enter(kLiveRoom)->rejected);
    QVERIFY(!live->hasLeftRoom());
    QTRY_VERIFY_WITH_TIMEOUT(server().im().groupMembers(kLiveRoom).contains(kViewer), kWaitMs);
    QSignalSpy hidden(live, &VLiveMgr::sigHideLabelNoAnchor);
    QVERIFY(live->roomTimer);
    const qint64 stayedBeforeLeave = live->roomTimer->elapsed();
    live->stayMs = -1; // the leave measures the stay
    const auto left = trackVoid(live->leaveLiveRoom(false));
    QVERIFY(settles(left));
    QVERIFY(!left->rejected);
    QCOMPARE(sentRoomIds(QStringLiteral("RoomCmd.leave")), QStringList { kLiveRoom });
    QCOMPARE(hidden.size(), 1);
    QVERIFY(!live->roomTimer);
    QVERIFY2(live->stayMs >= stayedBeforeLeave && live->stayMs <= sinceEntry.elapsed(),
             qPrintable(QString::number(live->stayMs)));
    checkOutOfRoom(kLiveRoom);
    // Left until the next entry.
    QVERIFY(live->hasLeftRoom());
    QVERIFY(!enter(kLiveRoom)->rejected);
    QVERIFY(!live->hasLeftRoom());
}

// The second leave knows no room: it sends nothing.
void TestRoomEntry::leaveTwice()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(!enter(kLiveRoom)->rejected);
    QVERIFY(settles(trackVoid(live->leaveLiveRoom(false))));
    const auto again = trackVoid(live->leaveLiveRoom(false));
    QVERIFY(again->settled || settles(again));
    QVERIFY(!again->rejected);
    QCOMPARE(server().requests(QStringLiteral("RoomCmd.leave")).size(), 1);
    checkOutOfRoom(kLiveRoom);
}

// False at start and while in a room; set by the leave, cleared by the next entry.
void TestRoomEntry::leftRoomFlag()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(!live->hasLeftRoom());
    QVERIFY(!enter(kLiveRoom)->rejected);
    QVERIFY(!live->hasLeftRoom());
    QVERIFY(settles(trackVoid(live->leaveLiveRoom(false))));
    QVERIFY(live->hasLeftRoom());
    QVERIFY(VLiveSession::getInstance()->hasLeftRoom());
    QVERIFY(!enter(kLiveRoom)->rejected);
    QVERIFY(!live->hasLeftRoom());
}

// No answer within the leave time-out: the room is left locally.
void TestRoomEntry::leaveWithSilentServer()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(!enter(kLiveRoom)->rejected);
    m_login.silence(QStringLiteral("RoomCmd.leave"));
    live->setLeaveTimeoutMs(kShortMs);
    m_keepLogin = false; // no getter to put the time-out back
    CvLogCapture log;
    const auto left = trackVoid(live->leaveLiveRoom(false));
    QVERIFY(settles(left));
    QVERIFY(!left->rejected);
    // The time-out is logged with the room sent, once the room was left locally.
    const QString joined = log.joined();
    const int timedOut = joined.indexOf(QStringLiteral("协议退出房间超时 \"%1\"").arg(kLiveRoom));
    QVERIFY2(timedOut >= 0, qPrintable(joined));
    const int quit = joined.indexOf(QStringLiteral("lambda:_quitLiveSdkRoom Success"));
    QVERIFY2(quit >= 0 && quit < timedOut, qPrintable(joined));
    QVERIFY(!joined.contains(QStringLiteral("stay ms")));
    QTRY_VERIFY_WITH_TIMEOUT(!server().im().groupMembers(kLiveRoom).contains(kViewer), kWaitMs);
    QVERIFY(!kxTRTCController::getInstance()->isInRoom());
    QVERIFY(!live->inRoom);
    QCOMPARE(configRoomId(), QString());
    // The server still counts the user: it never got the leave.
    QCOMPARE(server().accounts().roomOfUser(kViewer), kLiveRoom);
}

// The room window leaves and enters the next room without waiting: the late
// end of the leave keeps the new room's state.
void TestRoomEntry::enterRightAfterLeave()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(!enter(kLiveRoom)->rejected);
    const auto left = trackVoid(live->leaveLiveRoom(false));
    const auto next = enter(kMultiAnchorRoom);
    QVERIFY(settles(left));
    QVERIFY(next->settled);
    QVERIFY2(!next->rejected, qPrintable(next->errorText));
    QCOMPARE(live->currentRoomId, kMultiAnchorRoom);
    QCOMPARE(configRoomId(), kMultiAnchorRoom);
    QVERIFY(live->inRoom && live->roomEntered);
    QCOMPARE(server().accounts().roomOfUser(kViewer), kMultiAnchorRoom);
    QTRY_VERIFY_WITH_TIMEOUT(!server().im().groupMembers(kLiveRoom).contains(kViewer), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(server().im().groupMembers(kMultiAnchorRoom).contains(kViewer), kWaitMs);
}

void TestRoomEntry::leaveDuringEntry_data()
{
    QTest::addColumn<QString>("pending");
    QTest::newRow("admission") << QStringLiteral("RoomCmd.enter");
    QTest::newRow("live data") << QStringLiteral("LiveRoomCmd.getLiveRoomData");
    QTest::newRow("fight data") << QStringLiteral("LiveRoomCmd.getLiveRoomFightData");
    QTest::newRow("stream info") << QStringLiteral("LiveRoomCmd.getSinglePushUrl");
    QTest::newRow("multi-anchor data") << QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo");
    QTest::newRow("IM group and media") << QStringLiteral("join");
}

// The leave comes while the step waits for its answer: the entry ends without
// a room, and nothing it joined stays joined.
void TestRoomEntry::leaveDuringEntry()
{
    QFETCH(QString, pending);
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto left = leaveWhenPending(server(), m_context.get(), pending);
    // The engine answers after the leave has run.
    if (pending == QLatin1String("join"))
        VTrtcSimulator::setLatency(kSlowEngineMs);
    QSignalSpy opened(live, &VLiveMgr::sigOpenLive);
    const auto outcome = enter(kLiveRoom);
    QVERIFY(outcome->settled);
    QVERIFY(*left && settles(*left));
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorText, kEntryAborted);
    QCOMPARE(opened.size(), 0);
    checkOutOfRoom(kLiveRoom);
    // Every leave names the room being entered.
    const QStringList leaves = sentRoomIds(QStringLiteral("RoomCmd.leave"));
    QVERIFY(!leaves.isEmpty());
    QCOMPARE(leaves.count(kLiveRoom), leaves.size());
}

void TestRoomEntry::failedEntry_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("admission refused") << QStringLiteral("admission") << 4100 << false;
    QTest::newRow("live data refused") << QStringLiteral("live data") << 4101 << true;
    QTest::newRow("audio/video room refused") << QStringLiteral("media") << -100 << true;
    QTest::newRow("audio/video engine silent") << QStringLiteral("silent") << 0 << true;
    QTest::newRow("IM group refused") << QStringLiteral("im") << 0 << true;
}

// A failed entry leaves cleanly: the server presence, the IM group and the
// audio/video room it reached are undone and the room state is reset.
void TestRoomEntry::failedEntry()
{
    QFETCH(QString, stage);
    QFETCH(int, code);
    QFETCH(bool, admitted);
    VLiveMgr* live = VLiveMgr::getInstance();
    if (stage == QLatin1String("admission"))
        m_login.route(QStringLiteral("RoomCmd.enter"),
                      [](const VDevRequest&) { return refusalOf(4100, QStringLiteral("进入房间失败")); });
    if (stage == QLatin1String("live data"))
        m_login.route(QStringLiteral("LiveRoomCmd.getLiveRoomData"),
                      [](const VDevRequest&) { return refusalOf(4101, QStringLiteral("直播数据错误")); });
    if (stage == QLatin1String("media"))
        VTrtcSimulator::failNextEnterRoom(code);
    if (stage == QLatin1String("im")) {
        VImMgr::getInstance().logoutIM(false);
        m_keepLogin = false; // the IM login is gone
    }
    if (stage == QLatin1String("silent")) {
        live->setMediaTimeoutMs(kShortMs);
        m_keepLogin = false; // no getter to put the time-out back
        VTrtcSimulator::dropNextAnswer(VTrtcSimulator::Answer::EnterRoom);
    }
    QSignalSpy opened(live, &VLiveMgr::sigOpenLive);
    CvLogCapture log;
    const auto outcome = enter(kLiveRoom);
    QVERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorCode, code);
    // The room was never entered: no stay to measure.
    QCOMPARE(log.joined().contains(QStringLiteral("m_pElapsedTimer isNull")), admitted);
    QCOMPARE(opened.size(), 0);
    QVERIFY(!live->enteringRoom);
    QCOMPARE(vMultiAnchorMgr::instance()->state(), 0);
    QCOMPARE(sentRoomIds(QStringLiteral("RoomCmd.leave")), admitted ? QStringList { kLiveRoom } : QStringList());
    // A refusal without a server code is shown.
    const bool boxed = stage == QLatin1String("im");
    QCOMPARE(m_login.fixture().notices.contains({ QStringLiteral("连麦进入房间数据错误，请稍后再试！"), true }), boxed);
    if (boxed)
        QCOMPARE(outcome->errorText, QStringLiteral("加入聊天失败"));
    checkOutOfRoom(kLiveRoom);
}

CV_TEST_MAIN(TestRoomEntry)
#include "tst_roomentry.moc"
