#pragma once

#include "VFlashDecodedFrame.h"

#include <QString>

#include <memory>

class QMovie;

// Reads a GIF/WebP movie through QMovie, frame after frame, for one decoding
// thread at a time. Going back starts the movie over; going forward decodes
// the frames in between (a movie has no random access).
class VFlashMovieCursor
{
public:
    VFlashMovieCursor(const QString& file, int frameCount);
    ~VFlashMovieCursor();

    VFlashMovieCursor(const VFlashMovieCursor&) = delete;
    VFlashMovieCursor& operator=(const VFlashMovieCursor&) = delete;

    // The frame at index; a null frame when the movie has no such frame.
    VFlashDecodedFrame frameAt(int index);

private:
    bool restart();
    bool step(VFlashDecodedFrame* frame);

    QString m_file;
    int m_frameCount = 0;
    std::unique_ptr<QMovie> m_movie;
    // Index of the frame the next step returns.
    int m_next = 0;
};
