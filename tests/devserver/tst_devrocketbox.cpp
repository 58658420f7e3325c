// The rocket boxes of the local server: the demo queue of 880001 (also as
// its anchor's live room), the open rules (only the head box of the
// session's own room, whatever room the request names, before its time is
// up, once per user), a box whose time is up leaving the queue, the room push
// of a new queue and the box animation.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "DevZipFrames.h"
#include "VDevAccounts.h"
#include "VDevRocketBoxCommands.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QImage>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
// The tests ask for a room's box state with kInfo and open a box with kOpen; kUser is the account
// that init() logs in.
const QString kInfo = QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo");
const QString kOpen = QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox");
const QString kUser = QStringLiteral("10001");

// Builds one queue entry in the form setBoxes() takes. overTime is the box's time in seconds:
// newQueueTellsTheRoom gives its head box 45 and, after a wait of up to 15 s, still accepts
// anything above 30. The award (2 pieces, worth 20) differs from the demo box's award that
// openRules compares.
QVariantMap box(const QString& boxId, int overTime, const QString& giftId = QStringLiteral("G01"))
{
    return { { QStringLiteral("boxId"), boxId },
             { QStringLiteral("overTime"), overTime },
             { QStringLiteral("award"),
               QVariantMap { { QStringLiteral("giftId"), giftId },
                             { QStringLiteral("count"), 2 },
                             { QStringLiteral("worth"), 20 } } } };
}

// Sends the open request as the user of the current session. The roomId only travels along, so
// callers place the user with setUserRoom() first.
KxServerResponse openBox(const QString& roomId, const QString& boxId)
{
    return requestFields(kOpen, { { QStringLiteral("roomId"), roomId }, { QStringLiteral("boxId"), boxId } });
}

// Polled by boxWhoseTimeIsUpLeaves. A room without boxes reports an empty boxId, so a reply
// without a message gets its own text here; a failed comparison then shows which of the two
// happened.
QString headOf(const QString& roomId)
{
    const KxServerResponse info = requestFields(kInfo, { { QStringLiteral("roomId"), roomId } });
    return info.pbMsg ? info.pbMsg->stringValue(QStringLiteral("boxId")) : QStringLiteral("<no reply>");
}
} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row gets its own server. The
// rules test relies on that: its first two rows open the same box as the same user, which on one
// shared server would end in kBoxOpened.
class TstDevRocketBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void queueOfTheRoom_data();
    void queueOfTheRoom();
    void openRules_data();
    void openRules();
    void openedOncePerUser();
    void boxWhoseTimeIsUpLeaves();
    void newQueueTellsTheRoom();
    void animation();

private:
    // Filled by init() and handed to stopCommandServer() by cleanup().
    std::unique_ptr<VDevServer> m_server;
};

void TstDevRocketBox::initTestCase()
{
    initComlane();
}

// The server has to run before the login. Afterwards requests go out as 10001 until a test puts
// another session into the config.
void TstDevRocketBox::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kUser, QStringLiteral("demo1234")));
}

// Qt Test calls this after a failed row too, so the next init() does not find the old server still
// running.
void TstDevRocketBox::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevRocketBox::queueOfTheRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("boxNum");
    QTest::addColumn<QString>("boxId");
    QTest::newRow("demo room") << "880001" << 1 << 2 << "RB880001-1";
    // The live room has to show the same count and the same head box as 880001, since both ids
    // stand for one queue.
    QTest::newRow("live room of the demo room") << "LP10002" << 1 << 2 << "RB880001-1";
    // A known room without boxes is a successful answer with count 0; the unknown room in the next
    // row is refused with a code.
    QTest::newRow("room without boxes") << "880002" << 1 << 0 << "";
    QTest::newRow("unknown room") << "889999" << int(VDevServer::kUnknownRoom) << 0 << "";
}

void TstDevRocketBox::queueOfTheRoom()
{
    QFETCH(QString, roomId);
    QFETCH(int, code);
    QFETCH(int, boxNum);
    QFETCH(QString, boxId);
    const KxServerResponse info = requestFields(kInfo, { { QStringLiteral("roomId"), roomId } });
    QCOMPARE(info.code, code);
    // The refused row ends here, before anything is read from its message.
    if (code != 1)
        return;
    QCOMPARE(int(info.pbMsg->intValue(QStringLiteral("boxNum"))), boxNum);
    QCOMPARE(info.pbMsg->stringValue(QStringLiteral("boxId")), boxId);
    QVERIFY(!info.pbMsg->boolValue(QStringLiteral("isOpen"), true));
    const int overTime = int(info.pbMsg->intValue(QStringLiteral("overTime")));
    // The time left shrinks while the test runs, so a range is accepted: 801 to 900 for the demo
    // queue. An empty queue has to report exactly 0.
    QVERIFY2(boxNum == 0 ? overTime == 0 : overTime > 800 && overTime <= 900, qPrintable(QString::number(overTime)));
}

// The session's room decides, never the request's "roomId".
void TstDevRocketBox::openRules_data()
{
    QTest::addColumn<QString>("userRoom");
    QTest::addColumn<QString>("requestRoom");
    QTest::addColumn<QString>("boxId");
    QTest::addColumn<int>("code");
    QTest::newRow("head box of the own room") << "880001"
                                              << "880001"
                                              << "RB880001-1" << 1;
    QTest::newRow("through the anchor's live room") << "LP10002"
                                                    << "LP10002"
                                                    << "RB880001-1" << 1;
    // The box exists in 880001, but the user sits in 880002, which has no boxes. The lookup in the
    // user's room therefore finds nothing, although the request names the right room.
    QTest::newRow("another room's box, its room named") << "880002"
                                                        << "880001"
                                                        << "RB880001-1" << int(VDevRocketBoxCommands::kNoSuchBox);
    // An empty userRoom means the user is in no room. That has its own code, so it can be told
    // from a box that was not found.
    QTest::newRow("in no room") << ""
                                << "880001"
                                << "RB880001-1" << int(VDevRocketBoxCommands::kNotInRoom);
    // RB880001-2 is in the queue, as boxNum 2 shows, yet it gets the same code as a missing box as
    // long as it waits behind the head.
    QTest::newRow("a waiting box, not the head") << "880001"
                                                 << "880001"
                                                 << "RB880001-2" << int(VDevRocketBoxCommands::kNoSuchBox);
    QTest::newRow("no box id") << "880001"
                               << "880001"
                               << "" << int(VDevRocketBoxCommands::kNoSuchBox);
}

void TstDevRocketBox::openRules()
{
    QFETCH(QString, userRoom);
    QFETCH(QString, requestRoom);
    QFETCH(QString, boxId);
    QFETCH(int, code);
    // Places the user on the server directly, without an enter command. It has to precede
    // openBox(), which is judged by this room.
    m_server->accounts().setUserRoom(kUser, userRoom);
    const KxServerResponse reply = openBox(requestRoom, boxId);
    QCOMPARE(reply.code, code);
    if (code != 1)
        return;
    // A successful open hands out the demo box's award: 3 pieces of G01, worth 30 together.
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("giftId")), QStringLiteral("G01"));
    QCOMPARE(int(reply.pbMsg->intValue(QStringLiteral("count"))), 3);
    QCOMPARE(int(reply.pbMsg->intValue(QStringLiteral("worth"))), 30);
}

// Opening is remembered per user and does not remove the box: after the first user's open it is
// still the head, and the second user can open it.
void TstDevRocketBox::openedOncePerUser()
{
    m_server->accounts().setUserRoom(kUser, QStringLiteral("880001"));
    QCOMPARE(openBox(QStringLiteral("880001"), QStringLiteral("RB880001-1")).code, 1);
    const KxServerResponse again = openBox(QStringLiteral("880001"), QStringLiteral("RB880001-1"));
    QCOMPARE(again.code, int(VDevRocketBoxCommands::kBoxOpened));
    // The state tells this user the box is open; another user may still open it.
    const KxServerResponse info = requestFields(kInfo, { { QStringLiteral("roomId"), QStringLiteral("880001") } });
    QVERIFY(info.pbMsg->boolValue(QStringLiteral("isOpen")));
    // Changes the sending user by swapping the session id in the client's config. The server keeps
    // running, so what 10001 did before still counts.
    config()->setConfig(QStringLiteral("sessionId"), m_server->accounts().openSession(QStringLiteral("10010"))->id);
    m_server->accounts().setUserRoom(QStringLiteral("10010"), QStringLiteral("880001"));
    QVERIFY(!requestFields(kInfo, { { QStringLiteral("roomId"), QStringLiteral("880001") } })
                 .pbMsg->boolValue(QStringLiteral("isOpen"), true));
    QCOMPARE(openBox(QStringLiteral("880001"), QStringLiteral("RB880001-1")).code, 1);
}

void TstDevRocketBox::boxWhoseTimeIsUpLeaves()
{
    const QString room = QStringLiteral("880003");
    m_server->accounts().setUserRoom(kUser, room);
    // A runs out after 1 second. B's 60 seconds outlast the wait of at most 15, so B is still open
    // for the checks that follow.
    VDevRocketBoxCommands::setBoxes(*m_server, room, { box(QStringLiteral("A"), 1), box(QStringLiteral("B"), 60) });
    QTRY_COMPARE_WITH_TIMEOUT(headOf(room), QStringLiteral("B"), 15000);
    // A box whose time is up is refused like one that never existed, and the count below no longer
    // includes it.
    QCOMPARE(openBox(room, QStringLiteral("A")).code, int(VDevRocketBoxCommands::kNoSuchBox));
    const KxServerResponse info = requestFields(kInfo, { { QStringLiteral("roomId"), room } });
    QCOMPARE(int(info.pbMsg->intValue(QStringLiteral("boxNum"))), 1);
    QCOMPARE(openBox(room, QStringLiteral("B")).code, 1);
    // An empty list clears the queue, so the room reports 0 boxes although B still had time left.
    VDevRocketBoxCommands::setBoxes(*m_server, room, {});
    QCOMPARE(
        int(requestFields(kInfo, { { QStringLiteral("roomId"), room } }).pbMsg->intValue(QStringLiteral("boxNum"))), 0);
}

// Two users listen, one in the room that gets the queue and one in another room; only the first
// may hear of it.
void TstDevRocketBox::newQueueTellsTheRoom()
{
    VDevAccounts& accounts = m_server->accounts();
    PushLink inRoom;
    PushLink elsewhere;
    QVERIFY(inRoom.open(*m_server, accounts.openSession(QStringLiteral("10003"))->id));
    const QString otherSession = accounts.openSession(QStringLiteral("10006"))->id;
    QVERIFY(elsewhere.open(*m_server, otherSession));
    // Both users need their rooms before setBoxes() runs, because the push goes out by the room a
    // user is in.
    accounts.setUserRoom(QStringLiteral("10003"), QStringLiteral("880003"));
    accounts.setUserRoom(QStringLiteral("10006"), QStringLiteral("880002"));
    VDevRocketBoxCommands::setBoxes(*m_server, QStringLiteral("880003"),
                                    { box(QStringLiteral("C"), 45), box(QStringLiteral("D"), 45) });
    // Compares the whole list of names, so a second push, for instance one for each box, would
    // fail here.
    QTRY_COMPARE_WITH_TIMEOUT(inRoom.pushNames(), QStringList { "ActivityResult.RoomACRocketBoxInfoVo" }, 15000);
    const VProtoMsgPtr push = PushLink::parsed(inRoom.pushes().first());
    QCOMPARE(int(push->intValue(QStringLiteral("boxNum"))), 2);
    QCOMPARE(push->stringValue(QStringLiteral("boxId")), QStringLiteral("C"));
    QVERIFY(!push->boolValue(QStringLiteral("isOpen"), true));
    const int overTime = int(push->intValue(QStringLiteral("overTime")));
    // The lower bound follows from the wait above: 45 seconds less at most 15 leaves 30.
    QVERIFY2(overTime > 30 && overTime <= 45, qPrintable(QString::number(overTime)));
    // A push that must not come cannot be waited for. The check therefore follows both the arrival
    // on the other link and settle() on this one, and looks for this one name so that other pushes
    // do no harm.
    QVERIFY(elsewhere.settle(*m_server, otherSession));
    QVERIFY(!elsewhere.pushNames().contains(QStringLiteral("ActivityResult.RoomACRocketBoxInfoVo")));
}

void TstDevRocketBox::animation()
{
    const Fetched zip = fetch(m_server->httpBase() + QStringLiteral("/res/app/flash/dwbaoxiang2.zip"));
    QCOMPARE(zip.status, 200);
    const QList<QImage> frames = zipFrames(zip.body, QStringLiteral("dwbaoxiang2"));
    // Guards the accesses below: first() and at(3) need at least four frames.
    QCOMPARE(frames.size(), VDevRocketBoxCommands::kAnimationFrames);
    QCOMPARE(frames.first().size(), QSize(128, 128));
    // Frames 0 and 3 have to differ, or the animation would stand still.
    QVERIFY(frames.first() != frames.at(3));
    // The chest's body is painted in the middle, the corners stay clear.
    QVERIFY(frames.first().pixelColor(64, 90).alpha() > 200);
    // QImage counts y from the top, so in the 128 x 128 frame (1, 126) lies at the bottom left and
    // (64, 90) a little below the centre.
    QCOMPARE(frames.first().pixelColor(1, 126).alpha(), 0);
}

CV_TEST_MAIN(TstDevRocketBox)
#include "tst_devrocketbox.moc"
