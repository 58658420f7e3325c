/*
 * Makes its own small movies, an MP4 through FFmpeg and an animated WebP put together byte by
 * byte, and has VideoMovieUtils turn them into a folder of raw RGBA frames with a
 * spritesheet.json. The inputs are written once into movies/ under the current directory and
 * shared by the tests. startConversion() hands back an Outcome that the callback fills later, so a
 * test waits for its done flag before looking at the rest. The sheet from the callback is then
 * compared with what getSpriteSheet reads back from the folder, and failures must leave no sheet
 * there.
 */
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "VideoMovieUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
using CvTestFiles::readAll;
using CvTestFiles::writeFile;
// --- a tiny MP4 (MPEG-4 part 2 video), frame i filled with grey level 16 + 40 i ---
bool encodeFrames(AVCodecContext* codec, AVFrame* frame, AVFormatContext* format, AVStream* stream)
{
    // A null frame tells the encoder that no more input comes, and the loop below then collects
    // the packets it still holds.
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    // One frame can yield no packet or several, so this reads until the encoder has nothing more
    // to give for now.
    while (avcodec_receive_packet(codec, packet) == 0) {
        packet->duration = 1; // one frame: the last one must not end up outside the edit list
        // The codec counts in 1/25 s, but the muxer may pick another time base for the stream when
        // it writes the header, so the times have to be converted.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, which is why the
        // same one can be filled again in the next round.
        av_interleaved_write_frame(format, packet);
    }
    av_packet_free(&packet);
    return true;
}

// Each step runs only if the ones before it succeeded, and the release code at the end serves
// every case from there on. Width and height should be even because the colour planes have half
// the size. Grey levels rise up to frame 5 (16 + 200 = 216); frame 6 would give 256, which no
// longer fits a byte.
bool writeTestMp4(const QString& path, int frames, int width, int height)
{
    const QByteArray name = QFile::encodeName(path);
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", name.constData()) < 0)
        return false;
    // An FFmpeg build may lack this encoder. Stream and codec then stay null, ok becomes false,
    // and the function still runs through its release code.
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = encoder ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    bool ok = stream && codec;
    if (ok) {
        codec->width = width;
        codec->height = height;
        // With this time base the frame number serves directly as the time stamp, and a frame
        // lasts 1000 / 25 = 40 ms, the interval mp4ToFrames expects.
        codec->time_base = AVRational { 1, 25 };
        codec->framerate = AVRational { 25, 1 };
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->gop_size = 5;
        codec->max_b_frames = 0;
        codec->bit_rate = 400000;
        // MP4 wants the codec's setup data in the file header and not in the packets. The flag has
        // to be set before the codec is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // The parameters are copied after opening, because the setup data exists only from then
        // on.
        ok = avcodec_open2(codec, encoder, nullptr) >= 0
            && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
    }
    ok = ok && avio_open(&format->pb, name.constData(), AVIO_FLAG_WRITE) >= 0
        && avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    if (ok) {
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold the buffer of the previous frame. This call then gives the
        // frame its own copy, so that filling it doesn't change a picture already handed over.
        ok = av_frame_make_writable(frame) >= 0;
        // Rows are filled one by one because linesize can be larger than the width.
        for (int y = 0; y < height; ++y)
            memset(frame->data[0] + y * frame->linesize[0], 16 + 40 * i, width);
        // In YUV420P both colour planes have half the width and height, and 128 means no colour,
        // so the picture is pure grey.
        for (int y = 0; y < height / 2; ++y) {
            memset(frame->data[1] + y * frame->linesize[1], 128, width / 2);
            memset(frame->data[2] + y * frame->linesize[2], 128, width / 2);
        }
        frame->pts = i;
        ok = ok && encodeFrames(codec, frame, format, stream);
    }
    // The encoder is drained before the trailer, since the trailer writes the index of the packets
    // and none can follow it.
    ok = ok && encodeFrames(codec, nullptr, format, stream) && av_write_trailer(format) >= 0;
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // The file handle is a field of the format context, so it must be closed before the context is
    // freed.
    if (format->pb)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

// --- an animated WebP put together from lossless still frames ---
void appendLe(QByteArray& out, quint32 value, int bytes)
{
    // Low byte first, as RIFF wants it: a duration of 70 in three bytes comes out as 46 00 00 in
    // hex.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The size field counts the payload without the padding byte. A payload of 5 bytes has size 5 but
// takes 4 + 4 + 5 + 1 = 14 bytes.
QByteArray chunk(const char* fourcc, const QByteArray& payload)
{
    QByteArray out(fourcc, 4);
    appendLe(out, quint32(payload.size()), 4);
    out += payload;
    if (payload.size() % 2)
        out.append('\0');
    return out;
}

// The image chunks (VP8L, or ALPH + VP8) of a still WebP.
QByteArray stillFrameChunks(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    // The pixels must survive unchanged, because animatedWebp compares the colour of the box for
    // equality.
    writer.setQuality(100);
    if (!writer.write(image))
        return QByteArray();
    const QByteArray file = buffer.data();
    QByteArray chunks;
    // The first 12 bytes are RIFF, the file size and WEBP. The loop needs 8 more bytes for each
    // chunk header, so a shorter rest at the end is ignored.
    for (int at = 12; at + 8 <= file.size();) {
        // The top byte is made unsigned before the shift, since moving it up by 24 bits could
        // overflow an int.
        const quint32 size = quint8(file[at + 4]) | quint8(file[at + 5]) << 8 | quint8(file[at + 6]) << 16
            | quint32(quint8(file[at + 7])) << 24;
        const int whole = 8 + int(size) + int(size % 2);
        // VP8X describes a whole file. The animation gets one of its own, and the data inside a
        // frame chunk must not carry another.
        if (file.mid(at, 4) != "VP8X")
            chunks += file.mid(at, whole);
        at += whole;
    }
    return chunks;
}

// Needs at least one frame, whose size becomes the canvas. The other frames are placed at the top
// left corner, so they should have the same size.
QByteArray makeAnimatedWebp(const QVector<QImage>& frames, int durationMs)
{
    const QSize canvas = frames.first().size();
    QByteArray header;
    header.append(char(0x02 | 0x10)); // animation, alpha
    appendLe(header, 0, 3);
    // The format stores sizes less one: a width of 32 is written as 31.
    appendLe(header, canvas.width() - 1, 3);
    appendLe(header, canvas.height() - 1, 3);
    QByteArray anim;
    appendLe(anim, 0, 4); // background
    appendLe(anim, 0, 2); // loop forever
    QByteArray body = QByteArray("WEBP") + chunk("VP8X", header) + chunk("ANIM", anim);
    for (const QImage& frame : frames) {
        QByteArray payload;
        // Two offsets of zero: a frame covers the whole canvas, and the movement comes from the
        // box drawn inside it.
        appendLe(payload, 0, 3);
        appendLe(payload, 0, 3);
        appendLe(payload, frame.width() - 1, 3);
        appendLe(payload, frame.height() - 1, 3);
        appendLe(payload, durationMs, 3);
        payload.append(char(0x02)); // replace, no blending
        payload += stillFrameChunks(frame);
        body += chunk("ANMF", payload);
    }
    QByteArray file("RIFF");
    // The RIFF size covers what follows it, including the WEBP tag at the start of the body, but
    // not the first 8 bytes.
    appendLe(file, quint32(body.size()), 4);
    return file + body;
}

// Frame i: transparent 32x24 with an opaque box 8x6 at (2 + 4i, 3 + 2i).
QRect boxOf(int i)
{
    // Box 2 starts at (10, 7) and ends well inside the canvas. Up to i = 5 the box fits, as 2 + 20
    // + 8 = 30 of 32 columns; box 6 would stick out.
    return QRect(2 + 4 * i, 3 + 2 * i, 8, 6);
}

QVector<QImage> boxFrames(int count)
{
    QVector<QImage> frames;
    for (int i = 0; i < count; ++i) {
        QImage image(32, 24, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the image is put into the list.
        QPainter(&image).fillRect(boxOf(i), QColor(255, 0, 0));
        frames << image;
    }
    return frames;
}

// The result of one conversion, shared by the test and the callback, so a callback that comes
// after the test has given up still writes into live memory. done is atomic because the callback
// may run on a pool thread.
struct Outcome
{
    std::atomic<bool> done { false };
    std::unique_ptr<SpriteSheetVo> sheet;
    QThread* thread = nullptr;
};

std::shared_ptr<Outcome> startConversion(QObject* parent, const QString& kind, const QString& file,
                                         const QString& folder, bool trimmed)
{
    auto outcome = std::make_shared<Outcome>();
    VideoMovieUtils::convertMovieFileToPngs(parent, kind, file, folder, trimmed, [outcome](SpriteSheetVo* sheet) {
        // The callback owns the sheet it gets, so it goes into the unique pointer at once. After a
        // failure the pointer is null.
        outcome->sheet.reset(sheet);
        outcome->thread = QThread::currentThread();
        // Set last: whoever sees done as true can then read sheet and thread without a lock.
        outcome->done = true;
    });
    return outcome;
}

// A failing QCOMPARE returns from this helper only. The test is marked as failed, but its
// remaining lines still run.
void compareSheets(const SpriteSheetVo& a, const SpriteSheetVo& b)
{
    QCOMPARE(a.width, b.width);
    QCOMPARE(a.height, b.height);
    QCOMPARE(a.interval, b.interval);
    // Must come before the loop, which indexes both lists; with different lengths the function
    // returns here.
    QCOMPARE(a.frames.size(), b.frames.size());
    for (int i = 0; i < a.frames.size(); ++i) {
        QCOMPARE(a.frames[i].x, b.frames[i].x);
        QCOMPARE(a.frames[i].y, b.frames[i].y);
        QCOMPARE(a.frames[i].width, b.frames[i].width);
        QCOMPARE(a.frames[i].height, b.frames[i].height);
        QCOMPARE(QFileInfo(a.frames[i].imagePath).absoluteFilePath(),
                 QFileInfo(b.frames[i].imagePath).absoluteFilePath());
    }
}
} // namespace

class TestMovie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveFolder_data();
    void saveFolder();
    void mp4ToFrames();
    void animatedWebp_data();
    void animatedWebp();
    void failures_data();
    void failures();
    void replacesEarlierFrames();
    void destroyedParentGetsNoCallback();
    void damagedSheetIsNotTaken();
    void cloneAndMetaType();

private:
    QString m_mp4;
    QString m_webp;
    QString m_text;
    // Parent for conversions whose callback should arrive on the test's own thread. It lives as
    // long as the test object and so outlasts them.
    QObject m_context;
};

// Old output must go, because mp4ToFrames first checks that no sheet is stored yet. The size,
// frame count and duration chosen here come back as expected values in the tests.
void TestMovie::initTestCase()
{
    QDir(QStringLiteral("movies")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("movies")));
    m_mp4 = QDir::current().absoluteFilePath(QStringLiteral("movies/five.mp4"));
    m_webp = QDir::current().absoluteFilePath(QStringLiteral("movies/boxes.webp"));
    // Plain text under a movie's name, so a conversion can't succeed by looking at the suffix.
    m_text = QDir::current().absoluteFilePath(QStringLiteral("movies/notes.mp4"));
    QVERIFY(writeTestMp4(m_mp4, 5, 64, 48));
    QVERIFY(writeFile(m_webp, makeAnimatedWebp(boxFrames(3), 70)));
    QVERIFY(writeFile(m_text, QByteArray("not a movie, just text\n").repeated(50)));
}

void TestMovie::saveFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::newRow("relative") << "res/mp4/ABC.mp4"
                              << "res/mp4/ABC_frames";
    QTest::newRow("absolute") << "/data/res/webp/F00D.webp"
                              << "/data/res/webp/F00D_frames";
    // Only the last suffix is dropped before _frames is added.
    QTest::newRow("two suffixes") << "res/a.b.mp4"
                                  << "res/a.b_frames";
    // An empty path stays empty, so no folder named just _frames comes out of it.
    QTest::newRow("empty") << ""
                           << "";
}

void TestMovie::saveFolder()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QCOMPARE(VideoMovieUtils::getSaveFolderFromFilePath(file), folder);
}

void TestMovie::mp4ToFrames()
{
    const QString folder = VideoMovieUtils::getSaveFolderFromFilePath(m_mp4);
    // A made-up address that is never followed. It shows that a failed lookup sets the pointer to
    // null and doesn't leave it as it was.
    SpriteSheetVo* before = reinterpret_cast<SpriteSheetVo*>(0x1);
    QVERIFY(!VideoMovieUtils::getSpriteSheet(folder, before, true));
    QVERIFY(before == nullptr);

    const auto outcome = startConversion(&m_context, QStringLiteral("mp42png"), m_mp4, folder, true);
    // The wait keeps handling events, which it must: the callback is delivered to this thread
    // through its event loop, so a plain sleep would never see it.
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 30000);
    QVERIFY(outcome->sheet);
    QCOMPARE(outcome->thread, QThread::currentThread()); // delivered on the parent's thread
    const SpriteSheetVo& sheet = *outcome->sheet;
    QCOMPARE(sheet.width, 64);
    QCOMPARE(sheet.height, 48);
    QCOMPARE(sheet.interval, 40);
    QCOMPARE(sheet.frames.size(), 5);
    int lastGrey = -100;
    for (const SpriteFrameVo& frame : sheet.frames) {
        QCOMPARE(frame.x, 0); // opaque movie: trimming keeps the whole frame
        QCOMPARE(frame.y, 0);
        QCOMPARE(frame.width, 64);
        QCOMPARE(frame.height, 48);
        const QByteArray pixels = readAll(frame.imagePath);
        QCOMPARE(pixels.size(), 64 * 48 * 4);
        // The pixel in the middle, row 24 and column 32: 4 * (24 * 64 + 32) = 6272 is its first
        // byte, and the alpha value lies 3 bytes further on.
        const int grey = quint8(pixels.at(4 * (24 * 64 + 32)));
        QCOMPARE(quint8(pixels.at(4 * (24 * 64 + 32) + 3)), quint8(255));
        // The frames were filled 40 levels apart. Encoding and colour conversion shift the values
        // a little, so a step of more than 20 is enough.
        QVERIFY2(grey > lastGrey + 20, "frames come in order, each brighter");
        lastGrey = grey;
    }

    SpriteSheetVo* stored = nullptr;
    QVERIFY(VideoMovieUtils::getSpriteSheet(folder, stored, true));
    // The caller owns the sheet that a successful lookup returns.
    const std::unique_ptr<SpriteSheetVo> owned(stored);
    compareSheets(*stored, sheet);
    SpriteSheetVo* otherSetting = nullptr;
    // The trim setting belongs to the stored sheet: asked for with the other setting, it counts as
    // not there.
    QVERIFY(!VideoMovieUtils::getSpriteSheet(folder, otherSetting, false));
    QVERIFY(otherSetting == nullptr);
}

void TestMovie::animatedWebp_data()
{
    QTest::addColumn<bool>("trimmed");
    QTest::newRow("full frames") << false;
    QTest::newRow("trimmed") << true;
}

void TestMovie::animatedWebp()
{
    QFETCH(bool, trimmed);
    // Each row has its own folder, so one row can't find the sheet of the other.
    const QString folder
        = QDir::current().absoluteFilePath(trimmed ? QStringLiteral("movies/trim") : QStringLiteral("movies/full"));
    const auto outcome = startConversion(&m_context, QStringLiteral("webp2png"), m_webp, folder, trimmed);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 30000);
    QVERIFY(outcome->sheet);
    const SpriteSheetVo& sheet = *outcome->sheet;
    QCOMPARE(sheet.width, 32);
    QCOMPARE(sheet.height, 24);
    QCOMPARE(sheet.interval, 70);
    QCOMPARE(sheet.frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const SpriteFrameVo& frame = sheet.frames[i];
        // A trimmed frame is exactly the box, and its x and y say where it sits on the canvas.
        // Frame 1 is then (6, 5) with 8 * 6 * 4 = 192 bytes, against 3072 for the full picture.
        const QRect expected = trimmed ? boxOf(i) : QRect(0, 0, 32, 24);
        QCOMPARE(QRect(frame.x, frame.y, frame.width, frame.height), expected);
        const QByteArray pixels = readAll(frame.imagePath);
        QCOMPARE(pixels.size(), frame.width * frame.height * 4);
        // The image uses the bytes of pixels without copying them, so pixels has to outlive it.
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), frame.width, frame.height,
                           frame.width * 4, QImage::Format_RGBA8888);
        // Moves the middle of the box from canvas to frame coordinates. For box 1 that is (9, 7),
        // or (3, 2) once trimmed.
        const QPoint inBox = boxOf(i).center() - QPoint(frame.x, frame.y);
        QCOMPARE(image.pixelColor(inBox), QColor(255, 0, 0));
        // A trimmed picture is just 8 by 6, so it has no pixel at (31, 23).
        if (!trimmed)
            QCOMPARE(image.pixelColor(31, 23).alpha(), 0);
    }
    SpriteSheetVo* stored = nullptr;
    QVERIFY(VideoMovieUtils::getSpriteSheet(folder, stored, trimmed));
    const std::unique_ptr<SpriteSheetVo> owned(stored);
    compareSheets(*stored, sheet);
}

// Qt Test calls this after initTestCase(), so the member paths are already set.
void TestMovie::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("text as mp4") << "mp42png" << m_text;
    QTest::newRow("text as webp") << "webp2png" << m_text;
    QTest::newRow("webp as mp4") << "mp42png" << m_webp;
    QTest::newRow("missing file") << "mp42png" << QDir::current().absoluteFilePath(QStringLiteral("movies/none.mp4"));
    QTest::newRow("unknown kind") << "gif2png" << m_mp4;
    QTest::newRow("empty kind") << "" << m_mp4;
}

void TestMovie::failures()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("movies/failed"));
    const auto outcome = startConversion(&m_context, kind, file, folder, true);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 30000);
    // A failure also arrives through the callback, with a null sheet. Otherwise the wait above
    // would run into its time limit.
    QVERIFY(!outcome->sheet);
    SpriteSheetVo* stored = nullptr;
    QVERIFY(!VideoMovieUtils::getSpriteSheet(folder, stored, true));
    QVERIFY(QDir(folder).entryList({ QStringLiteral("frame_*") }, QDir::Files).isEmpty());
}

void TestMovie::replacesEarlierFrames()
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("movies/shared"));
    auto first = startConversion(nullptr, QStringLiteral("mp42png"), m_mp4, folder, false);
    QTRY_VERIFY_WITH_TIMEOUT(first->done, 30000);
    QVERIFY(first->sheet);
    QVERIFY(first->thread != QThread::currentThread()); // no parent: runs on the pool thread
    // Five frames now and three after the next conversion into the same folder: frames left over
    // from the longer movie have to be removed.
    QCOMPARE(QDir(folder).entryList({ QStringLiteral("frame_*") }, QDir::Files).size(), 5);

    auto second = startConversion(nullptr, QStringLiteral("webp2png"), m_webp, folder, false);
    QTRY_VERIFY_WITH_TIMEOUT(second->done, 30000);
    QVERIFY(second->sheet);
    QCOMPARE(QDir(folder).entryList({ QStringLiteral("frame_*") }, QDir::Files).size(), 3);
    SpriteSheetVo* stored = nullptr;
    QVERIFY(VideoMovieUtils::getSpriteSheet(folder, stored, false));
    const std::unique_ptr<SpriteSheetVo> owned(stored);
    QCOMPARE(stored->frames.size(), 3);

    // A failed conversion leaves no sheet behind, not even the earlier one.
    auto third = startConversion(nullptr, QStringLiteral("mp42png"), m_text, folder, false);
    QTRY_VERIFY_WITH_TIMEOUT(third->done, 30000);
    SpriteSheetVo* none = nullptr;
    QVERIFY(!VideoMovieUtils::getSpriteSheet(folder, none, false));
}

void TestMovie::destroyedParentGetsNoCallback()
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("movies/orphan"));
    std::shared_ptr<Outcome> outcome;
    {
        // The parent dies at the end of this block, when the conversion may not have finished or
        // even started.
        QObject parent;
        outcome = startConversion(&parent, QStringLiteral("mp42png"), m_mp4, folder, false);
    }
    // First the worker ends, then calls already posted are delivered. Only after both does an
    // unset flag mean that the callback never comes, and not just that it is late.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!outcome->done);

    // Destroyed after the work finished but before delivery: still no call.
    auto parent = std::make_unique<QObject>();
    outcome = startConversion(parent.get(), QStringLiteral("webp2png"), m_webp, folder, false);
    QThreadPool::globalInstance()->waitForDone();
    // Waiting for the pool doesn't handle events on this thread, so a finished result is still
    // undelivered when the parent goes.
    parent.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!outcome->done);
}

void TestMovie::damagedSheetIsNotTaken()
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("movies/damaged"));
    auto outcome = startConversion(&m_context, QStringLiteral("webp2png"), m_webp, folder, false);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 30000);
    QVERIFY(outcome->sheet);
    const QString index = QDir(folder).filePath(QStringLiteral("spritesheet.json"));
    const QByteArray original = readAll(index);
    QVERIFY(!original.isEmpty());

    SpriteSheetVo* stored = nullptr;
    // A frame file of the wrong size.
    const QString frame = outcome->sheet->frames[1].imagePath;
    const QByteArray pixels = readAll(frame);
    // Four bytes less is one missing pixel. The sheet is accepted again once the file is restored,
    // which shows that the size was the reason.
    QVERIFY(writeFile(frame, pixels.left(pixels.size() - 4)));
    QVERIFY(!VideoMovieUtils::getSpriteSheet(folder, stored, false));
    QVERIFY(writeFile(frame, pixels));
    QVERIFY(VideoMovieUtils::getSpriteSheet(folder, stored, false));
    // Freed by hand because the same pointer is passed to the lookups that follow.
    delete stored;

    // An index naming a file outside the folder.
    QByteArray escaped = original;
    // Seen from movies/damaged, the new name leads to the input movie one level up. If the index
    // didn't contain frame_0000.rgba, nothing would be replaced and the check below would fail.
    escaped.replace("frame_0000.rgba", "../boxes.webp");
    QVERIFY(writeFile(index, escaped));
    QVERIFY(!VideoMovieUtils::getSpriteSheet(folder, stored, false));
    // The pointer still held the deleted address before these calls, so null shows that the failed
    // lookup overwrote it.
    QVERIFY(stored == nullptr);

    QVERIFY(writeFile(index, "{ not json"));
    QVERIFY(!VideoMovieUtils::getSpriteSheet(folder, stored, false));
    QVERIFY(!VideoMovieUtils::getSpriteSheet(QString(), stored, false));
}

void TestMovie::cloneAndMetaType()
{
    SpriteSheetVo sheet;
    sheet.interval = 33;
    sheet.width = 10;
    sheet.height = 20;
    sheet.frames.append(SpriteFrameVo { 1, 2, 3, 4, QStringLiteral("f.rgba") });
    const std::unique_ptr<SpriteSheetVo> copy(sheet.clone());
    // Changed after cloning: the copy must keep the old path, so it can't share its frames with
    // the original.
    sheet.frames[0].imagePath = QStringLiteral("changed");
    QCOMPARE(copy->interval, 33);
    QCOMPARE(copy->frames.size(), 1);
    QCOMPARE(copy->frames[0].imagePath, QStringLiteral("f.rgba"));
    QCOMPARE(copy->frames[0].height, 4);

    // Asked by name before QVariant::fromValue is used, since that call could register the type
    // itself and hide a missing registration.
    QVERIFY(QMetaType::type("SpriteSheetVo*") != QMetaType::UnknownType);
    // The variant holds the bare pointer and owns nothing; copy still deletes the sheet.
    const QVariant boxed = QVariant::fromValue(copy.get());
    QCOMPARE(boxed.value<SpriteSheetVo*>(), copy.get());
    VideoMovieUtils::SpriteSheetVo* nested = copy.get(); // the nested names refer to the same records
    QCOMPARE(nested->width, 10);
}

CV_TEST_GUILESS_MAIN(TestMovie)
#include "tst_movie.moc"
