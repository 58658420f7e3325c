/*
 * Puts the TRTC cloud interface in front of a simulated engine and owns the parts behind it. The
 * engine keeps references to the worker, the callback hub, the render hub and the log, so these
 * siblings have to outlive it. Simulator code enters through schedule() and scheduleAndWait(),
 * which carry a task to the engine instead of exposing it. The engine takes no lock around its
 * state, so a task on the engine thread is the way to read or change it. Latency and the two
 * volumes are atomics outside that queue.
 */
#pragma once

#include "ITRTCCloud.h"

#include <atomic>
#include <functional>
#include <memory>

class VTrtcCallbackHub;
class VTrtcDeviceManager;
class VTrtcEngine;
class VTrtcLogFile;
class VTrtcPresence;
class VTrtcRenderHub;
class VTrtcWorker;

// The cloud of the local engine. Calls copy their input and post the work to
// the engine thread with one common delay (the simulated latency), so answers
// keep the call order. Render callbacks and remote views change at once.
class VTrtcCloud : public liteav::ITRTCCloud
{
public:
    VTrtcCloud();
    // Has to be defined where the forward-declared parts are complete types, because the
    // unique_ptr members need their destructors there.
    ~VTrtcCloud() override;
    // The engine holds references to the other members of this very object, so a copy could not
    // share or rebuild them by copying members.
    VTrtcCloud(const VTrtcCloud&) = delete;
    VTrtcCloud& operator=(const VTrtcCloud&) = delete;

    static VTrtcCloud* shared();
    static void destroyShared();

    void addCallback(liteav::ITRTCCloudCallback* callback) override;
    void removeCallback(liteav::ITRTCCloudCallback* callback) override;

    void enterRoom(const liteav::TRTCParams& param, liteav::TRTCAppScene scene) override;
    void exitRoom() override;
    void switchRole(liteav::TRTCRoleType role) override;
    void connectOtherRoom(const char* param) override;
    void disconnectOtherRoom() override;

    void startLocalPreview(liteav::TXView view) override;
    void stopLocalPreview() override;
    void setLocalRenderParams(const liteav::TRTCRenderParams& params) override;
    void setVideoEncoderParam(const liteav::TRTCVideoEncParam& param) override;
    void setVideoEncoderMirror(bool mirror) override;
    void setVideoEncoderRotation(liteav::TRTCVideoRotation rotation) override;
    void setNetworkQosParam(const liteav::TRTCNetworkQosParam& param) override;
    void enableSmallVideoStream(bool enable, const liteav::TRTCVideoEncParam& smallVideoEncParam) override;
    int setLocalVideoRenderCallback(liteav::TRTCVideoPixelFormat pixelFormat, liteav::TRTCVideoBufferType bufferType,
                                    liteav::ITRTCVideoRenderCallback* callback) override;

    void startRemoteView(const char* userId, liteav::TRTCVideoStreamType streamType, liteav::TXView view) override;
    void stopRemoteView(const char* userId, liteav::TRTCVideoStreamType streamType) override;
    void stopAllRemoteView() override;
    void setRemoteRenderParams(const char* userId, liteav::TRTCVideoStreamType streamType,
                               const liteav::TRTCRenderParams& params) override;
    int setRemoteVideoRenderCallback(const char* userId, liteav::TRTCVideoPixelFormat pixelFormat,
                                     liteav::TRTCVideoBufferType bufferType,
                                     liteav::ITRTCVideoRenderCallback* callback) override;

    void startLocalAudio(liteav::TRTCAudioQuality quality) override;
    void stopLocalAudio() override;
    void muteRemoteAudio(const char* userId, bool mute) override;
    void setAudioCaptureVolume(int volume) override;
    int getAudioCaptureVolume() override;
    void setAudioPlayoutVolume(int volume) override;
    int getAudioPlayoutVolume() override;
    void enableAudioVolumeEvaluation(uint32_t interval, bool enableVad) override;
    void startSystemAudioLoopback(const char* deviceName) override;
    void stopSystemAudioLoopback() override;
    void setSystemAudioLoopbackVolume(uint32_t volume) override;

    void setMixTranscodingConfig(liteav::TRTCTranscodingConfig* config) override;
    void startSpeedTest(uint32_t sdkAppId, const char* userId, const char* userSig) override;
    void stopSpeedTest() override;
    liteav::ITXDeviceManager* getDeviceManager() override;
    const char* getSDKVersion() override;
    void setLogDirPath(const char* path) override;
    void callExperimentalAPI(const char* jsonStr) override;

    void setLocalViewFillMode(liteav::TRTCVideoFillMode mode) override;
    void setRemoteViewFillMode(const char* userId, liteav::TRTCVideoFillMode mode) override;
    void setLocalViewMirror(bool mirror) override;

    // Engine access for VTrtcSimulator, in order with the calls above.
    using EngineTask = std::function<void(VTrtcEngine&)>;
    // The engine reference is meant for use inside the task only; keeping it for later would
    // bypass the order of the queue.
    void schedule(EngineTask task);
    // The task belongs on the engine thread, so a caller already on that thread would be waiting
    // for itself; isEngineThread() tells this case apart.
    bool scheduleAndWait(EngineTask task, int timeoutMs);
    void setLatency(int ms);
    int latency() const;
    bool isEngineThread() const;

private:
    void seedFromEnvironment();
    void startPresence();

    // Declaration order matters: members are destroyed from the last to the first, so m_engine
    // goes before the worker, hubs and log it refers to. Tasks queued on the worker capture the
    // engine, so none may run once it is gone.
    std::unique_ptr<VTrtcLogFile> m_log;
    std::unique_ptr<VTrtcCallbackHub> m_callbacks;
    std::unique_ptr<VTrtcRenderHub> m_renders;
    std::unique_ptr<VTrtcDeviceManager> m_devices;
    std::unique_ptr<VTrtcWorker> m_worker;
    std::unique_ptr<VTrtcEngine> m_engine;
    // A raw pointer, unlike the parts above, so destroying the members does not delete it.
    VTrtcPresence* m_presence = nullptr; // on the application's thread
    // Atomic, so one thread can set it while another reads it without a lock; 20 ms applies until
    // setLatency() changes it.
    std::atomic<int> m_latency { 20 };
    std::atomic<int> m_captureVolume { 100 };
    std::atomic<int> m_playoutVolume { 100 };
};
