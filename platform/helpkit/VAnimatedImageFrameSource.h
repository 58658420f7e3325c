#pragma once

#include <functional>

class QImage;
class QString;

// Reads the frames of a picture file through Qt's image plugins: animated
// WebP and GIF frame by frame, a still picture as one frame.
class VAnimatedImageFrameSource
{
public:
    // Same contract as VMp4FrameSource::decode.
    static int decode(const QString& path, const std::function<bool(const QImage&, int)>& onFrame,
                      QString* error = nullptr);
};
