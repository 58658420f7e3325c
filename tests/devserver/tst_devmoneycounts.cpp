/*
 * Sends one money command per data row and checks the answer code, what the payer's holdings lost
 * or gained, and which pushes a second connection in the room heard. The row builders make the
 * request fields, startVote sets up a vote where gifts count as tickets, and holdings takes the
 * snapshots compared before and after. A refused row must leave everything as it was, an accepted
 * one must change exactly what it lists. Recharge amounts are checked apart from this, by calling
 * the credit calculation directly. Server, watcher and login are set up anew for each row, so
 * balances and allowances do not carry over.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevBagCommands.h"
#include "VDevEconomy.h"
#include "VDevExchangeCommands.h"
#include "VDevFansCommands.h"
#include "VDevGiftCommands.h"
#include "VDevGiftSendRules.h"
#include "VDevNobleCommands.h"
#include "VDevPayRoutes.h"
#include "VDevPrankCommands.h"
#include "VDevRechargeCommands.h"
#include "VDevRedEnvelopeCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevRoomVotes.h"
#include "VDevServer.h"
#include "VDevStampSummonCommands.h"
#include "VDevWallet.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QTest>
#include <QVariantMap>

#include <limits>
#include <memory>

using namespace CvDevTest;

// Counts and amounts of the local server's money commands, overflowing,
// negative, zero and the largest allowed: what the wallet, the package, the
// free allowance and a running vote keep, and what the room is told.
namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
// Signed anchors counted in the room besides its own: whole-mic receivers.
const QStringList kMicAnchors { QStringLiteral("10002"), QStringLiteral("10006"), QStringLiteral("10009") };
const QString kGiftPush = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
const QString kVotePush = QStringLiteral("RoomResult.JoinVoteTicketBroadcast");
const QString kMarker = QStringLiteral("BroadcastResult.ToastBroadcast");
// Stands in for the option id in the rows: the data function builds them before any vote runs, so
// countsAreBounded puts the real id in once startVote has returned it.
const QString kOptionMark = QStringLiteral("$option");
// Enough for the dearest accepted send (116788320 diamonds), so a row refused with this balance is
// not refused for lack of money unless it expects that code. The rows with still larger totals
// hold 1e12.
constexpr double kHeldDiamonds = 200000000;
// Covers the dearest purchase in 晶豆, the 15000000 of nobility level 6.
constexpr double kHeldBeans = 20000000;
constexpr int kMaxInt = std::numeric_limits<int>::max();

// The rows carry this as an int column and countsAreBounded casts it back, which spares
// registering the enum with Qt's metatypes.
enum Vote
{
    NoVote,
    AnchorVote, // the room's anchor an option, G01 one ticket a gift
    SubjectVote, // a subject option paid with G02, two tickets a gift
    OpenVote, // a subject option paid with A172G02 (no largest group), one ticket a gift
};

// What can change, read before and after each send.
struct Holdings
{
    // Diamonds, beans, free sends and goods go down when spent; tickets go up. The comparisons
    // subtract in the matching direction. The brace list in holdings fills the fields by position,
    // so their order here matters.
    double diamonds = 0;
    double beans = 0;
    int freeLeft = 0;
    int g05 = 0;
    qint64 tickets = 0;
};

QVariantMap gift(const QString& giftId, int giftNum, int groupNum)
{
    return { { "userId", kAnchor },
             { "giftId", giftId },
             { "giftNum", giftNum },
             { "roomId", kRoom },
             { "groupNum", groupNum } };
}

// Same fields as a single gift, but userId becomes a list. insert replaces the value under the
// key, so the single receiver is gone and the cost is multiplied by three.
QVariantMap micGift(const QString& giftId, int giftNum, int groupNum)
{
    QVariantMap fields = gift(giftId, giftNum, groupNum);
    fields.insert(QStringLiteral("userId"), kMicAnchors);
    return fields;
}

// Chat gifts carry no group count.
QVariantMap chatGift(int giftNum)
{
    return { { "receiverId", kAnchor }, { "giftId", "G01" }, { "giftNum", giftNum } };
}

// The package commands name the gift count num, not giftNum.
QVariantMap packageGift(const QString& giftId, int num, int groupNum)
{
    return {
        { "userId", kAnchor }, { "giftId", giftId }, { "num", num }, { "roomId", kRoom }, { "groupNum", groupNum }
    };
}

// Sends a gift count without groups. The default G02 fits SubjectVote; A172G02 has to be paired
// with OpenVote, whose ticket table lists it.
QVariantMap subjectGift(int giftNum, const QString& giftId = QStringLiteral("G02"))
{
    return { { "roomId", kRoom },
             { "receiverId", kAnchor },
             { "giftId", giftId },
             { "giftNum", giftNum },
             { "optionId", kOptionMark } };
}

// moneyAmount is the total of the envelope and count the number of shares it is split into.
QVariantMap envelope(int moneyAmount, int count)
{
    return { { "broGroupId", "B4001" },
             { "bagId", "1" },
             { "moneyAmount", moneyAmount },
             { "count", count },
             { "moral", "恭喜" } };
}

// The keys are field names of the gift push, since countsAreBounded looks each one up in the
// parsed message. A total told to the room must fit an int here.
QVariantMap told(int giftNum, int groupNum, int total)
{
    return { { "giftNum", giftNum }, { "groupNum", groupNum }, { "totalGiftDiamond", total } };
}
} // namespace

class TstDevMoneyCounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void countsAreBounded_data();
    void countsAreBounded();
    void rechargeCredits_data();
    void rechargeCredits();

private:
    // The vote of the row in the room's record; the option the sends count for.
    QString startVote(Vote vote);
    Holdings holdings(const QString& option);

    // Declared before the watcher, so it outlives it on destruction as well: members are destroyed
    // in reverse order.
    std::unique_ptr<VDevServer> m_server;
    // Listens as the anchor, not as the paying viewer, and so hears what the room is told.
    std::unique_ptr<PushLink> m_watcher;
    QString m_watcherSession;
};

void TstDevMoneyCounts::initTestCase()
{
    initComlane();
}

// The server comes first, then the watcher, then the viewer. Pushes caused by the viewer's
// entering arrive before countsAreBounded takes its starting count, so they are not charged to the
// command under test.
void TstDevMoneyCounts::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    VDevAccounts& accounts = m_server->accounts();
    m_watcherSession = accounts.openSession(kAnchor)->id;
    m_watcher = std::make_unique<PushLink>();
    QVERIFY(m_watcher->open(*m_server, m_watcherSession));
    // Places the three receivers in the room, where a whole-mic send counts them.
    for (const QString& anchor : kMicAnchors)
        accounts.setUserRoom(anchor, kRoom);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
}

void TstDevMoneyCounts::cleanup()
{
    // The watcher's link belongs to the running server, so it goes before the server is stopped.
    m_watcher.reset();
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

// Gives an empty id for NoVote and also when no option exists after the start; the caller tells
// the two apart by the vote it asked for.
QString TstDevMoneyCounts::startVote(Vote vote)
{
    if (vote == NoVote)
        return QString();
    // Votes are kept under the id of the room's record, which need not be kRoom. holdings makes
    // the same conversion, or it would look for the tickets in the wrong place.
    const QString room = VDevRoomDataCommands::recordRoomId(*m_server, kRoom);
    VDevRoomVotes::Spec spec;
    spec.title = QStringLiteral("谁唱得好");
    if (vote == AnchorVote) {
        spec.subjectType = 2;
        spec.votingType = 4;
        spec.giftTickets = { { QStringLiteral("G01"), 1 } };
        // Anchor options carry a user id and no title, subject options a title and no user. The
        // room's anchor stands first because the first option's id is returned and gifts to that
        // anchor must count for it.
        spec.options = { { QString(), kAnchor, 0 }, { QString(), QStringLiteral("10006"), 0 } };
    } else {
        spec.votingType = 3;
        spec.giftTickets = { vote == SubjectVote ? VDevRoomVotes::GiftTicket { QStringLiteral("G02"), 2 }
                                                 : VDevRoomVotes::GiftTicket { QStringLiteral("A172G02"), 1 } };
        spec.options = { { QStringLiteral("第一首"), QString(), 0 }, { QStringLiteral("第二首"), QString(), 0 } };
    }
    VDevRoomVotes::startVote(*m_server, room, spec);
    return VDevRoomVotes::optionIds(*m_server, room).value(0);
}

// Reads the server's own state directly instead of sending commands, so a snapshot adds no replies
// or pushes to the row. Without an option tickets is 0 in both snapshots and the comparison holds
// trivially.
Holdings TstDevMoneyCounts::holdings(const QString& option)
{
    const VDevWallet::Balance balance = VDevWallet::balance(*m_server, kViewer);
    const QString room = VDevRoomDataCommands::recordRoomId(*m_server, kRoom);
    return { balance.diamonds, balance.beans, VDevBagCommands::freeGiftLeft(*m_server, kViewer),
             VDevEconomy::goodsNumOf(*m_server, kViewer, QStringLiteral("G05")),
             option.isEmpty() ? 0 : VDevRoomVotes::optionTickets(*m_server, room, option) };
}

// "changes" lists what a row takes: "diamonds" and "beans" (negative: given),
// "free" sends of the day's allowance, "G05" package goods, "tickets" of the
// vote's option; everything else stays. "pushes" are the room's pushes after
// the send, "told" the fields of its first gift push.
void TstDevMoneyCounts::countsAreBounded_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("vote");
    // The viewer's diamonds before the send; the beans are the same for each row.
    QTest::addColumn<double>("held");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QStringList>("pushes");
    QTest::addColumn<QVariantMap>("told");

    const QString send = QStringLiteral("BagCmd.sendGiftNew");
    const QString sendMic = QStringLiteral("BagCmd.sendGifts");
    const QString sendChat = QStringLiteral("BagCmd.sendGiftByChat");
    const QString package = QStringLiteral("BagCmd.sendPackageGift");
    const QString packageMic = QStringLiteral("BagCmd.sendPackageGifts");
    // Qt Test wants a row value of exactly the column's type. The answer codes are therefore held
    // in plain ints here or cast with int(...) in the rows.
    const int badCount = VDevGiftCommands::kBadCount;
    const int unknownGift = VDevGiftCommands::kUnknownGift;
    const int most = VDevGiftCommands::kMostGifts;
    const QStringList none;
    const QStringList giftPush { kGiftPush };
    // Two rows expect the gift push twice: 116788320 diamonds to one anchor and 2666400 to three.
    // The annual gift's 5000 diamonds are told once.
    const QStringList serverWide { kGiftPush, kGiftPush };
    // G01 costs 10 diamonds and offers groups up to 1314; the anchor vote counts it.
    QTest::newRow("gift: 65536 x 65536 wraps to nothing")
        << send << gift("G01", 65536, 65536) << int(AnchorVote) << kHeldDiamonds << badCount << QVariantMap() << none
        << QVariantMap();
    // The limit is on giftNum by itself, whatever the groups: with one group, 8889 gifts would
    // cost just 88890 diamonds and are still refused.
    QTest::newRow("gift: more than the most gifts")
        << send << gift("G01", most + 1, 1) << int(AnchorVote) << kHeldDiamonds << badCount << QVariantMap() << none
        << QVariantMap();
    // Group counts are looked up in a list, so a value one past the largest entry is refused even
    // though its price is small.
    QTest::newRow("gift: a group count the table does not list")
        << send << gift("G01", 1, 1315) << int(AnchorVote) << kHeldDiamonds << badCount << QVariantMap() << none
        << QVariantMap();
    QTest::newRow("gift: largest int32 groups") << send << gift("G01", 1, kMaxInt) << int(AnchorVote) << kHeldDiamonds
                                                << badCount << QVariantMap() << none << QVariantMap();
    // A gift count below one is answered with the unknown gift code, while a bad group count gets
    // the count code. Rows for both sides keep that difference.
    QTest::newRow("gift: negative gifts") << send << gift("G01", -1, 1) << int(AnchorVote) << kHeldDiamonds
                                          << unknownGift << QVariantMap() << none << QVariantMap();
    QTest::newRow("gift: negative groups") << send << gift("G01", 1, -1) << int(AnchorVote) << kHeldDiamonds << badCount
                                           << QVariantMap() << none << QVariantMap();
    QTest::newRow("gift: no gifts") << send << gift("G01", 0, 1) << int(AnchorVote) << kHeldDiamonds << unknownGift
                                    << QVariantMap() << none << QVariantMap();
    // Zero groups means one, and the push names the count used, not the one sent: 3 gifts x 1
    // group x 10 diamonds = 30, with one ticket for each gift.
    QTest::newRow("gift: no group count is one group") << send << gift("G01", 3, 0) << int(AnchorVote) << kHeldDiamonds
                                                       << 1 << QVariantMap { { "diamonds", 30 }, { "tickets", 3 } }
                                                       << QStringList { kGiftPush, kVotePush } << told(3, 1, 30);
    // The most gifts are 8888: 8888 x 1314 = 11678832 tickets, and at 10 diamonds each 116788320.
    // Both numbers still fit 32 bits.
    QTest::newRow("gift: the most gifts in the largest group")
        << send << gift("G01", most, 1314) << int(AnchorVote) << kHeldDiamonds << 1
        << QVariantMap { { "diamonds", 116788320 }, { "tickets", 11678832 } }
        << QStringList { kGiftPush, kGiftPush, kVotePush } << told(most, 1314, 116788320);
    // One diamond less than the row above needs. The refusal must come before any ticket is
    // counted, so the vote stays still too.
    QTest::newRow("gift: the most, one diamond short")
        << send << gift("G01", most, 1314) << int(AnchorVote) << 116788319.0 << int(VDevGiftSendRules::kLowBalance)
        << QVariantMap() << none << QVariantMap();
    // A172G02 (200) has no largest group: one group only; the annual gift A184G014 (1000) also offers 5.
    QTest::newRow("gift: two groups of a gift without a largest group")
        << send << gift("A172G02", 1, 2) << int(NoVote) << kHeldDiamonds << badCount << QVariantMap() << none
        << QVariantMap();
    // 1 x 5 x 1000 = 5000 diamonds. A group of five passes for this gift although it has no
    // largest group either.
    QTest::newRow("gift: the annual gift's group of five")
        << send << gift("A184G014", 1, 5) << int(NoVote) << kHeldDiamonds << 1 << QVariantMap { { "diamonds", 5000 } }
        << giftPush << told(1, 5, 5000);
    // G12 (131400, groups to 99) and the lucky gift L01 (100, told as G09 at 5200) beyond 32 bits.
    QTest::newRow("gift: a total beyond 32 bits")
        << send << gift("G12", most, 99) << int(NoVote) << 1e12 << badCount << QVariantMap() << none << QVariantMap();
    // 8888 x 99 = 879912 gifts. At 100 diamonds the price is 87991200 and fits 32 bits, but told
    // at 5200 each the total is 4575542400 and does not. The told total alone makes this row fail;
    // the G12 row above fails on its price, 115620436800.
    QTest::newRow("gift: a lucky total told beyond 32 bits")
        << send << gift("L01", most, 99) << int(NoVote) << 1e12 << badCount << QVariantMap() << none << QVariantMap();
    // 3 x 715827883 x 2 = 4294967298, which is 2^32 + 2. Cut to 32 bits it would be 2 gifts for 20
    // diamonds, well within the balance.
    QTest::newRow("whole mic: 3 x 715827883 x 2 wraps to 2")
        << sendMic << micGift("G01", 715827883, 2) << int(NoVote) << kHeldDiamonds << badCount << QVariantMap() << none
        << QVariantMap();
    // The cost covers all three anchors: 3 x 10 x 8888 x 10 = 2666400. The push tells this whole
    // total, but gift and group counts as for one anchor.
    QTest::newRow("whole mic: the most gifts to three anchors")
        << sendMic << micGift("G01", most, 10) << int(NoVote) << kHeldDiamonds << 1
        << QVariantMap { { "diamonds", 3 * 10 * most * 10 } } << serverWide << told(most, 10, 3 * 10 * most * 10);
    // Paid for in full this would cost 21474836470 diamonds; 1e12 are held, so the count and not
    // the balance is what refuses it.
    QTest::newRow("chat gift: largest int32 gifts")
        << sendChat << chatGift(kMaxInt) << int(NoVote) << 1e12 << badCount << QVariantMap() << none << QVariantMap();
    QTest::newRow("chat gift: negative gifts") << sendChat << chatGift(-1) << int(NoVote) << kHeldDiamonds
                                               << unknownGift << QVariantMap() << none << QVariantMap();
    // Costs 88880 diamonds and, unlike a gift sent in the room, is not told there.
    QTest::newRow("chat gift: the most gifts") << sendChat << chatGift(most) << int(NoVote) << kHeldDiamonds << 1
                                               << QVariantMap { { "diamonds", 10 * most } } << none << QVariantMap();
    // The daily free gift G100: ten a day, each gift of a send takes one. It and G05 are wished
    // for in the anchor's wish pool.
    const QStringList wishedGift { QStringLiteral("WishPoolResult.WishPoolInfo"),
                                   QStringLiteral("WishPoolResult.WishPoolInfoBroadcast"),
                                   QStringLiteral("ActivityResult.SuperStarbroadcast"), kGiftPush };

    // One over the ten of the day. The send is refused as a whole; it does not use up the ten that
    // are left.
    QTest::newRow("free gift: more than the day's allowance")
        << send << gift("G100", 11, 1) << int(NoVote) << kHeldDiamonds << int(VDevGiftCommands::kFreeGiftUsedUp)
        << QVariantMap() << none << QVariantMap();
    // Takes ten of the allowance and no diamonds, so the push tells a total of 0.
    QTest::newRow("free gift: the whole allowance") << send << gift("G100", 10, 1) << int(NoVote) << kHeldDiamonds << 1
                                                    << QVariantMap { { "free", 10 } } << wishedGift << told(10, 1, 0);
    // The viewer's package holds 5 G05 (100 diamonds each); the free gift lies in it as the allowance.
    QTest::newRow("package: 65536 x 65536 free gifts wrap to none")
        << package << packageGift("G100", 65536, 65536) << int(NoVote) << kHeldDiamonds << badCount << QVariantMap()
        << none << QVariantMap();
    // Sent from the package, G100 still draws on the daily allowance, not on stored goods, so the
    // change is under "free".
    QTest::newRow("package: the free gift from the allowance")
        << package << packageGift("G100", 3, 1) << int(NoVote) << kHeldDiamonds << 1 << QVariantMap { { "free", 3 } }
        << wishedGift << told(3, 1, 0);
    QTest::newRow("package: negative groups") << package << packageGift("G05", 1, -1) << int(NoVote) << kHeldDiamonds
                                              << badCount << QVariantMap() << none << QVariantMap();
    QTest::newRow("package: no gifts") << package << packageGift("G05", 0, 1) << int(NoVote) << kHeldDiamonds
                                       << unknownGift << QVariantMap() << none << QVariantMap();
    // 1 x 5 takes all five G05 and no diamonds. The room is nevertheless told their worth, 5 x 100
    // = 500.
    QTest::newRow("package: every one owned") << package << packageGift("G05", 1, 5) << int(NoVote) << kHeldDiamonds
                                              << 1 << QVariantMap { { "G05", 5 } } << wishedGift << told(1, 5, 500);
    // Six of five: nothing is sent, not even the five that are there.
    QTest::newRow("package: one more than owned")
        << package << packageGift("G05", 1, 6) << int(NoVote) << kHeldDiamonds
        << int(VDevGiftSendRules::kNotEnoughGoods) << QVariantMap() << none << QVariantMap();
    // The product is again 2^32 + 2, and a wrapped 2 would be covered by the five owned. The
    // receivers go under userIds here, where micGift uses userId, so the fields are written out.
    QTest::newRow("package, whole mic: 3 x 715827883 x 2")
        << packageMic
        << QVariantMap { { "userIds", kMicAnchors },
                         { "giftId", "G05" },
                         { "num", 715827883 },
                         { "groupNum", 2 },
                         { "roomId", kRoom } }
        << int(NoVote) << kHeldDiamonds << badCount << QVariantMap() << none << QVariantMap();
    // A subject vote paid with G02 (20 diamonds, groups to 1314).
    const QString subject = QStringLiteral("RoomCmd.subjectGiftVote");
    // The vote command has a count code of its own and gives it for zero and negative gifts as
    // well, where the gift commands answer with the unknown gift code.
    const int voteCount = VDevRoomVotes::kBadCount;
    QTest::newRow("subject vote: largest int32 gifts")
        << subject << subjectGift(kMaxInt) << int(SubjectVote) << kHeldDiamonds << voteCount << QVariantMap() << none
        << QVariantMap();
    QTest::newRow("subject vote: negative gifts") << subject << subjectGift(-1) << int(SubjectVote) << kHeldDiamonds
                                                  << voteCount << QVariantMap() << none << QVariantMap();
    QTest::newRow("subject vote: no gifts") << subject << subjectGift(0) << int(SubjectVote) << kHeldDiamonds
                                            << voteCount << QVariantMap() << none << QVariantMap();
    // 1314 x 20 = 26280 diamonds and 1314 x 2 = 2628 tickets. A subject vote is told by the vote
    // push alone, so there is no gift push whose fields could be checked.
    QTest::newRow("subject vote: the largest group")
        << subject << subjectGift(1314) << int(SubjectVote) << kHeldDiamonds << 1
        << QVariantMap { { "diamonds", 26280 }, { "tickets", 2628 } } << QStringList { kVotePush } << QVariantMap();
    QTest::newRow("subject vote: more than the most of a gift without a largest group")
        << subject << subjectGift(most + 1, QStringLiteral("A172G02")) << int(OpenVote) << kHeldDiamonds << voteCount
        << QVariantMap() << none << QVariantMap();
    // With no largest group to bound it, the gift falls back on the most gifts of a send: 8888 x
    // 200 = 1777600 diamonds and 8888 tickets. The row above is one gift more.
    QTest::newRow("subject vote: the most of a gift without a largest group")
        << subject << subjectGift(most, QStringLiteral("A172G02")) << int(OpenVote) << kHeldDiamonds << 1
        << QVariantMap { { "diamonds", 200 * most }, { "tickets", most } } << QStringList { kVotePush }
        << QVariantMap();
    // 演示兄弟团 B4001 (level 3, three members): kind 1 has at most three shares, paid in 晶豆.
    const QString red = QStringLiteral("BroGroupCmd.sendRedEnvelope");
    const int badTotal = VDevRedEnvelopeCommands::kBadTotal;
    QTest::newRow("red envelope: largest int32 total") << red << envelope(kMaxInt, 3) << int(NoVote) << kHeldDiamonds
                                                       << badTotal << QVariantMap() << none << QVariantMap();
    QTest::newRow("red envelope: negative total")
        << red << envelope(-1, 3) << int(NoVote) << kHeldDiamonds << badTotal << QVariantMap() << none << QVariantMap();
    QTest::newRow("red envelope: no total")
        << red << envelope(0, 3) << int(NoVote) << kHeldDiamonds << badTotal << QVariantMap() << none << QVariantMap();
    // A wrong number of shares has a code apart from that of a wrong total.
    QTest::newRow("red envelope: negative shares")
        << red << envelope(100, -1) << int(NoVote) << kHeldDiamonds << int(VDevRedEnvelopeCommands::kBadCount)
        << QVariantMap() << none << QVariantMap();
    // Three shares cost moneyAmount once, not three times. The largest total has to stay within
    // kHeldBeans for this row to pass.
    QTest::newRow("red envelope: the largest total in every share")
        << red << envelope(VDevRedEnvelopeCommands::kMaxTotal, 3) << int(NoVote) << kHeldDiamonds << 1
        << QVariantMap { { "beans", VDevRedEnvelopeCommands::kMaxTotal } } << none << QVariantMap();
    // Nobility levels 1 to 6 (level 6: 15000000 晶豆, 13500000 diamonds back).
    const QString noble = QStringLiteral("NobleCmd.buyNoble");
    const int notForSale = VDevNobleCommands::kNotForSale;
    // -1 and 0 lie just below the levels on sale and 7 just above. The level goes into the row
    // name to keep the names distinct.
    for (const int level : { kMaxInt, -1, 0, 7 }) {
        QTest::addRow("noble: level %d", level)
            << noble << QVariantMap { { "nobleId", level }, { "anchorId", kAnchor } } << int(NoVote) << kHeldDiamonds
            << notForSale << QVariantMap() << none << QVariantMap();
    }
    // Changes are measured as before minus after, so the diamonds given back appear as a negative
    // number.
    QTest::newRow("noble: the highest level")
        << noble << QVariantMap { { "nobleId", 6 }, { "anchorId", kAnchor } } << int(NoVote) << kHeldDiamonds << 1
        << QVariantMap { { "beans", 15000000 }, { "diamonds", -13500000 } } << none << QVariantMap();
    // Guard durations "1" to "4" (the longest: 19800 diamonds).
    const QString guard = QStringLiteral("ShopCmd.buyFansGroup");
    // The durations travel as text. "4294967300" is 2^32 + 4, which cut to 32 bits would be 4, the
    // longest guard; it must be unknown like the others.
    for (const char* id : { "4294967300", "-1", "0", "5" }) {
        QTest::addRow("guard: duration %s", id)
            << guard << QVariantMap { { "id", id }, { "anchorId", kAnchor } } << int(NoVote) << kHeldDiamonds
            << int(VDevFansCommands::kNoSuchGuard) << QVariantMap() << none << QVariantMap();
    }
    // The viewer guards the demo anchor already: a renewal, no new guard's welcome.
    QTest::newRow("guard: the longest duration")
        << guard << QVariantMap { { "id", "4" }, { "anchorId", kAnchor } } << int(NoVote) << kHeldDiamonds << 1
        << QVariantMap { { "diamonds", 19800 } } << none << QVariantMap();
    // 晶豆 buy diamonds, 100 a 晶豆 as a red envelope's shares, at most kMaxDiamonds at once.
    const QString exchange = QLatin1String(VDevExchangeCommands::kCommand);
    // Diamonds to one 晶豆, as an int for the division below.
    const int rate = int(VDevRechargeCommands::kDiamondsPerUnit);
    const int badAmount = VDevExchangeCommands::kBadAmount;
    for (const int diamond : { kMaxInt, -10, 0 }) {
        QTest::addRow("exchange: %d diamonds", diamond)
            << exchange << QVariantMap { { "diamond", diamond } } << int(NoVote) << kHeldDiamonds << badAmount
            << QVariantMap() << none << QVariantMap();
    }
    // The beans go down by the diamonds divided by the rate, and the diamonds come in as a
    // negative change.
    QTest::newRow("exchange: the most diamonds")
        << exchange << QVariantMap { { "diamond", VDevExchangeCommands::kMaxDiamonds } } << int(NoVote) << kHeldDiamonds
        << 1
        << QVariantMap { { "beans", VDevExchangeCommands::kMaxDiamonds / rate },
                         { "diamonds", -VDevExchangeCommands::kMaxDiamonds } }
        << none << QVariantMap();
    // The anchor's prank p02 is three G35 (200 diamonds each) in one group.
    QVariantMap prank = gift("G35", 1, 3);
    // A prank is an ordinary gift send with a prankId added; its gift and counts have to match the
    // prank's entry.
    prank.insert(QStringLiteral("prankId"), QStringLiteral("p02"));
    QVariantMap wrappedPrank = gift("G35", 65536, 65536);
    wrappedPrank.insert(QStringLiteral("prankId"), QStringLiteral("p02"));
    // 65536 x 65536 is 2^32. The answer is the prank's mismatch code, not the count code that the
    // same numbers get without a prankId.
    QTest::newRow("prank: 65536 x 65536")
        << send << wrappedPrank << int(NoVote) << kHeldDiamonds << int(VDevPrankCommands::kPrankMismatch)
        << QVariantMap() << none << QVariantMap();
    // 1 x 3 x 200 = 600 diamonds, told like any gift send.
    QTest::newRow("prank: the prank's own count") << send << prank << int(NoVote) << kHeldDiamonds << 1
                                                  << QVariantMap { { "diamonds", 600 } } << giftPush << told(1, 3, 600);
    // Stamps carry no count: an id the table lacks costs nothing; 土豪 (4) costs 500.
    const QString stamp = QStringLiteral("MyCmd.sendStamp");
    for (const int id : { kMaxInt, -1, 0 }) {
        QTest::addRow("stamp: id %d", id)
            << stamp << QVariantMap { { "userId", kAnchor }, { "stampId", id }, { "roomId", kRoom } } << int(NoVote)
            << kHeldDiamonds << int(VDevStampSummonCommands::kUnknownStamp) << QVariantMap() << none << QVariantMap();
    }
    // The cost comes from the stamp's table entry, as the request names no amount. The room hears
    // a stamp push, not a gift push.
    QTest::newRow("stamp: a priced stamp")
        << stamp << QVariantMap { { "userId", kAnchor }, { "stampId", 4 }, { "roomId", kRoom } } << int(NoVote)
        << kHeldDiamonds << 1 << QVariantMap { { "diamonds", 500 } }
        << QStringList { QStringLiteral("UserResult.stampBroadcast") } << QVariantMap();
    // What the catalogue does not offer now costs nothing: the expired gift
    // A140G07 and the withdrawn A140G08 (100 diamonds each), the head stamp
    // fs3 whose offer is over (500); fs1 is on offer (1000).
    for (const QString& id : { QStringLiteral("A140G07"), QStringLiteral("A140G08") }) {
        QTest::addRow("gift: %s, not on offer", qPrintable(id))
            << send << gift(id, 1, 1) << int(NoVote) << kHeldDiamonds << unknownGift << QVariantMap() << none
            << QVariantMap();
        QTest::addRow("whole mic: %s, not on offer", qPrintable(id))
            << sendMic << micGift(id, 1, 1) << int(NoVote) << kHeldDiamonds << unknownGift << QVariantMap() << none
            << QVariantMap();
        // Written out because chatGift has G01 built in.
        QTest::addRow("chat gift: %s, not on offer", qPrintable(id))
            << sendChat << QVariantMap { { "receiverId", kAnchor }, { "giftId", id }, { "giftNum", 1 } } << int(NoVote)
            << kHeldDiamonds << unknownGift << QVariantMap() << none << QVariantMap();
    }
    const QString headStamp = QStringLiteral("HeadStampCmd.sendHeadStamp");
    QTest::newRow("head stamp: fs3, not on offer")
        << headStamp << QVariantMap { { "stampId", "fs3" }, { "beStampUserId", kAnchor } } << int(NoVote)
        << kHeldDiamonds << int(VDevStampSummonCommands::kUnknownStamp) << QVariantMap() << none << QVariantMap();
    // The counterpart to fs3: the same command with a stamp on offer takes 1000 diamonds, so the
    // refusal above is down to the stamp.
    QTest::newRow("head stamp: fs1, on offer")
        << headStamp << QVariantMap { { "stampId", "fs1" }, { "beStampUserId", kAnchor } } << int(NoVote)
        << kHeldDiamonds << 1 << QVariantMap { { "diamonds", 1000 } }
        << QStringList { QStringLiteral("HeadStampResult.HeadStampBroadcast") } << QVariantMap();
}

// Sets the balance, starts the vote, takes a snapshot, sends the command and compares. The set-up
// has to be finished before the snapshot and the push count are taken, or its own effects would be
// put down to the command.
void TstDevMoneyCounts::countsAreBounded()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(int, vote);
    QFETCH(double, held);
    QFETCH(int, code);
    QFETCH(QVariantMap, changes);
    QFETCH(QStringList, pushes);
    QFETCH(QVariantMap, told);
    // Beans come first in this initialiser, whereas Holdings lists diamonds first.
    VDevWallet::setBalance(*m_server, kViewer, { kHeldBeans, held });
    const QString option = startVote(Vote(vote));
    // Without this check a vote that failed to start would leave the ticket comparison at 0
    // against 0 for the refused rows.
    QVERIFY(vote == NoVote || !option.isEmpty());
    if (fields.value(QStringLiteral("optionId")) == kOptionMark)
        fields.insert(QStringLiteral("optionId"), option);
    const Holdings before = holdings(option);
    // Collects the pushes still under way from entering and from starting the vote, so that they
    // fall before the count taken next.
    QVERIFY(m_watcher->settle(*m_server, m_watcherSession));
    const int seen = m_watcher->pushes().size();

    QCOMPARE(requestFields(command, fields).code, code);
    QVERIFY(m_watcher->settle(*m_server, m_watcherSession));
    const Holdings after = holdings(option);
    // A key that a row leaves out reads as 0, so an unlisted holding must not have moved. That is
    // how an empty map demands that nothing changed.
    QCOMPARE(before.diamonds - after.diamonds, changes.value(QStringLiteral("diamonds")).toDouble());
    QCOMPARE(before.beans - after.beans, changes.value(QStringLiteral("beans")).toDouble());
    QCOMPARE(before.freeLeft - after.freeLeft, changes.value(QStringLiteral("free")).toInt());
    QCOMPARE(before.g05 - after.g05, changes.value(QStringLiteral("G05")).toInt());
    // The other way round than the lines above, since a gift adds tickets.
    QCOMPARE(after.tickets - before.tickets, changes.value(QStringLiteral("tickets")).toLongLong());
    // Every movement names its cause and the other party.
    QCOMPARE(unexplainedMoves(*m_server), QStringList());
    // Keeps what arrived after the starting count. The last entry is the one settle itself causes,
    // so the list is not empty when it is taken off below.
    QStringList heard = m_watcher->pushNames().mid(seen);
    heard.removeLast(); // the marker
    // Joined to one string, a failure prints both lists in full and in order; comparing the lists
    // would report just the first difference.
    QCOMPARE(heard.join(QLatin1Char(' ')), pushes.join(QLatin1Char(' ')));
    if (told.isEmpty())
        return;
    // heard starts at seen, so its index is shifted back to the full list: with 4 pushes seen
    // before and the gift push second in heard, it is entry 4 + 1 = 5. Of two gift pushes the
    // first is read.
    const VProtoMsgPtr push = PushLink::parsed(m_watcher->pushes().at(seen + heard.indexOf(kGiftPush)));
    QVERIFY(push);
    // Checks just the fields the row names; others in the push are left open.
    for (auto field = told.cbegin(); field != told.cend(); ++field)
        QCOMPARE(push->intValue(field.key()), field.value().toLongLong());
}

// Recharge amounts are money in fen: whole yuan of the custom range, or a gear's own price.
void TstDevMoneyCounts::rechargeCredits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("diamonds");
    // Each row buys diamonds, which is why rechargeCredits can demand 0 beans throughout.
    const int diamondKind = VDevRechargeCommands::kDiamondType;
    const QString custom = QLatin1String(VDevPayRoutes::kCustomProduct);
    const int badCustom = VDevPayRoutes::kBadCustomAmount;
    // Widened before the multiplication, so that the yuan limit becomes fen in 64 bits.
    const qint64 largest = qint64(VDevPayRoutes::kCustomMaxYuan) * 100;
    QTest::newRow("custom: largest int64")
        << diamondKind << custom << std::numeric_limits<qint64>::max() << badCustom << 0.0;
    // 2^32 yuan in fen. Turned back to yuan and cut to 32 bits it would be 0, so the range has to
    // be checked on the full value.
    QTest::newRow("custom: 2^32 yuan") << diamondKind << custom << (qint64(1) << 32) * 100 << badCustom << 0.0;
    QTest::newRow("custom: negative") << diamondKind << custom << qint64(-100) << badCustom << 0.0;
    QTest::newRow("custom: nothing") << diamondKind << custom << qint64(0) << badCustom << 0.0;
    // 100 fen more, the smallest step that keeps whole yuan, so the limit itself refuses it and
    // not a fraction.
    QTest::newRow("custom: one yuan above the most") << diamondKind << custom << largest + 100 << badCustom << 0.0;
    QTest::newRow("custom: the most") << diamondKind << custom << largest << 1
                                      << VDevPayRoutes::kCustomMaxYuan * VDevRechargeCommands::kDiamondsPerUnit;
    // 2^32 + 99800 has the gear's right price in its low 32 bits. It must be refused as wrong
    // money, so the comparison needs all 64.
    QTest::newRow("gear: its price wrapped to 32 bits")
        << diamondKind << QStringLiteral("cv_diamond_998") << (qint64(1) << 32) + 99800
        << int(VDevPayRoutes::kWrongMoney) << 0.0;
    // 99800 fen are 998 yuan, and at 100 diamonds each that gives 99800 diamonds.
    QTest::newRow("gear: the dearest") << diamondKind << QStringLiteral("cv_diamond_998") << qint64(99800) << 1
                                       << 998 * VDevRechargeCommands::kDiamondsPerUnit;
}

// Calls the calculation itself and sends no command, so no wallet is involved; the result comes
// back through the two reference arguments.
void TstDevMoneyCounts::rechargeCredits()
{
    QFETCH(int, kind);
    QFETCH(QString, productId);
    QFETCH(qint64, money);
    QFETCH(int, code);
    QFETCH(double, diamonds);
    // Starting at -1 shows whether creditOf writes both amounts: a refused recharge must set them
    // to 0, not leave them untouched.
    double beans = -1;
    double credited = -1;
    QCOMPARE(VDevPayRoutes::creditOf(kind, productId, money, beans, credited), code);
    QCOMPARE(credited, diamonds);
    QCOMPARE(beans, 0.0);
}

CV_TEST_MAIN(TstDevMoneyCounts)
#include "tst_devmoneycounts.moc"
