/*
 * Checks what the members of a room are pushed when another user enters, leaves, acts or sends
 * gifts, and how a user wearing the warrior cloak is shown in pushes, answers and the room's
 * history. The anchor holds a push link in its own room and records what arrives, while a second
 * user is logged in as the client and sends the requests. The link has to be open and the anchor
 * in the room before the first request, or its push would be missed. Pushes arrive later than the
 * replies, so tests wait for the expected names, or send a marker behind them to show that nothing
 * else came.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevEconomy.h"
#include "VDevGiftCommands.h"
#include "VDevHornCommands.h"
#include "VDevImServer.h"
#include "VDevPkBoxCommands.h"
#include "VDevRedPacketCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevRoomMessages.h"
#include "VDevRoomVotes.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VProtoJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

// The room pushes the local server sends its room members when it answers
// room entry, leave, room actions and gift sends.
namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
// The anchor's own room: LP followed by the user id 10002.
const QString kRoom = QStringLiteral("LP10002");
const QString kEnterPush = QStringLiteral("RoomResult.EnterRoomBroadcast");
const QString kLeavePush = QStringLiteral("RoomResult.LeaveRoomBroadcast");
const QString kActionPush = QStringLiteral("RoomResult.RoomActionBroadcast");
const QString kGiftPush = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
// Sent by a test as the last push. Once it has arrived, whatever was pushed before it is in the
// list too, so an unwanted push shows up as an extra name.
const QString kMarkerPush = QStringLiteral("BroadcastResult.ToastBroadcast");
// The name shown in place of a cloaked user's own one.
const QString kCloakName = QStringLiteral("身披勇士斗篷的用户");
// 10010 (小红) and 10005 wear the warrior cloak in the demo data.
const QString kCloaked = QStringLiteral("10010");
const QString kAlsoCloaked = QStringLiteral("10005");

// Reads the one receiver of a gift push. The result is an empty map if there is not exactly one or
// if it cannot be wrapped for reading.
QVariantMap receiverOf(const VProtoMsgPtr& gift)
{
    VProtoBufMessage receiver;
    const QList<google::protobuf::Message*> receivers = gift->MutableRepeatedPtrField(QStringLiteral("receiverInfos"));
    if (receivers.size() != 1 || !receiver.make(receivers.first()))
        return {};
    return { { QStringLiteral("toUserId"), receiver.stringValue(QStringLiteral("toUserId")) },
             { QStringLiteral("isWarriorCloak"), receiver.boolValue(QStringLiteral("isWarriorCloak")) } };
}

// The flag of the object of a reply (at any depth of its lists) that names
// userId, itself or in one of its objects.
QJsonValue flagOfUser(const QJsonValue& value, const QString& userId, const QString& flag)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            // The search is depth first and ends at the first object that both names the user and
            // has the flag.
            const QJsonValue found = flagOfUser(item, userId, flag);
            if (!found.isUndefined())
                return found;
        }
        // Undefined means not found, which callers can tell from a flag that is there but false.
        return QJsonValue(QJsonValue::Undefined);
    }
    // For a plain value toObject() gives an empty object: it names no one and has no children, so
    // the recursion ends there.
    const QJsonObject object = value.toObject();
    // The user may be named by the object itself or one level down. For example, {"warriorCloak":
    // true, "user": {"userId": "10010"}} matches 10010 through its child and gives the flag of the
    // outer object.
    bool names = object.value(QStringLiteral("userId")).toString() == userId;
    for (const QJsonValue& child : object)
        names = names || child.toObject().value(QStringLiteral("userId")).toString() == userId;
    // An object that names the user but lacks the flag does not end the search; it goes on in the
    // children below.
    if (names && object.contains(flag))
        return object.value(flag);
    for (const QJsonValue& child : object) {
        const QJsonValue found = flagOfUser(child, userId, flag);
        if (!found.isUndefined())
            return found;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// What a row of cloakedUserNamedByCloak does: the cloaked user sends the
// command in the room; another viewer asks it; an envelope of the cloaked
// user ends; the cloaked user grabs another's envelope and it ends.
enum CloakStep
{
    CloakedSends,
    ViewerAsks,
    // The envelope is seeded in the cloaked user's name, so the notice names that user as the
    // sender.
    CloakedEnvelopeEnds,
    // The envelope is seeded in the viewer's name, so the cloaked user can appear in the notice
    // only as the one who grabbed it.
    CloakedGrabEnds,
};

// The value without the objects that carry a true cloak flag: the client
// hides those by their flag.
QJsonValue withoutFlagged(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray kept;
        for (const QJsonValue& item : value.toArray()) {
            // Objects are dropped only as items of a list, so [{"warriorCloak": true}, {"n": 2}]
            // becomes [{"n": 2}]. The other items are kept and searched for flagged ones further
            // down.
            if (!item.isObject() || !item.toObject().value(QStringLiteral("warriorCloak")).toBool())
                kept.append(withoutFlagged(item));
        }
        return kept;
    }
    if (!value.isObject())
        return value;
    QJsonObject kept;
    const QJsonObject object = value.toObject();
    // An object that is the value of a field is kept, and lists inside it are filtered in the same
    // way.
    for (auto it = object.begin(); it != object.end(); ++it)
        kept.insert(it.key(), withoutFlagged(it.value()));
    return kept;
}

// The message as JSON text without its flagged objects, percent-encoded names decoded.
QString shownText(const VProtoMsgPtr& message)
{
    if (!message)
        return QString();
    // The message goes to JSON text and back into a tree, because the filter works on JSON values
    // and not on the protobuf message.
    const QJsonValue shown
        = withoutFlagged(QJsonDocument::fromJson(VProtoJson::toJson(*message->rawMessage()).toUtf8()).object());
    // Some messages carry names percent-encoded and others plain; decoding the whole text lets one
    // search find both. The result is meant for searching and need not be valid JSON any more.
    return QUrl::fromPercentEncoding(QJsonDocument(shown.toObject()).toJson(QJsonDocument::Compact));
}
} // namespace

// Each slot starts its own server in init(). Most slots then call watchRoomAndLogIn() for the user
// the row needs, send requests and compare the names and fields the watcher has collected.
class TstDevRoomPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void membersHearEnterActionGiftAndLeave();
    void enterPushRanksAsTheMemberList_data();
    void enterPushRanksAsTheMemberList();
    void refusedGiftSendsNoPush_data();
    void refusedGiftSendsNoPush();
    void speakSwitchTellsTheRoom();
    void giftPushesByKind_data();
    void giftPushesByKind();
    void cloakedUsersInPushesAndHistory();
    void historyGiftLinesAsSent();
    void cloakedUsersInAnswers_data();
    void cloakedUsersInAnswers();
    void cloakedUserNamedByCloak_data();
    void cloakedUserNamedByCloak();

private:
    // The anchor's push connection in its own room, and a user (the viewer) logged in.
    void watchRoomAndLogIn(const QString& userId = kViewer, const QString& password = QStringLiteral("demo1234"));
    // The price the server itself lists for the gift, or -1 if it has no such gift.
    int giftPrice(const QString& giftId);

    std::unique_ptr<VDevServer> m_server;
    // The anchor's end of the push connection. It depends on m_server, so cleanup() drops it
    // first.
    std::unique_ptr<PushLink> m_watcher;
    // Id of the anchor's session, kept because sendPush() and settle() need it to address the
    // watcher.
    QString m_watcherSession;
};

void TstDevRoomPushes::initTestCase()
{
    initComlane();
}

// No one is logged in here: the tests need different users, and the watcher has to be connected
// before the user acts.
void TstDevRoomPushes::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevRoomPushes::cleanup()
{
    // The link is closed while the server it is connected to still exists; only then is the server
    // stopped.
    m_watcher.reset();
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

// The watcher is ready before the user is logged in, so no push caused by the user can come too
// early for it.
void TstDevRoomPushes::watchRoomAndLogIn(const QString& userId, const QString& password)
{
    VDevAccounts& accounts = m_server->accounts();
    m_watcherSession = accounts.openSession(kAnchor)->id;
    m_watcher = std::make_unique<PushLink>();
    QVERIFY(m_watcher->open(*m_server, m_watcherSession));
    // The anchor is put into the room directly and not by RoomCmd.enter. That way its own entry is
    // not pushed, and the expected lists can start with the user's.
    accounts.setUserRoom(kAnchor, kRoom);
    QVERIFY(loginSession(userId, password));
}

int TstDevRoomPushes::giftPrice(const QString& giftId)
{
    const QJsonObject row = VDevGiftCommands::giftRow(*m_server, giftId);
    // An unknown gift gives an empty row. The -1 keeps it apart from a gift that costs 0.
    return row.isEmpty() ? -1 : row.value(QStringLiteral("price")).toInt();
}

// Four requests should give four pushes in the same order. The frames are then read by position,
// which is sound only because the list of names was compared first.
void TstDevRoomPushes::membersHearEnterActionGiftAndLeave()
{
    watchRoomAndLogIn();
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    // The viewer performs the action on itself; the push has to repeat both the type 19 and the
    // target.
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.action"),
                           { { "roomId", kRoom }, { "actType", 19 }, { "targetId", kViewer }, { "position", 0 } })
                 .code,
             1);
    QCOMPARE(
        requestFields(
            QStringLiteral("BagCmd.sendGiftNew"),
            { { "userId", kAnchor }, { "giftId", "G01" }, { "giftNum", 3 }, { "roomId", kRoom }, { "groupNum", 1 } })
            .code,
        1);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.leave"), { { "roomId", kRoom } }).code, 1);
    // Pushes come over a connection of their own after the replies, so the comparison is repeated
    // until it holds or times out.
    QTRY_COMPARE(m_watcher->pushNames(), (QStringList { kEnterPush, kActionPush, kGiftPush, kLeavePush }));

    const QList<VCommFrame>& frames = m_watcher->pushes();
    const VProtoMsgPtr enter = PushLink::parsed(frames.at(0));
    QVERIFY(enter);
    QCOMPARE(enter->stringValue(QStringLiteral("userId")), kViewer);
    QCOMPARE(enter->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(enter->stringValue(QStringLiteral("nickName")), QStringLiteral("演示观众"));
    QCOMPARE(enter->intValue(QStringLiteral("funLevel")), 25); // the viewer's entrance data
    QCOMPARE(enter->intValue(QStringLiteral("jobId")), 30);

    const VProtoMsgPtr action = PushLink::parsed(frames.at(1));
    QVERIFY(action);
    QCOMPARE(action->intValue(QStringLiteral("actType")), 19);
    QCOMPARE(action->stringValue(QStringLiteral("targetId")), kViewer);

    const VProtoMsgPtr gift = PushLink::parsed(frames.at(2));
    QVERIFY(gift);
    QCOMPARE(gift->stringValue(QStringLiteral("fromUserId")), kViewer);
    // The gift push carries the sender's name percent-encoded, while the entry push above has it
    // as plain text.
    QCOMPARE(QUrl::fromPercentEncoding(gift->stringValue(QStringLiteral("fromNickName")).toLatin1()),
             QStringLiteral("演示观众"));
    QCOMPARE(gift->stringValue(QStringLiteral("giftId")), QStringLiteral("G01"));
    QCOMPARE(gift->intValue(QStringLiteral("giftNum")), 3);
    // Rules out an unknown gift, whose -1 would make the expected total below meaningless.
    QVERIFY(giftPrice(QStringLiteral("G01")) >= 0);
    // The total is the count times the listed price. Taking the price from the server keeps the
    // test valid when the demo prices change.
    QCOMPARE(gift->intValue(QStringLiteral("totalGiftDiamond")), 3 * giftPrice(QStringLiteral("G01")));
    // Also makes sure the list is not empty, which first() below requires.
    QCOMPARE(gift->getFiledSize(QStringLiteral("receiverInfos")), 1);
    const QList<google::protobuf::Message*> receivers = gift->MutableRepeatedPtrField(QStringLiteral("receiverInfos"));
    VProtoBufMessage receiver;
    QVERIFY(receiver.make(receivers.first()));
    QCOMPARE(receiver.stringValue(QStringLiteral("toUserId")), kAnchor);
    QCOMPARE(receiver.intValue(QStringLiteral("toLiveLevel")), 5);

    const VProtoMsgPtr leave = PushLink::parsed(frames.at(3));
    QVERIFY(leave);
    QCOMPARE(leave->stringValue(QStringLiteral("userId")), kViewer);
}

// The second user has no job, so the push must agree with the member list in that case as well.
// The scores are written as qint64 because Qt Test requires the type of the column.
void TstDevRoomPushes::enterPushRanksAsTheMemberList_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint64>("score");
    QTest::newRow("listed viewer") << kViewer << QStringLiteral("demo1234") << qint64(120);
    QTest::newRow("listed without a job") << QStringLiteral("10003") << QStringLiteral("123456") << qint64(120);
}

// A user entering (also again, after a leave) is ranked in the members' online
// lists by the job and score the room's member list gives the user.
void TstDevRoomPushes::enterPushRanksAsTheMemberList()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(qint64, score);
    watchRoomAndLogIn(userId, password);
    // Asked before the user enters, so the list already has a row for the user. That row is what
    // both entry pushes are measured against.
    const KxServerResponse page = requestFields(QStringLiteral("RoomCmd.getOnlineMembers"),
                                                { { "roomId", kRoom }, { "start", 1 }, { "end", 20 } });
    QVERIFY(page.pbMsg);
    VProtoMsgPtr member;
    for (const VProtoMsgPtr& row : page.pbMsg->getMutableRepeatedPtrField(QStringLiteral("members"))) {
        if (row->stringValue(QStringLiteral("memberId")) == userId)
            member = row;
    }
    // Fails if the user is not among the members 1 to 20 that were asked for.
    QVERIFY(member);
    QCOMPARE(member->intValue(QStringLiteral("score")), score);
    // The second pass is an entry after a leave. Each pass waits until the number of entry and
    // leave pushes has reached its own number, so last() cannot return the push of the pass
    // before.
    for (int entry = 1; entry <= 2; ++entry) {
        QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
        QTRY_COMPARE(m_watcher->pushNames().count(kEnterPush), entry);
        const VProtoMsgPtr enter = m_watcher->last(kEnterPush);
        QVERIFY(enter);
        QCOMPARE(enter->intValue(QStringLiteral("score")), member->intValue(QStringLiteral("score")));
        QCOMPARE(enter->intValue(QStringLiteral("jobId")), member->intValue(QStringLiteral("jobId")));
        QCOMPARE(requestFields(QStringLiteral("RoomCmd.leave"), { { "roomId", kRoom } }).code, 1);
        QTRY_COMPARE(m_watcher->pushNames().count(kLeavePush), entry);
    }
}

void TstDevRoomPushes::refusedGiftSendsNoPush_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<int>("code");
    // A send that would be accepted. Each refused row changes one thing about it, so the code can
    // be put down to that change.
    const QVariantMap good { { "userId", kAnchor }, { "giftId", "G01" }, { "giftNum", 1 }, { "roomId", kRoom } };
    QVariantMap unknownGift = good;
    unknownGift.insert(QStringLiteral("giftId"), QStringLiteral("G999"));
    QVariantMap noCount = good;
    noCount.insert(QStringLiteral("giftNum"), 0);
    QVariantMap noReceiver = good;
    noReceiver.remove(QStringLiteral("userId"));
    QTest::newRow("unknown gift") << unknownGift << true << int(VDevGiftCommands::kUnknownGift);
    QTest::newRow("no gifts") << noCount << true << int(VDevGiftCommands::kUnknownGift);
    QTest::newRow("no receiver") << noReceiver << true << int(VDevGiftCommands::kNoReceiver);
    // The fields are the good ones; what is missing is the entry into the room, which the entered
    // column leaves out.
    QTest::newRow("sender not in the room") << good << false << int(VDevGiftCommands::kNotInRoom);
}

void TstDevRoomPushes::refusedGiftSendsNoPush()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, entered);
    QFETCH(int, code);
    watchRoomAndLogIn();
    if (entered)
        QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    QCOMPARE(requestFields(QStringLiteral("BagCmd.sendGiftNew"), fields).code, code);
    // That no push came cannot be waited for directly. The marker is sent after the refusal, so a
    // gift push would stand in the list before it.
    QVERIFY(m_server->sendPush(m_watcherSession, kMarkerPush, QVariantMap()));
    // The entry is pushed in the rows that enter first, so it is expected there in addition to the
    // marker.
    const QStringList expected = entered ? QStringList { kEnterPush, kMarkerPush } : QStringList { kMarkerPush };
    QTRY_COMPARE(m_watcher->pushNames(), expected);
}

// Each change of a channel's speak switch is pushed to the room and answered
// with its live data.
void TstDevRoomPushes::speakSwitchTellsTheRoom()
{
    // A channel and not the anchor's own room, so the watcher is set up here instead of by
    // watchRoomAndLogIn().
    const QString channel = QStringLiteral("880002");
    VDevAccounts& accounts = m_server->accounts();
    m_watcher = std::make_unique<PushLink>();
    QVERIFY(m_watcher->open(*m_server, accounts.openSession(kAnchor)->id));
    accounts.setUserRoom(kAnchor, channel);
    QVERIFY(m_server->im().speakSwitch(channel)); // as the room's live data says
    QVERIFY(m_server->im().speakSwitch(QStringLiteral("880003"))); // none listed: on
    // The switch was on, so both calls are real changes and two pushes are expected: off first,
    // then on.
    m_server->im().setSpeakSwitch(channel, false);
    m_server->im().setSpeakSwitch(channel, true);
    m_server->im().setSpeakSwitch(QStringLiteral("880001"), false); // nobody there
    const QString push = QStringLiteral("LiveResult.SpeakSwitchBroadcast");
    // Exactly two names: the change in 880001 must not reach a member of 880002.
    QTRY_COMPARE(m_watcher->pushNames(), (QStringList { push, push }));
    const VProtoMsgPtr off = PushLink::parsed(m_watcher->pushes().at(0));
    const VProtoMsgPtr on = PushLink::parsed(m_watcher->pushes().at(1));
    QVERIFY(off && on);
    // The default passed is the opposite of what is expected, so a field that is not set cannot
    // pass for the right value.
    QVERIFY(off->hasField(QStringLiteral("speakSwitch")) && !off->boolValue(QStringLiteral("speakSwitch"), true));
    QVERIFY(on->boolValue(QStringLiteral("speakSwitch"), false));

    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    // The last push left the switch on, so the answer below can say off only if it reads the
    // current state and not the value from the demo data.
    m_server->im().setSpeakSwitch(channel, false);
    const KxServerResponse data
        = requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), { { "roomId", channel } });
    QCOMPARE(data.code, 1);
    QVERIFY(data.pbMsg && !data.pbMsg->boolValue(QStringLiteral("speakSwitch"), true));
}

// A lucky gift names what it opened; a large total is also pushed server-wide (type 0).
void TstDevRoomPushes::giftPushesByKind_data()
{
    // The types column lists the type of each gift push in order: 1 for the room and 0 for the
    // server-wide one. shownId is the gift the push presents, which for a lucky gift is the prize
    // it opened; luckyGiftId then names the gift that was sent.
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<int>("giftNum");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("shownId");
    QTest::addColumn<QString>("luckyGiftId");
    QTest::addColumn<int>("spGiftType");
    const QString lucky = QString::fromLatin1(VDevGiftCommands::kLuckyGift);
    const QString prize = QString::fromLatin1(VDevGiftCommands::kLuckyPrize);
    QTest::newRow("ordinary") << "G01" << 1 << QList<int> { 1 } << "G01" << QString() << 0;
    QTest::newRow("lucky, one") << lucky << 1 << QList<int> { 1 } << prize << lucky << VDevGiftCommands::kLuckyKind;
    // One lucky gift stays in the room and two are pushed server-wide too, so it is the total that
    // decides and not the price of a single prize.
    QTest::newRow("lucky, two: server-wide too")
        << lucky << 2 << QList<int> { 1, 0 } << prize << lucky << VDevGiftCommands::kLuckyKind;
    QTest::newRow("above 50000 diamonds") << "G13" << 1 << QList<int> { 1, 0 } << "G13" << QString() << 0;
    // Unlike a lucky gift, a gift box is shown under its own id and has no lucky gift id or
    // special type.
    QTest::newRow("gift box") << "A125G07" << 1 << QList<int> { 1 } << "A125G07" << QString() << 0;
}

void TstDevRoomPushes::giftPushesByKind()
{
    QFETCH(QString, giftId);
    QFETCH(int, giftNum);
    QFETCH(QList<int>, types);
    QFETCH(QString, shownId);
    QFETCH(QString, luckyGiftId);
    QFETCH(int, spGiftType);
    watchRoomAndLogIn();
    // Sends are paid: enough diamonds for the largest gift.
    VDevEconomy::setDiamondOf(*m_server, kViewer, 1000000);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    QCOMPARE(requestFields(QStringLiteral("BagCmd.sendGiftNew"),
                           { { "userId", kAnchor }, { "giftId", giftId }, { "giftNum", giftNum }, { "roomId", kRoom } })
                 .code,
             1);
    QVERIFY(m_server->sendPush(m_watcherSession, kMarkerPush, QVariantMap()));
    // Builds the expected order: the entry, one gift push per listed type, then the marker. A row
    // with types 1 and 0 gives four names.
    QStringList expected { kEnterPush };
    for (int i = 0; i < types.size(); ++i)
        expected << kGiftPush;
    expected << kMarkerPush;
    QTRY_COMPARE(m_watcher->pushNames(), expected);
    // With a price of 0 the check of the total would hold for any count, and -1 would mean that
    // the gift is unknown.
    QVERIFY(giftPrice(shownId) > 0);
    for (int i = 0; i < types.size(); ++i) {
        // Position 0 is the entry push, so the gift pushes start at 1.
        const VProtoMsgPtr gift = PushLink::parsed(m_watcher->pushes().at(1 + i));
        QVERIFY(gift);
        // 0 is a real type here, so a type that is not set must read as something else.
        QCOMPARE(int(gift->intValue(QStringLiteral("type"), -1)), types.at(i));
        QCOMPARE(gift->stringValue(QStringLiteral("giftId")), shownId);
        QCOMPARE(gift->stringValue(QStringLiteral("luckyGiftId")), luckyGiftId);
        QCOMPARE(int(gift->intValue(QStringLiteral("spGiftType"))), spGiftType);
        // Counted by the price of the shown gift: two lucky gifts give twice the price of the
        // prize, not of the lucky gift that was sent.
        QCOMPARE(int(gift->intValue(QStringLiteral("totalGiftDiamond"))), giftNum * giftPrice(shownId));
    }
}

// Who wears the warrior cloak is told in every push that names a user: the
// entry push and a gift's receivers by their flag, the gift's sender (the
// push has no flag for it) by the cloak's name; the room's history the same.
void TstDevRoomPushes::cloakedUsersInPushesAndHistory()
{
    watchRoomAndLogIn(kCloaked, QStringLiteral("demo5678"));
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    // One receiver without the cloak and one with it, both from a cloaked sender, so the flag can
    // be seen to follow the receiver.
    for (const QString& receiver : { kAnchor, kAlsoCloaked }) {
        QCOMPARE(requestFields(QStringLiteral("BagCmd.sendGiftNew"),
                               { { "userId", receiver }, { "giftId", "G01" }, { "giftNum", 1 }, { "roomId", kRoom } })
                     .code,
                 1);
    }
    // The loop below reads the pushes at 1 and 2 as gifts, which this order guarantees.
    QTRY_COMPARE(m_watcher->pushNames(), (QStringList { kEnterPush, kGiftPush, kGiftPush }));
    const VProtoMsgPtr enter = PushLink::parsed(m_watcher->pushes().at(0));
    QVERIFY(enter);
    QCOMPARE(enter->stringValue(QStringLiteral("userId")), kCloaked);
    QVERIFY(enter->boolValue(QStringLiteral("isWarriorCloak")));
    for (int i : { 1, 2 }) {
        const VProtoMsgPtr gift = PushLink::parsed(m_watcher->pushes().at(i));
        QVERIFY(gift);
        QCOMPARE(QUrl::fromPercentEncoding(gift->stringValue(QStringLiteral("fromNickName")).toLatin1()), kCloakName);
        const QVariantMap receiver = receiverOf(gift);
        // The flag has to be true for 10005 and false for the anchor, although the sender wears
        // the cloak in both pushes.
        QCOMPARE(receiver.value(QStringLiteral("isWarriorCloak")).toBool(),
                 receiver.value(QStringLiteral("toUserId")).toString() == kAlsoCloaked);
    }

    // The history is not asked by a client command but fetched over HTTP, with the room in the
    // query.
    const CvDevTest::Fetched answer = CvDevTest::fetch(m_server->httpBase() + QLatin1String(VDevRoomMessages::kRoute)
                                                       + QStringLiteral("?roomId=") + kRoom);
    QCOMPARE(answer.status, 200);
    const QJsonArray lines = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("data")).toArray();
    // Only the two gifts are lines of the history; the entry is not one.
    QCOMPARE(lines.size(), 2);
    for (const QJsonValue& line : lines) {
        const QJsonObject content = line.toObject().value(QStringLiteral("content")).toObject();
        QCOMPARE(content.value(QStringLiteral("fromNickName")).toString(), kCloakName);
        const QString receiverId = content.value(QStringLiteral("receiverInfos"))
                                       .toArray()
                                       .last()
                                       .toObject()
                                       .value(QStringLiteral("toUserId"))
                                       .toString();
        // In a history line too the flag belongs to the receiver. The line to the anchor has it
        // false even though its sender is cloaked and named by the cloak.
        QCOMPARE(content.value(QStringLiteral("warriorCloak")).toBool(), receiverId == kAlsoCloaked);
    }
}

// The history's gift lines as they were sent: the sender's name under the
// cloak worn then, and the run of equal gifts (same sender, receiver, gift
// and group count) added up while each comes within 6 s of the previous.
void TstDevRoomPushes::historyGiftLinesAsSent()
{
    watchRoomAndLogIn(kCloaked, QStringLiteral("demo5678"));
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    // Switches the cloak of the logged-in user on or off and returns the reply code.
    const auto wearCloak = [](bool on) {
        return requestFields(QStringLiteral("UserCmd.updateWarriorCloak"), { { "warriorCloak", on } }).code;
    };
    // The user wears the cloak in the demo data, so it has to come off before the first sends.
    QCOMPARE(wearCloak(false), 1);
    // One gift to send and what the history should say of it: cloaked is the state of the sender
    // at that moment and combo the expected sum of the run.
    struct Send
    {
        QString receiver;
        int giftNum;
        bool cloaked;
        int combo;
    };
    // The run to the anchor adds up as 1, 1 + 1 = 2 and 2 + 2 = 4. The gift to the other receiver
    // starts a run of its own at 1 and does not break the first, so the last send gives 4 + 1 = 5.
    // Putting on the cloak does not start a new run either.
    const QList<Send> sends { { kAnchor, 1, false, 1 },
                              { kAnchor, 1, false, 2 },
                              { kAnchor, 2, false, 4 },
                              { kAlsoCloaked, 1, false, 1 },
                              { kAnchor, 1, true, 5 } };
    for (const Send& send : sends) {
        // The cloak is only put on here and never taken off again, so a cloaked send has to stand
        // after all uncloaked ones.
        if (send.cloaked)
            QCOMPARE(wearCloak(true), 1);
        QCOMPARE(
            requestFields(
                QStringLiteral("BagCmd.sendGiftNew"),
                { { "userId", send.receiver }, { "giftId", "G01" }, { "giftNum", send.giftNum }, { "roomId", kRoom } })
                .code,
            1);
    }
    const CvDevTest::Fetched answer = CvDevTest::fetch(m_server->httpBase() + QLatin1String(VDevRoomMessages::kRoute)
                                                       + QStringLiteral("?roomId=") + kRoom);
    QCOMPARE(answer.status, 200);
    const QJsonArray lines = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("data")).toArray();
    // Compared before the loop, which reads a line for each send by its position; the lines are in
    // the order of the sends.
    QCOMPARE(lines.size(), sends.size());
    for (int i = 0; i < sends.size(); ++i) {
        const QJsonObject content = lines.at(i).toObject().value(QStringLiteral("content")).toObject();
        // By now the user wears the cloak, yet the first four lines must keep the real name: the
        // name is fixed when the gift is sent.
        QCOMPARE(content.value(QStringLiteral("fromNickName")).toString(),
                 sends.at(i).cloaked ? kCloakName : QStringLiteral("小红"));
        QCOMPARE(content.value(QStringLiteral("giftNum")).toInt(), sends.at(i).giftNum);
        QCOMPARE(content.value(QStringLiteral("giftCombo")).toInt(), sends.at(i).combo);
    }
}

// The flag has a different name in different answers, so each row gives the key to look for.
void TstDevRoomPushes::cloakedUsersInAnswers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("flag");
    QTest::newRow("online members") << "RoomCmd.getOnlineMembers"
                                    << QVariantMap { { "roomId", kRoom }, { "start", 1 }, { "end", 20 } }
                                    << "isWarriorCloak";
    QTest::newRow("user card") << "MyCmd.getUserDetail" << QVariantMap { { "userId", kCloaked } } << "isWarriorCloak";
    // Asks about 880001 instead of the room the cloaked user is put into, so the user has to be
    // listed there by the room's own data.
    QTest::newRow("room nobles") << "RoomCmd.getNobleList" << QVariantMap { { "roomId", "880001" }, { "index", 0 } }
                                 << "isWarriorCloak";
    QTest::newRow("anchor's guards") << "LiveRoomCmd.getFansGroupList"
                                     << QVariantMap { { "liveUserId", kAnchor }, { "start", 1 }, { "end", 20 } }
                                     << "userIsWarriorCloak";
    QTest::newRow("brothers groups in the room")
        << "BroGroupCmd.getOnlineBroGroupList" << QVariantMap { { "roomId", kRoom } } << "warriorCloak";
}

// Every answer that lists or shows a user carries the cloak the user wears.
void TstDevRoomPushes::cloakedUsersInAnswers()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, flag);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    // The cloaked user is online in the room.
    QVERIFY(m_server->accounts().openSession(kCloaked));
    m_server->accounts().setUserRoom(kCloaked, kRoom);
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    const QJsonObject answer
        = QJsonDocument::fromJson(VProtoJson::toJson(*reply.pbMsg->rawMessage()).toUtf8()).object();
    const QJsonValue cloak = flagOfUser(answer, kCloaked, flag);
    // A flag that is false and a user who is not found both fail here, because an undefined value
    // is not equal to true. The whole answer is printed to tell the two apart.
    QVERIFY2(cloak == QJsonValue(true), qPrintable(QString::fromUtf8(QJsonDocument(answer).toJson())));
}

// An empty push means that the reply itself is inspected; otherwise the last push of that name is.
// An empty command means that nothing is requested and the push comes from ending the envelope
// alone.
void TstDevRoomPushes::cloakedUserNamedByCloak_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("push");
    // G01 is worth one ticket in the vote the test starts and the anchor is one of its options, so
    // this gift is also a vote and causes the ticket push.
    QTest::newRow("vote tickets") << int(CloakedSends) << "BagCmd.sendGiftNew"
                                  << QVariantMap { { "userId", kAnchor },
                                                   { "giftId", "G01" },
                                                   { "giftNum", 2 },
                                                   { "roomId", kRoom } }
                                  << "RoomResult.JoinVoteTicketBroadcast";
    // 10010 guards the demo anchor already: a new guard of the other anchor.
    QTest::newRow("guard purchase") << int(CloakedSends) << "ShopCmd.buyFansGroup"
                                    << QVariantMap { { "id", "1" }, { "anchorId", "10006" } }
                                    << "BroadcastResult.CommonBroadCast";
    QTest::newRow("horn") << int(CloakedSends) << "ActivityCmd.useHornGift"
                          << QVariantMap { { "giftId", VDevHornCommands::kCheerHorn },
                                           { "roomId", kRoom },
                                           { "content", "hi" } }
                          << "ActivityResult.HornBroadcast";
    // The id is that of a box the test sets up for the room: box-LP10002-1.
    QTest::newRow("PK box opened") << int(CloakedSends) << "LiveRoomCmd.openLivePkBox"
                                   << QVariantMap { { "boxLogId", QStringLiteral("box-%1-1").arg(kRoom) } }
                                   << "LiveResult.LiveOpenPkBoxResult";
    QTest::newRow("head stamp") << int(CloakedSends) << "MyCmd.sendStamp"
                                << QVariantMap { { "userId", kAnchor }, { "stampId", 4 }, { "roomId", kRoom } }
                                << "UserResult.stampBroadcast";
    QTest::newRow("brothers-group arrival")
        << int(CloakedSends) << "BroGroupCmd.summonBro" << QVariantMap { { "roomId", kRoom } }
        << "BrotherGroupResult.broGroupArrivalBroadcast";
    QTest::newRow("room rank list")
        << int(ViewerAsks) << "CenterCmd.getLiveRoomRankList"
        << QVariantMap { { "roomId", kRoom }, { "rankType", 1 }, { "start", 1 }, { "end", 20 } } << QString();
    QTest::newRow("fans top list") << int(ViewerAsks) << "FansClubCmd.getFansTopList"
                                   << QVariantMap { { "anchorId", kAnchor }, { "limit", 50 } } << QString();
    QTest::newRow("award list") << int(ViewerAsks) << "ActivityCmd.getActivityAwardResultInfo"
                                << QVariantMap { { "targetId", kRoom }, { "activityId", "A1" } } << QString();
    QTest::newRow("headline result") << int(ViewerAsks) << "HeadLineCmd.getParticipateResultInfo"
                                     << QVariantMap { { "targetId", kRoom } } << QString();
    QTest::newRow("red-envelope rain result") << int(ViewerAsks) << "HongBaoRainCmd.getHongBaoRainResultInfo"
                                              << QVariantMap { { "hongbaoId", "HB1001" } } << QString();
    QTest::newRow("activity rain awards") << int(ViewerAsks) << "ActivityRainCmd.getRainAwardDetail"
                                          << QVariantMap { { "rainId", "AR1001" } } << QString();
    // The fields are empty because the id of the envelope is known only after seeding; the test
    // adds it for commands that start with RedPacketCmd.
    QTest::newRow("envelope detail") << int(ViewerAsks) << "RedPacketCmd.getRedPacketDetail" << QVariantMap()
                                     << QString();
    QTest::newRow("envelope grab") << int(ViewerAsks) << "RedPacketCmd.openRedPacket" << QVariantMap() << QString();
    QTest::newRow("envelope notice: sender")
        << int(CloakedEnvelopeEnds) << QString() << QVariantMap() << "RedPacketResult.RedPacketNotice";
    // The grab comes first, then the envelope is ended, so the notice has the cloaked user among
    // its winners.
    QTest::newRow("envelope notice: winner")
        << int(CloakedGrabEnds) << "RedPacketCmd.openRedPacket" << QVariantMap() << "RedPacketResult.RedPacketNotice";
}

// A cloaked user's name and picture reach no other viewer: every push and
// answer that names the user without a cloak flag names the cloak instead.
void TstDevRoomPushes::cloakedUserNamedByCloak()
{
    QFETCH(int, step);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, push);
    // The vote is started under the id this returns for the room, while the boxes and the envelope
    // are set for kRoom itself.
    const QString room = VDevRoomDataCommands::recordRoomId(*m_server, kRoom);
    // The vote, the boxes and the envelope are prepared for every row, whether or not its command
    // uses them, so the rows can share one body.
    VDevRoomVotes::Spec vote;
    vote.title = QStringLiteral("谁唱得好");
    vote.subjectType = 2;
    vote.votingType = 4;
    // Makes each G01 count as one ticket, which the "vote tickets" row relies on.
    vote.giftTickets = { { QStringLiteral("G01"), 1 } };
    vote.options = { { QString(), kAnchor, 0 }, { QString(), QStringLiteral("10006"), 0 } };
    VDevRoomVotes::startVote(*m_server, room, vote);
    VDevPkBoxCommands::setBoxes(*m_server, kRoom, VDevPkBoxCommands::boxesOf(kRoom, 1));
    // Decides who the client is: the cloaked user where that user has to act, otherwise the
    // viewer, to whom the cloaked user must not be revealed.
    const bool cloakedActs = step == CloakedSends || step == CloakedGrabEnds;
    if (cloakedActs) {
        watchRoomAndLogIn(kCloaked, QStringLiteral("demo5678"));
    } else {
        watchRoomAndLogIn();
        // The cloaked user does not act in these rows but is still online in the room, so commands
        // that look at present users can find that user.
        QVERIFY(m_server->accounts().openSession(kCloaked));
        m_server->accounts().setUserRoom(kCloaked, kRoom);
    }
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    // The owner is the cloaked user except in the grab row, where the viewer owns the envelope.
    // value(0) gives an empty string if nothing was seeded, which the next check catches.
    const QString envelope
        = VDevRedPacketCommands::seedRoom(*m_server, kRoom, 1, -1, step == CloakedGrabEnds ? kViewer : kCloaked)
              .value(0);
    QVERIFY(!envelope.isEmpty());
    // The prefix with its dot picks out the envelope commands; the rain commands bring their own
    // ids in the row.
    if (command.startsWith(QLatin1String("RedPacketCmd.")))
        fields.insert(QStringLiteral("redPacketId"), envelope);
    VProtoMsgPtr shown;
    if (!command.isEmpty()) {
        const KxServerResponse reply = requestFields(command, fields);
        QCOMPARE(reply.code, 1);
        // Holds the reply for now. If the row names a push, the push replaces it below, and the
        // reply has only been checked for its code.
        shown = reply.pbMsg;
    }
    // Ended by the test itself, after any grab, because the notice that the row looks at is pushed
    // at the end of the envelope.
    if (step == CloakedEnvelopeEnds || step == CloakedGrabEnds)
        VDevRedPacketCommands::finish(*m_server, envelope);
    if (!push.isEmpty()) {
        // The push may still be on its way when the reply is there, so the link has to settle
        // before last() is asked.
        QVERIFY(m_watcher->settle(*m_server, m_watcherSession));
        shown = m_watcher->last(push);
    }
    // A push that never came leaves this null; the names that did arrive are printed to show what
    // was sent instead.
    QVERIFY2(shown, qPrintable(m_watcher->pushNames().join(QLatin1Char(' '))));
    const QString text = shownText(shown);
    QVERIFY2(!text.contains(QStringLiteral("小红")), qPrintable(text));
    // The check above would also pass if the user were left out altogether. Finding the cloak's
    // name shows that the user is there and named by it.
    QVERIFY2(text.contains(kCloakName), qPrintable(text));
    // Nor the user's picture (the demo pictures are named by the user's id).
    for (const QString& picture : { QStringLiteral("head/") + kCloaked, QStringLiteral("avatar/") + kCloaked })
        QVERIFY2(!text.contains(picture), qPrintable(text));
}

CV_TEST_MAIN(TstDevRoomPushes)
#include "tst_devroompushes.moc"
