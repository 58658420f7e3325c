#pragma once

#include <QByteArray>

// Small generated movies for the effect players: `frames` frames of
// width x height whose colour moves from frame to frame, 25 per second.
class VDevEffectMovies
{
public:
    // MPEG-4 video in an MP4 file; empty on failure.
    static QByteArray mp4(int frames, int width, int height);
    // An animated WebP; empty on failure.
    static QByteArray webp(int frames, int width, int height);
};
