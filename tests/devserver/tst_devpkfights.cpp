/*
 * Runs fights between two anchors on a local server and checks what the pushes, the command
 * replies and the server's own state say of them. Before each test a fresh server gets a watching
 * push link in each anchor's room, and the client logs in as the viewer who sends the gifts. A
 * fight is started over the admin route or directly through VDevPkFights, then moved by gift
 * commands or by stepping a manual clock. The checks follow one pattern: settle both links, note
 * how many pushes they hold, act, settle again, and look only at what came after the noted index.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevEconomy.h"
#include "VDevFightState.h"
#include "VDevPkFights.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

// The PKs the local server runs: started in both anchors' rooms, moved by
// the gifts to either anchor, told to both rooms with one score pair and one
// kill lead, and led through the kill moment, the result and the punishment
// by its clock.
namespace {
const QString kViewer = QStringLiteral("10001");
// In the fights started here the own side is the inviter's and the peer side the invitee's; the
// expected scores and the order of the sides rest on that.
const QString kOwnAnchor = QStringLiteral("10002");
const QString kPeerAnchor = QStringLiteral("10006");
const QString kOwnRoom = QStringLiteral("LP10002");
const QString kPeerRoom = QStringLiteral("LP10006");
const QString kInvite = QStringLiteral("LiveResult.InviteActionBroadcast");
const QString kHeartBeat = QStringLiteral("LiveResult.FightHeartBeatBroadcast");
const QString kRank = QStringLiteral("LiveResult.FightRankInfo");
const QString kWin = QStringLiteral("LiveResult.FightWinInfoBroadcast");
const QString kGiftPush = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
// Shared by the fight setup, the expected rank pushes and the gift counts of the clock test. It
// divides evenly by the 10 diamonds of a G01, so 50 groups reach it exactly.
constexpr int kKillLead = 500;

// The gift number stays 1, so groupNum alone scales the worth: 10 groups of a 10-diamond gift move
// a score by 100.
QVariantMap giftTo(const QString& anchorId, const QString& roomId, const QString& giftId, int groupNum)
{
    return {
        { "userId", anchorId }, { "giftId", giftId }, { "giftNum", 1 }, { "roomId", roomId }, { "groupNum", groupNum }
    };
}

// The kill moment lies inside the fight time, at its end, while the punishment comes after it.
// With 4, 2 and 2 the kill moment opens after 2 seconds, the result comes after 4 and the end
// after 6.
VDevPkFights::Setup pkSpec(int seconds, int punishSeconds, int killSeconds)
{
    VDevPkFights::Setup spec;
    spec.inviterId = kOwnAnchor;
    spec.inviteeId = kPeerAnchor;
    spec.seconds = seconds;
    spec.punishSeconds = punishSeconds;
    spec.killSeconds = killSeconds;
    spec.killLead = kKillLead;
    return spec;
}
} // namespace

// Qt Test calls init and cleanup around each data row as well as each plain test, so no score or
// push carries over from one row to the next.
class TstDevPkFights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void adminRouteStartsItInBothRooms();
    void adminRouteRefusals_data();
    void adminRouteRefusals();
    void giftsMoveTheScore_data();
    void giftsMoveTheScore();
    void clockLeadsThroughTheKillMoment_data();
    void clockLeadsThroughTheKillMoment();

private:
    Fetched postPk(const QJsonObject& body, const QByteArray& token);
    // The pushes of that name a link got from index on, parsed.
    static QList<VProtoMsgPtr> pushesOf(const PushLink& link, const QString& name, int from = 0);
    // Both rooms heard every push sent so far.
    void settleBoth();
    // Each room's last rank push of each side tells own and peer, the kill lead besides.
    void checkRanks(qint64 own, qint64 peer, int from);

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<PushLink> m_ownLink;
    std::unique_ptr<PushLink> m_peerLink;
    // Kept beside the links because settling a link needs the session it was opened with.
    QString m_ownSession;
    QString m_peerSession;
};

void TstDevPkFights::initTestCase()
{
    initComlane();
}

void TstDevPkFights::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    VDevAccounts& accounts = m_server->accounts();
    // A watcher in each anchor's room.
    m_ownSession = accounts.openSession(QStringLiteral("10003"))->id;
    m_peerSession = accounts.openSession(QStringLiteral("10007"))->id;
    // The watchers are put in their rooms on the server side, so the client's one login stays free
    // for the viewer.
    accounts.setUserRoom(QStringLiteral("10003"), kOwnRoom);
    accounts.setUserRoom(QStringLiteral("10007"), kPeerRoom);
    m_ownLink = std::make_unique<PushLink>();
    m_peerLink = std::make_unique<PushLink>();
    QVERIFY(m_ownLink->open(*m_server, m_ownSession));
    QVERIFY(m_peerLink->open(*m_server, m_peerSession));
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    // Plenty for the gifts sent here, so no send fails for want of diamonds.
    VDevEconomy::setDiamondOf(*m_server, kViewer, 1000000);
}

// The links go before the server they are connected to.
void TstDevPkFights::cleanup()
{
    m_ownLink.reset();
    m_peerLink.reset();
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

// The token is a parameter so that a test can send a wrong one with an otherwise good body.
Fetched TstDevPkFights::postPk(const QJsonObject& body, const QByteArray& token)
{
    return post(m_server->httpBase() + QLatin1String(VDevPkFights::kAdminPath), QJsonDocument(body).toJson(),
                QByteArrayLiteral("application/json"), { { QByteArray(VDevAdminPush::kTokenHeader), token } });
}

// The index counts pushes of all names, not just the wanted one, so a mark is taken from
// pushes().size(). The result is empty when nothing matches; check its size before taking the
// first or last.
QList<VProtoMsgPtr> TstDevPkFights::pushesOf(const PushLink& link, const QString& name, int from)
{
    QList<VProtoMsgPtr> found;
    for (int i = from; i < link.pushes().size(); ++i) {
        if (link.pushes().at(i).name == name)
            found << PushLink::parsed(link.pushes().at(i));
    }
    return found;
}

void TstDevPkFights::settleBoth()
{
    QVERIFY(m_ownLink->settle(*m_server, m_ownSession));
    QVERIFY(m_peerLink->settle(*m_server, m_peerSession));
}

// The two sides mirror each other: at 100 to 0 the own side's push has total 100 and targetPkValue
// 0, the peer side's has 0 and 100. The index must reach back to at least one rank push of each
// side.
void TstDevPkFights::checkRanks(qint64 own, qint64 peer, int from)
{
    for (const PushLink* link : { m_ownLink.get(), m_peerLink.get() }) {
        QHash<QString, VProtoMsgPtr> lastOfSide;
        // Inserting under the same room id replaces the earlier push, so the last one of each side
        // remains.
        for (const VProtoMsgPtr& rank : pushesOf(*link, kRank, from))
            lastOfSide.insert(rank->stringValue(QStringLiteral("roomId")), rank);
        QCOMPARE(lastOfSide.size(), 2);
        const VProtoMsgPtr ownSide = lastOfSide.value(kOwnRoom);
        const VProtoMsgPtr peerSide = lastOfSide.value(kPeerRoom);
        QCOMPARE(ownSide->intValue(QStringLiteral("total")), own);
        QCOMPARE(ownSide->intValue(QStringLiteral("targetPkValue")), peer);
        QCOMPARE(peerSide->intValue(QStringLiteral("total")), peer);
        QCOMPARE(peerSide->intValue(QStringLiteral("targetPkValue")), own);
        QCOMPARE(ownSide->intValue(QStringLiteral("pkLeadValue")), qint64(kKillLead));
        QCOMPARE(peerSide->intValue(QStringLiteral("pkLeadValue")), qint64(kKillLead));
    }
}

// The route starts the PK of the two anchors in both their rooms, and either
// room's fight data answers it.
void TstDevPkFights::adminRouteStartsItInBothRooms()
{
    const QJsonObject body { { "inviterId", kOwnAnchor }, { "inviteeId", kPeerAnchor }, { "seconds", 30 },
                             { "punishSeconds", 5 },      { "killSeconds", 10 },        { "killLead", kKillLead } };
    QCOMPARE(postPk(body, m_server->adminToken().toUtf8()).status, 200);
    settleBoth();
    // One rank push for each side, between the invitation and the first heartbeat.
    const QStringList started { kInvite, kRank, kRank, kHeartBeat };
    for (const PushLink* link : { m_ownLink.get(), m_peerLink.get() }) {
        // Only the beginning is compared: this fight runs on the server's own clock, which may
        // already have added more heartbeats.
        QCOMPARE(link->pushNames().mid(0, started.size()), started);
        const VProtoMsgPtr invite = pushesOf(*link, kInvite).first();
        QCOMPARE(invite->intValue(QStringLiteral("type")), 2);
        QCOMPARE(invite->stringValue(QStringLiteral("inviteeId")), kPeerAnchor);
        const VProtoMsgPtr rank = pushesOf(*link, kRank).first();
        QCOMPARE(rank->intValue(QStringLiteral("killMomentStatus")), 0);
        // 30 seconds of fight less the 10 of the kill moment.
        QCOMPARE(rank->intValue(QStringLiteral("remainSecondToEnterKillMoment")), 20);
        QCOMPARE(pushesOf(*link, kHeartBeat).first()->intValue(QStringLiteral("duration")), 30);
    }
    checkRanks(0, 0, 0);
    for (const QString& room : { kOwnRoom, kPeerRoom }) {
        // The viewer has entered neither room in this test; the room id in the request picks the
        // fight data.
        const KxServerResponse data
            = requestFields(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), { { "roomId", room } });
        QCOMPARE(data.code, 1);
        QCOMPARE(data.pbMsg->intValue(QStringLiteral("type")), 5);
        // Each room names the other one, so the expected id swaps with the room asked for.
        QCOMPARE(data.pbMsg->stringValue(QStringLiteral("otherSideRoomId")), room == kOwnRoom ? kPeerRoom : kOwnRoom);
        QCOMPARE(data.pbMsg->getFieldSize(QStringLiteral("list")), 2);
    }
    // The peer's room finds the same two sided fight as the inviter's.
    QCOMPARE(VDevPkFights::sides(*m_server, kPeerRoom).size(), 2);
}

void TstDevPkFights::adminRouteRefusals_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<bool>("goodToken");
    QTest::addColumn<int>("status");
    // Each row below changes one thing from this body and a good token, so its status can be
    // traced to that change.
    const QJsonObject good { { "inviterId", kOwnAnchor }, { "inviteeId", kPeerAnchor }, { "seconds", 30 } };
    QTest::newRow("wrong token") << good << false << 403;
    QJsonObject viewer = good;
    viewer.insert(QStringLiteral("inviteeId"), kViewer);
    QTest::newRow("a viewer is no anchor") << viewer << true << 400;
    QJsonObject twice = good;
    twice.insert(QStringLiteral("inviteeId"), kOwnAnchor);
    QTest::newRow("the same anchor twice") << twice << true << 400;
    QJsonObject timeless = good;
    timeless.insert(QStringLiteral("seconds"), 0);
    QTest::newRow("no fight time") << timeless << true << 400;
}

void TstDevPkFights::adminRouteRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(bool, goodToken);
    QFETCH(int, status);
    QCOMPARE(postPk(body, goodToken ? m_server->adminToken().toUtf8() : QByteArrayLiteral("nope")).status, status);
    // A refusal must leave nothing behind: no fight in the server's state and, once both links
    // have settled, no invitation in either room.
    QVERIFY(VDevPkFights::sides(*m_server, kOwnRoom).isEmpty());
    settleBoth();
    QVERIFY(pushesOf(*m_ownLink, kInvite).isEmpty());
    QVERIFY(pushesOf(*m_peerLink, kInvite).isEmpty());
}

// A gift accepted during the fight moves its anchor's side by its worth, and
// both rooms hear both sides; other gifts move nothing.
void TstDevPkFights::giftsMoveTheScore_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<qint64>("own");
    QTest::addColumn<qint64>("peer");
    const QString send = QStringLiteral("BagCmd.sendGiftNew");
    QTest::newRow("to the own anchor") << kOwnRoom << send << giftTo(kOwnAnchor, kOwnRoom, "G01", 10) << qint64(100)
                                       << qint64(0);
    // The viewer enters the invitee's room for this row; the gift must count for the peer side
    // although the fight was started by the other anchor. 10 groups give 200, so a G02 is worth
    // 20.
    QTest::newRow("to the peer anchor in its room")
        << kPeerRoom << send << giftTo(kPeerAnchor, kPeerRoom, "G02", 10) << qint64(0) << qint64(200);
    // The score takes the 5200 of the prize for this single gift, not the gift's own price.
    QTest::newRow("a lucky gift is worth its prize")
        << kOwnRoom << send << giftTo(kOwnAnchor, kOwnRoom, "L01", 1) << qint64(5200) << qint64(0);
    // This command names its count num instead of giftNum, so giftTo does not fit. 2 groups give
    // 200, so a G05 counts 100.
    QTest::newRow("a package gift") << kOwnRoom << QStringLiteral("BagCmd.sendPackageGift")
                                    << QVariantMap { { "userId", kOwnAnchor },
                                                     { "giftId", "G05" },
                                                     { "num", 1 },
                                                     { "groupNum", 2 },
                                                     { "roomId", kOwnRoom } }
                                    << qint64(200) << qint64(0);
    // The receiver is in the own anchor's room but is not one of the two anchors, so neither side
    // moves.
    QTest::newRow("to someone else") << kOwnRoom << send << giftTo(QStringLiteral("10003"), kOwnRoom, "G01", 10)
                                     << qint64(0) << qint64(0);
    // At 10 diamonds a gift this would cost 655360, less than the viewer's 1000000, so the refusal
    // is not about the balance.
    QTest::newRow("a refused send") << kOwnRoom << send << giftTo(kOwnAnchor, kOwnRoom, "G01", 65536) << qint64(0)
                                    << qint64(0);
}

void TstDevPkFights::giftsMoveTheScore()
{
    QFETCH(QString, room);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(qint64, own);
    QFETCH(qint64, peer);
    // Set before the start, so that no second passes unless a test steps the clock. Otherwise the
    // time could change the pushes being counted.
    VDevPkFights::setManualClock(*m_server, true);
    QCOMPARE(VDevPkFights::start(*m_server, pkSpec(60, 10, 20)), QString());
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", room } }).code, 1);
    settleBoth();
    // Marks taken after settling, which leave the start's own pushes out of the counts below.
    const int ownSeen = m_ownLink->pushes().size();
    const int peerSeen = m_peerLink->pushes().size();

    // The reply's code is not compared, as one row expects a refusal; the scores and pushes
    // decide.
    requestFields(command, fields);
    settleBoth();
    const QList<VDevPkFights::Side> sides = VDevPkFights::sides(*m_server, kOwnRoom);
    QCOMPARE(sides.size(), 2);
    // The inviter's side comes first, whichever room is asked.
    QCOMPARE(sides.at(0).score, own);
    QCOMPARE(sides.at(1).score, peer);
    // A gift that counts brings a push for both sides, since the unmoved side's push also carries
    // the other's score. One that does not count brings none.
    const int ranks = own + peer > 0 ? 2 : 0;
    QCOMPARE(pushesOf(*m_ownLink, kRank, ownSeen).size(), ranks);
    QCOMPARE(pushesOf(*m_peerLink, kRank, peerSeen).size(), ranks);
    // Read from the first push on, so that the rows without new rank pushes still find the zero
    // scores told at the start.
    checkRanks(own, peer, 0);
    if (ranks == 0)
        return;
    // The side that moved names its sender among its contributors.
    const VProtoMsgPtr moved = pushesOf(*m_ownLink, kRank, ownSeen).at(own > 0 ? 0 : 1);
    QVERIFY(moved->boolValue(QStringLiteral("isChange")));
    const QList<VProtoMsgPtr> users = moved->getMutableRepeatedPtrField(QStringLiteral("userInfos"));
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first()->stringValue(QStringLiteral("userId")), kViewer);
    // Each scoring row moves one side only, so the sum is that side's score, and all of it came
    // from the viewer.
    QCOMPARE(users.first()->intValue(QStringLiteral("score")), own + peer);
}

// The clock: heartbeats, the kill moment in the last seconds, each room's own
// result first, gifts no longer counted in the punishment, then the end.
void TstDevPkFights::clockLeadsThroughTheKillMoment_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("killStatus");
    // G01 is worth 10 diamonds a gift.
    QTest::newRow("a lead of the kill lead kills") << kKillLead / 10 << 2;
    // 49 groups make a lead of 490, just under 500; the row above makes exactly 500, which shows
    // that reaching the lead is enough.
    QTest::newRow("a lead below it does not") << kKillLead / 10 - 1 << 3;
}

void TstDevPkFights::clockLeadsThroughTheKillMoment()
{
    QFETCH(int, groups);
    QFETCH(int, killStatus);
    VDevPkFights::setManualClock(*m_server, true);
    // 4 seconds of fight with the kill moment in the last 2, then 2 of punishment. The steps below
    // add up to those 6 seconds.
    QCOMPARE(VDevPkFights::start(*m_server, pkSpec(4, 2, 2)), QString());
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kOwnRoom } }).code, 1);
    QCOMPARE(requestFields(QStringLiteral("BagCmd.sendGiftNew"), giftTo(kOwnAnchor, kOwnRoom, "G01", groups)).code, 1);
    const qint64 lead = 10 * groups;
    settleBoth();
    // Moved forward before each step, so that a check sees only the pushes of that step. The two
    // links count separately, so the peer's link has its own mark.
    int seen = m_ownLink->pushes().size();
    const int peerStart = m_peerLink->pushes().size();

    VDevPkFights::step(*m_server, 1);
    settleBoth();
    QCOMPARE(pushesOf(*m_ownLink, kHeartBeat, seen).last()->intValue(QStringLiteral("duration")), 3);
    // An ordinary second brings a heartbeat with the time left, but no rank pushes.
    QVERIFY(pushesOf(*m_ownLink, kRank, seen).isEmpty());
    seen = m_ownLink->pushes().size();
    // The second second leaves 2 of the 4, which opens the kill moment and sends both sides' ranks
    // again.
    VDevPkFights::step(*m_server, 1);
    settleBoth();
    const QList<VProtoMsgPtr> opened = pushesOf(*m_ownLink, kRank, seen);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.first()->intValue(QStringLiteral("killMomentStatus")), 1);
    QCOMPARE(opened.first()->intValue(QStringLiteral("remainSecondToSuccessKill")), 2);
    checkRanks(lead, 0, 0);

    seen = m_ownLink->pushes().size();
    // Both remaining seconds pass in one call, which takes the fight over its end and into the
    // punishment.
    VDevPkFights::step(*m_server, 2);
    settleBoth();
    const QList<VProtoMsgPtr> ended = pushesOf(*m_ownLink, kRank, seen);
    QCOMPARE(ended.size(), 2);
    QCOMPARE(ended.first()->intValue(QStringLiteral("killMomentStatus")), killStatus);
    for (const PushLink* link : { m_ownLink.get(), m_peerLink.get() }) {
        // An index into one link's pushes means nothing in the other's, hence the two marks. The
        // peer's dates from before the first step, so its single result also shows that none came
        // early.
        const QList<VProtoMsgPtr> results = pushesOf(*link, kWin, link == m_ownLink.get() ? seen : peerStart);
        QCOMPARE(results.size(), 1);
        const VProtoMsgPtr result = results.first();
        const bool own = link == m_ownLink.get();
        QCOMPARE(result->intValue(QStringLiteral("type")), 6);
        QCOMPARE(result->stringValue(QStringLiteral("userId")), own ? kOwnAnchor : kPeerAnchor);
        // Each room's result is told from its own anchor's view, so total and fightTotal swap
        // between the rooms.
        QCOMPARE(result->intValue(QStringLiteral("total")), own ? lead : 0);
        QCOMPARE(result->intValue(QStringLiteral("fightTotal")), own ? 0 : lead);
        // The length of the punishment that now begins.
        QCOMPARE(result->intValue(QStringLiteral("countDown")), 2);
        QCOMPARE(result->intValue(QStringLiteral("pkKillMomentEnd")), killStatus == 2 ? 1 : 0);
    }
    // The stored fight data has moved on with the pushes, from type 5 during the fight to 6.
    QCOMPARE(VDevFightState::fight(*m_server, kPeerRoom).value(QStringLiteral("type")).toInt(), 6);

    // The punishment: a gift goes through but moves no score.
    seen = m_ownLink->pushes().size();
    QCOMPARE(requestFields(QStringLiteral("BagCmd.sendGiftNew"), giftTo(kOwnAnchor, kOwnRoom, "G01", 1)).code, 1);
    VDevPkFights::step(*m_server, 1);
    settleBoth();
    // The gift was sent before the step, so its push precedes the heartbeat; no rank push stands
    // between them.
    QCOMPARE(m_ownLink->pushNames().mid(seen, 2), (QStringList { kGiftPush, kHeartBeat }));
    QCOMPARE(pushesOf(*m_ownLink, kHeartBeat, seen).first()->intValue(QStringLiteral("type")), 6);
    QCOMPARE(VDevPkFights::sides(*m_server, kOwnRoom).first().score, lead);

    seen = m_ownLink->pushes().size();
    VDevPkFights::step(*m_server, 1);
    settleBoth();
    // The last second of the punishment sends one more push of the result's name, now with type 7.
    QCOMPARE(pushesOf(*m_ownLink, kWin, seen).size(), 1);
    QCOMPARE(pushesOf(*m_ownLink, kWin, seen).first()->intValue(QStringLiteral("type")), 7);
    // With the end both the sides and the stored fight data are gone, in the peer's room as well.
    QVERIFY(VDevPkFights::sides(*m_server, kOwnRoom).isEmpty());
    QVERIFY(VDevFightState::fight(*m_server, kOwnRoom).isEmpty());
    QVERIFY(VDevFightState::fight(*m_server, kPeerRoom).isEmpty());
}

CV_TEST_MAIN(TstDevPkFights)
#include "tst_devpkfights.moc"
