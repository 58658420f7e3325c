// The treasure-box progress strip: its piecewise scale between the box
// thresholds, the avatar centres, the two segments as painted and the press
// that opens the activity page.
#include "Comlane.h"
#include "CvTestMain.h"
#include "JointVideoFixture.h"
#include "VInstanceOwner.h"
#include "vJointVideoProgressBar.h"
#include "vUiKitRelay.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace JointVideoTest;

namespace {
// Upper limit in milliseconds for the waiting checks, needed here for the avatars and the resize
// signal.
constexpr int kWaitMs = 20000;
// The strip 402 px wide: the inner bar runs from x 1 to 400 (400 px).
constexpr int kStripWidth = 402;

// The ids, picture paths and countdown text are fixed; the tests vary the maximum and the two
// diamond counts, which decide the geometry.
stJointVideoProgress progressOf(int maximum, int inviterDiamonds, int inviteeDiamonds)
{
    stJointVideoProgress progress;
    progress.maximum = maximum;
    progress.inviterId = QStringLiteral("10002");
    progress.inviterHeadUrl = QStringLiteral("/head/10002.png");
    progress.inviterDiamond = inviterDiamonds;
    progress.inviteeId = QStringLiteral("10006");
    progress.inviteeHeadUrl = QStringLiteral("/head/10006.png");
    progress.inviteeDiamond = inviteeDiamonds;
    progress.text = QStringLiteral("剩余 95s");
    return progress;
}

// The strip of the bar with the thresholds 1000, 3000 and 6000.
void prepareStrip(vJointVideoProgressBar& strip, const stJointVideoProgress& progress)
{
    strip.resize(kStripWidth, 48);
    strip.setBoxPositions(0.4011, 0.6209, 0.9601);
    // Passed out of order, so every test built on this strip also depends on the values being
    // sorted before use.
    strip.setBoxDiamonds({ 3000, 6000, 1000 });
    strip.setProgressInfo(progress);
}

// A broad range instead of one exact colour leaves room for shading. Pink needs red above 200 and
// blue needs it below 110, so no pixel can count as both.
bool isPink(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 110;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 110;
}
} // namespace

// Most tests need no server, since scale and painting work on the values passed in; the one that
// opens the page starts its own.
class TstJointVideoProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void scale_data();
    void scale();
    void thresholdsFromTheTop();
    void avatarCentres_data();
    void avatarCentres();
    void segmentsAsPainted_data();
    void segmentsAsPainted();
    void pressOnTheBarOpensThePage();
    void resizeIsAnnounced();
};

void TstJointVideoProgress::initTestCase()
{
    initComlane();
}

void TstJointVideoProgress::cleanup()
{
    // Drops the shared instances after each test, so a test does not meet state left by the one
    // before.
    VInstanceOwner::resetAll();
}

void TstJointVideoProgress::scale_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("diamonds");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("x");
    // W = 400: fractions 0.4011, 0.6209, 0.9601 give 160, 248 and 384.
    QTest::newRow("no boxes: everything at the start") << 0 << 4500 << 2 << 0;
    QTest::newRow("0: the left edge") << 6000 << 0 << 0 << 1;
    QTest::newRow("below 0") << 6000 << -5 << 0 << 1;
    // 500 of 1000 diamonds is half of the first 160 px, 80, and the expected x is one less: 79.
    QTest::newRow("half the first threshold") << 6000 << 500 << 0 << 79;
    // A threshold belongs to the segment that begins with it, so exactly 1000 is already segment
    // 1.
    QTest::newRow("at the first threshold") << 6000 << 1000 << 1 << 159;
    // 160 + (2000 - 1000) / (3000 - 1000) * (248 - 160) = 204, less one: 203.
    QTest::newRow("between first and second") << 6000 << 2000 << 1 << 203;
    QTest::newRow("at the second threshold") << 6000 << 3000 << 2 << 247;
    // 248 + 1500 / 3000 * (384 - 248) = 316, less one: 315.
    QTest::newRow("between second and third") << 6000 << 4500 << 2 << 315;
    // From the largest threshold on, the end jumps to the right edge instead of stopping near the
    // third fraction at 384.
    QTest::newRow("at the largest: the right edge") << 6000 << 6000 << 3 << 399;
    QTest::newRow("above the largest") << 6000 << 9000 << 3 << 399;
}

void TstJointVideoProgress::scale()
{
    QFETCH(int, maximum);
    QFETCH(int, diamonds);
    QFETCH(int, segment);
    QFETCH(int, x);
    vJointVideoProgressBar strip;
    // The thresholds are set even in the row with maximum 0. That is why 4500 still falls into
    // segment 2 there while its x is 0.
    prepareStrip(strip, progressOf(maximum, 0, 0));
    // The bar leaves 1 px at the left, right and bottom of the 402 x 48 strip; the 23 px above it
    // are free for the text.
    QCOMPARE(strip.innerBar(), QRect(1, 23, 400, 24));
    QCOMPARE(strip.segmentOf(diamonds), segment);
    QCOMPARE(strip.diamondToX(diamonds), x);
}

// The values go in sorted from the top key down; keys not written keep theirs.
void TstJointVideoProgress::thresholdsFromTheTop()
{
    vJointVideoProgressBar strip;
    strip.setBoxDiamonds({ 3000, 6000, 1000 });
    QCOMPARE(strip.thresholds(), (QMap<int, int> { { 1, 1000 }, { 2, 3000 }, { 3, 6000 } }));
    // Two values fill keys 3 and 2, with 200 and 100. Key 1 keeps its 1000 from the call before,
    // so the thresholds need not rise after a short list.
    strip.setBoxDiamonds({ 200, 100 });
    QCOMPARE(strip.thresholds(), (QMap<int, int> { { 1, 1000 }, { 2, 100 }, { 3, 200 } }));
    strip.setBoxDiamonds({});
    QCOMPARE(strip.thresholds().size(), 3);
    // The three arguments go to keys 1 to 3; key 0 stays at 0.0 as the start of the first segment.
    strip.setBoxPositions(0.1, 0.2, 0.3);
    QCOMPARE(strip.positions(), (QMap<int, double> { { 0, 0.0 }, { 1, 0.1 }, { 2, 0.2 }, { 3, 0.3 } }));
}

void TstJointVideoProgress::avatarCentres_data()
{
    QTest::addColumn<int>("inviter");
    QTest::addColumn<int>("invitee");
    QTest::addColumn<int>("inviterX");
    QTest::addColumn<int>("inviteeX");
    // The larger side's avatar sits at the end of both together.
    QTest::newRow("inviter ahead") << 2000 << 1000 << 247 + 13 << 159 + 13;
    // The smaller side, 1000, ends at 159, and both together, 3000, at 247. The 13 added to each
    // is half the 26 px avatar.
    QTest::newRow("invitee ahead") << 1000 << 2000 << 159 + 13 << 247 + 13;
    // Together 9000, past the maximum, so the end is 399. Adding 13 would give 412, outside the
    // bar, and the centre is held at 400 - 13 = 387.
    QTest::newRow("at the right end: kept inside") << 6000 << 3000 << 400 - 13 << 247 + 13;
    QTest::newRow("nothing yet") << 0 << 0 << 1 + 13 << 1 + 13;
}

void TstJointVideoProgress::avatarCentres()
{
    QFETCH(int, inviter);
    QFETCH(int, invitee);
    QFETCH(int, inviterX);
    QFETCH(int, inviteeX);
    vJointVideoProgressBar strip;
    prepareStrip(strip, progressOf(6000, inviter, invitee));
    QCOMPARE(strip.inviterAvatarX(), inviterX);
    QCOMPARE(strip.inviteeAvatarX(), inviteeX);
}

void TstJointVideoProgress::segmentsAsPainted_data()
{
    QTest::addColumn<int>("inviter");
    QTest::addColumn<int>("invitee");
    QTest::addColumn<int>("pinkX"); // -1: no pink on the bar
    QTest::addColumn<int>("blueX"); // -1: no blue on the bar
    // Equal: the invitee from 2 to 185 (159 + 26), the inviter on top from
    // 160 to 229 with its avatar circle from 203.
    QTest::newRow("equal: invitee first, inviter after") << 1000 << 1000 << 100 << 190;
    // The inviter alone fills from the start to 159, so x 100 is blue. With the roles swapped in
    // the next row the same spot is pink: pink is the invitee, blue the inviter.
    QTest::newRow("invitee without diamonds: no segment") << 1000 << 0 << -1 << 100;
    QTest::newRow("inviter without diamonds: no segment") << 0 << 1000 << 100 << -1;
}

// The side with fewer diamonds starts at 0; a side with 0 draws nothing.
void TstJointVideoProgress::segmentsAsPainted()
{
    QFETCH(int, inviter);
    QFETCH(int, invitee);
    QFETCH(int, pinkX);
    QFETCH(int, blueX);
    vJointVideoProgressBar strip;
    prepareStrip(strip, progressOf(6000, inviter, invitee));
    // grab() paints the strip without showing it. The image is in device pixels, so the x values
    // of the rows fit at a device pixel ratio of 1.
    const QImage shot = strip.grab().toImage();
    const int y = strip.innerBar().center().y();
    // -1 is no valid pixel column, so the single sample is skipped and the scan below proves that
    // the colour is absent.
    if (pinkX >= 0)
        QVERIFY2(isPink(shot.pixel(pinkX, y)), qPrintable(QColor(shot.pixel(pinkX, y)).name()));
    if (blueX >= 0)
        QVERIFY2(isBlue(shot.pixel(blueX, y)), qPrintable(QColor(shot.pixel(blueX, y)).name()));
    // The scan covers the whole row of pixels, because one sample could miss a stray segment
    // elsewhere.
    bool anyPink = false;
    bool anyBlue = false;
    for (int x = 0; x < shot.width(); ++x) {
        anyPink = anyPink || isPink(shot.pixel(x, y));
        anyBlue = anyBlue || isBlue(shot.pixel(x, y));
    }
    QCOMPARE(anyPink, pinkX >= 0);
    QCOMPARE(anyBlue, blueX >= 0);
}

// A press inside the bar opens the activity page without a tab; above the
// bar (over the countdown text) nothing opens.
void TstJointVideoProgress::pressOnTheBarOpensThePage()
{
    // Started before the strip gets its progress, so that the avatars can be fetched from it.
    std::unique_ptr<VDevServer> server = startBoxServer();
    QVERIFY(server);
    vJointVideoProgressBar strip;
    prepareStrip(strip, progressOf(6000, 1000, 500));
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    // The inner bar covers y 23 to 46. The press at y 10 lies above it, the one at y 35 inside,
    // both at the same x.
    QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(200, 10));
    QCOMPARE(opened.count(), 0);
    QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(200, 35));
    QCOMPARE(opened.count(), 1);
    const QUrl page(opened.at(0).at(0).toString());
    QCOMPARE(page.path(), QStringLiteral("/h5/activity/treasureBox.html"));
    QVERIFY(!QUrlQuery(page).hasQueryItem(QStringLiteral("tabs")));
    QCOMPARE(opened.at(0).at(1).toBool(), true);
    QCOMPARE(opened.at(0).at(2).toBool(), false);
    // Both avatars come from the image server.
    QTRY_VERIFY_WITH_TIMEOUT(!strip.inviterAvatar().isNull() && !strip.inviteeAvatar().isNull(), kWaitMs);
    QCOMPARE(strip.inviterAvatar().size(), QSize(26, 26));
    CvDevTest::stopCommandServer(server);
}

void TstJointVideoProgress::resizeIsAnnounced()
{
    vJointVideoProgressBar strip;
    QCOMPARE(strip.height(), 48);
    QSignalSpy resized(&strip, &vJointVideoProgressBar::sigSizeChanged);
    strip.resize(500, 48);
    // Qt holds back the resize event of a hidden widget until it is shown, so the signal can come
    // only after this. Showing may bring further resizes, hence "at least 1" below.
    strip.show();
    QTRY_VERIFY_WITH_TIMEOUT(resized.count() >= 1, kWaitMs);
}

CV_TEST_MAIN(TstJointVideoProgress)
#include "tst_jointvideoprogress.moc"
