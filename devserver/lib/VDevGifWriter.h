#pragma once

#include <QByteArray>
#include <QList>

class QImage;

// Animated GIFs for the local server's pictures: every frame is mapped onto
// one fixed palette (the 216 web colours, alpha below half transparent) and
// LZW-packed; the movie loops for ever.
namespace VDevGifWriter {
// Frames of one size; delay in hundredths of a second per frame.
QByteArray encode(const QList<QImage>& frames, int delayCs);
} // namespace VDevGifWriter
