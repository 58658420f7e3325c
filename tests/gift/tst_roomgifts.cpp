// The room window's gift part against a fake host: the display chosen by a
// gift's type, the gift runs, the gift-box gifts waiting for the gift-box data and
// the head-stamp lines of the public web view.
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "GiftBoxServer.h"
#include "SendGiftBroadCast.h"
#include "SendStampBroadCast.h"
#include "stHeadStampBroadcast.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VMoveAnimation.h"
#include "VRoomGifts.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Each test is given this id as the configured userId in init(), so a head stamp row that uses
// kOwn has the user on that side of the stamp.
const QString kOwn = QStringLiteral("10001");
const QString kGiftBoxCommand = QStringLiteral("MyCmd.getGiftBoxTabInfo");
// The trailing space belongs to the prefix: matchedIds() cuts off exactly this many characters and
// expects the quoted id right behind it.
const QString kMatchLine = QStringLiteral("VRoomGifts::matchGiftManagerEntries ");

// Sets just the four parts of a run's key and the number of gifts; a test that needs the type,
// room or names fills them in afterwards.
SendGiftBroadCast giftOf(const QString& from, const QString& to, const QString& giftId, int groupNum, int giftNum)
{
    SendGiftBroadCast gift;
    gift.fromUserId = from;
    gift.toUserId = to;
    gift.giftId = giftId;
    gift.groupNum = groupNum;
    gift.giftNum = giftNum;
    return gift;
}

// The reference gift of the run tests: a first one gives a total of 5 and each further one in the
// same run adds 5. Its key in giftTimes() is "20001,880001,G05,1".
SendGiftBroadCast baseGift()
{
    return giftOf(QStringLiteral("20001"), QStringLiteral("880001"), QStringLiteral("G05"), 1, 5);
}

// The gift-box ids the part played, in order, from the captured lines.
QStringList matchedIds(const QStringList& lines)
{
    QStringList ids;
    for (const QString& line : lines) {
        // The id is logged in quotes, so a line ending in "A125G07" with its quotes gives the bare
        // A125G07.
        if (line.startsWith(kMatchLine))
            ids.append(line.mid(kMatchLine.size()).remove(QLatin1Char('"')));
    }
    return ids;
}

QStringList linesStartingWith(const QStringList& lines, const QString& prefix)
{
    QStringList found;
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for a function with a
// _data partner around each row of it. No run, waiting box or web line is therefore carried from
// one row to the next.
class TstRoomGifts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runTotals_data();
    void runTotals();
    void otherKeysStartTheirOwnRun_data();
    void otherKeysStartTheirOwnRun();
    void finishedRunsAreForgotten();
    void runsStayBoundedInALongSession();

    void giftTypeChoosesTheDisplay_data();
    void giftTypeChoosesTheDisplay();

    void giftBoxesWaitForTheRefresh();
    void freshGiftBoxIsPlayedAtOnce();
    void giftBoxQueueKeepsTheNewest();
    void leftRoomPlaysNoWaitingGiftBox();

    void headStampLine_data();
    void headStampLine();

private:
    // The server answering the gift-box command, the manager's refreshes reaching the part.
    bool startGiftBoxServer();
    SendGiftBroadCast giftAt(qint64 at, const SendGiftBroadCast& gift);

    // Declared before m_gifts, which is built on it, so that the reverse order of destruction also
    // takes the part down first.
    std::unique_ptr<CvFakeRoomHost> m_host;
    std::unique_ptr<VRoomGifts> m_gifts;
    // Stays null in tests that don't call startGiftBoxServer().
    std::unique_ptr<VDevServer> m_server;
    // The time in seconds that the part's clock returns; giftAt() moves it, forwards or backwards.
    qint64 m_now = 0;
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
};

void TstRoomGifts::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    m_host = std::make_unique<CvFakeRoomHost>();
    m_gifts = std::make_unique<VRoomGifts>(*m_host);
    m_now = 0;
    // The clock reads m_now at each call, so a test sets the time without waiting and a gap of 6 s
    // costs nothing.
    m_gifts->setClock([this] { return m_now; });
}

// The part goes before the host it was built on and before the server that was set up with it. The
// shared instances are reset last, when none of the three objects is left.
void TstRoomGifts::cleanup()
{
    m_gifts.reset();
    m_host.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

bool TstRoomGifts::startGiftBoxServer()
{
    // The leading :: is needed: without it the name finds this member function, which takes no
    // argument, instead of the free function.
    m_server = ::startGiftBoxServer(*m_gifts);
    return m_server != nullptr;
}

// Meant to be used as the argument of recordGiftTime(): arguments are evaluated before the call,
// so the clock already stands at the gift's time when the part records it.
SendGiftBroadCast TstRoomGifts::giftAt(qint64 at, const SendGiftBroadCast& gift)
{
    m_now = at;
    return gift;
}

void TstRoomGifts::runTotals_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QList<int>>("totals");
    // The gaps are 4, 5 and 7 s. The first two continue the run, giving 10 and 15, and the third
    // starts a new one at 5.
    QTest::newRow("five each at 0, 4, 9, 16 s") << QList<int> { 0, 4, 9, 16 } << QList<int> { 5, 10, 15, 5 };
    // The gap is measured from the previous gift and not from the start of the run: the gift at
    // 110 is 10 s after the first and still counts on.
    QTest::newRow("5 s apart goes on") << QList<int> { 100, 105, 110 } << QList<int> { 5, 10, 15 };
    QTest::newRow("6 s apart starts again") << QList<int> { 100, 106, 112 } << QList<int> { 5, 5, 5 };
    QTest::newRow("clock set back goes on") << QList<int> { 100, 95 } << QList<int> { 5, 10 };
    // At 10 the gap is -990 s, which continues the run and moves its last time back to 10; the
    // gift at 12 is then 2 s later and makes 15.
    QTest::newRow("clock set back far goes on") << QList<int> { 1000, 10, 12 } << QList<int> { 5, 10, 15 };
}

void TstRoomGifts::runTotals()
{
    QFETCH(QList<int>, times);
    QFETCH(QList<int>, totals);
    QList<int> got;
    for (int at : times)
        got.append(m_gifts->recordGiftTime(giftAt(at, baseGift())));
    QCOMPARE(got, totals);
    // The key joins sender, receiver, gift id and group count with commas. The stored record must
    // agree with the last returned total and hold the time of the last gift, even where that lies
    // before an earlier one.
    const GiftTimeRecord record = m_gifts->giftTimes().value(QStringLiteral("20001,880001,G05,1"));
    // QCOMPARE wants the same type on both sides, hence the cast of the int time.
    QCOMPARE(record.lastTime, qint64(times.last()));
    QCOMPARE(record.count, totals.last());
}

// Each row differs from the base gift in exactly one part of the key, so a part left out of the
// key fails its own row.
void TstRoomGifts::otherKeysStartTheirOwnRun_data()
{
    QTest::addColumn<SendGiftBroadCast>("other");
    const SendGiftBroadCast base = baseGift();
    SendGiftBroadCast sender = base;
    sender.fromUserId = QStringLiteral("20002");
    SendGiftBroadCast receiver = base;
    receiver.toUserId = QStringLiteral("880002");
    SendGiftBroadCast gift = base;
    gift.giftId = QStringLiteral("G06");
    SendGiftBroadCast group = base;
    // The total counts giftNum alone: this row too expects 3 for its first gift, not 3 times the
    // group count of 10.
    group.groupNum = 10;
    QTest::newRow("other sender") << sender;
    QTest::newRow("other receiver") << receiver;
    QTest::newRow("other gift") << gift;
    QTest::newRow("other group count") << group;
}

void TstRoomGifts::otherKeysStartTheirOwnRun()
{
    QFETCH(SendGiftBroadCast, other);
    // A number other than the base gift's 5 shows which run a gift was added to. Were the two keys
    // the same, the second call would return 8 instead of 3.
    other.giftNum = 3;
    QCOMPARE(m_gifts->recordGiftTime(giftAt(0, baseGift())), 5);
    QCOMPARE(m_gifts->recordGiftTime(giftAt(1, other)), 3);
    // The two runs alternate, each gift 2 s after the last of its own key, so a gift of another
    // key in between must not end a run: 5 + 5 = 10 here and 3 + 3 = 6 next.
    QCOMPARE(m_gifts->recordGiftTime(giftAt(2, baseGift())), 10);
    QCOMPARE(m_gifts->recordGiftTime(giftAt(3, other)), 6);
    QCOMPARE(m_gifts->giftTimes().size(), 2);
}

// A run that is over is dropped when another gift is recorded; a run the
// clock went back on still counts and stays.
void TstRoomGifts::finishedRunsAreForgotten()
{
    const SendGiftBroadCast old
        = giftOf(QStringLiteral("20002"), QStringLiteral("880001"), QStringLiteral("G01"), 1, 2);
    const SendGiftBroadCast ahead
        = giftOf(QStringLiteral("20003"), QStringLiteral("880001"), QStringLiteral("G01"), 1, 4);
    const SendGiftBroadCast recent
        = giftOf(QStringLiteral("20004"), QStringLiteral("880001"), QStringLiteral("G01"), 1, 1);
    m_gifts->recordGiftTime(giftAt(0, old));
    m_gifts->recordGiftTime(giftAt(50, ahead));
    m_gifts->recordGiftTime(giftAt(17, recent));
    QCOMPARE(m_gifts->giftTimes().size(), 2); // old went at 50 s; ahead is 33 s in the future
    // A first gift of a fourth key; it joins ahead and recent, which makes the three entries
    // checked next.
    QCOMPARE(m_gifts->recordGiftTime(giftAt(20, baseGift())), 5);
    QCOMPARE(m_gifts->giftTimes().size(), 3); // recent is 3 s back
    QVERIFY(!m_gifts->giftTimes().contains(QStringLiteral("20002,880001,G01,1")));

    // The run last recorded at 50 s is continued at 21 s: 4 + 4 = 8.
    QCOMPARE(m_gifts->recordGiftTime(giftAt(21, ahead)), 8);
    // The dropped run starts from nothing, with 2, and is then an ordinary run that reaches 4 a
    // second later.
    QCOMPARE(m_gifts->recordGiftTime(giftAt(22, old)), 2);
    QCOMPARE(m_gifts->recordGiftTime(giftAt(23, old)), 4);

    m_gifts->clearRoom();
    QVERIFY(m_gifts->giftTimes().isEmpty());
    // Only 1 s has passed since the last gift of this key, so without clearRoom() the total would
    // have been 6.
    QCOMPARE(m_gifts->recordGiftTime(giftAt(24, old)), 2);
}

// A new sender every second means that no run is ever continued, and the map shrinks only by
// dropping finished runs. It may hold no more than kRunSeconds entries at any step, and holds
// exactly that many at the end.
void TstRoomGifts::runsStayBoundedInALongSession()
{
    for (int i = 0; i < 2000; ++i) {
        SendGiftBroadCast gift = baseGift();
        gift.fromUserId = QString::number(30000 + i);
        QCOMPARE(m_gifts->recordGiftTime(giftAt(i, gift)), 5);
        QVERIFY2(m_gifts->giftTimes().size() <= VRoomGifts::kRunSeconds, qPrintable(QString::number(i)));
    }
    QCOMPARE(m_gifts->giftTimes().size(), VRoomGifts::kRunSeconds);
}

// Type 1 gives a web line, types 0 and 2 a moving banner, and any other type neither. The
// receiver's name is compared only in rows that expect a web line.
void TstRoomGifts::giftTypeChoosesTheDisplay_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("allMic");
    QTest::addColumn<bool>("webLine");
    QTest::addColumn<bool>("movingBanner");
    QTest::addColumn<QString>("receiverName");
    const QString anchor = QStringLiteral("主播小红");
    const QString allMic = QStringLiteral("麦上所有主播");
    // A gift of no gift table: no background, so a server-wide one moves.
    QTest::newRow("0 effect") << 0 << false << false << true << anchor;
    QTest::newRow("1 broadcast") << 1 << false << true << false << anchor;
    QTest::newRow("2 move banner") << 2 << false << false << true << anchor;
    QTest::newRow("0 to all on the mic") << 0 << true << false << true << allMic;
    QTest::newRow("1 to all on the mic") << 1 << true << true << false << allMic;
    QTest::newRow("2 to all on the mic") << 2 << true << false << true << allMic;
    QTest::newRow("3 ignored") << 3 << false << false << false << anchor;
    QTest::newRow("-1 ignored") << -1 << true << false << false << allMic;
}

void TstRoomGifts::giftTypeChoosesTheDisplay()
{
    QFETCH(int, type);
    QFETCH(bool, allMic);
    QFETCH(bool, webLine);
    QFETCH(bool, movingBanner);
    QFETCH(QString, receiverName);
    // The same id as the gift's roomId below.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    // A reference to the host's own list, so lines added later in the test are seen through it.
    const QList<QJsonObject>& sent = m_host->webLines;
    VMoveAnimation banner;
    m_gifts->setMoveBanner(&banner);
    SendGiftBroadCast gift = baseGift();
    gift.roomId = QStringLiteral("880001");
    gift.totalGiftDiamond = 500;
    gift.type = type;
    gift.sendAllMic = allMic;
    gift.toNickName = QStringLiteral("主播小红");
    CvLogCapture log;
    m_gifts->sltSendGiftBroadCast(gift);
    // The banner is a local object while the part lives on until cleanup(). The pointer is taken
    // back before the first check, because a failing QCOMPARE returns from the function at once.
    m_gifts->setMoveBanner(nullptr);
    QCOMPARE(sent.size(), webLine ? 1 : 0);
    QCOMPARE(banner.queueSize(), movingBanner ? 1 : 0);
    if (webLine) {
        const QJsonObject to = sent.first().value(QStringLiteral("toInfo")).toObject();
        // With sendAllMic set the line must carry the text for all on the mic, although the gift
        // itself still names one receiver.
        QCOMPARE(to.value(QStringLiteral("nickName")).toString(), receiverName);
        QCOMPARE(sent.first().value(QStringLiteral("sendAllMic")).toBool(), allMic);
    }
    // An ignored type writes no line either.
    QCOMPARE(linesStartingWith(log.takeLines(), QStringLiteral("VRoomGifts::sltSendGiftBroadCast")), QStringList());
}

// Two gift-box gifts queued while the data is stale are both played, in
// order and once each, when the refresh completes.
void TstRoomGifts::giftBoxesWaitForTheRefresh()
{
    QVERIFY(startGiftBoxServer());
    vGiftManager* manager = vGiftManager::getInstance();
    QVERIFY(manager->isGiftBoxInfoStale());
    QSignalSpy refreshed(manager, &vGiftManager::sigGiftBoxInfoUpdate);
    // Each queued gift asks for a refresh; the first to complete plays both.
    QList<int> waitingAfterRefresh;
    // Slots run in the order they were connected, and the part was connected in
    // startGiftBoxServer(). This one therefore sees the queue as the part left it after each
    // refresh.
    connect(manager, &vGiftManager::sigGiftBoxInfoUpdate, m_gifts.get(),
            [&] { waitingAfterRefresh.append(m_gifts->giftBoxes().size()); });
    CvLogCapture log;
    m_gifts->queueGiftBoxCheck(QStringLiteral("A125G07"));
    m_gifts->queueGiftBoxCheck(QStringLiteral("A125G08"));
    QCOMPARE(m_gifts->giftBoxes(), (QList<QString> { QStringLiteral("A125G07"), QStringLiteral("A125G08") }));
    // Nothing may be played while the gifts are only queued.
    QVERIFY(matchedIds(log.takeLines()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 2, 10000);
    // The first refresh empties the queue by playing both boxes, so the second finds nothing to
    // play and no id appears twice below.
    QCOMPARE(waitingAfterRefresh, (QList<int> { 0, 0 }));
    QCOMPARE(matchedIds(log.takeLines()), (QStringList { QStringLiteral("A125G07"), QStringLiteral("A125G08") }));
    QVERIFY(m_gifts->giftBoxes().isEmpty());
    QVERIFY(!manager->isGiftBoxInfoStale());
}

void TstRoomGifts::freshGiftBoxIsPlayedAtOnce()
{
    QVERIFY(startGiftBoxServer());
    vGiftManager* manager = vGiftManager::getInstance();
    QSignalSpy refreshed(manager, &vGiftManager::sigGiftBoxInfoUpdate);
    manager->updateGiftBoxs();
    QVERIFY(refreshed.wait(10000));
    QVERIFY(!manager->isGiftBoxInfoStale());
    // Forgets the request of the refresh above, so that the last check covers only what
    // queueGiftBoxCheck() sent.
    m_server->clearRequests();
    CvLogCapture log;
    m_gifts->queueGiftBoxCheck(QStringLiteral("A125G07"));
    // Checked without returning to the event loop: with fresh data the box is played inside the
    // call itself.
    QCOMPARE(matchedIds(log.takeLines()), QStringList { QStringLiteral("A125G07") });
    QVERIFY(m_gifts->giftBoxes().isEmpty());
    QVERIFY(m_server->requests(kGiftBoxCommand).isEmpty());
}

void TstRoomGifts::giftBoxQueueKeepsTheNewest()
{
    QVERIFY(startGiftBoxServer());
    QSignalSpy refreshed(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate);
    // Two more than fit, so exactly box0 and box1 must make way.
    const int queued = VRoomGifts::kMaxGiftBoxes + 2;
    QStringList kept;
    CvLogCapture log;
    for (int i = 0; i < queued; ++i) {
        const QString id = QStringLiteral("box%1").arg(i);
        m_gifts->queueGiftBoxCheck(id);
        // The last kMaxGiftBoxes ids are kept. As queued is two larger than the limit, this is
        // true from i = 2 on.
        if (i >= queued - VRoomGifts::kMaxGiftBoxes)
            kept.append(id);
    }
    QCOMPARE(m_gifts->giftBoxes().size(), VRoomGifts::kMaxGiftBoxes);
    QCOMPARE(QStringList(m_gifts->giftBoxes()), kept);
    const QStringList drops
        = linesStartingWith(log.takeLines(), QStringLiteral("VRoomGifts::queueGiftBoxCheck drop oldest"));
    QCOMPARE(drops.size(), 2);
    QVERIFY2(drops.first().endsWith(QStringLiteral("\"box0\"")), qPrintable(drops.first()));
    // A dropped box has already asked for its refresh, so the count to wait for is that of all
    // queued boxes, not of those kept.
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), queued, 20000);
    QCOMPARE(matchedIds(log.takeLines()), kept);
    QVERIFY(m_gifts->giftBoxes().isEmpty());
}

// Boxes of a room that was left are not played in the next one.
void TstRoomGifts::leftRoomPlaysNoWaitingGiftBox()
{
    QVERIFY(startGiftBoxServer());
    QSignalSpy refreshed(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate);
    CvLogCapture log;
    m_gifts->queueGiftBoxCheck(QStringLiteral("A125G07"));
    m_gifts->queueGiftBoxCheck(QStringLiteral("A125G08"));
    m_gifts->clearRoom();
    QVERIFY(m_gifts->giftBoxes().isEmpty());
    // clearRoom() empties the queue but doesn't call back the two refreshes already asked for. The
    // test waits for both, since only their arrival could play a box.
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 2, 10000);
    QVERIFY(matchedIds(log.takeLines()).isEmpty());
}

// Type 1 puts 你 in place of the sender's name, type 2 in place of the receiver's, and type 4 keeps
// both names. An empty fromName marks a row that expects no line.
void TstRoomGifts::headStampLine_data()
{
    QTest::addColumn<int>("stampType");
    QTest::addColumn<QString>("senderId");
    QTest::addColumn<QString>("receiverId");
    QTest::addColumn<QString>("fromName");
    QTest::addColumn<QString>("toName");
    const QString sender = QStringLiteral("送章人");
    const QString receiver = QStringLiteral("被盖章");
    const QString self = QStringLiteral("你");
    QTest::newRow("1, given by the user") << 1 << kOwn << QStringLiteral("20002") << self << receiver;
    QTest::newRow("2, given to the user") << 2 << QStringLiteral("20001") << kOwn << sender << self;
    QTest::newRow("4, between others") << 4 << QStringLiteral("20001") << QStringLiteral("20002") << sender << receiver;
    // The user is the sender here as in the row for type 1, yet nothing is shown: the type
    // decides, not the ids.
    QTest::newRow("3, not shown") << 3 << kOwn << QStringLiteral("20002") << QString() << QString();
    QTest::newRow("0, not shown") << 0 << QStringLiteral("20001") << kOwn << QString() << QString();
    QTest::newRow("5, not shown") << 5 << QStringLiteral("20001") << QStringLiteral("20002") << QString() << QString();
}

void TstRoomGifts::headStampLine()
{
    QFETCH(int, stampType);
    QFETCH(QString, senderId);
    QFETCH(QString, receiverId);
    QFETCH(QString, fromName);
    QFETCH(QString, toName);
    const QList<QJsonObject>& sent = m_host->webLines;
    stHeadStampBroadcast info;
    info.senderId = senderId;
    info.senderName = QStringLiteral("送章人");
    info.beStampUserId = receiverId;
    info.beStampUserName = QStringLiteral("被盖章");
    info.stampId = QStringLiteral("S1");
    info.stampName = QStringLiteral("最佳拍档");
    info.stampType = stampType;
    info.validTime = 3600;
    info.headStampId = QStringLiteral("H1");
    info.headStampName = QStringLiteral("金牌头章");
    CvLogCapture log;
    m_gifts->sltHeadStampPublic(info);
    // For a type that isn't shown, the host gets no line and the log must name the ignored type.
    if (fromName.isEmpty()) {
        QVERIFY(sent.isEmpty());
        QVERIFY2(
            log.joined().contains(QStringLiteral("VRoomGifts::sltHeadStampPublic ignore stampType %1").arg(stampType)),
            qPrintable(log.joined()));
        return;
    }
    // The whole object is compared, so a missing or an additional field fails the test. The ids
    // stay the real ones even where the name becomes 你, and stampId and headStampId are not passed
    // on.
    const QJsonObject expected {
        { QStringLiteral("type"), 15 },
        { QStringLiteral("fromInfo"),
          QJsonObject { { QStringLiteral("userId"), senderId }, { QStringLiteral("nickName"), fromName } } },
        { QStringLiteral("toInfo"),
          QJsonObject { { QStringLiteral("userId"), receiverId }, { QStringLiteral("nickName"), toName } } },
        { QStringLiteral("stampName"), QStringLiteral("最佳拍档") },
        { QStringLiteral("stampType"), stampType },
        { QStringLiteral("validTime"), 3600 },
        { QStringLiteral("headStampName"), QStringLiteral("金牌头章") },
    };
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), expected);
}

// The class with Q_OBJECT is declared in this .cpp file, so the .moc include below has to supply
// its meta-object code; without it the test would not link.
CV_TEST_MAIN(TstRoomGifts)
#include "tst_roomgifts.moc"
