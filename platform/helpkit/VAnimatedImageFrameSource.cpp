/*
 * Hands the frames of a picture file one at a time to a callback, with the delay the reader
 * reports, and returns their number or -1. The file has to pass VPictureGuard and the size checks
 * before the first frame is decoded.
 */
#include "VAnimatedImageFrameSource.h"

#include "VideoMovieUtils.h"
#include "VPictureGuard.h"

#include <QImage>
#include <QImageReader>

int VAnimatedImageFrameSource::decode(const QString& path, const std::function<bool(const QImage&, int)>& onFrame,
                                      QString* error)
{
    QString refusal;
    if (!VPictureGuard::checkFile(path, VideoMovieUtils::kMaxCanvasSide,
                                  qint64(VideoMovieUtils::kMaxCanvasSide) * VideoMovieUtils::kMaxCanvasSide,
                                  &refusal)) {
        if (error)
            *error = QStringLiteral("picture refused: ") + refusal;
        return -1;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) {
        if (error)
            *error = QStringLiteral("not a readable picture: ") + reader.errorString();
        return -1;
    }
    if (size.width() > VideoMovieUtils::kMaxCanvasSide || size.height() > VideoMovieUtils::kMaxCanvasSide) {
        if (error)
            *error = QStringLiteral("unsupported picture size");
        return -1;
    }
    // Not positive when the format cannot tell its frame count; canRead then decides whether to go
    // on.
    const int expected = reader.imageCount();
    int count = 0;
    QImage frame;
    while (reader.read(&frame)) {
        ++count;
        // The frame at which onFrame returns false is still counted, so stopping early is no
        // failure.
        if (!onFrame(frame, reader.nextImageDelay()))
            break;
        // A still picture ends after one frame.
        if (!reader.supportsAnimation() || (expected > 0 && count >= expected) || !reader.canRead())
            break;
    }
    if (count == 0 && error)
        *error = QStringLiteral("no frame decoded: ") + reader.errorString();
    return count > 0 ? count : -1;
}
