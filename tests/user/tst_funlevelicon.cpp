/*
 * Checks how the level badge is painted, how far it moves the drawing position, and when its
 * widget takes up a new level or picture. init() loads the level table into the shared manager,
 * which both the badge and nameWidth() read, so it has to run before any painting. The paint test
 * draws on a transparent image and counts touched pixels; the widget tests look at a grab or at
 * the inner label.
 */
#include "CvTestMain.h"
#include "VFunLevelIcon.h"
#include "VFunLevelMgr.h"
#include "VInstanceOwner.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Pixels the painter touched.
int paintedPixels(const QImage& image)
{
    // Any alpha above zero counts, smoothed edges too, so the image has to be fully transparent at
    // the start, as blank() makes it.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

QImage blank()
{
    QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Works out the expected text width with the font and the capped level name, so the test holds
// whichever font the system substitutes. Levels above 150 use the name of 150.
int nameWidth(int level)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(7);
    return QFontMetrics(font).horizontalAdvance(
        VFunLevelMgr::getInstance()->getLevelNameByLevel(qMin(level, 150), true));
}

} // namespace

class TstFunLevelIcon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pillPaintsAndAdvances_data();
    void pillPaintsAndAdvances();
    void widgetShowsTheLevel();
    void pictureArrivingLaterWaitsForTheNextLevel();
};

void TstFunLevelIcon::init()
{
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
}

void TstFunLevelIcon::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstFunLevelIcon::pillPaintsAndAdvances_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("painted");
    QTest::newRow("level 1") << 1 << true;
    QTest::newRow("level 150") << 150 << true;
    QTest::newRow("level 30") << 30 << true;
    QTest::newRow("level 0") << 0 << false;
    QTest::newRow("negative") << -3 << false;
}

void TstFunLevelIcon::pillPaintsAndAdvances()
{
    QFETCH(int, level);
    QFETCH(bool, painted);
    QImage image = blank();
    QPainter painter(&image);
    int x = 4;
    VFunLevelIcon::paintFunLevel(&painter, x, 12, level, true);
    painter.end();
    if (!painted) {
        QCOMPARE(x, 4);
        QCOMPARE(paintedPixels(image), 0);
        return;
    }
    const int w = nameWidth(level);
    // The position is passed by reference and moved on: 4 before the bar, w + 21 for the bar and 2
    // after it make w + 27.
    QCOMPARE(x, 4 + w + 27);
    // The bar (x + 4, y - 2, w + 21, 14) is filled.
    QVERIFY(paintedPixels(image) > (w + 21) * 14 / 2);
    // Nothing left of the start or below the bar.
    QCOMPARE(qAlpha(image.pixel(2, 15)), 0);
    QCOMPARE(qAlpha(image.pixel(30, 12 + 14)), 0);
}

void TstFunLevelIcon::widgetShowsTheLevel()
{
    VFunLevelIcon icon;
    icon.setFunLevel(12);
    QCOMPARE(icon.funLevel(), 12);
    QVERIFY(paintedPixels(icon.grab().toImage()) > 0);
    // A level of 0 is ignored and the badge keeps 12.
    icon.setFunLevel(0);
    QCOMPARE(icon.funLevel(), 12);
}

// A badge set before the level pictures are fetched keeps what it showed
// when they arrive; the next setFunLevel shows the picture.
void TstFunLevelIcon::pictureArrivingLaterWaitsForTheNextLevel()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    VFunLevelIcon icon;
    icon.setFunLevel(3);
    const auto* picture = icon.findChild<QLabel*>(QStringLiteral("label_pic"));
    QVERIFY(picture);
    const auto shown = [picture] { return picture->pixmap() != nullptr && !picture->pixmap()->isNull(); };
    // Results are collected first and verified after the working folder is restored, because a
    // failing QVERIFY returns at once and would leave the process in the temporary folder.
    const bool missingAtFirst = !shown();
    const QString path = VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(3);
    QImage art(48, 48, QImage::Format_ARGB32);
    art.fill(Qt::red);
    const bool saved = QDir().mkpath(QFileInfo(path).path()) && art.save(path, "PNG");
    emit VFunLevelMgr::getInstance()->sigDownloadImages();
    const bool shownOnArrival = shown();
    // The same level again: setting it has to look for the picture even though the number has not
    // changed.
    icon.setFunLevel(3);
    const bool shownAfterSet = shown();
    QDir::setCurrent(previous);
    QVERIFY(missingAtFirst);
    QVERIFY(saved);
    QVERIFY(!shownOnArrival);
    QVERIFY(shownAfterSet);
}

CV_TEST_MAIN(TstFunLevelIcon)
#include "tst_funlevelicon.moc"
