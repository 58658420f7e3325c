/*
 * Feeds hand-built protocol pushes into the live manager singleton and checks the fields it
 * changes, the signals it emits and the texts it shows. A test writes the starting state straight
 * into the manager's fields, attaches signal spies, and then calls deliver, which builds a push by
 * name and runs the manager's receive slot inside the call, so most results can be compared on the
 * next line. Spies have to exist before deliver, or the emission is missed. The manager, the
 * caches and the config are singletons shared by the tests, so init sets the own user's id again
 * and cleanup resets instances. Data-driven tests read rows from a twin whose name ends in _data.
 */
#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "LiveTestSupport.h"
#include "MyMessageBox.h"
#include "SendGiftBroadCast.h"
#include "UrlCodec.h"
#include "vBroRoomSummonWidget.h"
#include "vContactManager.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMessageMgr.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <limits>
#include <memory>

// The room, microphone, gift and friend push bodies of the live manager:
// their state changes, the dropped pushes and the texts they show.
namespace {
// init stores this id in the config as the current user, so a push naming it concerns the own
// user. kOther and kThird stand for other people; unless cacheUser gave them a nickname, prompts
// show their bare id, as in "20001 已断开连麦".
const QString kOwn = QStringLiteral("10001");
const QString kOther = QStringLiteral("20001");
const QString kThird = QStringLiteral("20002");
// The room id carries the prefix LP, while enterLiveRoom sets liveRoomId to the bare 10002. The
// enter and leave tests use a user with that same id 10002 as the room's anchor.
const QString kRoom = QStringLiteral("LP10002");
const QString kEnter = QStringLiteral("RoomResult.EnterRoomBroadcast");
const QString kLeave = QStringLiteral("RoomResult.LeaveRoomBroadcast");
const QString kAction = QStringLiteral("RoomResult.RoomActionBroadcast");
const QString kGifts = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");

VLiveMgr* live()
{
    return VLiveMgr::getInstance();
}

// Handled at once, as the websocket's queued call would.
void deliver(const QString& name, const QVariantMap& fields)
{
    // A failed check in this helper returns from the helper only. The running test is then marked
    // as failed but goes on after the call, so further failures may follow from the first one,
    // whose message holds the builder's error text.
    QString error;
    const VProtoMsgPtr push = VDevPushBuilder::build(name, fields, &error);
    QVERIFY2(push, qPrintable(error));
    // The slot is looked up by its name at run time. Renaming it or changing a parameter type
    // still compiles and shows up here as a false result. The direct connection makes the handler
    // finish before deliver returns, which the plain QCOMPARE lines after it rely on.
    QVERIFY(QMetaObject::invokeMethod(live(), "sltRecvBroadCast", Qt::DirectConnection, Q_ARG(int, livePushKey(name)),
                                      Q_ARG(VProtoMsgPtr, push)));
}

// The default position 2 is visible in results: the "7 request to own" row expects "2" as the
// first signal argument without naming a position. Tests about positions or foreign rooms pass
// their own values.
QVariantMap action(int actType, const QString& userId, const QString& targetId, int position = 2,
                   const QString& roomId = kRoom)
{
    return { { QStringLiteral("roomId"), roomId },
             { QStringLiteral("actType"), actType },
             { QStringLiteral("userId"), userId },
             { QStringLiteral("targetId"), targetId },
             { QStringLiteral("position"), position } };
}

// A user the data cache holds, with a nickname.
void cacheUser(const QString& userId, const QString& nickName)
{
    QString error;
    // An enter push doubles as the user record here, because addMemberInfo reads a user from such
    // a message. Only the id and nickname are filled, so levels and the like keep whatever a fresh
    // record holds.
    const VProtoMsgPtr entry = VDevPushBuilder::build(
        kEnter, { { QStringLiteral("userId"), userId }, { QStringLiteral("nickName"), nickName } }, &error);
    QVERIFY2(entry, qPrintable(error));
    vUserInfoManager::getInstance()->addMemberInfo(entry);
    QVERIFY(vUserInfoManager::getInstance()->hasUserInfo(userId));
}

// Puts the manager into a room by writing its fields, without any request to a server. It
// overwrites roomType, roomState and inRoom, so a test that needs other values has to set them
// after this call.
void enterLiveRoom()
{
    VLiveMgr* mgr = live();
    mgr->currentRoomId = kRoom;
    mgr->liveRoomId = QStringLiteral("10002");
    mgr->inRoom = true;
    mgr->roomEntered = true;
    mgr->roomType = 1;
    mgr->roomState = 1;
    // The room on screen is also kept in the config, apart from currentRoomId. The summon test
    // sets this entry alone, so both have to agree for a test that means to be fully in the room.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
}

// Only visible top-level boxes count. The room mode tests use the size of this list to tell "one
// box" from "no box", so a box left over from an earlier test would spoil them; cleanup deletes
// those.
QList<MyMessageBox*> openBoxes()
{
    QList<MyMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// One row of roomActionSignals: a push, the manager state it meets and the single signal to watch.
// Rows are filled by position in braces, so a field added in the middle shifts the values of the
// rows already written.
struct ActionCase
{
    int actType;
    QString userId;
    QString targetId;
    bool inRoom;
    bool playback;
    int roomState;
    // Holds the text made by SIGNAL(), a string literal that lives as long as the program, so the
    // row can keep the bare pointer.
    const char* signal;
    QString firstArg; // empty: the signal has no argument to compare
    // True expects exactly one emission, false expects none.
    bool emitted;
};
} // namespace

// QtTest stores the column by its metatype, which addColumn and QFETCH look up. The macro
// specialises a Qt template and so has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(ActionCase)

class TestRoomPushes : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, whereas init and cleanup run around each test function and,
    // for data-driven ones, around each row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void absentFieldReadsItsDefault_data();
    void absentFieldReadsItsDefault();
    void otherRoomActionIsDropped();
    void roomActionSignals_data();
    void roomActionSignals();
    void nicknameTextsStayLiteral();
    void ownMicTakenByPresentManager_data();
    void ownMicTakenByPresentManager();
    void micUpSetsOwnPositionOnlyForOwnParty();
    void clearedMicListHidesVideoOnlyWhenListed();
    void downLiveKeepsQueueOfOtherAnchor();
    void giftValueForOwnUserIsARecord_data();
    void giftValueForOwnUserIsARecord();
    void enterPushSeatsOwnUserAndBringsAnchorBack();
    void enterPushWithoutRoomChangesNothing();
    void enterPushRecordsTheMemberOnce();
    void leavePushMarksAnchorAbsent_data();
    void leavePushMarksAnchorAbsent();
    void leaveOfMicUserReportsDisconnect();
    void roomModeShowsFixedBox_data();
    void roomModeShowsFixedBox();
    void roomModeWithoutModeIsFree();
    void hostMicFlagsOrder();
    void controlMicInLiveRoomStoresOnly();
    void giftRecordReceivers_data();
    void giftRecordReceivers();
    void giftUpdatesCachedSenderAfterEmit();
    void privateMessageJson_data();
    void privateMessageJson();
    void privateMessageIgnoredInPlayback();
    void friendRequestAndDeletion();
    void acceptedFriendJoinsItsList_data();
    void acceptedFriendJoinsItsList();
    void onlinePushChangesCachedFlag();
    void roomReportOutcome_data();
    void roomReportOutcome();
    void summonOnlyForAnotherRoom();
    void memberScoreSortsWithEmptyRoom();
    void intimacyReachesTheContactManager();
    void banTextFromMessageTable_data();
    void banTextFromMessageTable();
    void onlineCountDropTrimsMembers();
    void onlineCountsFarApart_data();
    void onlineCountsFarApart();
    void groupPushesAskAgain_data();
    void groupPushesAskAgain();
};

// The own user id and an empty room are written anew for each row, since tests overwrite both. A
// test that does not call enterLiveRoom therefore starts with no room in the config.
void TestRoomPushes::init()
{
    loadLivePushKeys();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
}

// Runs after a failed test as well. openBoxes returns its own list, so deleting the widgets does
// not disturb the loop. Later tests read starting values such as ownMicPosition 0 without setting
// them, so manager state must not survive this point.
void TestRoomPushes::cleanup()
{
    for (MyMessageBox* box : openBoxes())
        delete box;
    VInstanceOwner::resetAll();
}

// Each row leaves out one or more fields and names a signal that the handler still has to emit.
// The roomType column matters where the handler branches on it; the mic control row needs 2,
// because with type 1 that push is stored without a signal.
void TestRoomPushes::absentFieldReadsItsDefault_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("onContacts"); // the contact manager emits it, not the live manager
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QVariantList>("args"); // leading arguments; an invalid one is not compared
    QTest::newRow("enter without user") << kEnter << QVariantMap { { "roomId", kRoom } }
                                        << QByteArray(SIGNAL(sigOnlineMemberSort(QString))) << false << 1
                                        << QVariantList { QString() };
    // sigOnlineMemberSort carries an empty string for a complete enter push too, as
    // enterPushRecordsTheMemberOnce shows. What the two enter rows establish is that the handler
    // gets as far as the emit with a field absent.
    QTest::newRow("enter without room") << kEnter << QVariantMap { { "userId", kOther } }
                                        << QByteArray(SIGNAL(sigOnlineMemberSort(QString))) << false << 1
                                        << QVariantList { QString() };
    // The invalid QVariant skips the comparison of the gift record, so this row checks only that
    // one gift signal comes out.
    QTest::newRow("gift without gift") << kGifts << QVariantMap { { "roomId", kRoom }, { "fromUserId", kOther } }
                                       << QByteArray(SIGNAL(sigSendGiftBroadCast(SendGiftBroadCast))) << false << 1
                                       << QVariantList { QVariant() };
    // The user id equals liveRoomId, so the leave concerns the anchor even though the push names
    // no room.
    QTest::newRow("leave without room") << kLeave << QVariantMap { { "userId", QStringLiteral("10002") } }
                                        << QByteArray(SIGNAL(sigShowLabelNoAnchor(bool))) << false << 1
                                        << QVariantList { false };
    QTest::newRow("member score without score")
        << QStringLiteral("RoomResult.MemberInfo") << QVariantMap { { "memberId", kOther } }
        << QByteArray(SIGNAL(sigOnlineMemberSort(QString))) << false << 1 << QVariantList { QString() };
    QTest::newRow("host mic without host")
        << QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast") << QVariantMap { { "flag", true } }
        << QByteArray(SIGNAL(sigHosterUpMicSuccess(QString))) << false << 1 << QVariantList { QString() };
    // A missing flag reads as false, which selects the down branch, and the signal carries the
    // manager's id. The row above has the flag but no manager, so it takes the up branch with an
    // empty id.
    QTest::newRow("host mic without flag")
        << QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast") << QVariantMap { { "managerId", kOther } }
        << QByteArray(SIGNAL(sigHosterDownMicSuccess(QString))) << false << 1 << QVariantList { kOther };
    QTest::newRow("mic control without flag")
        << QStringLiteral("LiveResult.LiveRoomControlMicBroadcast") << QVariantMap { { "controlUserId", kOther } }
        << QByteArray(SIGNAL(sigLiveRoomControlMic(bool))) << false << 2 << QVariantList { false };
    QTest::newRow("private message without text")
        << QStringLiteral("MessageResult.ChatMsgBroadcast") << QVariantMap { { "userId", kOther } }
        << QByteArray(SIGNAL(sigRecvPrivateMsg(QString, QString, bool))) << false << 1 << QVariantList { kOther };
    QTest::newRow("private message without sender")
        << QStringLiteral("MessageResult.ChatMsgBroadcast") << QVariantMap { { "msg", "x" } }
        << QByteArray(SIGNAL(sigBeginPrivateChat(QString, bool))) << false << 1 << QVariantList { QString(), true };
    // The two intimacy rows set onContacts, because this signal comes from the contact manager; a
    // spy on the live manager would be watching the wrong object.
    QTest::newRow("intimacy without value")
        << QStringLiteral("InteractiveResult.IntimateBroadcast")
        << QVariantMap { { "userId", kOther }, { "receiveId", kOwn } }
        << QByteArray(SIGNAL(sigIntimateBroadcast(QString, int))) << true << 1 << QVariantList { kOther, 0 };
    QTest::newRow("intimacy without sender")
        << QStringLiteral("InteractiveResult.IntimateBroadcast")
        << QVariantMap { { "receiveId", kOwn }, { "intimateNum", 3 } }
        << QByteArray(SIGNAL(sigIntimateBroadcast(QString, int))) << true << 1 << QVariantList { QString(), 3 };
}

// A field the push leaves out reads as its default and the handler runs.
void TestRoomPushes::absentFieldReadsItsDefault()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, fields);
    QFETCH(QByteArray, signal);
    QFETCH(bool, onContacts);
    QFETCH(int, roomType);
    QFETCH(QVariantList, args);
    enterLiveRoom();
    // Has to follow enterLiveRoom, which sets roomType to 1 and would undo the row's value.
    live()->roomType = roomType;
    // The cast gives both branches a common pointer type; the two manager classes are unrelated to
    // the conditional operator without it.
    QObject* emitter = onContacts ? static_cast<QObject*>(vContactManager::getInstance()) : live();
    QSignalSpy spy(emitter, signal.constData());
    deliver(name, fields);
    QCOMPARE(spy.count(), 1);
    // args may be shorter than the signal's parameter list. The row without message text compares
    // only the sender and leaves the other two arguments open.
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i).isValid())
            QCOMPARE(spy.first().at(i), args.at(i));
    }
}

// Actions 11, 15 and 202 are sent for room LP99999 while the manager is in LP10002.
// roomActionSignals expects a signal from the same actions in the current room, so the zero counts
// here come from the room comparison.
void TestRoomPushes::otherRoomActionIsDropped()
{
    enterLiveRoom();
    QSignalSpy closed(live(), &VLiveMgr::sigAudienceCloseMicSuccess);
    QSignalSpy stopped(live(), &VLiveMgr::sigForceStopRoom);
    QSignalSpy income(live(), &VLiveMgr::sigUpdateIncome);
    deliver(kAction, action(11, kThird, kOther, 2, QStringLiteral("LP99999")));
    deliver(kAction, action(15, kThird, kOwn, 2, QStringLiteral("LP99999")));
    deliver(kAction, action(202, kThird, kOwn, 2, QStringLiteral("LP99999")));
    QCOMPARE(closed.count(), 0);
    QCOMPARE(stopped.count(), 0);
    // The gift value has no room check.
    QVariantMap value = action(200, kOther, kThird, 0, QStringLiteral("LP99999"));
    value.insert(QStringLiteral("totalValue"), QStringLiteral("88"));
    deliver(kAction, value);
    QCOMPARE(income.count(), 1);
    QCOMPARE(income.first(), (QVariantList { kOther, QStringLiteral("88") }));
    // With no room entered, a push that names no room is of the current one.
    live()->currentRoomId.clear();
    deliver(kAction, action(11, kThird, kOther, 2, QString()));
    QCOMPARE(closed.count(), 1);
}

// Each row watches one signal, so an action with several effects appears in several rows. The
// leading number in a row name is the action type, and the text after it tells which party or
// state the case is about.
void TestRoomPushes::roomActionSignals_data()
{
    QTest::addColumn<ActionCase>("row");
    const auto add = [](const char* name, const ActionCase& row) { QTest::newRow(name) << row; };
    add("1 viewer up", { 1, kOther, kThird, true, false, 1, SIGNAL(sigAudienceUpMicSuccess(QString)), kOther, true });
    add("1 own up streams",
        { 1, kOther, kOwn, true, false, 1, SIGNAL(sigConnectMicPushStream(QString)), kOther, true });
    add("1 other up no stream", { 1, kOther, kThird, true, false, 1, SIGNAL(sigConnectMic()), "", false });
    // kOther is not in the member list of the room here, so the neutral text is used. With the
    // manager present the text changes, as ownMicTakenByPresentManager checks.
    add("2 own down by absent manager",
        { 2, kOther, kOwn, true, false, 1, SIGNAL(sigAskMsgToConnetMic(QString)), QStringLiteral("连麦已断开"), true });
    add("2 own down releases mic",
        { 2, kOther, kOwn, true, false, 1, SIGNAL(sigAudienceOpenMicSuccess(QString)), kOwn, true });
    add("2 other down in room asks nothing",
        { 2, kOther, kThird, true, false, 1, SIGNAL(sigAskMsgToConnetMic(QString)), "", false });
    // inRoom is false in this row, and that turns the silence of the row above into a prompt. The
    // user is not cached, so the id takes the place of the nickname.
    add("2 down outside the room",
        { 2, kOther, kThird, false, false, 1, SIGNAL(sigAskMsgToConnetMic(QString)), QStringLiteral("20001 已断开连麦"),
          true });
    add("3 own apply", { 3, kOwn, kOther, true, false, 1, SIGNAL(sigConnectMicButton()), "", true });
    add("4 own removed", { 4, kOther, kOwn, true, false, 1, SIGNAL(sigCloseConnectMicBroadCast()), "", true });
    add("4 own removed is told",
        { 4, kOther, kOwn, true, false, 1, SIGNAL(sigAskMsgToConnetMic(QString)),
          QStringLiteral("管理员将您的麦序移除"), true });
    add("4 removed by oneself", { 4, kOwn, kOwn, true, false, 1, SIGNAL(sigCloseConnectMicBroadCast()), "", false });
    // The refusal prompts have inRoom false. The later row "5 refused as viewer" sends the same
    // action with inRoom true and roomState 1 and expects silence.
    add("5 refused while live",
        { 5, kOther, kOwn, false, false, 4, SIGNAL(sigAskMsgToConnetMic(QString)),
          QStringLiteral("20001 暂时不方便连麦，换下一个吧"), true });
    add("6 refused unknown user",
        { 6, kThird, kOwn, false, false, 1, SIGNAL(sigAskMsgToConnetMic(QString)),
          QStringLiteral("20002 暂时不方便连麦，换下一个吧"), true });
    add("5 refused as viewer", { 5, kOther, kOwn, true, false, 1, SIGNAL(sigAskMsgToConnetMic(QString)), "", false });
    add("7 request to own",
        { 7, kOther, kOwn, true, false, 1, SIGNAL(sigConfirmRequestConnectMic(int, QString, bool)), QStringLiteral("2"),
          true });
    add("7 request to other",
        { 7, kOther, kThird, true, false, 1, SIGNAL(sigConfirmRequestConnectMic(int, QString, bool)), "", false });
    // Playback suppresses the microphone actions 7, 8 and 12. Being kicked out, action 15, still
    // gets through in playback, as the row "15 own kicked in playback" expects.
    add("7 in playback",
        { 7, kOther, kOwn, true, true, 1, SIGNAL(sigConfirmRequestConnectMic(int, QString, bool)), "", false });
    add("8 in playback refused",
        { 8, kOther, kOwn, true, true, 1, SIGNAL(sigConfirmRequestConnectMic(int, QString, bool)), "", false });
    add("11 mic closed",
        { 11, kOther, kThird, true, false, 1, SIGNAL(sigAudienceCloseMicSuccess(QString)), kThird, true });
    add("12 mic opened",
        { 12, kOther, kThird, true, false, 1, SIGNAL(sigAudienceOpenMicSuccess(QString)), kThird, true });
    add("12 in playback", { 12, kOther, kThird, true, true, 1, SIGNAL(sigAudienceOpenMicSuccess(QString)), "", false });
    add("15 own kicked",
        { 15, kOther, kOwn, true, false, 1, SIGNAL(sigForceStopRoom(QString)), QStringLiteral("您已被踢出房间"),
          true });
    add("15 own kicked in playback",
        { 15, kOther, kOwn, true, true, 1, SIGNAL(sigForceStopRoom(QString)), QStringLiteral("您已被踢出房间"), true });
    add("15 other kicked", { 15, kOther, kThird, true, false, 1, SIGNAL(sigForceStopRoom(QString)), "", false });
    add("23 own down live", { 23, kOther, kOwn, true, false, 1, SIGNAL(sigMyselfDownLiveSuccess()), "", true });
    // The 2 in this row is roomState; roomType stays 1 from enterLiveRoom. The bool argument is
    // compared as text, so false is written as "false".
    add("23 channel shows no anchor",
        { 23, kOther, kThird, true, false, 2, SIGNAL(sigControlBanditButton(bool)), QStringLiteral("false"), true });
    add("24 own held up", { 24, kOther, kOwn, true, false, 1, SIGNAL(sigApplyUpLive()), "", true });
    add("24 other held up", { 24, kOther, kThird, true, false, 1, SIGNAL(sigApplyUpLive()), "", false });
    add("26 up-live flag", { 26, kOther, kThird, true, false, 1, SIGNAL(sigUpLiveFlag()), "", true });
    // The target is a third user and the own user is still told to stop: a dissolved room concerns
    // everyone in it, unlike action 15, which stops only the user it names.
    add("202 dissolved",
        { 202, kOther, kThird, true, false, 1, SIGNAL(sigForceStopRoom(QString)), QStringLiteral("房间已解散"), true });
}

// The row's state is written after enterLiveRoom, which would otherwise reset it. One push is sent
// and one signal counted, so a handler that emits twice fails as surely as one that stays silent.
void TestRoomPushes::roomActionSignals()
{
    QFETCH(ActionCase, row);
    enterLiveRoom();
    VLiveMgr* mgr = live();
    mgr->inRoom = row.inRoom;
    mgr->playback = row.playback;
    mgr->roomState = row.roomState;
    // Starts the own user on a position that differs from the 2 which the pushes carry.
    mgr->ownMicPosition = 1;
    QSignalSpy spy(mgr, row.signal);
    CvLogCapture log;
    deliver(kAction, action(row.actType, row.userId, row.targetId));
    QCOMPARE(spy.count(), row.emitted ? 1 : 0);
    // toString lets one text column serve signals with string, int and bool arguments: position 2
    // compares as "2". An empty firstArg skips the comparison, which also covers signals without
    // arguments, where first() on the argument list would have nothing to return.
    if (row.emitted && !row.firstArg.isEmpty())
        QCOMPARE(spy.first().first().toString(), row.firstArg);
    // Action 8 in playback emits nothing, so the count alone cannot tell a refusal from a push
    // that was not recognised. The log line makes that difference.
    if (row.actType == 8 && row.playback)
        QVERIFY2(log.joined().contains(QStringLiteral("拒绝确认连麦or拒绝邀请连麦")), qPrintable(log.joined()));
}

// A nickname with markup reaches the prompt as the very text, never as markup.
void TestRoomPushes::nicknameTextsStayLiteral()
{
    enterLiveRoom();
    // Being outside the room with roomState 4 is the state in which both prompts appear: the one
    // for action 2 outside the room and the one for a refusal with action 5.
    live()->inRoom = false;
    live()->roomState = 4;
    // The cached nickname replaces the id in both texts. The tags must come through unchanged,
    // neither removed nor escaped, since the signal hands over plain text.
    cacheUser(kOther, QStringLiteral("<b>x</b>"));
    QSignalSpy asked(live(), &VLiveMgr::sigAskMsgToConnetMic);
    deliver(kAction, action(2, kOther, kThird));
    deliver(kAction, action(5, kOther, kOwn));
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.at(0).first().toString(), QStringLiteral("<b>x</b> 已断开连麦"));
    QCOMPARE(asked.at(1).first().toString(), QStringLiteral("<b>x</b> 暂时不方便连麦，换下一个吧"));
}

void TestRoomPushes::ownMicTakenByPresentManager_data()
{
    // Both actions can take the own user off the microphone, 2 by naming the target and 18 by
    // clearing the whole list, and both have to end in the same text.
    QTest::addColumn<int>("actType");
    QTest::newRow("taken down") << 2;
    QTest::newRow("list cleared") << 18;
}

// A manager still in the room took the own user off the microphone.
void TestRoomPushes::ownMicTakenByPresentManager()
{
    QFETCH(int, actType);
    enterLiveRoom();
    // Presence of the acting manager in the room's member list is what selects the text. Without
    // this line action 2 would give "连麦已断开", as in the row "2 own down by absent manager".
    vRoomInfoManager::getInstance()->addOnlineUser(kRoom, kOther);
    QVERIFY(vRoomInfoManager::getInstance()->isUserInRoom(kRoom, kOther));
    // Marks the own user as the one on the microphone, so that there is a stream to stop. One stop
    // and one prompt are expected, not one per branch that notices the change.
    live()->micUserId = kOwn;
    QSignalSpy asked(live(), &VLiveMgr::sigAskMsgToConnetMic);
    QSignalSpy stopped(live(), &VLiveMgr::sigConnectMicStopStream);
    deliver(kAction, action(actType, kOther, kOwn));
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("管理员抱您下麦了"));
}

// Follows three pushes through the position fields. kOther raising kThird to 3 sets micUserId and
// micPosition but leaves ownMicPosition at 0. When the own user is the acting party, even with
// kThird as target, position 4 is also recorded as the own one. Action 2 then clears micUserId and
// sets micPosition back to 0.
void TestRoomPushes::micUpSetsOwnPositionOnlyForOwnParty()
{
    enterLiveRoom();
    VLiveMgr* mgr = live();
    deliver(kAction, action(1, kOther, kThird, 3));
    QCOMPARE(mgr->ownMicPosition, 0);
    QCOMPARE(mgr->micUserId, kThird);
    QCOMPARE(mgr->micPosition, 3);
    deliver(kAction, action(1, kOwn, kThird, 4));
    QCOMPARE(mgr->ownMicPosition, 4);
    deliver(kAction, action(2, kOther, kThird));
    QVERIFY(mgr->micUserId.isEmpty());
    QCOMPARE(mgr->micPosition, 0);
}

void TestRoomPushes::clearedMicListHidesVideoOnlyWhenListed()
{
    enterLiveRoom();
    VLiveMgr* mgr = live();
    QSignalSpy hidden(mgr, &VLiveMgr::sigHideConnectMicVideo);
    QSignalSpy updated(mgr, &VLiveMgr::sigMicListUpdated);
    // With an empty list the clearing push does nothing, not even an update signal, so a repeated
    // clear causes no flicker of the video.
    deliver(kAction, action(18, kOther, QString()));
    QCOMPARE(hidden.count(), 0);
    QCOMPARE(updated.count(), 0);
    // A default entry is enough: what counts is that the list is not empty, not who is on it.
    // micUserId is set to the own user because the stop of the stream depends on that, whereas
    // hiding the video depends on the list.
    mgr->micUserIds.append(MicListEntry());
    mgr->micConnected = true;
    mgr->micUserId = kOwn;
    QSignalSpy stopped(mgr, &VLiveMgr::sigConnectMicStopStream);
    deliver(kAction, action(18, kOther, QString()));
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(mgr->micUserIds.isEmpty());
    QVERIFY(!mgr->micConnected);
    QVERIFY(mgr->micUserId.isEmpty());
}

// Action 23 takes its target down from live. Only when the target is the current liveUserId are
// the queue, the time and the fans group cleared; another target leaves them alone. The grade
// signal is emitted in both cases, hence the counts 1 and 2.
void TestRoomPushes::downLiveKeepsQueueOfOtherAnchor()
{
    enterLiveRoom();
    VLiveMgr* mgr = live();
    mgr->liveUserId = kOther;
    mgr->liveList = QStringList { kOther, kThird };
    mgr->liveTime = 60;
    mgr->fansGroupName = QStringLiteral("团");
    QSignalSpy grade(mgr, &VLiveMgr::sigUpdateUnionGrade);
    deliver(kAction, action(23, kOwn, kThird));
    QCOMPARE(mgr->liveUserId, kOther);
    QCOMPARE(mgr->liveList.size(), 2);
    QCOMPARE(grade.count(), 1);
    deliver(kAction, action(23, kOwn, kOther));
    QVERIFY(mgr->liveUserId.isEmpty());
    QVERIFY(mgr->liveList.isEmpty());
    QCOMPARE(mgr->liveTime, 0);
    QVERIFY(mgr->fansGroupName.isEmpty());
    QCOMPARE(grade.count(), 2);
}

void TestRoomPushes::giftValueForOwnUserIsARecord_data()
{
    QTest::addColumn<QString>("totalValue");
    QTest::addColumn<int>("income");
    QTest::newRow("number") << QStringLiteral("1288") << 1288;
    // The text is converted as a whole: "12a" gives 0, not the leading 12.
    QTest::newRow("not a number") << QStringLiteral("12a") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestRoomPushes::giftValueForOwnUserIsARecord()
{
    QFETCH(QString, totalValue);
    QFETCH(int, income);
    QSignalSpy gifts(live(), &VLiveMgr::sigGiftBroadCast);
    QSignalSpy incomes(live(), &VLiveMgr::sigUpdateIncome);
    // The push names a foreign room and no room has been entered, yet it is handled, because gift
    // values skip the room comparison. For the own user the amount arrives inside a gift record
    // and sigUpdateIncome stays silent.
    QVariantMap value = action(200, kOwn, kOther, 0, QStringLiteral("LP55555"));
    // The empty row leaves the field out of the push instead of sending an empty text, so it
    // covers the absent field.
    if (!totalValue.isEmpty())
        value.insert(QStringLiteral("totalValue"), totalValue);
    deliver(kAction, value);
    QCOMPARE(incomes.count(), 0);
    QCOMPARE(gifts.count(), 1);
    QCOMPARE(gifts.first().first().value<SendGiftBroadCast>().income, income);
}

// The own user's enter push is passed on through sigTranRecvBroadCast only while the entering mark
// is set. The first push gives one signal; after clearEnteringRoom an equal push adds none. The
// own entry also leaves anchorAbsent alone, since only the user whose id matches liveRoomId brings
// the anchor back.
void TestRoomPushes::enterPushSeatsOwnUserAndBringsAnchorBack()
{
    enterLiveRoom();
    VLiveMgr* mgr = live();
    mgr->setEnteringRoom();
    mgr->anchorAbsent = true;
    QSignalSpy seated(mgr, &VLiveMgr::sigTranRecvBroadCast);
    QSignalSpy back(mgr, &VLiveMgr::sigHideLabelNoAnchor);
    deliver(kEnter, { { "userId", kOwn }, { "roomId", kRoom } });
    QCOMPARE(seated.count(), 1);
    QCOMPARE(back.count(), 0);
    QVERIFY(mgr->anchorAbsent);
    deliver(kEnter, { { "userId", QStringLiteral("10002") }, { "roomId", kRoom }, { "jobId", 5 }, { "score", 9 } });
    QCOMPARE(back.count(), 1);
    QVERIFY(!mgr->anchorAbsent);
    QVERIFY(mgr->getRoomMemberModel()->contains(QStringLiteral("10002")));
    mgr->clearEnteringRoom();
    deliver(kEnter, { { "userId", kOwn }, { "roomId", kRoom } });
    QCOMPARE(seated.count(), 1);
}

// enterLiveRoom is left out on purpose of the case: the push names a room, but the manager is in
// none. The check on the log shows that the handler gives up before it reports the entry, not
// merely before it adds the member.
void TestRoomPushes::enterPushWithoutRoomChangesNothing()
{
    VLiveMgr* mgr = live();
    QSignalSpy sorted(mgr, SIGNAL(sigOnlineMemberSort(QString)));
    CvLogCapture log;
    deliver(kEnter, { { "userId", kOther }, { "roomId", kRoom } });
    QCOMPARE(sorted.count(), 0);
    QVERIFY(!mgr->getRoomMemberModel()->contains(kOther));
    QVERIFY(!log.joined().contains(QStringLiteral("vLiveMgr::EnterRoom")));
}

// The first entry push fills the member, its guard days and VIP level; a
// second one for a user already listed changes nothing, not even the guard days.
void TestRoomPushes::enterPushRecordsTheMemberOnce()
{
    enterLiveRoom();
    VLiveMgr* mgr = live();
    QSignalSpy sorted(mgr, SIGNAL(sigOnlineMemberSort(QString)));
    QSignalSpy updated(mgr, &VLiveMgr::sigLiveUserInfoUpdated);
    deliver(kEnter,
            { { "userId", kOther },
              { "roomId", kRoom },
              { "nickName", "n" },
              { "jobId", 5 },
              { "score", 9 },
              { "buyFansMaxDay", 30 },
              { "identity", 2 },
              { "age", 22 } });
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    QVERIFY(rooms->isUserInRoom(kRoom, kOther));
    QVERIFY(mgr->getRoomMemberModel()->contains(kOther));
    // The pointer is kept across the second push, so the later checks read the record that the
    // first push filled.
    const QSharedPointer<vRoomUserInfo> member = rooms->getRoomUserInfo(kRoom, kOther);
    QCOMPARE(member->jobId, 5);
    QCOMPARE(member->score, qint64(9));
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(kOther);
    // Guard days are stored per room under the current room id, so the same user can have other
    // values elsewhere. The push sends 30 days, and identity 2 goes with an expected VIP level of
    // 1.
    QCOMPARE(user->getFansDays().value(mgr->getCurrentRoomId()), 30);
    QCOMPARE(user->getVipLevel(), 1);
    // The user record reads the push as a user entry.
    QCOMPARE(user->getAge(), 22);
    QCOMPARE(sorted.count(), 1);
    QCOMPARE(sorted.first().first().toString(), QString());
    QCOMPARE(updated.count(), 1);

    deliver(kEnter,
            { { "userId", kOther }, { "roomId", kRoom }, { "jobId", 7 }, { "score", 1 }, { "buyFansMaxDay", 60 } });
    // The second push offers job 7, score 1 and 60 days; the old 5, 9 and 30 stay and no further
    // sort is requested. Score updates for a listed member come through the MemberInfo push
    // instead, as memberScoreSortsWithEmptyRoom shows.
    QCOMPARE(member->jobId, 5);
    QCOMPARE(member->score, qint64(9));
    QCOMPARE(user->getFansDays().value(mgr->getCurrentRoomId()), 30);
    QCOMPARE(sorted.count(), 1);
}

void TestRoomPushes::leavePushMarksAnchorAbsent_data()
{
    QTest::addColumn<bool>("playback");
    // The number of label signals expected. In playback the manager still records the absence but
    // does not show the label.
    QTest::addColumn<int>("shown");
    QTest::newRow("live") << false << 1;
    QTest::newRow("playback") << true << 0;
}

void TestRoomPushes::leavePushMarksAnchorAbsent()
{
    QFETCH(bool, playback);
    QFETCH(int, shown);
    enterLiveRoom();
    VLiveMgr* mgr = live();
    mgr->playback = playback;
    // The anchor is listed first so that the leave has something to remove; otherwise the last
    // check would hold without the handler doing anything.
    mgr->getRoomMemberModel()->addUser(QStringLiteral("10002"));
    QSignalSpy noAnchor(mgr, &VLiveMgr::sigShowLabelNoAnchor);
    deliver(kLeave, { { "userId", QStringLiteral("10002") }, { "roomId", kRoom } });
    QVERIFY(mgr->anchorAbsent);
    QCOMPARE(noAnchor.count(), shown);
    QVERIFY(!mgr->getRoomMemberModel()->contains(QStringLiteral("10002")));
}

// No room is entered here, and the leave push still has its effect on the microphone: the prompt
// depends on micUserId matching the leaving user. The leave of kThird comes first to show that
// another user's leave is silent.
void TestRoomPushes::leaveOfMicUserReportsDisconnect()
{
    VLiveMgr* mgr = live();
    mgr->micUserId = kOther;
    QSignalSpy asked(mgr, &VLiveMgr::sigAskMsgToConnetMic);
    deliver(kLeave, { { "userId", kThird }, { "roomId", kRoom } });
    QCOMPARE(asked.count(), 0);
    deliver(kLeave, { { "userId", kOther }, { "roomId", kRoom } });
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("连麦已断开"));
}

void TestRoomPushes::roomModeShowsFixedBox_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("approval") << 6 << QStringLiteral("房间状态改变为审批模式");
    QTest::newRow("free") << 0 << QStringLiteral("房间状态改变为自由模式");
    // An empty text means that no box appears. The mode is still stored, so 3 has to be found in
    // roomMode afterwards.
    QTest::newRow("other") << 3 << QString();
}

void TestRoomPushes::roomModeShowsFixedBox()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    CvLogCapture log;
    deliver(QStringLiteral("LiveResult.UpdateRoomModeBroadcast"), { { "roomMode", mode } });
    QCOMPARE(live()->roomMode, mode);
    // The union live list is asked again (the channel names the command it cannot send here).
    QVERIFY2(log.joined().contains(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList")), qPrintable(log.joined()));
    // deliver has already returned while the box is open, so showing it does not block the push
    // handler, and the box can be read here.
    const QList<MyMessageBox*> boxes = openBoxes();
    QCOMPARE(boxes.size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty())
        QCOMPARE(boxes.first()->text(), text);
    // Ignored entirely while a playback is shown.
    live()->playback = true;
    deliver(QStringLiteral("LiveResult.UpdateRoomModeBroadcast"), { { "roomMode", 9 } });
    QCOMPARE(live()->roomMode, mode);
}

// A mode push without its mode is the free mode.
void TestRoomPushes::roomModeWithoutModeIsFree()
{
    deliver(QStringLiteral("LiveResult.UpdateRoomModeBroadcast"), {});
    QCOMPARE(live()->roomMode, 0);
    // The box is the real sign that the push was handled, since a stored 0 alone could also be a
    // value from before.
    const QList<MyMessageBox*> boxes = openBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->text(), QStringLiteral("房间状态改变为自由模式"));
}

// Both signals write into one list, because two separate spies could not show which came first.
// With the flag set, the own user goes down before the new host goes up: "down 10001", then "up
// 20001". A view that handled them the other way round would end with the host shown as off.
void TestRoomPushes::hostMicFlagsOrder()
{
    VLiveMgr* mgr = live();
    QStringList order;
    connect(mgr, &VLiveMgr::sigHosterDownMicSuccess, this,
            [&order](const QString& id) { order << QStringLiteral("down ") + id; });
    connect(mgr, &VLiveMgr::sigHosterUpMicSuccess, this,
            [&order](const QString& id) { order << QStringLiteral("up ") + id; });
    const QString name = QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast");
    deliver(name, { { "flag", true }, { "managerId", kOther } });
    QCOMPARE(mgr->micAdminId, kOther);
    QCOMPARE(order, (QStringList { QStringLiteral("down 10001"), QStringLiteral("up 20001") }));
    deliver(name, { { "flag", false }, { "managerId", kOther } });
    QVERIFY(mgr->micAdminId.isEmpty());
    QCOMPARE(order.last(), QStringLiteral("down 20001"));
    // The earlier push cleared micAdminId, so an id of kThird would reveal that the playback check
    // was skipped.
    mgr->playback = true;
    deliver(name, { { "flag", true }, { "managerId", kThird } });
    QVERIFY(mgr->micAdminId.isEmpty());
}

// The id of the controlling user is stored for both room types, but the signal is sent only with
// roomType 2. A false flag clears the id even though the push names a user.
void TestRoomPushes::controlMicInLiveRoomStoresOnly()
{
    VLiveMgr* mgr = live();
    mgr->roomType = 1;
    QSignalSpy control(mgr, &VLiveMgr::sigLiveRoomControlMic);
    const QString name = QStringLiteral("LiveResult.LiveRoomControlMicBroadcast");
    deliver(name, { { "flag", true }, { "controlUserId", kOther } });
    QCOMPARE(mgr->controlMicId, kOther);
    QCOMPARE(control.count(), 0);
    mgr->roomType = 2;
    deliver(name, { { "flag", false }, { "controlUserId", kOther } });
    QVERIFY(mgr->controlMicId.isEmpty());
    QCOMPARE(control.count(), 1);
    QCOMPARE(control.first().first().toBool(), false);
}

void TestRoomPushes::giftRecordReceivers_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("toUserId");
    QTest::addColumn<QString>("toNickName");
    QTest::addColumn<int>("toLiveLevel");
    QTest::addColumn<QString>("fromNickName");
    const QVariantMap first { { "toUserId", kOther }, { "toNickName", "%E5%B0%8F%E7%BA%A2" }, { "toLiveLevel", 7 } };
    const QVariantMap second { { "toUserId", kThird }, { "toNickName", "b" } };
    // QVariantMap copies are independent values, so inserting the cloak flag leaves first
    // unchanged. In the same way allMic starts from one and keeps its encoded sender name, which
    // is why that row expects the decoded name too.
    QVariantMap cloaked = first;
    cloaked.insert(QStringLiteral("isWarriorCloak"), true);
    const QVariantMap base {
        { "roomId", kRoom }, { "giftId", "G01" }, { "fromUserId", kThird }, { "fromNickName", "plain" }
    };
    QVariantMap one = base;
    one.insert(QStringLiteral("receiverInfos"), QVariantList { first });
    one.insert(QStringLiteral("fromNickName"), QStringLiteral("%E6%BC%94%E7%A4%BA"));
    QVariantMap two = base;
    two.insert(QStringLiteral("receiverInfos"), QVariantList { first, second });
    QVariantMap allMic = one;
    allMic.insert(QStringLiteral("sendAllMic"), true);
    QVariantMap cloak = base;
    cloak.insert(QStringLiteral("receiverInfos"), QVariantList { cloaked });
    // The receiver's id, name and level are copied into the gift only when there is exactly one
    // receiver and the gift does not go to everyone on the mic. Two receivers, or one with
    // sendAllMic, leave the texts empty and the level 0. The cloak replaces the name by a fixed
    // text but keeps id and level.
    QTest::newRow("one receiver") << one << kOther << QStringLiteral("小红") << 7 << QStringLiteral("演示");
    QTest::newRow("two receivers") << two << QString() << QString() << 0 << QStringLiteral("plain");
    QTest::newRow("all on the mic") << allMic << QString() << QString() << 0 << QStringLiteral("演示");
    QTest::newRow("warrior cloak") << cloak << kOther << QStringLiteral("身披勇士斗篷的用户") << 7
                                   << QStringLiteral("plain");
}

void TestRoomPushes::giftRecordReceivers()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, toUserId);
    QFETCH(QString, toNickName);
    QFETCH(int, toLiveLevel);
    QFETCH(QString, fromNickName);
    // No playback test: the gift push is handled in playback too.
    live()->playback = true;
    QSignalSpy gifts(live(), &VLiveMgr::sigSendGiftBroadCast);
    deliver(kGifts, fields);
    QCOMPARE(gifts.count(), 1);
    const auto gift = gifts.first().first().value<SendGiftBroadCast>();
    QCOMPARE(gift.toUserId, toUserId);
    QCOMPARE(gift.toNickName, toNickName);
    QCOMPARE(gift.toLiveLevel, toLiveLevel);
    // The cloak flag is derived from the expected name, so the rows need no column for it.
    QCOMPARE(gift.isWarriorCloak, toNickName == QStringLiteral("身披勇士斗篷的用户"));
    QCOMPARE(gift.fromNickName, fromNickName);
    QCOMPARE(gift.giftId, QStringLiteral("G01"));
}

void TestRoomPushes::giftUpdatesCachedSenderAfterEmit()
{
    cacheUser(kOther, QStringLiteral("sender"));
    const QSharedPointer<vUserInfo> sender = vUserInfoManager::getInstance()->getUserInfo(kOther);
    // The value -1 would show that the slot did not run at all. The lambda runs inside the emit
    // and reads level 0, so receivers of the gift signal still see the sender's old level; the
    // cache takes the new 9 only after that.
    int levelAtEmit = -1;
    connect(live(), &VLiveMgr::sigSendGiftBroadCast, this,
            [&levelAtEmit, sender](const SendGiftBroadCast&) { levelAtEmit = sender->getLiveLevel(); });
    QSignalSpy changed(sender.data(), &vUserInfo::dataChanged);
    deliver(kGifts, { { "giftId", "G01" }, { "fromUserId", kOther }, { "fromFunlevel", 6 }, { "fromLiveLevel", 9 } });
    QCOMPARE(levelAtEmit, 0);
    QCOMPARE(sender->getLiveLevel(), 9);
    QCOMPARE(sender->getFunLevel(), 6);
    // The live level and the fun level both change, yet the user record reports it once, so a view
    // refreshes once per gift.
    QCOMPARE(changed.count(), 1);
    // A reserved sender keeps its cached levels.
    const QString robot = QStringLiteral("100000001");
    cacheUser(robot, QStringLiteral("robot"));
    const QSharedPointer<vUserInfo> robotInfo = vUserInfoManager::getInstance()->getUserInfo(robot);
    const int robotLevel = robotInfo->getLiveLevel();
    QSignalSpy gifts(live(), &VLiveMgr::sigSendGiftBroadCast);
    // Adding 9 to the cached level makes the pushed level differ from it whatever that is, so an
    // unwanted update would be noticed. The gift signal itself is still sent.
    deliver(
        kGifts,
        { { "giftId", "G01" }, { "fromUserId", robot }, { "fromFunlevel", 6 }, { "fromLiveLevel", robotLevel + 9 } });
    QCOMPARE(gifts.count(), 1);
    QCOMPARE(robotInfo->getLiveLevel(), robotLevel);
    QVERIFY(robotInfo->getFunLevel() != 6);
}

void TestRoomPushes::privateMessageJson_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("expected");
    const QString json = QStringLiteral("{\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"hi\"}]}");
    QTest::newRow("already json") << json << json;
    // A text that is no JSON becomes one text element, encoded again for the
    // element and plain in the preview.
    const auto element = [](const QString& text) {
        // Builds the expected message from the decoded text. The preview field holds it plain,
        // while the element holds it through urlEncode, so a receiver has to decode only the
        // element.
        return QString::fromUtf8(
            QJsonDocument(QJsonObject { { QStringLiteral("message_desc"), text },
                                        { QStringLiteral("message_elem_array"),
                                          QJsonArray { QJsonObject {
                                              { QStringLiteral("elem_type"), 0 },
                                              { QStringLiteral("text_elem_content"), urlEncode(text) } } } } })
                .toJson());
    };
    // The text decodes to one ending in an opening brace. It resembles JSON without being valid,
    // so it must be wrapped like other plain text.
    QTest::newRow("percent-encoded text")
        << QStringLiteral("%E4%BD%A0%E5%A5%BD%20%7B") << element(QStringLiteral("你好 {"));
    QTest::newRow("markup stays text") << QStringLiteral("<b>x</b>") << element(QStringLiteral("<b>x</b>"));
}

void TestRoomPushes::privateMessageJson()
{
    QFETCH(QString, msg);
    QFETCH(QString, expected);
    QSignalSpy begun(live(), &VLiveMgr::sigBeginPrivateChat);
    QSignalSpy received(live(), &VLiveMgr::sigRecvPrivateMsg);
    CvLogCapture log;
    deliver(QStringLiteral("MessageResult.ChatMsgBroadcast"),
            { { "userId", kOther }, { "receiveId", kOwn }, { "msg", msg } });
    QCOMPARE(begun.count(), 1);
    QCOMPARE(begun.first(), (QVariantList { kOther, true }));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().at(0).toString(), kOther);
    // Both sides are parsed before comparing, so line breaks and indentation of the JSON text do
    // not matter.
    QCOMPARE(QJsonDocument::fromJson(received.first().at(1).toString().toUtf8()),
             QJsonDocument::fromJson(expected.toUtf8()));
    QVERIFY(received.first().at(2).toBool());
    QVERIFY(log.joined().contains(QStringLiteral("私聊消息广播: ")));
    // The log may say that a private message came, but must not contain its content.
    QVERIFY(!log.joined().contains(msg));
}

void TestRoomPushes::privateMessageIgnoredInPlayback()
{
    live()->playback = true;
    QSignalSpy received(live(), &VLiveMgr::sigRecvPrivateMsg);
    deliver(QStringLiteral("MessageResult.ChatMsgBroadcast"), { { "userId", kOther }, { "msg", "x" } });
    QCOMPARE(received.count(), 0);
}

// With status 1 a request is announced only if someone else started it: three pushes give two
// signals, and the middle one, sent by the own user, gives none. Names arrive percent-encoded or
// plain, and both forms have to come out readable.
void TestRoomPushes::friendRequestAndDeletion()
{
    VLiveMgr* mgr = live();
    const QString name = QStringLiteral("UserResult.ChangeUserFriendStatus");
    QSignalSpy point(mgr, &VLiveMgr::sigToChangeFriMessagePonit);
    QSignalSpy renamed(mgr, &VLiveMgr::sigUpdataFriList);
    deliver(name,
            { { "initiator", kOther }, { "accepter", kOwn }, { "status", 1 }, { "nickName", "%E5%B0%8F%E7%BA%A2" } });
    deliver(name, { { "initiator", kOwn }, { "accepter", kOther }, { "status", 1 }, { "nickName", "own" } });
    deliver(name, { { "initiator", kThird }, { "accepter", kOwn }, { "status", 1 }, { "nickName", "plain" } });
    QCOMPARE(point.count(), 2);
    QCOMPARE(point.at(0).first().toString(), QStringLiteral("小红"));
    QCOMPARE(point.at(1).first().toString(), QStringLiteral("plain"));

    cacheUser(kOther, QStringLiteral("friend"));
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(kOther);
    user->setFriendRemark(QStringLiteral("remark"));
    user->setFriendStatus(1);
    // The user is put in both friend lists, because a deletion has to remove it from both and not
    // only from the ordinary one.
    mgr->getFriendListModel()->addUser(kOther);
    mgr->getCloseFriendListModel()->addUser(kOther);
    // Deleted by the own user: nothing changes here.
    deliver(name, { { "initiator", kOwn }, { "accepter", kOther }, { "status", 3 } });
    QCOMPARE(renamed.count(), 0);
    QVERIFY(mgr->getFriendListModel()->contains(kOther));
    deliver(name, { { "initiator", kOther }, { "accepter", kOwn }, { "status", 3 } });
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first(), (QVariantList { kOther, QString() }));
    QVERIFY(!mgr->getFriendListModel()->contains(kOther));
    QVERIFY(!mgr->getCloseFriendListModel()->contains(kOther));
    // Accepts either an empty remark or the nickname in its place; the old text "remark" must be
    // gone. The friend status ends at -1, not at the 3 which the push carried.
    QVERIFY(user->getFriendRemark().isEmpty() || user->getFriendRemark() == user->getNickName());
    QCOMPARE(user->getFriendStatus(), -1);
}

void TestRoomPushes::acceptedFriendJoinsItsList_data()
{
    // Users the local server knows: a new friend is listed once its data came.
    const QString other = QStringLiteral("10002");
    const QString third = QStringLiteral("10003");
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<QString>("accepter");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("friendAdded");
    QTest::addColumn<QString>("closeAdded");
    // The listed friend is whichever of the two parties is not the own user. Status 2 leads to the
    // friend list and 4 to the close friend list. If both parties are the own user, or neither is,
    // nobody is added.
    QTest::newRow("own request accepted") << kOwn << other << 2 << other << QString();
    QTest::newRow("own acceptance") << other << kOwn << 2 << other << QString();
    QTest::newRow("close friend") << other << kOwn << 4 << QString() << other;
    QTest::newRow("both own") << kOwn << kOwn << 2 << QString() << QString();
    QTest::newRow("neither own") << other << third << 4 << QString() << QString();
}

void TestRoomPushes::acceptedFriendJoinsItsList()
{
    QFETCH(QString, initiator);
    QFETCH(QString, accepter);
    QFETCH(int, status);
    QFETCH(QString, friendAdded);
    QFETCH(QString, closeAdded);
    using namespace CvDevTest;
    initComlane();
    std::unique_ptr<VDevServer> server = startCommandServer();
    QVERIFY(server);
    QVERIFY(loginSession(kOwn, QStringLiteral("demo1234")));
    // Set again after the login, because the handler compares the parties of the push with this
    // entry.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    const QString name = QStringLiteral("UserResult.ChangeUserFriendStatus");
    const QString marker = QStringLiteral("10006");
    CvLogCapture log;
    deliver(name, { { "initiator", initiator }, { "accepter", accepter }, { "status", status } });
    QVERIFY(log.joined().contains(
        QStringLiteral("修改好友状态广播——同意加好友：[initiator]%1,[accepter]%2").arg(initiator, accepter)));
    // A later acceptance marks that the first one was handled.
    deliver(name, { { "initiator", kOwn }, { "accepter", marker }, { "status", 2 } });
    vUserListModel* friends = live()->getFriendListModel();
    vUserListModel* close = live()->getCloseFriendListModel();
    QTRY_VERIFY(friends->contains(marker));
    // The marker counts too: 1 means that the row's own push added no friend, 2 that it added one.
    // The close friend list has no marker and so expects 0 or 1.
    QTRY_COMPARE(friends->userIds().size(), friendAdded.isEmpty() ? 1 : 2);
    if (!friendAdded.isEmpty())
        QVERIFY(friends->contains(friendAdded));
    QTRY_COMPARE(close->userIds().size(), closeAdded.isEmpty() ? 0 : 1);
    if (!closeAdded.isEmpty())
        QVERIFY(close->contains(closeAdded));
    stopCommandServer(server);
}

// The push for a user who is not cached must not create a record. For a cached one the flag is
// turned from whatever it was, and repeating the same push emits nothing, so the count stays 1.
void TestRoomPushes::onlinePushChangesCachedFlag()
{
    const QString name = QStringLiteral("UserResult.UserOnlineOrNot");
    deliver(name, { { "userId", kThird }, { "isOnline", true } });
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(kThird));
    cacheUser(kOther, QStringLiteral("friend"));
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(kOther);
    QSignalSpy changed(user.data(), &vUserInfo::dataChanged);
    const bool before = user->isOnline();
    deliver(name, { { "userId", kOther }, { "isOnline", !before } });
    deliver(name, { { "userId", kOther }, { "isOnline", !before } });
    QCOMPARE(user->isOnline(), !before);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<E_DataUpdateType>(), E_DataUpdate_Online);
    // Without its flag the user is offline.
    user->setOnline(true);
    changed.clear();
    deliver(name, { { "userId", kOther } });
    QVERIFY(!user->isOnline());
    QCOMPARE(changed.count(), 1);
}

void TestRoomPushes::roomReportOutcome_data()
{
    QTest::addColumn<int>("roomState");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("stopText");
    QTest::addColumn<QString>("titleBox");
    // The rows run through the tests a report has to pass: a room state other than 0, the same
    // room, then the own user. A report about another user shows its content in a title box
    // instead of stopping the room.
    QTest::newRow("no room") << 0 << QVariantMap { { "userId", kOwn }, { "roomId", kRoom }, { "handType", 1075 } }
                             << QStringLiteral("房间举报:不在房间") << QString() << QString();
    QTest::newRow("other room") << 1 << QVariantMap { { "userId", kOwn }, { "roomId", "LP1" }, { "handType", 1075 } }
                                << QStringLiteral("房间举报:不在该房间") << QString() << QString();
    QTest::newRow("other user") << 1
                                << QVariantMap { { "userId", kOther }, { "roomId", kRoom }, { "content", "<i>y</i>" } }
                                << QStringLiteral("房间举报:非当前用户") << QString() << QStringLiteral("<i>y</i>");
    QTest::newRow("rights closed, content")
        << 1 << QVariantMap { { "userId", kOwn }, { "roomId", kRoom }, { "handType", 1076 }, { "content", "关闭" } }
        << QString() << QStringLiteral("关闭") << QString();
    // Without content the closing text is fixed and takes its group number from the config, which
    // is why the test stores 800100200 first. With content, as in the row above, that text is used
    // as it stands.
    QTest::newRow("rights closed, fixed text")
        << 1 << QVariantMap { { "userId", kOwn }, { "roomId", kRoom }, { "handType", 1077 } } << QString()
        << QStringLiteral("因您涉嫌违反平台规则，官方对您进行关闭了部分权限，如有疑问，请添加Q群咨询：800100200")
        << QString();
    // A hand type outside the handled ones passes the three tests and still causes neither a stop
    // nor a box.
    QTest::newRow("other hand type") << 1 << QVariantMap { { "userId", kOwn }, { "roomId", kRoom }, { "handType", 5 } }
                                     << QString() << QString() << QString();
}

void TestRoomPushes::roomReportOutcome()
{
    QFETCH(int, roomState);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, log);
    QFETCH(QString, stopText);
    QFETCH(QString, titleBox);
    enterLiveRoom();
    live()->roomState = roomState;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("supportGroupNumber"), QStringLiteral("800100200"));
    QSignalSpy stopped(live(), &VLiveMgr::sigForceStopRoom);
    QSignalSpy titled(vSignalsMgr::getInstance(), &vSignalsMgr::sigTitleMessageBox);
    // Named capture because log already holds the expected text fetched from the row.
    CvLogCapture capture;
    deliver(QStringLiteral("RoomResult.HandleRoomReportBroadcast"), fields);
    if (!log.isEmpty())
        QVERIFY2(capture.joined().contains(log), qPrintable(capture.joined()));
    QCOMPARE(stopped.count(), stopText.isEmpty() ? 0 : 1);
    if (!stopText.isEmpty())
        QCOMPARE(stopped.first().first().toString(), stopText);
    QCOMPARE(titled.count(), titleBox.isEmpty() ? 0 : 1);
    if (!titleBox.isEmpty())
        QCOMPARE(titled.first().first().toString(), titleBox);
}

void TestRoomPushes::summonOnlyForAnotherRoom()
{
    // The summon is compared with the config's room and not with the manager's currentRoomId, so
    // setting this entry is enough and enterLiveRoom is not needed.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    const QString name = QStringLiteral("BrotherGroupResult.summerBroBroadcast");
    deliver(name, { { "roomId", kRoom }, { "nickName", "a" } });
    QVERIFY(!live()->broSummonWidget);
    // A summon that names no room calls to another room than the one on screen:
    // the notice is made, and it shows no summon without a room to enter.
    deliver(name, { { "nickName", "a" }, { "groupName", "g" } });
    QVERIFY(live()->broSummonWidget);
    QVERIFY(!live()->broSummonWidget->isVisible());
    deliver(name,
            { { "roomId", "LP10003" }, { "nickName", "<b>n</b>" }, { "groupName", "g" }, { "anchorId", "10003" } });
    QVERIFY(live()->broSummonWidget);
    QVERIFY(live()->broSummonWidget->isVisible());
    const BroSummonInfo info = live()->broSummonWidget->summon();
    QCOMPARE(info.roomId, QStringLiteral("LP10003"));
    QCOMPARE(info.nickName, QStringLiteral("<b>n</b>"));
    QCOMPARE(info.anchorId, QStringLiteral("10003"));
    // The sample summon ignores the room on screen and reuses the notice.
    const QSharedPointer<vBroRoomSummonWidget> notice = live()->broSummonWidget;
    // The config now names the very room that the sample summon calls to. An ordinary summon would
    // be dropped here, as the first push in this test was.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("110032458"));
    live()->showBroSummonTest();
    QCOMPARE(live()->broSummonWidget, notice);
    QCOMPARE(notice->summon().userId, QStringLiteral("110031693"));
    QCOMPARE(notice->summon().roomId, QStringLiteral("110032458"));
    QCOMPARE(notice->summon().anchorName, QStringLiteral("善良的小七"));
    // Releases the manager's reference to the widget; the local one lets go when the test returns.
    live()->broSummonWidget.reset();
}

void TestRoomPushes::memberScoreSortsWithEmptyRoom()
{
    enterLiveRoom();
    // The record is fetched before the push and without an enter push for this user. The score is
    // then read through the same pointer, so the handler has to update the record in place.
    const QSharedPointer<vRoomUserInfo> member = vRoomInfoManager::getInstance()->getRoomUserInfo(kRoom, kOther);
    QSignalSpy sorted(live(), SIGNAL(sigOnlineMemberSort(QString)));
    deliver(QStringLiteral("RoomResult.MemberInfo"), { { "memberId", kOther }, { "roomId", kRoom }, { "score", 5 } });
    QCOMPARE(sorted.count(), 1);
    QCOMPARE(sorted.first().first().toString(), QString());
    QCOMPARE(member->score, qint64(5));
}

void TestRoomPushes::intimacyReachesTheContactManager()
{
    // The live manager receives the push, but the contact manager emits the signal, with the
    // sender and the value, here 20001 and 12.
    QSignalSpy intimacy(vContactManager::getInstance(), &vContactManager::sigIntimateBroadcast);
    deliver(QStringLiteral("InteractiveResult.IntimateBroadcast"),
            { { "userId", kOther }, { "receiveId", kOwn }, { "intimateNum", 12 } });
    QCOMPARE(intimacy.count(), 1);
    QCOMPARE(intimacy.first(), (QVariantList { kOther, 12 }));
}

void TestRoomPushes::groupPushesAskAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("fields");
    // A list, so that one push can be required to start several requests; each text is waited for
    // on its own.
    QTest::addColumn<QStringList>("logs");
    QTest::newRow("group data") << QStringLiteral("BroadcastResult.BroGroupUpdateDataBroadCast") << QVariantMap()
                                << QStringList { QStringLiteral("getMyGroupInfoForContact") };
}

// Each reloads what the push names; the answers are the group managers' own.
void TestRoomPushes::groupPushesAskAgain()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, logs);
    CvLogCapture log;
    deliver(name, fields);
    for (const QString& text : logs)
        QTRY_VERIFY2(log.joined().contains(text), qPrintable(log.joined()));
}

void TestRoomPushes::banTextFromMessageTable_data()
{
    QTest::addColumn<int>("handType");
    QTest::addColumn<int>("prohibitionType");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    // The prohibition type picks a phrase that replaces {1} in the table's text: 3 gives 24 hours
    // and 6 gives for ever. Type 9 lies outside the list and leaves the placeholder standing.
    // Content in the push takes the place of the whole text.
    QTest::newRow("24 hours") << 1103 << 3 << QString()
                              << QStringLiteral("你的直播间因违规被禁播24小时，请遵守直播规范");
    QTest::newRow("for ever") << 1103 << 6 << QString() << QStringLiteral("你的直播间因违规被永久禁播，请遵守直播规范");
    QTest::newRow("index outside the list")
        << 1103 << 9 << QString() << QStringLiteral("你的直播间因违规被{1}，请遵守直播规范");
    QTest::newRow("content wins") << 1104 << 3 << QStringLiteral("x") << QStringLiteral("x");
}

void TestRoomPushes::banTextFromMessageTable()
{
    QFETCH(int, handType);
    QFETCH(int, prohibitionType);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    // The path is built from the environment variable CV_SOURCE_DIR. If it is not set, the path
    // starts at /config and the row fails here, not later with a puzzling text.
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                             + QStringLiteral("/config/dataTable/Message.json")));
    enterLiveRoom();
    QSignalSpy stopped(live(), &VLiveMgr::sigForceStopRoom);
    QVariantMap fields {
        { "userId", kOwn }, { "roomId", kRoom }, { "handType", handType }, { "prohibitionType", prohibitionType }
    };
    if (!content.isEmpty())
        fields.insert(QStringLiteral("content"), content);
    deliver(QStringLiteral("RoomResult.HandleRoomReportBroadcast"), fields);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(stopped.first().first().toString(), expected);
}

// A smaller count drops that many members, the last ones first.
void TestRoomPushes::onlineCountDropTrimsMembers()
{
    enterLiveRoom();
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const QStringList ids { QStringLiteral("20011"), QStringLiteral("20012"), QStringLiteral("20013") };
    // A member is held in three places: the room's own list, the member model and the online user
    // model. They are filled alike so that the trim can be checked in each.
    for (const QString& id : ids) {
        rooms->addOnlineUser(kRoom, id);
        live()->getRoomMemberModel()->addUser(id);
        live()->getOnlineUserModel()->addUser(id);
    }
    // The stored count is set apart from the list of members, and the trim works from the
    // difference between the old and new count.
    rooms->getRoomInfo(kRoom)->setOnlineCount(3);
    // A correction without its count keeps every member.
    deliver(QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast"), { { "roomId", kRoom } });
    QCOMPARE(rooms->getRoomInfo(kRoom)->getOnlineCount(), 3);
    QCOMPARE(live()->getRoomMemberModel()->userIds().size(), 3);
    CvLogCapture log;
    deliver(QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast"), { { "roomId", kRoom }, { "onlineNum", 1 } });
    QCOMPARE(rooms->getRoomInfo(kRoom)->getOnlineCount(), 1);
    // Going from 3 to 1 removes two members, 20013 and 20012, and keeps 20011. The wait below
    // allows the models to catch up after the call returns.
    QVERIFY2(log.joined().contains(QStringLiteral("3->1")), qPrintable(log.joined()));
    QTRY_COMPARE(live()->getRoomMemberModel()->userIds(), QVector<QString> { ids.first() });
    QCOMPARE(live()->getOnlineUserModel()->userIds(), QVector<QString> { ids.first() });
    QVERIFY(!rooms->isUserInRoom(kRoom, ids.last()));
    // Equal counts only log.
    deliver(QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast"), { { "roomId", kRoom }, { "onlineNum", 1 } });
    QCOMPARE(live()->getRoomMemberModel()->userIds().size(), 1);
}

// Counts whose difference an int does not hold: a fall trims every member,
// a rise trims none.
void TestRoomPushes::onlineCountsFarApart_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("trimsAll");
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    QTest::newRow("to the lowest count") << 3 << lowest << true;
    QTest::newRow("from the highest to a negative count") << highest << -2 << true;
    QTest::newRow("from the lowest to the highest count") << lowest << highest << false;
    QTest::newRow("from a negative to the highest count") << -2 << highest << false;
}

void TestRoomPushes::onlineCountsFarApart()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, trimsAll);
    enterLiveRoom();
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    for (const QString id : { "20021", "20022", "20023" })
        rooms->addOnlineUser(kRoom, id);
    // The stored count is set to the row's value below and has nothing to do with the three users
    // really listed. A trim by billions therefore has to stop when the list is empty.
    const int members = rooms->getOnlineUserIds(kRoom).size();
    rooms->getRoomInfo(kRoom)->setOnlineCount(before);
    deliver(QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast"), { { "roomId", kRoom }, { "onlineNum", after } });
    QCOMPARE(rooms->getRoomInfo(kRoom)->getOnlineCount(), after);
    QCOMPARE(rooms->getOnlineUserIds(kRoom).size(), trimsAll ? 0 : members);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after the definition, as the last line does.
CV_TEST_MAIN(TestRoomPushes)
#include "tst_roompushes.moc"
