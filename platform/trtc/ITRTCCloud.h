#pragma once

#include "ITRTCCloudCallback.h"
#include "ITRTCVideoRenderCallback.h"
#include "ITXDeviceCollection.h"
#include "ITXDeviceInfo.h"
#include "ITXDeviceManager.h"
#include "TRTCTypeDef.h"
#include "TXLiteAVCode.h"

#include <functional>

namespace liteav {

// The real-time audio/video cloud. Calls return at once; their answers come
// through ITRTCCloudCallback on the engine's worker thread, in call order.
// Texts and records passed in are copied before the call returns.
class ITRTCCloud
{
protected:
    virtual ~ITRTCCloud() { }

public:
    virtual void addCallback(ITRTCCloudCallback* callback) = 0;
    // After it returns the callback is never called again.
    virtual void removeCallback(ITRTCCloudCallback* callback) = 0;

    // Rooms and roles
    virtual void enterRoom(const TRTCParams& param, TRTCAppScene scene) = 0;
    virtual void exitRoom() = 0;
    virtual void switchRole(TRTCRoleType role) = 0;
    // param: {"roomId":<number>,"userId":"<id>"} (or "strRoomId":"<id>")
    virtual void connectOtherRoom(const char* param) = 0;
    virtual void disconnectOtherRoom() = 0;

    // Local video
    virtual void startLocalPreview(TXView view) = 0;
    virtual void stopLocalPreview() = 0;
    virtual void setLocalRenderParams(const TRTCRenderParams& params) = 0;
    virtual void setVideoEncoderParam(const TRTCVideoEncParam& param) = 0;
    virtual void setVideoEncoderMirror(bool mirror) = 0;
    virtual void setVideoEncoderRotation(TRTCVideoRotation rotation) = 0;
    virtual void setNetworkQosParam(const TRTCNetworkQosParam& param) = 0;
    virtual void enableSmallVideoStream(bool enable, const TRTCVideoEncParam& smallVideoEncParam) = 0;
    // Only BGRA32 in memory buffers; (any, any, null) removes. 0 on success.
    virtual int setLocalVideoRenderCallback(TRTCVideoPixelFormat pixelFormat, TRTCVideoBufferType bufferType,
                                            ITRTCVideoRenderCallback* callback)
        = 0;

    // Remote video
    virtual void startRemoteView(const char* userId, TRTCVideoStreamType streamType, TXView view) = 0;
    virtual void stopRemoteView(const char* userId, TRTCVideoStreamType streamType) = 0;
    virtual void stopAllRemoteView() = 0;
    virtual void setRemoteRenderParams(const char* userId, TRTCVideoStreamType streamType,
                                       const TRTCRenderParams& params)
        = 0;
    virtual int setRemoteVideoRenderCallback(const char* userId, TRTCVideoPixelFormat pixelFormat,
                                             TRTCVideoBufferType bufferType, ITRTCVideoRenderCallback* callback)
        = 0;

    // Audio
    virtual void startLocalAudio(TRTCAudioQuality quality) = 0;
    virtual void stopLocalAudio() = 0;
    virtual void muteRemoteAudio(const char* userId, bool mute) = 0;
    virtual void setAudioCaptureVolume(int volume) = 0;
    virtual int getAudioCaptureVolume() = 0;
    virtual void setAudioPlayoutVolume(int volume) = 0;
    virtual int getAudioPlayoutVolume() = 0;
    // interval in ms (0 turns the reports off, shorter than 100 counts as 100)
    virtual void enableAudioVolumeEvaluation(uint32_t interval, bool enableVad) = 0;
    // deviceName null: the whole system's sound
    virtual void startSystemAudioLoopback(const char* deviceName) = 0;
    virtual void stopSystemAudioLoopback() = 0;
    virtual void setSystemAudioLoopbackVolume(uint32_t volume) = 0;

    // Mixing, speed test, devices, misc
    // null stops the mixing
    virtual void setMixTranscodingConfig(TRTCTranscodingConfig* config) = 0;
    virtual void startSpeedTest(uint32_t sdkAppId, const char* userId, const char* userSig) = 0;
    virtual void stopSpeedTest() = 0;
    virtual ITXDeviceManager* getDeviceManager() = 0;
    // UTF-8, static
    virtual const char* getSDKVersion() = 0;
    // Creates the folder; the engine's log file goes there.
    virtual void setLogDirPath(const char* path) = 0;
    // {"api":"enableAudioAEC|enableAudioAGC|enableAudioANS","params":{"enable":1|0}}
    virtual void callExperimentalAPI(const char* jsonStr) = 0;

    // Legacy calls, still served.
    virtual void setLocalViewFillMode(TRTCVideoFillMode mode) = 0;
    virtual void setRemoteViewFillMode(const char* userId, TRTCVideoFillMode mode) = 0;
    virtual void setLocalViewMirror(bool mirror) = 0;
};

} // namespace liteav

// The process-wide cloud, created on first use; never null.
liteav::ITRTCCloud* getTRTCShareInstance();
// Stops every engine thread and frees the cloud; no callback runs after it
// returns. Safe to call more than once; a later getTRTCShareInstance() makes
// a new cloud. Ignored when called from the engine's own thread.
void destroyTRTCShareInstance();
// Called once, on the destroying thread, just before the shared cloud is
// freed, whoever frees it (also the exit routine), so that holders drop their
// pointer; a holder of a later cloud registers again. Returns an id for
// removeTRTCShareInstanceListener.
int addTRTCShareInstanceListener(std::function<void()> onDestroyed);
void removeTRTCShareInstanceListener(int id);
