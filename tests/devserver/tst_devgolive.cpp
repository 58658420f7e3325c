// Going live and the own-room data of the local server.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevGoLiveCommands.h"
#include "VDevServer.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kOpenLive = QStringLiteral("LiveRoomCmd.openLiveRoom");
const QString kNameAndLogo = QStringLiteral("LiveRoomCmd.getNameAndLogo");

// The accounts the tests log in with: 10002 has anchor1234, 10010 has demo5678, and an id without
// a branch here gets demo1234. A test that logs in another account with a different password has
// to add a branch or log in directly.
QString passwordOf(const QString& userId)
{
    if (userId == kAnchor)
        return QStringLiteral("anchor1234");
    return userId == QLatin1String("10010") ? QStringLiteral("demo5678") : QStringLiteral("demo1234");
}

// The ids keep the order of the reply, and callers compare them as an ordered list.
QStringList roomIdsOf(const KxServerResponse& reply)
{
    QStringList ids;
    // A reply without a message gives the same empty list as one without infos, so callers compare
    // the reply's code before they use the result.
    if (!reply.pbMsg)
        return ids;
    for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infos")))
        ids << info->stringValue(QStringLiteral("roomId"));
    return ids;
}
} // namespace

// The tests send commands through the client helpers as the user last logged in, and look into
// m_server directly where the reply alone doesn't show what the server recorded.
class TstDevGoLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openLiveNeedsASignedAnchor();
    void openLiveTwiceIsAlreadyLive();
    void liveRoomList_data();
    void liveRoomList();
    void nameAndLogo();
    void typedTitleOutlivesTheServer();
    void canOpenLiveAndAngel_data();
    void canOpenLiveAndAngel();
    void unionListsOfTheJobHolders_data();
    void unionListsOfTheJobHolders();
    void anchorsLevelRows_data();
    void anchorsLevelRows();

private:
    // Sets who the following send() calls speak for; a second call in the same test changes the
    // caller.
    void loginAs(const QString& userId);
    KxServerResponse send(const QString& command, const QVariantMap& fields = {});

    // Started by init() and stopped by cleanup(). typedTitleOutlivesTheServer() replaces it on the
    // way, so cleanup() stops whichever server is held last.
    std::unique_ptr<VDevServer> m_server;
};

void TstDevGoLive::initTestCase()
{
    // Runs once, before the first init().
    initComlane();
}

void TstDevGoLive::init()
{
    // QTest calls init() before each test and again before each data row, so a go-live made in one
    // row is not met by the next one on the same server.
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevGoLive::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevGoLive::loginAs(const QString& userId)
{
    const KxServerResponse login = loginWithSession(userId, passwordOf(userId));
    // A failed check returns from this helper only: the calling test is marked as failed but goes
    // on with its next line.
    QCOMPARE(login.code, 1);
    QVERIFY(login.pbMsg);
}

KxServerResponse TstDevGoLive::send(const QString& command, const QVariantMap& fields)
{
    return requestFields(command, fields);
}

// A viewer is refused with a text; nobody is counted in its room.
void TstDevGoLive::openLiveNeedsASignedAnchor()
{
    loginAs(kViewer);
    const KxServerResponse reply = send(kOpenLive, { { "name", "标题" } });
    QCOMPARE(reply.code, VDevGoLiveCommands::kNotSignedAnchor);
    QVERIFY(!reply.text.isEmpty());
    // The refusal must also leave no trace on the server: the viewer is still in no room after
    // asking.
    QVERIFY(m_server->accounts().roomOfUser(kViewer).isEmpty());
}

// Live while counted in the own room: again 52 until the anchor leaves it.
void TstDevGoLive::openLiveTwiceIsAlreadyLive()
{
    loginAs(kAnchor);
    QCOMPARE(send(kOpenLive, { { "name", "标题" } }).code, 1);
    // The own room's id is "LP" followed by the anchor's user id, here LP10002. Being counted
    // there is what makes the next request fail.
    QCOMPARE(m_server->accounts().roomOfUser(kAnchor), QStringLiteral("LP10002"));
    QCOMPARE(send(kOpenLive, { { "name", "标题" } }).code, VDevGoLiveCommands::kAlreadyLive);
    // Leaving the room ends the live state, so the third request is answered with 1 like the
    // first. Without this step it would be refused like the second.
    QCOMPARE(send(QStringLiteral("RoomCmd.leave"), { { "roomId", "LP10002" } }).code, 1);
    QCOMPARE(send(kOpenLive, { { "name", "标题" } }).code, 1);
}

void TstDevGoLive::liveRoomList_data()
{
    // start counts from 0 and end is not included: 0 to 1 gives the first room alone, 1 to 3 gives
    // the second and third. An end past the last room is cut, so 0 to 10 gives all seven.
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("rooms");
    QTest::newRow("the anchor's first") << kAnchor << 0 << 1 << QStringList { "LP10002" };
    // The anchor's own room comes first, before the numbered rooms; the row fixes the order as
    // well as the set.
    QTest::newRow("the anchor's all") << kAnchor << 0 << 10 << QStringList { "LP10002", "880001", "880002", "880003",
                                                                             "880004",  "880005", "880006" };
    QTest::newRow("past the first") << kAnchor << 1 << 3 << QStringList { "880001", "880002" };
    // A user without rooms and a user the server doesn't know are both answered with code 1 and an
    // empty list, not with a refusal.
    QTest::newRow("a viewer's none") << kViewer << 0 << 1 << QStringList();
    QTest::newRow("unknown user") << QStringLiteral("99999") << 0 << 1 << QStringList();
}

void TstDevGoLive::liveRoomList()
{
    QFETCH(QString, userId);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QStringList, rooms);
    // The caller is the viewer in each row. Whose rooms are listed follows from the userId field,
    // not from the login.
    loginAs(kViewer);
    const KxServerResponse reply = send(QStringLiteral("CenterCmd.getLiveRoomList"),
                                        { { "userId", userId }, { "type", 0 }, { "start", start }, { "end", end } });
    QCOMPARE(reply.code, 1);
    QCOMPARE(roomIdsOf(reply), rooms);
}

// The title of the anchor's room (the last one it went live with), its logo
// path under the image server; 3020 without a title.
void TstDevGoLive::nameAndLogo()
{
    loginAs(kAnchor);
    // Asked before any go-live in this test, so the name is the one the demo data gives the room.
    KxServerResponse reply = send(kNameAndLogo);
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("name")), QStringLiteral("演示直播间"));
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("roomUrl")), QStringLiteral("room/logo/10002.png"));
    // The go-live replaces the demo title, and the same request then returns the typed one.
    QCOMPARE(send(kOpenLive, { { "name", "今晚开播" } }).code, 1);
    reply = send(kNameAndLogo);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("name")), QStringLiteral("今晚开播"));
    // The command carries no user id, so the second login is what turns the question to the
    // viewer, who has no title.
    loginAs(kViewer);
    QCOMPARE(send(kNameAndLogo).code, VDevGoLiveCommands::kNoRoomTitle);
}

// The title typed for a go-live is the next go-live's, also after a restart
// on the same state; an anchor of no demo room has none before.
void TstDevGoLive::typedTitleOutlivesTheServer()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    // The server from init() was started without this path. It is stopped first, then one working
    // on the state file takes its place in m_server, where cleanup() finds it.
    stopCommandServer(m_server);
    m_server = startCommandServer(path);
    QVERIFY(m_server);
    const QString other = QStringLiteral("10006");
    // Logs in directly instead of through loginAs(), since passwordOf() has no branch for 10006
    // and would return demo1234.
    QCOMPARE(loginWithSession(other, QStringLiteral("anchor1234")).code, 1);
    // Shows that the title found after the restart can only come from the go-live below: at this
    // point the account has none.
    QCOMPARE(send(kNameAndLogo).code, VDevGoLiveCommands::kNoRoomTitle);
    QCOMPARE(send(kOpenLive, { { "name", "对战之夜" } }).code, 1);
    // Both servers get the same path, and the file is what carries the title from one to the
    // other. The new server needs a login of its own before it is asked.
    stopCommandServer(m_server);
    m_server = startCommandServer(path);
    QVERIFY(m_server);
    QCOMPARE(loginWithSession(other, QStringLiteral("anchor1234")).code, 1);
    const KxServerResponse reply = send(kNameAndLogo);
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("name")), QStringLiteral("对战之夜"));
}

// Going live is asked before the options; the room angel of a known room.
void TstDevGoLive::canOpenLiveAndAngel_data()
{
    // roomId is used by the ActivityCmd rows only; the canOpenLive rows leave it empty.
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::newRow("anchor may go live") << kAnchor << "LiveRoomCmd.canOpenLive"
                                        << "" << 1;
    // The int() keeps the cell's type equal to the column's. QTest stores a cell under its own
    // type and checks it against the column when the row is filled.
    QTest::newRow("viewer may not") << kViewer << "LiveRoomCmd.canOpenLive"
                                    << "" << int(VDevGoLiveCommands::kNotSignedAnchor);
    // Three kinds of room id count as known: a numbered room, a channel of a union and an anchor's
    // own room.
    QTest::newRow("angel of a room") << kViewer << "ActivityCmd.getRoomAngelInfo"
                                     << "880001" << 1;
    QTest::newRow("angel of a channel") << kViewer << "ActivityCmd.getRoomAngelInfo"
                                        << "880101" << 1;
    QTest::newRow("angel of an own room") << kViewer << "ActivityCmd.getRoomAngelInfo"
                                          << "LP10002" << 1;
    // An empty id and an id of no room share one refusal code.
    QTest::newRow("angel of no room") << kViewer << "ActivityCmd.getRoomAngelInfo"
                                      << "" << int(VDevServer::kUnknownRoom);
    QTest::newRow("angel of an unknown room") << kViewer << "ActivityCmd.getRoomAngelInfo"
                                              << "999999" << int(VDevServer::kUnknownRoom);
}

void TstDevGoLive::canOpenLiveAndAngel()
{
    QFETCH(QString, userId);
    QFETCH(QString, command);
    QFETCH(QString, roomId);
    QFETCH(int, code);
    loginAs(userId);
    // The command's prefix picks the request's fields: a room id for the angel, pcType for going
    // live.
    const bool angel = command.startsWith(QLatin1String("ActivityCmd"));
    const KxServerResponse reply
        = send(command, angel ? QVariantMap { { "roomId", roomId } } : QVariantMap { { "pcType", 3 } });
    QCOMPARE(reply.code, code);
    // Holds in both directions: a refusal must bring a text and a success must not.
    QCOMPARE(reply.text.isEmpty(), code == 1);
}

// The union lists name the channel rooms of the unions the caller holds a job in.
void TstDevGoLive::unionListsOfTheJobHolders_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    // The job expected in the union's entry, with -1 for none.
    QTest::addColumn<int>("jobId");
    QTest::newRow("anchor's unions") << kAnchor << "LiveRoomCmd.getUnionChannelInfos" << 1 << -1;
    QTest::newRow("host's unions") << "10010"
                                   << "LiveRoomCmd.getCompereUnionRoomInfos" << 1 << 3;
    // Without a job in a union the command is refused with 244. The test returns before it reads
    // jobId, so the -1 here is only a filler.
    QTest::newRow("viewer has none") << kViewer << "LiveRoomCmd.getUnionChannelInfos" << 244 << -1;
}

void TstDevGoLive::unionListsOfTheJobHolders()
{
    QFETCH(QString, userId);
    QFETCH(QString, command);
    QFETCH(int, code);
    QFETCH(int, jobId);
    loginAs(userId);
    const KxServerResponse reply = send(command);
    QCOMPARE(reply.code, code);
    // A refused row ends here; the checks below need the list.
    if (code != 1)
        return;
    QVERIFY(reply.pbMsg);
    const QList<VProtoMsgPtr> unions = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(unions.size(), 1);
    QCOMPARE(unions.first()->stringValue(QStringLiteral("unionId")), QStringLiteral("7001"));
    // An anchor's union entry has no job (-1).
    const VProtoBufMessage& first = *unions.first();
    // definesField() is asked first, so an entry whose message type has no jobId counts as -1
    // without being read. The host's entry has the field and must give 3.
    QCOMPARE(first.definesField(QStringLiteral("jobId")) ? int(first.intValue(QStringLiteral("jobId"), -1)) : -1,
             jobId);
    QStringList rooms;
    QStringList locked;
    for (const VProtoMsgPtr& room : unions.first()->getMutableRepeatedPtrField(QStringLiteral("rooms"))) {
        rooms << room->stringValue(QStringLiteral("roomId"));
        // rooms.last() is the id appended just above, so the append has to stay before this check.
        if (room->boolValue(QStringLiteral("needPwd")))
            locked << rooms.last();
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(rooms, (QStringList { "880101", "880102", "880103" }));
    QCOMPARE(locked, (QStringList { "880102", "880103" }));
}

// The union room's grade rows by its own id or a channel's; none elsewhere.
void TstDevGoLive::anchorsLevelRows_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QStringList>("rows");
    // Each row reads "user received/required level": "10002 9900/10000 5" is user 10002 with 9900
    // of 10000 at level 5. The rows are sorted neither by level nor by id, and the server must
    // send them in just this order.
    const QStringList grades { "10002 9900/10000 5", "10006 30000000/50000000 12", "10001 0/0 0" };
    QTest::newRow("union room") << "880002" << grades;
    QTest::newRow("channel") << "880101" << grades;
    // A room without grades is still answered with code 1.
    QTest::newRow("personal room") << "880001" << QStringList();
}

void TstDevGoLive::anchorsLevelRows()
{
    QFETCH(QString, roomId);
    QFETCH(QStringList, rows);
    loginAs(kViewer);
    const KxServerResponse reply
        = send(QStringLiteral("LiveRoomCmd.getAnchorsLevel"), { { "unionLiveRoomId", roomId } });
    QCOMPARE(reply.code, 1);
    QStringList shown;
    // No message counts as no rows, so the personal room passes with either form of empty answer.
    if (reply.pbMsg) {
        for (const VProtoMsgPtr& row : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("anchorsLevelList")))
            shown << QStringLiteral("%1 %2/%3 %4")
                         .arg(row->stringValue(QStringLiteral("userId")))
                         .arg(row->intValue(QStringLiteral("receivedMoney")))
                         .arg(row->intValue(QStringLiteral("requireMoney")))
                         .arg(row->intValue(QStringLiteral("level")));
    }
    QCOMPARE(shown, rows);
}

// A Q_OBJECT class declared in a .cpp file needs its generated moc code included below the class,
// so the include stays last.
CV_TEST_MAIN(TstDevGoLive)
#include "tst_devgolive.moc"
