#pragma once

#include <QtGlobal>

class QImage;
class QString;

// The sound output a run writes to (MyAudio).
class VPlaybackOutput
{
public:
    virtual void init(int sampleRate, int channelCount) = 0;
    virtual void start() = 0;
    virtual int bytesFree(bool& idle) = 0;
    virtual bool write(const char* data, int length) = 0;
    virtual void stop() = 0;
    virtual bool isOpen() const = 0;

protected:
    ~VPlaybackOutput() = default;
};

// What one decode run of FFPlayer reads and reports, seen from the playback
// module (libcv_ffplayback.so), which FFPlayer loads at its first run so
// that FFmpeg is mapped only once something plays.
class VPlaybackHost
{
public:
    virtual QString url() const = 0;
    // The protocols the url may use, empty when its scheme is refused.
    virtual QString protocols() const = 0;
    virtual bool stopRequested() const = 0;
    virtual bool paused() const = 0;
    // The last seek asked for since the previous call, false when none.
    virtual bool takeSeek(int& pos, int& base) = 0;
    virtual VPlaybackOutput& output() = 0;
    virtual void reportTotalTime(qint64 ms) = 0;
    // Stores the time of the picture or sound just decoded; announce emits it.
    virtual void reportCurrentTime(qint64 ms, bool announce) = 0;
    virtual void showPicture(const QImage& image) = 0;

protected:
    ~VPlaybackHost() = default;
};

// The module's entry point: one whole run, from the open to the release.
using VPlaybackRunFunction = void (*)(VPlaybackHost& host);
constexpr const char* kPlaybackRunSymbol = "cvPlaybackRun";
constexpr const char* kPlaybackModule = "libcv_ffplayback.so";
