#pragma once

#include "MyAudio.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

// Plays one media source on a thread of its own: video frames reach the GUI
// as images, the sound goes to MyAudio, and the source loops at its end.
// Network urls are opened with a protocol whitelist: http and https (plus
// rtsp for an rtsp url); a bare absolute path plays a local file.
class FFPlayer : public QThread
{
    Q_OBJECT

public:
    FFPlayer();
    // Stops the run and waits for the thread.
    ~FFPlayer() override;

    // Starts url; while an earlier run is still ending, the new url starts
    // once that run has finished (nothing waits for it here).
    void startPlay(const QString& url);
    // Sets the stop flag; the run ends after its current step, open and probe
    // included.
    void stopPlay();
    // True while the stop flag is clear.
    bool isRunning() const { return !m_stop || m_hasPending; }

    // The protocols url may use, empty when its scheme is not allowed.
    static QString protocolWhitelist(const QString& url);

    MyAudio& audio() { return m_audio; }
    qint64 totalTime() const { return m_totalTime; }

signals:
    void sig_GetOneFrame(QImage image);
    void sigSetTotalTime(qlonglong iTime);
    void sigSetCurrentTime(qlonglong iTime);

public slots:
    void sltPlay(bool isPlay);
    // Applied by the decode thread before its next read, so the GUI thread
    // never waits on a read in progress.
    void sltSeek(int pos, int base);

protected:
    void run() override;

private:
    static int interruptCallback(void* opaque);
    void sltStartPending();

    bool openSource();
    bool openVideo();
    void openAudio();
    void decodeLoop();
    bool waitForAudioRoom();
    int pauseAfter(bool video, bool afterVideo) const;
    void readPacket(AVPacket* packet, bool& lastWasVideo);
    void decodeVideo(AVPacket* packet);
    void decodeAudio(AVPacket* packet);
    void emitPicture(AVFrame* frame);
    qint64 frameTimeMs(const AVFrame* frame, int streamIndex) const;
    void applySeek();
    void seekTo(int pos, int base);
    bool seekStream(int streamIndex, int pos, int base, double fraction, const char* const* failureLines);
    void flushDecoder(int streamIndex);
    void releaseRun();

    QString m_url;
    std::atomic<bool> m_stop{true};
    std::atomic<bool> m_pause{false};
    MyAudio m_audio;
    std::atomic<qint64> m_totalTime{0};
    std::atomic<qint64> m_currentTime{0};
    AVFormatContext* m_formatContext = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    QMutex m_mutex;
    bool m_reading = false;
    int m_interruptCount = 0;

    // Decode-thread state of one run.
    AVCodecContext* m_videoCodec = nullptr;
    AVCodecContext* m_audioCodec = nullptr;
    AVFrame* m_frame = nullptr;
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    QImage m_picture;   // the reused BGRA target
    std::vector<char> m_pcm;
    bool m_withAudio = false;

    // The last seek asked for by the GUI thread.
    QMutex m_seekMutex;
    bool m_seekPending = false;
    int m_seekPos = 0;
    int m_seekBase = 0;

    QString m_pendingUrl;
    bool m_hasPending = false;
};
