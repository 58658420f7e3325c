#pragma once

#include <QRect>
#include <QString>

// One frame of an animation as found on disk.
struct VFlashFrame
{
    // The image file (the movie itself for GIF/WebP frames).
    QString file;
    // Place on the canvas; null = centre the decoded image on the canvas.
    QRect rect;
    // Display time; 0 = take the decoded frame's own delay.
    int delayMs = 0;
    // Identifies the decoded pixels in the frame cache.
    QString cacheKey;
};
