/*
 * Checks that oversized, empty or cut-off pictures are refused with an exact reason, and that
 * ordinary ones still load. Small helpers build the input by patching size fields in valid GIF,
 * PNG and WebP bytes. These bytes go straight to VPictureGuard and, as files or memory, through
 * VImageLoader and VAnimatedImageFrameSource, which have to report the guard's text. The
 * asynchronous tests wait on the event loop and also check which thread did the work. Cache file
 * writing and the bounds of sprite frames on a 6x4 canvas are tested at the end with temporary
 * folders.
 */
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "PromiseOutcome.h"
#include "SpriteSheetVo.h"
#include "VAnimatedImageFrameSource.h"
#include "VCacheFile.h"
#include "VideoMovieUtils.h"
#include "VImageLoader.h"
#include "VInstanceOwner.h"
#include "VPictureGuard.h"
#include "VSpriteSheetIndex.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
using CvTestFiles::readAll;
using CvTestFiles::writeFile;
const QString kHugeScreenGif = QStringLiteral(":/helpkit/gif-8x8-frame-on-65053x3592-screen.gif");
const QString kTextChunkPng = QStringLiteral(":/helpkit/png-text-chunk-2GB-after-image.png");
const QString kHugeCanvasWebp = QStringLiteral(":/helpkit/flash-webp-canvas-16777202x253.webp");

// A format without an available encoder leaves the array empty, because the result of save() is
// not looked at here. The WebP row in guard_data() therefore checks the first bytes before it uses
// them.
QByteArray encoded(const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pngOf(const QSize& size)
{
    return encoded(size, "PNG");
}

// The hostile GIF with an honest 8x8 screen: a small valid GIF.
QByteArray gifWithScreen(quint16 width, quint16 height)
{
    QByteArray bytes = readAll(kHugeScreenGif);
    // The six signature bytes come first, so the screen width sits at offset 6 and the height at
    // offset 8, both little-endian. Frame data stays untouched: only the declared screen changes.
    qToLittleEndian<quint16>(width, bytes.data() + 6);
    qToLittleEndian<quint16>(height, bytes.data() + 8);
    return bytes;
}

// The width follows 8 signature bytes, a 4-byte chunk length and the 4-byte type, hence offsets 16
// and 20. The IHDR checksum is not recomputed, so the result suits tests that stop at the declared
// size, not ones that decode the picture.
QByteArray pngWithIhdr(quint32 width, quint32 height)
{
    QByteArray bytes = pngOf(QSize(4, 4));
    qToBigEndian<quint32>(width, bytes.data() + 16);
    qToBigEndian<quint32>(height, bytes.data() + 20);
    return bytes;
}

// A valid picture with one more chunk of `length` bytes before IEND.
QByteArray pngWithChunk(const QByteArray& type, int length)
{
    QByteArray bytes = pngOf(QSize(4, 4));
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(length), chunk.data());
    // `type` must be four bytes long. The checksum is four zero bytes rather than a computed one,
    // so the guard has to accept an in-bounds chunk without verifying it.
    chunk += type + QByteArray(length, 'a') + QByteArray(4, '\0');
    // IEND takes 12 bytes (length, type and checksum, with no payload), so this offset puts the
    // new chunk directly in front of it.
    bytes.insert(bytes.size() - 12, chunk);
    return bytes;
}

// The hostile animated WebP with another canvas (its frames are 6x4).
QByteArray webpWithCanvas(quint32 width, quint32 height)
{
    QByteArray bytes = readAll(kHugeCanvasWebp);
    // Canvas sizes are 24-bit little-endian numbers, for which qToLittleEndian has no type, so the
    // bytes are stored one by one.
    const auto put24 = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 3; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    // The format stores each side minus one: a canvas 6 wide is written as 5. Offset 24 is 12
    // bytes of RIFF header, 8 of chunk header and 4 of flags; the height follows three bytes
    // later. Zero must not be passed, as it would wrap to the largest value.
    put24(24, width - 1);
    put24(27, height - 1);
    return bytes;
}

// A RIFF/WEBP file of one chunk.
QByteArray webpOfChunk(const QByteArray& fourcc, const QByteArray& payload)
{
    // The length is written at offset 4 of the chunk, so `fourcc` must be exactly four characters;
    // that is why "VP8 " carries a trailing space.
    QByteArray chunk = fourcc + QByteArray(4, '\0') + payload;
    qToLittleEndian<quint32>(quint32(payload.size()), chunk.data() + 4);
    QByteArray bytes = QByteArrayLiteral("RIFF") + QByteArray(4, '\0') + QByteArrayLiteral("WEBP") + chunk;
    // The RIFF size leaves out its own tag and size field. A 30-byte lossy payload gives 12 + 8 +
    // 30 = 50 bytes in all and a stored size of 42.
    qToLittleEndian<quint32>(quint32(bytes.size() - 8), bytes.data() + 4);
    return bytes;
}

// Lossy frame header: tag, start code, 14-bit sizes (the top bits scale).
QByteArray webpLossy(quint16 width, quint16 height)
{
    // Explicit lengths are needed because the header contains a zero byte, at which a plain C
    // string would end. The 20 zero bytes at the end only stand where frame data would be.
    QByteArray payload = QByteArray("\x50\x01\x00\x9d\x01\x2a", 6) + QByteArray(4, '\0') + QByteArray(20, '\0');
    qToLittleEndian<quint16>(width, payload.data() + 6);
    qToLittleEndian<quint16>(height, payload.data() + 8);
    return webpOfChunk("VP8 ", payload);
}

// Lossless header: signature, then width-1 and height-1 in 14 bits each.
QByteArray webpLossless(quint32 width, quint32 height)
{
    QByteArray payload = QByteArray("\x2f", 1) + QByteArray(4, '\0') + QByteArray(20, '\0');
    // Both sides share one 32-bit number: 64x32 becomes 63 | (31 << 14) = 507967. Sides run from 1
    // to 16384; a larger width would spill into the height bits.
    qToLittleEndian<quint32>((width - 1) | ((height - 1) << 14), payload.data() + 1);
    return webpOfChunk("VP8L", payload);
}

// Describes a sheet with a 6x4 canvas and a single frame. Only the frame rectangle varies, so a
// refused index can be put down to that rectangle.
QString spriteIndex(int x, int y, int width, int height)
{
    return QStringLiteral("{\"version\":1,\"format\":\"rgba8888\",\"trimmed\":false,\"interval\":40,"
                          "\"width\":6,\"height\":4,\"frames\":[{\"file\":\"frame_0000.rgba\","
                          "\"x\":%1,\"y\":%2,\"width\":%3,\"height\":%4}]}")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height);
}
} // namespace

// Qt Test runs each slot as a test and feeds it the rows of the slot with the same name plus
// `_data`, so the two names must change together.
class TestPictureGuard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void guard_data();
    void guard();
    void guardKeepsDevicePosition();
    void loaderRefusesBeforeDecoding_data();
    void loaderRefusesBeforeDecoding();
    void loaderStillLoads();
    void asyncDecodesOffTheGuiThread();
    void asyncRejectsWithTheReason();
    void cacheFileReplacesWhole();
    void animatedSourceRefusesHugeScreen();
    void spriteFramesStayOnTheCanvas_data();
    void spriteFramesStayOnTheCanvas();
    void spriteIndexInput();
};

// Qt Test calls this after every test function and every data row, failed ones included, so the
// reset also happens between two rows of the same test.
void TestPictureGuard::cleanup()
{
    VInstanceOwner::resetAll();
}

// The rows are tuned to the limits in guard(): 10000 per side and 40000000 pixels. 20000x4 has
// only 80000 pixels and fails on its side, while 9000x9000 keeps within the side limit and fails
// with 81000000 pixels.
void TestPictureGuard::guard_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("huge GIF screen") << readAll(kHugeScreenGif) << false
                                     << QStringLiteral("GIF screen 65053x3592 too large");
    QTest::newRow("GIF screen over pixels")
        << gifWithScreen(9000, 9000) << false << QStringLiteral("GIF screen 9000x9000 too large");
    QTest::newRow("small GIF") << gifWithScreen(8, 8) << true << QString();
    QTest::newRow("truncated GIF") << QByteArray("GIF89a\x08", 7) << false << QStringLiteral("truncated GIF header");
    QTest::newRow("PNG chunk beyond the data")
        << readAll(kTextChunkPng) << false << QStringLiteral("PNG chunk tEXt of 2046820389 bytes runs beyond the data");
    QTest::newRow("PNG IHDR too wide") << pngWithIhdr(20000, 4) << false
                                       << QStringLiteral("PNG size 20000x4 too large");
    QTest::newRow("PNG IHDR over pixels")
        << pngWithIhdr(9000, 9000) << false << QStringLiteral("PNG size 9000x9000 too large");
    // A zero side is refused too, and is reported with the same "too large" wording.
    QTest::newRow("PNG IHDR empty") << pngWithIhdr(0, 4) << false << QStringLiteral("PNG size 0x4 too large");
    QTest::newRow("PNG text chunk over the cap")
        << pngWithChunk("tEXt", int(VPictureGuard::kMaxChunkBytes) + 1) << false
        << QStringLiteral("PNG chunk tEXt of %1 bytes too large").arg(VPictureGuard::kMaxChunkBytes + 1);
    QTest::newRow("PNG text chunk in bounds") << pngWithChunk("tEXt", 1000) << true << QString();
    // Signature and IHDR take 8 + 25 = 33 bytes and the next chunk header 8 more. Cutting at 40
    // leaves seven bytes of that header; cutting at 45 leaves it whole with four bytes after it.
    QTest::newRow("PNG cut in a chunk header")
        << pngOf(QSize(8, 8)).left(40) << false << QStringLiteral("truncated PNG chunk header");
    // Only the start of the message is given, as the type and length of the chunk after IHDR
    // depend on the encoder.
    QTest::newRow("PNG cut in a chunk") << pngOf(QSize(8, 8)).left(45) << false << QStringLiteral("PNG chunk ");
    QTest::newRow("PNG") << pngOf(QSize(64, 32)) << true << QString();
    QTest::newRow("huge WebP canvas") << readAll(kHugeCanvasWebp) << false
                                      << QStringLiteral("WebP canvas 16777202x253 too large");
    QTest::newRow("WebP canvas over pixels")
        << webpWithCanvas(9000, 9000) << false << QStringLiteral("WebP canvas 9000x9000 too large");
    QTest::newRow("small WebP canvas") << webpWithCanvas(6, 4) << true << QString();
    QTest::newRow("WebP lossy frame too wide")
        << webpLossy(16383, 4) << false << QStringLiteral("WebP frame 16383x4 too large");
    QTest::newRow("WebP lossy frame empty") << webpLossy(0, 4) << false << QStringLiteral("WebP frame 0x4 too large");
    // The top two bits of each field are a scaling hint. Read unmasked, 0xc000 | 64 would be 49216
    // and break the side limit; masked to 14 bits the frame is 64x32 and has to pass.
    QTest::newRow("WebP lossy scale bits ignored") << webpLossy(0xc000 | 64, 0x4000 | 32) << true << QString();
    QTest::newRow("WebP lossy without start code")
        << webpOfChunk("VP8 ", QByteArray(10, '\0')) << false << QStringLiteral("WebP frame header broken");
    QTest::newRow("WebP lossless over pixels")
        << webpLossless(8000, 8000) << false << QStringLiteral("WebP frame 8000x8000 too large");
    QTest::newRow("WebP lossless small") << webpLossless(64, 32) << true << QString();
    QTest::newRow("WebP lossless without signature")
        << webpOfChunk("VP8L", QByteArray(5, '\0')) << false << QStringLiteral("WebP frame header broken");
    const QByteArray still = encoded(QSize(64, 32), "WEBP");
    // Stops here if no WebP encoder is available, since an empty array would otherwise enter the
    // table as a valid picture.
    QVERIFY(still.startsWith("RIFF"));
    QTest::newRow("WebP lossy still") << still << true << QString();
    // The canvas fields end at byte 30, so 26 bytes break off inside the width.
    QTest::newRow("WebP cut in its header")
        << readAll(kHugeCanvasWebp).left(26) << false << QStringLiteral("truncated WebP header");
    QTest::newRow("WebP of an unknown chunk")
        << webpOfChunk("ALPH", QByteArray(16, '\0')) << false << QStringLiteral("WebP without an image chunk");
    // The guard judges only formats it recognises. A RIFF container holding WAVE data, like the
    // unrelated bytes in the next row, passes, whereas a WEBP container without an image chunk is
    // refused.
    QTest::newRow("RIFF of another kind") << QByteArray("RIFF\x10\0\0\0WAVEfmt \x10\0\0\0", 20) << true << QString();
    QTest::newRow("other format") << QByteArray("BM not really a bitmap") << true << QString();
}

void TestPictureGuard::guard()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, allowed);
    QFETCH(QString, reason);
    QString why;
    QCOMPARE(VPictureGuard::checkData(data, 10000, 40000000, &why), allowed);
    // Compares the beginning only, so a row may leave out the part of a message that varies. On
    // failure the full text is printed.
    QVERIFY2(why.startsWith(reason), qPrintable(why));
}

// A caller may go on to read the same device, so the position has to be restored after acceptance
// as well as after refusal. The 4x4 picture passes a side limit of 100 and fails one of 2.
void TestPictureGuard::guardKeepsDevicePosition()
{
    QByteArray data = pngOf(QSize(4, 4));
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(buffer.seek(3));
    QVERIFY(VPictureGuard::check(&buffer, 100, 10000));
    QCOMPARE(buffer.pos(), qint64(3));
    QVERIFY(buffer.seek(0));
    QVERIFY(!VPictureGuard::check(&buffer, 2, 10000));
    QCOMPARE(buffer.pos(), qint64(0));
}

void TestPictureGuard::loaderRefusesBeforeDecoding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("GIF") << kHugeScreenGif << QStringLiteral("GIF screen 65053x3592 too large");
    QTest::newRow("PNG") << kTextChunkPng << QStringLiteral("PNG chunk tEXt of 2046820389 bytes runs beyond the data");
    QTest::newRow("WebP") << kHugeCanvasWebp << QStringLiteral("WebP canvas 16777202x253 too large");
}

void TestPictureGuard::loaderRefusesBeforeDecoding()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QString why;
    QVERIFY(VImageLoader::load(path, QSize(), &why).isNull());
    QCOMPARE(why, reason);
    // Without clearing, the second comparison could pass on text left over from the first call.
    why.clear();
    QVERIFY(VImageLoader::loadData(readAll(path), QSize(64, 64), &why).isNull());
    QCOMPARE(why, reason);
}

void TestPictureGuard::loaderStillLoads()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("wide.png"));
    const QString gif = dir.filePath(QStringLiteral("small.gif"));
    QVERIFY(writeFile(png, pngOf(QSize(64, 32))));
    QVERIFY(writeFile(gif, gifWithScreen(8, 8)));
    QCOMPARE(VImageLoader::load(png, QSize()).size(), QSize(64, 32));
    // The target size is a box to fit into, not an exact result: 64x32 in 16x16 is scaled by a
    // quarter to 16x8. An empty QSize keeps the picture's own size, as the neighbouring lines
    // show.
    QCOMPARE(VImageLoader::load(png, QSize(16, 16)).size(), QSize(16, 8));
    QCOMPARE(VImageLoader::load(gif, QSize()).size(), QSize(8, 8));
    QCOMPARE(VImageLoader::loadData(pngOf(QSize(64, 32)), QSize()).size(), QSize(64, 32));
}

void TestPictureGuard::asyncDecodesOffTheGuiThread()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("async.png"));
    QVERIFY(writeFile(png, pngOf(QSize(64, 32))));
    auto fromFile = trackPromise(VImageLoader::loadAsync(png, QSize(16, 16)));
    // Has to come before anything that runs the event loop; QTRY_VERIFY below processes events,
    // after which the promise may well be settled.
    QVERIFY(!fromFile->settled); // delivered later, through the event loop
    QTRY_VERIFY(fromFile->settled);
    QVERIFY(!fromFile->rejected);
    QCOMPARE(fromFile->value.size(), QSize(16, 8));
    QVERIFY(fromFile->onGuiThread); // handlers run where they were added
    // Checked separately because a null thread would also differ from the current one and make the
    // next line pass without any decoding.
    QVERIFY(VImageLoader::lastDecodingThread() != nullptr);
    QVERIFY(VImageLoader::lastDecodingThread() != QThread::currentThread());

    auto fromData = trackPromise(VImageLoader::loadDataAsync(pngOf(QSize(10, 20)), QSize()));
    QVERIFY(!fromData->settled);
    QTRY_VERIFY(fromData->settled);
    QCOMPARE(fromData->value.size(), QSize(10, 20));
    QVERIFY(VImageLoader::lastDecodingThread() != QThread::currentThread());
}

void TestPictureGuard::asyncRejectsWithTheReason()
{
    // The rejection must carry the same text as the synchronous call, so callers see one reason
    // whichever form they use.
    auto outcome = trackPromise(VImageLoader::loadDataAsync(readAll(kHugeScreenGif), QSize()));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorText, QStringLiteral("GIF screen 65053x3592 too large"));

    auto missing = trackPromise(VImageLoader::loadAsync(QStringLiteral("no/such.png"), QSize()));
    QTRY_VERIFY(missing->settled);
    QCOMPARE(missing->errorText, QStringLiteral("no such file"));
}

// A stored picture replaces the file whole, in a folder made for it, and
// leaves no part behind; the asynchronous form answers on the GUI thread.
void TestPictureGuard::cacheFileReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("res/logo/a.png"));
    // Neither `res` nor `res/logo` exists yet, so this write must create both levels.
    QVERIFY(VCacheFile::write(path, QByteArray("first")));
    QCOMPARE(readAll(path), QByteArray("first"));
    const QByteArray picture = pngOf(QSize(300, 300));
    auto stored = trackPromise(VCacheFile::writeAsync(path, picture));
    QTRY_VERIFY(stored->settled);
    QVERIFY(stored->value);
    QVERIFY(stored->onGuiThread);
    QCOMPARE(readAll(path), picture);
    // Listing the folder shows that no temporary file remains beside the picture after the
    // replacement.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("res/logo"))).entryList(QDir::Files), QStringList { "a.png" });
    // Here `a.png` is a regular file and cannot serve as a folder, so the write has to return
    // false.
    QVERIFY(!VCacheFile::write(dir.filePath(QStringLiteral("res/logo/a.png/inside")), picture));
}

void TestPictureGuard::animatedSourceRefusesHugeScreen()
{
    int frames = 0;
    QString error;
    // Counts delivered frames and returns false from the hundredth on, which gives a looping
    // animation an end. `frames` is shared by both decodes; the check for 0 after the refusal
    // means the second starts from zero.
    const auto count = [&frames](const QImage&, int) { return ++frames < 100; };
    // Refusal is reported as -1, distinct from the frame count of at least 1 expected for the
    // small GIF below.
    QCOMPARE(VAnimatedImageFrameSource::decode(kHugeScreenGif, count, &error), -1);
    QCOMPARE(frames, 0);
    QCOMPARE(error, QStringLiteral("picture refused: GIF screen 65053x3592 too large"));

    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("small.gif"));
    QVERIFY(writeFile(gif, gifWithScreen(8, 8)));
    QVERIFY(VAnimatedImageFrameSource::decode(gif, count, &error) >= 1);
    QVERIFY(frames >= 1);
}

void TestPictureGuard::spriteFramesStayOnTheCanvas_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");
    // Touches both far edges exactly (4 + 2 = 6 and 2 + 2 = 4) and must still be accepted.
    QTest::newRow("inside") << 4 << 2 << 2 << 2 << true;
    // Adding width 2 to such a position exceeds the range of int, so a bounds check that computes
    // x + width could wrap to a negative number and accept the frame. INT_MAX - 1 is the case that
    // passes the range by just one.
    QTest::newRow("x at INT_MAX") << INT_MAX << 0 << 2 << 2 << false;
    QTest::newRow("y at INT_MAX") << 0 << INT_MAX << 2 << 2 << false;
    QTest::newRow("x near INT_MAX") << INT_MAX - 1 << 0 << 2 << 2 << false;
    QTest::newRow("negative x") << -1 << 0 << 2 << 2 << false;
    QTest::newRow("negative y") << 0 << -2 << 2 << 2 << false;
    QTest::newRow("negative width") << 0 << 0 << -2 << 2 << false;
    QTest::newRow("negative height") << 0 << 0 << 2 << -2 << false;
    QTest::newRow("past the right edge") << 5 << 0 << 2 << 2 << false;
    QTest::newRow("past the bottom edge") << 0 << 3 << 2 << 2 << false;
}

void TestPictureGuard::spriteFramesStayOnTheCanvas()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(VSpriteSheetIndex::fileName()), spriteIndex(x, y, width, height).toUtf8()));
    // Four bytes per pixel: each row yields 16 bytes. qAbs keeps the length positive for rows with
    // a negative side, so the frame file exists with a plausible size and the rectangle alone
    // decides.
    QVERIFY(writeFile(dir.filePath(VSpriteSheetIndex::frameFileName(0)), QByteArray(qAbs(width * height) * 4, '\x7f')));
    std::unique_ptr<SpriteSheetVo> sheet(VSpriteSheetIndex::read(dir.path(), false));
    QCOMPARE(sheet != nullptr, accepted);
    // The same rectangle goes directly to the bounds check, so read() and isInsideCanvas() cannot
    // drift apart unnoticed.
    SpriteFrameVo frame;
    frame.x = x;
    frame.y = y;
    frame.width = width;
    frame.height = height;
    QCOMPARE(VSpriteSheetIndex::isInsideCanvas(frame, 6, 4), accepted);
}

void TestPictureGuard::spriteIndexInput()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(":/helpkit/sprite-index-x-int-max.json"),
                        dir.filePath(VSpriteSheetIndex::fileName())));
    // A complete 2x2 frame file is supplied so that the refusal cannot come from missing pixel
    // data.
    QVERIFY(writeFile(dir.filePath(VSpriteSheetIndex::frameFileName(0)), QByteArray(2 * 2 * 4, '\x7f')));
    std::unique_ptr<SpriteSheetVo> sheet(VSpriteSheetIndex::read(dir.path(), false));
    QVERIFY(sheet == nullptr);
    SpriteSheetVo* stored = nullptr;
    // The higher-level call must report the refusal as false as well, not just the index reader.
    QVERIFY(!VideoMovieUtils::getSpriteSheet(dir.path(), stored, false));
}

CV_TEST_GUILESS_MAIN(TestPictureGuard)
#include "tst_pictureguard.moc"
