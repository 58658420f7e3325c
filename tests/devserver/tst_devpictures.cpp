// The local server draws a picture for every picture address under "/res/".
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "VDevGifWriter.h"
#include "VDevServer.h"
#include "VDevSkinArt.h"
#include "VInstanceOwner.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

// Most tests start a server of their own, fetch a picture over HTTP and decode the body with Qt,
// so they judge what a client would receive and not the drawing code's inner state. Expected sizes
// and sample points stand in the data tables; a change to a drawing has to keep those points
// painted or clear.
class TstDevPictures : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row, also when a failed check returned early. A
    // test's local server has already gone out of scope by then.
    void cleanup() { VInstanceOwner::resetAll(); }
    void picturesUnderRes_data();
    void picturesUnderRes();
    void gifWriterRoundTrip();
    void stickersAreAnimatedFaces();
    void exactRouteWinsOverPrefix();
    void skinPictures_data();
    void skinPictures();
    void prettyNumberTagIsMarked();
    void noticeBackgrounds_data();
    void noticeBackgrounds();
};

using CvDevTest::fetch;
using CvDevTest::Fetched;

// The suffix does not decide the format: a .jpg address and one without a suffix both answer with
// PNG, while the .gif row gets a GIF. Doubled slashes in a path are accepted. Under /res/test/ the
// name after it picks a planned failure: missing gives 404, empty and notimage give 200 without a
// picture. The same names work as folders for whatever lies below them, and another folder name,
// such as other, draws as usual.
void TstDevPictures::picturesUnderRes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("format"); // of the decoded body; empty: not a picture
    QTest::newRow("table picture") << "/res/app/images/funlevel/funlevel_12.png" << 200 << QByteArray("png");
    QTest::newRow("avatar") << "/res/logo/10001.jpg" << 200 << QByteArray("png");
    QTest::newRow("animated") << "/res/app/images/doutu/1/doutu_1_3.gif" << 200 << QByteArray("gif");
    QTest::newRow("not a picture") << "/res/app/readme.txt" << 404 << QByteArray();
    QTest::newRow("outside /res/") << "/other/a.png" << 404 << QByteArray();
    QTest::newRow("the site's icon") << "/favicon.ico" << 200 << QByteArray("png");
    QTest::newRow("resource server picture")
        << "/kxres/app/images/nineImage/pc_brother_call_bg@3x.png" << 200 << QByteArray("png");
    QTest::newRow("avatar without suffix") << "/res//app/logo/user/randomMale/M188" << 200 << QByteArray("png");
    QTest::newRow("missing test picture") << "/res/test/missing.png" << 404 << QByteArray();
    QTest::newRow("empty test picture") << "/res/test/empty.png" << 200 << QByteArray();
    QTest::newRow("test text") << "/res/test/notimage.png" << 200 << QByteArray();
    QTest::newRow("below a missing folder") << "/res/test/missing/app/images/gift/tab/a.png" << 404 << QByteArray();
    QTest::newRow("below an empty folder") << "/res/test/empty//rn/a@3x.png" << 200 << QByteArray();
    QTest::newRow("below a text folder") << "/res/test/notimage/app/a.png" << 200 << QByteArray();
    QTest::newRow("below another test folder") << "/res/test/other/app/a.png" << 200 << QByteArray("png");
}

void TstDevPictures::picturesUnderRes()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, format);
    VDevServer server;
    QVERIFY(server.start());
    const Fetched got = fetch(server.httpBase() + path);
    QCOMPARE(got.status, status);
    // Rows without a format end here; only their status is compared.
    if (format.isEmpty())
        return;
    // QBuffer wants a non-const array, but the reader opens it read-only, so the fetched body
    // stays as it was for the comparison at the end.
    QBuffer buffer(const_cast<QByteArray*>(&got.body));
    QImageReader reader(&buffer);
    // Asked before read(), while the data still stands at its start. The format comes from the
    // bytes, not from the address.
    QCOMPARE(reader.format(), format);
    QVERIFY(!reader.read().isNull());
    // The same address always gets the same picture.
    QCOMPARE(fetch(server.httpBase() + path).body, got.body);
}

// Noise of many colours fills the code table past 4096 entries, so the code
// widths and the table reset are read back by Qt's own decoder.
void TstDevPictures::gifWriterRoundTrip()
{
    QImage first(160, 120, QImage::Format_ARGB32);
    QImage second(160, 120, QImage::Format_ARGB32);
    // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same noise on every
    // run, so a failure can be repeated.
    quint32 seed = 12345;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            // Each channel takes one of six levels, 0 to 255 in steps of 51: a shifted value of 17
            // leaves 5 and gives 255. That makes at most 216 colours, which fit a GIF palette of
            // 256 with room for a transparent entry, so the colours can be compared exactly.
            const int r = (seed >> 8) % 6 * 51, g = (seed >> 12) % 6 * 51, b = (seed >> 16) % 6 * 51;
            // The ten left columns are clear in the first frame only. The second is opaque
            // throughout and has its channels rotated, so the frames differ and transparency must
            // be kept per frame.
            first.setPixel(x, y, qRgba(r, g, b, x < 10 ? 0 : 255));
            second.setPixel(x, y, qRgb(b, r, g));
        }
    }
    QByteArray gif = VDevGifWriter::encode({ first, second }, 10);
    QBuffer buffer(&gif);
    QImageReader reader(&buffer, "gif");
    QCOMPARE(reader.imageCount(), 2);
    for (const QImage& expected : { first, second }) {
        // Each read() moves on to the next frame, so the expected images must be listed in the
        // order they were encoded.
        const QImage got = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(got.size(), expected.size());
        for (int y = 0; y < got.height(); ++y) {
            for (int x = 0; x < got.width(); ++x) {
                const QRgb e = expected.pixel(x, y);
                const QRgb a = got.pixel(x, y);
                // A clear pixel has no colour to keep in a GIF, so only its alpha is compared.
                if (qAlpha(e) == 0) {
                    QCOMPARE(qAlpha(a), 0);
                    continue;
                }
                // Both sides are rebuilt with qRgb(), which sets full alpha, so this compares
                // colour alone. The message names the pixel.
                QVERIFY2(qRgb(qRed(a), qGreen(a), qBlue(a)) == qRgb(qRed(e), qGreen(e), qBlue(e)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }
    // No frames give an empty array, not a GIF without pictures.
    QVERIFY(VDevGifWriter::encode({}, 10).isEmpty());
}

// The sticker picker's GIFs: six frames of a face on a clear ground that moves.
void TstDevPictures::stickersAreAnimatedFaces()
{
    VDevServer server;
    QVERIFY(server.start());
    Fetched got = fetch(server.httpBase() + QStringLiteral("/res/app/images/doutu/1/doutu_1_4.gif"));
    QCOMPARE(got.status, 200);
    QBuffer buffer(&got.body);
    QImageReader reader(&buffer, "gif");
    QCOMPARE(reader.imageCount(), 6);
    // Two reads in a row give the first two frames. They must differ, or the sticker would stand
    // still.
    const QImage a = reader.read().convertToFormat(QImage::Format_ARGB32);
    const QImage b = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(a.size(), QSize(96, 96));
    // The corner lies on the clear ground, the point a little below the centre on the face.
    QCOMPARE(qAlpha(a.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(a.pixel(48, 60)), 255);
    QVERIFY(a != b);
}

void TstDevPictures::exactRouteWinsOverPrefix()
{
    VDevServer server;
    QVERIFY(server.start());
    // The route lies under the prefix that draws pictures and is added after the server has
    // started. It must answer with its own body, while the neighbouring address still gets a drawn
    // picture.
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/res/special.png"), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.body = "special";
        return reply;
    });
    QCOMPARE(fetch(server.httpBase() + QStringLiteral("/res/special.png")).body, QByteArray("special"));
    QCOMPARE(fetch(server.httpBase() + QStringLiteral("/res/other.png")).status, 200);
}

void TstDevPictures::skinPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("clear"); // nothing painted there
    QTest::addColumn<QPoint>("painted");
    using namespace VDevSkinArt;
    const QString skins = QLatin1String(kRoutePrefix);
    // The window left when the four bands are taken off the square frame. The frame rows use it as
    // the clear area and sample the middle of the left band and of the top band.
    const QRect window(kBandLeft, kBandTop, kFrameSide - kBandLeft - kBandRight, kFrameSide - kBandTop - kBandBottom);
    QTest::newRow("frame") << skins + "skin_border.png" << QSize(kFrameSide, kFrameSide) << window
                           << QPoint(kBandLeft / 2, kFrameSide / 2);
    QTest::newRow("another frame") << skins + "skin_border_2023.png" << QSize(kFrameSide, kFrameSide) << window
                                   << QPoint(kFrameSide / 2, kBandTop / 2);
    QTest::newRow("top ornament") << skins + "skin_overlay.png" << QSize(kOrnamentWidth, kOrnamentHeight)
                                  << QRect(0, 0, 6, kOrnamentHeight) << QPoint(kOrnamentWidth / 2, 26);
    // The room header's pictures: the logo shows through the frame's ring
    // and around the stamp's badge.
    QTest::newRow("head frame: a ring") << "/res/app/images/frame/frame_1001.png" << QSize(120, 120)
                                        << QRect(30, 30, 60, 60) << QPoint(6, 60);
    QTest::newRow("head stamp: a badge at the lower right")
        << "/res/app/images/activity/headStamp/12.png" << QSize(120, 120) << QRect(0, 0, 60, 120) << QPoint(88, 88);
    // The empty rectangle means that no area has to be clear; this row checks only the size and
    // one painted point.
    QTest::newRow("pretty-number tag") << "/res/app/images/cute/cute_1.png" << QSize(44, 16) << QRect()
                                       << QPoint(30, 8);
}

// A skin frame is cut 200 pixels in from each side; only the band its layer
// shows outside the window is painted.
void TstDevPictures::skinPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QRect, clear);
    QFETCH(QPoint, painted);
    VDevServer server;
    QVERIFY(server.start());
    const Fetched got = fetch(server.httpBase() + path);
    QCOMPARE(got.status, 200);
    const QImage image = QImage::fromData(got.body, "PNG").convertToFormat(QImage::Format_ARGB32);
    // Also stops a body that did not decode, since a null image has no size, before the pixel
    // reads below rely on the expected bounds.
    QCOMPARE(image.size(), size);
    QVERIFY(qAlpha(image.pixel(painted)) > 0);
    // QRect's bottom and right are the last pixels inside, hence <=: QRect(30, 30, 60, 60) runs
    // from 30 to 89. An empty rectangle ends at -1, so the loops do not run.
    for (int y = clear.top(); y <= clear.bottom(); ++y)
        for (int x = clear.left(); x <= clear.right(); ++x)
            QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
}

// The pretty-number tag carries its mark in white beside the dot: no empty pill.
void TstDevPictures::prettyNumberTagIsMarked()
{
    VDevServer server;
    QVERIFY(server.start());
    const Fetched got = fetch(server.httpBase() + QStringLiteral("/res/app/images/cute/cute_1.png"));
    QCOMPARE(got.status, 200);
    const QImage image = QImage::fromData(got.body, "PNG").convertToFormat(QImage::Format_ARGB32);
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Starts at column 14 to leave out the dot on the left, so only the mark can supply the
        // white pixels.
        for (int x = 14; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Counts nearly opaque pixels with all three colours above 200, which lets in softened
            // edges. More than 10 are needed among the 30 columns and 16 rows searched.
            white += qAlpha(pixel) > 200 && qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200 ? 1 : 0;
        }
    }
    QVERIFY2(white > 10, qPrintable(QString::number(white)));
}

// The sizes are exact and differ by kind of notice. The general notice row has a doubled slash in
// its path and must still find its background.
void TstDevPictures::noticeBackgrounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("server-wide notice") << "/res/app/logo/gift/bchf_yssh_enter01.png" << QSize(320, 40);
    QTest::newRow("nobility notice") << "/res/app/images/nobility/gzkt2.png" << QSize(350, 120);
    QTest::newRow("general notice") << "/res//app/images/activity/effect/bg01.png" << QSize(320, 60);
    QTest::newRow("love prize") << "/res/app/love/bg.png" << QSize(320, 60);
    QTest::newRow("love card bubble") << "/res/pc/bubble/love_card.png" << QSize(160, 48);
}

// The notice banners' backgrounds are strips of the banner's size, their
// corners clear and their middle painted.
void TstDevPictures::noticeBackgrounds()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    VDevServer server;
    QVERIFY(server.start());
    const Fetched got = fetch(server.httpBase() + path);
    QCOMPARE(got.status, 200);
    const QImage image = QImage::fromData(got.body, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // For a strip of 320 by 40 this is the point 160, 20, which must be fully opaque.
    QCOMPARE(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
}

CV_TEST_GUILESS_MAIN(TstDevPictures)
#include "tst_devpictures.moc"
