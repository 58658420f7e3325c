#pragma once

#include "MyAudio.h"
#include "VPlaybackHost.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// Plays one media source on a thread of its own: video frames reach the GUI
// as images, the sound goes to MyAudio, and the source loops at its end.
// Network urls are opened with a protocol whitelist: http and https (plus
// rtsp for an rtsp url); a bare absolute path plays a local file. The
// decoding itself is the playback module's (VPlaybackHost).
class FFPlayer
    : public QThread
    , private VPlaybackHost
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
    void sltStartPending();

    QString url() const override { return m_url; }
    QString protocols() const override { return protocolWhitelist(m_url); }
    bool stopRequested() const override { return m_stop; }
    bool paused() const override { return m_pause; }
    bool takeSeek(int& pos, int& base) override;
    VPlaybackOutput& output() override { return m_audio; }
    void reportTotalTime(qint64 ms) override;
    void reportCurrentTime(qint64 ms, bool announce) override;
    void showPicture(const QImage& image) override;

    QString m_url;
    std::atomic<bool> m_stop { true };
    std::atomic<bool> m_pause { false };
    MyAudio m_audio;
    std::atomic<qint64> m_totalTime { 0 };
    std::atomic<qint64> m_currentTime { 0 };

    // The last seek asked for by the GUI thread.
    QMutex m_seekMutex;
    bool m_seekPending = false;
    int m_seekPos = 0;
    int m_seekBase = 0;

    QString m_pendingUrl;
    bool m_hasPending = false;
};
