#include "Comlane.h"
#include "CvFieldCheck.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "EDataTable.h"
#include "VDevAccounts.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VDevUserDataCommands.h"
#include "VInstanceOwner.h"
#include "VProtoKeyMgr.h"
#include "VWsComm.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kDemoAccount = QStringLiteral("10001");
const QString kDemoPassword = QStringLiteral("demo1234");
const QString kRoom = QStringLiteral("880001");
const QString kStaleSession = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kUnroutedCommand = QStringLiteral("RoomCmd.getRoomState");
const QString kMisspeltCommand = QStringLiteral("RoomCmd.getRoomStat");
// A message of the schemas without a reply message.
const QString kNoReplyCommand = QStringLiteral("RoomCmd.MaskInfo");
constexpr int kTestReconnectMs = 50;

QString protoKeyFile()
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json");
}

// Scalars compare as text, string lists with the repeated field, an invalid
// value asks for an absent field.
void checkFields(const VProtoBufMessage& msg, const QVariantMap& expected)
{
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const QString where = msg.typeName() + QLatin1Char('.') + it.key();
        if (!it.value().isValid())
            QVERIFY2(!msg.hasField(it.key()), qPrintable(where));
        else if (it.value().userType() == QMetaType::QStringList)
            QCOMPARE(msg.getRepeatedString(it.key()), it.value().toStringList());
        else
            QCOMPARE(msg.stringValue(it.key()), it.value().toString());
    }
}

VProtoMsgPtr entryOf(const VProtoBufMessage& msg, const QString& listField, int index)
{
    const QList<VProtoMsgPtr> entries = const_cast<VProtoBufMessage&>(msg).getMutableRepeatedPtrField(listField);
    return index < entries.size() ? entries.at(index) : VProtoMsgPtr();
}
} // namespace

class TstDevRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginParams_data();
    void loginParams();
    void logonParams_data();
    void logonParams();
    void loginNamesTablesByTheirKeyTexts();
    void commandWithoutRoute_data();
    void commandWithoutRoute();
    void setHandlerRefusesUnknownNames_data();
    void setHandlerRefusesUnknownNames();
    void unknownSessionToldOnce_data();
    void unknownSessionToldOnce();
    void heartBeatOfUnknownSession();
    void restartDropsSessionsKeepsTickets();

    void enterRoom_data();
    void enterRoom();
    void roomPresenceInLoginReplies();
    void roomPushesReachRoomMembers();
    void sideRequests_data();
    void sideRequests();
    void rewardSettingsOfEachUser_data();
    void rewardSettingsOfEachUser();

    void everyPushNameReachesTheClient();
    void pushFromFields_data();
    void pushFromFields();
    void namedPushes_data();
    void namedPushes();
    void badPushesRefused_data();
    void badPushesRefused();
    void unparsablePushRaisesParseError();

private:
    QString loginDemo();
    void bindPush();
    // A reply on the command channel that comes after every frame sent before it.
    void commandBarrier();

    std::unique_ptr<VDevServer> m_server;
    QString m_session;
};

void TstDevRoutes::initTestCase()
{
    initComlane();
}

void TstDevRoutes::init()
{
    QVERIFY(VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(protoKeyFile()));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    useServerChannel(*m_server);
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("60000"));
    KxServerComm::getInstance()->setReconnectDelayMs(kTestReconnectMs);
    VWsComm::getInstance()->setReconnectDelayMs(kTestReconnectMs);
    m_session.clear();
}

void TstDevRoutes::cleanup()
{
    VWsComm::getInstance()->destroy();
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
    VInstanceOwner::resetAll();
}

QString TstDevRoutes::loginDemo()
{
    const KxServerResponse login = request(kLogin, *loginMessage(kLogin, kDemoAccount, md5Upper(kDemoPassword)));
    if (login.code != 1 || !login.pbMsg)
        return {};
    m_session = login.pbMsg->stringValue(QStringLiteral("sessionId"));
    config()->setConfig(QStringLiteral("sessionId"), m_session);
    return m_session;
}

void TstDevRoutes::bindPush()
{
    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    VWsComm::getInstance()->setServerUrl(m_server->wsBase() + QStringLiteral("/push"));
    QVERIFY(bound.wait());
    QCOMPARE(bound.last().at(0).toString(), m_session);
}

void TstDevRoutes::commandBarrier()
{
    // The login is public: it is answered whatever the session.
    QCOMPARE(request(kLogin, *loginMessage(kLogin, kDemoAccount, md5Upper(QStringLiteral("wrong")))).code,
             VDevAccounts::kWrongAccount);
}

void TstDevRoutes::loginParams_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("code");
    QTest::newRow("the client's 14 pairs") << "" << 1;
    QTest::newRow("a pair missing") << "drop" << int(VDevAccounts::kBadLoginParams);
    QTest::newRow("pairs out of order") << "swap" << int(VDevAccounts::kBadLoginParams);
    QTest::newRow("an extra pair") << "extra" << int(VDevAccounts::kBadLoginParams);
    QTest::newRow("lower-case hash") << "lower" << int(VDevAccounts::kWrongAccount);
    QTest::newRow("plain password") << "plain" << int(VDevAccounts::kWrongAccount);
}

void TstDevRoutes::loginParams()
{
    QFETCH(QString, change);
    QFETCH(int, code);
    ParamPairs pairs = loginPairs(kLogin, kDemoAccount, md5Upper(kDemoPassword));
    if (change == QLatin1String("drop"))
        pairs.removeLast();
    if (change == QLatin1String("swap"))
        pairs.swapItemsAt(0, 1);
    if (change == QLatin1String("extra"))
        pairs.append({ QStringLiteral("userId"), kDemoAccount });
    if (change == QLatin1String("lower"))
        pairs[2].second = pairs[2].second.toLower();
    if (change == QLatin1String("plain"))
        pairs[2].second = kDemoPassword;
    const KxServerResponse response = request(kLogin, *paramMessage(kLogin, pairs));
    QCOMPARE(response.code, code);
    QCOMPARE(m_server->accounts().isOnline(kDemoAccount), code == 1);
}

void TstDevRoutes::logonParams_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("code");
    QTest::newRow("the client's 18 pairs") << "" << 1;
    QTest::newRow("login pairs only") << "short" << int(VDevAccounts::kBadLoginParams);
    QTest::newRow("userId differs from the account") << "user" << int(VDevAccounts::kBadLoginParams);
    QTest::newRow("reLogon false") << "flag" << int(VDevAccounts::kBadLoginParams);
    QTest::newRow("other tick token") << "ticket" << int(VDevAccounts::kStaleTicket);
}

void TstDevRoutes::logonParams()
{
    QFETCH(QString, change);
    QFETCH(int, code);
    const KxServerResponse login = request(kLogin, *loginMessage(kLogin, kDemoAccount, md5Upper(kDemoPassword)));
    QCOMPARE(login.code, 1);
    QString ticket = login.pbMsg->stringValue(QStringLiteral("tickToken"));
    if (change == QLatin1String("ticket"))
        ticket = kStaleSession;
    ParamPairs pairs = loginPairs(kLogon, kDemoAccount, md5Upper(kDemoPassword), ticket);
    if (change == QLatin1String("short"))
        pairs = pairs.mid(0, 14);
    if (change == QLatin1String("user"))
        pairs[14].second = QStringLiteral("10002");
    if (change == QLatin1String("flag"))
        pairs[17].second = QStringLiteral("false");
    const KxServerResponse logon = request(kLogon, *paramMessage(kLogon, pairs), true, true);
    QCOMPARE(logon.code, code);
    if (code == 1)
        QVERIFY(!logon.pbMsg->stringValue(QStringLiteral("sessionId")).isEmpty());
}

void TstDevRoutes::loginNamesTablesByTheirKeyTexts()
{
    const KxServerResponse login = request(kLogin, *loginMessage(kLogin, kDemoAccount, md5Upper(kDemoPassword)));
    QCOMPARE(login.code, 1);
    const QJsonObject versions
        = QJsonDocument::fromJson(login.pbMsg->stringValue(QStringLiteral("dataVersionInfo")).toUtf8()).object();
    QVERIFY(!versions.isEmpty());
    const QMetaEnum types = QMetaEnum::fromType<EDataTable::EDataTableType>();
    for (auto it = versions.constBegin(); it != versions.constEnd(); ++it) {
        bool known = false;
        types.keyToValue(it.key().toLatin1().constData(), &known);
        QVERIFY2(known, qPrintable(it.key()));
        QVERIFY2(it.value().isDouble(), qPrintable(it.key()));
    }
    // Every table the layer knows is served.
    QCOMPARE(versions.size(), types.keyCount());
}

void TstDevRoutes::commandWithoutRoute_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("code");
    const int invalidSession = VDevServer::kInvalidSession;
    const int unknown = VDevServer::kUnknownCommand;
    QTest::newRow("in a session") << kUnroutedCommand << false << true << 1;
    QTest::newRow("without session") << kUnroutedCommand << false << false << invalidSession;
    QTest::newRow("no reply schema") << kNoReplyCommand << false << true << unknown;
    QTest::newRow("strict, in a session") << kUnroutedCommand << true << true << int(VDevServer::kUnroutedCommand);
    QTest::newRow("strict, without session") << kUnroutedCommand << true << false << invalidSession;
    QTest::newRow("strict, no reply schema") << kNoReplyCommand << true << true << unknown;
}

// Strict mode answers with a failure and records the command, whether or
// not a schema defines it; otherwise a known command gets an empty success.
void TstDevRoutes::commandWithoutRoute()
{
    QFETCH(QString, command);
    QFETCH(bool, strict);
    QFETCH(bool, loggedIn);
    QFETCH(int, code);
    m_server->setStrict(strict);
    if (loggedIn)
        QVERIFY(!loginDemo().isEmpty());
    QSignalSpy unrouted(m_server.get(), &VDevServer::sigUnroutedCommand);
    CvLogCapture log;
    const KxServerResponse response = request(command);
    QCOMPARE(response.code, code);
    QCOMPARE(bool(response.pbMsg), code != VDevServer::kUnknownCommand);
    const QStringList expected = strict ? QStringList { command } : QStringList();
    QCOMPARE(m_server->unroutedCommands(), expected);
    QCOMPARE(unrouted.size(), expected.size());
    if (strict)
        QCOMPARE(unrouted.first().at(0).toString(), command);
    QCOMPARE(log.joined().contains(QStringLiteral("unrouted command ") + command), strict);
    m_server->clearRequests();
    QVERIFY(m_server->unroutedCommands().isEmpty());
    if (code != 1)
        return;
    QCOMPARE(response.pbMsg->typeName(), kUnroutedCommand + QStringLiteral("Reply"));
    QVERIFY(response.pbMsg->serialize().isEmpty());
    QVERIFY(log.joined().contains(kUnroutedCommand + QStringLiteral(" has no route: empty reply")));
}

// A name no schema defines is refused and keeps no route; a real one is
// routed, and a null handler takes its route away again.
void TstDevRoutes::setHandlerRefusesUnknownNames_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("real command") << kUnroutedCommand << true;
    QTest::newRow("misspelt command") << kMisspeltCommand << false;
    QTest::newRow("message without reply") << kNoReplyCommand << false;
    QTest::newRow("no family") << QStringLiteral("getRoomState") << false;
    QTest::newRow("unknown family") << QStringLiteral("RoomCmdX.getRoomState") << false;
}

void TstDevRoutes::setHandlerRefusesUnknownNames()
{
    QFETCH(QString, command);
    QFETCH(bool, accepted);
    m_server->setStrict(true);
    QVERIFY(!loginDemo().isEmpty());
    const auto answer = [](const VDevRequest&) {
        VDevReply reply;
        reply.code = 4321;
        return reply;
    };
    CvLogCapture log;
    QCOMPARE(m_server->setHandler(command, answer), accepted);
    QCOMPARE(bool(m_server->handler(command)), accepted);
    QCOMPARE(log.joined().contains(QStringLiteral("no schema defines the command ") + command), !accepted);
    if (!accepted) {
        // The client sends only a name whose message it has.
        if (command == kNoReplyCommand)
            QCOMPARE(request(command).code, int(VDevServer::kUnknownCommand));
        return;
    }
    QCOMPARE(request(command).code, 4321);
    QVERIFY(m_server->unroutedCommands().isEmpty());
    QVERIFY(m_server->setHandler(command, nullptr));
    QVERIFY(!m_server->handler(command));
    QCOMPARE(request(command).code, int(VDevServer::kUnroutedCommand));
    QCOMPARE(m_server->unroutedCommands(), QStringList { command });
}

void TstDevRoutes::unknownSessionToldOnce_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<int>("frames");
    QTest::newRow("stale session") << kStaleSession << 1;
    QTest::newRow("no session") << QString() << 0;
}

void TstDevRoutes::unknownSessionToldOnce()
{
    QFETCH(QString, session);
    QFETCH(int, frames);
    config()->setConfig(QStringLiteral("sessionId"), session);
    QSignalSpy expired(KxServerComm::getInstance(), &KxServerComm::sigSessionTimeLimit);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(request(kUnroutedCommand).code, VDevServer::kInvalidSession);
    commandBarrier();
    QCOMPARE(expired.size(), frames);
}

void TstDevRoutes::heartBeatOfUnknownSession()
{
    constexpr qint64 offsetMs = 3600 * 1000;
    m_server->setServerTimeOffsetMs(offsetMs);
    config()->setConfig(QStringLiteral("sessionId"), kStaleSession);
    QSignalSpy expired(KxServerComm::getInstance(), &KxServerComm::sigSessionTimeLimit);
    QSignalSpy status(KxServerComm::getInstance(), &KxServerComm::sigHeartBeatStatus);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    KxServerComm::getInstance()->startHeartBeat();
    QVERIFY(expired.wait());
    QTRY_VERIFY(!status.isEmpty());
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(status.first().at(0).toInt(), 1);
    const qint64 serverTime = status.first().at(1).toLongLong();
    QVERIFY(serverTime >= before + offsetMs && serverTime <= after + offsetMs);
}

void TstDevRoutes::restartDropsSessionsKeepsTickets()
{
    const KxServerResponse login = request(kLogin, *loginMessage(kLogin, kDemoAccount, md5Upper(kDemoPassword)));
    QCOMPARE(login.code, 1);
    config()->setConfig(QStringLiteral("sessionId"), login.pbMsg->stringValue(QStringLiteral("sessionId")));
    const VProtoMsgPtr enter = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.enter"));
    enter->setString(QStringLiteral("roomId"), kRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *enter).code, 1);
    const quint16 port = m_server->port();

    KxServerComm::getInstance()->startHeartBeat();

    // The client reconnects, and its first heartbeat names the lost session.
    QSignalSpy expired(KxServerComm::getInstance(), &KxServerComm::sigSessionTimeLimit);
    QVERIFY(m_server->restart());
    QCOMPARE(m_server->port(), port);
    QVERIFY(expired.wait());
    QCOMPARE(request(kUnroutedCommand).code, VDevServer::kInvalidSession);

    const QString ticket = login.pbMsg->stringValue(QStringLiteral("tickToken"));
    const KxServerResponse logon
        = request(kLogon, *loginMessage(kLogon, kDemoAccount, md5Upper(kDemoPassword), ticket), true, true);
    QCOMPARE(logon.code, 1);
    QCOMPARE(logon.pbMsg->stringValue(QStringLiteral("roomId")), QString()); // presence was lost
    config()->setConfig(QStringLiteral("sessionId"), logon.pbMsg->stringValue(QStringLiteral("sessionId")));
    QCOMPARE(request(kUnroutedCommand).code, 1);
}

void TstDevRoutes::enterRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::newRow("room of rooms.json") << kRoom << 1;
    QTest::newRow("live room of an anchor") << "LP10002" << 1;
    QTest::newRow("live room by phone number") << "LP13800000002" << int(VDevServer::kUnknownRoom);
    QTest::newRow("unknown room") << "999" << int(VDevServer::kUnknownRoom);
    QTest::newRow("no room") << "" << int(VDevServer::kUnknownRoom);
}

void TstDevRoutes::enterRoom()
{
    QFETCH(QString, roomId);
    QFETCH(int, code);
    QVERIFY(!loginDemo().isEmpty());
    const VProtoMsgPtr enter = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.enter"));
    enter->setString(QStringLiteral("roomId"), roomId);
    enter->setInt32(QStringLiteral("pcType"), 1);
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *enter, false, true).code, code);
    QCOMPARE(m_server->accounts().roomOfUser(kDemoAccount), code == 1 ? roomId : QString());
    const VDevRequest seen = m_server->requests(QStringLiteral("RoomCmd.enter")).last();
    QVERIFY(!seen.flag1 && seen.flag2);
}

void TstDevRoutes::roomPresenceInLoginReplies()
{
    const QString hash = md5Upper(kDemoPassword);
    QVERIFY(!loginDemo().isEmpty());
    const VProtoMsgPtr room = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.enter"));
    room->setString(QStringLiteral("roomId"), kRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *room).code, 1);

    // A second login still finds the user counted in the room.
    const KxServerResponse again = request(kLogin, *loginMessage(kLogin, kDemoAccount, hash));
    QCOMPARE(again.pbMsg->stringValue(QStringLiteral("roomId")), kRoom);
    const QString ticket = again.pbMsg->stringValue(QStringLiteral("tickToken"));
    const KxServerResponse logon = request(kLogon, *loginMessage(kLogon, kDemoAccount, hash, ticket), true, true);
    QCOMPARE(logon.pbMsg->stringValue(QStringLiteral("roomId")), kRoom);

    const VProtoMsgPtr leave = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.leave"));
    leave->setString(QStringLiteral("roomId"), kRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.leave"), *leave).code, 1);
    QCOMPARE(request(kLogin, *loginMessage(kLogin, kDemoAccount, hash)).pbMsg->stringValue(QStringLiteral("roomId")),
             QString());

    // Logging out leaves the room too.
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *room).code, 1);
    QCOMPARE(request(kOffline).code, 1);
    QCOMPARE(m_server->accounts().roomOfUser(kDemoAccount), QString());
}

void TstDevRoutes::roomPushesReachRoomMembers()
{
    QVERIFY(!loginDemo().isEmpty());
    bindPush();
    QSignalSpy pushes(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);
    const VProtoMsgPtr room = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.enter"));
    room->setString(QStringLiteral("roomId"), kRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *room).code, 1);
    QTRY_COMPARE(pushes.size(), 1);
    const QString enterName = QStringLiteral("RoomResult.EnterRoomBroadcast");
    QCOMPARE(pushes.first().at(0).toInt(), VProtoKeyMgr::getInstance()->value(enterName).toInt());
    const VProtoMsgPtr entered = pushes.first().at(1).value<VProtoMsgPtr>();
    checkFields(*entered,
                { { "userId", kDemoAccount }, { "roomId", kRoom }, { "nickName", QStringLiteral("演示观众") } });

    const QString memberName = QStringLiteral("RoomResult.MemberInfo");
    QVERIFY(!m_server->sendRoomPush(QStringLiteral("880002"), memberName, { { "memberId", kDemoAccount } }));
    QVERIFY(m_server->sendRoomPush(kRoom, memberName, { { "memberId", kDemoAccount }, { "score", 42 } }));
    QTRY_COMPARE(pushes.size(), 2);
    checkFields(*pushes.last().at(1).value<VProtoMsgPtr>(), { { "memberId", kDemoAccount }, { "score", "42" } });
}

void TstDevRoutes::sideRequests_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("listField");
    QTest::addColumn<int>("listSize");
    QTest::addColumn<QVariantMap>("firstEntry");
    const QVariantList ids = { "10001", "99999", "13800000002" };
    QTest::newRow("user options, ever-charge")
        << "MyCmd.getUserOptList" << QVariantMap { { "userIds", ids }, { "type", 268435456LL } } << QVariantMap()
        << "list" << 1
        << QVariantMap {
               { "userId", "10001" }, { "nickName", "演示观众" }, { "online", "true" }, { "bEverCharge", "false" }
           };
    QTest::newRow("user options, strangers")
        << "MyCmd.getUserOptList" << QVariantMap { { "userIds", QVariantList { "10002" } }, { "type", 8224 } }
        << QVariantMap() << "list" << 1
        << QVariantMap { { "userId", "10002" }, { "online", "false" }, { "bEverCharge", QVariant() } };
    QTest::newRow("nobility") << "NobleCmd.getNobleInfo" << QVariantMap { { "userId", "10001" } }
                              << QVariantMap { { "nobleId", "0" }, { "auto", "false" } } << "" << 0 << QVariantMap();
    QTest::newRow("mute texts of a user who may chat")
        << "UserDetailCmd.getMuteMsg" << QVariantMap() << QVariantMap { { "muteMsg", "" }, { "publicMuteMsg", "" } }
        << "" << 0 << QVariantMap();
    QTest::newRow("customer-service vip") << "MyCmd.getIsCustomerServiceVip" << QVariantMap()
                                          << QVariantMap { { "data", "false" } } << "" << 0 << QVariantMap();
    QTest::newRow("recharge options")
        << "RechargeCmd.getRechargeData"
        << QVariantMap { { "os", 1 }, { "type", 1 }, { "oepe", false }, { "appId", "PC004" } }
        << QVariantMap { { "vb_exchange_diamond", "100" } } << "list" << 6
        << QVariantMap { { "id", "101" }, { "productId", "cv_bean_6" }, { "blackBean", "6" }, { "price", "6" } };
    QTest::newRow("week stars") << "BagCmd.getWeekStarGiftList" << QVariantMap() << QVariantMap() << "weekStarGifts"
                                << 2 << QVariantMap { { "giftId", "G100" }, { "isTitle", "true" } };
}

void TstDevRoutes::sideRequests()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, listField);
    QFETCH(int, listSize);
    QFETCH(QVariantMap, firstEntry);
    QVERIFY(!loginDemo().isEmpty());
    const VProtoMsgPtr msg = VDevPushBuilder::build(command, fields);
    QVERIFY(msg);
    const KxServerResponse response = request(command, *msg);
    QCOMPARE(response.code, 1);
    QVERIFY(response.pbMsg);
    checkFields(*response.pbMsg, expected);
    if (listField.isEmpty())
        return;
    QCOMPARE(response.pbMsg->getFieldSize(listField), listSize);
    const VProtoMsgPtr entry = entryOf(*response.pbMsg, listField, 0);
    QVERIFY(entry);
    checkFields(*entry, firstEntry);
}

void TstDevRoutes::rewardSettingsOfEachUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rewards");
    QTest::newRow("four") << "10001"
                          << "demo1234" << 1 << 4;
    QTest::newRow("five") << "10010"
                          << "demo5678" << 1 << 5;
    QTest::newRow("none: refused") << "10002"
                                   << "anchor1234" << VDevUserDataCommands::kNoRewards << 0;
}

// The real-name rewards of the demo users, in order; a user without any is refused.
void TstDevRoutes::rewardSettingsOfEachUser()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, code);
    QFETCH(int, rewards);
    QVERIFY(loginSession(user, password));
    const KxServerResponse reply
        = requestFields(QStringLiteral("UserItemsCmd.getRewardSettings"), { { "rewardType", 1 } });
    QCOMPARE(reply.code, code);
    if (code != 1) {
        QCOMPARE(reply.text, QStringLiteral("暂无实名认证奖励"));
        return;
    }
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->getFieldSize(QStringLiteral("reward")), rewards);
    const VProtoMsgPtr first = entryOf(*reply.pbMsg, QStringLiteral("reward"), 0);
    QVERIFY(first);
    checkFields(
        *first,
        { { "icon", "/res/reward/r1.png" }, { "name", "实名勋章" }, { "num", "1" }, { "effectiveDays", "30" } });
    const VProtoMsgPtr last = entryOf(*reply.pbMsg, QStringLiteral("reward"), rewards - 1);
    QVERIFY(last);
    QCOMPARE(last->hasField(QStringLiteral("effectiveDays")), rewards == 4);
}

void TstDevRoutes::everyPushNameReachesTheClient()
{
    QVERIFY(!loginDemo().isEmpty());
    bindPush();
    QSignalSpy pushes(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);
    QSignalSpy errors(VWsComm::getInstance(), &VWsComm::sigParseError);
    QFile file(protoKeyFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject keys = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        QVERIFY2(m_server->sendPush(m_session, it.key(), QVariantMap()), qPrintable(it.key()));
    QTRY_COMPARE(pushes.size(), keys.size());
    QVERIFY(errors.isEmpty());
    for (const QList<QVariant>& push : qAsConst(pushes)) {
        const QString name = push.at(1).value<VProtoMsgPtr>()->typeName();
        QCOMPARE(push.at(0).toInt(), keys.value(name).toInt());
    }
}

void TstDevRoutes::pushFromFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("listField");
    QTest::addColumn<QVariantMap>("firstEntry");
    QTest::newRow("room action, number for a text id")
        << "RoomResult.RoomActionBroadcast"
        << QVariantMap { { "roomId", "880001" }, { "actType", 200 }, { "userId", 10001 }, { "totalValue", "520" } }
        << QVariantMap { { "roomId", "880001" },
                         { "actType", "200" },
                         { "userId", "10001" },
                         { "totalValue", "520" },
                         { "targetId", QVariant() } }
        << "" << QVariantMap();
    QTest::newRow("gift with one receiver")
        << "LiveResult.LiveRoomSendGiftsBroadcast"
        << QVariantMap { { "giftId", "G100" },
                         { "giftNum", 3 },
                         { "sendAllMic", false },
                         { "receiverInfos",
                           QVariantList { QVariantMap { { "toUserId", "10002" }, { "isWarriorCloak", true } } } } }
        << QVariantMap { { "giftId", "G100" }, { "giftNum", "3" }, { "sendAllMic", "false" } } << "receiverInfos"
        << QVariantMap { { "toUserId", "10002" }, { "isWarriorCloak", "true" }, { "toNickName", QVariant() } };
    QTest::newRow("attribute lists") << "UserResult.UpdateAttributes"
                                     << QVariantMap { { "attrIds", QVariantList { 103, 108 } },
                                                      { "attrValues", QVariantList { 1299LL, 50LL } } }
                                     << QVariantMap { { "attrIds", QStringList { "103", "108" } },
                                                      { "attrValues", QStringList { "1299", "50" } } }
                                     << "" << QVariantMap();
    QTest::newRow("user id list")
        << "BroadcastResult.UserExceptionStatusBroadcast"
        << QVariantMap { { "userIds", QStringList { "10001", "10002" } }, { "type", 1 }, { "isException", true } }
        << QVariantMap { { "userIds", QStringList { "10001", "10002" } }, { "isException", "true" } } << ""
        << QVariantMap();
}

void TstDevRoutes::pushFromFields()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, listField);
    QFETCH(QVariantMap, firstEntry);
    QVERIFY(!loginDemo().isEmpty());
    bindPush();
    QSignalSpy pushes(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);
    QVERIFY(m_server->sendPush(m_session, name, fields));
    QVERIFY(pushes.wait());
    QCOMPARE(pushes.first().at(0).toInt(), VProtoKeyMgr::getInstance()->value(name).toInt());
    const VProtoMsgPtr msg = pushes.first().at(1).value<VProtoMsgPtr>();
    checkFields(*msg, expected);
    if (listField.isEmpty())
        return;
    const VProtoMsgPtr entry = entryOf(*msg, listField, 0);
    QVERIFY(entry);
    checkFields(*entry, firstEntry);
}

void TstDevRoutes::namedPushes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("table sync") << "sync"
                                << "CommonResult.SyncDataBroadcast"
                                << QVariantMap { { "name", "GiftList" }, { "version", "7" } };
    QTest::newRow("consumption limit") << "tips1"
                                       << "BroadcastResult.consumeTipsBroadCast"
                                       << QVariantMap { { "type", "1" }, { "status", QVariant() } };
    QTest::newRow("real-name check off") << "tips2"
                                         << "BroadcastResult.consumeTipsBroadCast"
                                         << QVariantMap { { "type", "2" }, { "status", "false" } };
}

void TstDevRoutes::namedPushes()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QVariantMap, expected);
    QVERIFY(!loginDemo().isEmpty());
    bindPush();
    QSignalSpy pushes(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);
    if (kind == QLatin1String("sync"))
        QVERIFY(m_server->sendSyncData(m_session, QStringLiteral("GiftList"), 7));
    else if (kind == QLatin1String("tips1"))
        QVERIFY(m_server->sendConsumeTips(m_session, 1));
    else
        QVERIFY(m_server->sendConsumeTips(m_session, 2, false));
    QVERIFY(pushes.wait());
    QCOMPARE(pushes.first().at(0).toInt(), VProtoKeyMgr::getInstance()->value(name).toInt());
    const VProtoMsgPtr msg = pushes.first().at(1).value<VProtoMsgPtr>();
    QCOMPARE(msg->typeName(), name);
    checkFields(*msg, expected);
}

void TstDevRoutes::badPushesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("fields");
    QTest::newRow("unknown field") << "RoomResult.LeaveRoomBroadcast" << QVariantMap { { "noSuchField", "x" } };
    QTest::newRow("flag for a text") << "RoomResult.LeaveRoomBroadcast" << QVariantMap { { "userId", true } };
    QTest::newRow("text for a number") << "RoomResult.RoomActionBroadcast" << QVariantMap { { "actType", "two" } };
    QTest::newRow("bad receiver") << "LiveResult.LiveRoomSendGiftsBroadcast"
                                  << QVariantMap { { "receiverInfos",
                                                     QVariantList { QVariantMap { { "nope", 1 } } } } };
    QTest::newRow("no such push") << "RoomResult.NoSuchBroadcast" << QVariantMap();
    QTest::newRow("no such family") << "NoFamilyResult.Anything" << QVariantMap();
}

void TstDevRoutes::badPushesRefused()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, fields);
    QVERIFY(!loginDemo().isEmpty());
    bindPush();
    QSignalSpy pushes(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);
    {
        // Fields the schema lacks or of another kind.
        const CvFieldProblemsAllowed badFields;
        QVERIFY(!m_server->sendPush(m_session, name, fields));
    }
    const QString marker = QStringLiteral("PetResult.FriendInfo");
    QVERIFY(m_server->sendPush(m_session, marker, { { "userId", "marker" } }));
    QVERIFY(pushes.wait());
    QCOMPARE(pushes.size(), 1);
    QCOMPARE(pushes.first().at(1).value<VProtoMsgPtr>()->typeName(), marker);
}

void TstDevRoutes::unparsablePushRaisesParseError()
{
    QVERIFY(!loginDemo().isEmpty());
    bindPush();
    QSignalSpy pushes(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast);
    QSignalSpy errors(VWsComm::getInstance(), &VWsComm::sigParseError);
    QVERIFY(m_server->sendUnparsablePush(m_session, QStringLiteral("RoomResult.LeaveRoomBroadcast")));
    QVERIFY(errors.wait());
    QVERIFY(pushes.isEmpty());
}

CV_TEST_GUILESS_MAIN(TstDevRoutes)
#include "tst_devroutes.moc"
