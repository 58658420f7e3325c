// The treasure box of two joined rooms on the local server: the demo data's
// box, rooms without one (code 1 and no reply message), an unknown room,
// boxes set and removed while the server runs, a connection started and
// ended by the admin route's pushes, the boxes each user opened, the award
// pictures and the activity page.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevConnectMicBoxCommands.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kBoxCommand = QStringLiteral("ActivityCmd.getConnectMicBoxInfo");
const QString kOpenCommand = QStringLiteral("ActivityCmd.openConnectMicBox");

KxServerResponse askBox(const QString& roomId)
{
    return requestFields(kBoxCommand, { { QStringLiteral("roomId"), roomId } });
}

KxServerResponse openBox(const QString& roomId, int boxId)
{
    return requestFields(kOpenCommand, { { QStringLiteral("roomId"), roomId }, { QStringLiteral("boxId"), boxId } });
}

// The statuses of a reply's boxes in order.
QList<int> boxStatuses(const KxServerResponse& reply)
{
    QList<int> statuses;
    if (!reply.pbMsg)
        return statuses;
    for (const VProtoMsgPtr& box : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("boxList")))
        statuses.append(int(box->intValue(QStringLiteral("boxStatus"))));
    return statuses;
}

// A push of the admin route to a room; its HTTP status.
int adminPush(VDevServer& server, const QString& roomId, const QString& name, const QJsonObject& fields)
{
    const QJsonObject body { { QStringLiteral("name"), name },
                             { QStringLiteral("roomId"), roomId },
                             { QStringLiteral("fields"), fields } };
    return post(server.httpBase() + QLatin1String(VDevAdminPush::kPath), QJsonDocument(body).toJson(),
                QByteArrayLiteral("application/json"),
                { { VDevAdminPush::kTokenHeader, server.adminToken().toUtf8() } })
        .status;
}
} // namespace

class TstDevConnectMicBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void boxOfTheRoom_data();
    void boxOfTheRoom();
    void connectionByTheAdminPushes();
    void openedBoxesPerUser();
    void openNeedsASession();
    void awardPicturesAndPage();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevConnectMicBox::initTestCase()
{
    initComlane();
}

void TstDevConnectMicBox::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
}

void TstDevConnectMicBox::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevConnectMicBox::boxOfTheRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("setBox");
    QTest::addColumn<QVariantMap>("box");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("inviter");
    const QVariantMap joined {
        { QStringLiteral("inviter"), QVariantMap { { QStringLiteral("userId"), QStringLiteral("10010") } } },
        { QStringLiteral("invitee"), QVariantMap { { QStringLiteral("userId"), QStringLiteral("10002") } } },
        { QStringLiteral("leftTime"), 95000 },
        { QStringLiteral("connectMicLeftTime"), 295000 }
    };
    QTest::newRow("box of the demo data") << "880004" << false << QVariantMap() << 1 << "10002";
    QTest::newRow("room without a box") << "880001" << false << QVariantMap() << 1 << "";
    QTest::newRow("live room without a box") << "LP10002" << false << QVariantMap() << 1 << "";
    QTest::newRow("unknown room") << "889999" << false << QVariantMap() << int(VDevServer::kUnknownRoom) << "";
    QTest::newRow("box set while running") << "LP10002" << true << joined << 1 << "10010";
    QTest::newRow("box set over the data") << "880004" << true << joined << 1 << "10010";
    QTest::newRow("box removed while running") << "880004" << true << QVariantMap() << 1 << "";
    // The anchor's live room is the room of the record that names it (880001 names LP10002).
    QTest::newRow("box set on the record of a live room") << "880001|LP10002" << true << joined << 1 << "10010";
}

void TstDevConnectMicBox::boxOfTheRoom()
{
    QFETCH(QString, roomId);
    QFETCH(bool, setBox);
    QFETCH(QVariantMap, box);
    QFETCH(int, code);
    QFETCH(QString, inviter);
    // "set|asked": the box goes to one id, the other is asked.
    const QString setRoom = roomId.section(QLatin1Char('|'), 0, 0);
    roomId = roomId.section(QLatin1Char('|'), -1);
    if (setBox)
        VDevConnectMicBoxCommands::setBox(*m_server, setRoom, box);

    const KxServerResponse reply = requestFields(kBoxCommand, { { QStringLiteral("roomId"), roomId } });
    QCOMPARE(reply.code, code);
    if (inviter.isEmpty()) {
        // A room without a box answers code 1 without a reply message.
        if (code == 1)
            QVERIFY(!reply.pbMsg);
        return;
    }
    QVERIFY(reply.pbMsg);
    const VProtoMsgPtr message = reply.pbMsg;
    QCOMPARE(message->getMutableMessage(QStringLiteral("inviter"))->stringValue(QStringLiteral("userId")), inviter);
    QVERIFY(!message->getMutableMessage(QStringLiteral("invitee"))->stringValue(QStringLiteral("userId")).isEmpty());
    QCOMPARE(int(message->intValue(QStringLiteral("leftTime"))), 95000);
    QCOMPARE(int(message->intValue(QStringLiteral("connectMicLeftTime"))), 295000);
    if (!setBox) {
        // The demo box: three boxes along the bar, diamonds on both sides.
        QCOMPARE(message->getFieldSize(QStringLiteral("boxList")), 3);
        QCOMPARE(int(message->getMutableMessage(QStringLiteral("invitee"))->intValue(QStringLiteral("userDiamond"))),
                 800);
        QVERIFY(message->boolValue(QStringLiteral("showBoxProcess")));
    }
}

// The demo room 880001 has no connection until the admin route's invitation
// push starts one (10002 with 10006); a pushed box becomes the room's box; an
// end push leaves the room without one.
void TstDevConnectMicBox::connectionByTheAdminPushes()
{
    QVERIFY(!askBox(QStringLiteral("880001")).pbMsg);
    const QString invite = QStringLiteral("LiveResult.InviteConnectMicBroadcast");
    QCOMPARE(adminPush(*m_server, QStringLiteral("880001"), invite, { { QStringLiteral("type"), 5 } }), 200);
    KxServerResponse reply = askBox(QStringLiteral("LP10002"));
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->getMutableMessage(QStringLiteral("invitee"))->stringValue(QStringLiteral("userId")),
             QStringLiteral("10006"));
    QCOMPARE(boxStatuses(reply), (QList<int> { 1, 1, 0 }));

    const QJsonObject pushed { { QStringLiteral("leftTime"), 30000 },
                               { QStringLiteral("connectMicLeftTime"), 30000 },
                               { QStringLiteral("boxList"),
                                 QJsonArray { QJsonObject { { QStringLiteral("boxId"), 7 },
                                                            { QStringLiteral("boxDiamond"), 10 },
                                                            { QStringLiteral("boxStatus"), 1 } } } } };
    QCOMPARE(adminPush(*m_server, QStringLiteral("880001"), QStringLiteral("ActivityResult.ConnectMicBoxInfo"), pushed),
             200);
    reply = askBox(QStringLiteral("880001"));
    QCOMPARE(int(reply.pbMsg->intValue(QStringLiteral("leftTime"))), 30000);
    QCOMPARE(boxStatuses(reply), QList<int> { 1 });

    QCOMPARE(adminPush(*m_server, QStringLiteral("880001"), invite, { { QStringLiteral("type"), 7 } }), 200);
    reply = askBox(QStringLiteral("880001"));
    QCOMPARE(reply.code, 1);
    QVERIFY(!reply.pbMsg);
    m_server->accounts().setUserRoom(QStringLiteral("10001"), QStringLiteral("880001"));
    QCOMPARE(openBox(QStringLiteral("880001"), 7).code, VDevConnectMicBoxCommands::kConnectionOver);
}

// A user's opened box reads as opened in that user's answers only, and opens
// once per user.
void TstDevConnectMicBox::openedBoxesPerUser()
{
    m_server->accounts().setUserRoom(QStringLiteral("10001"), QStringLiteral("880004"));
    m_server->accounts().setUserRoom(QStringLiteral("10010"), QStringLiteral("880004"));
    const QVariantMap box { { QStringLiteral("inviter"),
                              QVariantMap { { QStringLiteral("userId"), QStringLiteral("10002") },
                                            { QStringLiteral("userDiamond"), 1500 } } },
                            { QStringLiteral("invitee"),
                              QVariantMap { { QStringLiteral("userId"), QStringLiteral("10010") },
                                            { QStringLiteral("userDiamond"), 1500 } } },
                            { QStringLiteral("boxList"),
                              QVariantList { QVariantMap { { QStringLiteral("boxId"), 1 },
                                                           { QStringLiteral("boxDiamond"), 1000 },
                                                           { QStringLiteral("boxStatus"), 1 } },
                                             QVariantMap { { QStringLiteral("boxId"), 2 },
                                                           { QStringLiteral("boxDiamond"), 3500 },
                                                           { QStringLiteral("boxStatus"), 1 } } } } };
    VDevConnectMicBoxCommands::setBox(*m_server, QStringLiteral("880004"), box);
    const KxServerResponse opened = openBox(QStringLiteral("880004"), 1);
    QCOMPARE(opened.code, 1);
    QCOMPARE(opened.pbMsg->stringValue(QStringLiteral("awardId")), QStringLiteral("lq_rose"));
    QCOMPARE(opened.pbMsg->stringValue(QStringLiteral("awardName")), QStringLiteral("浪漫玫瑰"));
    QCOMPARE(openBox(QStringLiteral("880004"), 1).code, VDevConnectMicBoxCommands::kAlreadyOpened);
    QCOMPARE(openBox(QStringLiteral("880004"), 2).code, VDevConnectMicBoxCommands::kBoxNotReady);
    QCOMPARE(boxStatuses(askBox(QStringLiteral("880004"))),
             (QList<int> { VDevConnectMicBoxCommands::kOpenedStatus, 1 }));

    QVERIFY(loginSession(QStringLiteral("10010"), QStringLiteral("demo5678")));
    QCOMPARE(boxStatuses(askBox(QStringLiteral("880004"))), (QList<int> { 1, 1 }));
    QCOMPARE(openBox(QStringLiteral("880004"), 1).code, 1);
}

void TstDevConnectMicBox::openNeedsASession()
{
    config()->setConfig(QStringLiteral("sessionId"), QString());
    m_server->setSessionRequired(kOpenCommand, false);
    QCOMPARE(openBox(QStringLiteral("880004"), 1).code, VDevConnectMicBoxCommands::kNotInRoom);
    QCOMPARE(openBox(QStringLiteral("889999"), 1).code, int(VDevServer::kUnknownRoom));
}

void TstDevConnectMicBox::awardPicturesAndPage()
{
    const QString base = m_server->httpBase();
    const Fetched picture
        = fetch(base + QLatin1String(VDevConnectMicBoxCommands::kAwardPicturePrefix) + QStringLiteral("lq_rose.png"));
    QCOMPARE(picture.status, 200);
    QCOMPARE(picture.type, QByteArrayLiteral("image/png"));
    QCOMPARE(QImage::fromData(picture.body).size(), QSize(96, 96));
    QCOMPARE(
        fetch(base + QLatin1String(VDevConnectMicBoxCommands::kAwardPicturePrefix) + QStringLiteral("x.gif")).status,
        404);
    const Fetched page
        = fetch(base + QLatin1String(VDevConnectMicBoxCommands::kPagePath) + QStringLiteral("?from=pc&tabs=2"));
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("连麦宝箱"));
}

CV_TEST_MAIN(TstDevConnectMicBox)
#include "tst_devconnectmicbox.moc"
