// Room red envelopes on the local server: the send's checks and its one
// debit, the room's state, the grab's rules (room, delay, follow, one share
// per user, the last share taken once), the end with its notice and refund.

#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "DevZipFrames.h"
#include "VDevAccounts.h"
#include "VDevGiftSendRules.h"
#include "VDevPushBuilder.h"
#include "VDevRedPacketCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QVariantMap>

#include <memory>
#include <thread>

using namespace CvDevTest;

namespace {
const QString kRoom = QStringLiteral("880001");
// This is a room id; the refusal code VDevRedPacketCommands::kOtherRoom, which grabRefused_data
// uses beside it, is a different constant.
const QString kOtherRoom = QStringLiteral("880002");
const QString kAnchor = QStringLiteral("10002");
const QString kSend = QStringLiteral("RedPacketCmd.sendRedPacket");
const QString kInfo = QStringLiteral("RedPacketCmd.getRoomRedPacketInfo");
const QString kDetail = QStringLiteral("RedPacketCmd.getRedPacketDetail");
const QString kOpen = QStringLiteral("RedPacketCmd.openRedPacket");
const QString kInfoPush = QStringLiteral("RedPacketResult.RoomRedPacketInfo");
const QString kNoticePush = QStringLiteral("RedPacketResult.RedPacketNotice");

} // namespace

// QtTest calls init() and cleanup() around every test function and every data row, so balances,
// follows, prize plans and envelopes set by one row don't reach the next. The tests call the
// command handlers directly through call(), while pushes and pictures are read over real
// connections to the same server.
class TstDevRedPackets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void configOffersKindsOfTheRoom();
    void sendRefused_data();
    void sendRefused();
    void sendDebitsOnceAndAnnounces();
    void roomState_data();
    void roomState();
    void grabRefused_data();
    void grabRefused();
    void followThenGrab();
    void lastShareTakenOnce();
    void endRefundsTheRest();
    void awardPictureMode();
    void everyPrizeHasAPicture();
    void boxAnimations();

private:
    // The command as the user's session would send it, on the server's route.
    VDevReply call(const QString& userId, const QString& command, const QVariantMap& fields);
    // Reads the wallet anew at each call, so a test has to take its "before" value ahead of the
    // command whose debit or credit it checks.
    double diamonds(const QString& userId) const { return VDevWallet::balance(*m_server, userId).diamonds; }

    // Made in init() and handed back in cleanup(); a PushLink opened in a test is a local there,
    // so it is gone before the server is stopped.
    std::unique_ptr<VDevServer> m_server;
};

void TstDevRedPackets::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    // Puts the usual senders and grabbers in the room. 10009 is left out on purpose of the
    // "outside a room" row, and a test that needs further users, such as 20001 and up, has to
    // place them itself.
    for (const char* user : { "10001", "10002", "10003", "10010", "10005", "10006", "10007", "10008" })
        m_server->accounts().setUserRoom(QLatin1String(user), kRoom);
}

void TstDevRedPackets::cleanup()
{
    stopCommandServer(m_server);
}

// Looks up the handler registered for the command, builds the protobuf message from the fields and
// runs the handler on the calling thread, with the user id set in the request instead of coming
// from a login. A command without a handler, or fields that build no message, give code -1, which
// no test here expects, so either case shows up as a failed comparison.
VDevReply TstDevRedPackets::call(const QString& userId, const QString& command, const QVariantMap& fields)
{
    VDevRequest request;
    request.command = command;
    request.userId = userId;
    request.message = VDevPushBuilder::build(command, fields);
    const VDevServer::CommandHandler handler = m_server->handler(command);
    if (!handler || !request.message) {
        VDevReply none;
        none.code = -1;
        return none;
    }
    return handler(request);
}

void TstDevRedPackets::configOffersKindsOfTheRoom()
{
    const VDevReply inRoom = call(QStringLiteral("10001"), QStringLiteral("RedPacketCmd.getRedPacketConfig"), {});
    QCOMPARE(inRoom.code, 1);
    QVERIFY(inRoom.message);
    const auto kinds = inRoom.message->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(kinds.size(), 7);
    // Starts at the largest int so that the first kind's price replaces it.
    int cheapest = INT_MAX;
    QSet<QString> sendAll;
    for (const VProtoMsgPtr& kind : kinds) {
        cheapest = qMin(cheapest, int(kind->intValue(QStringLiteral("value"))));
        // An omitted optional field and an explicit false both read as false through boolValue(),
        // so hasField() is asked first to keep the three forms apart.
        sendAll.insert(!kind->hasField(QStringLiteral("sendAll"))       ? QStringLiteral("omitted")
                           : kind->boolValue(QStringLiteral("sendAll")) ? QStringLiteral("true")
                                                                        : QStringLiteral("false"));
        QVERIFY(!kind->stringValue(QStringLiteral("contentDesc")).isEmpty());
    }
    // The set must hold all three forms, so the seven kinds together give the client one case of
    // each to handle.
    QCOMPARE(sendAll, (QSet<QString> { "true", "false", "omitted" }));
    // Checks the demo balances that other tests lean on: 10003 can't pay for even the cheapest
    // kind, which the "below the price" row needs, and 10001 can pay for at least one.
    QVERIFY(diamonds(QStringLiteral("10003")) < cheapest);
    QVERIFY(diamonds(QStringLiteral("10001")) >= cheapest);
    QList<qint64> delays;
    for (const VProtoMsgPtr& delay : inRoom.message->getMutableRepeatedPtrField(QStringLiteral("timeList")))
        delays.append(delay->intValue(QStringLiteral("time")));
    // Order counts as well as content here. The accepted send uses 30 from this list, and the
    // refused row uses 45 because it is absent from it.
    QCOMPARE(delays, (QList<qint64> { 0, 30, 60, 180 }));
    QCOMPARE(inRoom.message->stringValue(QStringLiteral("anchorId")), kAnchor);
    QVERIFY(!inRoom.message->stringValue(QStringLiteral("anchor")).isEmpty());

    // An empty room takes the user out of the room. The configuration is still answered with code
    // 1, only without an anchor, since there is no room to take one from.
    m_server->accounts().setUserRoom(QStringLiteral("10001"), QString());
    const VDevReply outside = call(QStringLiteral("10001"), QStringLiteral("RedPacketCmd.getRedPacketConfig"), {});
    QCOMPARE(outside.code, 1);
    QVERIFY(!outside.message->hasField(QStringLiteral("anchorId")));
}

// The good send is user 10001, kind "1", delay 0, the room's anchor and forced 1. Each row departs
// from it in one respect, so the expected code can be put down to that one check. A new row should
// keep to this, or the order of the server's checks would decide its result.
void TstDevRedPackets::sendRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<int>("forced");
    QTest::addColumn<int>("code");
    QTest::newRow("a kind not offered") << "10001"
                                        << "99" << 0 << kAnchor << 1 << VDevRedPacketCommands::kUnknownKind;
    QTest::newRow("a delay not offered") << "10001"
                                         << "1" << 45 << kAnchor << 1 << VDevRedPacketCommands::kBadDelay;
    QTest::newRow("no delay") << "10001"
                              << "1" << -1 << kAnchor << 1 << VDevRedPacketCommands::kBadDelay;
    QTest::newRow("another user as anchor") << "10001"
                                            << "1" << 0 << "10005" << 1 << VDevRedPacketCommands::kWrongAnchor;
    QTest::newRow("no anchor in a room with one") << "10001"
                                                  << "1" << 0 << "" << 1 << VDevRedPacketCommands::kWrongAnchor;
    QTest::newRow("below the price") << "10003"
                                     << "1" << 0 << kAnchor << 1 << VDevRedPacketCommands::kLowBalance;
    QTest::newRow("outside a room") << "10009"
                                    << "1" << 0 << kAnchor << 1 << VDevRedPacketCommands::kNotInRoom;
    // Here the send itself is valid and the refusal comes from the answer set for the command, so
    // the code expected is the very number forced: 4001.
    QTest::newRow("forced refusal") << "10001"
                                    << "1" << 0 << kAnchor << 4001 << 4001;
}

// A refused send takes nothing and stores no envelope.
void TstDevRedPackets::sendRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, kind);
    QFETCH(int, after);
    QFETCH(QString, anchorId);
    QFETCH(int, forced);
    QFETCH(int, code);
    // 1 is the success code and stands for "nothing forced"; another value is set as the answer to
    // the send command before the call is made.
    if (forced != 1)
        VDevGiftSendRules::setAnswer(*m_server, kSend, forced, QStringLiteral("红包暂不可用"));
    const double before = diamonds(user);
    const VDevReply reply
        = call(user, kSend, { { "id", kind }, { "needFocus", false }, { "after", after }, { "anchorId", anchorId } });
    QCOMPARE(reply.code, code);
    QVERIFY(!reply.text.isEmpty());
    QCOMPARE(diamonds(user), before);
    // The count is asked for by the same user, so the room's state is also answered to 10009, who
    // is in no room.
    QCOMPARE(call(user, kInfo, { { "roomId", kRoom } }).message->intValue(QStringLiteral("num")), 0);
}

// One debit of the table's price; the room's sessions hear the new envelope.
void TstDevRedPackets::sendDebitsOnceAndAnnounces()
{
    // The watcher is a user other than the sender, and the link is opened before the send, so the
    // push seen below is the one this send caused.
    const VDevAccounts::Session* watcher = m_server->accounts().openSession(QStringLiteral("10005"));
    QVERIFY(watcher);
    PushLink link;
    QVERIFY(link.open(*m_server, watcher->id));
    const double before = diamonds(QStringLiteral("10001"));
    const VDevReply reply = call(QStringLiteral("10001"), kSend,
                                 { { "id", "1" }, { "needFocus", true }, { "after", 30 }, { "anchorId", kAnchor } });
    QCOMPARE(reply.code, 1);
    // 520 is the price of kind "1". The exact difference would also catch a second debit, which
    // would leave the balance at before - 1040.
    QCOMPARE(diamonds(QStringLiteral("10001")), before - 520);
    // The push travels over a connection and arrives after the send has returned, so the test
    // polls for up to ten seconds instead of looking once.
    QTRY_VERIFY_WITH_TIMEOUT(link.last(kInfoPush), 10000);
    const VProtoMsgPtr push = link.last(kInfoPush);
    QCOMPARE(push->intValue(QStringLiteral("num")), 1);
    QCOMPARE(push->intValue(QStringLiteral("endTime")), 30);
    const QString id = push->stringValue(QStringLiteral("redPacketId"));
    QVERIFY(!id.isEmpty());
    const VDevReply detail = call(QStringLiteral("10005"), kDetail, { { "redPacketId", id } });
    QCOMPARE(detail.code, 1);
    QCOMPARE(detail.message->stringValue(QStringLiteral("moral")), QStringLiteral("恭喜发财"));
    QCOMPARE(detail.message->stringValue(QStringLiteral("anchorId")), kAnchor);
    // followThenGrab expects this field to be absent once the user may grab, so absence must not
    // pass for a refusal: the field has to be present, and the default of true makes a missing
    // value fail the next check too.
    QVERIFY(detail.message->hasField(QStringLiteral("canOpen")));
    QVERIFY(!detail.message->boolValue(QStringLiteral("canOpen"), true));
}

// endTime is in seconds from now until the envelope opens. A negative value means it is open
// already: -9 is an envelope that opened nine seconds ago.
void TstDevRedPackets::roomState_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("endTime");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 30;
    QTest::newRow("two") << 2 << 1;
    QTest::newRow("a hundred") << 100 << 60;
    QTest::newRow("open for a while") << 1 << -9;
}

// The room's count and its oldest envelope's seconds; other rooms see none.
void TstDevRedPackets::roomState()
{
    QFETCH(int, count);
    QFETCH(int, endTime);
    const QStringList ids = VDevRedPacketCommands::seedRoom(*m_server, kRoom, count, endTime);
    // seedRoom() gives the ids oldest first, which is why the first one is compared with the id
    // the room reports.
    QCOMPARE(ids.size(), count);
    const VDevReply reply = call(QStringLiteral("10001"), kInfo, { { "roomId", kRoom } });
    QCOMPARE(reply.code, 1);
    QCOMPARE(int(reply.message->intValue(QStringLiteral("num"))), count);
    if (count > 0) {
        QCOMPARE(reply.message->stringValue(QStringLiteral("redPacketId")), ids.first());
        // Time goes on between seeding and asking, so one second of difference is allowed: an
        // envelope seeded with 30 may be reported as 29.
        QVERIFY(qAbs(int(reply.message->intValue(QStringLiteral("endTime"))) - endTime) <= 1);
    }
    QCOMPARE(
        call(QStringLiteral("10001"), kInfo, { { "roomId", kOtherRoom } }).message->intValue(QStringLiteral("num")), 0);
}

// The two room rows use -1, an envelope already open, so that the delay can't be what refuses
// them. The last row has the right room and 30 seconds still to wait.
void TstDevRedPackets::grabRefused_data()
{
    QTest::addColumn<int>("endTime");
    QTest::addColumn<QString>("room"); // the grabber's room
    QTest::addColumn<int>("code");
    QTest::newRow("from another room") << -1 << kOtherRoom << VDevRedPacketCommands::kOtherRoom;
    QTest::newRow("from outside a room") << -1 << "" << VDevRedPacketCommands::kOtherRoom;
    QTest::newRow("before its delay") << 30 << kRoom << VDevRedPacketCommands::kNotOpenYet;
}

void TstDevRedPackets::grabRefused()
{
    QFETCH(int, endTime);
    QFETCH(QString, room);
    QFETCH(int, code);
    // value(0) gives an empty id if nothing was seeded, where first() would be undefined on an
    // empty list.
    const QString id = VDevRedPacketCommands::seedRoom(*m_server, kRoom, 1, endTime).value(0);
    // Overrides the room that init() gave to 10005; the envelope itself stays in kRoom.
    m_server->accounts().setUserRoom(QStringLiteral("10005"), room);
    const double before = diamonds(QStringLiteral("10005"));
    QCOMPARE(call(QStringLiteral("10005"), kOpen, { { "redPacketId", id } }).code, code);
    QCOMPARE(diamonds(QStringLiteral("10005")), before);
    // Asked in every row, also from another room and from none, so an unknown id must be answered
    // as unknown before the user's room is looked at.
    QCOMPARE(call(QStringLiteral("10005"), kOpen, { { "redPacketId", "RP999" } }).code,
             VDevRedPacketCommands::kUnknownPacket);
}

// The follow condition is read from the server's follow table at grab time;
// one share per user.
void TstDevRedPackets::followThenGrab()
{
    // With a single prize in the plan the outcome is known: type 2, diamonds, whose value can be
    // checked against the wallet. Without it the prize type below could not be compared with a
    // fixed number.
    VDevRedPacketCommands::setPrizePlan(*m_server, { { 2, QString(), QStringLiteral("蓝钻") } });
    // The sender is 10010, the kind "1", and the closing true makes the envelope require a follow
    // of the room's anchor.
    const QString id
        = VDevRedPacketCommands::seedRoom(*m_server, kRoom, 1, -1, QStringLiteral("10010"), QStringLiteral("1"), true)
              .value(0);
    const QString user = QStringLiteral("10005");
    QCOMPARE(call(user, kOpen, { { "redPacketId", id } }).code, VDevRedPacketCommands::kFollowFirst);
    // Follows between two tries on the same envelope, so the refused first try must not have used
    // up the user's one share.
    m_server->accounts().setFollowing(user, kAnchor, true);
    const VDevReply detail = call(user, kDetail, { { "redPacketId", id } });
    QVERIFY(!detail.message->hasField(QStringLiteral("canOpen")));
    const double before = diamonds(user);
    const VDevReply grab = call(user, kOpen, { { "redPacketId", id } });
    QCOMPARE(grab.code, 1);
    QVERIFY(grab.message->boolValue(QStringLiteral("succeed")));
    QCOMPARE(grab.message->intValue(QStringLiteral("giftType")), 2);
    QCOMPARE(grab.message->stringValue(QStringLiteral("senderId")), QStringLiteral("10010"));
    QVERIFY(!grab.message->stringValue(QStringLiteral("text")).isEmpty());
    QCOMPARE(diamonds(user), before + grab.message->intValue(QStringLiteral("value")));
    QCOMPARE(call(user, kOpen, { { "redPacketId", id } }).code, VDevRedPacketCommands::kAlreadyGrabbed);
    // The second try was refused as already grabbed, and the balance must still show one credit:
    // with a prize of 80 it stays at before + 80 and doesn't reach before + 160.
    QCOMPARE(diamonds(user), before + grab.message->intValue(QStringLiteral("value")));
    // The anchor needs no follow of his own.
    QCOMPARE(call(kAnchor, kOpen, { { "redPacketId", id } }).code, 1);
}

// Two grabs at the same time for the last of five shares: one gets it, the
// other finds it sold out; the notice lists the five.
void TstDevRedPackets::lastShareTakenOnce()
{
    if (!m_server->serverThread().hasOwnThread())
        QSKIP("two threads call in at once: only a server on a thread of its own takes that");
    const VDevAccounts::Session* watcher = m_server->accounts().openSession(QStringLiteral("10001"));
    QVERIFY(watcher);
    PushLink link;
    QVERIFY(link.open(*m_server, watcher->id));
    const QString id = VDevRedPacketCommands::seedRoom(*m_server, kRoom, 1, -1).value(0);
    // Four users take four of the five shares one after another, which leaves a single share for
    // the two threads to compete for.
    for (const char* user : { "10001", "10002", "10003", "10010" })
        QVERIFY(
            call(QLatin1String(user), kOpen, { { "redPacketId", id } }).message->boolValue(QStringLiteral("succeed")));
    // Each thread writes a reply of its own, and both are read only after the joins, so the test
    // needs no lock around them.
    VDevReply first;
    VDevReply second;
    std::thread a([&] { first = call(QStringLiteral("10005"), kOpen, { { "redPacketId", id } }); });
    std::thread b([&] { second = call(QStringLiteral("10006"), kOpen, { { "redPacketId", id } }); });
    a.join();
    b.join();
    // Finding the envelope sold out is an ordinary answer with code 1. Only "succeed" tells the
    // winner from the loser, so the two flags are added up and must make exactly 1, whichever
    // thread came first.
    QCOMPARE(first.code, 1);
    QCOMPARE(second.code, 1);
    QCOMPARE(int(first.message->boolValue(QStringLiteral("succeed")))
                 + int(second.message->boolValue(QStringLiteral("succeed"))),
             1);
    QTRY_VERIFY_WITH_TIMEOUT(link.last(kNoticePush), 10000);
    const VProtoMsgPtr notice = link.last(kNoticePush);
    // Type 1 goes with an envelope whose shares were all taken; endRefundsTheRest expects type 2
    // when the time runs out.
    QCOMPARE(notice->intValue(QStringLiteral("type")), 1);
    QCOMPARE(notice->intValue(QStringLiteral("totalNum")), 5);
    QCOMPARE(notice->intValue(QStringLiteral("num")), 5);
    // The five shares add up to the full price of 520, so nothing is left over for a refund.
    QCOMPARE(notice->intValue(QStringLiteral("value")), 520);
    QCOMPARE(notice->getMutableRepeatedPtrField(QStringLiteral("userList")).size(), 5);
    QCOMPARE(notice->intValue(QStringLiteral("userNum")), 0);
    // The default of true makes a reply without the field fail, so the server has to say outright
    // that the late user got nothing.
    QCOMPARE(call(QStringLiteral("10007"), kOpen, { { "redPacketId", id } })
                 .message->boolValue(QStringLiteral("succeed"), true),
             false);
    // An emptied envelope no longer counts in the room's state.
    QCOMPARE(call(QStringLiteral("10007"), kInfo, { { "roomId", kRoom } }).message->intValue(QStringLiteral("num")), 0);
}

// An envelope whose time is up: the notice names its one winner and the
// sender gets the unclaimed diamonds back.
void TstDevRedPackets::endRefundsTheRest()
{
    const VDevAccounts::Session* watcher = m_server->accounts().openSession(QStringLiteral("10005"));
    QVERIFY(watcher);
    PushLink link;
    QVERIFY(link.open(*m_server, watcher->id));
    // A plan of one gift prize, type 4, fixes what the single grab wins; its value in diamonds is
    // read from the reply.
    VDevRedPacketCommands::setPrizePlan(*m_server, { { 4, QStringLiteral("A172G01"), QStringLiteral("爱心礼物") } });
    const double before = diamonds(QStringLiteral("10001"));
    // No delay and no follow condition, so 10005 can grab straight after the send.
    QCOMPARE(call(QStringLiteral("10001"), kSend,
                  { { "id", "1" }, { "needFocus", false }, { "after", 0 }, { "anchorId", kAnchor } })
                 .code,
             1);
    // The envelope came from a real send and not from seedRoom(), so its id has to be asked from
    // the room's state.
    const QString id = call(QStringLiteral("10005"), kInfo, { { "roomId", kRoom } })
                           .message->stringValue(QStringLiteral("redPacketId"));
    const VDevReply grab = call(QStringLiteral("10005"), kOpen, { { "redPacketId", id } });
    QCOMPARE(grab.message->intValue(QStringLiteral("giftType")), 4);
    const int won = int(grab.message->intValue(QStringLiteral("value")));
    QVERIFY(won > 0);
    // The grab window is cut to nothing only after the grab; done earlier, the envelope could end
    // before anyone had won a share.
    VDevRedPacketCommands::setGrabWindowMs(*m_server, 0);
    QTRY_VERIFY_WITH_TIMEOUT(link.last(kNoticePush), 20000);
    const VProtoMsgPtr notice = link.last(kNoticePush);
    QCOMPARE(notice->intValue(QStringLiteral("type")), 2);
    QCOMPARE(notice->intValue(QStringLiteral("num")), 1);
    QCOMPARE(notice->intValue(QStringLiteral("value")), won);
    const auto winners = notice->getMutableRepeatedPtrField(QStringLiteral("userList"));
    QCOMPARE(winners.size(), 1);
    QCOMPARE(winners.first()->stringValue(QStringLiteral("userId")), QStringLiteral("10005"));
    // The send took 520 and the end gives back 520 - won, so the sender is down by the prize
    // alone: with a prize of 100, 420 come back. The balance is read as soon as the notice
    // arrives, so the refund must be booked by then.
    QCOMPARE(diamonds(QStringLiteral("10001")), before - won);
    // 10006 is in the room and has taken no share, so the only thing left to refuse him is that
    // the envelope has ended.
    QCOMPARE(call(QStringLiteral("10006"), kOpen, { { "redPacketId", id } }).code, VDevRedPacketCommands::kPacketOver);
}

void TstDevRedPackets::awardPictureMode()
{
    VDevRedPacketCommands::setAwardUrls(*m_server, true);
    const QString id = VDevRedPacketCommands::seedRoom(*m_server, kRoom, 1, -1).value(0);
    const VDevReply grab = call(QStringLiteral("10005"), kOpen, { { "redPacketId", id } });
    const QString url = grab.message->stringValue(QStringLiteral("awardUrl"));
    // The reply holds a path relative to the server's /res/ folder and not a full address, so the
    // base is put in front before fetching.
    QVERIFY(!url.isEmpty() && !url.startsWith(QLatin1String("http")));
    const Fetched picture = fetch(m_server->httpBase() + QStringLiteral("/res/") + url);
    QCOMPARE(picture.status, 200);
    // Decoding the body catches a 200 answer whose content is no picture.
    QVERIFY(!QImage::fromData(picture.body).isNull());
}

// Each prize of the richest kind has a picture the grab popup can show: a
// prize whose kind the client draws from no table of its own (the diamonds)
// names its picture in "awardUrl"; the medal's picture is served where the
// client looks for it.
void TstDevRedPackets::everyPrizeHasAPicture()
{
    const QString id
        = VDevRedPacketCommands::seedRoom(*m_server, kRoom, 1, -1, QStringLiteral("10004"), QStringLiteral("7"))
              .value(0);
    // The kinds whose pictures the client takes from its own tables.
    const QSet<int> fromTables { 1, 4, 5, 9 };
    QSet<int> kinds;
    // A user gets one share per envelope, so each turn uses a new user and first puts him in the
    // room. The loop stops when six different kinds were seen, or after 19 users, 20001 to 20019;
    // in that second case the comparison of the sets at the end fails.
    for (int user = 20001; kinds.size() < 6 && user < 20020; ++user) {
        const QString userId = QString::number(user);
        m_server->accounts().setUserRoom(userId, kRoom);
        const VDevReply grab = call(userId, kOpen, { { "redPacketId", id } });
        QCOMPARE(grab.code, 1);
        const int kind = int(grab.message->intValue(QStringLiteral("giftType")));
        kinds.insert(kind);
        const QString url = grab.message->stringValue(QStringLiteral("awardUrl"));
        // A picture named in the reply comes first, then the medal's path built from its gift id.
        // Another kind must be one the client draws itself; for those the string stays empty and
        // nothing is fetched. Type 2 is not in that set, so diamonds without "awardUrl" fail here.
        QString picture;
        if (!url.isEmpty())
            picture = QStringLiteral("/res/") + url;
        else if (kind == 8)
            picture = QStringLiteral("/kxres/app/images/activity/tags/medal_%1_big.png")
                          .arg(grab.message->stringValue(QStringLiteral("giftId")));
        else
            QVERIFY2(fromTables.contains(kind), qPrintable(QStringLiteral("kind %1 without a picture").arg(kind)));
        if (!picture.isEmpty()) {
            const Fetched fetched = fetch(m_server->httpBase() + picture);
            QVERIFY2(fetched.status == 200 && !QImage::fromData(fetched.body).isNull(), qPrintable(picture));
        }
    }
    QCOMPARE(kinds, (QSet<int> { 1, 2, 4, 5, 8, 9 }));
}

// The two skins' box animations are frames of our own, and differ.
void TstDevRedPackets::boxAnimations()
{
    QList<QImage> firsts;
    for (const char* name : { "app_icon_hbdd01", "hb_cj" }) {
        const Fetched zip
            = fetch(m_server->httpBase() + QStringLiteral("/res/app/flash/%1.zip").arg(QLatin1String(name)));
        QCOMPARE(zip.status, 200);
        const QList<QImage> frames = zipFrames(zip.body, QLatin1String(name));
        // A mismatch ends the test at this line, before frames are taken from a list that may be
        // empty.
        QCOMPARE(frames.size(), VDevRedPacketCommands::kAnimationFrames);
        QCOMPARE(frames.first().size(), QSize(128, 128));
        // The first and third frames must differ, so a still picture repeated for every frame
        // would not pass.
        QVERIFY(frames.first() != frames.at(2));
        firsts.append(frames.first());
    }
    // The list holds one first frame for each of the two names, so this compares the two skins
    // with each other.
    QVERIFY(firsts.first() != firsts.last());
}

CV_TEST_GUILESS_MAIN(TstDevRedPackets)
#include "tst_devredpackets.moc"
