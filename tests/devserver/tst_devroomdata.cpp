// The room data of the local server: the online numbers, member pages and
// channel list of rooms that users are in, and the enter push's count.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kSecond = QStringLiteral("10010");
const QString kEnterPush = QStringLiteral("RoomResult.EnterRoomBroadcast");

// The fields of one member that the test compares, copied out of the reply; icon comes from
// "thirdIconurl".
struct MemberRow
{
    QString memberId;
    QString nickName;
    QString icon;
};

// Members start to end - 1 of the room.
QList<MemberRow> memberPage(const QString& roomId, int start, int end)
{
    // Positions count from 1 and end is not included, so 1 to 31 asks for 30 members. A failed
    // request gives an empty list, which the size checks then report.
    const KxServerResponse reply = requestFields(QStringLiteral("RoomCmd.getOnlineMembers"),
                                                 { { "roomId", roomId }, { "start", start }, { "end", end } });
    QList<MemberRow> rows;
    if (reply.code != 1 || !reply.pbMsg)
        return rows;
    for (const VProtoMsgPtr& member : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("members"))) {
        rows << MemberRow { member->stringValue(QStringLiteral("memberId")),
                            member->stringValue(QStringLiteral("nickName")),
                            member->stringValue(QStringLiteral("thirdIconurl")) };
    }
    return rows;
}

// Asks for a single room and expects a single number back. A failed reply or a different count
// gives -1, which no real online number can equal.
int onlinesOf(const QString& roomId)
{
    const KxServerResponse reply
        = requestFields(QStringLiteral("RoomCmd.getOnlines"), { { "roomIds", QStringList { roomId } }, { "type", 4 } });
    QVector<int> datas;
    if (reply.code == 1 && reply.pbMsg)
        reply.pbMsg->getRepeatedInt32(QStringLiteral("datas"), datas);
    return datas.size() == 1 ? datas.first() : -1;
}

// The "online" of the channel in its union's channel list; -1 when missing.
int channelOnline(const QString& unionId, const QString& channelId)
{
    const KxServerResponse reply = requestFields(QStringLiteral("ChannelCmd.getFunUnionChannelList"),
                                                 { { "unionId", unionId }, { "type", 32 }, { "top", 0 } });
    if (reply.code != 1 || !reply.pbMsg)
        return -1;
    for (const VProtoMsgPtr& channel : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("channelInfo"))) {
        if (channel->stringValue(QStringLiteral("roomId")) == channelId)
            return int(channel->intValue(QStringLiteral("online")));
    }
    return -1;
}
} // namespace

class TstDevRoomData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void occupiedRoomsListTheirUsers_data();
    void occupiedRoomsListTheirUsers();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevRoomData::initTestCase()
{
    initComlane();
}

// Logs nobody in, because the test opens the viewer's session itself and needs its id for the push
// link.
void TstDevRoomData::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevRoomData::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevRoomData::occupiedRoomsListTheirUsers_data()
{
    // visitors is the room's count before anyone enters. An empty unionId means that there is no
    // channel list to compare.
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("visitors");
    QTest::addColumn<QString>("unionId");
    // LP10002 is the anchor's live room that 880001 names: its 128 visitors
    // and listed members (10002, 10001, 10003).
    QTest::newRow("anchor's live room") << "LP10002" << 128 << "";
    QTest::newRow("plain room") << "880003" << 5000 << "";
    QTest::newRow("union channel") << "880101" << 12 << "7001";
}

// Two users enter: the count, the first rows and the push agree on them; the
// data's visitors follow (listed ones counted nowhere else, then robots up
// to the count); a leave takes one off again.
void TstDevRoomData::occupiedRoomsListTheirUsers()
{
    QFETCH(QString, roomId);
    QFETCH(int, visitors);
    QFETCH(QString, unionId);
    const QString viewerSession = m_server->accounts().openSession(kViewer)->id;
    PushLink viewerPushes;
    QVERIFY(viewerPushes.open(*m_server, viewerSession));
    // Requests and push link use the same session, so the viewer who enters is also the one who
    // listens.
    config()->setConfig(QStringLiteral("sessionId"), viewerSession);
    // Enters by command instead of setUserRoom(), since the enter push is part of the test.
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", roomId }, { "pcType", 3 } }).code, 1);
    // Switches the client to the second user. The viewer's link keeps its own session and goes on
    // receiving.
    QVERIFY(loginSession(kSecond, QStringLiteral("demo5678")));
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", roomId }, { "pcType", 3 } }).code, 1);

    // For LP10002 this is 128 + 2 = 130, although 10001 is already among its listed members.
    const int online = visitors + 2;
    QCOMPARE(onlinesOf(roomId), online);
    // The viewer hears of both entries, his own and the second user's. The last push is therefore
    // the second user's and carries the full count.
    QTRY_COMPARE(viewerPushes.pushNames().count(kEnterPush), 2);
    const VProtoMsgPtr enter = VProtoBufMessage::createByTypeName(kEnterPush);
    QVERIFY(enter->parse(viewerPushes.pushes().last().body));
    QCOMPARE(enter->stringValue(QStringLiteral("userId")), kSecond);
    QCOMPARE(int(enter->intValue(QStringLiteral("onlineNum"))), online);
    if (!unionId.isEmpty())
        QCOMPARE(channelOnline(unionId, roomId), online);

    const QList<MemberRow> first = memberPage(roomId, 1, 31);
    // The page is full in the two large rooms; the channel has 12 + 2 = 14 members and shows them
    // all.
    QCOMPARE(first.size(), qMin(30, online));
    // The users who entered come first, in the order of their entry.
    QCOMPARE(first.at(0).memberId, kViewer);
    QCOMPARE(first.at(0).nickName, QStringLiteral("演示观众"));
    QCOMPARE(first.at(0).icon, QStringLiteral("/app/logo/user/randomMale/M188"));
    QCOMPARE(first.at(1).memberId, kSecond);
    QCOMPARE(first.at(1).nickName, QStringLiteral("小红"));
    QCOMPARE(first.at(1).icon, QStringLiteral("/app/logo/user/randomFemale/F007"));
    QStringList rest;
    // The three rows after the two users, where the room's own visitors begin.
    for (int row = 2; row < 5; ++row)
        rest << first.at(row).memberId;
    const QString robot = QString::number(VDevRoomDataCommands::kFirstRobotId);
    // In LP10002 the listed 10001 is skipped because he already stands in the first row, so 10002,
    // 10003 and then the first robot follow. The other rooms list no one and go straight to robots
    // with consecutive ids.
    const QStringList visitorsListed = roomId == QLatin1String("LP10002")
        ? QStringList { QStringLiteral("10002"), QStringLiteral("10003"), robot }
        : QStringList { robot, QString::number(VDevRoomDataCommands::kFirstRobotId + 1),
                        QString::number(VDevRoomDataCommands::kFirstRobotId + 2) };
    QCOMPARE(rest, visitorsListed);
    // The last page ends at the count.
    QCOMPARE(memberPage(roomId, online - 4, online + 26).size(), 5);
    QCOMPARE(memberPage(roomId, online + 1, online + 31).size(), 0);

    // Sent with the second user's session, so he is the one who leaves.
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.leave"), { { "roomId", roomId } }).code, 1);
    QCOMPARE(onlinesOf(roomId), online - 1);
    // Positions 1 and 2: the viewer stays first, and the first visitor moves up into the place
    // that became free.
    QCOMPARE(memberPage(roomId, 1, 3).at(1).memberId,
             roomId == QLatin1String("LP10002") ? QStringLiteral("10002") : robot);
}

CV_TEST_GUILESS_MAIN(TstDevRoomData)
#include "tst_devroomdata.moc"
