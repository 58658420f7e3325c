#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace liteav {
struct TRTCVideoFrame;
}

// Control of the local engine behind getTRTCShareInstance(), for tests and
// demos; not part of the SDK interface. Each call acts on the shared cloud
// (creating it) and takes effect in order with the cloud's own calls.
// The environment variable CV_TRTC_REMOTE_USERS ("user" or "roomId:user",
// comma separated) adds users when the cloud is created.
class VTrtcSimulator
{
public:
    // A remote user of the simulated world, present in room roomId (0: in
    // every room). Users in the current room are announced at once, others
    // on the next entry.
    static void addRemoteUser(const QString& userId, bool video = true, bool audio = true, uint32_t roomId = 0);
    static void removeRemoteUser(const QString& userId);
    static void setRemoteVideo(const QString& userId, bool available);

    static void raiseError(int code, const QString& message);
    // A device (type 0 mic, 1 speaker, 2 camera) listed after the real ones
    // until it is removed or the cloud is destroyed.
    static void addDevice(int type, const QString& name, const QString& deviceId);
    // Takes a simulated device away and reports it (onDeviceChange, state 1).
    static void removeDevice(const QString& deviceId);
    static void raiseDeviceChange(const QString& deviceId, int type, int state);
    // The next startLocalPreview fails with onError(code) instead.
    static void failNextCameraStart(int code);
    // The next enterRoom is refused with onError(code) and onEnterRoom(code)
    // (code negative).
    static void failNextEnterRoom(int code);
    // The next enterRoom raises onError(code, message) (a local device, such
    // as -1302 for the microphone) and enters all the same.
    static void raiseErrorOnNextEnter(int code, const QString& message);
    // The next answer of this operation never comes; the operation is done.
    enum class Answer
    {
        EnterRoom,
        ExitRoom,
        SwitchRole
    };
    static void dropNextAnswer(Answer answer);
    // onConnectionLost and onTryToReconnect now, onConnectionRecovery after
    // recoverAfterMs (never when negative).
    static void loseConnection(int recoverAfterMs);

    // Delay of every answer in ms (default 20).
    static void setLatency(int ms);
    static int latency();

    // Read after every call made so far; empty / -1 / false on time-out.
    static QStringList remoteUsers();
    // Last enable value given to callExperimentalAPI for api
    // ("enableAudioAEC", ...): 1 or 0, -1 when never set.
    static int audioProcessing(const QString& api);
    static bool isMixing();
    // The engine's own view: in a room, whether or not it answered the entry.
    static bool isInRoom();
    // Waits until every call made so far has been handled.
    static bool sync(int timeoutMs = 2000);

    // The frame counter of a synthetic picture, -1 when it cannot carry one.
    static qint64 frameCounterOf(const liteav::TRTCVideoFrame& frame);
};
