#pragma once

#include <QImage>
#include <QMetaType>

// Pixels of one decoded frame (premultiplied ARGB32) and its own delay
// (0 when the file gives none).
struct VFlashDecodedFrame
{
    QImage image;
    int delayMs = 0;

    bool isNull() const { return image.isNull(); }
};

Q_DECLARE_METATYPE(VFlashDecodedFrame)
