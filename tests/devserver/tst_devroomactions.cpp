/*
 * Checks how the local server answers room commands, by sending them as different demo users and
 * comparing the reply code, 1 for success and 386 for a missing right. Each data row runs against
 * its own server; loginAs() picks the user who sends next, and act() or send() carries the
 * request. Within one test the server keeps mic list, mutes, jobs, invitations and host seat
 * across logins, so many tests act as one user and look at the result as another. The order of
 * logins and actions is therefore part of what is tested.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevRoomActionCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"

#include <QHash>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

// The room actions of the local server: rights by the actor's job, the
// mic list, mutes and the room members' jobs.
namespace {
// The parts these accounts play in kRoom: 10002 has the anchor's rights, 10010 starts with job
// 401, and 10001 and 10003 start with job 30. Tests that change a job do so on their own server,
// so the next one finds these values again.
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kSimple = QStringLiteral("10003");
const QString kController = QStringLiteral("10010");
const QString kRoom = QStringLiteral("LP10002");

// An id that is not in the table gives an empty password, so a user added to these tests needs an
// entry here before loginAs() can use it.
QString demoPassword(const QString& userId)
{
    static const QHash<QString, QString> passwords { { kViewer, QStringLiteral("demo1234") },
                                                     { kAnchor, QStringLiteral("anchor1234") },
                                                     { kSimple, QStringLiteral("123456") },
                                                     { kController, QStringLiteral("demo5678") } };
    return passwords.value(userId);
}

// One case of the rights table, kept in a single column. The add helper fills it by position, so
// the order of the fields must match the order in its braces.
struct ActionRow
{
    QString actor;
    QString roomId;
    int actType;
    // Empty means that the request carries no targetId at all, see act().
    QString target;
    int code;
};
} // namespace

// Test columns need a type known to Qt's meta type system. The macro specialises a global
// template, so it stands outside the unnamed namespace, after the full definition of the struct.
Q_DECLARE_METATYPE(ActionRow)

class TstDevRoomActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rights_data();
    void rights();
    void micListFollowsActions();
    void muteAndForbidTime();
    void roomMember_data();
    void roomMember();
    void controllerGainsTheRight();
    void menuStanding();
    void connectMicCommands_data();
    void connectMicCommands();
    void sensitiveWord_data();
    void sensitiveWord();
    void holdUpAnswers_data();
    void holdUpAnswers();
    void unionQueue_data();
    void unionQueue();
    void hostSeat();
    void redPacketConfig_data();
    void redPacketConfig();

private:
    void loginAs(const QString& userId);
    KxServerResponse send(const QString& command, const QVariantMap& fields);
    // What position means depends on actType: for a mute (13) it is the number of seconds, for the
    // host seat (30) 1 takes and 0 leaves it. The default 2 suits the mic actions, whose list
    // entry then shows micType 2.
    KxServerResponse act(const QString& roomId, int actType, const QString& target, int position = 2);
    std::unique_ptr<VDevServer> m_server;
};

void TstDevRoomActions::initTestCase()
{
    initComlane();
}

// Logs nobody in; each test chooses its users through loginAs().
void TstDevRoomActions::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevRoomActions::cleanup()
{
    stopCommandServer(m_server);
}

// Logs in and counts the user in the test room, as a room entry does.
void TstDevRoomActions::loginAs(const QString& userId)
{
    // A second call within a test switches the sending user, while the server keeps what the
    // earlier user did. The room is set only after a successful login, since QVERIFY returns from
    // this function otherwise.
    QVERIFY(loginSession(userId, demoPassword(userId)));
    m_server->accounts().setUserRoom(userId, kRoom);
}

KxServerResponse TstDevRoomActions::send(const QString& command, const QVariantMap& fields)
{
    return requestFields(command, fields);
}

KxServerResponse TstDevRoomActions::act(const QString& roomId, int actType, const QString& target, int position)
{
    QVariantMap fields { { "roomId", roomId }, { "actType", actType }, { "position", position } };
    // Leaves the field out instead of sending it empty. The row "kick without target" depends on
    // this, and so do the tests that act on the sender without naming anyone.
    if (!target.isEmpty())
        fields.insert(QStringLiteral("targetId"), target);
    return send(QStringLiteral("RoomCmd.action"), fields);
}

void TstDevRoomActions::rights_data()
{
    QTest::addColumn<ActionRow>("row");
    // Takes the code as int so that plain numbers and the enum values of the command classes fit
    // in one column.
    const auto add
        = [](const char* name, const QString& actor, const QString& room, int type, const QString& target, int code) {
              QTest::newRow(name) << ActionRow { actor, room, type, target, code };
          };
    add("viewer queues self", kViewer, kRoom, 19, kViewer, 1);
    add("viewer leaves queue", kViewer, kRoom, 20, kViewer, 1);
    add("viewer downs self", kViewer, kRoom, 23, kViewer, 1);
    add("viewer applies", kViewer, kRoom, 3, kAnchor, 1);
    // Going up (1) needs the anchor's earlier request (7). No one sent it on this row's new
    // server, so the answer is kNotAsked and not a missing right.
    add("viewer goes up unasked", kViewer, kRoom, 1, kAnchor, VDevRoomActionCommands::kNotAsked);
    // The anchor has the right to forbid (11) and to double (9), so the refusal is about the
    // target: 10003 is not on the mic list. The viewer's row for type 9 gets 386 instead.
    add("anchor forbids off the list", kAnchor, kRoom, 11, kSimple, VDevRoomActionCommands::kNotOnMicList);
    add("anchor doubles off the list", kAnchor, kRoom, 9, kSimple, VDevRoomActionCommands::kNotOnMicList);
    // Types 19 and 23 succeed above when the viewer names himself; with someone else as target the
    // same types need a right he lacks.
    add("viewer queues another", kViewer, kRoom, 19, kSimple, 386);
    add("viewer holds down another", kViewer, kRoom, 23, kSimple, 386);
    add("viewer kicks", kViewer, kRoom, 15, kSimple, 386);
    add("viewer mutes", kViewer, kRoom, 13, kSimple, 386);
    add("viewer doubles", kViewer, kRoom, 9, kSimple, 386);
    add("viewer holds up", kViewer, kRoom, 24, kSimple, 386);
    // Agreeing (22) and refusing (26) count as a right given by an invitation; holdUpAnswers
    // covers the case where there is one.
    add("viewer agrees uninvited", kViewer, kRoom, 22, kViewer, 386);
    add("viewer refuses uninvited", kViewer, kRoom, 26, kViewer, 386);
    add("viewer clears mic list", kViewer, kRoom, 18, QString(), 386);
    add("viewer host mic", kViewer, kRoom, 30, kViewer, 386);
    add("viewer control mic", kViewer, kRoom, 31, QString(), 386);
    add("viewer room switch", kViewer, kRoom, 34, QString(), 386);
    add("anchor kicks", kAnchor, kRoom, 15, kSimple, 1);
    add("anchor mutes", kAnchor, kRoom, 13, kSimple, 1);
    add("anchor control mic", kAnchor, kRoom, 31, QString(), 1);
    // The anchor's right holds for his own room only: the same kick that passes in kRoom is
    // refused in LP10010.
    add("anchor of another room", kAnchor, QStringLiteral("LP10010"), 15, kSimple, 386);
    add("controller kicks", kController, kRoom, 15, kSimple, 1);
    // A controller may act on viewers but not on the anchor, although the previous row shows that
    // he has the right to kick.
    add("controller kicks the anchor", kController, kRoom, 15, kAnchor, 386);
    add("controller mutes the anchor", kController, kRoom, 13, kAnchor, 386);
    // Sent with position 2, this checks the right alone. With position 1 the same user would get
    // kHostSeatTaken, because 10002 holds that seat from the start, see hostSeat.
    add("union room host mic", kController, QStringLiteral("880002"), 30, kController, 1);
    add("union room viewer host mic", kViewer, QStringLiteral("880002"), 30, kViewer, 386);
    // The anchor may kick, so what is refused here is the incomplete request itself.
    add("kick without target", kAnchor, kRoom, 15, QString(), VDevRoomActionCommands::kBadAction);
    add("unknown room", kAnchor, QStringLiteral("LP99999"), 15, kSimple, VDevServer::kUnknownRoom);
    add("unknown type", kAnchor, kRoom, 77, kSimple, VDevRoomActionCommands::kBadAction);
}

void TstDevRoomActions::rights()
{
    QFETCH(ActionRow, row);
    loginAs(row.actor);
    const KxServerResponse reply = act(row.roomId, row.actType, row.target);
    QCOMPARE(reply.code, row.code);
    // Refusals for a missing right share one text for the user; the other codes are compared
    // without theirs.
    if (row.code == 386)
        QCOMPARE(reply.text, QStringLiteral("没有权限"));
}

// Apply, accept, confirm, forbid, double and disconnect, read back through the mic list.
void TstDevRoomActions::micListFollowsActions()
{
    loginAs(kViewer);
    // The viewer applies to the anchor. A second application finds the first one waiting and is
    // refused, so the list never gets two entries for him.
    QCOMPARE(act(kRoom, 3, kAnchor, 2).code, 1);
    QCOMPARE(act(kRoom, 3, kAnchor, 2).code, VDevRoomActionCommands::kAlreadyQueued);
    // Having applied is not enough to go up; the anchor has to answer with 7 first.
    QCOMPARE(act(kRoom, 1, kAnchor, 2).code, VDevRoomActionCommands::kNotAsked);
    loginAs(kAnchor);
    // The anchor accepts, then forbids and doubles. The last two work now because the viewer is on
    // the list, unlike in the "off the list" rows of the rights table.
    QCOMPARE(act(kRoom, 7, kViewer, 2).code, 1);
    QCOMPARE(act(kRoom, 11, kViewer, 2).code, 1);
    QCOMPARE(act(kRoom, 9, kViewer, 2).code, 1);
    loginAs(kViewer);
    // The same request that was refused before the anchor's 7 now succeeds, and repeating it gives
    // kAlreadyOnMic.
    QCOMPARE(act(kRoom, 1, kAnchor, 2).code, 1);
    QCOMPARE(act(kRoom, 1, kAnchor, 2).code, VDevRoomActionCommands::kAlreadyOnMic);
    KxServerResponse list = send(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), { { "roomId", kRoom } });
    QCOMPARE(list.code, 1);
    QList<VProtoMsgPtr> entries = list.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->stringValue("userId"), kViewer);
    // State of the entry after the whole sequence: confirmed, with the time as it stands after the
    // doubling. The anchor's forbid was set before the viewer went up and has to survive that
    // step.
    QCOMPARE(entries.first()->intValue("status"), 2);
    QCOMPARE(entries.first()->intValue("micType"), 2);
    QCOMPARE(entries.first()->intValue("micTime"), 600);
    QVERIFY(entries.first()->boolValue("anchorForbidMic"));
    // The viewer ends the connection himself, naming himself as target. The entry is removed, not
    // just marked, so the list is empty again.
    QCOMPARE(act(kRoom, 2, kViewer, 2).code, 1);
    list = send(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), { { "roomId", kRoom } });
    QCOMPARE(list.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")).size(), 0);
}

// A mute has to show in two places, the user info and the IM group, and lifting it has to clear
// both.
void TstDevRoomActions::muteAndForbidTime()
{
    loginAs(kAnchor);
    const QVariantMap who { { "userId", kViewer }, { "roomId", kRoom } };
    // The user has to start at 0, otherwise the value read after the mute would prove nothing.
    QCOMPARE(send(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), who).pbMsg->intValue("forbidTime"), 0);
    QCOMPARE(act(kRoom, 13, kViewer, 60).code, 1);
    const qint64 left = send(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), who).pbMsg->intValue("forbidTime");
    // The time counts down, so anything from 1 to 60 passes for a mute of 60 seconds.
    QVERIFY2(left > 0 && left <= 60, qPrintable(QString::number(left)));
    // The room's IM group refuses the muted user's lines as well, there only.
    QVERIFY(m_server->im().isMuted(kRoom, kViewer));
    QVERIFY(!m_server->im().isMuted(QStringLiteral("880001"), kViewer));
    const QVariantMap elsewhere { { "userId", kViewer }, { "roomId", QStringLiteral("880001") } };
    // The mute belongs to the room: the same user reads 0 when asked about in 880001.
    QCOMPARE(send(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), elsewhere).pbMsg->intValue("forbidTime"), 0);
    QCOMPARE(act(kRoom, 14, kViewer, 0).code, 1);
    QCOMPARE(send(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), who).pbMsg->intValue("forbidTime"), 0);
    QVERIFY(!m_server->im().isMuted(kRoom, kViewer));
}

// Only two jobs can be given here, 401 to set a controller and 1000 to take the job away.
void TstDevRoomActions::roomMember_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<int>("jobId");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("code");
    QTest::newRow("anchor sets") << kAnchor << 401 << kViewer << 1;
    // Unsetting succeeds even though the viewer was no controller before, so the command may be
    // repeated.
    QTest::newRow("anchor unsets") << kAnchor << 1000 << kViewer << 1;
    QTest::newRow("viewer sets") << kViewer << 401 << kSimple << 386;
    // The anchor has the right, so another job id is refused as a bad request and not with 386.
    QTest::newRow("other job") << kAnchor << 1 << kViewer << int(VDevRoomActionCommands::kBadAction);
    QTest::newRow("unknown user") << kAnchor << 401 << QStringLiteral("99999")
                                  << int(VDevRoomActionCommands::kUnknownUser);
}

void TstDevRoomActions::roomMember()
{
    QFETCH(QString, actor);
    QFETCH(int, jobId);
    QFETCH(QString, target);
    QFETCH(int, code);
    loginAs(actor);
    const KxServerResponse reply = send(QStringLiteral("RoomCmd.setRoomMember"),
                                        { { "roomId", kRoom }, { "targetId", target }, { "jobId", jobId } });
    QCOMPARE(reply.code, code);
}

// Set as controller, a viewer may kick; unset, the right is gone.
void TstDevRoomActions::controllerGainsTheRight()
{
    loginAs(kAnchor);
    // Sends with whichever user is logged in, so the anchor has to be logged in before each call.
    const auto setJob = [this](int jobId) {
        return send(QStringLiteral("RoomCmd.setRoomMember"),
                    { { "roomId", kRoom }, { "targetId", kViewer }, { "jobId", jobId } })
            .code;
    };
    QCOMPARE(setJob(401), 1);
    loginAs(kViewer);
    QCOMPARE(act(kRoom, 15, kSimple, 0).code, 1);
    loginAs(kAnchor);
    QCOMPARE(setJob(1000), 1);
    loginAs(kViewer);
    // The right is looked up when the action arrives: the same kick by the same user is refused as
    // soon as the job is gone.
    QCOMPARE(act(kRoom, 15, kSimple, 0).code, 386);
}

// What the online list's menu reads: the friend standing to the caller, the
// user's job in the room and the caller's close-friend mark; the member
// pages carry the same job and the user's own fields.
void TstDevRoomActions::menuStanding()
{
    // Gives friend, jobId and isCloseFriend as one list. A failed request gives a list with just
    // the code, so the comparison fails and prints that code.
    const auto standing = [this](const QString& userId) {
        const KxServerResponse reply
            = send(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", userId }, { "roomId", kRoom } });
        return reply.code == 1
            ? QVariantList { int(reply.pbMsg->intValue("friend")), int(reply.pbMsg->intValue("jobId")),
                             reply.pbMsg->boolValue("isCloseFriend") }
            : QVariantList { reply.code };
    };
    loginAs(kViewer);
    // Seen by the viewer: 1 is a friend, 2 a stranger and 0 the viewer himself. The anchor's jobId
    // is 30 like a plain member's; 401 marks the controller.
    QCOMPARE(standing(kAnchor), (QVariantList { 1, 30, false }));
    QCOMPARE(standing(kSimple), (QVariantList { 1, 30, true }));
    QCOMPARE(standing(kController), (QVariantList { 2, 401, false }));
    QCOMPARE(standing(kViewer), (QVariantList { 0, 30, false }));
    // A friend request changes the standing on both sides: the sender's view goes from 2 to 3, and
    // the receiver sees 4 for the sender.
    QCOMPARE(send(QStringLiteral("MyCmd.addFriend"), { { "friendId", kController } }).code, 1);
    QCOMPARE(standing(kController), (QVariantList { 3, 401, false }));
    loginAs(kController);
    QCOMPARE(standing(kViewer), (QVariantList { 4, 30, false }));
    loginAs(kAnchor);
    QCOMPARE(send(QStringLiteral("RoomCmd.setRoomMember"),
                  { { "roomId", kRoom }, { "targetId", kSimple }, { "jobId", 401 } })
                 .code,
             1);
    loginAs(kViewer);
    // The new job shows up while the friend standing and the close-friend mark stay as they were.
    QCOMPARE(standing(kSimple), (QVariantList { 1, 401, true }));
    const KxServerResponse page
        = send(QStringLiteral("RoomCmd.getOnlineMembers"), { { "roomId", kRoom }, { "start", 1 }, { "end", 31 } });
    QCOMPARE(page.code, 1);
    // Indexed by id, since the order of the page does not matter here.
    QHash<QString, VProtoMsgPtr> members;
    for (const VProtoMsgPtr& member : page.pbMsg->getMutableRepeatedPtrField(QStringLiteral("members")))
        members.insert(member->stringValue(QStringLiteral("memberId")), member);
    // Needed before the lookups below, because value() gives a null pointer for an id that is not
    // on the page.
    QVERIFY(members.contains(kSimple) && members.contains(kAnchor));
    QCOMPARE(members.value(kSimple)->intValue(QStringLiteral("jobId")), 401);
    QCOMPARE(members.value(kAnchor)->intValue(QStringLiteral("anchorLevel")), 12);
}

void TstDevRoomActions::connectMicCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("code");
    QTest::newRow("refuse") << "LiveRoomCmd.refuseConnectMic" << QVariantMap { { "inviterId", kAnchor } } << 1;
    // No user has the id "x", so the inviter is checked before the refusal is accepted.
    QTest::newRow("refuse unknown") << "LiveRoomCmd.refuseConnectMic" << QVariantMap { { "inviterId", "x" } }
                                    << int(VDevRoomActionCommands::kUnknownUser);
    QTest::newRow("repaired") << "LiveRoomCmd.reparedConnectMic" << QVariantMap { { "inviteeId", kAnchor } } << 1;
    QTest::newRow("friends") << "LiveRoomCmd.getSelectedConnectMicFriendList" << QVariantMap() << 1;
}

void TstDevRoomActions::connectMicCommands()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(int, code);
    loginAs(kViewer);
    const KxServerResponse reply = send(command, fields);
    QCOMPARE(reply.code, code);
    // A successful answer has to carry a message, even for commands that have little to report.
    if (code == 1)
        QVERIFY(reply.pbMsg);
}

void TstDevRoomActions::sensitiveWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("clean") << QStringLiteral("你好") << false;
    QTest::newRow("sensitive") << QStringLiteral("这是违禁内容") << true;
    QTest::newRow("second word") << QStringLiteral("含有敏感词") << true;
}

void TstDevRoomActions::sensitiveWord()
{
    QFETCH(QString, text);
    QFETCH(bool, flagged);
    loginAs(kViewer);
    const KxServerResponse reply = send(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"),
                                        { { "checkContent", text }, { "sourceType", 3 } });
    // Flagged text is no error: the code is 1 either way and the verdict is in "data".
    QCOMPARE(reply.code, 1);
    QCOMPARE(reply.pbMsg->boolValue(QStringLiteral("data")), flagged);
}

// Agreeing to or refusing a hold-up is open only to the invited user, in the
// room of the invitation, once: either answer ends the invitation.
void TstDevRoomActions::holdUpAnswers_data()
{
    // Each row gives one answer first and keeps the other for later, so both are tried as first
    // answer, as repeat and after a new invitation.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("otherAnswer");
    QTest::newRow("agree") << 22 << 26;
    QTest::newRow("refuse") << 26 << 22;
}

void TstDevRoomActions::holdUpAnswers()
{
    QFETCH(int, answer);
    QFETCH(int, otherAnswer);
    // loginAs() puts the users into kRoom, yet the actions name 880002. For room actions the
    // roomId of the request decides, not the room the user is in.
    const QString union1 = QStringLiteral("880002");
    loginAs(kController);
    QCOMPARE(act(union1, 24, kSimple).code, 1);
    // Someone else answers, naming the invited user as target: the actor counts.
    loginAs(kViewer);
    QCOMPARE(act(union1, answer, kSimple).code, 386);
    loginAs(kSimple);
    // The right user in the wrong room. The success in the next line shows that neither this
    // attempt nor the stranger's used up the invitation.
    QCOMPARE(act(kRoom, answer, kSimple).code, 386);
    QCOMPARE(act(union1, answer, kSimple).code, 1);
    QCOMPARE(act(union1, answer, kSimple).code, 386);
    // The first answer ended the invitation for both types, so a user who agreed cannot refuse
    // afterwards, nor the other way round.
    QCOMPARE(act(union1, otherAnswer, kSimple).code, 386);
    // A new invitation opens the answer again.
    loginAs(kController);
    QCOMPARE(act(union1, 24, kSimple).code, 1);
    loginAs(kSimple);
    QCOMPARE(act(union1, otherAnswer, kSimple).code, 1);
}

void TstDevRoomActions::unionQueue_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("hostLeavesFirst");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The room starts with 10002 on its host seat, which is why "host seated" needs no
    // preparation.
    const QString union1 = QStringLiteral("880002");
    QTest::newRow("union anchor, host seated") << kController << union1 << false << 1 << QString();
    QTest::newRow("union owner, host seated") << kAnchor << union1 << false << 1 << QString();
    QTest::newRow("not of the union") << kViewer << union1 << false << int(VDevRoomActionCommands::kNotUnionAnchor)
                                      << QStringLiteral("您不是该公会的主播，不能申请排麦");
    // Both conditions fail in this row, and the answer names the union. Membership is thus checked
    // before the host seat.
    QTest::newRow("not of the union, no host")
        << kSimple << union1 << true << int(VDevRoomActionCommands::kNotUnionAnchor)
        << QStringLiteral("您不是该公会的主播，不能申请排麦");
    // Same empty seat, but the actor belongs to the union, so the missing host is what stops him.
    QTest::newRow("mode 6 without host") << kController << union1 << true << int(VDevRoomActionCommands::kNoHost)
                                         << QStringLiteral("没有主持人，不能申请排麦");
    // Without a union neither condition applies, and a plain viewer may queue.
    QTest::newRow("room of no union") << kViewer << QStringLiteral("880001") << false << 1 << QString();
}

// Queueing oneself (19) in a union room: the union's anchors only, and in a
// mode-6 room only while the host seat is held.
void TstDevRoomActions::unionQueue()
{
    QFETCH(QString, actor);
    QFETCH(QString, roomId);
    QFETCH(bool, hostLeavesFirst);
    QFETCH(int, code);
    QFETCH(QString, text);
    // The seat can be emptied only by its holder, so the anchor logs in and leaves it (position 0)
    // before the actor of the row takes over.
    if (hostLeavesFirst) {
        loginAs(kAnchor);
        QCOMPARE(act(roomId, 30, QString(), 0).code, 1);
    }
    loginAs(actor);
    // Sent without a target: queueing works on the sender, so no targetId is needed.
    const KxServerResponse reply = act(roomId, 19, QString());
    QCOMPARE(reply.code, code);
    if (code != 1)
        QCOMPARE(reply.text, text);
}

// The host seat (30) of the union room: one holder at a time; the live data
// names who holds it.
void TstDevRoomActions::hostSeat()
{
    const QString union1 = QStringLiteral("880002");
    // Reads the holder from the live room data; an empty string means that the seat is free. Any
    // logged-in user of this test can ask.
    const auto host = [this, &union1] {
        return send(QStringLiteral("LiveRoomCmd.getLiveRoomData"), { { "roomId", union1 } })
            .pbMsg->stringValue(QStringLiteral("micAdminId"));
    };
    loginAs(kController);
    QCOMPARE(host(), kAnchor);
    // The controller has the right to the host mic, so he is refused only because the anchor is
    // seated.
    KxServerResponse reply = act(union1, 30, QString(), 1);
    QCOMPARE(reply.code, int(VDevRoomActionCommands::kHostSeatTaken));
    QCOMPARE(reply.text, QStringLiteral("主持人位置已有人"));
    // Leaving a seat one does not hold changes nothing.
    QCOMPARE(act(union1, 30, QString(), 0).code, 1);
    QCOMPARE(host(), kAnchor);
    loginAs(kAnchor);
    // Leaving by the holder does empty the seat, unlike the controller's attempt above, and the
    // controller can then take it.
    QCOMPARE(act(union1, 30, QString(), 0).code, 1);
    QCOMPARE(host(), QString());
    loginAs(kController);
    QCOMPARE(act(union1, 30, QString(), 1).code, 1);
    QCOMPARE(host(), kController);
    // Taking it again is no change.
    QCOMPARE(act(union1, 30, QString(), 1).code, 1);
    loginAs(kAnchor);
    // Having held the seat before gives no claim: the anchor is refused like anyone else while the
    // controller sits there.
    QCOMPARE(act(union1, 30, QString(), 1).code, int(VDevRoomActionCommands::kHostSeatTaken));
    // Without the right the seat is not reached at all.
    loginAs(kViewer);
    // The seat is taken at this point, yet the answer is 386 and not kHostSeatTaken, so the right
    // is checked first.
    QCOMPARE(act(union1, 30, QString(), 1).code, 386);
    loginAs(kController);
    QCOMPARE(act(union1, 30, QString(), 0).code, 1);
    QCOMPARE(host(), QString());
    loginAs(kAnchor);
    QCOMPARE(act(union1, 30, QString(), 1).code, 1);
    QCOMPARE(host(), kAnchor);
}

void TstDevRoomActions::redPacketConfig_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<QString>("anchor");
    // 880001 leads to the anchor 10002 and his nickname.
    QTest::newRow("in an anchor's room") << QStringLiteral("880001") << kAnchor << QStringLiteral("演示主播");
    QTest::newRow("in no room") << QString() << QString() << QString();
}

// The envelope kinds and delays, with the anchor of the caller's room.
void TstDevRoomActions::redPacketConfig()
{
    QFETCH(QString, roomId);
    QFETCH(QString, anchorId);
    QFETCH(QString, anchor);
    loginAs(kViewer);
    // Replaces the room that loginAs() has just set; an empty id takes the user out of any room.
    m_server->accounts().setUserRoom(kViewer, roomId);
    const KxServerResponse reply = send(QStringLiteral("RedPacketCmd.getRedPacketConfig"), {});
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    const QList<VProtoMsgPtr> kinds = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    // Kinds and delays are the same for both rows; only the two anchor fields checked at the end
    // depend on the room.
    QCOMPARE(kinds.size(), 7);
    QCOMPARE(kinds.first()->intValue("value"), 520);
    // First and last entry are compared as well as the count, which pins the order of the list.
    QCOMPARE(kinds.last()->stringValue("moral"), QStringLiteral("土豪驾到"));
    QVERIFY(kinds.last()->boolValue("sendAll"));
    const QList<VProtoMsgPtr> delays = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("timeList"));
    QCOMPARE(delays.size(), 4);
    QCOMPARE(delays.at(1)->intValue("time"), 30);
    QCOMPARE(reply.pbMsg->stringValue("anchorId"), anchorId);
    QCOMPARE(reply.pbMsg->stringValue("anchor"), anchor);
}

CV_TEST_MAIN(TstDevRoomActions)
#include "tst_devroomactions.moc"
