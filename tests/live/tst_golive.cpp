// Going live and the host entry of the live manager against the in-process
// local server and the local audio/video engine.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "kxTRTCController.h"
#include "LiveRoomTestSupport.h"
#include "LoginChainFixture.h"
#include "VDevAccounts.h"
#include "VDevGoLiveCommands.h"
#include "VDevHttpReply.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginOutMgr.h"
#include "VProtoKeyMgr.h"
#include "VTrtcSimulator.h"
#include "VWsComm.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The accounts and rooms are chosen so that an assertion on a room id tells which chain ran. Open
// live puts the anchor 10002 into LP10002, whereas the host entry goes to the id it is given,
// mostly 880002. The viewer 10001 is the account the server turns away.
const QString kAnchor = QStringLiteral("10002");
const QString kAnchorRoom = QStringLiteral("LP10002");
const QString kViewer = QStringLiteral("10001");
const QString kUnionRoom = QStringLiteral("880002");
const QString kOpenLive = QStringLiteral("LiveRoomCmd.openLiveRoom");
const QString kRoomData = QStringLiteral("LiveRoomCmd.getLiveRoomData");
const QString kEnter = QStringLiteral("RoomCmd.enter");
const QString kLeave = QStringLiteral("RoomCmd.leave");
// Both init() and cleanup() put the engine back to this latency, because two tests raise it (to
// 1000 and 1500 ms) to make an answer come too late. The value has to stay well below the 200 ms
// media time-out used further down, or the room entry itself would already run out of time there.
constexpr int kEngineLatencyMs = 20;
// "粉丝团", percent-encoded as the server sends names.
const QString kEncodedFansGroup = QStringLiteral("%E7%B2%89%E4%B8%9D%E5%9B%A2");

// The ids come in the order of the requests and with duplicates, so comparing the result with a
// one-element list proves both the room and that exactly one leave was sent. A leave for no room
// shows as an empty string, not as a missing entry.
QStringList leftRooms(const VDevServer& server)
{
    QStringList rooms;
    for (const VDevRequest& request : server.requests(kLeave))
        rooms << request.message->stringValue(QStringLiteral("roomId"));
    return rooms;
}
// Broadcasts carry a numeric key as first signal argument and the decoded message as second. The
// key is looked up by its protocol name, and the body is tested for null before its room id is
// read, so a push without a message counts as no match.
bool enterPushed(const QSignalSpy& pushes, const QString& roomId)
{
    const int key = VProtoKeyMgr::getInstance()->value(QStringLiteral("RoomResult.EnterRoomBroadcast")).toInt();
    for (const QList<QVariant>& push : pushes) {
        const VProtoMsgPtr body = push.at(1).value<VProtoMsgPtr>();
        if (push.at(0).toInt() == key && body && body->stringValue(QStringLiteral("roomId")) == roomId)
            return true;
    }
    return false;
}
} // namespace

// Each test follows the same path: init() starts a new server, logIn() brings up all connections,
// handlers and stale manager values are put in place, settle() runs the chain to its end, and then
// both the manager's fields and the requests recorded by the server are compared. Handlers and
// spies must be in place before the chain starts, since a spy records nothing emitted earlier.
class TestGoLive : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the class, before the first init(), while the fixture is built anew around
    // each test.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void openLiveAsAnchor_data();
    void openLiveAsAnchor();
    void openLiveRefusedForAViewer();
    void failureAfterAdmissionLeaves_data();
    void failureAfterAdmissionLeaves();
    void hostEntry_data();
    void hostEntry();
    void pcTypeByRole_data();
    void pcTypeByRole();
    void coverUploadOnlyWhenChanged_data();
    void coverUploadOnlyWhenChanged();
    void refusedCoverUploadShowsTheOpenBox();
    void openTakesTheSettingsAfterTheUpload();
    void stopLiveExitLeavesTheRoom();
    void stopLiveExitWithoutRoomStillLeaves();
    void unansweredAnchorRoleLeavesEverything();
    void refusedAudioVideoEntryLeavesTheHostRoom();
    void leaveWhileGoingLive_data();
    void leaveWhileGoingLive();
    void failureWithSilentLeaveSettles();

private:
    // Valid only between init() and cleanup(), because it dereferences the fixture without a
    // check.
    VDevServer& server() { return m_fixture->server(); }
    void logIn(const QString& account, const QString& password);
    void answerRoomData(const QVariantMap& fields);
    std::shared_ptr<VoidOutcome> settle(const QtPromise::QPromise<void>& promise);
    // Open live with a changed cover read from a file; null when the file
    // could not be written.
    std::shared_ptr<VoidOutcome> openWithNewCover();

    // Owns the server and the recorded notices. A new one per test means request lists and notice
    // counts start from nothing, which the exact counts in the tests rely on.
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TestGoLive::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VTrtcSimulator::setLatency(kEngineLatencyMs);
}

// The order matters: the server stops while the client's instances still exist, those are then
// reset, and the fixture object goes last so that it outlives them. Resetting the instances also
// drops room state such as currentRoomId, which the next test expects to be empty.
void TestGoLive::cleanup()
{
    VTrtcSimulator::setLatency(kEngineLatencyMs);
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Returns only when three separate links are up: the login itself, the IM connection and the push
// connection. The last two come up asynchronously, so a chain started right after the login could
// reach its group join, or the server could send its room push, before anything is there to take
// it.
void TestGoLive::logIn(const QString& account, const QString& password)
{
    QVERIFY(m_fixture->login(account, password));
    VLoginOutMgr::getInstance()->setLoggedIn();
    // The IM group join of the chains needs the IM login done.
    QTRY_VERIFY_WITH_TIMEOUT(server().im().connectionCount(account) > 0, 10000);
    // The room's pushes need the push connection.
    QVERIFY(m_fixture->waitPushBound());
}

void TestGoLive::answerRoomData(const QVariantMap& fields)
{
    // The fields are captured by value because the handler stays registered after this function
    // and its argument are gone. It answers whatever room is asked for, so tests check the
    // requested room id on the recorded request instead.
    server().setHandler(kRoomData, [fields](const VDevRequest& request) { return replyOf(request, fields); });
}

// The temporary folder is deleted when this function returns. Settling the promise in here, not in
// the caller, keeps the cover file on disk for as long as the upload may want to read it.
std::shared_ptr<VoidOutcome> TestGoLive::openWithNewCover()
{
    QTemporaryDir folder;
    const QString cover = folder.filePath(QStringLiteral("cover.png"));
    QFile file(cover);
    // The three conditions are tried in order, so the file is opened only in a valid folder and
    // written only once open. The three bytes are no real picture; they merely give the upload
    // something to send.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write("PNG") != 3)
        return nullptr;
    file.close();
    VLiveMgr* live = VLiveMgr::getInstance();
    // The path alone starts no upload; this flag has to be set as well, as
    // coverUploadOnlyWhenChanged() shows for the unchanged cover.
    live->coverImageChanged = true;
    return settle(live->openLive(QStringLiteral("标题"), QString(), cover));
}

// The result of the wait is not passed on, so a promise that never settles also comes back as an
// outcome. Tests therefore look at settled or rejected before they trust the other fields.
std::shared_ptr<VoidOutcome> TestGoLive::settle(const QtPromise::QPromise<void>& promise)
{
    const auto outcome = trackVoid(promise);
    waitSettled(outcome);
    return outcome;
}

void TestGoLive::openLiveAsAnchor_data()
{
    QTest::addColumn<bool>("alreadyLive");
    QTest::newRow("opens the room (1)") << false;
    QTest::newRow("already live (52)") << true;
}

void TestGoLive::openLiveAsAnchor()
{
    QFETCH(bool, alreadyLive);
    logIn(kAnchor, QStringLiteral("anchor1234"));
    // For the second row the server already has the anchor in his room when the open arrives. The
    // chain must still end in the same client state as a new opening; the one difference is the
    // entry broadcast, which is asked for only in the first row.
    if (alreadyLive)
        server().accounts().setUserRoom(kAnchor, kAnchorRoom);
    answerRoomData({ { "micAdminId", kViewer }, { "roomMode", 6 }, { "fansGroupName", kEncodedFansGroup } });
    VLiveMgr* live = VLiveMgr::getInstance();
    // Union id, microphone flag and password are filled with leftovers of an earlier room. Without
    // them the later checks for empty values would hold even if the chain reset nothing.
    live->currentUnionId = QStringLiteral("7001");
    live->micConnected = true;
    live->roomPassword = QStringLiteral("old");
    QSignalSpy opened(live, SIGNAL(sigOpenLive()));
    QSignalSpy anchorRole(live, &VLiveMgr::sigChangeAnchorRole);
    QSignalSpy pushes(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);

    const auto outcome = settle(live->openLive(QStringLiteral("今晚开播"), QString(), QString()));
    QVERIFY(outcome->settled);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(live->currentRoomId, kAnchorRoom);
    QCOMPARE(goLiveConfigured("roomId"), kAnchorRoom);
    // The pending id belongs to the time between admission and completion. After success it is
    // empty and currentRoomId, together with the configured roomId, carries the room.
    QVERIFY(live->pendingRoomId.isEmpty());
    QVERIFY(live->currentUnionId.isEmpty());
    QVERIFY(!live->micConnected);
    QVERIFY(live->roomPassword.isEmpty());
    QCOMPARE(live->roomType, 1);
    QCOMPARE(live->roomState, 1);
    QVERIFY(live->roomEntered);
    QVERIFY(!live->inRoom);
    QCOMPARE(live->stayMs, 0);
    QVERIFY(live->roomTimer && live->roomTimer->isValid());
    QCOMPARE(live->micAdminId, kViewer);
    QCOMPARE(live->roomMode, 6);
    // The server sent nine percent-encoded UTF-8 bytes, %E7%B2%89, %E4%B8%9D and %E5%9B%A2. Three
    // bytes make one character, so the decoded name has three.
    QCOMPARE(live->fansGroupName, QStringLiteral("粉丝团"));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(anchorRole.count(), 1);

    const VDevRequest sent = server().requests(kOpenLive).last();
    QCOMPARE(sent.message->stringValue(QStringLiteral("name")), QStringLiteral("今晚开播"));
    QCOMPARE(sent.message->intValue(QStringLiteral("aspectRatioType")), 1); // 640x480 without saved settings
    QCOMPARE(sent.message->intValue(QStringLiteral("pcType")), 3);
    QCOMPARE(server().requests(kRoomData).last().message->stringValue(QStringLiteral("roomId")), kAnchorRoom);
    QCOMPARE(server().accounts().roomOfUser(kAnchor), kAnchorRoom);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    QVERIFY(trtc->isInRoom());
    // The engine knows rooms by its own id, so the expected value goes through the same conversion
    // as the manager uses rather than being compared with the LP id.
    QCOMPARE(trtc->currentRoomId(), VLiveMgr::toSdkRoomId(kAnchorRoom));
    QTRY_VERIFY(server().im().groupMembers(kAnchorRoom).contains(kAnchor));
    // A newly opened room tells its members (the anchor among them) of the entry.
    if (!alreadyLive)
        QTRY_VERIFY(enterPushed(pushes, kAnchorRoom));
}

// The server, not the client, decides who may go live.
void TestGoLive::openLiveRefusedForAViewer()
{
    // The refusal hits the first step, before any admission. That is why the test also demands the
    // absence of later traffic: no room data request, no leave and no notice, since there is no
    // room to give back.
    logIn(kViewer, QStringLiteral("demo1234"));
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy opened(live, SIGNAL(sigOpenLive()));
    const auto outcome = settle(live->openLive(QStringLiteral("标题"), QString(), QString()));
    QVERIFY(outcome->rejected);
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, VDevGoLiveCommands::kNotSignedAnchor);
    QVERIFY(!outcome->text.isEmpty());
    QVERIFY(live->pendingRoomId.isEmpty());
    QVERIFY(live->currentRoomId.isEmpty());
    QCOMPARE(opened.count(), 0);
    QVERIFY(server().requests(kRoomData).isEmpty());
    QVERIFY(server().requests(kLeave).isEmpty());
    QVERIFY(m_fixture->notices.isEmpty());
}

// Two chains times three failures give six rows. The expected code is 0 where the fault is found
// on the client's side and the server's own 3040 where it refuses, and the box appears in just the
// two open live rows with code 0.
void TestGoLive::failureAfterAdmissionLeaves_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("failing"); // "data" without message, "refused" data, "media" without login record
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("box");
    const QString empty = QStringLiteral("ProtoMessage is null, state = 1");
    const QString refused = QStringLiteral("直播间数据错误");
    const QString noLogin = QStringLiteral("账号信息错误");
    for (bool host : { false, true }) {
        const char* chain = host ? "host entry" : "open live";
        // Only open live shows its box, and only for a fault of the client's side.
        QTest::addRow("%s, room data without message", chain) << host << "data" << 0 << empty << !host;
        QTest::addRow("%s, room data refused", chain) << host << "refused" << 3040 << refused << false;
        QTest::addRow("%s, no audio/video login", chain) << host << "media" << 0 << noLogin << !host;
    }
}

// A failure after the server let the user in leaves that room again.
void TestGoLive::failureAfterAdmissionLeaves()
{
    QFETCH(bool, host);
    QFETCH(QString, failing);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, box);
    logIn(kAnchor, QStringLiteral("anchor1234"));
    // Each branch breaks a different step. The first two act on the server's room data answer, the
    // last one empties the audio/video login on the client, so there the room data still arrives
    // normally.
    if (failing == QLatin1String("data"))
        answerWithoutMessage(server(), kRoomData);
    else if (failing == QLatin1String("refused"))
        server().setHandler(kRoomData, [code, text](const VDevRequest&) { return refusalOf(code, text); });
    else
        kxTRTCController::getInstance()->setLoginInfo(stTRTCLoginInfo());
    // The count is taken after the login, so the comparison at the end concerns only joins sent by
    // the chain.
    const int joinsBefore = server().im().receivedCount(QStringLiteral("join"));
    // The host entry treats this refusal code as being admitted: the chain goes on to the room
    // data, which is what lets it fail there and owe a leave. Open live goes in by its own command
    // instead.
    server().setHandler(kEnter, [](const VDevRequest&) { return refusalOf(VDevGoLiveCommands::kAlreadyLive, {}); });
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = host ? kUnionRoom : kAnchorRoom;
    const auto outcome = settle(host ? live->hosterEnterRoom(roomId, QString())
                                     : live->openLive(QStringLiteral("标题"), QString(), QString()));
    QVERIFY(outcome->rejected);
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, code);
    QCOMPARE(outcome->text, text);
    QCOMPARE(leftRooms(server()), QStringList { roomId });
    QVERIFY(server().accounts().roomOfUser(kAnchor).isEmpty());
    QVERIFY(live->pendingRoomId.isEmpty());
    QVERIFY(live->currentRoomId.isEmpty());
    // The contents and the number of notices are checked separately: the first finds the expected
    // box, the second rules out additional ones. For the rows without box both come down to an
    // empty list.
    QCOMPARE(m_fixture->notices.contains(qMakePair(QStringLiteral("开播数据错误，请联系客服处理！"), true)), box);
    QCOMPARE(m_fixture->notices.size(), box ? 1 : 0);
    // The outstanding commands are drained before joins are counted. Otherwise a join sent late,
    // after the chain had already rejected, would escape the comparison.
    QVERIFY(drainLiveCommands());
    QCOMPARE(server().im().receivedCount(QStringLiteral("join")), joinsBefore);
}

// The two rows show that the room data decides the mic ids and the caller decides the union id.
// The second row gives neither, so the expected strings are empty.
void TestGoLive::hostEntry_data()
{
    QTest::addColumn<QString>("unionId");
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<QString>("micAdminId");
    QTest::addColumn<QString>("controlMicId");
    QTest::newRow("channel of a union") << QStringLiteral(
        "7001") << QVariantMap { { "micAdminId", "10003" }, { "controlMicId", kViewer }, { "roomMode", 0 } }
                                        << QStringLiteral("10003") << kViewer;
    // Room type 2 all the same; the mic ids are cleared when the data has none.
    QTest::newRow("no union id, no mic ids") << QString() << QVariantMap() << QString() << QString();
}

void TestGoLive::hostEntry()
{
    QFETCH(QString, unionId);
    QFETCH(QVariantMap, data);
    QFETCH(QString, micAdminId);
    QFETCH(QString, controlMicId);
    logIn(kAnchor, QStringLiteral("anchor1234"));
    server().setHandler(kEnter, [](const VDevRequest&) { return refusalOf(VDevGoLiveCommands::kAlreadyLive, {}); });
    answerRoomData(data);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomPassword = QStringLiteral("pw");
    // Both mic ids start as "old", which matches neither row. A chain that left them alone when
    // the data has no ids would thus be noticed in the second row.
    live->micAdminId = QStringLiteral("old");
    live->controlMicId = QStringLiteral("old");
    live->micConnected = true;
    QSignalSpy opened(live, SIGNAL(sigOpenLive()));
    QSignalSpy anchorRole(live, &VLiveMgr::sigChangeAnchorRole);
    QSignalSpy switched(kxTRTCController::getInstance(), &kxTRTCController::sigSwitchSDKRoleSuc);

    // Capturing starts after the login and just before the entry, so the later check on the log
    // sees lines from the entry and the role switch, not from the set-up.
    CvLogCapture log;
    const auto outcome = settle(live->hosterEnterRoom(kUnionRoom, unionId));
    QVERIFY(outcome->settled);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(live->roomType, 2);
    QCOMPARE(live->roomState, 2);
    QVERIFY(live->roomEntered);
    QCOMPARE(live->currentRoomId, kUnionRoom);
    QCOMPARE(goLiveConfigured("roomId"), kUnionRoom);
    QCOMPARE(live->currentUnionId, unionId);
    QVERIFY(live->pendingRoomId.isEmpty());
    QVERIFY(!live->micConnected);
    QCOMPARE(live->micAdminId, micAdminId);
    QCOMPARE(live->controlMicId, controlMicId);
    QCOMPARE(live->stayMs, 0);
    QCOMPARE(opened.count(), 1);
    // The entry sent a copy: the password stays for the next one.
    QCOMPARE(live->roomPassword, QStringLiteral("pw"));

    const VDevRequest enter = server().requests(kEnter).last();
    QCOMPARE(enter.message->stringValue(QStringLiteral("roomId")), kUnionRoom);
    QCOMPARE(enter.message->stringValue(QStringLiteral("password")), QStringLiteral("pw"));
    QCOMPARE(enter.message->intValue(QStringLiteral("pcType")), 3);
    // Presence is tested, not the value: reading an unset field could not tell "not sent" from
    // "sent as empty", and a host entry must leave both fields out of the message.
    QVERIFY(!enter.message->hasField(QStringLiteral("intoRoomType")));
    QVERIFY(!enter.message->hasField(QStringLiteral("source")));
    QVERIFY(kxTRTCController::getInstance()->isInRoom());
    QTRY_VERIFY(server().im().groupMembers(kUnionRoom).contains(kAnchor));
    // The audience role follows on its own, without the anchor-role signal.
    QVERIFY(switched.count() > 0 || switched.wait(5000));
    // Checked after the role switch has been seen. Asked earlier, a count of zero could merely
    // mean that the signal had not come yet.
    QCOMPARE(anchorRole.count(), 0);
    // A plain switch: nothing waits for it, nothing logs its outcome.
    QVERIFY2(!log.joined().contains(QStringLiteral("switchSdkRole")), qPrintable(log.joined()));
}

void TestGoLive::pcTypeByRole_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("roleType");
    QTest::addColumn<int>("pcType");
    // Both chains share one mapping from role to pcType: role 2 sends 1, role 1 sends 2 and role 0
    // sends 3. The 3 is also what the anchor tests above see, as they leave the role untouched.
    for (bool host : { false, true }) {
        const char* chain = host ? "host entry" : "open live";
        QTest::addRow("%s, role 2", chain) << host << 2 << 1;
        QTest::addRow("%s, role 1", chain) << host << 1 << 2;
        QTest::addRow("%s, role 0", chain) << host << 0 << 3;
    }
}

void TestGoLive::pcTypeByRole()
{
    QFETCH(bool, host);
    QFETCH(int, roleType);
    QFETCH(int, pcType);
    // The viewer is refused either way; the request still shows the pcType.
    logIn(kViewer, QStringLiteral("demo1234"));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roleType = roleType;
    const auto outcome = settle(host ? live->hosterEnterRoom(QStringLiteral("999999"), QString())
                                     : live->openLive(QStringLiteral("标题"), QString(), QString()));
    QVERIFY(outcome->rejected);
    const QList<VDevRequest> sent = server().requests(host ? kEnter : kOpenLive);
    // Exactly one request means the refused chain did not try again, and makes first() the request
    // whose pcType is meant.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->intValue(QStringLiteral("pcType")), pcType);
}

// The two rows reach "no bytes" by different ways: in the first the file has content but the flag
// says unchanged, in the second the flag is set but no file was ever created at the path.
void TestGoLive::coverUploadOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("readable");
    QTest::newRow("cover unchanged") << false << true;
    QTest::newRow("changed, file unreadable") << true << false;
}

// Without cover bytes to send no upload request goes out before the open.
void TestGoLive::coverUploadOnlyWhenChanged()
{
    QFETCH(bool, changed);
    QFETCH(bool, readable);
    logIn(kViewer, QStringLiteral("demo1234"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString cover = folder.filePath(QStringLiteral("cover.png"));
    if (readable) {
        QFile file(cover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not empty");
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    live->coverImageChanged = changed;
    // The outcome is ignored on purpose of the set-up: a viewer's open is refused anyway. What
    // counts is that the open request was sent, which proves that an unreadable cover does not
    // stop the chain.
    settle(live->openLive(QStringLiteral("标题"), QString(), cover));
    QCOMPARE(server().requests(kOpenLive).size(), 1);
    QVERIFY(server().requests(QStringLiteral("ResourceCmd.createLogoUploadInfo")).isEmpty());
}

// The aspect class goes out as the encoder settings are when the open is
// sent, after the cover upload (here changed while the upload runs).
void TestGoLive::openTakesTheSettingsAfterTheUpload()
{
    logIn(kAnchor, QStringLiteral("anchor1234"));
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const liteav::TRTCVideoEncParam before = trtc->encParamsOf();
    // The guard restores the encoder settings on every way out, including the early return of a
    // failing QVERIFY. The old settings are captured by value, so the guard does not depend on the
    // trtc settings of that moment.
    const auto restore = qScopeGuard([trtc, before] { trtc->setVideoEncParam(before); });
    // Starting from aspect class 1 is a precondition: the 2 expected at the end can then only stem
    // from the change to 1280x720 made inside the upload route.
    QCOMPARE(kxTRTCController::resolutionAspects(before.videoResolution), 1);
    server().setHttpRoute(QStringLiteral("POST"), QStringLiteral("/resource/upload"), [trtc](const VDevHttpRequest&) {
        trtc->setVideoEncParam(kxTRTCController::defaultEncParams(liteav::TRTCVideoResolution_1280_720));
        return plainHttpReply(200, QByteArray("0"));
    });
    const auto outcome = openWithNewCover();
    QVERIFY(outcome);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(server().requests(kOpenLive).size(), 1);
    QCOMPARE(server().requests(kOpenLive).first().message->intValue(QStringLiteral("aspectRatioType")), 2);
}

// The upload's refusal is a text: open live shows its box for it and sends
// no open.
void TestGoLive::refusedCoverUploadShowsTheOpenBox()
{
    // The upload is refused by its body, not by its HTTP status: both cover tests answer 200, but
    // "0" lets the chain go on while "1" rejects it. The body ends up in the error text, hence the
    // final ":1".
    logIn(kAnchor, QStringLiteral("anchor1234"));
    server().setHttpRoute(QStringLiteral("POST"), QStringLiteral("/resource/upload"),
                          [](const VDevHttpRequest&) { return plainHttpReply(200, QByteArray("1")); });
    const auto outcome = openWithNewCover();
    QVERIFY(outcome);
    QVERIFY(outcome->rejected);
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, 0);
    QCOMPARE(outcome->text, QStringLiteral("上传封面数据失败:1"));
    QCOMPARE(m_fixture->notices,
             (QList<QPair<QString, bool>> { qMakePair(QStringLiteral("开播数据错误，请联系客服处理！"), true) }));
    QVERIFY(server().requests(kOpenLive).isEmpty());
}

void TestGoLive::stopLiveExitLeavesTheRoom()
{
    logIn(kAnchor, QStringLiteral("anchor1234"));
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto opened = settle(live->openLive(QStringLiteral("标题"), QString(), QString()));
    QVERIFY2(!opened->rejected, qPrintable(opened->text));
    // The join must have reached the server before the exit starts. Otherwise the later check that
    // the anchor is no longer a member could succeed simply because he had not joined yet.
    QTRY_VERIFY(server().im().groupMembers(kAnchorRoom).contains(kAnchor));

    live->stopLive_Exit();
    // The exit is a slot without a promise to wait for, so its three effects (server leave, IM
    // quit, engine exit) are each polled until they show.
    QTRY_COMPARE(leftRooms(server()), QStringList { kAnchorRoom });
    QTRY_VERIFY(!server().im().groupMembers(kAnchorRoom).contains(kAnchor));
    QTRY_VERIFY(!kxTRTCController::getInstance()->isInRoom());
    QVERIFY(server().accounts().roomOfUser(kAnchor).isEmpty());
    // The room state stays for the room window to reset.
    QCOMPARE(live->currentRoomId, kAnchorRoom);
    QCOMPARE(live->roomType, 1);
}

// Without a room the leave still goes out, for the empty room id (the IM
// wrapper itself ignores the quit of no group).
void TestGoLive::stopLiveExitWithoutRoomStillLeaves()
{
    logIn(kViewer, QStringLiteral("demo1234"));
    CvLogCapture log;
    VLiveMgr::getInstance()->stopLive_Exit();
    // The slot itself logs nothing.
    QVERIFY2(!log.joined().contains(QStringLiteral("stopLive_Exit")), qPrintable(log.joined()));
    // One request is expected even though no room was entered, and the id in it is empty rather
    // than some leftover.
    QTRY_COMPARE(server().requests(kLeave).size(), 1);
    QVERIFY(server().requests(kLeave).first().message->stringValue(QStringLiteral("roomId")).isEmpty());
}

// The anchor role never comes: the chain gives up after the media time-out
// and leaves the server room, the IM group and the audio/video room.
void TestGoLive::unansweredAnchorRoleLeavesEverything()
{
    logIn(kAnchor, QStringLiteral("anchor1234"));
    VLiveMgr* live = VLiveMgr::getInstance();
    // The figures decide which step fails: the room entry answers after 20 ms and fits into the
    // 200 ms, then the latency rises to 1500 ms and the anchor role that follows cannot.
    // Everything joined up to then has to be undone.
    live->setMediaTimeoutMs(200);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // Connected before the chain: the engine slows down once the room is entered.
    connect(trtc, &kxTRTCController::sigEnterSDKRoomSuc, this, [] { VTrtcSimulator::setLatency(1500); });
    QSignalSpy opened(live, SIGNAL(sigOpenLive()));
    const auto outcome = settle(live->openLive(QStringLiteral("标题"), QString(), QString()));
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->text, QStringLiteral("音视频服务无响应"));
    QCOMPARE(opened.count(), 0);
    QVERIFY(live->pendingRoomId.isEmpty());
    QVERIFY(live->currentRoomId.isEmpty());
    QCOMPARE(leftRooms(server()), QStringList { kAnchorRoom });
    QVERIFY(server().accounts().roomOfUser(kAnchor).isEmpty());
    QTRY_VERIFY(!server().im().groupMembers(kAnchorRoom).contains(kAnchor));
    // The engine is still running at the raised latency when it is told to leave, so this wait
    // gets more time than the default.
    QTRY_VERIFY_WITH_TIMEOUT(!trtc->isInRoom(), 10000);
}

// The engine refuses a room without audio/video id: the host entry leaves the
// room it was admitted to and quits its IM group.
void TestGoLive::refusedAudioVideoEntryLeavesTheHostRoom()
{
    logIn(kAnchor, QStringLiteral("anchor1234"));
    // With room id "0" the server's plain reply admits the user and the chain only fails at the
    // engine. By then the IM group is part of the clean-up, which the quit counter confirms.
    const QString roomId = QStringLiteral("0");
    server().setHandler(kEnter, [](const VDevRequest&) { return VDevReply(); });
    const int quitsBefore = server().im().receivedCount(QStringLiteral("quit"));
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy opened(live, SIGNAL(sigOpenLive()));
    const auto outcome = settle(live->hosterEnterRoom(roomId, QString()));
    QVERIFY(outcome->rejected);
    QVERIFY(outcome->kxError);
    // Only a non-zero code is asked for, as it comes from the engine. It separates this failure
    // from the client-side ones, which carry code 0.
    QVERIFY(outcome->code != 0);
    QCOMPARE(opened.count(), 0);
    QVERIFY(live->pendingRoomId.isEmpty());
    QVERIFY(live->currentRoomId.isEmpty());
    QCOMPARE(leftRooms(server()), QStringList { roomId });
    QTRY_COMPARE(server().im().receivedCount(QStringLiteral("quit")), quitsBefore + 1);
    QVERIFY(!kxTRTCController::getInstance()->isInRoom());
}

void TestGoLive::leaveWhileGoingLive_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("pending");
    // The leave is tried at three stages of each chain: while the admission, the room data, or the
    // group join with the media entry is pending. The first stage names a different command per
    // chain.
    for (bool host : { false, true }) {
        const char* chain = host ? "host entry" : "open live";
        QTest::addRow("%s, admission", chain) << host << (host ? kEnter : kOpenLive);
        QTest::addRow("%s, room data", chain) << host << kRoomData;
        QTest::addRow("%s, IM group and media", chain) << host << QStringLiteral("join");
    }
}

// The leave comes while a step waits for its answer: the chain ends without
// a room, and nothing it joined stays joined.
void TestGoLive::leaveWhileGoingLive()
{
    QFETCH(bool, host);
    QFETCH(QString, pending);
    logIn(kAnchor, QStringLiteral("anchor1234"));
    server().setHandler(kEnter, [](const VDevRequest&) { return refusalOf(VDevGoLiveCommands::kAlreadyLive, {}); });
    VLiveMgr* live = VLiveMgr::getInstance();
    // Armed before the chain starts, so that the leave can fire as soon as the named request is
    // seen. The result holds a null outcome until then, which is why the later check tests *left
    // before waiting on it: a leave that never ran fails the test.
    const auto left = leaveWhenPending(server(), this, pending);
    // The engine answers after the leave has run.
    if (pending == QLatin1String("join"))
        VTrtcSimulator::setLatency(1000);
    QSignalSpy opened(live, SIGNAL(sigOpenLive()));
    const QString roomId = host ? kUnionRoom : kAnchorRoom;
    const auto outcome = settle(host ? live->hosterEnterRoom(roomId, QString())
                                     : live->openLive(QStringLiteral("标题"), QString(), QString()));
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->text, QStringLiteral("进入房间已取消"));
    QVERIFY(*left && waitSettled(*left));
    QCOMPARE(opened.count(), 0);
    QVERIFY(m_fixture->notices.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(server().accounts().roomOfUser(kAnchor).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!server().im().groupMembers(roomId).contains(kAnchor), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!kxTRTCController::getInstance()->isInRoom(), 10000);
    QVERIFY(live->currentRoomId.isEmpty());
    QVERIFY(live->pendingRoomId.isEmpty());
    QVERIFY(goLiveConfigured("roomId").isEmpty());
    QCOMPARE(live->roomType, 0);
    QVERIFY(!live->roomEntered);
    // Every leave names the room being entered.
    const QStringList leaves = leftRooms(server());
    // The list must be non-empty first, because the comparison below would hold for an empty one
    // as well (0 equals 0). The number of leaves is left open, as both the chain and the outside
    // leave may send one.
    QVERIFY(!leaves.isEmpty());
    QCOMPARE(leaves.count(roomId), leaves.size());
}

// The server never answers the leave of a failed going live: the chain
// settles by the leave time-out and the room state is reset all the same.
void TestGoLive::failureWithSilentLeaveSettles()
{
    // The empty audio/video login makes the chain fail after admission, and the silenced leave
    // then keeps its clean-up from being answered. With a 200 ms leave time-out the test need not
    // sit through the normal one.
    logIn(kAnchor, QStringLiteral("anchor1234"));
    kxTRTCController::getInstance()->setLoginInfo(stTRTCLoginInfo());
    server().setSilent(kLeave, true);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->setLeaveTimeoutMs(200);
    CvLogCapture log;
    const auto outcome = settle(live->openLive(QStringLiteral("标题"), QString(), QString()));
    QVERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    // The caller gets the error that broke the chain, not the time-out of the leave that followed;
    // the latter appears in the log only.
    QCOMPARE(outcome->text, QStringLiteral("账号信息错误"));
    QVERIFY(log.joined().contains(QStringLiteral("协议退出房间超时")));
    QCOMPARE(leftRooms(server()), QStringList { kAnchorRoom });
    // Without a leave reply the room stays pending for the next leave.
    QCOMPARE(live->pendingRoomId, kAnchorRoom);
    QVERIFY(live->currentRoomId.isEmpty());
    QVERIFY(!live->inRoom);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
CV_TEST_MAIN(TestGoLive)
#include "tst_golive.moc"
