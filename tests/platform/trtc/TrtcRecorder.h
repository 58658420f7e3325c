#pragma once

// Test helpers: record cloud events and rendered frames from the engine's
// threads, for reading on the test thread.

#include "ITRTCCloud.h"
#include "VTrtcSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QVector>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

inline bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

class TrtcRecorder : public liteav::ITRTCCloudCallback
{
public:
    struct Event
    {
        QString name;
        QString userId;
        int code = 0;
        QString text;
        int count = 0; // volume entries, speed-test finished count
        int total = 0;
        bool offGuiThread = false;
        bool insideCall = false;
        qint64 atMs = 0;
    };

    // Set by a test around a cloud call to see whether an answer comes inside it.
    std::atomic<bool> insideCall { false };

    TrtcRecorder() { m_clock.start(); }

    // A deep copy: the engine thread keeps appending.
    QVector<Event> events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return QVector<Event>(m_events.begin(), m_events.end());
    }
    QVector<Event> events(const QString& name) const
    {
        QVector<Event> found;
        for (const Event& e : events())
            if (e.name == name)
                found << e;
        return found;
    }
    int count(const QString& name) const { return events(name).size(); }
    Event last(const QString& name) const
    {
        const QVector<Event> found = events(name);
        return found.isEmpty() ? Event() : found.last();
    }
    // Names in arrival order, optionally only those about userId.
    QStringList names(const QString& userId = QString()) const
    {
        QStringList list;
        for (const Event& e : events())
            if (userId.isNull() || e.userId == userId)
                list << e.name;
        return list;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }

    // From now on the engine thread stays inside each onDeviceChange callback
    // until release() (10 s at most), so nothing posted after it is handled
    // meanwhile.
    void holdOnDeviceChange()
    {
        std::lock_guard<std::mutex> lock(m_holdMutex);
        m_hold = true;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_holdMutex);
            m_hold = false;
        }
        m_released.notify_all();
    }

    void onError(liteav::TXLiteAVError code, const char* msg, void*) override { add("onError", nullptr, code, msg); }
    void onWarning(liteav::TXLiteAVWarning code, const char* msg, void*) override
    {
        add("onWarning", nullptr, code, msg);
    }
    void onEnterRoom(int result) override { add("onEnterRoom", nullptr, result); }
    void onExitRoom(int reason) override { add("onExitRoom", nullptr, reason); }
    void onSwitchRole(liteav::TXLiteAVError code, const char* msg) override { add("onSwitchRole", nullptr, code, msg); }
    void onConnectOtherRoom(const char* userId, liteav::TXLiteAVError code, const char* msg) override
    {
        add("onConnectOtherRoom", userId, code, msg);
    }
    void onDisconnectOtherRoom(liteav::TXLiteAVError code, const char* msg) override
    {
        add("onDisconnectOtherRoom", nullptr, code, msg);
    }
    void onRemoteUserEnterRoom(const char* userId) override { add("onRemoteUserEnterRoom", userId); }
    void onRemoteUserLeaveRoom(const char* userId, int reason) override
    {
        add("onRemoteUserLeaveRoom", userId, reason);
    }
    void onUserVideoAvailable(const char* userId, bool available) override
    {
        add("onUserVideoAvailable", userId, available ? 1 : 0);
    }
    void onFirstVideoFrame(const char* userId, liteav::TRTCVideoStreamType, int w, int h) override
    {
        Event e = make("onFirstVideoFrame", userId, 0, nullptr);
        e.count = w;
        e.total = h;
        push(e);
    }
    void onConnectionLost() override { add("onConnectionLost"); }
    void onTryToReconnect() override { add("onTryToReconnect"); }
    void onConnectionRecovery() override { add("onConnectionRecovery"); }
    void onCameraDidReady() override { add("onCameraDidReady"); }
    void onUserVoiceVolume(liteav::TRTCVolumeInfo* volumes, uint32_t count, uint32_t total) override
    {
        Event e = make("onUserVoiceVolume", nullptr, 0, nullptr);
        QStringList ids;
        for (uint32_t i = 0; i < count; ++i)
            ids << QString::fromUtf8(volumes[i].userId ? volumes[i].userId : "(null)");
        e.text = ids.join(QLatin1Char(','));
        e.count = int(count);
        e.total = int(total);
        push(e);
    }
    void onDeviceChange(const char* deviceId, liteav::TXMediaDeviceType type, liteav::TXMediaDeviceState state) override
    {
        Event e = make("onDeviceChange", deviceId, state, nullptr);
        e.count = type;
        push(e);
        std::unique_lock<std::mutex> lock(m_holdMutex);
        m_released.wait_for(lock, std::chrono::seconds(10), [this] { return !m_hold; });
    }
    void onSetMixTranscodingConfig(int err, const char* msg) override
    {
        add("onSetMixTranscodingConfig", nullptr, err, msg);
    }
    void onUserEnter(const char* userId) override { add("onUserEnter", userId); }
    void onUserExit(const char* userId, int reason) override { add("onUserExit", userId, reason); }
    void onSpeedTest(const liteav::TRTCSpeedTestResult& result, uint32_t finished, uint32_t total) override
    {
        Event e = make("onSpeedTest", nullptr, result.quality, result.ip);
        e.count = int(finished);
        e.total = int(total);
        push(e);
    }

private:
    Event make(const char* name, const char* userId, int code, const char* text) const
    {
        Event e;
        e.name = QLatin1String(name);
        e.userId = QString::fromUtf8(userId ? userId : "");
        e.code = code;
        e.text = QString::fromUtf8(text ? text : "");
        e.offGuiThread = !onGuiThread();
        e.insideCall = insideCall;
        e.atMs = m_clock.elapsed();
        return e;
    }
    void add(const char* name, const char* userId = nullptr, int code = 0, const char* text = nullptr)
    {
        push(make(name, userId, code, text));
    }
    void push(const Event& e)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(e);
    }

    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    QElapsedTimer m_clock;
    std::mutex m_holdMutex;
    std::condition_variable m_released;
    bool m_hold = false;
};

class FrameRecorder : public liteav::ITRTCVideoRenderCallback
{
public:
    struct Frame
    {
        QString userId;
        int streamType = -1;
        int bufferType = -1;
        int videoFormat = -1;
        uint32_t length = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint64_t timestamp = 0;
        qint64 counter = -1;
        uint checksum = 0;
        bool hasData = false;
        bool offGuiThread = false;
    };

    void onRenderVideoFrame(const char* userId, liteav::TRTCVideoStreamType type,
                            liteav::TRTCVideoFrame* frame) override
    {
        Frame f;
        f.userId = QString::fromUtf8(userId ? userId : "(null)");
        f.streamType = type;
        f.offGuiThread = !onGuiThread();
        if (frame) {
            f.bufferType = frame->bufferType;
            f.videoFormat = frame->videoFormat;
            f.length = frame->length;
            f.width = frame->width;
            f.height = frame->height;
            f.timestamp = frame->timestamp;
            f.hasData = frame->data != nullptr;
            f.counter = VTrtcSimulator::frameCounterOf(*frame);
            if (frame->data)
                f.checksum = qHashBits(frame->data, frame->length);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(f);
    }

    QVector<Frame> frames() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return QVector<Frame>(m_frames.begin(), m_frames.end());
    }
    int count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_frames.size());
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.clear();
    }

    QVector<qint64> timestamps() const
    {
        QVector<qint64> stamps;
        for (const Frame& frame : frames())
            stamps << qint64(frame.timestamp);
        return stamps;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Frame> m_frames;
};

// Pictures of one stream rendered into their own recorder, used as the
// engine's clock. The engine runs its tasks in due order and schedules each
// picture a frame period after the previous one (or at once when late), so
// once periods + 2 more have come, every task due within `periods` frame
// periods of the call has run: the next picture of any other stream too.
class FrameClock : public FrameRecorder
{
public:
    void startLocal(liteav::ITRTCCloud* cloud)
    {
        cloud->setLocalVideoRenderCallback(liteav::TRTCVideoPixelFormat_BGRA32, liteav::TRTCVideoBufferType_Buffer,
                                           this);
        cloud->startLocalPreview(nullptr);
    }
    void startRemote(liteav::ITRTCCloud* cloud, const char* userId)
    {
        cloud->setRemoteVideoRenderCallback(userId, liteav::TRTCVideoPixelFormat_BGRA32,
                                            liteav::TRTCVideoBufferType_Buffer, this);
        cloud->startRemoteView(userId, liteav::TRTCVideoStreamTypeBig, nullptr);
    }
    bool pass(int periods) const
    {
        const int target = count() + periods + 2;
        return QTest::qWaitFor([this, target] { return count() >= target; }, 10000);
    }
};

// Mean spacing of the last `count` stamps, 0 while there are fewer. A busy
// machine can stretch it but, with the engine's scheduling, not shrink it
// below (count - 2) / (count - 1) of the period.
inline double meanSpacing(const QVector<qint64>& stamps, int count)
{
    if (count < 2 || stamps.size() < count)
        return 0;
    return double(stamps.last() - stamps.at(stamps.size() - count)) / (count - 1);
}

// A valid room entry; the texts point into the given strings.
inline liteav::TRTCParams roomParams(const QByteArray& userId, const QByteArray& userSig, uint32_t roomId = 1001,
                                     uint32_t sdkAppId = 1400000001)
{
    liteav::TRTCParams params;
    params.sdkAppId = sdkAppId;
    params.userId = userId.constData();
    params.userSig = userSig.constData();
    params.roomId = roomId;
    params.role = liteav::TRTCRoleAudience;
    return params;
}
