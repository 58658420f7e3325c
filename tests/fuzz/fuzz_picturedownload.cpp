// Bytes that arrive as a downloaded picture, through the path every download
// takes: the header guard, the loader's decode on a pool thread (its promise
// settled through the event loop, as a window's continuation is), the save
// of the checked bytes, and the saved file shown again by the animation
// player. The loader never decodes what the guard refuses, never on this
// thread, never beyond its limits; the player never opens what its own guard
// refuses.

#include "FuzzSupport.h"
#include "KxPromiseError.h"
#include "VFlashDecodeJob.h"
#include "VFlashFrameCache.h"
#include "VFlashMovieCursor.h"
#include "VFlashSource.h"
#include "VImageLoader.h"
#include "VPictureGuard.h"

#include <QEventLoop>
#include <QImage>
#include <QSize>
#include <QThread>
#include <QtPromise>

#include <memory>

namespace {
const QString kPictureName = QStringLiteral("gift");
constexpr int kFramesShown = 4;

struct Decoded
{
    bool ok = false;
    QImage image;
    QString reason;
};

// Waits in an event loop for the loader's promise, as the GUI thread would.
Decoded settle(const QtPromise::QPromise<QImage>& promise)
{
    QObject context;
    QEventLoop loop;
    auto out = std::make_shared<Decoded>();
    auto settled = std::make_shared<bool>(false);
    const auto done = [&loop, settled] {
        *settled = true;
        loop.quit();
    };
    promise
        .then(
            &context,
            [out, done](const QImage& image) {
                out->ok = true;
                out->image = image;
                done();
            },
            [out, done](const KxPromiseError& error) {
                out->reason = error.message();
                done();
            })
        .fail(&context, [out, done] {
            out->reason = QStringLiteral("rejected with another reason");
            done();
        });
    if (!*settled)
        loop.exec();
    return *out;
}

bool withinLimits(const QImage& image)
{
    return image.width() <= VImageLoader::kMaxSide && image.height() <= VImageLoader::kMaxSide
        && qint64(image.width()) * image.height() <= VImageLoader::kMaxPixels;
}

// The suffix a download is saved under, from its first bytes.
QString suffixOf(const QByteArray& bytes)
{
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xff\xd8"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    return QString();
}

void showInPlayer(const QString& folder, const QString& file)
{
    VFlashFrameCache::getInstance()->clear();
    const bool allowed = VFlashSource::pictureAllowed(file);
    const std::shared_ptr<const VFlashSource> source = VFlashSource::open(kPictureName, folder);
    if (!source)
        return;
    if (!allowed)
        CvFuzz::fail("the player opened a picture its guard refuses");
    if (source->frameCount() > VFlashSource::kMaxFrames)
        CvFuzz::fail("the animation holds more frames than the limit");
    std::unique_ptr<VFlashMovieCursor> cursor;
    if (source->kind() == VFlashSource::Movie && source->frameCount() > 0)
        cursor = std::make_unique<VFlashMovieCursor>(source->frame(0).file, source->frameCount());
    for (int i = 0; i < source->frameCount() && i < kFramesShown; ++i) {
        const VFlashDecodedFrame frame = VFlashDecodeJob::decode(*source, i, cursor.get());
        if (frame.image.width() > VFlashSource::kMaxCanvasSide || frame.image.height() > VFlashSource::kMaxCanvasSide)
            CvFuzz::fail("a shown frame is larger than the canvas limit");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app(true);
    const QByteArray bytes = CvFuzz::bytesOf(data, size);
    QString refusal;
    const bool guarded = VPictureGuard::checkData(bytes, VImageLoader::kMaxSide, VImageLoader::kMaxPixels, &refusal);
    const Decoded downloaded = settle(VImageLoader::loadDataAsync(bytes, QSize()));
    if (!guarded && (downloaded.ok || downloaded.reason != refusal))
        CvFuzz::fail("the loader went past a picture the guard refuses");
    if (!downloaded.ok)
        return 0;
    if (!withinLimits(downloaded.image))
        CvFuzz::fail("the loader handed out a picture over its limits");
    if (VImageLoader::lastDecodingThread() == QThread::currentThread())
        CvFuzz::fail("a download was decoded on the calling thread");

    // Saved as checked, then shown from the file.
    const QString suffix = suffixOf(bytes);
    const QString folder = CvFuzz::freshFolder(CvFuzz::scratchPath(QStringLiteral("shown")));
    const QString file
        = folder + QLatin1Char('/') + kPictureName + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    if (!CvFuzz::writeFile(file, bytes))
        CvFuzz::fail("the checked picture was not saved");
    // A label decodes the saved file as the download was decoded (the same
    // reader on a device), so only the player's own path is taken here: a
    // picture near the loader's pixel limit costs seconds per decode.
    if (!suffix.isEmpty())
        showInPlayer(folder, file);
    return 0;
}
