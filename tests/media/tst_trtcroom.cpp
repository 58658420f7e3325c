/*
 * Drives kxTRTCController through rooms, role switches, device errors, cross-room links and
 * mixing, with VTrtcSimulator as the engine. init() sets the login data, and tests that need a
 * room go on with enterRoom(). A test then triggers something in the simulator, lets the event
 * loop run until a signal arrives, and compares the state on both sides. The simulator's state is
 * mostly read after sync(), because the controller can change its own inside a call while the
 * engine follows later.
 */
#include "CvTestMain.h"
#include "ITRTCCloud.h"
#include "kxTRTCController.h"
#include "VInstanceOwner.h"
#include "VTrtcSimulator.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// An upper limit, not a delay: the waits return as soon as their signal comes, so only a failing
// test spends the whole time.
constexpr int kRoomWaitMs = 10000;
const QString kSelf = QStringLiteral("10001");

// Signals of the controller in arrival order, each with the thread check.
struct SignalTrail
{
    QStringList names;
    bool offGuiThread = false;

    // Runs in whatever thread emits the signal, since traceSignals() connects directly. The thread
    // the application object lives in counts as the GUI thread.
    void add(const QString& name)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offGuiThread = true;
        names << name;
    }
};

// Call it after the setup whose signals should not count, such as enterRoom(). Each lambda holds
// its own reference to the trail, so it lives on even if the caller's pointer goes first.
std::shared_ptr<SignalTrail> traceSignals(kxTRTCController* trtc)
{
    auto trail = std::make_shared<SignalTrail>();
    // With a queued or automatic connection Qt would move the call to the thread of trtc, and the
    // thread check could not see where the signal was really emitted.
    const auto direct = Qt::DirectConnection;
    QObject::connect(
        trtc, &kxTRTCController::sigSDKError, trtc,
        [trail](int code, const QString&) { trail->add(QStringLiteral("error %1").arg(code)); }, direct);
    QObject::connect(
        trtc, &kxTRTCController::sigCameraOpenFailed, trtc, [trail] { trail->add(QStringLiteral("cameraFailed")); },
        direct);
    QObject::connect(
        trtc, &kxTRTCController::sigCameraReady, trtc,
        [trail](bool ready) { trail->add(QStringLiteral("cameraReady %1").arg(ready)); }, direct);
    QObject::connect(
        trtc, &kxTRTCController::sigConnectLost, trtc, [trail] { trail->add(QStringLiteral("lost")); }, direct);
    QObject::connect(
        trtc, &kxTRTCController::sigConnectRecovery, trtc, [trail] { trail->add(QStringLiteral("recovered")); },
        direct);
    QObject::connect(
        trtc, &kxTRTCController::sigRemoteUserEnterRoom, trtc,
        [trail](const QString& user) { trail->add(QStringLiteral("enter ") + user); }, direct);
    QObject::connect(
        trtc, &kxTRTCController::sigRemoteUserLeaveRoom, trtc,
        [trail](const QString& user) { trail->add(QStringLiteral("leave ") + user); }, direct);
    QObject::connect(
        trtc, &kxTRTCController::sigRemoteVideoAvailable, trtc,
        [trail](const QString& user, bool on) { trail->add(QStringLiteral("video %1 %2").arg(user).arg(on)); }, direct);
    // Recorded without user or level, so that tests can strip these repeating reports with one
    // removeAll().
    QObject::connect(
        trtc, &kxTRTCController::sigUserVoiceVolume, trtc,
        [trail](const QString&, int) { trail->add(QStringLiteral("volume")); }, direct);
    return trail;
}

} // namespace

class TstTrtcRoom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entersAndLeavesAsAudience();
    void refusedEntryReportsOneError();
    void exitDuringEntryLeavesTheEngine();
    void switchesRole_data();
    void switchesRole();
    void cameraErrors_data();
    void cameraErrors();
    void removingTheSelectedCamera();
    void connectionLossAndRecovery();
    void remoteUsersArriveOnTheGuiThread();
    void localVolumeUnderTheLoginId();
    void crossRoomConnection();
    void crossRoomRefusesRoomText();
    void exitClearsCrossRoom();
    void mixingFallsBackToOwnPicture();
    void aboutToQuitReleasesTheCloud();

private:
    // Gives nullptr when no entry is reported in time. Callers must check it with QVERIFY
    // themselves, as a failed QVERIFY inside a helper would only leave the helper.
    kxTRTCController* enterRoom(int roomId);
};

void TstTrtcRoom::init()
{
    VTrtcSimulator::setLatency(5);
    stTRTCLoginInfo info;
    info.sdkAppId = 1400;
    info.userId = kSelf;
    info.userSig = QStringLiteral("sig");
    kxTRTCController::getInstance()->setLoginInfo(info);
}

void TstTrtcRoom::cleanup()
{
    // What VInstanceOwner holds is reset first, and the shared engine object is destroyed after
    // it; the controller uses that engine, so keep the order.
    VInstanceOwner::resetAll();
    destroyTRTCShareInstance();
}

kxTRTCController* TstTrtcRoom::enterRoom(int roomId)
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    trtc->enterSDKRoom(roomId);
    // wait() only counts a signal that arrives while it waits. This fits a first entry, which is
    // answered later; a repeated entry to the same room is answered inside enterSDKRoom(), and
    // this helper would time out.
    if (!entered.wait(kRoomWaitMs))
        return nullptr;
    return trtc;
}

void TstTrtcRoom::entersAndLeavesAsAudience()
{
    kxTRTCController* trtc = enterRoom(4242);
    QVERIFY(trtc);
    QVERIFY(trtc->isInRoom());
    QVERIFY(VTrtcSimulator::isInRoom());
    QCOMPARE(trtc->currentRoomId(), 4242);

    QSignalSpy again(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    trtc->enterSDKRoom(4242);
    QCOMPARE(again.count(), 1); // inside the call

    QSignalSpy left(trtc, &kxTRTCController::sigExitSDKRoomSuc);
    trtc->exitSDKRoom();
    QVERIFY(left.wait(kRoomWaitMs));
    QVERIFY(!trtc->isInRoom());
    QCOMPARE(trtc->currentRoomId(), 0);
    // The exit signal speaks for the controller only; sync() lets the simulator catch up before
    // its own room state is read.
    QVERIFY(VTrtcSimulator::sync());
    QVERIFY(!VTrtcSimulator::isInRoom());
    // Leaving with no room still reports success, and inside the call, so the count goes from 1 to
    // 2 without a wait.
    trtc->exitSDKRoom();
    QCOMPARE(left.count(), 2);
}

void TstTrtcRoom::refusedEntryReportsOneError()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    VTrtcSimulator::failNextEnterRoom(liteav::ERR_INVALID_ROOM_ID);
    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    QSignalSpy errors(trtc, &kxTRTCController::sigSDKError);
    trtc->enterSDKRoom(4242);
    QVERIFY(errors.wait(kRoomWaitMs));
    // the refused onEnterRoom is handled behind the error, in order
    QTRY_COMPARE(trtc->currentRoomId(), 0);
    QVERIFY(!VTrtcSimulator::isInRoom());
    QSignalSpy left(trtc, &kxTRTCController::sigExitSDKRoomSuc);
    trtc->exitSDKRoom();
    QCOMPARE(left.count(), 1); // nothing to leave: inside the call
    // Counted only after the room id fell back to 0, so a second report made for the refused
    // answer would show up here as 2.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), int(liteav::ERR_INVALID_ROOM_ID));
    QCOMPARE(entered.count(), 0);
    QVERIFY(!trtc->isInRoom());
}

// A leave while the entry is unanswered reaches the engine.
void TstTrtcRoom::exitDuringEntryLeavesTheEngine()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // The engine enters but its answer is lost, so the controller still waits for an entry that
    // has in fact happened.
    VTrtcSimulator::dropNextAnswer(VTrtcSimulator::Answer::EnterRoom);
    trtc->enterSDKRoom(77);
    QVERIFY(VTrtcSimulator::sync());
    QVERIFY(VTrtcSimulator::isInRoom());
    QSignalSpy left(trtc, &kxTRTCController::sigExitSDKRoomSuc);
    trtc->exitSDKRoom();
    // The exit signal must come after the call. Had the controller treated the pending entry as
    // nothing to leave, it would have answered inside exitSDKRoom() and this wait would time out.
    QVERIFY(left.wait(kRoomWaitMs));
    QVERIFY(!VTrtcSimulator::isInRoom());
    QCOMPARE(trtc->currentRoomId(), 0);
}

void TstTrtcRoom::switchesRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("anchor") << 20 << true;
    QTest::newRow("audience") << 21 << true;
    QTest::newRow("unknown role") << 5 << false;
}

void TstTrtcRoom::switchesRole()
{
    QFETCH(int, role);
    QFETCH(bool, accepted);
    kxTRTCController* trtc = enterRoom(4343);
    QVERIFY(trtc);
    QSignalSpy done(trtc, &kxTRTCController::sigSwitchSDKRoleSuc);
    QSignalSpy failed(trtc, &kxTRTCController::sigSwitchSDKRoleFail);
    trtc->switchSDKRole(role);
    // Waiting for the sum ends on either outcome: role 5 gives 0 + 1. A wrong outcome then fails
    // in the next check at once instead of using up the time limit.
    QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count(), 1, kRoomWaitMs);
    QCOMPARE(done.count(), accepted ? 1 : 0);
    if (!accepted)
        QCOMPARE(failed.first().at(0).toInt(), int(liteav::ERR_INVALID_ROLE));
}

void TstTrtcRoom::cameraErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("expected");
    // Camera codes give two signals, the camera one first and the general error behind it; the
    // microphone code gives the general error alone.
    QTest::newRow("camera start") << -1301 << QStringList { "cameraFailed", "error -1301" };
    QTest::newRow("camera occupied") << -1316 << QStringList { "cameraFailed", "error -1316" };
    QTest::newRow("microphone") << -1302 << QStringList { "error -1302" };
}

void TstTrtcRoom::cameraErrors()
{
    QFETCH(int, code);
    QFETCH(QStringList, expected);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const auto trail = traceSignals(trtc);
    VTrtcSimulator::raiseError(code, QStringLiteral("设备错误"));
    // Compares the complete list, so order and extra signals matter too. No room is entered:
    // device errors are reported outside one as well.
    QTRY_COMPARE(trail->names, expected);
    QVERIFY(!trail->offGuiThread);
}

void TstTrtcRoom::removingTheSelectedCamera()
{
    VTrtcSimulator::addDevice(liteav::TXMediaDeviceTypeCamera, QStringLiteral("前置摄像头"), QStringLiteral("camA"));
    VTrtcSimulator::addDevice(liteav::TXMediaDeviceTypeCamera, QStringLiteral("Cam B"), QStringLiteral("camB"));
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const kxTRTCController::DeviceList cameras = trtc->getCameraList();
    QVERIFY(cameras.contains({ QStringLiteral("前置摄像头"), QStringLiteral("camA") }));
    trtc->setCurrentCamera(QStringLiteral("camA"));
    const auto trail = traceSignals(trtc);
    // Losing camB, which is not selected, must stay silent. Only losing camA reports, hence
    // exactly one entry.
    VTrtcSimulator::removeDevice(QStringLiteral("camB"));
    VTrtcSimulator::removeDevice(QStringLiteral("camA"));
    QTRY_COMPARE(trail->names, QStringList { QStringLiteral("cameraReady 0") });
    QVERIFY(!trail->offGuiThread);
}

void TstTrtcRoom::connectionLossAndRecovery()
{
    kxTRTCController* trtc = enterRoom(4444);
    QVERIFY(trtc);
    const auto trail = traceSignals(trtc);
    QSignalSpy recovered(trtc, &kxTRTCController::sigConnectRecovery);
    VTrtcSimulator::loseConnection(20);
    QVERIFY(recovered.wait(kRoomWaitMs));
    // Volume reports come in between at times of their own, so they are dropped before the order
    // is compared.
    trail->names.removeAll(QStringLiteral("volume"));
    QCOMPARE(trail->names, (QStringList { QStringLiteral("lost"), QStringLiteral("recovered") }));
    QVERIFY(!trail->offGuiThread);
}

void TstTrtcRoom::remoteUsersArriveOnTheGuiThread()
{
    kxTRTCController* trtc = enterRoom(4545);
    QVERIFY(trtc);
    const auto trail = traceSignals(trtc);
    QSignalSpy video(trtc, &kxTRTCController::sigRemoteVideoAvailable);
    VTrtcSimulator::addRemoteUser(QStringLiteral("10002"), true, false);
    QVERIFY(video.wait(kRoomWaitMs));
    QCOMPARE(trtc->videoUserIds(), QSet<QString> { QStringLiteral("10002") });
    // The user leaves with video still on. The controller must report the video as off before the
    // leave, so "video 10002 0" stands ahead of "leave 10002".
    VTrtcSimulator::removeRemoteUser(QStringLiteral("10002"));
    QTRY_VERIFY(trail->names.contains(QStringLiteral("leave 10002")));
    trail->names.removeAll(QStringLiteral("volume"));
    QCOMPARE(trail->names,
             (QStringList { QStringLiteral("enter 10002"), QStringLiteral("video 10002 1"),
                            QStringLiteral("video 10002 0"), QStringLiteral("leave 10002") }));
    QVERIFY(!trail->offGuiThread);
    QVERIFY(trtc->videoUserIds().isEmpty());
}

void TstTrtcRoom::localVolumeUnderTheLoginId()
{
    kxTRTCController* trtc = enterRoom(4646);
    QVERIFY(trtc);
    QSignalSpy volumes(trtc, &kxTRTCController::sigUserVoiceVolume);
    QVERIFY(volumes.wait(kRoomWaitMs));
    QCOMPARE(volumes.first().at(0).toString(), kSelf);
}

void TstTrtcRoom::crossRoomConnection()
{
    kxTRTCController* trtc = enterRoom(4747);
    QVERIFY(trtc);
    QSignalSpy connected(trtc, &kxTRTCController::sigConnectOtherRoom);
    trtc->connectOtherSDKRoom(QStringLiteral("10002"), QStringLiteral("536881026"));
    QVERIFY(connected.wait(kRoomWaitMs));
    QCOMPARE(connected.first().at(1).toInt(), 0);
    QCOMPARE(trtc->pkUserId(), QStringLiteral("10002"));
    QCOMPARE(trtc->pkRoomId(), QStringLiteral("536881026"));
    QSignalSpy disconnected(trtc, &kxTRTCController::sigDisconnectOtherRoom);
    trtc->disconnectOtherSDKRoom();
    QVERIFY(disconnected.wait(kRoomWaitMs));
    QCOMPARE(disconnected.first().at(0).toInt(), 0);
    QVERIFY(trtc->pkUserId().isEmpty());
    QVERIFY(trtc->pkRoomId().isEmpty());
}

void TstTrtcRoom::crossRoomRefusesRoomText()
{
    kxTRTCController* trtc = enterRoom(4848);
    QVERIFY(trtc);
    QSignalSpy connected(trtc, &kxTRTCController::sigConnectOtherRoom);
    // Put unquoted into JSON text, this room id would end its own value, add a second userId and
    // close the object. The controller answers it with an error code and stores no partner.
    trtc->connectOtherSDKRoom(QStringLiteral("10002"), QStringLiteral("1,\"userId\":\"x\"}"));
    QCOMPARE(connected.count(), 0); // reported after the call, like the engine's answers
    QVERIFY(connected.wait(kRoomWaitMs));
    QCOMPARE(connected.first().at(0).toString(), QStringLiteral("10002"));
    QCOMPARE(connected.first().at(1).toInt(), int(liteav::ERR_CONNECT_OTHER_ROOM_INVALID_PARAM));
    QVERIFY(trtc->pkUserId().isEmpty());
}

void TstTrtcRoom::exitClearsCrossRoom()
{
    kxTRTCController* trtc = enterRoom(4949);
    QVERIFY(trtc);
    QSignalSpy connected(trtc, &kxTRTCController::sigConnectOtherRoom);
    trtc->connectOtherSDKRoom(QStringLiteral("10003"), QStringLiteral("536881027"));
    QVERIFY(connected.wait(kRoomWaitMs));
    QSignalSpy left(trtc, &kxTRTCController::sigExitSDKRoomSuc);
    // No disconnect comes first: the exit alone has to clear the partner's ids.
    trtc->exitSDKRoom();
    QVERIFY(left.wait(kRoomWaitMs));
    QVERIFY(trtc->pkUserId().isEmpty());
    QVERIFY(trtc->pkRoomId().isEmpty());
}

void TstTrtcRoom::mixingFallsBackToOwnPicture()
{
    kxTRTCController* trtc = enterRoom(5050);
    QVERIFY(trtc);
    QSignalSpy video(trtc, &kxTRTCController::sigRemoteVideoAvailable);
    VTrtcSimulator::addRemoteUser(QStringLiteral("10002"));
    QVERIFY(video.wait(kRoomWaitMs));

    trtc->startMixStream(QStringLiteral("10002"), QString(), true);
    QVERIFY(!trtc->isMixing()); // no mix stream id: nothing asked
    stTRTCStreamIds ids;
    ids.mixStreamId = QStringLiteral("mix_LP10001");
    trtc->setStreamIds(ids);
    trtc->startMixStream(QStringLiteral("10002"), QString(), false);
    QVERIFY(trtc->isMixing());
    QVERIFY(VTrtcSimulator::sync());
    QVERIFY(VTrtcSimulator::isMixing());

    VTrtcSimulator::setRemoteVideo(QStringLiteral("10002"), false);
    QVERIFY(video.wait(kRoomWaitMs));
    QVERIFY(trtc->isMixing()); // the own picture alone
    trtc->setStreamIds(stTRTCStreamIds());
    // With the ids cleared, restartMix() has no stream to mix into and ends the running mix, in
    // the controller at once and in the engine after it.
    trtc->restartMix();
    QVERIFY(!trtc->isMixing());
    QVERIFY(VTrtcSimulator::sync());
    QVERIFY(!VTrtcSimulator::isMixing());
}

// The cloud goes on aboutToQuit; the controller's own end finds none.
void TstTrtcRoom::aboutToQuitReleasesTheCloud()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    QVERIFY(!trtc->sdkVersion().isEmpty());
    // Called by name because aboutToQuit is a private signal of Qt. The direct call runs the
    // connected slots before it returns, and the application goes on running.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    QVERIFY(trtc->sdkVersion().isEmpty());
    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    trtc->enterSDKRoom(5151); // logs the missing cloud, does nothing
    QVERIFY(!trtc->isInRoom());
    QCOMPARE(trtc->currentRoomId(), 0);
}

CV_TEST_MAIN(TstTrtcRoom)
#include "tst_trtcroom.moc"
