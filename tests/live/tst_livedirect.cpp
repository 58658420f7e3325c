/*
 * Drives VLiveMgr through its public members and its broadcast slot, then checks what reaches the
 * in-process VDevServer and what comes back as promises, signals, notices and log lines. For each
 * test, init() builds a fresh server and sets the config ids, the test installs its replies before
 * it calls the manager, and cleanup() drops the server and the shared instances. The manager is
 * fetched through live(), which routes notice boxes into m_notices. Table-driven tests keep calls
 * as functions in their rows, because the rows are built before init() has run. Broadcast tests
 * skip the network and invoke the slot by name.
 */
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LiveTestSupport.h"
#include "PromiseOutcome.h"
#include "ShellRequestCheck.h"
#include "vBroRoomSummonWidget.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vPassWordToast.h"
#include "vRoomInfoManager.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

// The direct requests, the room-action fields and the small workers of the
// live manager against the in-process server.
namespace {
// Fed into the config as "userId" by init(). Expected rows spell it out as "10001" wherever a
// member fills in the own user.
const QString kOwnId = QStringLiteral("10001");
// The room a test enters by assigning currentRoomId. It differs from kConfigRoom on purpose of
// comparison: an expected "LP10002" proves the member read currentRoomId, an expected "880001"
// that it read the config.
const QString kRoom = QStringLiteral("LP10002");
const QString kConfigRoom = QStringLiteral("880001");

using LiveCall = std::function<void(VLiveMgr*)>;

using FieldList = QVector<QPair<QString, QJsonValue>>;

// One table row of requestFields(). It travels through QTest columns as a QVariant, so it has to
// stay default constructible and copyable.
struct FieldRow
{
    QString command;
    LiveCall call;
    // The fields the request carries, in the order they are sent.
    FieldList fields;
};

// Builds the object to compare with the printed message. QJsonObject does not keep insertion
// order, so the sending order is lost here and requestFields() checks it separately from the list.
QJsonObject objectOf(const FieldList& fields)
{
    QJsonObject object;
    for (const auto& field : fields)
        object.insert(field.first, field.second);
    return object;
}

// Wraps a promise-returning member as a LiveCall by discarding the promise, for rows that look at
// the request and not at the outcome. T has to be written at the call, since it cannot be deduced
// from a lambda through std::function.
template <class T> LiveCall dropped(std::function<QtPromise::QPromise<T>(VLiveMgr*)> call)
{
    return [call](VLiveMgr* live) { call(live); };
}
} // namespace

// Must stand at global scope, outside the unnamed namespace, and before the first addColumn or
// QFETCH that uses these types.
Q_DECLARE_METATYPE(FieldRow)
Q_DECLARE_METATYPE(LiveCall)

class TestLiveDirect : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds the slots by name: initTestCase() runs once at the start, init() and cleanup()
    // run around each row of each test, and a slot ending in _data fills the table for the slot it
    // is named after.
    void initTestCase();
    void init();
    void cleanup();
    void settles_data();
    void settles();
    void requestFields_data();
    void requestFields();
    void shortcutsWithoutRoom_data();
    void shortcutsWithoutRoom();
    void applyConnectMicReplies_data();
    void applyConnectMicReplies();
    void confirmAlreadyOnMicCountsAsDone();
    void inviteRefusals_data();
    void inviteRefusals();
    void disconnectWithoutRefresh();
    void disconnectRefusedRejects();
    void closeMicRefusedIsBoxed();
    void hostMicFailureBox();
    void firstRechargePage_data();
    void firstRechargePage();
    void confirmWindowDecodesEachText();
    void confirmWindowReplacesThePrevious();
    void checkSensitiveWord_data();
    void checkSensitiveWord();
    void checkSensitiveWordRefusalToastsTwice();
    void fansClubDaysAddOrReplace();
    void summonSampleKeepsOneWidget();
    void platHonorVipDefaultsToTrue();
    void roomOnlineUser();

private:
    VLiveMgr* live();
    // Sets the reply to "RoomCmd.action": code 1 means success, any other code a refusal carrying
    // the text.
    void answerAction(int code, const QString& text = QStringLiteral("服务器拒绝"));
    // A later command has been answered: everything sent before it has arrived.
    void syncChannel();
    // Rebuilt by init(), so the recorded requests start from none and a test can compare absolute
    // counts.
    std::unique_ptr<VDevServer> m_server;
    // Title and text of each notice box, in the order raised. Filled by the hook that live() sets
    // and emptied by init().
    QList<QPair<QString, QString>> m_notices;
};

void TestLiveDirect::initTestCase()
{
    // Done once, ahead of the first getInstance() in live().
    VLiveMgr::install();
}

void TestLiveDirect::init()
{
    loadLivePushKeys();
    m_server = std::make_unique<VDevServer>();
    // The server has to exist before it is passed on. A failed check ends init() early, and QTest
    // then does not run the test body.
    QVERIFY(useBuilderServer(*m_server));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwnId);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kConfigRoom);
    m_notices.clear();
}

void TestLiveDirect::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Returns the shared manager with the notice hook in place. A test that checks m_notices has to
// get its manager here, otherwise the boxes are not recorded.
VLiveMgr* TestLiveDirect::live()
{
    VLiveMgr* mgr = VLiveMgr::getInstance();
    mgr->setNoticeHook([this](const QString& title, const QString& text) { m_notices.append({ title, text }); });
    return mgr;
}

// Nine members with three rows each, 27 in total. "closeMic", for instance, yields "closeMic ok",
// "closeMic refused" and "closeMic server gone".
void TestLiveDirect::settles_data()
{
    QTest::addColumn<ShellRequest>("request");
    QTest::addColumn<ShellAnswer>("answer");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("code");
    const auto add
        = [this](const char* member, const char* command, std::function<QtPromise::QPromise<void>(VLiveMgr*)> call) {
              // live() is called inside the lambda, when the row runs. Calling it here would fetch
              // the manager before init() has prepared the server and config for that row.
              const ShellRequest request { QLatin1String(command), [this, call] { return call(live()); } };
              const QString name = QLatin1String(member);
              QTest::newRow(qPrintable(name + " ok")) << request << ShellAnswer::Success << false << 0;
              QTest::newRow(qPrintable(name + " refused")) << request << ShellAnswer::Failure << true << 1099;
              // The enum is cast because the column is declared as int, and QTest insists that the
              // streamed type matches the column type exactly.
              QTest::newRow(qPrintable(name + " server gone"))
                  << request << ShellAnswer::Stopped << true << int(KxResultCode::NetworkError);
          };
    // Reduces a promise with a value to QPromise<void> so it fits add(). A rejection passes
    // through then() untouched, so the refused rows still see it. Members that already return a
    // void promise are passed without it.
    const auto toVoid = [](auto promise) { return promise.then([](const auto&) {}); };
    add("queueForMic", "RoomCmd.action", [](VLiveMgr* m) { return m->queueForMic(kRoom); });
    add("addAnchorToLiveList", "RoomCmd.action", [](VLiveMgr* m) { return m->addAnchorToLiveList("10002"); });
    add("closeMic", "RoomCmd.action", [](VLiveMgr* m) { return m->closeMic("10001", 1); });
    add("openMic", "RoomCmd.action", [](VLiveMgr* m) { return m->openMic("10001", 1); });
    add("disconnectMic", "RoomCmd.action", [](VLiveMgr* m) { return m->disconnectMic("10001", 1, true, false); });
    add("checkSensitiveWord", "SensitiveWordCmd.checkSensitiveWord",
        [toVoid](VLiveMgr* m) { return toVoid(m->checkSensitiveWord("你好", 3)); });
    add("getCompereUnionRoomInfos", "LiveRoomCmd.getCompereUnionRoomInfos",
        [](VLiveMgr* m) { return m->getCompereUnionRoomInfos(); });
    add("isUserMuted", "LiveRoomCmd.getLiveUserInfo",
        [toVoid](VLiveMgr* m) { return toVoid(m->isUserMuted("10001")); });
    add("getLiveRoomIsOpenMic", "LiveRoomCmd.getLiveRoomIsOpenMic",
        [toVoid](VLiveMgr* m) { return toVoid(m->getLiveRoomIsOpenMic(kRoom)); });
}

// Each promise member settles: code 1 resolves, a refusal and a closed connection reject.
void TestLiveDirect::settles()
{
    checkShellRow(*m_server);
}

// The expected room shows where a member takes it from: "r1" and the like come from the argument,
// "LP10002" from currentRoomId, "880001" from the config.
void TestLiveDirect::requestFields_data()
{
    QTest::addColumn<FieldRow>("row");
    const auto add = [](const char* name, const char* command, LiveCall call, const FieldList& fields) {
        QTest::newRow(name) << FieldRow { QLatin1String(command), std::move(call), fields };
    };
    // The call takes room, target, position, action type, but the message sends the action type
    // second. So 3 has to land in "position" and 7 in "actType".
    add("roomAction with target", "RoomCmd.action", [](VLiveMgr* m) { m->roomAction("r1", "u2", 3, 7); },
        { { "roomId", "r1" }, { "actType", 7 }, { "targetId", "u2" }, { "position", 3 } });
    // An empty target leaves "targetId" out of the message altogether, while a position of 0 is
    // still sent.
    add("roomAction without target", "RoomCmd.action", [](VLiveMgr* m) { m->roomAction("r1", "", 0, 31); },
        { { "roomId", "r1" }, { "actType", 31 }, { "position", 0 } });
    // Target comes first and room second in this call, the reverse of roomAction(). The position
    // field carries 60 for muting and 0 for unmuting.
    add("mute", "RoomCmd.action", [](VLiveMgr* m) { m->muteRoomUser("u2", "r9", true); },
        { { "roomId", "r9" }, { "actType", 13 }, { "targetId", "u2" }, { "position", 60 } });
    add("unmute", "RoomCmd.action", [](VLiveMgr* m) { m->muteRoomUser("u2", "r9", false); },
        { { "roomId", "r9" }, { "actType", 14 }, { "targetId", "u2" }, { "position", 0 } });
    add("invite without target", "RoomCmd.action", [](VLiveMgr* m) { m->inviteToMic("", 2); },
        { { "roomId", "LP10002" }, { "actType", 8 }, { "position", 2 } });
    add("kick", "RoomCmd.action", [](VLiveMgr* m) { m->kickOutOfRoom("u2", 1); },
        { { "roomId", "LP10002" }, { "actType", 15 }, { "targetId", "u2" }, { "position", 1 } });
    // The two action-30 members send the same room, type and target and differ in position alone:
    // 0 for the host, 1 for the anchor. The room is the configured one although currentRoomId is
    // set too.
    add("host action 30", "RoomCmd.action", [](VLiveMgr* m) { m->hostRoomAction30(); },
        { { "roomId", "880001" }, { "actType", 30 }, { "targetId", "10001" }, { "position", 0 } });
    add("anchor action 30", "RoomCmd.action", [](VLiveMgr* m) { m->anchorRoomAction30(); },
        { { "roomId", "880001" }, { "actType", 30 }, { "targetId", "10001" }, { "position", 1 } });
    // Queueing, cancelling and going down send the same target (the own id) and position 2; only
    // the action type tells them apart: 19, 20 and 23.
    add("queue for mic", "RoomCmd.action", dropped<void>([](VLiveMgr* m) { return m->queueForMic("r3"); }),
        { { "roomId", "r3" }, { "actType", 19 }, { "targetId", "10001" }, { "position", 2 } });
    add("cancel queue", "RoomCmd.action", dropped<void>([](VLiveMgr* m) { return m->cancelQueueForMic("r3"); }),
        { { "roomId", "r3" }, { "actType", 20 }, { "targetId", "10001" }, { "position", 2 } });
    add("down live", "RoomCmd.action", dropped<void>([](VLiveMgr* m) { return m->downLive("r3"); }),
        { { "roomId", "r3" }, { "actType", 23 }, { "targetId", "10001" }, { "position", 2 } });
    // Shares action type 19 with queueForMic(), but puts the given anchor in "targetId" and uses
    // the current room.
    add("anchor to live list", "RoomCmd.action",
        dropped<void>([](VLiveMgr* m) { return m->addAnchorToLiveList("a7"); }),
        { { "roomId", "LP10002" }, { "actType", 19 }, { "targetId", "a7" }, { "position", 2 } });
    add("close mic", "RoomCmd.action", dropped<void>([](VLiveMgr* m) { return m->closeMic("u2", 4); }),
        { { "roomId", "LP10002" }, { "actType", 11 }, { "targetId", "u2" }, { "position", 4 } });
    add("open mic", "RoomCmd.action", dropped<void>([](VLiveMgr* m) { return m->openMic("u2", 4); }),
        { { "roomId", "LP10002" }, { "actType", 12 }, { "targetId", "u2" }, { "position", 4 } });
    // The last argument picks the action type: false sends 5, true sends 6.
    add("refuse confirm", "RoomCmd.action", [](VLiveMgr* m) { m->refuseConfirmOrInviteConnectMic("u2", 1, false); },
        { { "roomId", "LP10002" }, { "actType", 5 }, { "targetId", "u2" }, { "position", 1 } });
    add("refuse invite", "RoomCmd.action", [](VLiveMgr* m) { m->refuseConfirmOrInviteConnectMic("u2", 1, true); },
        { { "roomId", "LP10002" }, { "actType", 6 }, { "targetId", "u2" }, { "position", 1 } });
    add("agree hold up", "RoomCmd.action", [](VLiveMgr* m) { m->agreeHoldUpLive(); },
        { { "roomId", "LP10002" }, { "actType", 22 }, { "targetId", "10001" }, { "position", 2 } });
    // Takes the room from the config and sends no target. The switch state travels as the
    // position, here true as 1.
    add("control mic", "RoomCmd.action", [](VLiveMgr* m) { m->setControlMic(true); },
        { { "roomId", "880001" }, { "actType", 31 }, { "position", 1 } });
    add("room switch", "RoomCmd.action",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->roomSwitchAction("r5", true); }),
        { { "roomId", "r5" }, { "actType", 34 }, { "position", 1 } });
    // The flag becomes a job id: true sends 401, false sends 1000.
    add("set controller", "RoomCmd.setRoomMember", [](VLiveMgr* m) { m->setRoomMember("u2", "r1", true); },
        { { "roomId", "r1" }, { "targetId", "u2" }, { "jobId", 401 } });
    add("unset controller", "RoomCmd.setRoomMember", [](VLiveMgr* m) { m->setRoomMember("u2", "r1", false); },
        { { "roomId", "r1" }, { "targetId", "u2" }, { "jobId", 1000 } });
    // The caller passes just the keyword; the range 1 to 1000 and the own id are filled in by the
    // member.
    add("anchor search", "CenterCmd.searchAnchorList",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getAnchorMicSearch("星"); }),
        { { "keyword", "星" }, { "start", 1 }, { "end", 1000 }, { "overLookUserId", "10001" } });
    // Field names are compared letter for letter with the printed message, so the key stands
    // exactly as the message spells it.
    add("car list", "BagCmd.getCarList", dropped<KxServerResponse>([](VLiveMgr* m) { return m->getCarList(); }),
        { { "tagetUserId", "10001" } });
    add("channel list", "ChannelCmd.getChannelList",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getChannelList("7001", 32); }),
        { { "unionId", "7001" }, { "type", 32 } });
    add("buy fans group", "ShopCmd.buyFansGroup",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->buyFansGroup("g1", "10002"); }),
        { { "id", "g1" }, { "anchorId", "10002" } });
    // The one row with a password, which requestFields() compares apart from the other fields.
    add("check password", "RoomCmd.checkPwd",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->checkPwd("880102", "pw"); }),
        { { "roomId", "880102" }, { "password", "pw" } });
    add("room base", "RoomCmd.getRoomBase", dropped<KxServerResponse>([](VLiveMgr* m) { return m->getRoomBase("r1"); }),
        { { "roomId", "r1" } });
    add("room state", "RoomCmd.getRoomState",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getRoomState("r1"); }), { { "roomId", "r1" } });
    add("mic list", "LiveRoomCmd.getLiveRoomMicList",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getLiveRoomMicList("r1"); }), { { "roomId", "r1" } });
    add("fight room", "LiveRoomCmd.checkFightRoom",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->checkFightRoom("r1"); }), { { "roomId", "r1" } });
    // An empty list still checks something: the printed message must then hold no field at all.
    add("all fight rooms", "LiveRoomCmd.getAllFightRoomList",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getAllFightRoomList(); }), {});
    add("anchor level", "LiveRoomCmd.getCurrentAnchorLevel",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getCurrentAnchorLevel("r1"); }),
        { { "liveRoomId", "r1" } });
    add("live user info", "LiveRoomCmd.getLiveUserInfo",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getLiveUserInfo("u2", "r1"); }),
        { { "userId", "u2" }, { "roomId", "r1" } });
    add("live status", "LiveRoomCmd.getLiveRoomStatusInfo",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getLiveRoomStatusInfo("r1"); }), { { "roomId", "r1" } });
    add("hot search", "CenterCmd.getHotSearch",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->getHotSearch(); }), {});
    // The room argument is not passed; it comes from currentRoomId and goes out as
    // "unionLiveRoomId".
    add("anchors level", "LiveRoomCmd.getAnchorsLevel", [](VLiveMgr* m) { m->getAnchorsLevel(true); },
        { { "unionLiveRoomId", "LP10002" } });
    // Agreeing and refusing name the other side as "inviterId", while cancelling and repairing
    // name it as "inviteeId".
    add("agree connect", "LiveRoomCmd.agreeConnectMic",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->agreeConnectMic("i1"); }), { { "inviterId", "i1" } });
    add("cancel connect", "LiveRoomCmd.cancelConnectMic",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->cancelConnectMic("i2"); }), { { "inviteeId", "i2" } });
    add("refuse connect invite", "LiveRoomCmd.refuseConnectMic",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->refuseConnectMicInvite("i3"); }),
        { { "inviterId", "i3" } });
    add("repair connect", "LiveRoomCmd.reparedConnectMic",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->repairConnectMic("i4"); }), { { "inviteeId", "i4" } });
    add("random invite", "LiveRoomCmd.randomInviteConnectMic",
        dropped<KxServerResponse>([](VLiveMgr* m) { return m->randomInviteConnectMic(); }), {});
}

// Each member sends its command once with exactly these fields, in schema order.
void TestLiveDirect::requestFields()
{
    QFETCH(FieldRow, row);
    // The reply is set up before the call so that the request finds an answer when it arrives.
    answerCommand(*m_server, row.command);
    VLiveMgr* mgr = live();
    // Set for each row, also those that pass a room. For these it shows that the argument wins
    // over the current room.
    mgr->currentRoomId = kRoom;
    row.call(mgr);
    // The request travels through the event loop, so the count is polled until it arrives and not
    // read at once.
    QTRY_COMPARE(m_server->requests(row.command).size(), 1);
    const VProtoMsgPtr sent = m_server->requests(row.command).first().message;
    QVERIFY(sent);
    const QString json = sent->ToJsonString();
    QJsonObject printed = QJsonDocument::fromJson(json.toUtf8()).object();
    QJsonObject expected = objectOf(row.fields);
    // The printed form masks a password: it is read from the message itself.
    if (expected.contains(QStringLiteral("password"))) {
        // take() reads the expected password and removes it in one step; the printed key is
        // checked for presence and removed below. Both objects then hold just the remaining
        // fields, for "check password" the roomId "880102".
        QCOMPARE(sent->stringValue(QStringLiteral("password")), expected.take(QStringLiteral("password")).toString());
        QVERIFY(printed.contains(QStringLiteral("password")));
        printed.remove(QStringLiteral("password"));
    }
    // Whole objects are compared, so a field too many fails just like one too few. Order plays no
    // part in this comparison.
    QCOMPARE(printed, expected);
    // Checks the order by the position of neighbouring names in the printed text. Four fields give
    // three comparisons, and none or one give no pass. The quotes keep a name from matching inside
    // a longer one. Both names are known to be present from the checks above, so indexOf() does
    // not return -1 here.
    for (int i = 1; i < row.fields.size(); ++i) {
        const int before = json.indexOf(QLatin1Char('"') + row.fields.at(i - 1).first + QLatin1Char('"'));
        const int after = json.indexOf(QLatin1Char('"') + row.fields.at(i).first + QLatin1Char('"'));
        QVERIFY2(before < after, qPrintable(json));
    }
}

void TestLiveDirect::answerAction(int code, const QString& text)
{
    m_server->setSessionRequired(QStringLiteral("RoomCmd.action"), false);
    // Code and text are captured by copy, since the handler runs long after this call has returned
    // and the text argument may be a temporary.
    m_server->setHandler(QStringLiteral("RoomCmd.action"),
                         [code, text](const VDevRequest&) { return code == 1 ? VDevReply() : refusalOf(code, text); });
    // Some members refresh the mic list after an action, so that request gets an answer as well.
    answerCommand(*m_server, QStringLiteral("LiveRoomCmd.getLiveRoomMicList"));
}

// Sends one more request and waits for its answer. Use it before asserting that a count is 0:
// without it the check could pass merely because the unwanted request had not arrived yet.
void TestLiveDirect::syncChannel()
{
    answerCommand(*m_server, QStringLiteral("CenterCmd.getHotSearch"));
    const auto outcome = trackPromise(live()->getHotSearch());
    QTRY_VERIFY(outcome->settled);
}

void TestLiveDirect::shortcutsWithoutRoom_data()
{
    QTest::addColumn<LiveCall>("call");
    QTest::addColumn<int>("actType");
    // The lambda is wrapped explicitly because the streamed value must have the column's type,
    // LiveCall, and not the lambda's own.
    QTest::newRow("invite") << LiveCall([](VLiveMgr* m) { m->inviteToMic("u2", 1); }) << 8;
    QTest::newRow("kick") << LiveCall([](VLiveMgr* m) { m->kickOutOfRoom("u2", 1); }) << 15;
}

// With no room entered the room id is sent empty.
void TestLiveDirect::shortcutsWithoutRoom()
{
    QFETCH(LiveCall, call);
    QFETCH(int, actType);
    // Unlike requestFields(), this test leaves currentRoomId untouched before the call.
    answerAction(1);
    call(live());
    QTRY_COMPARE(m_server->requests(QStringLiteral("RoomCmd.action")).size(), 1);
    const VProtoMsgPtr sent = m_server->requests(QStringLiteral("RoomCmd.action")).first().message;
    // Checked apart from the value, because an empty string alone would not tell a field sent
    // empty from one not sent.
    QVERIFY(sent->hasField(QStringLiteral("roomId")));
    QCOMPARE(sent->stringValue(QStringLiteral("roomId")), QString());
    QCOMPARE(int(sent->intValue(QStringLiteral("actType"))), actType);
}

// The columns after the code are the expected number of emissions of four signals. Each code leads
// to exactly one: 1 to the button, 3036 to the ask message, 3042 to the video ask message, and 5,
// standing for the rest, to a toast.
void TestLiveDirect::applyConnectMicReplies_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("videoAsked");
    QTest::addColumn<int>("toasts");
    QTest::addColumn<int>("buttons");
    QTest::newRow("applied") << 1 << 0 << 0 << 0 << 1;
    QTest::newRow("queue full") << 3036 << 1 << 0 << 0 << 0;
    QTest::newRow("not verified") << 3042 << 0 << 1 << 0 << 0;
    QTest::newRow("other") << 5 << 0 << 0 << 1 << 0;
}

void TestLiveDirect::applyConnectMicReplies()
{
    QFETCH(int, code);
    QFETCH(int, asked);
    QFETCH(int, videoAsked);
    QFETCH(int, toasts);
    QFETCH(int, buttons);
    answerAction(code, QStringLiteral("服务器的话"));
    VLiveMgr* mgr = live();
    mgr->currentRoomId = kRoom;
    // The spies are attached before the call, as a QSignalSpy does not see earlier emissions.
    QSignalSpy askedSpy(mgr, &VLiveMgr::sigAskMsgToConnetMic);
    QSignalSpy videoSpy(mgr, &VLiveMgr::sigAskMsgToVideoConnetMic);
    QSignalSpy toastSpy(mgr, &VLiveMgr::sigShowToast);
    QSignalSpy buttonSpy(mgr, &VLiveMgr::sigConnectMicButton);
    CvLogCapture log;
    mgr->applyConnectMic(QStringLiteral("10002"), 2);
    // The log line is the sign that the reply has been handled; success and failure log different
    // texts, so waiting for the wrong one would time out. The signal counts are read after it.
    QTRY_VERIFY(log.joined().contains(code == 1 ? QStringLiteral("申请连麦成功") : QStringLiteral("申请连麦失败")));
    QCOMPARE(askedSpy.count(), asked);
    QCOMPARE(videoSpy.count(), videoAsked);
    QCOMPARE(toastSpy.count(), toasts);
    // The text is read only if a toast is expected, since first() must not be called on an empty
    // spy.
    if (toasts)
        QCOMPARE(toastSpy.first().at(0).toString(), QStringLiteral("服务器的话"));
    QCOMPARE(buttonSpy.count(), buttons);
    // The requested position 2 is taken over on success alone; a refusal leaves the initial 0.
    QCOMPARE(mgr->ownMicPosition, code == 1 ? 2 : 0);
}

void TestLiveDirect::confirmAlreadyOnMicCountsAsDone()
{
    // Code 3045 is a refusal by number, yet the manager goes on as after a success: it takes
    // position 1 and refreshes the mic list. The server text is still passed on through the ask
    // signal.
    answerAction(3045, QStringLiteral("已经在麦上"));
    VLiveMgr* mgr = live();
    mgr->currentRoomId = kRoom;
    QSignalSpy asked(mgr, &VLiveMgr::sigAskMsgToConnetMic);
    mgr->confirmApplyConnectMic(QStringLiteral("10002"), 1, QStringLiteral("note"));
    // The refresh is the last visible step, so waiting for it also covers the signal and the
    // position checked below.
    QTRY_COMPARE(m_server->requests(QStringLiteral("LiveRoomCmd.getLiveRoomMicList")).size(), 1);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(0).toString(), QStringLiteral("已经在麦上"));
    QCOMPARE(mgr->ownMicPosition, 1);
}

// An invitation refused with 3042 opens a notice box with a fixed text; another code, here 1099,
// emits the ask signal and opens no box.
void TestLiveDirect::inviteRefusals_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("asked");
    QTest::newRow("not verified") << 3042 << 1 << 0;
    QTest::newRow("other") << 1099 << 0 << 1;
}

void TestLiveDirect::inviteRefusals()
{
    QFETCH(int, code);
    QFETCH(int, boxes);
    QFETCH(int, asked);
    answerAction(code);
    VLiveMgr* mgr = live();
    QSignalSpy askedSpy(mgr, &VLiveMgr::sigAskMsgToConnetMic);
    CvLogCapture log;
    mgr->inviteToMic(QStringLiteral("u2"), 1);
    QTRY_VERIFY(log.joined().contains(QStringLiteral("邀请连麦失败")));
    QCOMPARE(m_notices.size(), boxes);
    if (boxes)
        QCOMPARE(m_notices.first(), qMakePair(QStringLiteral("提示"), QStringLiteral("用户未实名认证，无法连麦")));
    QCOMPARE(askedSpy.count(), asked);
    // A refused invitation must not refresh the mic list.
    QCOMPARE(m_server->requests(QStringLiteral("LiveRoomCmd.getLiveRoomMicList")).size(), 0);
}

// Skipping the refresh sends no mic list request; the on-mic user is cleared all the same.
void TestLiveDirect::disconnectWithoutRefresh()
{
    answerAction(1);
    VLiveMgr* mgr = live();
    // The three fields start at values other than their cleared state. After the call the user and
    // position on the mic must be empty and 0, while the own position has to keep its 2.
    mgr->micUserId = QStringLiteral("u2");
    mgr->micPosition = 3;
    mgr->ownMicPosition = 2;
    QSignalSpy notConnected(mgr, &VLiveMgr::sigNotConnectMic);
    CvLogCapture log;
    const auto outcome = trackVoid(mgr->disconnectMic(QStringLiteral("u2"), 3, true, false));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QVERIFY(log.joined().contains(QStringLiteral("断开连麦成功")));
    QVERIFY(mgr->micUserId.isEmpty());
    QCOMPARE(mgr->micPosition, 0);
    QCOMPARE(mgr->ownMicPosition, 2);
    QCOMPARE(notConnected.count(), 0);
    // The zero count below proves something only once a later request has been answered.
    syncChannel();
    QCOMPARE(m_server->requests(QStringLiteral("LiveRoomCmd.getLiveRoomMicList")).size(), 0);
}

// The caller learns that the user is still on the mic.
void TestLiveDirect::disconnectRefusedRejects()
{
    answerAction(386, QStringLiteral("没有权限"));
    VLiveMgr* mgr = live();
    mgr->micUserId = QStringLiteral("u2");
    const auto outcome = trackVoid(mgr->disconnectMic(QStringLiteral("u2"), 3, false, true));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->code, 386);
    // A refusal must leave the user in place; disconnectWithoutRefresh() shows the same field
    // emptied on success.
    QCOMPARE(mgr->micUserId, QStringLiteral("u2"));
}

// A refusal is reported twice: as a notice box with the server's text and as a rejected promise
// with the server's code.
void TestLiveDirect::closeMicRefusedIsBoxed()
{
    answerAction(1099, QStringLiteral("麦位不存在"));
    const auto outcome = trackVoid(live()->closeMic(QStringLiteral("u2"), 4));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, 1099);
    // Comparing the whole list also proves that exactly one box was raised. The extra parentheses
    // keep the macro from splitting its arguments at the commas in the type and the braces.
    QCOMPARE(m_notices, (QList<QPair<QString, QString>> { { QStringLiteral("提示"), QStringLiteral("麦位不存在") } }));
}

void TestLiveDirect::hostMicFailureBox()
{
    answerAction(386, QStringLiteral("没有权限"));
    CvLogCapture log;
    // Nothing is returned to wait for, so the test waits for the log line. The box title here is
    // "错误", where closeMic() uses "提示".
    live()->anchorRoomAction30();
    QTRY_VERIFY(log.joined().contains(QStringLiteral("主持人上麦失败")));
    QCOMPARE(m_notices, (QList<QPair<QString, QString>> { { QStringLiteral("错误"), QStringLiteral("没有权限") } }));
}

void TestLiveDirect::firstRechargePage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("oneYuan");
    QTest::newRow("level 1") << 1 << true;
    QTest::newRow("level 2") << 2 << false;
    // A level of -1 is not sent: the test then leaves the field unset.
    QTest::newRow("no level") << -1 << false;
}

void TestLiveDirect::firstRechargePage()
{
    QFETCH(int, level);
    QFETCH(bool, oneYuan);
    VLiveMgr* mgr = live();
    QSignalSpy opened(mgr, &VLiveMgr::sigOpenBrowser);
    VProtoMsgPtr push = makeLivePush(QStringLiteral("BroadcastResult.FirstRechargeBroadcast"));
    if (level >= 0)
        push->setInt32(QStringLiteral("level"), level);
    push->setBool(QStringLiteral("isFirst"), false);
    // The slot is reached by name, with the push key telling which broadcast it is. The call runs
    // directly, in the same thread, so the signal can be counted right after it without waiting.
    QMetaObject::invokeMethod(mgr, "sltRecvBroadCast",
                              Q_ARG(int, livePushKey(QStringLiteral("BroadcastResult.FirstRechargeBroadcast"))),
                              Q_ARG(VProtoMsgPtr, push));
    QCOMPARE(opened.count(), 1);
    const QUrl url(opened.first().at(0).toString());
    // queryItemValue() gives an empty string for an absent key, so for any level but 1 the page
    // address must carry no value for "isOneYuan".
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("isOneYuan")), oneYuan ? QStringLiteral("true") : QString());
    QCOMPARE(opened.first().at(1).toBool(), true);
    QCOMPARE(opened.first().at(2).toBool(), false);
}

namespace {
// Raises one confirm window. The content and server parameters are fixed and both contain an
// escape, so that a decoded text can be told from an untouched one.
void sendConfirmPush(VLiveMgr* mgr, const QString& title, const QString& cancel)
{
    const QString name = QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast");
    VProtoMsgPtr push = makeLivePush(name);
    push->setInt32(QStringLiteral("type"), 3);
    push->setString(QStringLiteral("title"), title);
    // "%25" is the escape for the percent sign, so decoding once gives "100%".
    push->setString(QStringLiteral("content"), QStringLiteral("100%25"));
    push->setString(QStringLiteral("confirmBtn"), QStringLiteral("好"));
    push->setString(QStringLiteral("cancelBtn"), cancel);
    push->setString(QStringLiteral("serverParams"), QStringLiteral("a%20b"));
    QMetaObject::invokeMethod(mgr, "sltRecvBroadCast", Q_ARG(int, livePushKey(name)), Q_ARG(VProtoMsgPtr, push));
}

// Searches the top-level widgets and returns the last toast found, or null if there is none.
// Visibility is not looked at, so a caller that cares checks it. The pointer is borrowed.
vPassWordToast* shownToast()
{
    vPassWordToast* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* toast = qobject_cast<vPassWordToast*>(widget))
            found = toast;
    }
    return found;
}
} // namespace

// Texts with a "%" are decoded one by one; the server parameters stay as sent.
void TestLiveDirect::confirmWindowDecodesEachText()
{
    sendConfirmPush(live(), QStringLiteral("提示"), QStringLiteral("%E5%8F%96%E6%B6%88"));
    vPassWordToast* toast = shownToast();
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    // A reference into the toast, valid just as long as the toast exists.
    const stConfirmWindowsInfo& info = toast->info();
    QCOMPARE(info.type, 3);
    QCOMPARE(info.title, QStringLiteral("提示"));
    QCOMPARE(info.cancelBtn, QStringLiteral("取消"));
    QCOMPARE(info.content, QStringLiteral("100%"));
    QCOMPARE(info.confirmBtn, QStringLiteral("好"));
    // Decoding would have turned this into "a b".
    QCOMPARE(info.serverParams, QStringLiteral("a%20b"));
}

void TestLiveDirect::confirmWindowReplacesThePrevious()
{
    VLiveMgr* mgr = live();
    sendConfirmPush(mgr, QStringLiteral("一"), QString());
    QPointer<vPassWordToast> first = shownToast();
    QVERIFY(first);
    sendConfirmPush(mgr, QStringLiteral("二"), QString());
    // QPointer turns null when its object is destroyed. The first toast must therefore be gone by
    // the time the second push returns, not merely hidden or scheduled for deletion.
    QVERIFY(first.isNull());
    QVERIFY(shownToast());
    QCOMPARE(shownToast()->info().title, QStringLiteral("二"));
}

// The result is false only if the reply says so explicitly. A message without the field, or a
// reply with no message, resolves to true.
void TestLiveDirect::checkSensitiveWord_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<bool>("expected");
    QTest::newRow("data false") << QVariant(false) << true << false;
    QTest::newRow("data true") << QVariant(true) << true << true;
    QTest::newRow("data absent") << QVariant() << true << true;
    QTest::newRow("no message") << QVariant() << false << true;
}

void TestLiveDirect::checkSensitiveWord()
{
    QFETCH(QVariant, data);
    QFETCH(bool, withMessage);
    QFETCH(bool, expected);
    const QString command = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
    m_server->setSessionRequired(command, false);
    // Builds three kinds of reply: no message, a message without "data" when the variant is
    // invalid, and a message with the given value.
    m_server->setHandler(command, [data, withMessage](const VDevRequest& request) {
        if (!withMessage)
            return VDevReply();
        return data.isValid() ? replyOf(request, { { QStringLiteral("data"), data } }) : replyOf(request, {});
    });
    const auto outcome = trackPromise(live()->checkSensitiveWord(QStringLiteral("你好"), 3));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value, expected);
    const VProtoMsgPtr sent = m_server->requests(command).first().message;
    QCOMPARE(sent->stringValue(QStringLiteral("checkContent")), QStringLiteral("你好"));
    QCOMPARE(sent->intValue(QStringLiteral("sourceType")), 3);
}

void TestLiveDirect::checkSensitiveWordRefusalToastsTwice()
{
    const QString command = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
    m_server->setSessionRequired(command, false);
    m_server->setHandler(command, [](const VDevRequest&) { return refusalOf(4008, QStringLiteral("含有敏感词")); });
    VLiveMgr* mgr = live();
    QSignalSpy roomToast(mgr, &VLiveMgr::sigShowToast);
    // The refusal text is announced on two objects, the manager and vSignalsMgr, so each gets its
    // own spy and must emit once.
    QSignalSpy lobbyToast(vSignalsMgr::getInstance(), &vSignalsMgr::sigAudiencePanelShowToast);
    const auto outcome = trackPromise(mgr->checkSensitiveWord(QStringLiteral("违禁"), 3));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorCode, 4008);
    QCOMPARE(outcome->errorText, QStringLiteral("含有敏感词"));
    QCOMPARE(roomToast.count(), 1);
    QCOMPARE(roomToast.first().at(0).toString(), QStringLiteral("含有敏感词"));
    QCOMPARE(lobbyToast.count(), 1);
}

void TestLiveDirect::fansClubDaysAddOrReplace()
{
    vUserInfo user(QStringLiteral("10010"));
    user.setFansDays({ { QStringLiteral("LP1"), 3 } });
    user.setFansClubDays(QStringLiteral("LP2"), 7);
    // "LP1" already has 3 days. Setting 30 replaces the entry and does not add to it, and "LP2"
    // stays beside it.
    user.setFansClubDays(QStringLiteral("LP1"), 30);
    const QMap<QString, int> expected { { QStringLiteral("LP1"), 30 }, { QStringLiteral("LP2"), 7 } };
    QCOMPARE(user.getFansDays(), expected);
}

void TestLiveDirect::summonSampleKeepsOneWidget()
{
    VLiveMgr* mgr = live();
    QVERIFY(!mgr->broSummonWidget);
    mgr->showBroSummonTest();
    // Holding a shared pointer keeps the first widget alive, so a replacement could not land at
    // the same address and pass the equality check at the end.
    const QSharedPointer<vBroRoomSummonWidget> widget = mgr->broSummonWidget;
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QVERIFY(!widget->summon().roomId.isEmpty());
    QVERIFY(!widget->summon().groupName.isEmpty());
    mgr->showBroSummonTest();
    QCOMPARE(mgr->broSummonWidget, widget);
}

void TestLiveDirect::platHonorVipDefaultsToTrue()
{
    VLiveMgr* mgr = live();
    const QString name = QStringLiteral("UserResult.PlatHonorVipBroadcast");
    // Starts from false, so that the true seen after a push without "isVip" can come from that
    // push alone. The second push states false and must be taken at its word.
    vUserInfoManager::getInstance()->setIsVipService(false);
    QMetaObject::invokeMethod(mgr, "sltRecvBroadCast", Q_ARG(int, livePushKey(name)),
                              Q_ARG(VProtoMsgPtr, makeLivePush(name)));
    QVERIFY(vUserInfoManager::getInstance()->isVipService());
    VProtoMsgPtr off = makeLivePush(name);
    off->setBool(QStringLiteral("isVip"), false);
    QMetaObject::invokeMethod(mgr, "sltRecvBroadCast", Q_ARG(int, livePushKey(name)), Q_ARG(VProtoMsgPtr, off));
    QVERIFY(!vUserInfoManager::getInstance()->isVipService());
}

// An empty id does nothing; a known user needs no request; the user is in the room either way,
// and the promise resolves when the user load settles, whatever its outcome.
void TestLiveDirect::roomOnlineUser()
{
    VLiveMgr* mgr = live();
    mgr->roomType = 1;
    // Replaces the room id set by init(), so the configured room is the one the users are added
    // to.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    const QString command = QStringLiteral("MyCmd.getUserOptList");
    answerCommand(*m_server, command);
    auto empty = trackVoid(mgr->addRoomOnlineUser(kRoom, QString()));
    QTRY_VERIFY(empty->settled);
    QVERIFY(!empty->rejected);
    QVERIFY(!vRoomInfoManager::getInstance()->isUserInRoom(kRoom, QString()));
    // Puts the user into the cache first, which is what lets the next call finish without a
    // request.
    vUserInfoManager::getInstance()->addUserInfo(QSharedPointer<vUserInfo>::create(QStringLiteral("10010")));
    auto known = trackVoid(mgr->addRoomOnlineUser(kRoom, QStringLiteral("10010")));
    QTRY_VERIFY(known->settled);
    QVERIFY(!known->rejected);
    QVERIFY(vRoomInfoManager::getInstance()->isUserInRoom(kRoom, QStringLiteral("10010")));
    // Covers both calls so far: neither the empty id nor the cached user asked the server.
    QCOMPARE(m_server->requests(command).size(), 0);
    auto unknown = trackVoid(mgr->addRoomOnlineUser(kRoom, QStringLiteral("10003")));
    // Waits up to 10 seconds, longer than the default of QTRY_VERIFY, because this user has to be
    // loaded first.
    QTRY_VERIFY_WITH_TIMEOUT(unknown->settled, 10000);
    QVERIFY(vRoomInfoManager::getInstance()->isUserInRoom(kRoom, QStringLiteral("10003")));
    // A user load that fails still settles the promise as done.
    m_server->setHandler(command, [](const VDevRequest&) {
        // From here on the user load is refused. The test then uses "10004", an id not added
        // earlier, so that a load is needed.
        VDevReply reply;
        reply.code = 1099;
        reply.text = QStringLiteral("refused");
        return reply;
    });
    auto refused = trackVoid(mgr->addRoomOnlineUser(kRoom, QStringLiteral("10004")));
    QTRY_VERIFY_WITH_TIMEOUT(refused->settled, 10000);
    QVERIFY(!refused->rejected);
    QVERIFY(vRoomInfoManager::getInstance()->isUserInRoom(kRoom, QStringLiteral("10004")));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
CV_TEST_MAIN(TestLiveDirect)
#include "tst_livedirect.moc"
