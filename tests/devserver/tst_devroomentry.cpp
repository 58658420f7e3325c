// Room entry of the local server: entry codes, room passwords, playback and
// bound rooms, leave codes and the live data of a room.
#include "Comlane.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevLiveDataCommands.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoKeyMgr.h"

#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kEnter = QStringLiteral("RoomCmd.enter");
const QString kLeave = QStringLiteral("RoomCmd.leave");
const QString kRoomPassword = QStringLiteral("room8888");
} // namespace

class TstDevRoomEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entryCodes_data();
    void entryCodes();
    void channelPasswordWaivers_data();
    void channelPasswordWaivers();
    void admissionFields_data();
    void admissionFields();
    void boundRoomCountsTheUnionRoom();
    void hostEnteringAgain_data();
    void hostEnteringAgain();
    void checkPassword_data();
    void checkPassword();
    void leaveCodes();
    void liveData_data();
    void liveData();
    void fightAndMultiAnchorData_data();
    void fightAndMultiAnchorData();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevRoomEntry::initTestCase()
{
    initComlane();
}

void TstDevRoomEntry::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
}

void TstDevRoomEntry::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevRoomEntry::entryCodes_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("open room") << "880001" << "" << 1;
    QTest::newRow("room password missing") << "880004" << "" << int(VDevRoomCommands::kRoomLocked);
    QTest::newRow("room password wrong") << "880004" << "room0000" << int(VDevRoomCommands::kRoomLocked);
    QTest::newRow("room password right") << "880004" << kRoomPassword.toUtf8().constData() << 1;
    QTest::newRow("open channel") << "880101" << "" << 1;
    QTest::newRow("closed channel") << "880102" << "" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("closed channel, some password") << "880102" << "room8888" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("password channel, none sent") << "880103" << "" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("password channel, wrong one") << "880103" << "room8888" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("password channel, right one") << "880103" << "chan8888" << 1;
    QTest::newRow("unknown room") << "999999" << "" << int(VDevServer::kUnknownRoom);
}

// A job 0-8 in the union or a white horse opens the union's password channel
// without its password; a closed channel stays closed.
void TstDevRoomEntry::channelPasswordWaivers_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::newRow("job 3") << "10004" << "demo5678" << "880103" << 1;
    QTest::newRow("white horse") << "10003" << "123456" << "880103" << 1;
    QTest::newRow("job 20") << "10002" << "anchor1234" << "880103" << int(VDevRoomCommands::kChannelLocked);
    QTest::newRow("job 3, closed channel") << "10004" << "demo5678" << "880102"
                                           << int(VDevRoomCommands::kChannelLocked);
}

void TstDevRoomEntry::channelPasswordWaivers()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, roomId);
    QFETCH(int, code);
    QVERIFY(loginSession(account, password));
    const KxServerResponse reply = requestFields(kEnter, {{"roomId", roomId}, {"pcType", 3}});
    QCOMPARE(reply.code, code);
}

// Only an admitted user is counted in the room.
void TstDevRoomEntry::entryCodes()
{
    QFETCH(QString, roomId);
    QFETCH(QString, password);
    QFETCH(int, code);
    const KxServerResponse reply = requestFields(kEnter, {{"roomId", roomId}, {"password", password}, {"pcType", 3}});
    QCOMPARE(reply.code, code);
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), code == 1 ? roomId : QString());
}

void TstDevRoomEntry::admissionFields_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("videoUrl");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("unionId");
    QTest::newRow("live room") << "880001" << 0 << "" << "" << "";
    QTest::newRow("not live") << "880005" << 200 << "/res/playback/880005.mp4" << "" << "";
    QTest::newRow("union room") << "880002" << 0 << "" << "" << "7001";
    QTest::newRow("union channel") << "880101" << 0 << "" << "" << "7001";
    QTest::newRow("bound to a union live room") << "880006" << 0 << "" << "880002" << "7001";
}

void TstDevRoomEntry::admissionFields()
{
    QFETCH(QString, roomId);
    QFETCH(int, status);
    QFETCH(QString, videoUrl);
    QFETCH(QString, bound);
    QFETCH(QString, unionId);
    const KxServerResponse reply = requestFields(kEnter, {{"roomId", roomId}, {"pcType", 3}});
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(int(reply.pbMsg->intValue(QStringLiteral("status"))), status);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("videoUrl")), videoUrl);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("bindUnionLiveRoomId")), bound);
    QCOMPARE(reply.pbMsg->hasField(QStringLiteral("bindUnionLiveRoomId")), !bound.isEmpty());
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("unionId")), unionId);
}

void TstDevRoomEntry::boundRoomCountsTheUnionRoom()
{
    QCOMPARE(requestFields(kEnter, {{"roomId", "880006"}, {"pcType", 3}}).code, 1);
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QStringLiteral("880002"));
    QCOMPARE(requestFields(kLeave, {{"roomId", "880002"}}).code, 1);
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QString());
}

void TstDevRoomEntry::hostEnteringAgain_data()
{
    QTest::addColumn<int>("pcType");
    QTest::addColumn<int>("code");
    QTest::newRow("host") << 1 << int(VDevRoomCommands::kHostAgain);
    QTest::newRow("anchor") << 2 << int(VDevRoomCommands::kHostAgain);
    QTest::newRow("viewer") << 3 << 1;
}

// A host or anchor already counted in the room is told so with 52.
void TstDevRoomEntry::hostEnteringAgain()
{
    QFETCH(int, pcType);
    QFETCH(int, code);
    QCOMPARE(requestFields(kEnter, {{"roomId", "880002"}, {"pcType", pcType}}).code, 1);
    const KxServerResponse again = requestFields(kEnter, {{"roomId", "880002"}, {"pcType", pcType}});
    QCOMPARE(again.code, code);
    QVERIFY(again.pbMsg);
    QCOMPARE(again.pbMsg->stringValue(QStringLiteral("unionId")), QStringLiteral("7001"));
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QStringLiteral("880002"));
}

void TstDevRoomEntry::checkPassword_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("right") << "880004" << kRoomPassword << 1;
    QTest::newRow("wrong") << "880004" << "ROOM8888" << int(VDevRoomCommands::kWrongPassword);
    QTest::newRow("empty") << "880004" << "" << int(VDevRoomCommands::kWrongPassword);
    QTest::newRow("room without password") << "880001" << "any" << 1;
    QTest::newRow("unknown room") << "999999" << "any" << int(VDevServer::kUnknownRoom);
}

// The check admits no one: the entry still needs the password.
void TstDevRoomEntry::checkPassword()
{
    QFETCH(QString, roomId);
    QFETCH(QString, password);
    QFETCH(int, code);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.checkPwd"), {{"roomId", roomId}, {"password", password}}).code, code);
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QString());
}

void TstDevRoomEntry::leaveCodes()
{
    QCOMPARE(requestFields(kLeave, {{"roomId", "880001"}}).code, int(VDevRoomCommands::kNotInRoom));
    QCOMPARE(requestFields(kEnter, {{"roomId", "880001"}, {"pcType", 3}}).code, 1);
    QCOMPARE(requestFields(kLeave, {{"roomId", "880003"}}).code, int(VDevRoomCommands::kNotInRoom));
    QCOMPARE(m_server->accounts().roomOfUser(kViewer), QStringLiteral("880001"));
    QCOMPARE(requestFields(kLeave, {{"roomId", "880001"}}).code, 1);
    QCOMPARE(requestFields(kLeave, {{"roomId", "880001"}}).code, int(VDevRoomCommands::kNotInRoom));
    QCOMPARE(requestFields(kLeave, {{"roomId", ""}}).code, int(VDevRoomCommands::kNotInRoom));
}

void TstDevRoomEntry::liveData_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("live room")
        << "880001"
        << QVariantMap{{"micAdminId", "10002"},      {"roomMode", "0"},         {"liveUserId", "10002"},
                       {"fansGroupName", "%E6%BC%94%E7%A4%BA%E7%B2%89%E4%B8%9D%E5%9B%A2"},
                       {"speakSwitch", "true"},      {"liveTime", "1765000000"}, {"anchorLiveTime", "1765000060"},
                       {"talentTime", "300"}};
    QTest::newRow("union room") << "880002"
                                << QVariantMap{{"controlMicId", "10002"}, {"roomMode", "6"}, {"speakSwitch", "true"}};
    QTest::newRow("anchor's own room") << "LP10002"
                                       << QVariantMap{{"liveUserId", "10002"}, {"roomMode", "0"}, {"micAdminId", ""}};
}

void TstDevRoomEntry::liveData()
{
    QFETCH(QString, roomId);
    QFETCH(QVariantMap, expected);
    const KxServerResponse reply = requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), {{"roomId", roomId}});
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(reply.pbMsg->stringValue(it.key()), it.value().toString());
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), {{"roomId", "999999"}}).code,
             int(VDevServer::kUnknownRoom));
}

void TstDevRoomEntry::fightAndMultiAnchorData_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("fightCode");
    QTest::addColumn<int>("multiCode");
    QTest::newRow("room with a fight and a bomb") << "880003" << 1 << 1;
    QTest::newRow("plain live room") << "880001" << int(VDevLiveDataCommands::kNoFight)
                                     << int(VDevLiveDataCommands::kNotMultiAnchor);
}

void TstDevRoomEntry::fightAndMultiAnchorData()
{
    QFETCH(QString, roomId);
    QFETCH(int, fightCode);
    QFETCH(int, multiCode);
    const KxServerResponse fight = requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), {{"roomId", roomId}});
    QCOMPARE(fight.code, fightCode);
    if (fightCode == 1)
        QCOMPARE(fight.pbMsg->stringValue(QStringLiteral("roomId")), roomId);
    const KxServerResponse multi = requestFields(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"), {{"roomId", roomId}});
    QCOMPARE(multi.code, multiCode);
    if (multiCode != 1)
        return;
    const VProtoMsgPtr boom = multi.pbMsg->getMutableMessage(QStringLiteral("boomInfo"));
    QCOMPARE(boom->stringValue(QStringLiteral("userId")), QStringLiteral("10002"));
    QCOMPARE(boom->intValue(QStringLiteral("leftTime")), 30);
    QCOMPARE(boom->intValue(QStringLiteral("scoreLimit")), 5000);
}

QTEST_MAIN(TstDevRoomEntry)
#include "tst_devroomentry.moc"
