// A downloaded animation file through the player's chain: unpacked into
// its folder, opened as an animation and a few frames decoded. Every frame
// must lie on the canvas and decode no larger than the canvas limit.

#include "FuzzSupport.h"
#include "VFlashDecodeJob.h"
#include "VFlashFrameCache.h"
#include "VFlashMovieCursor.h"
#include "VFlashSource.h"
#include "VFlashUnpacker.h"

#include <QRect>
#include <QSize>

#include <memory>

namespace {
const QString kAnimationName = QStringLiteral("gift");
constexpr int kFramesDecoded = 4;

// Checks the rectangles the source declares, before a frame is decoded. A null rectangle (width
// and height both 0) covers nothing and is passed over.
void checkPlacement(const VFlashSource& source)
{
    const QSize canvas = source.canvas();
    for (int i = 0; i < source.frameCount(); ++i) {
        const QRect rect = source.frame(i).rect;
        if (rect.isNull())
            continue;
        // The sums are made in 64 bits, since a position near the int limit plus a width would
        // overflow. On a canvas 100 wide, a frame at x 60 may be 40 wide (60 + 40 = 100) but not
        // 41.
        if (rect.x() < 0 || rect.y() < 0 || qint64(rect.x()) + rect.width() > canvas.width()
            || qint64(rect.y()) + rect.height() > canvas.height())
            CvFuzz::fail("a frame lies outside the animation's canvas");
    }
}

// For a movie one cursor is created up front and handed to each decode, which asks for the frames
// in rising order from 0; other kinds decode with a null cursor.
void decodeSome(const VFlashSource& source)
{
    std::unique_ptr<VFlashMovieCursor> cursor;
    if (source.kind() == VFlashSource::Movie && source.frameCount() > 0)
        cursor = std::make_unique<VFlashMovieCursor>(source.frame(0).file, source.frameCount());
    for (int i = 0; i < source.frameCount() && i < kFramesDecoded; ++i) {
        const VFlashDecodedFrame frame = VFlashDecodeJob::decode(source, i, cursor.get());
        // A frame that fails to decode as a null image measures 0 by 0 and passes; only oversized
        // output stops the run.
        if (frame.image.width() > VFlashSource::kMaxCanvasSide || frame.image.height() > VFlashSource::kMaxCanvasSide)
            CvFuzz::fail("a decoded frame is larger than the canvas limit");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app(true);
    // Each input uses the same animation name and folder, so frames cached for an earlier input
    // must not stand in for this one's.
    VFlashFrameCache::getInstance()->clear();
    const QString downloaded = CvFuzz::scratchPath(QStringLiteral("download.bin"));
    CvFuzz::writeFile(downloaded, CvFuzz::bytesOf(data, size));
    // Emptying the parent removes what the previous input unpacked; the animation's own folder
    // does not exist yet when install is called.
    const QString parent = CvFuzz::freshFolder(CvFuzz::scratchPath(QStringLiteral("flash")));
    const QString folder = parent + QLatin1Char('/') + kAnimationName;
    QString error;
    if (!VFlashUnpacker::install(downloaded, folder, kAnimationName, &error))
        return 0;
    const std::shared_ptr<const VFlashSource> source = VFlashSource::open(kAnimationName, folder, &error);
    if (!source)
        return 0;
    if (source->frameCount() > VFlashSource::kMaxFrames)
        CvFuzz::fail("the animation holds more frames than the limit");
    checkPlacement(*source);
    decodeSome(*source);
    return 0;
}
