/*
 * Builds cooldown overlays on bare gift cells, drives them through the signals of the vGiftManager
 * singleton and checks the text, mask, arc and cell properties that result. Records are emitted by
 * hand, so a test picks the count and the end time itself, while a local VDevServer serves to
 * count the requests the overlays send. Free gifts take their end from a record on the server
 * clock; interval gifts start from their own total when a request names them. The overlays share
 * the singleton and a class-wide map of interval ends, so state can outlive a cell and pass from
 * one test to the next. The final test saves a picture instead of comparing values.
 */
#include "BagCmd.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "GiftSessionServer.h"
#include "VArcLabel.h"
#include "VCooldownGift.h"
#include "vGiftManager.h"
#include "VLiveSession.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {
// Server replies do not match this id, so the records that reach a free cell here are the ones a
// test passes to sendRecord().
const QString kFree = QStringLiteral("FG");
// An upper bound, not a delay: the waits return as soon as their condition holds.
constexpr int kWaitMs = 30000;

// Free-gift records carry absolute ends on this clock, so offsets are added to it and not to the
// local time.
qint64 serverMs()
{
    return VLiveSession::getInstance()->getServerTimeMs();
}

// Searches by object name through all levels of children. An unknown name gives null, and the
// callers dereference the result, so the names used here must match those set in the overlay.
QLabel* label(const QWidget& overlay, const char* name)
{
    return overlay.findChild<QLabel*>(QLatin1String(name));
}

// Stands in for a record arriving from the server. The tests check the overlays straight after
// this call, without an event loop in between, so they rely on the slots running inside the emit.
void sendRecord(const QString& giftId, int count, qint64 time)
{
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ giftId, count, time });
}

// The mark has to be a different command from the counted one, otherwise sending it would change
// the number freeAsks() returns.
const QString kFreeCommand = QStringLiteral("BagCmd.getFreeGiftData");
const QString kMarkCommand = QStringLiteral("BagCmd.getWeekStarGiftList");

// A gift cell (a button) with its overlay.
struct CooldownCell
{
    // The overlay is a child of the cell, which owns and deletes it. The image path is empty
    // because just the geometry matters: width 52, height 52, x 17, y 5, which intervalGift()
    // finds again as the arc's QRect(17, 5, 52, 52).
    CooldownCell(CooldownGiftType kind, const QString& giftId, int total)
    {
        cell.resize(86, 91);
        overlay = new VCooldownGift(kind, &cell);
        overlay->setCooldownGift(giftId, total);
        overlay->setGiftImage(QString(), 52, 52, 17, 5);
    }
    QVariant property(const char* name) const { return cell.property(name); }
    QString timeText() const { return label(*overlay, "label_timeCount")->text(); }
    // The cell is never shown, so isVisible() would be false for every child; isHidden() still
    // tells whether the mask itself was hidden.
    bool masked() const { return !label(*overlay, "label_mask")->isHidden(); }

    QRadioButton cell;
    VCooldownGift* overlay = nullptr;
};
} // namespace

// Each test with interval gifts uses gift ids of its own (IV, IV2, IV3 and so on), because an end
// noted under one id stays in the class-wide map after the test's cells are gone. A new test needs
// an unused id.
class TstCooldownGift : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void freeGiftRecord_data();
    void freeGiftRecord();
    void shownSeconds_data();
    void shownSeconds();
    void arcSpan_data();
    void arcSpan();
    void arcDrawing();
    void intervalGift();
    void overlaysCountTogether();
    void intervalEndClearsAll();
    void resumeAfterRebuild();
    void pastEndAsksNotAgain();
    void zeroTimeAsksAfterOneSecond();
    void endAheadAsksAtOnce();
    void everyOverlayAsks();
    void stopEndsBothKinds();
    void roomEntryResets();
    void emptyAndOtherRecords();
    void propertyGoesToTheCell();
    void screenshot();

private:
    // Delivers what is already queued (the overlays' deferred requests).
    static void flush();
    // The free-gift requests the server has seen, once every request sent so
    // far has arrived (-1 when the mark did not come back).
    int freeAsks() const;

    // Answers the requests; its free-gift records name another gift than kFree.
    std::unique_ptr<VDevServer> m_server;
};

void TstCooldownGift::initTestCase()
{
    m_server = std::make_unique<VDevServer>();
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // session.
    QVERIFY(startGiftSession(*m_server, QStringLiteral("10001")));
}

void TstCooldownGift::cleanupTestCase()
{
    m_server.reset();
}

void TstCooldownGift::flush()
{
    bool done = false;
    QObject context;
    // Posted events of equal priority are delivered in order, so once this call has run, those
    // queued before it have run too. The context object guards the captured reference: if the wait
    // fails, it is destroyed first and the pending call is dropped.
    QMetaObject::invokeMethod(
        &context, [&done] { done = true; }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
}

// The number covers the whole run of the program, so a test takes a first value after building its
// cells and compares later values with it.
int TstCooldownGift::freeAsks() const
{
    // Deferred requests must leave before the mark does, or the mark would overtake them and the
    // count would come out too low.
    flush();
    // The mark travels behind every earlier request.
    const int marks = m_server->requests(kMarkCommand).size();
    // Just the arrival at the server matters, so a failed reply is ignored.
    BagCmd_getWeekStarGiftList().fail([] {});
    // Marks from earlier calls are still in the server's list; waiting for more than the number
    // taken before sending makes sure that this one has arrived.
    if (!QTest::qWaitFor([&] { return m_server->requests(kMarkCommand).size() > marks; }, kWaitMs))
        return -1;
    return m_server->requests(kFreeCommand).size();
}

// time: a record time relative to the server clock (ahead) or as it is.
void TstCooldownGift::freeGiftRecord_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<QString>("freeNum");
    QTest::addColumn<bool>("counting");
    QTest::addColumn<QString>("countText");
    QTest::newRow("three left, end ahead") << 3 << qint64(60000) << true << "3" << true << "3";
    QTest::newRow("none left, end ahead") << 0 << qint64(60000) << true << "0" << true << "0";
    // Without an end to wait for, an empty stock goes to the cell as -1 while the label shows 0. A
    // stock of 2 stays 2 in both places, and a count of -4 is treated like an empty stock.
    QTest::newRow("none left, negative time") << 0 << qint64(-5) << false << "-1" << false << "0";
    QTest::newRow("two left, negative time") << 2 << qint64(-5) << false << "2" << false << "2";
    QTest::newRow("negative count") << -4 << qint64(-5) << false << "-1" << false << "0";
    // Zero is not handled like a negative time: it starts a count-down, and the property keeps 0
    // instead of -1.
    QTest::newRow("time 0 counts one second") << 0 << qint64(0) << false << "0" << true << "0";
}

void TstCooldownGift::freeGiftRecord()
{
    QFETCH(int, count);
    QFETCH(qint64, time);
    QFETCH(bool, ahead);
    QFETCH(QString, freeNum);
    QFETCH(bool, counting);
    QFETCH(QString, countText);
    CooldownCell free(CooldownFreeGift, kFree, 300);
    // The offset is added here and not in the data function, which fills all rows before the first
    // one runs; an end computed there would already have moved closer.
    sendRecord(kFree, count, ahead ? serverMs() + time : time);
    QCOMPARE(free.property("FreeGiftNum").toString(), freeNum);
    QCOMPARE(free.overlay->isCounting(), counting);
    QCOMPARE(free.masked(), counting);
    QCOMPARE(label(*free.overlay, "label_count")->text(), countText);
    if (!counting) {
        QCOMPARE(free.timeText(), QString());
        // -1 means idle. A count that ran to its end leaves 0 instead, as
        // zeroTimeAsksAfterOneSecond() checks.
        QCOMPARE(free.overlay->remaining(), qint64(-1));
        return;
    }
    // The clock moves on between building the record and reading the label, hence a range of
    // seconds and not one value.
    const QRegularExpression shown(ahead ? QStringLiteral("^(59|60|61)s$") : QStringLiteral("^[01]s$"));
    QVERIFY2(shown.match(free.timeText()).hasMatch(), qPrintable(free.timeText()));
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownFreeGift, QString());
}

void TstCooldownGift::shownSeconds_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("total");
    QTest::addColumn<qint64>("shown");
    // Part seconds are rounded up further down (30200 ms gives 31, 500 ms gives 1), but within the
    // first second of the total they are not: 59400 ms of 60 s gives 59. Whole seconds stay as
    // they are, and anything above the total is cut to it.
    QTest::newRow("59.4 of 60") << qint64(59400) << 60 << qint64(59);
    QTest::newRow("30.2 of 60") << qint64(30200) << 60 << qint64(31);
    QTest::newRow("whole 30 of 60") << qint64(30000) << 60 << qint64(30);
    QTest::newRow("longer than total") << qint64(90000) << 60 << qint64(60);
    QTest::newRow("60.5 of 60") << qint64(60500) << 60 << qint64(60);
    QTest::newRow("0.5 of 300") << qint64(500) << 300 << qint64(1);
}

void TstCooldownGift::shownSeconds()
{
    QFETCH(qint64, ms);
    QFETCH(int, total);
    QFETCH(qint64, shown);
    QCOMPARE(VCooldownGift::shownSeconds(ms, total), shown);
}

void TstCooldownGift::arcSpan_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<int>("span");
    // Qt measures arcs in sixteenths of a degree, 5760 for a full circle, and negative spans run
    // clockwise. The span covers the time gone: (60 - 45) / 60 * 5760 = 1440, a quarter. The
    // free-gift row gives (300 - 60) / 300 * 5760 = 4608.
    QTest::newRow("a quarter gone") << 60 << qint64(45) << -1440;
    QTest::newRow("start") << 60 << qint64(60) << 0;
    QTest::newRow("more than total") << 60 << qint64(90) << 0;
    QTest::newRow("last second") << 60 << qint64(1) << -5664;
    // An ended count draws nothing, not the full circle of -5760 that the formula would give. Idle
    // and a total of 0, which could not be divided by, also give 0.
    QTest::newRow("ended") << 60 << qint64(0) << 0;
    QTest::newRow("idle") << 60 << qint64(-1) << 0;
    QTest::newRow("no total") << 0 << qint64(10) << 0;
    QTest::newRow("free gift") << 300 << qint64(60) << -4608;
}

void TstCooldownGift::arcSpan()
{
    QFETCH(int, total);
    QFETCH(qint64, remaining);
    QFETCH(int, span);
    VArcLabel arc;
    arc.setTotal(total);
    arc.setProgress(remaining, QRect(17, 5, 52, 52));
    QCOMPARE(arc.spanAngle(), span);
}

void TstCooldownGift::arcDrawing()
{
    VArcLabel arc;
    arc.resize(80, 80);
    arc.setTotal(60);
    // grab() renders the widget without showing it. The colour limits are loose so that smoothed
    // edges and partly transparent pixels still count as yellow.
    auto yellowAt = [&arc](const QPoint& point) {
        const QColor colour = arc.grab().toImage().pixelColor(point);
        return colour.red() > 200 && colour.green() > 200 && colour.blue() < 120 && colour.alpha() > 100;
    };
    // A quarter gone: twelve to three o'clock on a circle of radius 30 around (40, 40).
    arc.setProgress(45, QRect(10, 10, 60, 60));
    // Halfway along the quarter, at 45 degrees: 30 * 0.707 is about 21, so x = 40 + 21 and y = 40
    // - 21, as y grows downwards. The two points expected to be blank are the one diagonally
    // opposite and nine o'clock.
    QVERIFY(yellowAt(QPoint(61, 19)));
    QVERIFY(yellowAt(QPoint(40, 10)));
    QVERIFY(!yellowAt(QPoint(19, 61)));
    QVERIFY(!yellowAt(QPoint(10, 40)));
    arc.setProgress(0, QRect(10, 10, 60, 60));
    QVERIFY(!yellowAt(QPoint(61, 19)));
}

void TstCooldownGift::intervalGift()
{
    CooldownCell timed(CooldownIntervalGift, "IV", 60);
    QVERIFY(!timed.property("sendTimeInterval").toBool());
    // No record is needed for this kind: the request itself starts the count from the total of 60
    // given to setCooldownGift().
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV", false);
    QVERIFY(timed.property("sendTimeInterval").toBool());
    QVERIFY(timed.overlay->isCounting());
    QVERIFY(timed.masked());
    QVERIFY2(QRegularExpression("^(59|60)s$").match(timed.timeText()).hasMatch(), qPrintable(timed.timeText()));
    auto* arc = timed.overlay->findChild<VArcLabel*>("label_arc");
    // The arc and the overlay must hold the same number of seconds, or the ring and the text would
    // drift apart.
    QCOMPARE(arc->remaining(), timed.overlay->remaining());
    QCOMPARE(arc->arcRect(), QRect(17, 5, 52, 52));
    QCOMPARE(arc->total(), 60);
    // A free-gift request or another gift's request leaves it as it is.
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "OTHER", false);
    QVERIFY(timed.overlay->isCounting());
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownIntervalGift, QString());
}

void TstCooldownGift::overlaysCountTogether()
{
    CooldownCell first(CooldownIntervalGift, "IV2", 60);
    CooldownCell second(CooldownIntervalGift, "IV2", 60);
    CooldownCell other(CooldownIntervalGift, "IV3", 60);
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV2", false);
    for (const CooldownCell* copy : { &first, &second }) {
        QVERIFY(copy->overlay->isCounting());
        QVERIFY(copy->property("sendTimeInterval").toBool());
    }
    // Each copy reads the clock itself: a millisecond boundary may part them by one second.
    const auto seconds = [](const QString& text) { return QString(text).remove(QLatin1Char('s')).toInt(); };
    QVERIFY2(qAbs(seconds(second.timeText()) - seconds(first.timeText())) <= 1,
             qPrintable(first.timeText() + QLatin1Char(' ') + second.timeText()));
    // toInt() gives 0 for an empty text, so two blank labels would pass the comparison above; this
    // rules them out.
    QVERIFY(seconds(first.timeText()) >= 59);
    QVERIFY(!other.overlay->isCounting());
    // isValid() separates a property that was never written from one set to false. A request for
    // another gift must not write here at all.
    QVERIFY(!other.property("sendTimeInterval").isValid());
    // A zero record clears every copy.
    sendRecord("IV2", 0, 0);
    // For an interval gift time 0 ends the cooldown, whereas for a free gift it starts a
    // one-second count. The property is set to false, not removed.
    for (const CooldownCell* copy : { &first, &second }) {
        QVERIFY(!copy->overlay->isCounting());
        QCOMPARE(copy->property("sendTimeInterval"), QVariant(false));
        QVERIFY(!copy->masked());
        QCOMPARE(copy->overlay->remaining(), qint64(-1));
    }
}

void TstCooldownGift::intervalEndClearsAll()
{
    // A total of one second lets the count run out by itself within the test.
    CooldownCell first(CooldownIntervalGift, "IV4", 1);
    CooldownCell second(CooldownIntervalGift, "IV4", 1);
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV4", false);
    QVERIFY(first.overlay->isCounting() && second.overlay->isCounting());
    QTRY_COMPARE_WITH_TIMEOUT(first.property("sendTimeInterval"), QVariant(false), kWaitMs);
    // Waited for separately, since each overlay reads the clock itself and the two may end at
    // slightly different moments.
    QTRY_COMPARE_WITH_TIMEOUT(second.property("sendTimeInterval"), QVariant(false), kWaitMs);
    QVERIFY(!first.overlay->isCounting() && !second.overlay->isCounting());
    QVERIFY(!first.masked());
    // The past end stays in the class-wide map and resumes nothing.
    CooldownCell rebuilt(CooldownIntervalGift, "IV4", 1);
    rebuilt.overlay->resumeCooldown();
    QVERIFY(!rebuilt.overlay->isCounting());
}

void TstCooldownGift::resumeAfterRebuild()
{
    // Held by pointer so that the cell and its overlay can be destroyed in the middle of a running
    // count; the noted end survives them.
    auto running = std::make_unique<CooldownCell>(CooldownIntervalGift, "IV5", 60);
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV5", false);
    running.reset();
    CooldownCell rebuilt(CooldownIntervalGift, "IV5", 60);
    // Setting the gift id does not pick up a running cooldown; that takes the explicit
    // resumeCooldown() call. For IV6, which was never started, the call finds nothing to resume.
    QVERIFY(!rebuilt.overlay->isCounting());
    rebuilt.overlay->resumeCooldown();
    QVERIFY(rebuilt.overlay->isCounting());
    QVERIFY(rebuilt.property("sendTimeInterval").toBool());
    QVERIFY(rebuilt.overlay->remaining() >= 58 && rebuilt.overlay->remaining() <= 60);
    CooldownCell fresh(CooldownIntervalGift, "IV6", 60);
    fresh.overlay->resumeCooldown();
    QVERIFY(!fresh.overlay->isCounting());
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownIntervalGift, QString());
}

void TstCooldownGift::pastEndAsksNotAgain()
{
    CooldownCell free(CooldownFreeGift, kFree, 300);
    const int start = freeAsks();
    // Also rules out the -1 of a lost mark, which would make the comparisons below meaningless.
    QVERIFY(start > 0);
    // The server reports an end five seconds gone.
    sendRecord(kFree, 2, serverMs() - 5000);
    // An end that is already past must not cause a request at once: a reply with the same end
    // would bring the next request, and so on without pause. The overlay notes a pending retry
    // instead and keeps its mask, with no time text.
    QCOMPARE(freeAsks(), start);
    QVERIFY(free.overlay->isRetryPending());
    QVERIFY(!free.overlay->isCounting());
    QVERIFY(free.masked());
    QCOMPARE(free.timeText(), QString());
    QCOMPARE(free.property("FreeGiftNum").toString(), QStringLiteral("2"));
    // The step's timer asks; each further ask sends its own request.
    free.overlay->sltUpdateLater();
    QCOMPARE(freeAsks(), start + 1);
    QVERIFY(!free.overlay->isRetryPending());
    free.overlay->sltUpdateLater();
    QCOMPARE(freeAsks(), start + 2);
    // Fresh data meanwhile makes the waiting ask needless.
    sendRecord(kFree, 2, serverMs() - 5000);
    QVERIFY(free.overlay->isRetryPending());
    sendRecord(kFree, 2, serverMs() + 60000);
    QVERIFY(!free.overlay->isRetryPending());
    QVERIFY(free.overlay->isCounting());
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownFreeGift, QString());
}

void TstCooldownGift::zeroTimeAsksAfterOneSecond()
{
    CooldownCell free(CooldownFreeGift, kFree, 300);
    const int start = freeAsks();
    // Time 0 is no end from the server: one second of count-down, then fresh data.
    sendRecord(kFree, 0, 0);
    QVERIFY(free.overlay->isCounting());
    QCOMPARE(free.timeText(), QStringLiteral("1s"));
    QTRY_VERIFY_WITH_TIMEOUT(!free.overlay->isCounting(), kWaitMs);
    // The request follows the end at once, not a refresh step later.
    QCOMPARE(freeAsks(), start + 1);
    QVERIFY(!free.overlay->isRetryPending());
    // An end that was reached leaves 0, not the -1 of an idle overlay.
    QCOMPARE(free.overlay->remaining(), qint64(0));
}

void TstCooldownGift::endAheadAsksAtOnce()
{
    CooldownCell free(CooldownFreeGift, kFree, 300);
    const int start = freeAsks();
    // Far enough ahead to start a count and short enough to run out during the test. An end
    // reached while counting is asked about at once, unlike one that was past on arrival.
    sendRecord(kFree, 0, serverMs() + 1500);
    QVERIFY(free.overlay->isCounting());
    QTRY_VERIFY_WITH_TIMEOUT(!free.overlay->isCounting(), kWaitMs);
    QCOMPARE(freeAsks(), start + 1);
    QVERIFY(!free.overlay->isRetryPending());
    // The mask stays after the text is cleared, so the gift remains covered while fresh data is
    // awaited.
    QVERIFY(free.masked());
    QCOMPARE(free.timeText(), QString());
}

// Each overlay of the free gift asks for its data itself: the grids' request
// after a free gift was sent brings one request per overlay, and the reply
// brings none.
void TstCooldownGift::everyOverlayAsks()
{
    CooldownCell first(CooldownFreeGift, kFree, 300);
    CooldownCell second(CooldownFreeGift, kFree, 300);
    CooldownCell third(CooldownFreeGift, kFree, 300);
    const int start = freeAsks();
    // The gift id is empty, yet all three overlays react: a free-gift request is matched by kind
    // here.
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownFreeGift, QString(), false);
    QCOMPARE(freeAsks(), start + 3);
    // Time -1 means no end, so the record updates the count without starting a count-down that
    // would lead to another request.
    sendRecord(kFree, 3, -1);
    QCOMPARE(freeAsks(), start + 3);
    for (const CooldownCell* copy : { &first, &second, &third })
        QCOMPARE(copy->property("FreeGiftNum").toString(), QStringLiteral("3"));
}

void TstCooldownGift::stopEndsBothKinds()
{
    CooldownCell free(CooldownFreeGift, kFree, 300);
    CooldownCell timed(CooldownIntervalGift, "IV7", 60);
    sendRecord(kFree, 1, serverMs() + 60000);
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV7", false);
    QVERIFY(free.overlay->isCounting() && timed.overlay->isCounting());
    // No event loop runs between this reading and the stop, so the text can be compared exactly.
    const QString freeText = free.timeText();
    // The room window stops the free gift's count; another kind keeps running.
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownFreeGift, "ANY");
    QVERIFY(!free.overlay->isCounting());
    QVERIFY(timed.overlay->isCounting());
    // Stopping freezes the display: text and mask stay as they were, unlike the reset in
    // roomEntryResets().
    QCOMPARE(free.timeText(), freeText);
    QVERIFY(free.masked());
    // Whatever gift id it names.
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownIntervalGift, "NOT-IV7");
    QVERIFY(!timed.overlay->isCounting());
    // A stop is not the end of the cooldown, so the cell is still marked as within its interval.
    QVERIFY(timed.property("sendTimeInterval").toBool());
}

void TstCooldownGift::roomEntryResets()
{
    CooldownCell free(CooldownFreeGift, kFree, 300);
    sendRecord(kFree, 4, serverMs() + 60000);
    QVERIFY(free.overlay->isCounting());
    // The last argument, true, makes this a reset: the count, the stock and both texts are dropped
    // before new data comes. The mask stays on, whereas a newly built cell has none.
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownFreeGift, QString(), true);
    QVERIFY(!free.overlay->isCounting());
    QCOMPARE(free.property("FreeGiftNum").toString(), QString());
    QVERIFY(free.masked());
    QCOMPARE(free.timeText(), QString());
    QCOMPARE(label(*free.overlay, "label_count")->text(), QString());
    QCOMPARE(free.overlay->remaining(), qint64(-1));
}

void TstCooldownGift::emptyAndOtherRecords()
{
    CooldownCell free(CooldownFreeGift, kFree, 300);
    CooldownCell timed(CooldownIntervalGift, "IV8", 60);
    // Has to exist before the empty record is sent, as that record is recognised by its log line.
    CvLogCapture log;
    sendRecord(QString(), 5, serverMs() + 60000);
    QVERIFY(log.joined().contains(QStringLiteral("updateCooldownGiftInfo empty")));
    sendRecord("OTHER", 5, serverMs() + 60000);
    // Neither the empty id nor the foreign one may touch the cells: the properties must be
    // unwritten, not just false or empty.
    for (const CooldownCell* cell : { &free, &timed }) {
        QVERIFY(!cell->overlay->isCounting());
        QVERIFY(!cell->masked());
        QVERIFY(!cell->property("FreeGiftNum").isValid());
        QVERIFY(!cell->property("sendTimeInterval").isValid());
    }
    QCOMPARE(label(*free.overlay, "label_count")->text(), QString());
}

void TstCooldownGift::propertyGoesToTheCell()
{
    QRadioButton cell;
    // The frame sits between the overlay and the button, so the direct parent is not the cell. The
    // property has to land on the button and leave the frame alone.
    auto* frame = new QFrame(&cell);
    auto* overlay = new VCooldownGift(CooldownIntervalGift, frame);
    overlay->setCooldownGift("IV9", 60);
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV9", false);
    QVERIFY(overlay->isCounting());
    QVERIFY(cell.property("sendTimeInterval").toBool());
    QVERIFY(!frame->property("sendTimeInterval").isValid());
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownIntervalGift, QString());
}

void TstCooldownGift::screenshot()
{
    QWidget row;
    // The grid's own background only: a plain rule would reach every child.
    row.setObjectName(QStringLiteral("shotBackground"));
    row.setStyleSheet(QStringLiteral("QWidget#shotBackground { background: #24213A; }"));
    row.resize(2 * 90, 64);
    QImage picture(52, 52, QImage::Format_ARGB32);
    picture.fill(QColor("#FF7AA2"));
    const QString path = QDir::current().filePath("cooldown-gift.png");
    // setGiftImage() is given a path, so the test picture has to be on disk first.
    QVERIFY(picture.save(path));
    auto* free = new VCooldownGift(CooldownFreeGift, &row);
    free->setCooldownGift(kFree, 300);
    free->setGiftImage(path, 52, 52, 17, 5);
    auto* timed = new VCooldownGift(CooldownIntervalGift, &row);
    timed->setCooldownGift("IV10", 60);
    timed->setGiftImage(path, 52, 52, 17, 5);
    timed->move(90, 0);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // 200 of 300 seconds left draws a third of the ring: 100 / 300 * 5760 = 1920, or 120 degrees.
    sendRecord(kFree, 3, serverMs() + 200000);
    sendRecord("IV10", 0, 20);
    const QImage shot = row.grab().toImage();
    // The CV_BINARY_DIR variable decides where the picture goes. The result of mkpath() is not
    // checked; a folder that could not be made shows up as a failed save.
    const QString folder = qEnvironmentVariable("CV_BINARY_DIR") + "/screens";
    QDir().mkpath(folder);
    // Only the saving is checked; the look of the picture is left to whoever opens it.
    QVERIFY(shot.save(folder + "/cooldowngift.png"));
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownFreeGift, QString());
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownIntervalGift, QString());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class.
CV_TEST_MAIN(TstCooldownGift)
#include "tst_cooldowngift.moc"
