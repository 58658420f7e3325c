/*
 * Runs one playback at a time on its own thread, which hands the decoding to a function from the
 * playback module. The controlling thread steers it through atomic flags and a mutex-guarded seek;
 * results come back as signals. A start during a running playback is kept and resumed from the
 * finished signal.
 */
#include "FFPlayer.h"

#include "VSiblingModule.h"

#include <QDebug>
#include <QDir>
#include <QUrl>

FFPlayer::FFPlayer()
{
    // Queued, so the slot runs in the thread this object lives in and not in the ending worker.
    connect(this, &QThread::finished, this, &FFPlayer::sltStartPending, Qt::QueuedConnection);
}

FFPlayer::~FFPlayer()
{
    m_hasPending = false;
    m_stop = true;
    wait();
}

QString FFPlayer::protocolWhitelist(const QString& url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return QStringLiteral("http,https,tcp,tls");
    if (scheme == QLatin1String("rtsp"))
        return QStringLiteral("http,https,tcp,tls,rtsp,rtp,udp");
    if (scheme.isEmpty() && url.startsWith(QLatin1Char('/')) && QDir::isAbsolutePath(url))
        return QStringLiteral("file");
    return QString();
}

void FFPlayer::startPlay(const QString& url)
{
    if (QThread::isRunning()) {
        // The earlier run is ending (or told to now); go on once it has.
        m_pendingUrl = url;
        // A further call before the run ends overwrites the url, so only the latest one starts.
        m_hasPending = true;
        m_stop = true;
        return;
    }
    m_url = url;
    m_stop = false;
    m_pause = false;
    m_totalTime = 0;
    m_currentTime = 0;
    {
        // A seek left over from the previous source mustn't reach this one.
        QMutexLocker locker(&m_seekMutex);
        m_seekPending = false;
    }
    start();
}

void FFPlayer::sltStartPending()
{
    if (!m_hasPending)
        return;
    // finished() came from the thread's last steps: this wait is short.
    wait();
    m_hasPending = false;
    startPlay(m_pendingUrl);
}

void FFPlayer::stopPlay()
{
    // Otherwise the finished signal would start the waiting url after the stop.
    m_hasPending = false;
    m_stop = true;
}

void FFPlayer::sltPlay(bool isPlay)
{
    m_pause = !isPlay;
}

void FFPlayer::sltSeek(int pos, int base)
{
    QMutexLocker locker(&m_seekMutex);
    m_seekPending = true;
    m_seekPos = pos;
    m_seekBase = base;
}

// Hands out a request at most once; a newer sltSeek overwrites one not yet taken.
bool FFPlayer::takeSeek(int& pos, int& base)
{
    QMutexLocker locker(&m_seekMutex);
    if (!m_seekPending)
        return false;
    m_seekPending = false;
    pos = m_seekPos;
    base = m_seekBase;
    return true;
}

void FFPlayer::reportTotalTime(qint64 ms)
{
    m_totalTime = ms;
    emit sigSetTotalTime(ms);
}

void FFPlayer::reportCurrentTime(qint64 ms, bool announce)
{
    m_currentTime = ms;
    if (announce)
        emit sigSetCurrentTime(ms);
}

void FFPlayer::showPicture(const QImage& image)
{
    emit sig_GetOneFrame(image);
}

void FFPlayer::run()
{
    // FFmpeg comes with the playback module, loaded by the first run.
    static const auto playback
        = reinterpret_cast<VPlaybackRunFunction>(VSiblingModule::resolve(kPlaybackModule, kPlaybackRunSymbol));
    if (playback)
        playback(*this);
}
