#pragma once

#include <functional>

class QImage;
class QString;

// Decodes the video track of an MP4 file (local file only) into RGBA frames.
class VMp4FrameSource
{
public:
    // Hands each frame with its display time in ms to onFrame until onFrame
    // returns false or the file ends. Returns the number of frames handed on,
    // or -1 when the file cannot be opened or decoded (cause in *error).
    static int decode(const QString& path, const std::function<bool(const QImage&, int)>& onFrame,
                      QString* error = nullptr);
};
