/*
 * Drives the shared cloud through entry, roles, remote users, mixing, room links, speed tests,
 * logging and destruction. The tests call ITRTCCloud, steer the simulated side through
 * VTrtcSimulator, and read the answers from one TrtcRecorder registered as callback. Answers come
 * later and on another thread, so a test polls for them, or calls sync() before it checks that
 * nothing came. Exact counts rely on cleanup() leaving the room and emptying the recorder. The
 * slots run in declaration order, and destroyTwiceThenNewInstance() must stay last because it
 * leaves no cloud behind.
 */
#include "CvTestMain.h"
#include "ITRTCCloud.h"
#include "TrtcRecorder.h"
#include "VTrtcSimulator.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace liteav;

namespace {

const QByteArray kUser = "viewer-1";
// The log test searches the file for this exact text, so it must not be something a log could
// contain for another reason.
const QByteArray kSig = "SECRET-SIG-7f3a9c";

// Names the way mixing() builds its config. The row holds a case and not the config itself,
// because the config points to arrays that live inside the test.
enum class MixCase
{
    Valid,
    // Passes a null config, which ends mixing and counts as success.
    Stop,
    NullArray,
    NoUsers,
    EmptyUserId,
    // Uses the same config as Valid but skips the entry, so the missing room is the one reason for
    // the refusal.
    NotInRoom
};

} // namespace

Q_DECLARE_METATYPE(MixCase)

class TstTrtcRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void sharedInstanceIsStable();
    void enterAnswersLaterOffGuiThread();
    void refusedEntries_data();
    void refusedEntries();
    void exitAnswersZero();
    void answersKeepCallOrder();
    void switchRole_data();
    void switchRole();

    void remoteUserLifecycle();
    void remoteUsersOfOtherRoomsStayAway();
    void volumeReportsEvery300Ms();

    void mixing_data();
    void mixing();
    void connectOtherRoom_data();
    void connectOtherRoom();
    void connectOtherRoomNeedsRoom();
    void disconnectOtherRoomDropsPartner();
    void speedTestReportsThenFinishes();
    void speedTestRefusesBadLogin();
    void experimentalApi_data();
    void experimentalApi();
    void simulatedIncidents();
    void failedEntry();
    void deviceErrorOnEntry();
    void droppedAnswers_data();
    void droppedAnswers();

    void removedCallbackHearsNothing();
    void logFolderGetsLogWithoutSecrets();
    void destroyTwiceThenNewInstance();

private:
    void enterRoom(uint32_t roomId = 1001);
    // QVERIFY returns from the function it stands in, so a failure here is recorded but the caller
    // goes on.
    void sync() { QVERIFY(VTrtcSimulator::sync()); }

    ITRTCCloud* m_cloud = nullptr;
    TrtcRecorder m_recorder;
    // Measures waiting time by the local pictures that arrive, and so needs startLocal() before
    // pass().
    FrameClock m_clock;
};

void TstTrtcRoom::initTestCase()
{
    m_cloud = getTRTCShareInstance();
    QVERIFY(m_cloud);
    m_cloud->addCallback(&m_recorder);
    VTrtcSimulator::setLatency(20);
}

void TstTrtcRoom::cleanup()
{
    // Comes before everything else: a test that failed between holdOnDeviceChange() and release()
    // leaves the engine waiting inside a callback, and sync() below needs it running.
    m_recorder.release();
    // The last test sets the pointer to null after destroying the cloud.
    if (!m_cloud)
        return;
    m_cloud->stopLocalPreview();
    m_cloud->setLocalVideoRenderCallback(TRTCVideoPixelFormat_Unknown, TRTCVideoBufferType_Unknown, nullptr);
    m_cloud->exitRoom();
    // An interval of 0 turns the volume reports off.
    m_cloud->enableAudioVolumeEvaluation(0, false);
    m_cloud->stopLocalAudio();
    m_cloud->stopSpeedTest();
    // These are the names the tests pass to addRemoteUser(). Users live in the simulator and not
    // in the room, so a new name has to be added here or it shows up in later tests.
    for (const char* user : { "anchor-1", "anchor-2", "far-away" })
        VTrtcSimulator::removeRemoteUser(user);
    // Answers to the calls above must have arrived before the recorder is cleared, or the next
    // test would count them.
    sync();
    m_recorder.clear();
    m_clock.clear();
}

// After the last test there is no instance left, and destroying again is accepted.
void TstTrtcRoom::cleanupTestCase()
{
    destroyTRTCShareInstance();
}

// Needs a recorder without an earlier onEnterRoom, since it waits for a count of exactly 1. A
// positive code means success; refusals in these tests carry other codes.
void TstTrtcRoom::enterRoom(uint32_t roomId)
{
    m_cloud->enterRoom(roomParams(kUser, kSig, roomId), TRTCAppSceneLIVE);
    QTRY_COMPARE(m_recorder.count("onEnterRoom"), 1);
    QVERIFY(m_recorder.last("onEnterRoom").code > 0);
}

void TstTrtcRoom::sharedInstanceIsStable()
{
    // While the instance lives, asking again gives the same pointer and no second cloud.
    QCOMPARE(getTRTCShareInstance(), m_cloud);
    QVERIFY(m_cloud->getDeviceManager());
    QVERIFY(qstrlen(m_cloud->getSDKVersion()) > 0);
}

void TstTrtcRoom::enterAnswersLaterOffGuiThread()
{
    // The engine is kept inside an earlier callback until the count below:
    // only an answer given inside the call could be counted there.
    m_recorder.holdOnDeviceChange();
    // This event makes the engine stop inside the recorder's onDeviceChange, where it stays until
    // release().
    VTrtcSimulator::raiseDeviceChange("/dev/video0", TXMediaDeviceTypeCamera, TXMediaDeviceStateAdd);
    // Events recorded while this flag is set are marked as given inside the call, which the last
    // checks rule out.
    m_recorder.insideCall = true;
    m_cloud->enterRoom(roomParams(kUser, kSig), TRTCAppSceneLIVE);
    m_recorder.insideCall = false;
    QCOMPARE(m_recorder.count("onEnterRoom"), 0);
    // Must come before the wait below: a held engine could not deliver the answer.
    m_recorder.release();

    QTRY_COMPARE(m_recorder.count("onEnterRoom"), 1);
    const TrtcRecorder::Event entered = m_recorder.last("onEnterRoom");
    QVERIFY2(entered.code > 0, "success carries the elapsed milliseconds");
    QVERIFY(entered.offGuiThread);
    QVERIFY(!entered.insideCall);
    QCOMPARE(m_recorder.count("onError"), 0);
}

// nullTexts tells a null pointer from an empty text. It needs its own column because constData()
// of an empty or null QByteArray is never a null pointer.
void TstTrtcRoom::refusedEntries_data()
{
    QTest::addColumn<uint>("sdkAppId");
    QTest::addColumn<QByteArray>("userId");
    QTest::addColumn<QByteArray>("userSig");
    QTest::addColumn<bool>("nullTexts");
    QTest::addColumn<uint>("roomId");
    QTest::addColumn<int>("code");

    QTest::newRow("appId 0") << 0u << kUser << kSig << false << 1001u << int(ERR_INVALID_SDK_APPID);
    QTest::newRow("empty sig") << 1400000001u << kUser << QByteArray() << false << 1001u << int(ERR_INVALID_USER_SIG);
    QTest::newRow("null sig") << 1400000001u << kUser << QByteArray() << true << 1001u << int(ERR_INVALID_USER_SIG);
    QTest::newRow("empty user") << 1400000001u << QByteArray() << kSig << false << 1001u << int(ERR_INVALID_USER_ID);
    QTest::newRow("null user") << 1400000001u << QByteArray() << kSig << true << 1001u << int(ERR_INVALID_USER_ID);
    QTest::newRow("no room") << 1400000001u << kUser << kSig << false << 0u << int(ERR_INVALID_ROOM_ID);
}

void TstTrtcRoom::refusedEntries()
{
    QFETCH(uint, sdkAppId);
    QFETCH(QByteArray, userId);
    QFETCH(QByteArray, userSig);
    QFETCH(bool, nullTexts);
    QFETCH(uint, roomId);
    QFETCH(int, code);

    // Somebody is there to be announced, so the missing announcement at the end shows that the
    // entry was really refused.
    VTrtcSimulator::addRemoteUser("anchor-1");
    TRTCParams params = roomParams(userId, userSig, roomId, sdkAppId);
    // Just the empty text turns into null. In the row "null user" the user id is empty and becomes
    // null, while the signature has text and stays as it is.
    if (nullTexts && userId.isEmpty())
        params.userId = nullptr;
    if (nullTexts && userSig.isEmpty())
        params.userSig = nullptr;
    m_cloud->enterRoom(params, TRTCAppSceneLIVE);

    QTRY_COMPARE(m_recorder.count("onEnterRoom"), 1);
    QCOMPARE(m_recorder.last("onEnterRoom").code, code);
    // A refusal is told twice with the same code, by onEnterRoom and by onError, and the error
    // also carries a text.
    QCOMPARE(m_recorder.count("onError"), 1);
    QCOMPARE(m_recorder.last("onError").code, code);
    QVERIFY(!m_recorder.last("onError").text.isEmpty());
    QVERIFY(m_recorder.last("onError").offGuiThread);
    // not in the room: nobody is announced
    QVERIFY(VTrtcSimulator::remoteUsers().isEmpty());
    QCOMPARE(m_recorder.count("onRemoteUserEnterRoom"), 0);
}

void TstTrtcRoom::exitAnswersZero()
{
    enterRoom();
    // The flag covers the call alone, so an answer marked with it would have been given before
    // exitRoom() returned.
    m_recorder.insideCall = true;
    m_cloud->exitRoom();
    m_recorder.insideCall = false;
    QTRY_COMPARE(m_recorder.count("onExitRoom"), 1);
    const TrtcRecorder::Event exited = m_recorder.last("onExitRoom");
    QCOMPARE(exited.code, 0);
    QVERIFY(exited.offGuiThread);
    QVERIFY(!exited.insideCall);
}

// Four calls are made without waiting for any answer. The second onEnterRoom belongs to the last
// call, so once it is there the whole sequence can be compared, and the exact list also rules out
// extra callbacks.
void TstTrtcRoom::answersKeepCallOrder()
{
    m_cloud->enterRoom(roomParams(kUser, kSig), TRTCAppSceneLIVE);
    m_cloud->switchRole(TRTCRoleAnchor);
    m_cloud->exitRoom();
    m_cloud->enterRoom(roomParams(kUser, kSig, 1002), TRTCAppSceneLIVE);
    QTRY_COMPARE(m_recorder.count("onEnterRoom"), 2);
    QCOMPARE(m_recorder.names(), QStringList({ "onEnterRoom", "onSwitchRole", "onExitRoom", "onEnterRoom" }));
}

// Roles are stored as int so that a row can hold 7, which is neither of the two roles used above
// it.
void TstTrtcRoom::switchRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("code");
    QTest::newRow("anchor") << int(TRTCRoleAnchor) << int(ERR_NULL);
    QTest::newRow("audience") << int(TRTCRoleAudience) << int(ERR_NULL);
    QTest::newRow("unknown role") << 7 << int(ERR_INVALID_ROLE);
}

void TstTrtcRoom::switchRole()
{
    QFETCH(int, role);
    QFETCH(int, code);
    enterRoom();
    m_cloud->switchRole(TRTCRoleType(role));
    QTRY_COMPARE(m_recorder.count("onSwitchRole"), 1);
    const TrtcRecorder::Event answer = m_recorder.last("onSwitchRole");
    QCOMPARE(answer.code, code);
    // The text is empty exactly when the answer is a success.
    QCOMPARE(answer.text.isEmpty(), code == ERR_NULL);
    QVERIFY(answer.offGuiThread);
}

void TstTrtcRoom::remoteUserLifecycle()
{
    // Added before the entry, so this user is announced as already present.
    VTrtcSimulator::addRemoteUser("anchor-1");
    enterRoom();
    QTRY_VERIFY(m_recorder.names("anchor-1").contains("onUserVideoAvailable"));
    const QStringList entered = m_recorder.names("anchor-1");
    // The user must be known before its video is announced.
    QVERIFY(entered.indexOf("onRemoteUserEnterRoom") < entered.indexOf("onUserVideoAvailable"));
    QVERIFY(entered.contains("onUserEnter"));
    QCOMPARE(m_recorder.last("onUserVideoAvailable").code, 1);
    QCOMPARE(VTrtcSimulator::remoteUsers(), QStringList { "anchor-1" });

    // a user arriving while we are in the room
    VTrtcSimulator::addRemoteUser("anchor-2", false);
    QTRY_COMPARE(m_recorder.count("onRemoteUserEnterRoom"), 2);
    // anchor-2 came without video, so the one video event is still that of anchor-1.
    QCOMPARE(m_recorder.count("onUserVideoAvailable"), 1);

    VTrtcSimulator::setRemoteVideo("anchor-1", false);
    // Turning video off is told by the same callback with code 0, which makes this the second
    // event.
    QTRY_COMPARE(m_recorder.count("onUserVideoAvailable"), 2);
    QCOMPARE(m_recorder.last("onUserVideoAvailable").code, 0);

    // Cleared so that the list below holds the departure and nothing from the arrival.
    m_recorder.clear();
    VTrtcSimulator::removeRemoteUser("anchor-1");
    QTRY_COMPARE(m_recorder.count("onUserExit"), 1);
    // A departure gives two callbacks in this order; the wait above is for the second, so both are
    // recorded by now.
    QCOMPARE(m_recorder.names("anchor-1"), QStringList({ "onRemoteUserLeaveRoom", "onUserExit" }));
    QCOMPARE(VTrtcSimulator::remoteUsers(), QStringList { "anchor-2" });
}

void TstTrtcRoom::remoteUsersOfOtherRoomsStayAway()
{
    // The last argument ties a user to one room. Users added without it, as in the other tests,
    // show up in the room that is entered.
    VTrtcSimulator::addRemoteUser("far-away", true, true, 2002);
    VTrtcSimulator::addRemoteUser("anchor-1", true, true, 1001);
    enterRoom(1001);
    QCOMPARE(VTrtcSimulator::remoteUsers(), QStringList { "anchor-1" });

    // switching rooms: the old room's users leave, the new room's arrive
    m_recorder.clear();
    // There is no exitRoom() in between: entering another room has to leave the first one by
    // itself.
    m_cloud->enterRoom(roomParams(kUser, kSig, 2002), TRTCAppSceneLIVE);
    QTRY_COMPARE(m_recorder.count("onRemoteUserEnterRoom"), 1);
    QCOMPARE(m_recorder.last("onRemoteUserEnterRoom").userId, QStringLiteral("far-away"));
    // Read without waiting, because the old room's user must be gone by the time the new room's
    // user arrives.
    QCOMPARE(m_recorder.last("onRemoteUserLeaveRoom").userId, QStringLiteral("anchor-1"));
    QCOMPARE(VTrtcSimulator::remoteUsers(), QStringList { "far-away" });
}

void TstTrtcRoom::volumeReportsEvery300Ms()
{
    VTrtcSimulator::addRemoteUser("anchor-1");
    enterRoom();
    m_cloud->enableAudioVolumeEvaluation(300, false);
    // Without local audio the local user would have no share in the reports checked below.
    m_cloud->startLocalAudio(TRTCAudioQualityDefault);

    // judged on the latest five reports, until a run of them came in time (a
    // busy machine only delays them)
    const auto spacing = [this] {
        QVector<qint64> stamps;
        for (const TrtcRecorder::Event& report : m_recorder.events("onUserVoiceVolume"))
            stamps << report.atMs;
        return meanSpacing(stamps, 5);
    };
    double mean = 0;
    // spacing() runs anew at each poll. Its result is stored in mean so that the upper bound and
    // the failure message use the same measurement. The bounds are wide around 300 ms to allow for
    // timer jitter.
    QTRY_VERIFY2_WITH_TIMEOUT((mean = spacing()) > 200 && mean < 500, qPrintable(QString::number(mean)), 10000);
    // The recorder joins the user ids with commas. The empty local id and anchor-1 arrive as
    // ",anchor-1", which splits into two entries.
    const TrtcRecorder::Event last = m_recorder.last("onUserVoiceVolume");
    QVERIFY(last.offGuiThread);
    // the local user reports with an empty id, the remote user by name
    QCOMPARE(last.text.split(','), QStringList({ "", "anchor-1" }));
    QVERIFY(last.total > 0);

    // Started while reports still run, so that pictures are coming by the time the silence is
    // measured.
    m_clock.startLocal(m_cloud);
    m_cloud->enableAudioVolumeEvaluation(0, false);
    // A report already on its way is counted before the number is taken, and so cannot look like a
    // late one.
    sync();
    const int stopped = m_recorder.count("onUserVoiceVolume");
    // six frame periods of 66 ms: past the next 300 ms report
    QVERIFY(m_clock.pass(6));
    QCOMPARE(m_recorder.count("onUserVoiceVolume"), stopped);
}

// The last column is the state afterwards: a refused config must leave mixing off, just as a stop
// does.
void TstTrtcRoom::mixing_data()
{
    QTest::addColumn<MixCase>("mixCase");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("mixing");
    QTest::newRow("two users") << MixCase::Valid << int(ERR_NULL) << true;
    QTest::newRow("stop") << MixCase::Stop << int(ERR_NULL) << false;
    QTest::newRow("null array") << MixCase::NullArray << int(ERR_MIX_INVALID_PARAM) << false;
    QTest::newRow("manual without users") << MixCase::NoUsers << int(ERR_MIX_INVALID_PARAM) << false;
    QTest::newRow("user without id") << MixCase::EmptyUserId << int(ERR_MIX_INVALID_PARAM) << false;
    QTest::newRow("not in room") << MixCase::NotInRoom << int(ERR_NOT_IN_ROOM) << false;
}

void TstTrtcRoom::mixing()
{
    QFETCH(MixCase, mixCase);
    QFETCH(int, code);
    QFETCH(bool, mixing);

    if (mixCase != MixCase::NotInRoom)
        enterRoom();
    QByteArray own = kUser;
    QByteArray partner = "anchor-2";
    QByteArray partnerRoom = "2002";
    QByteArray stream = "mix-1";
    {
        // The array and the config end with this block, before the answer is awaited. The engine
        // therefore has to copy what it needs before setMixTranscodingConfig() returns.
        TRTCMixUser users[2];
        users[0].userId = own.constData();
        // The numbers are edges and not sizes: left, top, right, bottom. This user fills 0 to 640
        // and the partner 640 to 1280, which makes two halves of a 1280 by 960 picture.
        users[0].rect = { 0, 0, 640, 960 };
        users[0].zOrder = 1;
        users[1].userId = mixCase == MixCase::EmptyUserId ? "" : partner.constData();
        // The partner sits in another room and has to name it; the own user sets no room.
        users[1].roomId = partnerRoom.constData();
        users[1].rect = { 640, 0, 1280, 960 };
        users[1].zOrder = 2;
        TRTCTranscodingConfig config;
        config.mode = TRTCTranscodingConfigMode_Manual;
        config.appId = 1300000001;
        config.bizId = 12345;
        config.videoWidth = 1280;
        config.videoHeight = 960;
        config.videoBitrate = 1500;
        config.videoGOP = 3;
        config.streamId = stream.constData();
        // The size stays 2 when the array is null, and the array stays valid when the size is 0,
        // so that each row breaks one thing.
        config.mixUsersArray = mixCase == MixCase::NullArray ? nullptr : users;
        config.mixUsersArraySize = mixCase == MixCase::NoUsers ? 0 : 2;
        m_cloud->setMixTranscodingConfig(mixCase == MixCase::Stop ? nullptr : &config);
    }
    // the records are gone: the engine copied what it needed
    own.fill('x');
    partner.fill('x');
    QTRY_COMPARE(m_recorder.count("onSetMixTranscodingConfig"), 1);
    const TrtcRecorder::Event answer = m_recorder.last("onSetMixTranscodingConfig");
    QCOMPARE(answer.code, code);
    QCOMPARE(answer.text.isEmpty(), code == ERR_NULL);
    QCOMPARE(VTrtcSimulator::isMixing(), mixing);
}

// The userId column is what the answer reports. It is empty where no id can be read from the JSON,
// while the rows with a bad room still report anchor-2.
void TstTrtcRoom::connectOtherRoom_data()
{
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("code");
    QTest::newRow("numeric room") << QByteArray(R"({"roomId":2002,"userId":"anchor-2"})") << "anchor-2"
                                  << int(ERR_NULL);
    // A text room has its own key. The same kind of value under roomId is refused, as the row
    // "room as text" shows.
    QTest::newRow("text room") << QByteArray(R"({"strRoomId":"LP2002","userId":"anchor-2"})") << "anchor-2"
                               << int(ERR_NULL);
    QTest::newRow("broken JSON") << QByteArray(R"({"roomId":2002,"userId":)") << ""
                                 << int(ERR_CONNECT_OTHER_ROOM_INVALID_PARAM);
    QTest::newRow("not an object") << QByteArray("[2002]") << "" << int(ERR_CONNECT_OTHER_ROOM_INVALID_PARAM);
    QTest::newRow("no user") << QByteArray(R"({"roomId":2002})") << "" << int(ERR_CONNECT_OTHER_ROOM_INVALID_PARAM);
    QTest::newRow("room 0") << QByteArray(R"({"roomId":0,"userId":"anchor-2"})") << "anchor-2"
                            << int(ERR_CONNECT_OTHER_ROOM_INVALID_PARAM);
    QTest::newRow("room as text") << QByteArray(R"({"roomId":"2002","userId":"anchor-2"})") << "anchor-2"
                                  << int(ERR_CONNECT_OTHER_ROOM_INVALID_PARAM);
    QTest::newRow("empty") << QByteArray() << "" << int(ERR_CONNECT_OTHER_ROOM_INVALID_PARAM);
}

void TstTrtcRoom::connectOtherRoom()
{
    QFETCH(QByteArray, param);
    QFETCH(QString, userId);
    QFETCH(int, code);
    enterRoom();
    // The row "empty" holds a null QByteArray and is passed as a null pointer; constData() would
    // turn it into an empty string.
    m_cloud->connectOtherRoom(param.isNull() ? nullptr : param.constData());
    QTRY_COMPARE(m_recorder.count("onConnectOtherRoom"), 1);
    const TrtcRecorder::Event answer = m_recorder.last("onConnectOtherRoom");
    QCOMPARE(answer.userId, userId);
    QCOMPARE(answer.code, code);
    QCOMPARE(answer.text.isEmpty(), code == ERR_NULL);
    QVERIFY(answer.offGuiThread);
    // anchor-2 was never added to the simulator in this test, so it can appear only through the
    // connection.
    if (code == ERR_NULL) {
        // the partner shows up like a user of our room
        QTRY_VERIFY(m_recorder.names("anchor-2").contains("onUserVideoAvailable"));
        QCOMPARE(VTrtcSimulator::remoteUsers(), QStringList { "anchor-2" });
    } else {
        // The absence of a partner means something only after the pending callbacks have been
        // delivered.
        sync();
        QCOMPARE(m_recorder.count("onRemoteUserEnterRoom"), 0);
    }
}

// The parameter is one that succeeds in connectOtherRoom(), so the refusal comes from the missing
// room. This relies on cleanup() having left it.
void TstTrtcRoom::connectOtherRoomNeedsRoom()
{
    m_cloud->connectOtherRoom(R"({"roomId":2002,"userId":"anchor-2"})");
    QTRY_COMPARE(m_recorder.count("onConnectOtherRoom"), 1);
    QCOMPARE(m_recorder.last("onConnectOtherRoom").code, int(ERR_NOT_IN_ROOM));
}

void TstTrtcRoom::disconnectOtherRoomDropsPartner()
{
    VTrtcSimulator::addRemoteUser("anchor-1");
    enterRoom();
    m_cloud->connectOtherRoom(R"({"roomId":2002,"userId":"anchor-2"})");
    QTRY_COMPARE(m_recorder.count("onConnectOtherRoom"), 1);
    // Drops the arrival events, so that what follows comes from the disconnection.
    m_recorder.clear();

    m_cloud->disconnectOtherRoom();
    QTRY_COMPARE(m_recorder.count("onDisconnectOtherRoom"), 1);
    QCOMPARE(m_recorder.last("onDisconnectOtherRoom").code, 0);
    QCOMPARE(m_recorder.last("onDisconnectOtherRoom").text, QString());
    // The partner's departure is already recorded when the answer is there, so it needs no wait of
    // its own.
    QCOMPARE(m_recorder.last("onRemoteUserLeaveRoom").userId, QStringLiteral("anchor-2"));
    // the own room's users stay
    QCOMPARE(VTrtcSimulator::remoteUsers(), QStringList { "anchor-1" });
}

// No room is entered: the speed test takes its own login.
void TstTrtcRoom::speedTestReportsThenFinishes()
{
    m_clock.startLocal(m_cloud);
    m_cloud->startSpeedTest(1400000001, kUser.constData(), kSig.constData());
    QTRY_COMPARE(m_recorder.count("onSpeedTest"), 3);
    const QVector<TrtcRecorder::Event> results = m_recorder.events("onSpeedTest");
    for (int i = 0; i < results.size(); ++i) {
        // Each report carries its number and the total, so the three read 1 of 3, 2 of 3 and 3 of
        // 3.
        QCOMPARE(results[i].count, i + 1);
        QCOMPARE(results[i].total, 3);
        QVERIFY(!results[i].text.isEmpty()); // server address
        // The measured quality is not fixed, so any value in the range is accepted.
        QVERIFY(results[i].code >= TRTCQuality_Excellent && results[i].code <= TRTCQuality_Down);
    }
    // past the next 50 ms step
    QVERIFY(m_clock.pass(2));
    // Two frame periods of 66 ms make 132 ms, in which a fourth report at the 50 ms pace would
    // have come.
    QCOMPARE(m_recorder.count("onSpeedTest"), 3);
}

// One call has app id 0 and the other an empty signature. Each is answered by an error of its own
// and starts no test.
void TstTrtcRoom::speedTestRefusesBadLogin()
{
    m_clock.startLocal(m_cloud);
    m_cloud->startSpeedTest(0, kUser.constData(), kSig.constData());
    m_cloud->startSpeedTest(1400000001, kUser.constData(), "");
    QTRY_COMPARE(m_recorder.count("onError"), 2);
    QCOMPARE(m_recorder.last("onError").code, int(ERR_SPEED_TEST_INVALID_PARAM));
    // Gives a test started by mistake the time to report before the count is read.
    QVERIFY(m_clock.pass(2));
    QCOMPARE(m_recorder.count("onSpeedTest"), 0);
}

void TstTrtcRoom::experimentalApi_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("api");
    QTest::addColumn<int>("value"); // -1: refused with a warning
    QTest::newRow("AEC on") << QByteArray(R"({"api":"enableAudioAEC","params":{"enable":1}})") << "enableAudioAEC" << 1;
    QTest::newRow("AGC off") << QByteArray(R"({"api":"enableAudioAGC","params":{"enable":0}})") << "enableAudioAGC"
                             << 0;
    QTest::newRow("ANS on") << QByteArray(R"({"api":"enableAudioANS","params":{"enable":1}})") << "enableAudioANS" << 1;
    QTest::newRow("unknown api") << QByteArray(R"({"api":"enableWarp","params":{"enable":1}})") << "enableWarp" << -1;
    // The api column is empty although the JSON names one. The row "AEC on" has already set that
    // switch to 1 and nothing resets it, so comparing it with -1 would fail; an empty name skips
    // the comparison.
    QTest::newRow("no enable") << QByteArray(R"({"api":"enableAudioAEC","params":{}})") << "" << -1;
    QTest::newRow("broken") << QByteArray("{api") << "" << -1;
}

void TstTrtcRoom::experimentalApi()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, api);
    QFETCH(int, value);
    m_cloud->callExperimentalAPI(json.constData());
    // A successful call has no callback to wait for, so the test waits until the engine has worked
    // through it.
    sync();
    if (value >= 0) {
        QCOMPARE(VTrtcSimulator::audioProcessing(api), value);
        QCOMPARE(m_recorder.count("onWarning"), 0);
    } else {
        QCOMPARE(m_recorder.count("onWarning"), 1);
        QCOMPARE(m_recorder.last("onWarning").code, int(WARNING_EXPERIMENTAL_API_IGNORED));
        // An api the engine does not know has no stored value, which is read back as -1.
        if (!api.isEmpty())
            QCOMPARE(VTrtcSimulator::audioProcessing(api), -1);
    }
}

// The incidents are raised one after another without waiting. Recovery is the last event of the
// last incident, so its arrival means the full list can be compared in order.
void TstTrtcRoom::simulatedIncidents()
{
    VTrtcSimulator::raiseError(ERR_CAMERA_OCCUPY, "camera busy");
    VTrtcSimulator::raiseDeviceChange("/dev/video0", TXMediaDeviceTypeCamera, TXMediaDeviceStateRemove);
    VTrtcSimulator::loseConnection(30);
    QTRY_COMPARE(m_recorder.count("onConnectionRecovery"), 1);
    QCOMPARE(
        m_recorder.names(),
        QStringList({ "onError", "onDeviceChange", "onConnectionLost", "onTryToReconnect", "onConnectionRecovery" }));
    QCOMPARE(m_recorder.last("onError").code, int(ERR_CAMERA_OCCUPY));
    const TrtcRecorder::Event change = m_recorder.last("onDeviceChange");
    // Device events share the recorder's general fields: userId holds the device id, code the
    // state and count the device type.
    QCOMPARE(change.userId, QStringLiteral("/dev/video0"));
    QCOMPARE(change.code, int(TXMediaDeviceStateRemove));
    QCOMPARE(change.count, int(TXMediaDeviceTypeCamera));
}

// The next entry is refused with the given code; the one after enters.
void TstTrtcRoom::failedEntry()
{
    VTrtcSimulator::failNextEnterRoom(-100);
    m_cloud->enterRoom(roomParams(kUser, kSig, 1001), TRTCAppSceneLIVE);
    QTRY_COMPARE(m_recorder.count("onEnterRoom"), 1);
    // The error comes before the answer to the entry, and both carry the code that was set.
    QCOMPARE(m_recorder.names(), QStringList({ "onError", "onEnterRoom" }));
    QCOMPARE(m_recorder.last("onEnterRoom").code, -100);
    QCOMPARE(m_recorder.last("onError").code, -100);
    // The same parameters now succeed, so the failure was used up by one entry. The recorder is
    // not cleared, hence the count of 2.
    m_cloud->enterRoom(roomParams(kUser, kSig, 1001), TRTCAppSceneLIVE);
    QTRY_COMPARE(m_recorder.count("onEnterRoom"), 2);
    QVERIFY(m_recorder.last("onEnterRoom").code > 0);
}

// A device error comes first and the room is entered all the same.
void TstTrtcRoom::deviceErrorOnEntry()
{
    VTrtcSimulator::raiseErrorOnNextEnter(-1302, QStringLiteral("microphone failed"));
    // The helper itself insists on a positive code, which shows that the error did not refuse the
    // entry.
    enterRoom();
    QCOMPARE(m_recorder.names().first(), QStringLiteral("onError"));
    QCOMPARE(m_recorder.last("onError").code, -1302);
    QCOMPARE(m_recorder.last("onError").text, QStringLiteral("microphone failed"));
}

// The callback name in each row must be the one that belongs to the answer, since its count
// decides the test.
void TstTrtcRoom::droppedAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("callback");
    QTest::newRow("enter") << int(VTrtcSimulator::Answer::EnterRoom) << "onEnterRoom";
    QTest::newRow("exit") << int(VTrtcSimulator::Answer::ExitRoom) << "onExitRoom";
    QTest::newRow("role") << int(VTrtcSimulator::Answer::SwitchRole) << "onSwitchRole";
}

// The dropped answer never comes, the operation is done; the next answers again.
void TstTrtcRoom::droppedAnswers()
{
    QFETCH(int, answer);
    QFETCH(QString, callback);
    // Runs the same operation twice, first with its answer dropped and then normally. The exit and
    // role rows never enter a room, so those calls must be answered outside one too.
    const auto call = [this, answer] {
        if (answer == int(VTrtcSimulator::Answer::EnterRoom))
            m_cloud->enterRoom(roomParams(kUser, kSig, 1001), TRTCAppSceneLIVE);
        else if (answer == int(VTrtcSimulator::Answer::ExitRoom))
            m_cloud->exitRoom();
        else
            m_cloud->switchRole(TRTCRoleAnchor);
    };
    VTrtcSimulator::addRemoteUser("anchor-1");
    VTrtcSimulator::dropNextAnswer(VTrtcSimulator::Answer(answer));
    call();
    // No callback will come to poll for, so sync() marks the point after which the answer counts
    // as dropped.
    sync();
    QCOMPARE(m_recorder.count(callback), 0);
    if (answer == int(VTrtcSimulator::Answer::EnterRoom)) {
        // The entry took effect although nobody was told: the user is visible and the engine is in
        // the room.
        QCOMPARE(VTrtcSimulator::remoteUsers(), QStringList { "anchor-1" });
        QVERIFY(VTrtcSimulator::isInRoom());
    }
    call();
    QTRY_COMPARE(m_recorder.count(callback), 1);
}

void TstTrtcRoom::removedCallbackHearsNothing()
{
    // Lives in this function, so it has to be removed from the cloud before the function ends.
    TrtcRecorder second;
    m_cloud->addCallback(&second);
    m_cloud->addCallback(&second); // once only
    enterRoom();
    QTRY_COMPARE(second.count("onEnterRoom"), 1);

    // The answer is still on its way when the callback is removed, so removal must also hold for
    // calls made earlier.
    m_cloud->switchRole(TRTCRoleAnchor);
    m_cloud->removeCallback(&second);
    // Waits on the recorder that stays registered; from then on the other one is known to have
    // been passed over.
    QTRY_COMPARE(m_recorder.count("onSwitchRole"), 1);
    QCOMPARE(second.count("onSwitchRole"), 0);
    // Checked again at the end, when a second delivery from the double registration would have
    // shown.
    QCOMPARE(second.count("onEnterRoom"), 1);
}

void TstTrtcRoom::logFolderGetsLogWithoutSecrets()
{
    // Logs of earlier runs would upset the check for exactly one file. The path is relative to the
    // working directory.
    QDir("log").removeRecursively();
    m_cloud->setLogDirPath("log/TRTCSDK");
    QVERIFY(QDir("log/TRTCSDK").exists());
    enterRoom();
    // Together with the entry this covers both calls that receive the signature, so either would
    // show it in the log.
    m_cloud->startSpeedTest(1400000001, kUser.constData(), kSig.constData());
    m_cloud->startSystemAudioLoopback(nullptr);
    m_cloud->stopSystemAudioLoopback();
    // The file is read after the speed test has finished, when its lines can be expected in the
    // log.
    QTRY_COMPARE(m_recorder.count("onSpeedTest"), 3);

    const QStringList files = QDir("log/TRTCSDK").entryList({ "*.log" }, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(QDir("log/TRTCSDK").filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    QVERIFY(log.contains(m_cloud->getSDKVersion()));
    QVERIFY(log.contains("enterRoom"));
    QVERIFY(log.contains("startSystemAudioLoopback"));
    QVERIFY2(!log.contains(kSig), "the user signature never reaches the log");

    // a folder that cannot be made is refused without harm
    QFile blocker("log/blocker");
    // A plain file now stands where a folder would be needed, so creating a folder below it fails
    // whatever the user's rights are.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_cloud->setLogDirPath("log/blocker/sub");
    m_cloud->setLogDirPath(nullptr);
    QVERIFY(!QDir("log/blocker/sub").exists());
}

void TstTrtcRoom::destroyTwiceThenNewInstance()
{
    VTrtcSimulator::addRemoteUser("anchor-1");
    enterRoom();
    m_cloud->enableAudioVolumeEvaluation(100, false);
    m_cloud->startLocalAudio(TRTCAudioQualityDefault);
    // The old engine must be heard first, or its silence after destruction would prove nothing.
    QTRY_VERIFY(m_recorder.count("onUserVoiceVolume") > 0);

    destroyTRTCShareInstance();
    // The second call finds no instance and has to do nothing.
    destroyTRTCShareInstance();
    // Taken right after destruction, when no callback of the old engine may still be coming.
    const int heard = m_recorder.events().size();

    // a fresh cloud: no old room, no old callbacks; its pictures show time
    // passing while the old engine stays silent
    m_cloud = getTRTCShareInstance();
    QVERIFY(m_cloud);
    m_clock.startLocal(m_cloud);
    QVERIFY(m_clock.pass(4));
    // Four frame periods of 66 ms make 264 ms, enough for two more reports at the old interval of
    // 100 ms.
    QCOMPARE(m_recorder.events().size(), heard);
    m_recorder.clear();
    // The new cloud starts without callbacks, and enterRoom() depends on the recorder being
    // registered and empty.
    m_cloud->addCallback(&m_recorder);
    enterRoom();
    destroyTRTCShareInstance();
    // Tells cleanup() that there is no cloud left to reset.
    m_cloud = nullptr;
}

CV_TEST_GUILESS_MAIN(TstTrtcRoom)
#include "tst_trtcroom.moc"
