/*
 * Runs VLiveMgr's room actions after a real login against a local server and checks three sides of
 * them: the request the server recorded, the push that comes back over VWsComm, and the manager's
 * own state, signals, notices or log lines. init() builds a fixture and a push spy for each
 * function, and cleanup() takes them down again. The tests start with enterAs(), which logs in,
 * waits for the push binding and sets the room on both sides. Tables pass the calls as
 * std::function values, so one test body can serve several actions.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "MicListEntry.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VProtoKeyMgr.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "VWsComm.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// Room actions of the live manager against the in-process server: the
// server checks the actor's job and tells the room.
namespace {
const QString kAnchor = QStringLiteral("10002");
const QString kViewer = QStringLiteral("10001");
const QString kActionRoom = QStringLiteral("LP10002");
const QString kAction = QStringLiteral("RoomCmd.action");

// One decoded room-action push. The -1 defaults differ from the action types and positions the
// tests expect, so an unfilled field cannot pass for a real one.
struct Broadcast
{
    int actType = -1;
    QString userId;
    QString targetId;
    int position = -1;
};

// Decodes the spy's whole content on each call, so the result is cumulative: after a second action
// a test has to expect 2 entries, not 1. The order is that of arrival.
QList<Broadcast> actionBroadcasts(const QSignalSpy& spy)
{
    // Pushes carry a numeric key as their first argument, so the protocol name is turned into its
    // number once, before the loop.
    const int key = VProtoKeyMgr::getInstance()->value(QStringLiteral("RoomResult.RoomActionBroadcast")).toInt();
    QList<Broadcast> found;
    for (const QList<QVariant>& call : spy) {
        // The value is a null pointer when the variant holds no message of this type; the next
        // check skips such a call before anything is read from it.
        const VProtoMsgPtr msg = call.at(1).value<VProtoMsgPtr>();
        if (call.at(0).toInt() != key || !msg)
            continue;
        found.append({ int(msg->intValue(QStringLiteral("actType"))), msg->stringValue(QStringLiteral("userId")),
                       msg->stringValue(QStringLiteral("targetId")), int(msg->intValue(QStringLiteral("position"))) });
    }
    return found;
}

using ActionCall = std::function<void(VLiveMgr*)>;
// One of the user's own live-queue actions for a room.
using SelfAction = std::function<QtPromise::QPromise<void>(VLiveMgr*, const QString&)>;
} // namespace

// QTest keeps table cells in QVariant, which needs the function types declared as metatypes. The
// macro specialises a Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ActionCall)
Q_DECLARE_METATYPE(SelfAction)

class TestRoomActions : public QObject
{
    Q_OBJECT

private slots:

    // Runs once before the first init(). It is not repeated after the resetAll() at the end of
    // each function.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void queueForMicIsBroadcast();
    void acceptAndDisconnect();
    void applyAndConfirm();
    void refusedWithoutRight_data();
    void refusedWithoutRight();
    void muteSetsForbidTime();
    void muteStateFailures_data();
    void muteStateFailures();
    void roomMemberJob_data();
    void roomMemberJob();
    void roomMemberRefused();
    void refusedOwnLiveQueueActionRejects_data();
    void refusedOwnLiveQueueActionRejects();

private:
    // False when the login fails or no push binding comes within 10 seconds. Callers wrap it in
    // QVERIFY, so the test ends there.
    bool enterAs(const QString& userId, const QString& password);
    bool reloadMicList();
    // Dereferences m_fixture, so it may be used only between init() and cleanup().
    VDevServer& server() { return m_fixture->server(); }
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<QSignalSpy> m_pushes;
};

void TestRoomActions::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    // Created before any login, so it also holds the pushes of later logins within the same
    // function.
    m_pushes = std::make_unique<QSignalSpy>(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);
}

void TestRoomActions::cleanup()
{
    // The spy watches the VWsComm instance, so it goes before resetAll(). The fixture is needed to
    // stop the server and is released last.
    m_pushes.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Logs in and counts the user in the room, as a room entry does.
bool TestRoomActions::enterAs(const QString& userId, const QString& password)
{
    // The spy must exist before the login starts, or a binding made during the login would be
    // missed.
    QSignalSpy bound(&server(), &VDevServer::sigPushBound);
    if (!m_fixture->login(userId, password))
        return false;
    // Looks through all calls, because a binding signal with an empty first argument does not
    // count and may come before the one that does.
    const auto boundToSession = [&bound] {
        for (const QList<QVariant>& call : bound) {
            if (!call.at(0).toString().isEmpty())
                return true;
        }
        return false;
    };
    // The tests count pushes, so no action may go out before the server has bound the push
    // connection to the session.
    if (!QTest::qWaitFor(boundToSession, 10000))
        return false;
    // No room-entry command is sent. The server's account table and the manager are each told the
    // room directly, and both must name the same one.
    server().accounts().setUserRoom(userId, kActionRoom);
    VLiveMgr::getInstance()->currentRoomId = kActionRoom;
    return true;
}

bool TestRoomActions::reloadMicList()
{
    QSignalSpy updated(VLiveMgr::getInstance(), &VLiveMgr::sigMicListUpdated);
    VLiveMgr::getInstance()->updateLiveRoomMicList();
    return updated.wait(10000);
}

void TestRoomActions::queueForMicIsBroadcast()
{
    QVERIFY(enterAs(kAnchor, QStringLiteral("anchor1234")));
    // trackVoid() turns the promise into an outcome object, which can be polled and read after it
    // has settled.
    const auto outcome = trackVoid(VLiveMgr::getInstance()->queueForMic(kActionRoom));
    QVERIFY(waitSettled(outcome));
    QVERIFY(!outcome->rejected);
    const QList<VDevRequest> sent = server().requests(kAction);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->intValue(QStringLiteral("actType")), 19);
    // A user queues for himself, so actor and target are the same id in the request and in the
    // push.
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("targetId")), kAnchor);
    // The push travels apart from the reply that settled the promise, so it has to be polled for.
    QTRY_COMPARE(actionBroadcasts(*m_pushes).size(), 1);
    const Broadcast told = actionBroadcasts(*m_pushes).first();
    QCOMPARE(told.actType, 19);
    QCOMPARE(told.userId, kAnchor);
    QCOMPARE(told.targetId, kAnchor);
    // queueForMic() was given only the room, so this position is not an argument echoed back.
    QCOMPARE(told.position, 2);
}

// The anchor invites a viewer, accepts and disconnects them; the mic list follows.
void TestRoomActions::acceptAndDisconnect()
{
    QVERIFY(enterAs(kAnchor, QStringLiteral("anchor1234")));
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy updated(live, &VLiveMgr::sigMicListUpdated);
    live->inviteToMic(kViewer, 2);
    // wait() counts only signals emitted after it is called, which lets one spy serve both the
    // invitation and the acceptance.
    QVERIFY(updated.wait(10000));
    QCOMPARE(live->getMicUserIds().size(), 1);
    QCOMPARE(live->getMicUserIds().first().userId, kViewer);
    live->acceptConnectMic(kViewer, 2);
    QVERIFY(updated.wait(10000));
    QCOMPARE(live->getMicUserIds().first().status, 4); // accepted, waiting for the confirmation
    // Filled in by hand, so that the zeros and the empty id checked below can only come from
    // disconnectMic().
    live->micUserId = kViewer;
    live->micPosition = 2;
    live->ownMicPosition = 2;
    QSignalSpy notConnected(live, &VLiveMgr::sigNotConnectMic);
    const auto outcome = trackVoid(live->disconnectMic(kViewer, 2, false, true));
    QVERIFY(waitSettled(outcome));
    QVERIFY(!outcome->rejected);
    // Read without waiting: the signal and the cleared fields must be there by the time the
    // promise has settled. The mic list follows later and is polled.
    QCOMPARE(notConnected.count(), 1);
    QCOMPARE(live->ownMicPosition, 0);
    QVERIFY(live->micUserId.isEmpty());
    QCOMPARE(live->micPosition, 0);
    QTRY_VERIFY(live->getMicUserIds().isEmpty());
    QTRY_COMPARE(actionBroadcasts(*m_pushes).size(), 3);
    QList<int> types;
    for (const Broadcast& told : actionBroadcasts(*m_pushes))
        types.append(told.actType);
    // The push spy has run since init(), so the list shows the three steps in order: invite 8,
    // accept 7, disconnect 2.
    QCOMPARE(types, (QList<int> { 8, 7, 2 }));
}

// A viewer applies (video); confirming before the anchor accepts is refused;
// accepted, the viewer confirms and is on the mic; applying again is refused.
void TestRoomActions::applyAndConfirm()
{
    QVERIFY(enterAs(kViewer, QStringLiteral("demo1234")));
    // The pointer and the spies below are used across three logins. The users take turns in one
    // process while the server runs on and keeps the mic queue.
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy button(live, &VLiveMgr::sigConnectMicButton);
    QSignalSpy asked(live, &VLiveMgr::sigAskMsgToConnetMic);
    QSignalSpy video(live, &VLiveMgr::sigShowConnectMicVideo);
    live->applyConnectMic(kAnchor, 2);
    QVERIFY(button.wait(10000));
    // The own-target push may light the button before the apply reply lands.
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 2, 10000);
    live->confirmApplyConnectMic(kAnchor, 2, QStringLiteral("note"));
    QVERIFY(asked.wait(10000));
    // takeFirst() removes this message, so asked.first() at the end of the test is the second
    // refusal and not this one.
    QCOMPARE(asked.takeFirst().at(0).toString(), QStringLiteral("主播未邀请您连麦"));
    QVERIFY(enterAs(kAnchor, QStringLiteral("anchor1234")));
    QSignalSpy updated(live, &VLiveMgr::sigMicListUpdated);
    live->acceptConnectMic(kViewer, 2);
    QVERIFY(updated.wait(10000));
    QCOMPARE(live->getMicUserIds().first().status, 4);
    QVERIFY(enterAs(kViewer, QStringLiteral("demo1234")));
    live->confirmApplyConnectMic(kAnchor, 2, QStringLiteral("note"));
    QVERIFY(video.wait(10000));
    // The entry moves from status 4, accepted by the anchor, to status 2 once the viewer has
    // confirmed.
    QCOMPARE(live->getMicUserIds().first().status, 2);
    live->applyConnectMic(kAnchor, 2);
    QVERIFY(asked.wait(10000));
    QCOMPARE(asked.first().at(0).toString(), QStringLiteral("已经在麦序中"));
}

void TestRoomActions::refusedWithoutRight_data()
{
    // Each row holds the call, the start of its failure log line and whether the refusal also
    // shows a box.
    QTest::addColumn<ActionCall>("call");
    QTest::addColumn<QString>("failLog");
    QTest::addColumn<bool>("boxed");
    const QString other = QStringLiteral("10003");
    // The id is captured by value, because the stored calls run after this function has returned.
    QTest::newRow("kick") << ActionCall([other](VLiveMgr* m) { m->kickOutOfRoom(other, 0); })
                          << QStringLiteral("踢出直播间失败") << true;
    QTest::newRow("double") << ActionCall([other](VLiveMgr* m) { m->doubleLiveTime(other, 1); })
                            << QStringLiteral("时长加倍失败") << true;
    QTest::newRow("mute") << ActionCall([other](VLiveMgr* m) { m->muteRoomUser(other, kActionRoom, true); })
                          << QStringLiteral("禁言直播间用户失败") << true;
    QTest::newRow("hold up") << ActionCall([other](VLiveMgr* m) { m->holdUpLive(other, 2); })
                             << QStringLiteral("主持人让主播上播失败") << true;
    QTest::newRow("hold down") << ActionCall([other](VLiveMgr* m) { m->holdDownLive(other, 2); })
                               << QStringLiteral("主持人让主播下播失败") << false;
    QTest::newRow("control mic") << ActionCall([](VLiveMgr* m) { m->setControlMic(true); })
                                 << QStringLiteral("主持人控麦失败") << false;
    QTest::newRow("host mic") << ActionCall([](VLiveMgr* m) { m->hostRoomAction30(); })
                              << QStringLiteral("主持人下麦失败") << true;
}

// A viewer's manager action is refused by the server: 386, a box where the
// member shows one, and nothing told to the room.
void TestRoomActions::refusedWithoutRight()
{
    QFETCH(ActionCall, call);
    QFETCH(QString, failLog);
    QFETCH(bool, boxed);
    QVERIFY(enterAs(kViewer, QStringLiteral("demo1234")));
    // Calls such as setControlMic(true) are given no room, so the configured room is set to the
    // same one as currentRoomId.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kActionRoom);
    // Log capture and notices start afresh after the login, so that only the refused action can
    // fill them.
    CvLogCapture log;
    m_fixture->notices.clear();
    call(VLiveMgr::getInstance());
    // The stored calls return nothing to wait on; the log line marks the arrival of the refusal.
    // The kick row, for example, waits for "踢出直播间失败 没有权限 386".
    QTRY_VERIFY(log.joined().contains(failLog + QStringLiteral(" 没有权限 386")));
    QCOMPARE(m_fixture->notices.isEmpty(), !boxed);
    if (boxed)
        QCOMPARE(m_fixture->notices.first().first, QStringLiteral("没有权限"));
    // One recorded request shows that the refusal came from the server and not from a local check,
    // and that the action was not repeated.
    QCOMPARE(server().requests(kAction).size(), 1);
    QVERIFY(actionBroadcasts(*m_pushes).isEmpty());
}

void TestRoomActions::muteSetsForbidTime()
{
    QVERIFY(enterAs(kAnchor, QStringLiteral("anchor1234")));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->muteRoomUser(kViewer, kActionRoom, true);
    // Waiting for the push makes sure the server has handled the mute before the state is asked
    // for.
    QTRY_COMPARE(actionBroadcasts(*m_pushes).size(), 1);
    QCOMPARE(actionBroadcasts(*m_pushes).first().actType, 13);
    auto muted = trackPromise(live->isUserMuted(kViewer));
    QTRY_VERIFY(muted->settled);
    QVERIFY(!muted->rejected);
    // Any value from 1 to 60 passes, and the failure message prints the one received.
    QVERIFY2(muted->value > 0 && muted->value <= 60, qPrintable(QString::number(muted->value)));
    live->muteRoomUser(kViewer, kActionRoom, false);
    QTRY_COMPARE(actionBroadcasts(*m_pushes).size(), 2);
    auto free = trackPromise(live->isUserMuted(kViewer));
    QTRY_VERIFY(free->settled);
    // Zero is the answer for a user who is not muted.
    QCOMPARE(free->value, 0);
    // last() picks the second of the two state requests, the one made after the unmute.
    const VProtoMsgPtr asked = server().requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).last().message;
    QCOMPARE(asked->stringValue(QStringLiteral("roomId")), kActionRoom);
    QCOMPARE(asked->stringValue(QStringLiteral("userId")), kViewer);
}

void TestRoomActions::muteStateFailures_data()
{
    QTest::addColumn<bool>("serverGone");
    QTest::addColumn<int>("code");
    QTest::newRow("refused") << false << 1099;
    QTest::newRow("server gone") << true << int(KxResultCode::NetworkError);
}

// Every failure of the mute-state request is logged once and passed on.
void TestRoomActions::muteStateFailures()
{
    QFETCH(bool, serverGone);
    QFETCH(int, code);
    QVERIFY(enterAs(kViewer, QStringLiteral("demo1234")));
    // Set in both rows. With the server stopped the handler cannot answer, so that row must end in
    // NetworkError and not in 1099.
    server().setHandler(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
                        [](const VDevRequest&) { return refusalOf(1099, QStringLiteral("不行")); });
    if (serverGone)
        m_fixture->stopServer();
    CvLogCapture log;
    auto muted = trackPromise(VLiveMgr::getInstance()->isUserMuted(kAnchor));
    // Allows 30 seconds, since the request may be made to a server that is gone.
    QTRY_VERIFY_WITH_TIMEOUT(muted->settled, 30000);
    QVERIFY(muted->rejected);
    QCOMPARE(muted->errorCode, code);
    const QStringList lines = log.takeLines().filter(QStringLiteral("判断用户是否禁言失败: "));
    QCOMPARE(lines.size(), 1);
    // The log line must end with the same code the promise was rejected with.
    QVERIFY2(lines.first().endsWith(QString::number(code)), qPrintable(lines.first()));
}

void TestRoomActions::roomMemberJob_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("sentJob");
    QTest::addColumn<int>("localJob");
    QTest::addColumn<int>("boxes");
    // The job sent and the job kept locally are separate columns because they differ on removal:
    // 1000 goes to the server, while the local record ends up with 110. Only setting the job shows
    // a box.
    QTest::newRow("set") << true << 401 << 401 << 1;
    QTest::newRow("unset") << false << 1000 << 110 << 0;
}

void TestRoomActions::roomMemberJob()
{
    QFETCH(bool, set);
    QFETCH(int, sentJob);
    QFETCH(int, localJob);
    QFETCH(int, boxes);
    QVERIFY(enterAs(kAnchor, QStringLiteral("anchor1234")));
    VLiveMgr* live = VLiveMgr::getInstance();
    m_fixture->notices.clear();
    QSignalSpy updated(live, &VLiveMgr::sigLiveUserInfoUpdated);
    live->setRoomMember(kViewer, kActionRoom, set);
    // The request, the local record and the box are read without further waiting, so all three
    // must be done when this signal comes.
    QVERIFY(updated.wait(10000));
    const VProtoMsgPtr sent = server().requests(QStringLiteral("RoomCmd.setRoomMember")).last().message;
    QCOMPARE(int(sent->intValue(QStringLiteral("jobId"))), sentJob);
    QCOMPARE(vRoomInfoManager::getInstance()->getRoomUserInfo(kActionRoom, kViewer)->jobId, localJob);
    QCOMPARE(m_fixture->notices.size(), boxes);
    if (boxes)
        QCOMPARE(m_fixture->notices.first().first, QStringLiteral("设置场控成功"));
}

void TestRoomActions::roomMemberRefused()
{
    QVERIFY(enterAs(kViewer, QStringLiteral("demo1234")));
    VLiveMgr* live = VLiveMgr::getInstance();
    CvLogCapture log;
    m_fixture->notices.clear();
    QSignalSpy updated(live, &VLiveMgr::sigLiveUserInfoUpdated);
    live->setRoomMember(QStringLiteral("10003"), kActionRoom, true);
    QTRY_VERIFY(log.joined().contains(QStringLiteral("场控直播间用户失败 没有权限 386")));
    // Means something only after the log line above: the refusal has arrived by then, and no
    // update was announced for it.
    QCOMPARE(updated.count(), 0);
    QCOMPARE(m_fixture->notices.size(), 1);
    QCOMPARE(m_fixture->notices.first().first, QStringLiteral("没有权限"));
}

void TestRoomActions::refusedOwnLiveQueueActionRejects_data()
{
    QTest::addColumn<int>("actType");
    QTest::addColumn<SelfAction>("act");
    // The action type beside each call is what the request must carry, which ties every row to its
    // own command.
    QTest::newRow("queue for mic") << 19 << SelfAction([](VLiveMgr* m, const QString& r) { return m->queueForMic(r); });
    QTest::newRow("leave the queue") << 20 << SelfAction([](VLiveMgr* m, const QString& r) {
        return m->cancelQueueForMic(r);
    });
    QTest::newRow("go down") << 23 << SelfAction([](VLiveMgr* m, const QString& r) { return m->downLive(r); });
}

// The user's own live-queue actions reject with the server's code when it
// refuses them: a refusal never reads as done.
void TestRoomActions::refusedOwnLiveQueueActionRejects()
{
    QFETCH(int, actType);
    QFETCH(SelfAction, act);
    QVERIFY(enterAs(kViewer, QStringLiteral("demo1234")));
    // Replaces the whole action route, so the code 3036 comes back whatever the user's rights or
    // queue state are.
    server().setHandler(kAction, [](const VDevRequest&) {
        VDevReply refused;
        refused.code = 3036;
        refused.text = QStringLiteral("操作失败");
        return refused;
    });
    const auto outcome = trackVoid(act(VLiveMgr::getInstance(), kActionRoom));
    QVERIFY(waitSettled(outcome));
    QCOMPARE(server().requests(kAction).last().message->intValue(QStringLiteral("actType")), actType);
    QVERIFY(outcome->rejected);
    // The rejection has to carry a coded error; a plain text rejection would leave this false.
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, 3036);
}

// The Q_OBJECT class is defined in this .cpp, so its moc file is included here, after the class.
CV_TEST_MAIN(TestRoomActions)
#include "tst_roomactions.moc"
