/*
 * An observer interface made of virtual methods with empty bodies, so a listener overrides just
 * the events it needs. Objects are registered through ITRTCCloud::addCallback and receive the
 * answers to calls that return before their work is done. Pointers handed to a method are
 * borrowed, so an override that passes work to another thread has to copy what they point to
 * first. State shared with the thread that makes the calls needs its own locking, because the
 * events arrive on a different thread.
 */
#pragma once

#include "TRTCTypeDef.h"
#include "TXLiteAVCode.h"

namespace liteav {

// Events of the cloud. Every method has an empty default; they are called on
// the engine's worker thread, never inside the call that caused them. Texts
// are valid during the call only.
class ITRTCCloudCallback
{
public:
    // Public, so an implementation can be deleted through this type. VTrtcCallbackHub keeps plain
    // pointers and does not delete them, so remove a callback before it dies.
    virtual ~ITRTCCloudCallback() { }

    virtual void onError(TXLiteAVError errCode, const char* errMsg, void* extraInfo)
    {
        (void)errCode;
        (void)errMsg;
        (void)extraInfo;
    }
    virtual void onWarning(TXLiteAVWarning warningCode, const char* warningMsg, void* extraInfo)
    {
        (void)warningCode;
        (void)warningMsg;
        (void)extraInfo;
    }

    // result > 0: entered, elapsed milliseconds; result < 0: an error code.
    virtual void onEnterRoom(int result) { (void)result; }
    virtual void onExitRoom(int reason) { (void)reason; }
    virtual void onSwitchRole(TXLiteAVError errCode, const char* errMsg)
    {
        (void)errCode;
        (void)errMsg;
    }
    virtual void onConnectOtherRoom(const char* userId, TXLiteAVError errCode, const char* errMsg)
    {
        (void)userId;
        (void)errCode;
        (void)errMsg;
    }
    virtual void onDisconnectOtherRoom(TXLiteAVError errCode, const char* errMsg)
    {
        (void)errCode;
        (void)errMsg;
    }

    virtual void onRemoteUserEnterRoom(const char* userId) { (void)userId; }
    virtual void onRemoteUserLeaveRoom(const char* userId, int reason)
    {
        (void)userId;
        (void)reason;
    }
    virtual void onUserVideoAvailable(const char* userId, bool available)
    {
        (void)userId;
        (void)available;
    }
    virtual void onUserAudioAvailable(const char* userId, bool available)
    {
        (void)userId;
        (void)available;
    }
    virtual void onFirstVideoFrame(const char* userId, TRTCVideoStreamType streamType, int width, int height)
    {
        (void)userId;
        (void)streamType;
        (void)width;
        (void)height;
    }
    virtual void onSendFirstLocalVideoFrame(TRTCVideoStreamType streamType) { (void)streamType; }

    // remoteQuality points to the first of remoteQualityCount entries. Copying an entry copies its
    // userId pointer and not the text, so keep the text separately.
    virtual void onNetworkQuality(TRTCQualityInfo localQuality, TRTCQualityInfo* remoteQuality,
                                  uint32_t remoteQualityCount)
    {
        (void)localQuality;
        (void)remoteQuality;
        (void)remoteQualityCount;
    }
    // The record holds numbers and no pointers, so a plain copy of it can be kept.
    virtual void onStatistics(const TRTCStatistics& statistics) { (void)statistics; }

    virtual void onConnectionLost() { }
    virtual void onTryToReconnect() { }
    virtual void onConnectionRecovery() { }

    virtual void onCameraDidReady() { }
    virtual void onMicDidReady() { }
    // An entry with an empty userId is the local user.
    virtual void onUserVoiceVolume(TRTCVolumeInfo* userVolumes, uint32_t userVolumesCount, uint32_t totalVolume)
    {
        (void)userVolumes;
        (void)userVolumesCount;
        (void)totalVolume;
    }
    virtual void onDeviceChange(const char* deviceId, TXMediaDeviceType type, TXMediaDeviceState state)
    {
        (void)deviceId;
        (void)type;
        (void)state;
    }
    // err is a plain int here; unscoped enumerators convert to int, so it compares directly with
    // codes such as ERR_MIX_INVALID_PARAM (-3421).
    virtual void onSetMixTranscodingConfig(int err, const char* errMsg)
    {
        (void)err;
        (void)errMsg;
    }

    // Legacy events, still delivered.
    virtual void onUserEnter(const char* userId) { (void)userId; }
    virtual void onUserExit(const char* userId, int reason)
    {
        (void)userId;
        (void)reason;
    }
    // A copy of currentResult stays usable after the call, because its one pointer, ip, refers to
    // text that is never freed.
    virtual void onSpeedTest(const TRTCSpeedTestResult& currentResult, uint32_t finishedCount, uint32_t totalCount)
    {
        (void)currentResult;
        (void)finishedCount;
        (void)totalCount;
    }
};

} // namespace liteav
