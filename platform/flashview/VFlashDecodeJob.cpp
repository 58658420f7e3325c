/*
 * Turns frame indices into pixels. run works through its list on a pool thread and posts the
 * results to the mailbox, while decode handles a single frame and can also be called directly,
 * without a job. decode looks in the shared cache first, then picks a decoder by the kind of
 * source, and stores the result if caching is on. Failure is expressed as a null frame throughout,
 * so callers test isNull.
 */
#include "VFlashDecodeJob.h"

#include "VFlashFrameCache.h"
#include "VFlashMailbox.h"
#include "VFlashMovieCursor.h"
#include "VFlashSource.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
const QString kFlashDecodeJobTag = QStringLiteral("FlashView:");
}

VFlashDecodeJob::VFlashDecodeJob(std::shared_ptr<const VFlashSource> source, std::shared_ptr<VFlashMovieCursor> cursor,
                                 std::shared_ptr<VFlashMailbox> mailbox, QVector<int> indices, FrameHandler onFrame,
                                 DoneHandler onDone, bool useCache)
    : m_source(std::move(source))
    , m_cursor(std::move(cursor))
    , m_mailbox(std::move(mailbox))
    , m_indices(std::move(indices))
    , m_onFrame(std::move(onFrame))
    , m_onDone(std::move(onDone))
    , m_useCache(useCache)
{
}

VFlashDecodeJob::~VFlashDecodeJob() = default;

void VFlashDecodeJob::run()
{
    for (int index : qAsConst(m_indices)) {
        // Asked before each frame, so closing the mailbox costs at most the frame being decoded.
        // The done handler is not posted in that case.
        if (!m_mailbox->isOpen())
            return;
        const VFlashDecodedFrame frame = decode(*m_source, index, m_cursor.get(), m_useCache);
        if (frame.isNull())
            qWarning().noquote() << kFlashDecodeJobTag << "frame" << index << "of" << m_source->location()
                                 << "cannot be decoded";
        // The pool deletes the job after run, possibly before the posted call is made, so the call
        // carries its own copies of handler and frame.
        m_mailbox->post([handler = m_onFrame, index, frame] { handler(index, frame); });
    }
    m_mailbox->post(m_onDone);
}

VFlashDecodedFrame VFlashDecodeJob::decode(const VFlashSource& source, int index, VFlashMovieCursor* cursor,
                                           bool useCache)
{
    if (index < 0 || index >= source.frameCount())
        return {};
    const VFlashFrame& info = source.frame(index);
    VFlashDecodedFrame frame;
    if (useCache && VFlashFrameCache::getInstance()->find(info.cacheKey, &frame))
        return frame;
    switch (source.kind()) {
    case VFlashSource::SpriteSheet:
        frame = decodeRawRgba(info.file, info.rect.width(), info.rect.height());
        break;
    case VFlashSource::ImageSequence:
        frame = decodeImageFile(info.file);
        break;
    case VFlashSource::Movie:
        // Without a cursor a movie frame stays null and counts as failed.
        if (cursor)
            frame = cursor->frameAt(index);
        break;
    }
    if (useCache)
        VFlashFrameCache::getInstance()->insert(info.cacheKey, frame);
    return frame;
}

VFlashDecodedFrame VFlashDecodeJob::decodeImageFile(const QString& file)
{
    QString refusal;
    if (!VFlashSource::pictureAllowed(file, &refusal)) {
        qWarning().noquote() << kFlashDecodeJobTag << file << "refused:" << refusal;
        return {};
    }
    QImageReader reader(file);
    const QSize size = reader.size();
    // The size is asked for before the pixels are read, so an oversized picture is turned down
    // before it is decoded. A file whose size cannot be told fails here too.
    if (!size.isValid() || size.width() > VFlashSource::kMaxCanvasSide || size.height() > VFlashSource::kMaxCanvasSide)
        return {};
    VFlashDecodedFrame frame;
    frame.image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return frame;
}

VFlashDecodedFrame VFlashDecodeJob::decodeRawRgba(const QString& file, int width, int height)
{
    // Widened before multiplying: 30000 x 30000 x 4 is 3,600,000,000, more than an int holds.
    const qint64 expected = qint64(width) * height * 4;
    QFile in(file);
    if (width <= 0 || height <= 0 || !in.open(QIODevice::ReadOnly) || in.size() != expected)
        return {};
    const QByteArray pixels = in.readAll();
    // A read can fall short of the reported size, and QImage would then read past the end of the
    // buffer.
    if (pixels.size() != expected)
        return {};
    const QImage raw(reinterpret_cast<const uchar*>(pixels.constData()), width, height, width * 4,
                     QImage::Format_RGBA8888);
    VFlashDecodedFrame frame;
    // The conversion copies: the image must not keep pointing into `pixels`.
    frame.image = raw.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return frame;
}
