// The treasure box of two joined rooms on the local server: the demo data's
// box, rooms without one (code 1 and no reply message), an unknown room, and
// boxes set and removed while the server runs.
#include "Comlane.h"
#include "DevServerClient.h"
#include "VDevConnectMicBoxCommands.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kBoxCommand = QStringLiteral("ActivityCmd.getConnectMicBoxInfo");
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
    const QVariantMap joined {{QStringLiteral("inviter"), QVariantMap {{QStringLiteral("userId"), QStringLiteral("10004")}}},
                              {QStringLiteral("invitee"), QVariantMap {{QStringLiteral("userId"), QStringLiteral("10002")}}},
                              {QStringLiteral("leftTime"), 95000},
                              {QStringLiteral("connectMicLeftTime"), 295000}};
    QTest::newRow("box of the demo data") << "880004" << false << QVariantMap() << 1 << "10002";
    QTest::newRow("room without a box") << "880001" << false << QVariantMap() << 1 << "";
    QTest::newRow("live room without a box") << "LP10002" << false << QVariantMap() << 1 << "";
    QTest::newRow("unknown room") << "889999" << false << QVariantMap() << int(VDevServer::kUnknownRoom) << "";
    QTest::newRow("box set while running") << "LP10002" << true << joined << 1 << "10004";
    QTest::newRow("box set over the data") << "880004" << true << joined << 1 << "10004";
    QTest::newRow("box removed while running") << "880004" << true << QVariantMap() << 1 << "";
    // The anchor's live room is the room of the record that names it (880001 names LP10002).
    QTest::newRow("box set on the record of a live room") << "880001|LP10002" << true << joined << 1 << "10004";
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

    const KxServerResponse reply = requestFields(kBoxCommand, {{QStringLiteral("roomId"), roomId}});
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
        QCOMPARE(int(message->getMutableMessage(QStringLiteral("invitee"))->intValue(QStringLiteral("userDiamond"))), 800);
        QVERIFY(message->boolValue(QStringLiteral("showBoxProcess")));
    }
}

QTEST_MAIN(TstDevConnectMicBox)
#include "tst_devconnectmicbox.moc"
