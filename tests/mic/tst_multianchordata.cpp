// The multi-anchor manager's requests against the in-process local server:
// the room's connection seated on the videos, the entry's announcement, a
// room without a connection, a chat game whose seats leave the home anchor
// out, a reply for a room left meanwhile, the bomb refresh, and the
// server's room state moved by pushes.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "VDevMultiAnchorState.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "vMicSeatOverlays.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiAnchorMgr.h"
#include "vMultiMicWaitingWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// An upper bound and not a delay: the waits return as soon as their condition holds, so a large
// value costs time just when a test fails.
constexpr int kWaitMs = 30000;
const QString kCommand = QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo");
// Two different ids are in play: the configured roomId is this room number, while the session's
// liveRoomId holds the home anchor's user id below.
const QString kRoom = QStringLiteral("880003");
const QString kHome = QStringLiteral("10002");

// Keeps the order of the views and gives an empty string for a view without a user, so a
// comparison checks who sits where and which views are free.
QStringList viewUsers(const std::vector<std::unique_ptr<VideoRender>>& views)
{
    QStringList users;
    for (const auto& view : views)
        users << view->userId();
    return users;
}

// A chat game of two anchors whose seats leave the room's anchor out.
QJsonObject chatGame(int state)
{
    const QJsonObject base { { "inviterId", "10006" },
                             { "inviterName", "对战主播" },
                             { "joinCount", 2 },
                             { "duration", 300 },
                             { "gameTitle", "聊聊周末去哪儿" },
                             { "state", state },
                             { "leftTime", 40 },
                             { "gameInfo", QJsonObject { { "gameId", "chat" }, { "gameName", "趣味唠嗑" } } } };
    // Two participants are announced but a single seat is listed, on micSeq 2. There is no
    // boomInfo either, which pushesMoveTheServersRoom relies on when it checks that the earlier
    // bomb data survives.
    const QJsonArray seats { QJsonObject {
        { "userId", "10006" }, { "userName", "对战主播" }, { "score", 90 }, { "micSeq", 2 } } };
    return { { "baseInfo", base }, { "micInfos", seats } };
}

} // namespace

// Each test gets its own server, login and three views. The requests are asynchronous, so the
// tests wait for the server to receive one, for the promise to settle or for the manager's state,
// and then compare the manager, the views and the recorded requests.
class TstMultiAnchorData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roomConnectionSeated_data();
    void roomConnectionSeated();
    void roomWithoutConnection();
    void chatGameWithoutTheHomeAnchor();
    void replyForARoomLeftDropped_data();
    void replyForARoomLeftDropped();
    void bombRefresh_data();
    void bombRefresh();
    void pushesMoveTheServersRoom();
    void acceptLineNamesTheUser();

private:
    VDevServer& server() { return m_fixture->server(); }
    bool ask(const QString& roomId, bool announce);

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Owns the views; the manager is handed plain pointers to them.
    std::vector<std::unique_ptr<VideoRender>> m_views;
};

// Runs once, so the live manager and the seat overlays are set up before init creates the first
// view.
void TstMultiAnchorData::initTestCase()
{
    VLiveMgr::install();
    registerMicSeatOverlays();
}

// The server must be running before the login, and the login comes before the room is configured.
// If a check here fails, Qt Test does not run the test function, so no test works with a
// half-built session.
void TstMultiAnchorData::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveSession* session = VLiveSession::getInstance();
    // inRoom together with the anchor's id makes the user a viewer in that anchor's room; the
    // manager seats the home anchor on the first view.
    session->inRoom = true;
    session->liveRoomId = kHome;
    QVector<VideoRender*> views;
    for (int i = 0; i < 3; ++i) {
        m_views.push_back(std::make_unique<VideoRender>());
        views << m_views.back().get();
    }
    vMultiAnchorMgr::instance()->setSeatViews(views);
}

// Order matters: the views are destroyed first, then the session leaves the room, and the server
// stops before the shared instances that talk to it are reset. The fixture object goes last.
void TstMultiAnchorData::cleanup()
{
    m_views.clear();
    VLiveSession* session = VLiveSession::getInstance();
    session->inRoom = false;
    session->liveRoomId.clear();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Asks for the room's data and waits until the reply was read.
bool TstMultiAnchorData::ask(const QString& roomId, bool announce)
{
    // Remembers how many requests came before, so that a second call to ask waits for its own
    // request and is not satisfied by an older one.
    const int before = server().requests(kCommand).size();
    // The flag is shared because the callback can outlive this call: after a timeout the function
    // returns, and a late reply would otherwise write to a dead local variable.
    const auto settled = QSharedPointer<bool>::create(false);
    // finally runs on success and on failure, so a settled flag means that the request is over,
    // not that it worked.
    vMultiAnchorMgr::instance()->requestMultiConnectMicData(roomId, announce).finally([settled] { *settled = true; });
    if (!QTest::qWaitFor([&] { return server().requests(kCommand).size() > before; }, kWaitMs))
        return false;
    return QTest::qWaitFor([settled] { return *settled; }, kWaitMs);
}

void TstMultiAnchorData::roomConnectionSeated_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("announce");
    // An empty room id makes the manager use the configured one, so both rows must end in a
    // request for the same room. They differ in whether the entry signal is sent.
    QTest::newRow("the configured room, announced") << QString() << true;
    QTest::newRow("the room named, not announced") << kRoom << false;
}

// 880003: the home anchor on seat 2 between seats 1 and 3.
void TstMultiAnchorData::roomConnectionSeated()
{
    QFETCH(QString, roomId);
    QFETCH(bool, announce);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    QSignalSpy entered(manager, &vMultiAnchorMgr::sigEnterMultiMicRoom);
    // Starts before the request so that it catches the lines written while the reply is handled.
    CvLogCapture log;
    QVERIFY(ask(roomId, announce));
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), 3, kWaitMs);
    // The manager's only lines: one per seat view.
    QStringList managerLines = log.takeLines().filter(QStringLiteral("[MultiMic]"));
    QCOMPARE(managerLines.size(), 3);
    QCOMPARE(managerLines.filter(QStringLiteral(" index:")).size(), 3);
    QCOMPARE(server().requests(kCommand).last().message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(entered.count(), announce ? 1 : 0);
    // View 0 belongs to the home anchor although it holds seat 2; the users of seats 1 and 3
    // follow on views 1 and 2.
    QCOMPARE(viewUsers(m_views), (QStringList { kHome, QStringLiteral("10006"), QStringLiteral("10010") }));
    QVERIFY(manager->isDrumFlowerGame());
    QVERIFY(manager->isGameInProgress());
    QCOMPARE(manager->seatedCount(), 3);
    const MultiMicGameInfo game = manager->roomInfo();
    QCOMPARE(game.duration, 599);
    QCOMPARE(game.inviterId, QStringLiteral("10006"));
    QCOMPARE(game.leftTime, 75);
    // The reply's seats carry no outcome.
    for (const MultiMicSeatInfo& seat : manager->micInfos())
        QCOMPARE(seat.boomState, -1);
    auto* pendant = m_views.at(0)->findChild<vMultiAnchorConnectMicCornerPendantWidget*>();
    QVERIFY(pendant);
    QCOMPARE(pendant->titleText(), QStringLiteral("演示主播"));
    // The badge shows the seat number and not the view's position: the first view carries "two".
    QVERIFY(pendant->titleStyleSheet().contains(QLatin1String("/two.png")));
}

void TstMultiAnchorData::roomWithoutConnection()
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // Starts from an active state, so the 0 checked below must come from the reply. The
    // announcement is requested too, yet no entry signal may follow for a room without a
    // connection.
    manager->setState(3);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    QSignalSpy entered(manager, &vMultiAnchorMgr::sigEnterMultiMicRoom);
    QVERIFY(ask(QString(), true));
    QCOMPARE(manager->state(), 0);
    QCOMPARE(entered.count(), 0);
    QCOMPARE(viewUsers(m_views), (QStringList { QString(), QString(), QString() }));
}

void TstMultiAnchorData::chatGameWithoutTheHomeAnchor()
{
    // The data is changed on the server before the request. The 1 is the game's own state inside
    // baseInfo; the manager itself still goes to state 3.
    VDevMultiAnchorState::setRoomData(server(), kRoom, chatGame(1));
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    QVERIFY(ask(QString(), true));
    QTRY_COMPARE_WITH_TIMEOUT(manager->state(), 3, kWaitMs);
    QVERIFY(!manager->isDrumFlowerGame());
    QCOMPARE(manager->gameId(), QStringLiteral("chat"));
    // The home anchor is not among the seats, so view 0 has no user. Seat 2 maps to view 1 by
    // micSeq - 1.
    QCOMPARE(viewUsers(m_views), (QStringList { QString(), QStringLiteral("10006"), QString() }));
    auto* cover = m_views.at(0)->findChild<vMultiMicWaitingWidget*>();
    // The free first view is covered, and the cover shows its text because the game is about to
    // begin (state 1).
    QVERIFY(cover && cover->isVisibleTo(m_views.at(0).get()) && cover->textShown());
    // Two seats: the third view is not touched.
    QVERIFY(!m_views.at(2)->findChild<vMultiAnchorConnectMicCornerPendantWidget*>());
}

void TstMultiAnchorData::replyForARoomLeftDropped_data()
{
    QTest::addColumn<QString>("nextRoom");
    QTest::newRow("another room entered") << QStringLiteral("880001");
    QTest::newRow("no room") << QString();
}

// A reply that arrives after the room was left fills no seat of the next one
// and writes no line.
void TstMultiAnchorData::replyForARoomLeftDropped()
{
    QFETCH(QString, nextRoom);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setState(3);
    // The delay leaves room for changing the configured room while the reply is still under way.
    server().setReplyDelay(kCommand, 1500);
    CvLogCapture log;
    QSignalSpy entered(manager, &vMultiAnchorMgr::sigEnterMultiMicRoom);
    const auto settled = QSharedPointer<bool>::create(false);
    manager->requestMultiConnectMicData(QString(), true).finally([settled] { *settled = true; });
    // The room may change just after the server has received the request. Changed earlier, the
    // request could go out for the next room and nothing would be dropped.
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(kCommand).isEmpty(), kWaitMs);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), nextRoom);
    // The promise has to settle even when its reply is thrown away, or callers waiting on it would
    // hang.
    QTRY_VERIFY_WITH_TIMEOUT(*settled, kWaitMs);
    QVERIFY2(!log.joined().contains(QLatin1String("[MultiMic]")), qPrintable(log.joined()));
    QCOMPARE(manager->state(), 3);
    QVERIFY(manager->micInfos().isEmpty());
    QCOMPARE(entered.count(), 0);
    QCOMPARE(viewUsers(m_views), (QStringList { QString(), QString(), QString() }));
}

void TstMultiAnchorData::bombRefresh_data()
{
    QTest::addColumn<bool>("need");
    QTest::addColumn<int>("emitted");
    QTest::newRow("first bomb of the game") << true << 1;
    QTest::newRow("asked already") << false << 0;
}

// The refresh takes holder, level and seconds; the flag counts as it was
// when asked, though the caller clears it at once.
void TstMultiAnchorData::bombRefresh()
{
    QFETCH(bool, need);
    QFETCH(int, emitted);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setNeedBoomInfo(need);
    QSignalSpy boom(manager, &vMultiAnchorMgr::sigMultiMicBoom);
    manager->refreshMultiConnectMicData();
    // Runs before the reply can be handled, because control has not returned to the event loop.
    // The first row still expects one signal, so the flag's value must have been taken when the
    // request was made.
    manager->setNeedBoomInfo(false);
    // This call is not followed through a promise, so the bomb holder's appearance in the manager
    // serves as the sign that the reply was read.
    QTRY_COMPARE_WITH_TIMEOUT(manager->boomState().userId, kHome, kWaitMs);
    const MultiMicBoomInfo info = manager->boomState();
    QCOMPARE(info.boom, 1);
    QCOMPARE(info.leftTime, 30);
    QCOMPARE(info.scoreLimit, 0);
    QCOMPARE(boom.count(), emitted);
}

// The room's data follows the pushes sent to it through the admin route.
void TstMultiAnchorData::pushesMoveTheServersRoom()
{
    VDevMultiAnchorState::notePush(server(), kRoom, QStringLiteral("LiveResult.MultiConnectMicScoreChangeBroadcast"),
                                   { { "userId", "10010" }, { "type", 2 }, { "score", 55 } });
    QJsonObject data = VDevMultiAnchorState::roomData(server(), kRoom);
    // Type 2 changes the bomb score. User 10010 is the third seat, hence index 2.
    QCOMPARE(data.value("micInfos").toArray().at(2).toObject().value("boomScore").toInt(), 55);
    VDevMultiAnchorState::notePush(server(), kRoom, QStringLiteral("LiveResult.MultiConnectMicDataInfo"),
                                   chatGame(2).toVariantMap());
    data = VDevMultiAnchorState::roomData(server(), kRoom);
    QCOMPARE(data.value("baseInfo").toObject().value("state").toInt(), 2);
    // The pushed chat game carries no boomInfo, so the bomb holder from before has to stay while
    // baseInfo is replaced.
    QCOMPARE(data.value("boomInfo").toObject().value("userId").toString(), kHome);
    // Type 6 ends only its target's room.
    VDevMultiAnchorState::notePush(server(), kRoom, QStringLiteral("LiveResult.InviteMultiConnectMicBroadcast"),
                                   { { "type", 6 }, { "targetId", "10006" } });
    // The target 10006 is not this room's anchor 10002, so the connection remains here. Type 8
    // below names no target and ends it.
    QVERIFY(!VDevMultiAnchorState::roomData(server(), kRoom).isEmpty());
    VDevMultiAnchorState::notePush(server(), kRoom, QStringLiteral("LiveResult.InviteMultiConnectMicBroadcast"),
                                   { { "type", 8 } });
    QVERIFY(VDevMultiAnchorState::roomData(server(), kRoom).isEmpty());
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // With the server's room now empty, the next reply must bring an active manager back to 0.
    manager->setState(3);
    QVERIFY(ask(QString(), false));
    QCOMPARE(manager->state(), 0);
}

// An accept line without a name names the logged-in user.
void TstMultiAnchorData::acceptLineNamesTheUser()
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    QSignalSpy lines(manager, &vMultiAnchorMgr::sigMsgToPubChat);
    manager->sendMsgToPubChat(1, QString());
    QCOMPARE(lines.count(), 1);
    const QString text = lines.first().at(0).value<QJsonObject>().value(QStringLiteral("text")).toString();
    // The angle brackets around the name are the ends of the surrounding tags, so the check
    // requires the name to be the whole content of its span.
    QVERIFY2(text.contains(QStringLiteral(">演示观众<")), qPrintable(text));
}

CV_TEST_MAIN(TstMultiAnchorData)
#include "tst_multianchordata.moc"
