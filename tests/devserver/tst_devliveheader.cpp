/*
 * Asks commands as logged-in demo users and compares the reply codes and message fields with what
 * the server's demo data should give. Each test or data row has its own server from init(), while
 * initComlane() runs once before them all. A test must call loginSession() before requestFields(),
 * since the session decides whose data is answered, and a second login changes that user. Some
 * tests also set or read server state directly, mainly to show that one user's data leaves
 * another's alone.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevBoxTaskCommands.h"
#include "VDevContactCommands.h"
#include "VDevMessageCommands.h"
#include "VDevServer.h"

#include <QHash>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRich = QStringLiteral("10010");

// Built on first use and kept for the whole run. An id without an entry yields an empty password
// from value().
const QHash<QString, QString>& demoPasswords()
{
    static const QHash<QString, QString> passwords { { kViewer, QStringLiteral("demo1234") },
                                                     { kAnchor, QStringLiteral("anchor1234") },
                                                     { kRich, QStringLiteral("demo5678") } };
    return passwords;
}

// Turns a missing message and a missing field into texts of their own, so a row can expect absence
// like any other value. A field that is present but empty gives an empty string and does not pass
// for "<absent>".
QString fieldOf(const KxServerResponse& reply, const QString& name)
{
    if (!reply.pbMsg)
        return QStringLiteral("<no message>");
    return reply.pbMsg->hasField(name) ? reply.pbMsg->stringValue(name) : QStringLiteral("<absent>");
}

using Expected = QMap<QString, QString>;
} // namespace

// The answers the room header reads: the anchor's live-user figures, the
// follow state in the user data, the room's side
// requests and the client parameters the room's pop-ups set.
class TstDevLiveHeader : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first server is started; init() and cleanup() run around every data
    // row.
    void initTestCase() { initComlane(); }
    void init();
    void cleanup() { stopCommandServer(m_server); }

    void liveUserFigures_data();
    void liveUserFigures();
    void followStateInUserData();
    void roomSideRequests_data();
    void roomSideRequests();
    void roomBaseName_data();
    void roomBaseName();
    void closeRoomTaskHasNoMessage();
    void clientParamsKeptPerUser();

private:
    // Replaced by init() for each row, and not yet set when the _data() functions run.
    std::unique_ptr<VDevServer> m_server;
};

void TstDevLiveHeader::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

// Figures belong to a pair of user and room. The anchor has them under both the listed room and
// his own live room, but not in 880003, and the viewer has none even in the anchor's room.
void TstDevLiveHeader::liveUserFigures_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<Expected>("expected");
    // All values are compared as text. The zero for forbidTime must really be present in the
    // reply, as a field left out would read "<absent>".
    const Expected figures {
        { "contribute", "1234567" }, { "openLiveCity", "杭州市" }, { "friends", "3" }, { "forbidTime", "0" }
    };
    QTest::newRow("anchor in the listed room") << kAnchor << "880001" << figures;
    QTest::newRow("anchor in the own live room") << kAnchor << "LP10002" << figures;
    QTest::newRow("viewer in that room") << kViewer << "880001"
                                         << Expected { { "contribute", "<absent>" }, { "openLiveCity", "<absent>" } };
    QTest::newRow("viewer's own room") << kViewer << "LP10001" << Expected { { "contribute", "<absent>" } };
    QTest::newRow("room without figures") << kAnchor << "880003" << Expected { { "contribute", "<absent>" } };
}

void TstDevLiveHeader::liveUserFigures()
{
    QFETCH(QString, userId);
    QFETCH(QString, roomId);
    // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(Expected, expected);
    QVERIFY(loginSession(kViewer, demoPasswords().value(kViewer)));
    const KxServerResponse reply
        = requestFields(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", userId }, { "roomId", roomId } });
    QCOMPARE(reply.code, 1);
    // Only the fields a row lists are checked, so a row that names just "contribute" says nothing
    // about the others.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(fieldOf(reply, it.key()), it.value());
}

// "liveFocus" of each listed user is whether the asking user follows them,
// and it follows the follows and unfollows.
void TstDevLiveHeader::followStateInUserData()
{
    // Asks about a single user and gives the flag as text. A failed request and a list of the
    // wrong length get their own words, so neither can be mistaken for "false".
    const auto focusOf = [](const QString& userId) {
        const KxServerResponse reply = requestFields(QStringLiteral("MyCmd.getUserOptList"),
                                                     { { "userIds", QStringList { userId } }, { "type", 0 } });
        if (reply.code != 1 || !reply.pbMsg)
            return QStringLiteral("<failed>");
        const QList<VProtoMsgPtr> list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
        return list.size() == 1 ? list.first()->stringValue(QStringLiteral("liveFocus")) : QStringLiteral("<none>");
    };
    QVERIFY(loginSession(kViewer, demoPasswords().value(kViewer)));
    // The viewer starts out following the anchor but not the rich user, so the steps below can
    // test one change in each direction.
    QCOMPARE(focusOf(kAnchor), QStringLiteral("true"));
    QCOMPARE(focusOf(kRich), QStringLiteral("false"));
    // The same command serves both ways: a false flag ends the follow, a true one begins it.
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.addFollow"), { { "userId", kAnchor }, { "flag", false } }).code,
             1);
    QCOMPARE(focusOf(kAnchor), QStringLiteral("false"));
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.addFollow"), { { "userId", kRich }, { "flag", true } }).code, 1);
    QCOMPARE(focusOf(kRich), QStringLiteral("true"));
    // Another user's follows are their own.
    QVERIFY(loginSession(kAnchor, demoPasswords().value(kAnchor)));
    // The viewer followed this user just above, yet the anchor's own state is still false.
    QCOMPARE(focusOf(kRich), QStringLiteral("false"));
}

// Code 1 stands for success; the other rows expect the specific refusal.
void TstDevLiveHeader::roomSideRequests_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("code");
    const QString level = QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel");
    const QString broGroups = QStringLiteral("BroGroupCmd.getOnlineBroGroupList");
    // Held in an int because the value must have the type declared for the column.
    const int unknown = VDevServer::kUnknownRoom;
    QTest::newRow("anchor level, listed room") << level << QVariantMap { { "liveRoomId", "880001" } } << 1;
    QTest::newRow("anchor level, own live room") << level << QVariantMap { { "liveRoomId", "LP10002" } } << 1;
    QTest::newRow("anchor level, unknown room") << level << QVariantMap { { "liveRoomId", "999999" } } << unknown;
    // Leaving the room out is answered like naming one that does not exist.
    QTest::newRow("anchor level, no room") << level << QVariantMap() << unknown;
    QTest::newRow("brothers groups, listed room") << broGroups << QVariantMap { { "roomId", "880002" } } << 1;
    QTest::newRow("brothers groups, unknown room") << broGroups << QVariantMap { { "roomId", "999999" } } << unknown;
    const QString base = QStringLiteral("RoomCmd.getRoomBase");
    const QString cute = QStringLiteral("UnionCmd.getUnionCuteInfo");
    const QString angels = QStringLiteral("ActivityCmd.getRoomAngelInfo");
    const QString follow = QStringLiteral("LiveRoomCmd.addFollow");
    const int notAllowed = VDevContactCommands::kNotAllowed;
    QTest::newRow("room base, channel") << base << QVariantMap { { "roomId", "880101" } } << 1;
    QTest::newRow("room base, unknown room") << base << QVariantMap { { "roomId", "999999" } } << unknown;
    QTest::newRow("union pretty number") << cute << QVariantMap { { "unionId", "7001" } } << 1;
    // An unknown union is refused with the same code as an unknown room.
    QTest::newRow("union pretty number, unknown union") << cute << QVariantMap { { "unionId", "7999" } } << unknown;
    QTest::newRow("room angels, listed room") << angels << QVariantMap { { "roomId", "880001" } } << 1;
    QTest::newRow("room angels, unknown room") << angels << QVariantMap { { "roomId", "999999" } } << unknown;
    QTest::newRow("own level info") << QStringLiteral("MyCmd.getMyLevelInfo") << QVariantMap() << 1;
    // Following oneself and following an unknown user share one code, so the code does not tell
    // the two apart.
    QTest::newRow("follow oneself") << follow << QVariantMap { { "userId", kViewer }, { "flag", true } } << notAllowed;
    QTest::newRow("follow an unknown user")
        << follow << QVariantMap { { "userId", "99999" }, { "flag", true } } << notAllowed;
}

void TstDevLiveHeader::roomBaseName_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("name");
    QTest::newRow("channel") << "880101"
                             << "频道一";
    QTest::newRow("anchor's live room: the anchor's name") << "LP10002"
                                                           << "演示主播";
    // A listed room that has no name of its own falls back to its anchor's name, the same text the
    // live room row expects.
    QTest::newRow("listed room without a name") << "880001"
                                                << "演示主播";
}

// The room's name travels percent-encoded.
void TstDevLiveHeader::roomBaseName()
{
    QFETCH(QString, roomId);
    QFETCH(QString, name);
    QVERIFY(loginSession(kViewer, demoPasswords().value(kViewer)));
    const KxServerResponse reply = requestFields(QStringLiteral("RoomCmd.getRoomBase"), { { "roomId", roomId } });
    QCOMPARE(reply.code, 1);
    // The encoded form is plain ASCII, so reading it as Latin-1 loses nothing. The first character
    // of the channel's name, for example, becomes "%E9%A2%91".
    QCOMPARE(fieldOf(reply, QStringLiteral("roomName")), QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

// Without tasks of its own a user gets no reminder (the demo tool's tasks are
// off here); with open tasks the reminder carries them until the user ignores
// it for today, and the progress of the package's boxes is the user's own.
void TstDevLiveHeader::closeRoomTaskHasNoMessage()
{
    QVERIFY(loginSession(kViewer, demoPasswords().value(kViewer)));
    const QVariantMap remind { { "actionType", 2 } };
    KxServerResponse reply = requestFields(QStringLiteral("ActivityCmd.getTaskRemindInfo"), remind);
    QCOMPARE(reply.code, 1);
    // Having nothing to remind of is a success without a message, not an error code, so callers
    // have to check pbMsg.
    QVERIFY(!reply.pbMsg);
    // A second user gets the same tasks, so that the steps below can show the viewer's ignoring
    // does not reach him.
    VDevBoxTaskCommands::setTasks(*m_server, kViewer, VDevBoxTaskCommands::demoTasks());
    VDevBoxTaskCommands::setTasks(*m_server, QStringLiteral("10003"), VDevBoxTaskCommands::demoTasks());
    reply = requestFields(QStringLiteral("ActivityCmd.getTaskRemindInfo"), remind);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("activityUrl")), QLatin1String(VDevBoxTaskCommands::kTaskPage));
    // The demo tasks make ten in all, 3 finished and 7 still open.
    QCOMPARE(reply.pbMsg->intValue(QStringLiteral("finishCount")), 3);
    QCOMPARE(reply.pbMsg->intValue(QStringLiteral("unFinishCount")), 7);
    QCOMPARE(reply.pbMsg->intValue(QStringLiteral("starDiamondCount")), 666);
    QCOMPARE(requestFields(QStringLiteral("ActivityCmd.ignoreTaskRemind"), {}).code, 1);
    // The tasks are still set at this point; ignoring alone brings back the reply without a
    // message.
    QVERIFY(!requestFields(QStringLiteral("ActivityCmd.getTaskRemindInfo"), remind).pbMsg);
    QVERIFY(!VDevBoxTaskCommands::ignoredToday(*m_server, QStringLiteral("10003")));
    // The other user's progress is set to 99, and the request below, which names no user, must
    // still return the viewer's own value.
    VDevBoxTaskCommands::setProgress(*m_server, QStringLiteral("10003"), 99);
    reply = requestFields(QStringLiteral("BagCmd.getBoxTaskNum"), {});
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->intValue(QStringLiteral("data")), VDevBoxTaskCommands::kDemoProgress);
}

// A refusal must carry a text to show. A success must carry the message type named after the
// command, such as "RoomCmd.getRoomBaseReply"; a reply without a message compares as an empty name
// and fails instead of being dereferenced.
void TstDevLiveHeader::roomSideRequests()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(int, code);
    QVERIFY(loginSession(kViewer, demoPasswords().value(kViewer)));
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, code);
    if (code != 1)
        QVERIFY(!reply.text.isEmpty());
    else
        QCOMPARE(reply.pbMsg ? reply.pbMsg->typeName() : QString(), command + QStringLiteral("Reply"));
}

// Each user's values stay its own; a later value replaces the earlier one,
// and keys without their values are refused without keeping anything.
void TstDevLiveHeader::clientParamsKeptPerUser()
{
    const QString command = QStringLiteral("MyCmd.setClientParam");
    const QString key = QStringLiteral("IsPCGodPopUPShow");
    // Keys and values are parallel lists, matched by position.
    const auto setParams = [command](const QStringList& keys, const QStringList& values) {
        return requestFields(command, { { "keys", keys }, { "values", values } }).code;
    };
    QVERIFY(loginSession(kViewer, demoPasswords().value(kViewer)));
    QCOMPARE(setParams({ key, QStringLiteral("other") }, { QStringLiteral("1"), QStringLiteral("x") }), 1);
    // Sends one key only: its value changes from "1" to "2", while "other" has to keep its "x".
    QCOMPARE(setParams({ key }, { QStringLiteral("2") }), 1);
    QCOMPARE(setParams({ key }, {}), VDevMessageCommands::kBadArgument);
    // Two empty lists match in length but are refused as well.
    QCOMPARE(setParams({}, {}), VDevMessageCommands::kBadArgument);
    // Still "2", so the refused call that gave this key no value did not clear it.
    QCOMPARE(VDevMessageCommands::clientParam(*m_server, kViewer, key), QStringLiteral("2"));
    QCOMPARE(VDevMessageCommands::clientParam(*m_server, kViewer, QStringLiteral("other")), QStringLiteral("x"));

    QVERIFY(loginSession(kAnchor, demoPasswords().value(kAnchor)));
    // A key the user never set reads as an empty string, even though the viewer has a value under
    // the same name.
    QCOMPARE(VDevMessageCommands::clientParam(*m_server, kAnchor, key), QString());
    // Two keys with one value are refused as a whole: the first key does have its "3", but the
    // next line shows that it was not stored.
    QCOMPARE(setParams({ key, QStringLiteral("late") }, { QStringLiteral("3") }), VDevMessageCommands::kBadArgument);
    QCOMPARE(VDevMessageCommands::clientParam(*m_server, kAnchor, key), QString());
    QCOMPARE(VDevMessageCommands::clientParam(*m_server, kViewer, key), QStringLiteral("2"));
}

CV_TEST_MAIN(TstDevLiveHeader)
#include "tst_devliveheader.moc"
