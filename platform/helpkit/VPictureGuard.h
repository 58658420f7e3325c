#pragma once

#include <QtGlobal>

class QByteArray;
class QIODevice;
class QString;

// Reads a picture's own headers before any decoder sees it, and refuses the
// files whose decoding would cost far more than their size: a GIF whose
// logical screen is beyond the limits (Qt draws every frame on a canvas of that
// size), a PNG whose IHDR is beyond them, a PNG chunk whose length runs past
// the data, a PNG chunk other than image data beyond kMaxChunkBytes (libpng
// holds those whole), or a WebP whose canvas (or single frame) is beyond the
// limits. Other formats pass; their decoders report their size.
class VPictureGuard
{
public:
    static constexpr qint64 kMaxChunkBytes = 16 * 1024 * 1024;

    // True when the picture may go to the decoder; false with the cause in
    // *reason. The device must be open and random access; its position is kept.
    static bool check(QIODevice* device, int maxSide, qint64 maxPixels, QString* reason = nullptr);
    static bool checkFile(const QString& path, int maxSide, qint64 maxPixels, QString* reason = nullptr);
    static bool checkData(const QByteArray& data, int maxSide, qint64 maxPixels, QString* reason = nullptr);
};
