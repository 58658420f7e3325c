// Going live and the own-room data of the local server.
#include "Comlane.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevGoLiveCommands.h"
#include "VDevServer.h"

#include <QHash>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kOpenLive = QStringLiteral("LiveRoomCmd.openLiveRoom");
const QString kNameAndLogo = QStringLiteral("LiveRoomCmd.getNameAndLogo");

QString passwordOf(const QString& userId)
{
    return userId == kAnchor ? QStringLiteral("anchor1234") : QStringLiteral("demo1234");
}

QStringList roomIdsOf(const KxServerResponse& reply)
{
    QStringList ids;
    if (!reply.pbMsg)
        return ids;
    for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infos")))
        ids << info->stringValue(QStringLiteral("roomId"));
    return ids;
}
} // namespace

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

private:
    void loginAs(const QString& userId);
    KxServerResponse send(const QString& command, const QVariantMap& fields = {});

    std::unique_ptr<VDevServer> m_server;
};

void TstDevGoLive::initTestCase()
{
    initComlane();
}

void TstDevGoLive::init()
{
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
    const KxServerResponse reply = send(kOpenLive, {{"name", "标题"}});
    QCOMPARE(reply.code, VDevGoLiveCommands::kNotSignedAnchor);
    QVERIFY(!reply.text.isEmpty());
    QVERIFY(m_server->accounts().roomOfUser(kViewer).isEmpty());
}

// Live while counted in the own room: again 52 until the anchor leaves it.
void TstDevGoLive::openLiveTwiceIsAlreadyLive()
{
    loginAs(kAnchor);
    QCOMPARE(send(kOpenLive, {{"name", "标题"}}).code, 1);
    QCOMPARE(m_server->accounts().roomOfUser(kAnchor), QStringLiteral("LP10002"));
    QCOMPARE(send(kOpenLive, {{"name", "标题"}}).code, VDevGoLiveCommands::kAlreadyLive);
    QCOMPARE(send(QStringLiteral("RoomCmd.leave"), {{"roomId", "LP10002"}}).code, 1);
    QCOMPARE(send(kOpenLive, {{"name", "标题"}}).code, 1);
}

void TstDevGoLive::liveRoomList_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("rooms");
    QTest::newRow("the anchor's first") << kAnchor << 0 << 1 << QStringList{"LP10002"};
    QTest::newRow("the anchor's all") << kAnchor << 0 << 10
                                      << QStringList{"LP10002", "880001", "880002", "880003", "880004", "880005", "880006"};
    QTest::newRow("past the first") << kAnchor << 1 << 3 << QStringList{"880001", "880002"};
    QTest::newRow("a viewer's none") << kViewer << 0 << 1 << QStringList();
    QTest::newRow("unknown user") << QStringLiteral("99999") << 0 << 1 << QStringList();
}

void TstDevGoLive::liveRoomList()
{
    QFETCH(QString, userId);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QStringList, rooms);
    loginAs(kViewer);
    const KxServerResponse reply = send(QStringLiteral("CenterCmd.getLiveRoomList"),
                                        {{"userId", userId}, {"type", 0}, {"start", start}, {"end", end}});
    QCOMPARE(reply.code, 1);
    QCOMPARE(roomIdsOf(reply), rooms);
}

// The title of the anchor's room (the last one it went live with), its logo
// path under the image server; 3020 without a title.
void TstDevGoLive::nameAndLogo()
{
    loginAs(kAnchor);
    KxServerResponse reply = send(kNameAndLogo);
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("name")), QStringLiteral("演示直播间"));
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("roomUrl")), QStringLiteral("room/logo/10002.png"));
    QCOMPARE(send(kOpenLive, {{"name", "今晚开播"}}).code, 1);
    reply = send(kNameAndLogo);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("name")), QStringLiteral("今晚开播"));
    loginAs(kViewer);
    QCOMPARE(send(kNameAndLogo).code, VDevGoLiveCommands::kNoRoomTitle);
}

QTEST_MAIN(TstDevGoLive)
#include "tst_devgolive.moc"
