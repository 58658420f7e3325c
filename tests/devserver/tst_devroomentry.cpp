// Room entry of the local server: entry codes, room passwords, playback and
// bound rooms, leave codes and the live data of a room.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevFightState.h"
#include "VDevLiveDataCommands.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoKeyMgr.h"

#include <QMap>
#include <QTest>
#include <QVariantList>

#include <memory>

using namespace CvDevTest;

namespace {
// init() logs this account in before each row, and the roomOfUser() checks below ask about it.
const QString kViewer = QStringLiteral("10001");
const QString kEnter = QStringLiteral("RoomCmd.enter");
const QString kLeave = QStringLiteral("RoomCmd.leave");
// The password of room 880004. The channel rows below send the same text to 880103 as a wrong
// password, since that channel has its own.
const QString kRoomPassword = QStringLiteral("8888");
} // namespace

// Drives a server started in the test through client requests and checks two things: the reply
// code and fields, and the room the server's accounts count the user in. A slot with a matching
// _data slot runs once for each row of it.
class TstDevRoomEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entryCodes_data();
    void entryCodes();
    void channelPasswordWaivers_data();
    void channelPasswordWaivers();
    void admissionFields_data();
    void admissionFields();
    void boundRoomCountsTheUnionRoom();
    void hostEnteringAgain_data();
    void hostEnteringAgain();
    void checkPassword_data();
    void checkPassword();
    void leaveCodes();
    void liveData_data();
    void liveData();
    void fightAndMultiAnchorData_data();
    void fightAndMultiAnchorData();
    void pushedFight_data();
    void pushedFight();

private:
    // Created in init() and handed to stopCommandServer() in cleanup(), so it is valid only while
    // a test slot runs.
    std::unique_ptr<VDevServer> m_server;
};

void TstDevRoomEntry::initTestCase()
{
    initComlane();
}

// Qt Test calls this before each data row and not just once per slot, so a room entered in one row
// is not carried into the next. If a check here fails, the test slot itself is skipped.
void TstDevRoomEntry::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
}

// Runs after a failed check too, because QCOMPARE and QVERIFY only return from the slot they stand
// in.
void TstDevRoomEntry::cleanup()
{
    stopCommandServer(m_server);
}

// The code 1 means admitted. A missing and a wrong password give the same refusal, kRoomLocked for
// a room and kChannelLocked for a channel. Qt Test compares the type of a streamed value with that
// of its column, so the named codes are turned into int.
void TstDevRoomEntry::entryCodes_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("open room") << "880001"
                               << "" << 1;
    QTest::newRow("room password missing") << "880004"
                                           << "" << int(VDevRoomCommands::kRoomLocked);
    QTest::newRow("room password wrong") << "880004"
                                         << "0000" << int(VDevRoomCommands::kRoomLocked);
    // The temporary byte array lives until the end of the statement, and by then the row has made
    // its own QString from the pointer.
    QTest::newRow("room password right") << "880004" << kRoomPassword.toUtf8().constData() << 1;
    QTest::newRow("open channel") << "880101"
                                  << "" << 1;
    QTest::newRow("closed channel") << "880102"
                                    << "" << int(VDevRoomCommands::kChannelLocked);
    // A closed channel has no password that opens it, so sending one changes nothing: the code is
    // the one of the row above.
    QTest::newRow("closed channel, some password") << "880102"
                                                   << "8888" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("password channel, none sent") << "880103"
                                                 << "" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("password channel, wrong one") << "880103"
                                                 << "8888" << int(VDevRoomCommands::kChannelLocked);
    // Only the channel's own password opens it; 8888, which is right for room 880004, is refused
    // in the row above.
    QTest::newRow("password channel, right one") << "880103"
                                                 << "chan8888" << 1;
    QTest::newRow("unknown room") << "999999"
                                  << "" << int(VDevServer::kUnknownRoom);
}

// A job 0-8 in the union or a white horse opens the union's password channel
// without its password; a closed channel stays closed.
void TstDevRoomEntry::channelPasswordWaivers_data()
{
    // The password column is the login password of the account. The channel's password is not sent
    // in these rows, so a code of 1 can only come from a waiver.
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::newRow("job 3") << "10010"
                           << "demo5678"
                           << "880103" << 1;
    QTest::newRow("white horse") << "10003"
                                 << "123456"
                                 << "880103" << 1;
    // Job 20 lies outside 0 to 8, so this user still needs the channel password.
    QTest::newRow("job 20") << "10002"
                            << "anchor1234"
                            << "880103" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("job 3, closed channel") << "10010"
                                           << "demo5678"
                                           << "880102" << int(VDevRoomCommands::kChannelLocked);
}

void TstDevRoomEntry::channelPasswordWaivers()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, roomId);
    QFETCH(int, code);
    // Logs in over the viewer of init(), so the entry below is asked by the account of the row.
    QVERIFY(loginSession(account, password));
    const KxServerResponse reply = requestFields(kEnter, { { "roomId", roomId }, { "pcType", 3 } });
    QCOMPARE(reply.code, code);
}

// Only an admitted user is counted in the room.
void TstDevRoomEntry::entryCodes()
{
    QFETCH(QString, roomId);
    QFETCH(QString, password);
    QFETCH(int, code);
    const KxServerResponse reply
        = requestFields(kEnter, { { "roomId", roomId }, { "password", password }, { "pcType", 3 } });
    QCOMPARE(reply.code, code);
    // The expected room follows from the code: "room password right" expects 880004, while "room
    // password wrong" and "unknown room" expect an empty id because init() starts each row with
    // the user in no room.
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), code == 1 ? roomId : QString());
}

// Each row admits the user and differs in what the reply says of the room. A room that is not live
// answers with status 200 and a playback address; the others have status 0 and an empty address.
void TstDevRoomEntry::admissionFields_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("videoUrl");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("unionId");
    QTest::newRow("live room") << "880001" << 0 << ""
                               << ""
                               << "";
    QTest::newRow("not live") << "880005" << 200 << "/res/playback/880005.mp4"
                              << ""
                              << "";
    QTest::newRow("union room") << "880002" << 0 << ""
                                << ""
                                << "7001";
    QTest::newRow("union channel") << "880101" << 0 << ""
                                   << ""
                                   << "7001";
    // Room 880006 is bound to 880002: the reply names that room as the bound one and carries the
    // union id 7001, the same as 880002 has.
    QTest::newRow("bound to a union live room") << "880006" << 0 << ""
                                                << "880002"
                                                << "7001";
}

void TstDevRoomEntry::admissionFields()
{
    QFETCH(QString, roomId);
    QFETCH(int, status);
    QFETCH(QString, videoUrl);
    QFETCH(QString, bound);
    QFETCH(QString, unionId);
    const KxServerResponse reply = requestFields(kEnter, { { "roomId", roomId }, { "pcType", 3 } });
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(int(reply.pbMsg->intValue(QStringLiteral("status"))), status);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("videoUrl")), videoUrl);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("bindUnionLiveRoomId")), bound);
    // An empty string alone cannot tell an empty field from one that was not set, so an unbound
    // room must also leave the field out.
    QCOMPARE(reply.pbMsg->hasField(QStringLiteral("bindUnionLiveRoomId")), !bound.isEmpty());
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("unionId")), unionId);
}

// Entering 880006 counts the user in 880002, the room it is bound to. The leave therefore has to
// name 880002, and it is the counted room that is cleared.
void TstDevRoomEntry::boundRoomCountsTheUnionRoom()
{
    QCOMPARE(requestFields(kEnter, { { "roomId", "880006" }, { "pcType", 3 } }).code, 1);
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QStringLiteral("880002"));
    QCOMPARE(requestFields(kLeave, { { "roomId", "880002" } }).code, 1);
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QString());
}

// The same account enters in all three rows and only pcType differs, so the answer to a second
// entry depends on the type sent with the request.
void TstDevRoomEntry::hostEnteringAgain_data()
{
    QTest::addColumn<int>("pcType");
    QTest::addColumn<int>("code");
    QTest::newRow("host") << 1 << int(VDevRoomCommands::kHostAgain);
    QTest::newRow("anchor") << 2 << int(VDevRoomCommands::kHostAgain);
    QTest::newRow("viewer") << 3 << 1;
}

// A host or anchor already counted in the room is told so with 52.
void TstDevRoomEntry::hostEnteringAgain()
{
    QFETCH(int, pcType);
    QFETCH(int, code);
    // The first entry is answered with 1 for every pcType; only a repeated one can give
    // kHostAgain.
    QCOMPARE(requestFields(kEnter, { { "roomId", "880002" }, { "pcType", pcType } }).code, 1);
    const KxServerResponse again = requestFields(kEnter, { { "roomId", "880002" }, { "pcType", pcType } });
    QCOMPARE(again.code, code);
    // kHostAgain is not a bare refusal: the reply still carries the room's data, and the user
    // stays counted in the room.
    QVERIFY(again.pbMsg);
    QCOMPARE(again.pbMsg->stringValue(QStringLiteral("unionId")), QStringLiteral("7001"));
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QStringLiteral("880002"));
}

// A wrong or empty password gives kWrongPassword here, where the entry itself answers kRoomLocked.
// A room without a password accepts any text, but the room has to exist.
void TstDevRoomEntry::checkPassword_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("right") << "880004" << kRoomPassword << 1;
    QTest::newRow("wrong") << "880004"
                           << "ROOM8888" << int(VDevRoomCommands::kWrongPassword);
    QTest::newRow("empty") << "880004"
                           << "" << int(VDevRoomCommands::kWrongPassword);
    QTest::newRow("room without password") << "880001"
                                           << "any" << 1;
    QTest::newRow("unknown room") << "999999"
                                  << "any" << int(VDevServer::kUnknownRoom);
}

// The check admits no one: the entry still needs the password.
void TstDevRoomEntry::checkPassword()
{
    QFETCH(QString, roomId);
    QFETCH(QString, password);
    QFETCH(int, code);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.checkPwd"), { { "roomId", roomId }, { "password", password } }).code,
             code);
    // Holds for the rows answered with 1 as well: the right password was confirmed, yet the user
    // is in no room.
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QString());
}

// The steps build on each other: leaving before any entry fails, one entry allows exactly one
// leave, and a repeated leave fails again.
void TstDevRoomEntry::leaveCodes()
{
    QCOMPARE(requestFields(kLeave, { { "roomId", "880001" } }).code, int(VDevRoomCommands::kNotInRoom));
    QCOMPARE(requestFields(kEnter, { { "roomId", "880001" }, { "pcType", 3 } }).code, 1);
    // Naming a room the user is not in is refused and must not end the stay in 880001, which the
    // next check confirms.
    QCOMPARE(requestFields(kLeave, { { "roomId", "880003" } }).code, int(VDevRoomCommands::kNotInRoom));
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QStringLiteral("880001"));
    QCOMPARE(requestFields(kLeave, { { "roomId", "880001" } }).code, 1);
    QCOMPARE(requestFields(kLeave, { { "roomId", "880001" } }).code, int(VDevRoomCommands::kNotInRoom));
    // By now the user is in no room; an empty room id must not count as a match for that and
    // answer 1.
    QCOMPARE(requestFields(kLeave, { { "roomId", "" } }).code, int(VDevRoomCommands::kNotInRoom));
}

// Each map holds only the fields worth checking for its room, not the whole reply, so a field left
// out of it is not compared.
void TstDevRoomEntry::liveData_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("live room") << "880001"
                               << QVariantMap {
                                      { "micAdminId", "10002" },          { "roomMode", "0" },
                                      { "liveUserId", "10002" },          { "fansGroupName", "%E6%BC%94%E7%A4%BA" },
                                      { "speakSwitch", "true" },          { "liveTime", "1765000000" },
                                      { "anchorLiveTime", "1765000060" }, { "talentTime", "300" }
                                  };
    QTest::newRow("union room") << "880002"
                                << QVariantMap { { "controlMicId", "10002" },
                                                 { "roomMode", "6" },
                                                 { "speakSwitch", "true" } };
    // An anchor's own room has the id LP followed by the user id: LP10002 names 10002 as its live
    // user. It has no microphone admin, which is expected as an empty string.
    QTest::newRow("anchor's own room") << "LP10002"
                                       << QVariantMap { { "liveUserId", "10002" },
                                                        { "roomMode", "0" },
                                                        { "micAdminId", "" } };
}

void TstDevRoomEntry::liveData()
{
    QFETCH(QString, roomId);
    QFETCH(QVariantMap, expected);
    const KxServerResponse reply
        = requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), { { "roomId", roomId } });
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    // All values are compared as text, so the switch is expected as "true" and the mode as its
    // digits. The first mismatch ends the slot.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(reply.pbMsg->stringValue(it.key()), it.value().toString());
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), { { "roomId", "999999" } }).code,
             int(VDevServer::kUnknownRoom));
}

// Room 880003 has both a fight and a multi-anchor session, 880001 has neither; the two commands
// refuse with a code of their own.
void TstDevRoomEntry::fightAndMultiAnchorData_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("fightCode");
    QTest::addColumn<int>("multiCode");
    QTest::newRow("room with a fight and a bomb") << "880003" << 1 << 1;
    QTest::newRow("plain live room") << "880001" << int(VDevLiveDataCommands::kNoFight)
                                     << int(VDevLiveDataCommands::kNotMultiAnchor);
}

void TstDevRoomEntry::fightAndMultiAnchorData()
{
    QFETCH(QString, roomId);
    QFETCH(int, fightCode);
    QFETCH(int, multiCode);
    const KxServerResponse fight
        = requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), { { "roomId", roomId } });
    QCOMPARE(fight.code, fightCode);
    // The message is read only after a code of 1, since a refusal need not carry one.
    if (fightCode == 1)
        QCOMPARE(fight.pbMsg->stringValue(QStringLiteral("roomId")), roomId);
    const KxServerResponse multi
        = requestFields(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"), { { "roomId", roomId } });
    QCOMPARE(multi.code, multiCode);
    // The bomb is part of the multi-anchor data, so the checks below are for rows that were
    // answered with it.
    if (multiCode != 1)
        return;
    const VProtoMsgPtr boom = multi.pbMsg->getMutableMessage(QStringLiteral("boomInfo"));
    QCOMPARE(boom->stringValue(QStringLiteral("userId")), QStringLiteral("10002"));
    QCOMPARE(boom->intValue(QStringLiteral("leftTime")), 30);
    QCOMPARE(boom->intValue(QStringLiteral("scoreLimit")), 5000);
}

namespace {
// One push the room is sent: its name, room and fields.
QVariantMap fightPush(const QString& name, const QVariantMap& fields, const QString& roomId = QStringLiteral("880001"))
{
    return { { "name", name }, { "roomId", roomId }, { "fields", fields } };
}

// In the rows below type 0 is an invitation sent, 2 one accepted and 3 one refused. The duration
// of 30 becomes the time of the fight once it is accepted.
QVariantMap invitePush(int type, const QString& roomId = QStringLiteral("880001"))
{
    return fightPush(QStringLiteral("LiveResult.InviteActionBroadcast"),
                     { { "inviterId", "10002" },
                       { "inviterName", "演示主播" },
                       { "inviteeId", "10006" },
                       { "inviteeName", "对战主播" },
                       { "type", type },
                       { "duration", 30 } },
                     roomId);
}

// Type 5 is used while the fight runs and 6 during the punishment; duration is the time left.
QVariantMap heartbeatPush(int type, int duration)
{
    return fightPush(QStringLiteral("LiveResult.FightHeartBeatBroadcast"),
                     { { "type", type }, { "duration", duration } });
}

// Type 6 ends the fight and starts a punishment of 60, 7 ends the punishment and 8 ends the fight
// early. Only type 6 has a countdown.
QVariantMap winPush(int type)
{
    return fightPush(QStringLiteral("LiveResult.FightWinInfoBroadcast"),
                     { { "type", type }, { "countDown", type == 6 ? 60 : 0 }, { "pkKillMomentEnd", 1 } });
}

// The push goes to 880001 whichever side it is about; the room in the fields names the side that
// has the total.
QVariantMap rankPush(const QString& roomId, int total)
{
    return fightPush(QStringLiteral("LiveResult.FightRankInfo"),
                     { { "roomId", roomId }, { "total", total }, { "killMomentStatus", 1 } });
}
} // namespace

// Each row is a sequence of pushes and the fight data expected after the last one. Where the code
// is kNoFight the four numbers are placeholders, which pushedFight() never fetches.
void TstDevRoomEntry::pushedFight_data()
{
    QTest::addColumn<QVariantList>("pushes");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("ownTotal");
    QTest::addColumn<int>("peerTotal");
    const int none = int(VDevLiveDataCommands::kNoFight);
    // A heartbeat only updates a fight that exists; it does not start one.
    QTest::newRow("heartbeat without a fight") << QVariantList { heartbeatPush(5, 20) } << none << 0 << 0 << 0 << 0;
    QTest::newRow("invitation only sent") << QVariantList { invitePush(0) } << none << 0 << 0 << 0 << 0;
    QTest::newRow("invitation refused") << QVariantList { invitePush(0), invitePush(3) } << none << 0 << 0 << 0 << 0;
    QTest::newRow("accepted") << QVariantList { invitePush(0), invitePush(2) } << 1 << 5 << 30 << 0 << 0;
    // An acceptance is enough to start the fight, even without the invitation before it. The time
    // is the one of the last heartbeat, 21, and not the 30 of the invitation.
    QTest::newRow("heartbeat moves the time")
        << QVariantList { invitePush(2), heartbeatPush(5, 29), heartbeatPush(5, 21) } << 1 << 5 << 21 << 0 << 0;
    // A total replaces the earlier one of its side: 800 and then 1200 give 1200, not 2000, while
    // the other side keeps its 300.
    QTest::newRow("ranks of both sides") << QVariantList { invitePush(2), rankPush("880001", 800),
                                                           rankPush("LP10006", 300), rankPush("880001", 1200) }
                                         << 1 << 5 << 30 << 1200 << 300;
    // Room 880002 is neither side of this fight, so its 900 must not reach either total.
    QTest::newRow("rank of a third room ignored")
        << QVariantList { invitePush(2), rankPush("880002", 900) } << 1 << 5 << 30 << 0 << 0;
    // The countdown of the result becomes the duration: type goes from 5 to 6 and the time from 30
    // to 60.
    QTest::newRow("result starts the punishment")
        << QVariantList { invitePush(2), winPush(6) } << 1 << 6 << 60 << 0 << 0;
    QTest::newRow("punishment heartbeat")
        << QVariantList { invitePush(2), winPush(6), heartbeatPush(6, 59) } << 1 << 6 << 59 << 0 << 0;
    QTest::newRow("punishment over") << QVariantList { invitePush(2), winPush(6), winPush(7) } << none << 0 << 0 << 0
                                     << 0;
    QTest::newRow("ended early") << QVariantList { invitePush(2), winPush(8) } << none << 0 << 0 << 0 << 0;
    QTest::newRow("anchor fled") << QVariantList {
        invitePush(2), fightPush(QStringLiteral("LiveResult.FleeFightBroadcast"), { { "userId", "10006" } })
    } << none << 0 << 0 << 0 << 0;
    // The state is kept by room: a fight pushed to 880002 must not appear in 880001.
    QTest::newRow("another room's fight") << QVariantList { invitePush(2, "880002") } << none << 0 << 0 << 0 << 0;
    // The second fight starts from zero; the 800 of the first must not be carried over.
    QTest::newRow("a second fight after the end")
        << QVariantList { invitePush(2), rankPush("880001", 800), winPush(8), invitePush(2) } << 1 << 5 << 30 << 0 << 0;
}

// The fight pushed to a room is the room's fight data until it ends.
void TstDevRoomEntry::pushedFight()
{
    QFETCH(QVariantList, pushes);
    QFETCH(int, code);
    for (const QVariant& value : pushes) {
        const QVariantMap push = value.toMap();
        // The pushes are handed to the fight state directly and in order, so no push connection is
        // needed and nothing has to be waited for.
        VDevFightState::notePush(*m_server, push.value("roomId").toString(), push.value("name").toString(),
                                 push.value("fields").toMap());
    }
    const KxServerResponse fight
        = requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), { { "roomId", "880001" } });
    QCOMPARE(fight.code, code);
    // Without a fight there is no fight data to read, so the slot stops before it touches the
    // message.
    if (code != 1)
        return;
    QFETCH(int, type);
    QFETCH(int, duration);
    QFETCH(int, ownTotal);
    QFETCH(int, peerTotal);
    QCOMPARE(fight.pbMsg->stringValue(QStringLiteral("roomId")), QStringLiteral("880001"));
    QCOMPARE(fight.pbMsg->stringValue(QStringLiteral("inviteeName")), QStringLiteral("对战主播"));
    // No push names this room as the other side's. It follows from the inviteeId: 10006 gives
    // LP10006.
    QCOMPARE(fight.pbMsg->stringValue(QStringLiteral("otherSideRoomId")), QStringLiteral("LP10006"));
    QCOMPARE(int(fight.pbMsg->intValue(QStringLiteral("type"))), type);
    QCOMPARE(int(fight.pbMsg->intValue(QStringLiteral("duration"))), duration);
    // Both sides are listed from the start, also before any rank push has come.
    QCOMPARE(fight.pbMsg->getFieldSize(QStringLiteral("list")), 2);
    QMap<QString, int> totals;
    for (const VProtoMsgPtr& side : fight.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")))
        totals.insert(side->stringValue(QStringLiteral("roomId")), int(side->intValue(QStringLiteral("total"))));
    // The default of -1 tells a side that is missing from the list from one whose total is 0.
    QCOMPARE(totals.value(QStringLiteral("880001"), -1), ownTotal);
    QCOMPARE(totals.value(QStringLiteral("LP10006"), -1), peerTotal);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
CV_TEST_MAIN(TstDevRoomEntry)
#include "tst_devroomentry.moc"
