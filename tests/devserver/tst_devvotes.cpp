// The local server's room votes: the demo data, the answers per user, the
// ranks, the end at the planned time and the admin route.
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevRoomVotes.h"
#include "VDevServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
// The room the viewer is placed in by init(); the votes, the pushes and the history counts below
// all belong to it.
const QString kVoteRoom = QStringLiteral("880001");
const QString kVoteViewer = QStringLiteral("10001");

// Builds a vote with one option per entry of counts, each starting at that count: { 50, 20, 50 }
// gives 歌0 with 50, 歌1 with 20 and 歌2 with 50. With seconds left at 0 the tests expect no end of
// its own.
VDevRoomVotes::Spec subjectSpec(const QList<qint64>& counts, int seconds = 0)
{
    VDevRoomVotes::Spec spec;
    spec.title = QStringLiteral("今晚唱哪首");
    spec.autoOverSeconds = seconds;
    for (int i = 0; i < counts.size(); ++i)
        spec.options.append({ QStringLiteral("歌%1").arg(i), QString(), counts.at(i) });
    return spec;
}
} // namespace

// Checks a vote from three sides: direct VDevRoomVotes calls on the server, the commands a
// logged-in client sends, and the pushes arriving on a second connection, the link. Qt Test runs
// init() and cleanup() around each test function and each data row, so no vote, history or push
// carries over from one to the next.
class TstDevVotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void demoData();
    void equalCountsShareAPlace();
    void endsAtItsPlannedTime();
    void adminRoute_data();
    void adminRoute();

private:
    // The room's vote pushes of the given name since the link opened, as types.
    QList<int> voteStates() const;
    // Asks as the session init() logged in. The code is 1 while a vote runs and kNoVote once it
    // has ended; pbMsg holds the vote.
    KxServerResponse info()
    {
        return requestFields(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), { { "roomId", kVoteRoom } });
    }
    Fetched admin(const QJsonObject& body, const QByteArray& token);

    // Declared before the link, so that even without cleanup() the link is destroyed first.
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<PushLink> m_link;
};

void TstDevVotes::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    // The login comes before the link, which opens with the sessionId read from the config.
    QVERIFY(loginSession(kVoteViewer, QStringLiteral("demo1234")));
    m_server->accounts().setUserRoom(kVoteViewer, kVoteRoom);
    m_link = std::make_unique<PushLink>();
    QVERIFY(m_link->open(*m_server, config()->getConfig(QStringLiteral("sessionId"))));
}

void TstDevVotes::cleanup()
{
    m_link.reset();
    stopCommandServer(m_server);
}

// Returns the types in order of arrival; in these tests 1 is a start and 2 an end. The list grows
// for the whole test, so callers compare all of it or only the part after a remembered size.
QList<int> TstDevVotes::voteStates() const
{
    QList<int> types;
    for (const VCommFrame& frame : m_link->pushes()) {
        if (frame.name == QLatin1String("RoomResult.RoomVoteBroadcast"))
            types << int(PushLink::parsed(frame)->intValue(QStringLiteral("type")));
    }
    return types;
}

// The token header is sent in every case, so the refused row tests a wrong token, not an absent
// header.
Fetched TstDevVotes::admin(const QJsonObject& body, const QByteArray& token)
{
    return post(m_server->httpBase() + QLatin1String(VDevRoomVotes::kAdminPath), QJsonDocument(body).toJson(),
                QByteArrayLiteral("application/json"), { { QByteArray(VDevAdminPush::kTokenHeader), token } });
}

// The demo data: six kinds, twelve finished votes and the anchor vote of several gifts running.
void TstDevVotes::demoData()
{
    QVERIFY(VDevRoomVotes::loadDemo(*m_server, VDevServer::defaultDataFolder()));
    QCOMPARE(VDevRoomVotes::demoKinds(*m_server).size(), 6);
    QCOMPARE(VDevRoomVotes::historySize(*m_server, kVoteRoom), 12);
    const KxServerResponse running = info();
    QCOMPARE(running.code, 1);
    const VProtoMsgPtr config = running.pbMsg->getMutableMessage(QStringLiteral("config"));
    QCOMPARE(config->intValue(QStringLiteral("votingType")), 4);
    QCOMPARE(config->getFieldSize(QStringLiteral("giftTickets")), 5);
    // Only the order of the two times is checked, as both depend on when the demo was loaded.
    QVERIFY(config->intValue(QStringLiteral("planOverTime")) > config->intValue(QStringLiteral("createTime")));
    QVERIFY(!config->hasField(QStringLiteral("title")));
    QCOMPARE(running.pbMsg->intValue(QStringLiteral("lessFreeTicket")), 3);
    // The total is the sum over the three options, 42400.
    QCOMPARE(running.pbMsg->intValue(QStringLiteral("totalTicket")), 24900 + 12300 + 5200);
    const QList<VProtoMsgPtr> options = running.pbMsg->getMutableRepeatedPtrField(QStringLiteral("options"));
    QCOMPARE(options.size(), 3);
    QCOMPARE(options.at(2)->getMutableMessage(QStringLiteral("option"))->stringValue(QStringLiteral("content")),
             QStringLiteral("人气主播"));
    QVERIFY(!options.at(2)->stringValue(QStringLiteral("headUrl")).isEmpty());

    // The viewer's own part in the newest finished vote.
    const KxServerResponse history = requestFields(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"),
                                                   { { "roomId", kVoteRoom }, { "num", 5 }, { "showHidden", false } });
    const QList<VProtoMsgPtr> votes = history.pbMsg->getMutableRepeatedPtrField(QStringLiteral("votes"));
    // Twelve votes are kept, so the five returned show that num limits the answer.
    QCOMPARE(votes.size(), 5);
    QCOMPARE(votes.first()->getMutableMessage(QStringLiteral("config"))->stringValue(QStringLiteral("title")),
             QStringLiteral("周末一起看哪部电影？"));
    QCOMPARE(votes.first()->intValue(QStringLiteral("voteMore")), 1);
    QCOMPARE(votes.first()
                 ->getMutableRepeatedPtrField(QStringLiteral("options"))
                 .first()
                 ->intValue(QStringLiteral("userJoinTicket")),
             1);
}

// Places follow the counts; equal counts share one (1, 1, 3).
void TstDevVotes::equalCountsShareAPlace()
{
    VDevRoomVotes::startVote(*m_server, kVoteRoom, subjectSpec({ 50, 20, 50 }));
    QList<int> ranks;
    for (const VProtoMsgPtr& option : info().pbMsg->getMutableRepeatedPtrField(QStringLiteral("options")))
        ranks << int(option->intValue(QStringLiteral("rank")));
    // Ranks come in option order: the two options with 50 share place 1, and the one with 20 has
    // two ahead of it, so it is third, not second. The extra parentheses keep the commas from
    // splitting the macro's arguments.
    QCOMPARE(ranks, (QList<int> { 1, 3, 1 }));
    // The push arrives on its own connection, possibly after the command's answer, so it is waited
    // for.
    QVERIFY(QTest::qWaitFor([this] { return voteStates() == QList<int> { 1 }; }, 10000));
}

// A vote with an end of its own ends then, into the history, with the room push.
void TstDevVotes::endsAtItsPlannedTime()
{
    VDevRoomVotes::startVote(*m_server, kVoteRoom, subjectSpec({ 1, 2 }, 1));
    // Has to be asked within the one second the vote runs.
    QCOMPARE(info().code, 1);
    QVERIFY(QTest::qWaitFor([this] { return voteStates() == QList<int> { 1, 2 }; }, 10000));
    // Asked only after the end push has been seen, so the vote is already over here.
    QCOMPARE(info().code, VDevRoomVotes::kNoVote);
    // No demo is loaded in this test, so the history holds just this vote.
    QCOMPARE(VDevRoomVotes::historySize(*m_server, kVoteRoom), 1);
}

void TstDevVotes::adminRoute_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("status");
    // The push types expected from the request alone, without those of the setup.
    QTest::addColumn<QList<int>>("pushes");
    const QJsonObject start { { "roomId", kVoteRoom }, { "action", "start" }, { "kind", QStringLiteral("主题单选") } };
    QTest::newRow("without the token") << start << false << 403 << QList<int>();
    QTest::newRow("start") << start << true << 200 << QList<int> { 1 };
    QTest::newRow("unknown kind") << QJsonObject { { "roomId", kVoteRoom }, { "action", "start" }, { "kind", "x" } }
                                  << true << 400 << QList<int>();
    // Gets 404 because adminRoute() ends the demo's running vote before it sends the row's
    // request.
    QTest::newRow("end without a vote") << QJsonObject { { "roomId", kVoteRoom }, { "action", "end" } } << true << 404
                                        << QList<int>();
    QTest::newRow("no room") << QJsonObject { { "action", "end" } } << true << 400 << QList<int>();
    QTest::newRow("no action") << QJsonObject { { "roomId", kVoteRoom } } << true << 400 << QList<int>();
}

void TstDevVotes::adminRoute()
{
    QFETCH(QJsonObject, body);
    QFETCH(bool, withToken);
    QFETCH(int, status);
    QFETCH(QList<int>, pushes);
    QVERIFY(VDevRoomVotes::loadDemo(*m_server, VDevServer::defaultDataFolder()));
    // The demo leaves a vote running; ending it gives every row a room without one and brings the
    // history to 13.
    QVERIFY(VDevRoomVotes::endVote(*m_server, kVoteRoom));
    // Lets the pushes of the setup arrive before they are counted; a late one would be taken for
    // the request's.
    QVERIFY(m_link->settle(*m_server, config()->getConfig(QStringLiteral("sessionId"))));
    const QList<int> before = voteStates();
    const Fetched answer = admin(body, withToken ? m_server->adminToken().toUtf8() : QByteArray("wrong"));
    QCOMPARE(answer.status, status);
    // Needed for the rows that expect no push: without it an empty list could just mean that the
    // push had not come yet.
    QVERIFY(m_link->settle(*m_server, config()->getConfig(QStringLiteral("sessionId"))));
    QCOMPARE(voteStates().mid(before.size()), pushes);
    // Refused requests have started nothing, so the rest applies to the "start" row alone.
    if (status != 200)
        return;
    // The started vote runs; ended through the route it goes to the history.
    QCOMPARE(QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("started")).toString(),
             VDevRoomVotes::runningVoteId(*m_server, kVoteRoom));
    QCOMPARE(admin({ { "roomId", kVoteRoom }, { "action", "end" } }, m_server->adminToken().toUtf8()).status, 200);
    QVERIFY(m_link->settle(*m_server, config()->getConfig(QStringLiteral("sessionId"))));
    QCOMPARE(voteStates().last(), 2);
    // The 12 seeded votes, the demo's running one ended above and the one started here make 14.
    QCOMPARE(VDevRoomVotes::historySize(*m_server, kVoteRoom), 14);
}

CV_TEST_MAIN(TstDevVotes)
#include "tst_devvotes.moc"
