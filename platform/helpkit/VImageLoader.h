#pragma once

#include <QImage>

class QSize;
class QString;

// Decodes picture files (also ":/" resources) with guards against huge pictures.
class VImageLoader
{
public:
    static constexpr int kMaxSide = 10000;
    static constexpr qint64 kMaxPixels = 40000000;

    // The decoded picture, scaled at decode time to fit `fitSize` when that is
    // valid and not empty; null on failure, with the cause in *reason.
    static QImage load(const QString& path, const QSize& fitSize, QString* reason = nullptr);
};
