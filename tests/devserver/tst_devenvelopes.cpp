// Red envelopes on the local server: two connections grabbing at once, what a
// second server on the same database finds, and a failed write that leaves
// everything as it was.
#include "CvTestMain.h"
#include "DevCommandPeer.h"
#include "VDevAccounts.h"
#include "VDevRedEnvelopeCommands.h"
#include "VDevRedPacketCommands.h"
#include "VDevWallet.h"

#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {
using namespace CvDevTest;

const QString kGroup = QStringLiteral("B4001");
const QString kRoom = QStringLiteral("880001");
const QString kSender = QStringLiteral("10001");
const QString kFirst = QStringLiteral("10002");
const QString kSecond = QStringLiteral("10003");
const QString kOpen = QStringLiteral("BroGroupCmd.openRedEnvelope");
const QString kRoomOpen = QStringLiteral("RedPacketCmd.openRedPacket");
constexpr int kRounds = 25;
// Room envelopes stay open for the whole test, however slow the machine.
constexpr int kLongWindowMs = 3600 * 1000;

QVariantMap envelopeFields(int total, int count)
{
    return {
        { "broGroupId", kGroup }, { "bagId", "1" }, { "moneyAmount", total }, { "count", count }, { "moral", "恭喜" }
    };
}

// A brothers-group envelope sent by the peer; its id, "" when refused.
QString sendEnvelope(Peer& peer, int total, int count)
{
    const VProtoMsgPtr reply
        = peer.wait(peer.send(QStringLiteral("BroGroupCmd.sendRedEnvelope"), envelopeFields(total, count)));
    return reply ? reply->stringValue(QStringLiteral("redEnvelopeId")) : QString();
}

// The anchor of the peer's room, as the envelope settings answer it; "" when unanswered.
QString anchorOfRoom(Peer& peer)
{
    const VProtoMsgPtr config = peer.wait(peer.send(QStringLiteral("RedPacketCmd.getRedPacketConfig"), {}));
    return config ? config->stringValue(QStringLiteral("anchorId")) : QString();
}

// A room envelope of kind 1 (five diamond shares) open at once; true when sent.
bool sendRoomPacket(Peer& peer)
{
    const QString anchorId = anchorOfRoom(peer);
    const quint64 seq = peer.send(QStringLiteral("RedPacketCmd.sendRedPacket"),
                                  { { "id", "1" }, { "needFocus", false }, { "after", 0 }, { "anchorId", anchorId } });
    peer.wait(seq);
    return peer.code(seq) == 1;
}

struct Wallets
{
    QHash<QString, VDevWallet::Balance> before;
    void take(VDevServer& server)
    {
        for (const QString& user : { kSender, kFirst, kSecond })
            before.insert(user, VDevWallet::balance(server, user));
    }
    double diamondsMoved(VDevServer& server, const QString& user) const
    {
        return VDevWallet::balance(server, user).diamonds - before.value(user).diamonds;
    }
    double beansMoved(VDevServer& server, const QString& user) const
    {
        return VDevWallet::balance(server, user).beans - before.value(user).beans;
    }
};

// The sender and the two grabbing connections, each of its own session (the
// second of the first user when oneUser), all counted in the room.
struct Racers
{
    Peer sender;
    Peer first;
    Peer second;
    // The wallets once all are connected.
    Wallets wallets;
    bool open(VDevServer& server, bool oneUser)
    {
        for (const QString& user : { kSender, kFirst, kSecond })
            server.accounts().setUserRoom(user, kRoom);
        const bool opened = sender.open(server, kSender) && first.open(server, kFirst)
            && second.open(server, oneUser ? kFirst : kSecond);
        wallets.take(server);
        return opened;
    }
};

// The room envelopes waiting in the room, as the room's state answers them.
int waitingInRoom(Peer& peer)
{
    const VProtoMsgPtr info
        = peer.wait(peer.send(QStringLiteral("RedPacketCmd.getRoomRedPacketInfo"), { { "roomId", kRoom } }));
    return info ? int(info->intValue(QStringLiteral("num"))) : -1;
}

} // namespace

class TstDevEnvelopes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void grabRace_data();
    void grabRace();
    void roomGrabRace_data();
    void roomGrabRace();
    void secondServerFindsTheEnvelopes_data();
    void secondServerFindsTheEnvelopes();
    void failedWriteLeavesEverything_data();
    void failedWriteLeavesEverything();
    void sharesAreWorthTheExchange();
};

void TstDevEnvelopes::initTestCase()
{
    QVERIFY(loadProtoKeys());
}

void TstDevEnvelopes::grabRace_data()
{
    QTest::addColumn<VDevServer::ThreadMode>("mode");
    QTest::addColumn<bool>("oneUser"); // both connections are sessions of one user
    QTest::addColumn<int>("shares");
    for (const auto& [mode, name] : threadModes()) {
        QTest::addRow("%s, two users, one share", name) << mode << false << 1;
        QTest::addRow("%s, two users, two shares", name) << mode << false << 2;
        QTest::addRow("%s, one user in two sessions, two shares", name) << mode << true << 2;
    }
}

// Many envelopes, both connections sending every grab without waiting: each
// share goes once, nobody gets two of one envelope, the shares add up to the
// envelope and the wallets moved by exactly the shares.
void TstDevEnvelopes::grabRace()
{
    QFETCH(VDevServer::ThreadMode, mode);
    QFETCH(bool, oneUser);
    QFETCH(int, shares);
    VDevServer server(mode);
    QVERIFY(server.start());
    Racers racers;
    QVERIFY(racers.open(server, oneUser));

    QStringList ids;
    int beans = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int total = 3 + round;
        ids << sendEnvelope(racers.sender, total, shares);
        QVERIFY(!ids.last().isEmpty());
        beans += total;
    }
    QList<QPair<quint64, quint64>> grabs;
    for (const QString& id : qAsConst(ids))
        grabs.append({ racers.first.send(kOpen, { { "redEnvelopeId", id } }),
                       racers.second.send(kOpen, { { "redEnvelopeId", id } }) });

    QHash<QString, double> received;
    for (int round = 0; round < kRounds; ++round) {
        const QString& id = ids.at(round);
        const VProtoMsgPtr a = racers.first.wait(grabs.at(round).first);
        const VProtoMsgPtr b = racers.second.wait(grabs.at(round).second);
        QVERIFY(a && b);
        const QList<VDevRedEnvelopeCommands::Grab> given = VDevRedEnvelopeCommands::grabs(server, id);
        QSet<QString> takers;
        int sum = 0;
        for (const VDevRedEnvelopeCommands::Grab& grab : given) {
            QVERIFY2(!takers.contains(grab.userId), qPrintable(id));
            takers.insert(grab.userId);
            sum += grab.amount;
            received[grab.userId] += grab.amount;
        }
        const int takersExpected = oneUser ? 1 : shares;
        QCOMPARE(given.size(), takersExpected);
        if (takersExpected == shares)
            QCOMPARE(sum, (3 + round) * 100);
        // Both were answered: a share (state 3) or none left (state 2).
        QList<int> states { int(a->intValue(QStringLiteral("state"))), int(b->intValue(QStringLiteral("state"))) };
        std::sort(states.begin(), states.end());
        QCOMPARE(states, oneUser || shares == 2 ? (QList<int> { 3, 3 }) : (QList<int> { 2, 3 }));
    }
    QCOMPARE(racers.wallets.beansMoved(server, kSender), double(-beans));
    for (const QString& user : { kFirst, kSecond })
        QCOMPARE(racers.wallets.diamondsMoved(server, user), received.value(user));
    QCOMPARE(unexplainedMoves(server), QStringList());
}

void TstDevEnvelopes::roomGrabRace_data()
{
    QTest::addColumn<VDevServer::ThreadMode>("mode");
    QTest::addColumn<bool>("oneUser");
    for (const auto& [mode, name] : threadModes()) {
        QTest::addRow("%s, two users", name) << mode << false;
        QTest::addRow("%s, one user in two sessions", name) << mode << true;
    }
}

// The room envelopes: each connection grabs every envelope twice without
// waiting; one share per user, every share at most once, and once ended the
// sender has the rest back: no diamond made or lost.
void TstDevEnvelopes::roomGrabRace()
{
    QFETCH(VDevServer::ThreadMode, mode);
    QFETCH(bool, oneUser);
    VDevServer server(mode);
    QVERIFY(server.start());
    VDevWallet::setBalance(server, kSender, { 0, 1000000 });
    VDevRedPacketCommands::setGrabWindowMs(server, kLongWindowMs);
    Racers racers;
    QVERIFY(racers.open(server, oneUser));

    for (int round = 0; round < kRounds; ++round)
        QVERIFY(sendRoomPacket(racers.sender));
    QCOMPARE(waitingInRoom(racers.sender), kRounds);
    const QStringList ids = onServer(server, [](VDevDatabase& db) {
        QStringList found;
        for (const QVariantList& row : db.rows(QStringLiteral("SELECT id FROM room_packets ORDER BY rowid")))
            found << row.first().toString();
        return found;
    });
    QCOMPARE(ids.size(), kRounds);
    QList<quint64> seqs;
    for (const QString& id : ids) {
        for (Peer* peer : { &racers.first, &racers.second, &racers.first, &racers.second })
            seqs << peer->send(kRoomOpen, { { "redPacketId", id } });
    }
    QList<int> codes;
    for (int i = 0; i < seqs.size(); ++i) {
        Peer& peer = i % 2 == 0 ? racers.first : racers.second;
        peer.wait(seqs.at(i));
        codes << peer.code(seqs.at(i));
    }
    for (const QString& id : ids)
        VDevRedPacketCommands::finish(server, id);
    QCOMPARE(waitingInRoom(racers.sender), 0);

    const int users = oneUser ? 1 : 2;
    const QList<QVariantList> taken = onServer(server, [](VDevDatabase& db) {
        return db.rows(QStringLiteral("SELECT packet, user, value FROM room_packet_shares WHERE user IS NOT NULL"));
    });
    QHash<QString, double> received;
    QSet<QString> pairs;
    for (const QVariantList& row : taken) {
        const QString pair = row.at(0).toString() + QLatin1Char('/') + row.at(1).toString();
        QVERIFY2(!pairs.contains(pair), qPrintable(pair));
        pairs.insert(pair);
        received[row.at(1).toString()] += row.at(2).toDouble();
    }
    QCOMPARE(taken.size(), kRounds * users);
    QCOMPARE(codes.count(1), kRounds * users);
    QCOMPARE(codes.count(VDevRedPacketCommands::kAlreadyGrabbed), codes.size() - kRounds * users);
    double moved = racers.wallets.diamondsMoved(server, kSender);
    for (const QString& user : { kFirst, kSecond }) {
        QCOMPARE(racers.wallets.diamondsMoved(server, user), received.value(user));
        moved += received.value(user);
    }
    QCOMPARE(moved, 0.0);
    QVERIFY(racers.wallets.diamondsMoved(server, kSender) < 0);
    QCOMPARE(unexplainedMoves(server), QStringList());
}

void TstDevEnvelopes::secondServerFindsTheEnvelopes_data()
{
    addThreadModeRows();
}

// An envelope sent and grabbed in part on one server: the next server on the
// same file has it, the grabbed share stays its taker's, the rest go to others.
void TstDevEnvelopes::secondServerFindsTheEnvelopes()
{
    QFETCH(VDevServer::ThreadMode, mode);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.db"));
    QString envelopeId;
    QString packetId;
    int firstShare = 0;
    {
        VDevServer server(mode, path, false);
        QVERIFY(server.start());
        VDevRedPacketCommands::setGrabWindowMs(server, kLongWindowMs);
        for (const QString& user : { kSender, kFirst, kSecond })
            server.accounts().setUserRoom(user, kRoom);
        Peer sender;
        Peer first;
        QVERIFY(sender.open(server, kSender));
        QVERIFY(first.open(server, kFirst));
        envelopeId = sendEnvelope(sender, 12, 3);
        QVERIFY(!envelopeId.isEmpty());
        const VProtoMsgPtr grab = first.wait(first.send(kOpen, { { "redEnvelopeId", envelopeId } }));
        QVERIFY(grab);
        firstShare = int(grab->getMutableMessage(QStringLiteral("detail"))->intValue(QStringLiteral("amount")));
        QVERIFY(sendRoomPacket(sender));
        packetId = onServer(server, [](VDevDatabase& db) {
            return db.value(QStringLiteral("SELECT id FROM room_packets")).toString();
        });
        const quint64 roomGrab = first.send(kRoomOpen, { { "redPacketId", packetId } });
        first.wait(roomGrab);
        QCOMPARE(first.code(roomGrab), 1);
    }

    VDevServer server(mode, path, false);
    QVERIFY(server.start());
    QVERIFY(!server.stateIsNew());
    VDevRedPacketCommands::setGrabWindowMs(server, kLongWindowMs);
    for (const QString& user : { kSender, kFirst, kSecond })
        server.accounts().setUserRoom(user, kRoom);
    const QList<VDevRedEnvelopeCommands::Envelope> kept = VDevRedEnvelopeCommands::envelopes(server);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().id, envelopeId);
    QCOMPARE(kept.first().total, 12);
    QCOMPARE(kept.first().count, 3);
    const QList<VDevRedEnvelopeCommands::Grab> grabs = VDevRedEnvelopeCommands::grabs(server, envelopeId);
    QCOMPARE(grabs.size(), 1);
    QCOMPARE(grabs.first().userId, kFirst);
    QCOMPARE(grabs.first().amount, firstShare);

    Peer first;
    Peer second;
    QVERIFY(first.open(server, kFirst));
    QVERIFY(second.open(server, kSecond));
    // The taker opens again: the same share, nothing paid.
    const double firstBefore = VDevWallet::balance(server, kFirst).diamonds;
    const VProtoMsgPtr again = first.wait(first.send(kOpen, { { "redEnvelopeId", envelopeId } }));
    QVERIFY(again);
    QCOMPARE(again->intValue(QStringLiteral("state")), 3);
    QCOMPARE(int(again->getMutableMessage(QStringLiteral("detail"))->intValue(QStringLiteral("amount"))), firstShare);
    QCOMPARE(VDevWallet::balance(server, kFirst).diamonds, firstBefore);
    // Another user takes the next share.
    const VProtoMsgPtr next = second.wait(second.send(kOpen, { { "redEnvelopeId", envelopeId } }));
    QVERIFY(next);
    QCOMPARE(next->intValue(QStringLiteral("state")), 3);
    QCOMPARE(VDevRedEnvelopeCommands::grabs(server, envelopeId).size(), 2);
    // A new envelope does not take the kept one's id.
    Peer sender;
    QVERIFY(sender.open(server, kSender));
    const QString newer = sendEnvelope(sender, 5, 1);
    QVERIFY(!newer.isEmpty());
    QVERIFY(newer != envelopeId);

    // The room envelope still waits, its taken share kept.
    QCOMPARE(waitingInRoom(first), 1);
    const quint64 twice = first.send(kRoomOpen, { { "redPacketId", packetId } });
    first.wait(twice);
    QCOMPARE(first.code(twice), VDevRedPacketCommands::kAlreadyGrabbed);
    const quint64 other = second.send(kRoomOpen, { { "redPacketId", packetId } });
    second.wait(other);
    QCOMPARE(second.code(other), 1);
    // Its time running out on this server ends it: the three shares left go
    // back to the sender.
    const double senderBefore = VDevWallet::balance(server, kSender).diamonds;
    VDevRedPacketCommands::setGrabWindowMs(server, 0);
    QTRY_COMPARE_WITH_TIMEOUT(waitingInRoom(first), 0, kPeerWaitMs);
    const int rest = onServer(server, [&packetId](VDevDatabase& db) {
        return db
            .value(QStringLiteral("SELECT sum(value) FROM room_packet_shares WHERE packet = ? AND user IS NULL"),
                   { packetId })
            .toInt();
    });
    QCOMPARE(rest, 520 * 3 / 5);
    QCOMPARE(VDevWallet::balance(server, kSender).diamonds, senderBefore + rest);
}

void TstDevEnvelopes::failedWriteLeavesEverything_data()
{
    QTest::addColumn<QString>("trigger"); // the write that fails
    QTest::addColumn<bool>("room");
    QTest::addColumn<bool>("send"); // the send fails, else the grab
    QTest::newRow("group envelope, its shares") << "BEFORE INSERT ON envelope_shares" << false << true;
    QTest::newRow("group envelope, the grab") << "BEFORE UPDATE ON envelope_shares" << false << false;
    QTest::newRow("room envelope, its shares") << "BEFORE INSERT ON room_packet_shares" << true << true;
    QTest::newRow("room envelope, the grab") << "BEFORE UPDATE ON room_packet_shares" << true << false;
}

// A write of a send or a grab that fails: the reply is the internal error,
// no envelope or share is kept and no wallet moved.
void TstDevEnvelopes::failedWriteLeavesEverything()
{
    QFETCH(QString, trigger);
    QFETCH(bool, room);
    QFETCH(bool, send);
    VDevServer server(VDevServer::OwnThread);
    QVERIFY(server.start());
    VDevRedPacketCommands::setGrabWindowMs(server, kLongWindowMs);
    VDevWallet::setBalance(server, kSender, { 1000, 10000 });
    for (const QString& user : { kSender, kFirst })
        server.accounts().setUserRoom(user, kRoom);
    Peer sender;
    Peer first;
    QVERIFY(sender.open(server, kSender));
    QVERIFY(first.open(server, kFirst));
    QString envelopeId;
    QString packetId;
    // The group envelopes make their tables on first use.
    const quint64 used = sender.send(QStringLiteral("BroGroupCmd.getUsedRedEnvelopeType"), {});
    sender.wait(used);
    QVERIFY(sender.answered(used));
    if (!send) {
        if (room) {
            QVERIFY(sendRoomPacket(sender));
            packetId = onServer(server, [](VDevDatabase& db) {
                return db.value(QStringLiteral("SELECT id FROM room_packets")).toString();
            });
        } else {
            envelopeId = sendEnvelope(sender, 10, 2);
            QVERIFY(!envelopeId.isEmpty());
        }
    }
    const auto count = [&server](const QString& sql) {
        return onServer(server, [&sql](VDevDatabase& db) { return db.value(sql).toInt(); });
    };
    const QString rows
        = room ? QStringLiteral("SELECT count(*) FROM room_packets") : QStringLiteral("SELECT count(*) FROM envelopes");
    const QString taken = room ? QStringLiteral("SELECT count(*) FROM room_packet_shares WHERE user IS NOT NULL")
                               : QStringLiteral("SELECT count(*) FROM envelope_shares WHERE user IS NOT NULL");
    const int rowsBefore = count(rows);
    QVERIFY(onServer(server, [&trigger](VDevDatabase& db) {
        return db.exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(trigger));
    }));
    Wallets wallets;
    wallets.take(server);

    quint64 seq = 0;
    Peer& asking = send ? sender : first;
    if (send && room) {
        seq = sender.send(
            QStringLiteral("RedPacketCmd.sendRedPacket"),
            { { "id", "1" }, { "needFocus", false }, { "after", 0 }, { "anchorId", anchorOfRoom(sender) } });
    } else if (send) {
        seq = sender.send(QStringLiteral("BroGroupCmd.sendRedEnvelope"), envelopeFields(10, 2));
    } else {
        seq = room ? first.send(kRoomOpen, { { "redPacketId", packetId } })
                   : first.send(kOpen, { { "redEnvelopeId", envelopeId } });
    }
    asking.wait(seq);
    QCOMPARE(asking.code(seq), int(VDevWallet::kNotStored));
    QCOMPARE(count(rows), rowsBefore);
    QCOMPARE(count(taken), 0);
    for (const QString& user : { kSender, kFirst }) {
        QCOMPARE(wallets.diamondsMoved(server, user), 0.0);
        QCOMPARE(wallets.beansMoved(server, user), 0.0);
    }
}

// One rate for the bean: the diamonds an envelope's 晶豆 become are what the
// exchange sells for as many 晶豆, so no round of envelopes and exchanges
// makes money.
void TstDevEnvelopes::sharesAreWorthTheExchange()
{
    VDevServer server(VDevServer::OwnThread);
    QVERIFY(server.start());
    VDevWallet::setBalance(server, kSender, { 1000, 0 });
    Peer sender;
    QVERIFY(sender.open(server, kSender));
    const int beans = 10;
    const QString id = sendEnvelope(sender, beans, 1);
    QVERIFY(!id.isEmpty());
    const VProtoMsgPtr opened = sender.wait(sender.send(kOpen, { { "redEnvelopeId", id } }));
    QVERIFY(opened);
    QCOMPARE(opened->intValue(QStringLiteral("state")), qint64(3));
    const VDevWallet::Balance afterEnvelope = VDevWallet::balance(server, kSender);
    QCOMPARE(afterEnvelope.beans, 1000.0 - beans);
    const int diamonds = int(afterEnvelope.diamonds);
    QVERIFY(diamonds > 0);

    const quint64 exchanged = sender.send(QStringLiteral("RechargeCmd.exchangeDiamond"),
                                          { { "diamond", diamonds }, { "rechargeId", "0" } });
    sender.wait(exchanged);
    QCOMPARE(sender.code(exchanged), 1);
    QCOMPARE(VDevWallet::balance(server, kSender).beans, afterEnvelope.beans - beans);
    const VProtoMsgPtr rates = sender.wait(sender.send(QStringLiteral("RechargeCmd.getRechargeData"),
                                                       { { "os", 1 }, { "type", 2 }, { "appId", "PC004" } }));
    QVERIFY(rates);
    QCOMPARE(rates->doubleValue(QStringLiteral("vb_exchange_diamond")), double(diamonds / beans));
}

CV_TEST_GUILESS_MAIN(TstDevEnvelopes)
#include "tst_devenvelopes.moc"
