#pragma once

#include <QString>

// Writes small MP4 files for the local players: MPEG-4 video of a moving
// bar (25 frames a second) and, with audioChannels > 0, an AAC tone with
// that many channels (6: 5.1). The index comes first, so the file plays
// while it streams.
class VDevMovieWriter
{
public:
    struct Options
    {
        int seconds = 3;
        int width = 320;
        int height = 180;
        int audioChannels = 2;
        int sampleRate = 44100;
    };

    static bool write(const QString& path, const Options& options);
    static bool write(const QString& path) { return write(path, Options()); }
};
