#pragma once

#include "TRTCTypeDef.h"

#include <QColor>

#include <vector>

// A solid BGRA engine frame of one colour, as the engine hands them to a
// render callback.
struct CvSolidFrame
{
    std::vector<char> bytes;
    liteav::TRTCVideoFrame frame;

    CvSolidFrame(int width, int height, QRgb colour)
        : bytes(size_t(width) * size_t(height) * 4)
    {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = char(qBlue(colour));
            bytes[i + 1] = char(qGreen(colour));
            bytes[i + 2] = char(qRed(colour));
            bytes[i + 3] = char(0xff);
        }
        frame.videoFormat = liteav::TRTCVideoPixelFormat_BGRA32;
        frame.bufferType = liteav::TRTCVideoBufferType_Buffer;
        frame.data = bytes.data();
        frame.length = uint32_t(bytes.size());
        frame.width = uint32_t(width);
        frame.height = uint32_t(height);
    }
};
