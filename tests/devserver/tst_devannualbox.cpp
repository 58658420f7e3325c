// The annual boxes of the local server: the demo queue of 880001, rooms
// without boxes, an unknown room, a rain whose time is up leaving the queue,
// the demo results with the cloak flag always sent, an unknown rain, the
// ticket pictures and the box animations.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "DevZipFrames.h"
#include "VDevAccounts.h"
#include "VDevAnnualBoxCommands.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QImage>
#include <QMap>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kInfo = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfo");
const QString kInfoList = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList");
const QString kResult = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult");

QStringList queueOf(const KxServerResponse& reply)
{
    QStringList ids;
    if (!reply.pbMsg)
        return ids;
    for (const VProtoMsgPtr& box : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infoList")))
        ids << QStringLiteral("%1:%2")
                   .arg(box->stringValue(QStringLiteral("rainId")))
                   .arg(box->intValue(QStringLiteral("type")));
    return ids;
}

QVariantMap queued(const QString& rainId, int type)
{
    return { { QStringLiteral("rainId"), rainId },
             { QStringLiteral("userId"), QStringLiteral("10002") },
             { QStringLiteral("nickName"), QStringLiteral("演示主播") },
             { QStringLiteral("type"), type } };
}
} // namespace

class TstDevAnnualBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void queueOfTheRoom_data();
    void queueOfTheRoom();
    void rainWhoseTimeIsUpLeaves();
    void endedRainTellsTheRoom();
    void rainWinnersCarryTheirCloak();
    void resultsOfTheRains_data();
    void resultsOfTheRains();
    void ticketsAndAnimations();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevAnnualBox::initTestCase()
{
    initComlane();
}

void TstDevAnnualBox::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
}

void TstDevAnnualBox::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevAnnualBox::queueOfTheRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("num");
    QTest::addColumn<QStringList>("queue");
    QTest::newRow("demo room") << "880001" << 1 << 3 << QStringList { "AR880001-1:1", "AR880001-2:2", "AR880001-3:3" };
    QTest::newRow("live room of the demo room")
        << "LP10002" << 1 << 3 << QStringList { "AR880001-1:1", "AR880001-2:2", "AR880001-3:3" };
    QTest::newRow("room without boxes") << "880002" << 1 << 0 << QStringList();
    QTest::newRow("unknown room") << "889999" << int(VDevServer::kUnknownRoom) << 0 << QStringList();
}

void TstDevAnnualBox::queueOfTheRoom()
{
    QFETCH(QString, roomId);
    QFETCH(int, code);
    QFETCH(int, num);
    QFETCH(QStringList, queue);
    const KxServerResponse info = requestFields(kInfo, { { QStringLiteral("roomId"), roomId } });
    QCOMPARE(info.code, code);
    const KxServerResponse list = requestFields(kInfoList, { { QStringLiteral("roomId"), roomId } });
    QCOMPARE(list.code, code);
    if (code != 1)
        return;
    QCOMPARE(int(info.pbMsg->intValue(QStringLiteral("num"))), num);
    QCOMPARE(queueOf(list), queue);
    if (num == 0)
        return;
    QCOMPARE(info.pbMsg->stringValue(QStringLiteral("rainId")), QStringLiteral("AR880001-1"));
    QCOMPARE(int(info.pbMsg->intValue(QStringLiteral("type"))), 1);
    const int countdown = int(info.pbMsg->intValue(QStringLiteral("countdown")));
    QVERIFY2(countdown > 0 && countdown <= VDevAnnualBoxCommands::kDemoCountdown,
             qPrintable(QString::number(countdown)));
    // The long sender's name comes whole; the client cuts it.
    const VProtoMsgPtr second = list.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infoList")).at(1);
    QVERIFY(second->stringValue(QStringLiteral("nickName")).size() > 12);
}

void TstDevAnnualBox::rainWhoseTimeIsUpLeaves()
{
    const QString room = QStringLiteral("880003");
    VDevAnnualBoxCommands::setQueue(*m_server, room, { queued(QStringLiteral("A"), 1), queued(QStringLiteral("B"), 2) },
                                    0);
    const KxServerResponse info = requestFields(kInfo, { { QStringLiteral("roomId"), room } });
    QCOMPARE(info.code, 1);
    QCOMPARE(int(info.pbMsg->intValue(QStringLiteral("num"))), 1);
    QCOMPARE(info.pbMsg->stringValue(QStringLiteral("rainId")), QStringLiteral("B"));
    const int countdown = int(info.pbMsg->intValue(QStringLiteral("countdown")));
    QVERIFY2(countdown > VDevAnnualBoxCommands::kRainPeriod - 30 && countdown <= VDevAnnualBoxCommands::kRainPeriod,
             qPrintable(QString::number(countdown)));
    QCOMPARE(queueOf(requestFields(kInfoList, { { QStringLiteral("roomId"), room } })), QStringList { "B:2" });
    // An emptied queue answers num 0 and no boxes.
    VDevAnnualBoxCommands::setQueue(*m_server, room, {}, 0);
    QCOMPARE(int(requestFields(kInfo, { { QStringLiteral("roomId"), room } }).pbMsg->intValue(QStringLiteral("num"))),
             0);
}

// Without a request: the server's clock ends the rain; a winner in the
// room hears the award, another user the missed notice, both the result
// line and the queue after it.
void TstDevAnnualBox::endedRainTellsTheRoom()
{
    VDevAccounts& accounts = m_server->accounts();
    struct Member
    {
        QString userId;
        QString room;
        std::unique_ptr<PushLink> link;
    };
    Member members[] = { { QStringLiteral("10003"), QStringLiteral("880003"), std::make_unique<PushLink>() },
                         { QStringLiteral("10010"), QStringLiteral("880003"), std::make_unique<PushLink>() },
                         { QStringLiteral("10006"), QStringLiteral("880002"), std::make_unique<PushLink>() } };
    for (Member& member : members) {
        QVERIFY(member.link->open(*m_server, accounts.openSession(member.userId)->id));
        accounts.setUserRoom(member.userId, member.room);
    }
    VDevAnnualBoxCommands::setResult(*m_server, QStringLiteral("E1"), 2,
                                     { QVariantMap { { "userId", "10003" },
                                                     { "nickname", "简单密码用户" },
                                                     { "type", 2 },
                                                     { "num", 4 },
                                                     { "isWarriorCloak", false } } });
    VDevAnnualBoxCommands::setQueue(*m_server, QStringLiteral("880003"),
                                    { queued(QStringLiteral("E1"), 2), queued(QStringLiteral("E2"), 1) }, 0);
    const QStringList heard { "RedPacketRainResult.RoomRedPacketRainResultNotice",
                              "RedPacketRainResult.RoomRedPacketRainResult",
                              "RedPacketRainResult.RoomRedPacketRainInfo" };
    for (int i = 0; i < 2; ++i) {
        PushLink& link = *members[i].link;
        QTRY_COMPARE_WITH_TIMEOUT(link.pushNames(), heard, 15000);
        const VProtoMsgPtr notice = PushLink::parsed(link.pushes().at(0));
        QCOMPARE(int(notice->intValue(QStringLiteral("noticeType"))), i == 0 ? 1 : 2);
        QCOMPARE(int(notice->intValue(QStringLiteral("num"))), i == 0 ? 4 : 0);
        QCOMPARE(int(notice->intValue(QStringLiteral("rainType"))), 2);
        QCOMPARE(notice->stringValue(QStringLiteral("thanking")), QStringLiteral("感谢演示主播的年度穿云箭！"));
        QCOMPARE(notice->getMutableRepeatedPtrField(QStringLiteral("resultList")).size(), 1);
        QCOMPARE(PushLink::parsed(link.pushes().at(1))->stringValue(QStringLiteral("rainId")), QStringLiteral("E1"));
        const VProtoMsgPtr info = PushLink::parsed(link.pushes().at(2));
        QCOMPARE(int(info->intValue(QStringLiteral("num"))), 1);
        QCOMPARE(info->stringValue(QStringLiteral("rainId")), QStringLiteral("E2"));
    }
    QVERIFY(members[2].link->pushNames().isEmpty());
}

// A rain without a stored result is won by the room's users: one who wears
// the warrior cloak is listed cloaked.
void TstDevAnnualBox::rainWinnersCarryTheirCloak()
{
    VDevAccounts& accounts = m_server->accounts();
    PushLink link;
    QVERIFY(link.open(*m_server, accounts.openSession(QStringLiteral("10010"))->id));
    accounts.setUserRoom(QStringLiteral("10010"), QStringLiteral("880003"));
    accounts.openSession(QStringLiteral("10003"));
    accounts.setUserRoom(QStringLiteral("10003"), QStringLiteral("880003"));
    VDevAnnualBoxCommands::setQueue(*m_server, QStringLiteral("880003"), { queued(QStringLiteral("W1"), 1) }, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!link.pushNames().isEmpty(), 15000);
    const VProtoMsgPtr notice = PushLink::parsed(link.pushes().first());
    QVERIFY(notice);
    QMap<QString, bool> cloaks;
    for (const VProtoMsgPtr& user : notice->getMutableRepeatedPtrField(QStringLiteral("resultList")))
        cloaks.insert(user->stringValue(QStringLiteral("userId")),
                      user->boolValue(QStringLiteral("isWarriorCloak"), true));
    QCOMPARE(cloaks, (QMap<QString, bool> { { QStringLiteral("10003"), false }, { QStringLiteral("10010"), true } }));
}

void TstDevAnnualBox::resultsOfTheRains_data()
{
    QTest::addColumn<QString>("rainId");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("winners");
    QTest::newRow("three winners") << "AR880001-1" << 1 << 1 << QStringList { "10001:3:0", "10002:2:0", "10010:1:1" };
    QTest::newRow("nobody") << "AR880001-2" << 1 << 2 << QStringList();
    QTest::newRow("unknown rain") << "AR-none" << int(VDevAnnualBoxCommands::kUnknownRain) << 0 << QStringList();
}

void TstDevAnnualBox::resultsOfTheRains()
{
    QFETCH(QString, rainId);
    QFETCH(int, code);
    QFETCH(int, type);
    QFETCH(QStringList, winners);
    const KxServerResponse reply = requestFields(kResult, { { QStringLiteral("rainId"), rainId } });
    QCOMPARE(reply.code, code);
    if (code != 1)
        return;
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("rainId")), rainId);
    QCOMPARE(int(reply.pbMsg->intValue(QStringLiteral("type"))), type);
    QStringList got;
    for (const VProtoMsgPtr& user : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("resultList"))) {
        // Read with true as the default, so a missing flag would show as cloaked.
        got << QStringLiteral("%1:%2:%3")
                   .arg(user->stringValue(QStringLiteral("userId")))
                   .arg(user->intValue(QStringLiteral("num")))
                   .arg(int(user->boolValue(QStringLiteral("isWarriorCloak"), true)));
        // The demo users' own names, also at the server's first answer.
        const QString nickname = user->stringValue(QStringLiteral("nickname"));
        QVERIFY(!nickname.isEmpty());
        QVERIFY2(nickname != user->stringValue(QStringLiteral("userId")), qPrintable(nickname));
        QVERIFY(!user->stringValue(QStringLiteral("headUrl")).isEmpty());
    }
    QCOMPARE(got, winners);
}

void TstDevAnnualBox::ticketsAndAnimations()
{
    const QString res = m_server->httpBase() + QStringLiteral("/res/");
    const Fetched horn = fetch(res + QStringLiteral("pc/image/annual_ticket_1.png"));
    QCOMPARE(horn.status, 200);
    const QImage ticket = QImage::fromData(horn.body, "PNG");
    QVERIFY(!ticket.isNull());
    QVERIFY(ticket.pixelColor(34, 34).alpha() > 0);
    QCOMPARE(fetch(res + QStringLiteral("pc/image/annual_ticket_x.png")).status, 404);
    for (const char* name : { "app_ndhj_zbfm04", "ic_jhj" }) {
        const Fetched zip = fetch(res + QStringLiteral("app/flash/%1.zip").arg(QLatin1String(name)));
        QCOMPARE(zip.status, 200);
        const QList<QImage> frames = zipFrames(zip.body, QLatin1String(name));
        QCOMPARE(frames.size(), VDevAnnualBoxCommands::kAnimationFrames);
        QCOMPARE(frames.first().size(), QSize(128, 128));
        QVERIFY(frames.first() != frames.at(2));
    }
}

CV_TEST_MAIN(TstDevAnnualBox)
#include "tst_devannualbox.moc"
