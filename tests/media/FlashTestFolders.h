#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

// A frame-animation folder of `frames` 16 x 16 PNG pictures, each its own colour.
inline bool writeFrameSequence(const QString& folder, int frames)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 1; i <= frames; ++i) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(i * 40, 200, 200));
        if (!image.save(QStringLiteral("%1/frame_%2.png").arg(folder).arg(i)))
            return false;
    }
    return true;
}
