/*
 * Checks picture fitting, shape cutting, group tiles and QR codes by looking at single pixels of
 * the results. initTestCase() first writes small two-colour, plain, broken and truncated files
 * under the current directory, and later tests reach them through the member paths. Sample points
 * lie well inside flat areas, so smoothing at edges does not disturb the colour comparison. The QR
 * test encodes the same text with libqrencode and compares both results module by module.
 */
#include "CvTestMain.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "QRCodeInfo.h"
#include "QRCodeTool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <qrencode.h>

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 160, 0);
const QColor kGrey(0xC8, 0xC8, 0xC8);

// Each channel may be off by up to 23, which absorbs scaling and smoothing yet keeps the test
// colours apart: grey 200 against white 255 differs by 55. Alpha must exceed 230, so a transparent
// pixel never matches, whatever its colour.
bool near(QRgb pixel, const QColor& colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 24 && qAbs(qGreen(pixel) - colour.green()) < 24
        && qAbs(qBlue(pixel) - colour.blue()) < 24 && qAlpha(pixel) > 230;
}

// Converts the whole pixmap on each call, which is fine for a few samples; loops over many pixels
// should convert once. The point must lie inside the pixmap.
int alphaAt(const QPixmap& pixmap, int x, int y)
{
    return qAlpha(pixmap.toImage().pixel(x, y));
}
} // namespace

class TestPixmap : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other tests, which depend on the files it writes.
    void initTestCase();
    void checkImageSize_data();
    void checkImageSize();
    void fittedPicture();
    void shapes_data();
    void shapes();
    void rimAndTopCorners();
    void groupPicture();
    void qrCode();
    void qrCodeRefusals();

private:
    QString m_halves; // 64x32: left half red, right half blue
    QString m_green; // 40x40 green
    QString m_broken; // text named .png
    // The first 40 bytes of the halves picture: its size can be read, its pixels cannot.
    QString m_truncated;
};

void TestPixmap::initTestCase()
{
    QDir().mkpath(QStringLiteral("pictures"));
    m_halves = QDir::current().absoluteFilePath(QStringLiteral("pictures/halves.png"));
    m_green = QDir::current().absoluteFilePath(QStringLiteral("pictures/green.png"));
    m_broken = QDir::current().absoluteFilePath(QStringLiteral("pictures/broken.png"));
    m_truncated = QDir::current().absoluteFilePath(QStringLiteral("pictures/truncated.png"));

    QImage halves(64, 32, QImage::Format_RGB32);
    halves.fill(kRed);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before save() reads the image.
    QPainter(&halves).fillRect(32, 0, 32, 32, kBlue);
    QVERIFY(halves.save(m_halves, "PNG"));
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(kGreen);
    QVERIFY(green.save(m_green, "PNG"));

    QFile broken(m_broken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture at all");
    broken.close();

    QFile whole(m_halves);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile truncated(m_truncated);
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // Signature and IHDR take 33 bytes, so the cut falls in the header of the following chunk.
    truncated.write(bytes.left(40)); // header and size, no pixel data
}

void TestPixmap::checkImageSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("usable");
    QTest::newRow("png 128") << m_halves << QSize(128, 128) << true;
    QTest::newRow("png 20") << m_halves << QSize(20, 20) << true;
    QTest::newRow("png empty size") << m_halves << QSize() << true;
    QTest::newRow("resource") << ":/helpkit/avatar.svg" << QSize(32, 32) << true;
    QTest::newRow("broken") << m_broken << QSize(128, 128) << false;
    // The size in the header is readable, so a check that looked no further would wrongly call
    // this file usable.
    QTest::newRow("truncated") << m_truncated << QSize(128, 128) << false;
    QTest::newRow("missing") << QDir::current().absoluteFilePath(QStringLiteral("pictures/none.png")) << QSize(128, 128)
                             << false;
    QTest::newRow("missing resource") << ":/helpkit/none.png" << QSize(32, 32) << false;
    // The path exists but is a folder, so testing for existence alone is not enough.
    QTest::newRow("folder") << QDir::currentPath() << QSize(32, 32) << false;
    QTest::newRow("empty path") << QString() << QSize(32, 32) << false;
}

void TestPixmap::checkImageSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, usable);
    // The two-argument form returns a bool, the three-argument form a pixmap. All must agree on
    // each row, with a null pixmap standing for "not usable" in both fitting modes.
    QCOMPARE(kxUtility::checkImageSize(path, size), usable);
    QCOMPARE(!kxUtility::checkImageSize(path, size, false).isNull(), usable);
    QCOMPARE(!kxUtility::checkImageSize(path, size, true).isNull(), usable);
}

void TestPixmap::fittedPicture()
{
    // With false the box is filled: 64x32 is scaled to 40x20 and the middle 20 columns are kept,
    // which puts the colour border at x = 10, between the two samples.
    const QPixmap cover = kxUtility::checkImageSize(m_halves, QSize(20, 20), false);
    QCOMPARE(cover.size(), QSize(20, 20));
    const QImage coverImage = cover.toImage();
    QVERIFY(near(coverImage.pixel(2, 10), kRed)); // centre cut keeps both halves, undistorted
    QVERIFY(near(coverImage.pixel(17, 10), kBlue));

    // With true the whole picture is kept inside the box, so 64x32 becomes 20x10 and the result is
    // smaller than asked for.
    const QPixmap whole = kxUtility::checkImageSize(m_halves, QSize(20, 20), true);
    QCOMPARE(whole.size(), QSize(20, 10));
    QVERIFY(near(whole.toImage().pixel(2, 5), kRed));
    QVERIFY(near(whole.toImage().pixel(17, 5), kBlue));

    // An empty size means no scaling at all.
    QCOMPARE(kxUtility::checkImageSize(m_halves, QSize(), true).size(), QSize(64, 32));
    QCOMPARE(kxUtility::checkImageSize(QStringLiteral(":/helpkit/avatar.svg"), QSize(24, 24), false).size(),
             QSize(24, 24));
}

void TestPixmap::shapes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("cornerClear");
    QTest::addColumn<bool>("edgeMiddleClear"); // (0, h/4): outside a disc, inside a rounded rectangle
    QTest::newRow("square") << QSize(40, 40) << 0 << false << false;
    QTest::newRow("rect 93x102") << QSize(93, 102) << 0 << false << false;
    QTest::newRow("rounded 5") << QSize(70, 70) << 5 << true << false;
    // From half the side upwards the radius gives a disc. At y = 16 in a 66-pixel disc the outline
    // starts about 4 pixels in, so x = 0 is clear; with radius 5 on 70 the side is already
    // straight at a quarter of the height.
    QTest::newRow("half side") << QSize(66, 66) << 33 << true << true;
    QTest::newRow("49 radius 24") << QSize(49, 49) << 24 << true << true;
    QTest::newRow("radius = side") << QSize(24, 24) << 24 << true << true;
    // A radius far above the side has to be limited to the disc and not distort the outline.
    QTest::newRow("radius above side") << QSize(102, 102) << 500 << true << true;
}

void TestPixmap::shapes()
{
    QFETCH(QSize, size);
    QFETCH(int, radius);
    QFETCH(bool, cornerClear);
    QFETCH(bool, edgeMiddleClear);
    const QPixmap source(m_green);
    QVERIFY(!source.isNull());

    const QPixmap member = kxUtility::generatePixmap(source, size, radius);
    // The rectangle starts at (7, 9) on purpose: the offset must not shift or crop the result,
    // which has to pass the same checks as the member function's.
    const QPixmap freeShaped = generatePixmap(source, QRect(QPoint(7, 9), size), radius);
    for (const QPixmap& shaped : { member, freeShaped }) {
        QCOMPARE(shaped.size(), size);
        const int w = size.width();
        const int h = size.height();
        QCOMPARE(alphaAt(shaped, w / 2, h / 2), 255);
        QCOMPARE(alphaAt(shaped, w / 2, 0) > 128, true); // middle of the top edge is inside every shape
        // Corners must be fully transparent, not merely faint. With radius 5 the inner corner of
        // pixel (0, 0) is still about 5.7 from the arc's centre, so no smoothing reaches it.
        for (const QPoint corner : { QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1) })
            QCOMPARE(alphaAt(shaped, corner.x(), corner.y()) == 0, cornerClear);
        QCOMPARE(alphaAt(shaped, 0, h / 4) < 128, edgeMiddleClear);
        QVERIFY(near(shaped.toImage().pixel(w / 2, h / 2), kGreen));
    }
    // A null source or a size with a zero side gives a null pixmap.
    QVERIFY(kxUtility::generatePixmap(QPixmap(), size, radius).isNull());
    QVERIFY(kxUtility::generatePixmap(source, QSize(0, 10), radius).isNull());
}

void TestPixmap::rimAndTopCorners()
{
    const QPixmap source(m_green);
    // The rim is 4 pixels wide, so row 1 lies inside it and the centre keeps the picture. With
    // width 0 below, the picture reaches row 2 although the rim flag is still true.
    const QImage rimmed = generatePixmap(source, QRect(0, 0, 40, 40), 20, true, 4, Qt::white).toImage();
    QVERIFY(near(rimmed.pixel(20, 1), Qt::white));
    QVERIFY(near(rimmed.pixel(20, 20), kGreen));
    QCOMPARE(qAlpha(rimmed.pixel(0, 0)), 0);
    const QImage noRim = generatePixmap(source, QRect(0, 0, 40, 40), 20, true, 0).toImage();
    QVERIFY(near(noRim.pixel(20, 2), kGreen));

    // Only the top corners are rounded; both bottom corners must stay fully opaque. 194 is the
    // last index of a side of 195.
    const QPixmap top = generatePixmapTop(source, QSize(195, 195), 12);
    QCOMPARE(top.size(), QSize(195, 195));
    QCOMPARE(alphaAt(top, 0, 0), 0);
    QCOMPARE(alphaAt(top, 194, 0), 0);
    QCOMPARE(alphaAt(top, 0, 194), 255);
    QCOMPARE(alphaAt(top, 194, 194), 255);
    QCOMPARE(alphaAt(top, 97, 0), 255);
    QVERIFY(generatePixmapTop(QPixmap(), QSize(10, 10), 2).isNull());
}

void TestPixmap::groupPicture()
{
    const QString missing = QDir::current().absoluteFilePath(QStringLiteral("pictures/none.png"));
    const QRect rect(0, 0, 36, 36);

    // Four members form a 2x2 grid in list order. The missing second one keeps its place as a grey
    // tile, so the later members do not move up.
    const QImage four
        = kxUtility::generatePixmap(QStringList { m_green, missing, m_green, m_green }, rect, 36).toImage();
    QCOMPARE(four.size(), QSize(36, 36));
    QCOMPARE(qAlpha(four.pixel(0, 0)), 0); // round
    QVERIFY(near(four.pixel(10, 9), kGreen)); // top left member
    QVERIFY(near(four.pixel(25, 9), kGrey)); // missing member: grey tile
    QVERIFY(near(four.pixel(10, 26), kGreen));
    QVERIFY(near(four.pixel(25, 26), kGreen));

    const QImage three = kxUtility::generatePixmap(QStringList { missing, m_green, m_green }, rect, 0).toImage();
    QVERIFY(near(three.pixel(18, 9), kGrey)); // the single first-row tile is centred
    // Left of the centred tile there is neither a member nor a grey tile, which shows that the
    // tile is not stretched over the row.
    QVERIFY(!near(three.pixel(3, 9), kGrey) && !near(three.pixel(3, 9), kGreen));
    QVERIFY(near(three.pixel(10, 26), kGreen));

    const QImage one = kxUtility::generatePixmap(QStringList { m_green }, rect, 0).toImage();
    QVERIFY(near(one.pixel(0, 0), kGreen)); // one member fills the picture
    QVERIFY(near(one.pixel(35, 35), kGreen));

    QStringList many;
    // Twelve paths are more than a 3x3 grid holds. Index 4 is row 1, column 1, and with tiles of
    // 30 pixels it covers 30 to 59 both ways, around the sample at (45, 45).
    for (int i = 0; i < 12; ++i)
        many << (i == 4 ? missing : m_green);
    const QImage nine = kxUtility::generatePixmap(many, QRect(0, 0, 90, 90), 0).toImage();
    QCOMPARE(nine.size(), QSize(90, 90));
    QVERIFY(near(nine.pixel(45, 45), kGrey)); // 5th of a 3x3 grid is the centre tile

    // An empty list or an empty rectangle yields a null pixmap.
    QVERIFY(kxUtility::generatePixmap(QStringList(), rect, 0).isNull());
    QVERIFY(kxUtility::generatePixmap(QStringList { m_green }, QRect(), 0).isNull());
}

void TestPixmap::qrCode()
{
    QRCodeTool tool;
    QRCodeInfo info;
    info.text = QStringLiteral("https://pay.example.test/order?id=42&金额=6");
    const QImage plain = tool.createSquareQrCode(info);
    QVERIFY(!plain.isNull());

    // The text has characters outside ASCII, so the byte count differs from the character count;
    // the encoder needs the length of the UTF-8 data.
    const QByteArray data = info.text.toUtf8();
    // Version 0 lets libqrencode choose the smallest symbol that fits. Level H can restore roughly
    // 30 percent of the code, which leaves room for a logo over a fifth of the side, or 4 percent
    // of the area.
    QRcode* reference
        = QRcode_encodeData(data.size(), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_H);
    QVERIFY(reference);
    const int modules = reference->width;
    const int scale = QRCodeTool::kModulePixels;
    const int quiet = QRCodeTool::kQuietModules;
    // The quiet margin is counted in modules and lies on both sides, hence twice `quiet` before
    // scaling to pixels.
    QCOMPARE(plain.width(), (modules + 2 * quiet) * scale);
    QCOMPARE(plain.height(), plain.width());

    const QString centre = QDir::current().absoluteFilePath(QStringLiteral("pictures/centre.png"));
    QImage blue(30, 30, QImage::Format_RGB32);
    blue.fill(kBlue);
    QVERIFY(blue.save(centre, "PNG"));
    info.centerImagePath = centre;
    const QImage withLogo = tool.createSquareQrCode(info);
    QCOMPARE(withLogo.size(), plain.size());
    QVERIFY(near(withLogo.pixel(withLogo.width() / 2, withLogo.height() / 2), kBlue));

    const int side = plain.width();
    // The logo takes the middle fifth of the side. Another 8 pixels on each side are left out of
    // the comparison, as modules next to the logo need not match the reference.
    const QRect logoArea
        = QRect((side - side / 5) / 2, (side - side / 5) / 2, side / 5, side / 5).adjusted(-8, -8, 8, 8);
    // Starts at -quiet to cover the margin too, where each module must be light.
    for (int y = -quiet; y < modules + quiet; ++y) {
        for (int x = -quiet; x < modules + quiet; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < modules && y < modules;
            // `inside` is tested first, so margin positions never index the reference array.
            // Modules are stored row by row, one byte each, with the lowest bit set for dark.
            const bool dark = inside && (reference->data[y * modules + x] & 1);
            // Samples the middle of each module: x = -quiet gives pixel scale / 2, the centre of
            // the first column.
            const QPoint pixel((x + quiet) * scale + scale / 2, (y + quiet) * scale + scale / 2);
            QCOMPARE(qRed(plain.pixel(pixel)) < 128, dark);
            if (!logoArea.contains(pixel))
                QCOMPARE(qRed(withLogo.pixel(pixel)) < 128, dark);
        }
    }
    // The caller owns the symbol returned by libqrencode and must release it with its own
    // function; `modules` was copied out, but `data` is gone after this.
    QRcode_free(reference);

    info.centerImagePath = m_broken;
    QCOMPARE(tool.createSquareQrCode(info), plain); // a picture that does not load is left out
}

void TestPixmap::qrCodeRefusals()
{
    QRCodeTool tool;
    // Empty text gives a null image rather than an empty code.
    QVERIFY(tool.createSquareQrCode(QRCodeInfo()).isNull());
    QRCodeInfo tooLong;
    // Lower-case letters need byte mode, where even the largest symbol at level H holds 1273
    // bytes, so 4000 cannot be encoded and the result must be null.
    tooLong.text = QString(4000, QLatin1Char('x'));
    QVERIFY(tool.createSquareQrCode(tooLong).isNull());
}

// These tests create QPixmap objects, which need a running GUI application.
CV_TEST_MAIN(TestPixmap)
#include "tst_pixmap.moc"
