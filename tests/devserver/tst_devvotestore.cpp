// Room votes kept by the local server: a second server on the same database
// finds the counts, each user's part and the free tickets left; two sessions
// spending the last tickets at once get exactly what the vote allows.
#include "CvTestMain.h"
#include "DevCommandPeer.h"
#include "VDevAccounts.h"
#include "VDevRoomVotes.h"
#include "VDevWallet.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {
using namespace CvDevTest;

const QString kRoom = QStringLiteral("880001");
const QString kViewer = QStringLiteral("10001");
const QString kFree = QStringLiteral("RoomCmd.freeTicketVote");
const QString kChoice = QStringLiteral("RoomCmd.subjectVote");
constexpr int kRounds = 20;

VDevRoomVotes::Spec raceSpec(int votingType)
{
    VDevRoomVotes::Spec spec;
    spec.title = QStringLiteral("谁先到");
    spec.votingType = votingType;
    spec.freeTicket = 3;
    spec.giftTickets = { { QStringLiteral("G02"), 2 } };
    spec.options = { { QStringLiteral("甲"), QString(), 10 }, { QStringLiteral("乙"), QString(), 20 } };
    return spec;
}

VProtoMsgPtr voteInfo(Peer& peer)
{
    return peer.wait(peer.send(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), { { "roomId", kRoom } }));
}

// The caller's tickets on each option of the running vote, as its info answers them.
QList<qint64> ownTickets(Peer& peer)
{
    QList<qint64> tickets;
    if (const VProtoMsgPtr info = voteInfo(peer)) {
        for (const VProtoMsgPtr& option : info->getMutableRepeatedPtrField(QStringLiteral("options")))
            tickets << option->intValue(QStringLiteral("userJoinTicket"));
    }
    return tickets;
}

int sendAndWait(Peer& peer, const QString& command, const QVariantMap& fields)
{
    const quint64 seq = peer.send(command, fields);
    peer.wait(seq);
    return peer.answered(seq) ? peer.code(seq) : -1;
}
} // namespace

class TstDevVoteStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondServerFindsTheVotes_data();
    void secondServerFindsTheVotes();
    void lastTicketsRace_data();
    void lastTicketsRace();
    void failedCountLeavesEverything_data();
    void failedCountLeavesEverything();
};

void TstDevVoteStore::initTestCase()
{
    QVERIFY(loadProtoKeys());
}

void TstDevVoteStore::secondServerFindsTheVotes_data()
{
    addThreadModeRows();
}

// Free tickets given in the demo's running vote on one server: the next
// server on the file (loading the demo again, as the program does) has the
// counts, the viewer's tickets and free tickets left, and the history once;
// a vote ended there is in the history of the third.
void TstDevVoteStore::secondServerFindsTheVotes()
{
    QFETCH(VDevServer::ThreadMode, mode);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.db"));
    const QString data = VDevServer::defaultDataFolder();
    QString voteId;
    QString optionId;
    qint64 ticketsBefore = 0;
    {
        VDevServer server(mode, path, false);
        QVERIFY(server.start());
        QVERIFY(VDevRoomVotes::loadDemo(server, data));
        server.accounts().setUserRoom(kViewer, kRoom);
        voteId = VDevRoomVotes::runningVoteId(server, kRoom);
        QVERIFY(!voteId.isEmpty());
        optionId = VDevRoomVotes::optionIds(server, kRoom).value(1);
        ticketsBefore = VDevRoomVotes::optionTickets(server, kRoom, optionId);
        Peer viewer;
        QVERIFY(viewer.open(server, kViewer));
        QCOMPARE(sendAndWait(viewer, kFree, { { "roomId", kRoom }, { "optionId", optionId }, { "ticketNum", 2 } }), 1);
    }

    {
        VDevServer server(mode, path, false);
        QVERIFY(server.start());
        QVERIFY(VDevRoomVotes::loadDemo(server, data));
        server.accounts().setUserRoom(kViewer, kRoom);
        QCOMPARE(VDevRoomVotes::historySize(server, kRoom), 12);
        QCOMPARE(VDevRoomVotes::runningVoteId(server, kRoom), voteId);
        QCOMPARE(VDevRoomVotes::optionTickets(server, kRoom, optionId), ticketsBefore + 2);
        QCOMPARE(VDevRoomVotes::freeTicketsLeft(server, kRoom, kViewer), 1);
        Peer viewer;
        QVERIFY(viewer.open(server, kViewer));
        QCOMPARE(ownTickets(viewer), (QList<qint64> { 0, 2, 0 }));
        const VProtoMsgPtr info = voteInfo(viewer);
        QVERIFY(info);
        QCOMPARE(info->intValue(QStringLiteral("lessFreeTicket")), 1);
        QCOMPARE(info->intValue(QStringLiteral("voteMore")), 1);
        // The viewer's part in a seeded finished vote.
        const VProtoMsgPtr history = viewer.wait(viewer.send(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"),
                                                             { { "roomId", kRoom }, { "num", 1 } }));
        QVERIFY(history);
        const QList<VProtoMsgPtr> votes = history->getMutableRepeatedPtrField(QStringLiteral("votes"));
        QCOMPARE(votes.size(), 1);
        QCOMPARE(votes.first()->intValue(QStringLiteral("voteMore")), 1);
        // The kept count limits: two more are refused, the last one goes.
        QCOMPARE(sendAndWait(viewer, kFree, { { "roomId", kRoom }, { "optionId", optionId }, { "ticketNum", 2 } }),
                 VDevRoomVotes::kNoFreeTicket);
        QCOMPARE(sendAndWait(viewer, kFree, { { "roomId", kRoom }, { "optionId", optionId }, { "ticketNum", 1 } }), 1);
        QVERIFY(VDevRoomVotes::endVote(server, kRoom));
    }

    VDevServer server(mode, path, false);
    QVERIFY(server.start());
    QVERIFY(VDevRoomVotes::loadDemo(server, data));
    QCOMPARE(VDevRoomVotes::runningVoteId(server, kRoom), QString());
    QCOMPARE(VDevRoomVotes::historySize(server, kRoom), 13);
    // A new vote does not take a kept one's id.
    const QString next = VDevRoomVotes::startVote(server, kRoom, raceSpec(3));
    QVERIFY(!next.isEmpty());
    QVERIFY(next != voteId);
    QCOMPARE(VDevRoomVotes::historySize(server, kRoom), 13);
}

void TstDevVoteStore::lastTicketsRace_data()
{
    QTest::addColumn<VDevServer::ThreadMode>("mode");
    QTest::addColumn<int>("votingType"); // 3: free tickets of a gift vote, 1: single choice
    for (const auto& [mode, name] : threadModes()) {
        QTest::addRow("%s, two of three free tickets each", name) << mode << 3;
        QTest::addRow("%s, one choice each", name) << mode << 1;
    }
}

// One user in two sessions sends at once, in vote after vote: two free tickets
// each of three, or one single choice each. One is taken, the other refused,
// and the count moved by the one taken.
void TstDevVoteStore::lastTicketsRace()
{
    QFETCH(VDevServer::ThreadMode, mode);
    QFETCH(int, votingType);
    VDevServer server(mode);
    QVERIFY(server.start());
    server.accounts().setUserRoom(kViewer, kRoom);
    Peer first;
    Peer second;
    QVERIFY(first.open(server, kViewer));
    QVERIFY(second.open(server, kViewer));
    const bool free = votingType == 3;
    const QString command = free ? kFree : kChoice;
    const int refusal = free ? VDevRoomVotes::kNoFreeTicket : VDevRoomVotes::kAlreadyVoted;
    const qint64 each = free ? 2 : 1;
    for (int round = 0; round < kRounds; ++round) {
        QVERIFY(!VDevRoomVotes::startVote(server, kRoom, raceSpec(votingType)).isEmpty());
        const QStringList options = VDevRoomVotes::optionIds(server, kRoom);
        QCOMPARE(options.size(), 2);
        const auto fields = [free, each](const QString& optionId) {
            QVariantMap vote { { "roomId", kRoom }, { "optionId", optionId } };
            if (free)
                vote.insert(QStringLiteral("ticketNum"), each);
            return vote;
        };
        const quint64 a = first.send(command, fields(options.at(0)));
        const quint64 b = second.send(command, fields(options.at(round % 2)));
        first.wait(a);
        second.wait(b);
        QVERIFY(first.answered(a) && second.answered(b));
        QList<int> codes { first.code(a), second.code(b) };
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, (QList<int> { 1, refusal }));
        const qint64 total = VDevRoomVotes::optionTickets(server, kRoom, options.at(0))
            + VDevRoomVotes::optionTickets(server, kRoom, options.at(1));
        QCOMPARE(total, 10 + 20 + each);
        const QList<qint64> own = ownTickets(first);
        QCOMPARE(own.value(0) + own.value(1), each);
        QCOMPARE(VDevRoomVotes::freeTicketsLeft(server, kRoom, kViewer), free ? 1 : 0);
    }
    QCOMPARE(VDevRoomVotes::historySize(server, kRoom), kRounds - 1);
}

void TstDevVoteStore::failedCountLeavesEverything_data()
{
    QTest::addColumn<QString>("trigger"); // the write that fails
    QTest::addColumn<bool>("gift"); // a paid gift vote, else free tickets
    QTest::newRow("free tickets, the user's tickets") << "BEFORE INSERT ON vote_tickets" << false;
    QTest::newRow("free tickets, the user's casts") << "BEFORE INSERT ON vote_voters" << false;
    QTest::newRow("gift vote, the user's casts") << "BEFORE INSERT ON vote_voters" << true;
}

// A vote whose later write fails: refused, and neither the option's count
// in the database, the user's free tickets nor the wallet moved.
void TstDevVoteStore::failedCountLeavesEverything()
{
    QFETCH(QString, trigger);
    QFETCH(bool, gift);
    const QString room = QStringLiteral("LP10002");
    VDevServer server(VDevServer::OwnThread);
    QVERIFY(server.start());
    server.accounts().setUserRoom(kViewer, room);
    QVERIFY(!VDevRoomVotes::startVote(server, room, raceSpec(3)).isEmpty());
    const QString optionId = VDevRoomVotes::optionIds(server, room).value(0);
    const auto kept = [&server, &optionId] {
        return onServer(server, [&optionId](VDevDatabase& db) {
            return db.value(QStringLiteral("SELECT tickets FROM vote_options WHERE id = ?"), { optionId }).toLongLong();
        });
    };
    QCOMPARE(kept(), qint64(10));
    Peer viewer;
    QVERIFY(viewer.open(server, kViewer));
    QVERIFY(onServer(server, [&trigger](VDevDatabase& db) {
        return db.exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(trigger));
    }));
    const double diamonds = VDevWallet::balance(server, kViewer).diamonds;

    const int code = gift
        ? sendAndWait(viewer, QStringLiteral("RoomCmd.subjectGiftVote"),
                      { { "roomId", room },
                        { "receiverId", "10002" },
                        { "giftId", "G02" },
                        { "giftNum", 1 },
                        { "optionId", optionId } })
        : sendAndWait(viewer, kFree, { { "roomId", room }, { "optionId", optionId }, { "ticketNum", 2 } });
    QCOMPARE(code, VDevRoomVotes::kNotCounted);
    QCOMPARE(kept(), qint64(10));
    QCOMPARE(VDevRoomVotes::optionTickets(server, room, optionId), qint64(10));
    QCOMPARE(VDevRoomVotes::freeTicketsLeft(server, room, kViewer), 3);
    QCOMPARE(VDevWallet::balance(server, kViewer).diamonds, diamonds);
}

CV_TEST_GUILESS_MAIN(TstDevVoteStore)
#include "tst_devvotestore.moc"
