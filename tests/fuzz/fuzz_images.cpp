// A downloaded picture or movie frame file through every decoder of ours:
// the guarded picture loader (whole and fitted), the frame reader, the MP4
// reader and the movie-to-sprite-sheet layer. What they hand out must keep
// within the sizes they promise.

#include "FuzzSupport.h"
#include "SpriteSheetVo.h"
#include "VAnimatedImageFrameSource.h"
#include "VideoMovieUtils.h"
#include "VImageLoader.h"
#include "VMp4FrameSource.h"

#include <QEventLoop>
#include <QImage>
#include <QSize>

#include <memory>

namespace {
constexpr int kFramesRead = 8;
const QSize kFit(48, 32);

// A null image means the loader refused the file, which is a valid outcome. The side and pixel
// limits are tested separately, because a picture can keep both sides within bounds and still hold
// too many pixels; the product is taken in 64 bits so that it cannot overflow.
void loadPicture(const QString& file)
{
    const QImage whole = VImageLoader::load(file, QSize());
    if (!whole.isNull()
        && (whole.width() > VImageLoader::kMaxSide || whole.height() > VImageLoader::kMaxSide
            || qint64(whole.width()) * whole.height() > VImageLoader::kMaxPixels))
        CvFuzz::fail("the picture loader handed out a picture over its limits");
    VImageLoader::load(file, kFit);
}

void readFrames(const QString& file)
{
    int count = 0;
    const auto onFrame = [&count](const QImage& frame, int) {
        if (frame.width() > VideoMovieUtils::kMaxCanvasSide || frame.height() > VideoMovieUtils::kMaxCanvasSide)
            CvFuzz::fail("a frame is larger than the canvas limit");
        // True for the first seven frames and false on the eighth.
        return ++count < kFramesRead;
    };
    VAnimatedImageFrameSource::decode(file, onFrame);
    // The callback holds count by reference, so without this reset the second decoder would start
    // from the first one's total and could get false on its first frame.
    count = 0;
    VMp4FrameSource::decode(file, onFrame);
}

// Runs the conversion to its end by waiting in a local event loop. The callback hands the sheet
// over to made, which deletes it, and a null sheet means the file gave none.
void makeSheet(const QString& file, bool trimmed)
{
    const QString folder = CvFuzz::freshFolder(CvFuzz::scratchPath(QStringLiteral("frames")));
    QObject receiver;
    QEventLoop loop;
    std::unique_ptr<SpriteSheetVo> made;
    VideoMovieUtils::convertMovieFileToPngs(&receiver, QStringLiteral("webp2png"), file, folder, trimmed,
                                            [&made, &loop](SpriteSheetVo* sheet) {
                                                made.reset(sheet);
                                                loop.quit();
                                            });
    // A quit() before exec() has no effect, so the callback has to arrive while this loop runs,
    // for a failed conversion too.
    loop.exec();
    if (!made)
        return;
    if (made->frames.size() > VideoMovieUtils::kMaxFrames)
        CvFuzz::fail("the sheet holds more frames than the limit");
    // Reads the sheet back from the folder with the same trimmed flag; the result is owned here
    // and must have as many frames as the one handed out.
    SpriteSheetVo* again = nullptr;
    VideoMovieUtils::getSpriteSheet(folder, again, trimmed);
    const std::unique_ptr<SpriteSheetVo> reread(again);
    if (!reread || reread->frames.size() != made->frames.size())
        CvFuzz::fail("a sheet just made does not read back");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app(true);
    const QString file = CvFuzz::scratchPath(QStringLiteral("picture"));
    CvFuzz::writeFile(file, CvFuzz::bytesOf(data, size));
    loadPicture(file);
    readFrames(file);
    makeSheet(file, false);
    makeSheet(file, true);
    return 0;
}
