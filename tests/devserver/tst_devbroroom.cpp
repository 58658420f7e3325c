// The brothers groups in a room on the local server: the summon card calls
// the group's online members outside the room and announces itself and the
// group's arrival to the room; a member entering one of the group's arrival
// rooms brings the arrival push.

#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "DevZipFrames.h"
#include "VDevAccounts.h"
#include "VDevBroRoomCommands.h"
#include "VDevFlashRoutes.h"
#include "VDevGiftSendRules.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevUserDataCommands.h"

#include <QImage>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
// The room is the place where the summon card is used. Of the pushes below, kSummonNotice goes to
// a called member elsewhere, while kUseSummon and kArrival go to the room.
const QString kRoom = QStringLiteral("880001");
const QString kSummon = QStringLiteral("BroGroupCmd.summonBro");
const QString kSummonNotice = QStringLiteral("BrotherGroupResult.summerBroBroadcast");
const QString kUseSummon = QStringLiteral("BrotherGroupResult.useSummonBroadcast");
const QString kArrival = QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast");

QStringList arrivedMembers(VProtoBufMessage& arrival)
{
    // Gives the ids in the order of the push. The tests ask with contains(), as the list may hold
    // further members of the room.
    QStringList ids;
    for (const VProtoMsgPtr& member : arrival.getMutableRepeatedPtrField(QStringLiteral("brotherList")))
        ids.append(member->stringValue(QStringLiteral("userId")));
    return ids;
}
} // namespace

// Sessions are opened on the server's accounts instead of by login, so several users can be online
// at once, each with a push link. The sessionId in the config then says which of them the next
// command speaks for. A test that expects silence lets the link settle before it looks.
class TstDevBroRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void summonRefused_data();
    void summonRefused();
    void summonCallsOnlineBrothers();
    void arrivalOnEntry_data();
    void arrivalOnEntry();
    void animations_data();
    void animations();

private:
    // A session of the user with its push link, counted in roomId ("" none).
    const VDevAccounts::Session* sessionIn(const QString& userId, const QString& roomId, PushLink& link);

    std::unique_ptr<VDevServer> m_server;
};

void TstDevBroRoom::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevBroRoom::cleanup()
{
    stopCommandServer(m_server);
}

const VDevAccounts::Session* TstDevBroRoom::sessionIn(const QString& userId, const QString& roomId, PushLink& link)
{
    // The session belongs to the server's accounts; the caller just reads its id and must not
    // delete it.
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    // Null stands for a session that was not opened as well as for a link that failed, so callers
    // check the result before they use the id.
    if (!session || !link.open(*m_server, session->id))
        return nullptr;
    // Places the user directly instead of through RoomCmd.enter, the command that arrivalOnEntry()
    // tests for its push. An empty room leaves the user online but in no room.
    if (!roomId.isEmpty())
        m_server->accounts().setUserRoom(userId, roomId);
    return session;
}

void TstDevBroRoom::summonRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<int>("forced"); // 1: the server's own rules
    QTest::addColumn<int>("code");
    // This user is in the room, so the missing group is the one reason for the refusal. The next
    // row turns it round: a member of B4001 who is outside.
    QTest::newRow("a user in no group") << "10005" << true << 1 << VDevUserDataCommands::kNoBroGroup;
    QTest::newRow("from outside the room") << "10001" << false << 1 << VDevBroRoomCommands::kNotInRoom;
    // Everything is in order for this caller, and the forced code must come back unchanged.
    QTest::newRow("forced refusal") << "10001" << true << 4001 << 4001;
}

// A refused summon pushes nothing to anyone.
void TstDevBroRoom::summonRefused()
{
    QFETCH(QString, user);
    QFETCH(bool, inRoom);
    QFETCH(int, forced);
    QFETCH(int, code);
    // The value 1 leaves the server's own rules in force; any other value is set as the answer to
    // the summon before it is sent.
    if (forced != 1)
        VDevGiftSendRules::setAnswer(*m_server, kSummon, forced, QStringLiteral("召唤令暂不可用"));
    PushLink caller;
    PushLink brother;
    const VDevAccounts::Session* session = sessionIn(user, inRoom ? kRoom : QString(), caller);
    QVERIFY(session);
    // 10003 is online in another room, the very member a successful summon would call, so an empty
    // link means something here.
    QVERIFY(sessionIn(QStringLiteral("10003"), QStringLiteral("880002"), brother));
    // Set after both sessions are open, so that the command goes out as the caller and not as the
    // brother.
    config()->setConfig(QStringLiteral("sessionId"), session->id);
    const KxServerResponse reply = requestFields(kSummon, { { "roomId", kRoom } });
    QCOMPARE(reply.code, code);
    QVERIFY(!reply.text.isEmpty());
    // A missing push can only be judged once the link has settled; a late one would otherwise go
    // unnoticed.
    QVERIFY(caller.settle(*m_server, session->id));
    // Rules out the two room pushes by name instead of asking for an empty link, since other
    // pushes may reach someone in a room.
    QVERIFY(!caller.pushNames().contains(kUseSummon));
    QVERIFY(!caller.pushNames().contains(kArrival));
    QVERIFY(brother.pushNames().isEmpty());
}

// 10001 summons B4001 in 880001: 10003 online in another room is called,
// 10002 in the same room is not; the room hears the card and the arrival.
void TstDevBroRoom::summonCallsOnlineBrothers()
{
    PushLink caller;
    PushLink away;
    PushLink here;
    const VDevAccounts::Session* session = sessionIn(QStringLiteral("10001"), kRoom, caller);
    QVERIFY(session);
    const VDevAccounts::Session* awaySession = sessionIn(QStringLiteral("10003"), QStringLiteral("880002"), away);
    QVERIFY(awaySession);
    // 10002 is in the group as well but already in the room, so this link must get the arrival
    // without the call.
    const VDevAccounts::Session* hereSession = sessionIn(QStringLiteral("10002"), kRoom, here);
    QVERIFY(hereSession);
    config()->setConfig(QStringLiteral("sessionId"), session->id);
    QCOMPARE(requestFields(kSummon, { { "roomId", kRoom } }).code, 1);

    // Pushes come in after the reply, so the check is repeated until the arrival is there or the
    // time runs out.
    QTRY_VERIFY(caller.pushNames().contains(kArrival));
    // The card must come directly before the arrival. indexOf() gives -1 for a missing card, which
    // would match an arrival at index 0; QVERIFY(used) below covers that case.
    QCOMPARE(caller.pushNames().indexOf(kUseSummon), caller.pushNames().indexOf(kArrival) - 1);
    const VProtoMsgPtr used = caller.last(kUseSummon);
    QVERIFY(used);
    QCOMPARE(used->stringValue(QStringLiteral("optUserId")), QStringLiteral("10001"));
    // In this push nickName holds the name of the group. The name of the user who summoned comes
    // in the arrival's senderName.
    QCOMPARE(used->stringValue(QStringLiteral("nickName")), QStringLiteral("演示兄弟团"));
    QCOMPARE(used->intValue(QStringLiteral("iconLevel")), 3);
    const VProtoMsgPtr arrival = caller.last(kArrival);
    QVERIFY(arrival);
    QCOMPARE(arrival->stringValue(QStringLiteral("groupName")), QStringLiteral("演示兄弟团"));
    QCOMPARE(arrival->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(arrival->intValue(QStringLiteral("level")), 3);
    QCOMPARE(arrival->stringValue(QStringLiteral("senderName")), QStringLiteral("演示观众"));
    // The default is the opposite of what is expected, so a field that was left out fails the
    // check. arrivalOnEntry() does the same the other way round with true.
    QCOMPARE(arrival->boolValue(QStringLiteral("isSummon"), false), true);
    QCOMPARE(arrival->intValue(QStringLiteral("summonCount")), 1);
    QCOMPARE(arrival->stringValue(QStringLiteral("flagEffect")), QStringLiteral("broflag01"));
    QVERIFY(arrivedMembers(*arrival).contains(QStringLiteral("10001")));

    // The whole list is compared: a member in 880002 gets the call and nothing else, not even the
    // arrival, which is for the room.
    QTRY_COMPARE(away.pushNames(), QStringList { kSummonNotice });
    const VProtoMsgPtr notice = away.last(kSummonNotice);
    QVERIFY(notice);
    // The notice describes three parties: the user who summoned, the group, and the room with its
    // anchor 10002, so the called member knows who calls and where to.
    const QMap<QString, QString> expected { { "userId", "10001" },         { "userHead", "/head/10001.png" },
                                            { "groupName", "演示兄弟团" }, { "nickName", "演示观众" },
                                            { "anchorId", "10002" },       { "roomId", kRoom },
                                            { "anchorName", "演示主播" } };
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(notice->stringValue(it.key()), it.value());
    // Settles first, because the next line checks that something did not come.
    QVERIFY(here.settle(*m_server, hereSession->id));
    QVERIFY(!here.pushNames().contains(kSummonNotice));
    QVERIFY(here.pushNames().contains(kArrival));
}

void TstDevBroRoom::arrivalOnEntry_data()
{
    QTest::addColumn<bool>("arrivals");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("pushed");
    // B4001 lists 880001 and LP10002 as its arrival rooms (imgroups.json).
    QTest::newRow("member into the arrival room") << true << "10001" << kRoom << true;
    // LP10002, 880001's live room, holds 880001's listed members.
    QTest::newRow("member into the live room") << true << "10001"
                                               << "LP10002" << true;
    QTest::newRow("member into another room") << true << "10001"
                                              << "880002" << false;
    QTest::newRow("user in no group") << true << "10005" << kRoom << false;
    QTest::newRow("member of a group without arrival rooms") << true << "10010" << kRoom << false;
    // The same user and room as in the first row, so the switch alone makes the difference.
    QTest::newRow("arrivals off") << false << "10001" << kRoom << false;
}

void TstDevBroRoom::arrivalOnEntry()
{
    QFETCH(bool, arrivals);
    QFETCH(QString, user);
    QFETCH(QString, room);
    QFETCH(bool, pushed);
    // Set before the entry, as it decides whether that entry brings a push.
    VDevBroRoomCommands::setArrivalOnEntry(*m_server, arrivals);
    PushLink link;
    // The user starts in no room, so the command below is a real first entry.
    const VDevAccounts::Session* session = sessionIn(user, QString(), link);
    QVERIFY(session);
    config()->setConfig(QStringLiteral("sessionId"), session->id);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", room } }).code, 1);
    QVERIFY(link.settle(*m_server, session->id));
    QCOMPARE(link.pushNames().contains(kArrival), pushed);
    if (!pushed)
        return;
    const VProtoMsgPtr arrival = link.last(kArrival);
    QVERIFY(arrival);
    QCOMPARE(arrival->boolValue(QStringLiteral("isSummon"), true), false);
    QCOMPARE(arrival->intValue(QStringLiteral("summonCount")), 0);
    // The name can be fixed because the rows that expect a push all use 10001.
    QCOMPARE(arrival->stringValue(QStringLiteral("senderName")), QStringLiteral("演示观众"));
    QCOMPARE(arrival->stringValue(QStringLiteral("flagEffect")), QStringLiteral("broflag01"));
    // The present members: the room's listed ones and the one who came.
    const QStringList members = arrivedMembers(*arrival);
    QVERIFY(members.contains(QStringLiteral("10001")));
    // No session was opened for 10002 in this test; this member is present through the room's own
    // list.
    QVERIFY(members.contains(QStringLiteral("10002")));
    // Entering again (already counted there) brings no second arrival.
    const int before = link.pushNames().count(kArrival);
    requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", room } });
    QVERIFY(link.settle(*m_server, session->id));
    QCOMPARE(link.pushNames().count(kArrival), before);
}

void TstDevBroRoom::animations_data()
{
    // The two paths differ in form: one has a doubled slash and no file ending, the other a plain
    // path to a zip. Both must be answered with an archive of frames.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("size");
    // The arrival flag lasts long enough for the overlay's fade (40 ms a frame).
    QTest::newRow("arrival flag") << "/res//app/logo/flash/broflag01"
                                  << "broflag01" << 100 << QSize(480, 240);
    // The summon card fills the notice's 375 x 500 at half size.
    QTest::newRow("summon card") << "/res/app/flash/app_148xdt_01.zip"
                                 << "app_148xdt_01" << 12 << QSize(750, 1000);
}

void TstDevBroRoom::animations()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(int, frames);
    QFETCH(QSize, size);
    // Built by hand and passed straight to the route, so no connection is involved and the server
    // started by init() is not asked.
    VDevHttpRequest request;
    request.method = QStringLiteral("GET");
    request.path = path;
    const VDevHttpReply reply = VDevFlashRoutes::answer(request);
    QCOMPARE(reply.status, 200);
    const QList<QImage> shown = zipFrames(reply.body, name);
    // Checked before the sizes, because an archive that could not be read would leave the loop
    // below with nothing to compare.
    QCOMPARE(shown.size(), frames);
    // Every frame is measured, not just the first.
    for (const QImage& frame : shown)
        QCOMPARE(frame.size(), size);
}

CV_TEST_MAIN(TstDevBroRoom)
#include "tst_devbroroom.moc"
