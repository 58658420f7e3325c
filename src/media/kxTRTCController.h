#pragma once

#include "ITRTCCloudCallback.h"
#include "stTRTCLoginInfo.h"
#include "stTRTCStreamIds.h"
#include "TRTCTypeDef.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

class VInstanceOwner;

namespace liteav {
class ITRTCCloud;
class ITRTCVideoRenderCallback;
class ITXDeviceInfo;
} // namespace liteav

Q_DECLARE_METATYPE(liteav::TRTCSpeedTestResult)

// The program's only door to the audio/video cloud: login record, rooms,
// roles, voice, devices, encoder, mixing and cross-room links. The cloud
// calls back on its engine thread; every callback copies its texts at once
// and posts its work to this object's (the GUI) thread, in arrival order.
class kxTRTCController
    : public QObject
    , public liteav::ITRTCCloudCallback
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    using DeviceList = QVector<QPair<QString, QString>>;
    // (user id, room id) of a mixing partner
    using MixPartners = QVector<QPair<QString, QString>>;

    static kxTRTCController* getInstance();

    void setLoginInfo(const stTRTCLoginInfo& info);
    bool hasLoginInfo() const;
    void setStreamIds(const stTRTCStreamIds& ids);
    stTRTCStreamIds streamIds() const { return m_streams; }
    QString sdkVersion() const;
    // Asked by onUserVoiceVolume whether a room is open when no login user
    // id is known; the live manager sets it.
    void setRoomOpenQuery(std::function<bool()> query);

    // Rooms, roles and voice
    void enterSDKRoom(int roomId);
    void exitSDKRoom();
    void resetRoomState();
    void switchSDKRole(int role);
    void startVoice();
    void stopVoice();
    int currentRoomId() const { return m_roomId; }
    bool isInRoom() const { return m_inRoom; }
    QSet<QString> videoUserIds() const { return m_videoUsers; }

    // Devices
    DeviceList getCameraList();
    DeviceList getMicList();
    DeviceList getSpeakList();
    void setCurrentCamera(const QString& deviceId);
    void setCurrentMic(const QString& deviceId);
    void setCurrentSpeaker(const QString& deviceId);
    liteav::ITXDeviceInfo* currentMicDevice();
    liteav::ITXDeviceInfo* currentSpeakerDevice();

    // Local and remote pictures
    void openLocalCamera(liteav::ITRTCVideoRenderCallback* render);
    void closeLocalCamera();
    void setLocalFillMode(bool fill);
    void openRemoteCamera(const QString& userId, liteav::ITRTCVideoRenderCallback* render, bool flag);
    void closeRemoteCamera(const QString& userId);
    QSet<QString> remoteViewUsers() const { return m_remoteViews; }
    // While no picture of them is on screen the engine makes no remote
    // frames; the views and their callbacks stay and go on when resumed.
    void setRemoteViewsPaused(bool paused);
    bool remoteViewsPaused() const { return m_viewsPaused; }

    // Audio
    void muteRemoteAudio(const QString& userId, bool mute);
    void setMicVoice(int volume);
    void setSpeakerVoice(int volume);
    void setSystemVoice(int volume);
    void enableAudioAEC(bool on);
    void enableAudioAGC(bool on);
    void enableAudioANS(bool on);

    // Encoder
    liteav::TRTCVideoEncParam encParamsOf() const { return m_encParam; }
    void setVideoBitrate(int kbps);
    void setVideoFps(int fps);
    void setVideoResolution(int id);
    void setResolutionMode(int mode);
    void setVideoEncParam(const liteav::TRTCVideoEncParam& param);
    void setSmallVideo(bool enable);
    static int resolutionWidth(int id);
    static int resolutionHeight(int id);
    // 1 for 4:3, 2 for 16:9 resolutions.
    static int resolutionAspects(int id);
    static QString resolutionName(int id);
    static liteav::TRTCVideoEncParam defaultEncParams(int id);
    // The saved "VideoParams" of fileName over param (resolution as an index
    // into the saved order, frame rate, bitrate); a value that is no integer
    // is dropped (logged) and its default taken.
    static void readVideoSettings(const QString& fileName, liteav::TRTCVideoEncParam& param);

    // Mixing, cross-room connection, speed test
    void startMixStream(const QString& userId, const QString& roomId, bool ownOnLeft);
    void startMixStream(const MixPartners& partners);
    void startMixAlone();
    void restartMix();
    void stopMixInfo();
    bool isMixing() const { return m_mixing; }
    // roomId must be a decimal number; another text is refused with
    // sigConnectOtherRoom(userId, ERR_CONNECT_OTHER_ROOM_INVALID_PARAM, …).
    void connectOtherSDKRoom(const QString& userId, const QString& roomId);
    void disconnectOtherSDKRoom();
    void startSpeedTest();
    QString pkUserId() const { return m_pkUserId; }
    QString pkRoomId() const { return m_pkRoomId; }
    // The JSON text of a cross-room request; empty when roomId is no number.
    static QByteArray otherRoomParam(const QString& userId, const QString& roomId);

signals:
    void sigSDKError(int code, const QString& msg);
    void sigRemoteVideoAvailable(const QString& userId, bool available);
    void sigRemoteUserEnterRoom(const QString& userId);
    void sigRemoteUserLeaveRoom(const QString& userId);
    void sigEnterSDKRoomSuc();
    void sigExitSDKRoomSuc();
    void sigSwitchSDKRoleSuc();
    void sigSwitchSDKRoleFail(int errCode, const QString& errMsg);
    void sigCameraReady(bool ready);
    void sigUserVoiceVolume(const QString& userId, int volume);
    void sigConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg);
    void sigDisconnectOtherRoom(int errCode, const QString& errMsg);
    void sigCameraOpenFailed();
    void sigVideoParamUpdate();
    void sigConnectLost();
    void sigConnectRecovery();
    void sigSpeedResult(liteav::TRTCSpeedTestResult currentResult, uint32_t finishedCount, uint32_t totalCount);

private:
    struct MixEntry
    {
        QString userId;
        QString roomId;
        liteav::TRTCRect rect;
        int zOrder = 0;
    };

    kxTRTCController();
    ~kxTRTCController() override;

    void initCloud();
    void releaseCloud();
    void loadVideoSettings();
    bool hasCloud(const char* member) const;
    void applyRenderParams();
    void applyEncParam();
    void setBoundedParam(const QString& label, const QString& refusal, int value, int low, int high, uint32_t& field);
    DeviceList listDevices(int type, const QString& logText, DeviceList& store);
    void applyMix(const QVector<MixEntry>& entries, bool wide, const QString& logText);
    void audioProcessing(const char* api, const QString& logText, bool on);
    void post(std::function<void()> work);

    // Callback half, on the engine thread
    void onError(liteav::TXLiteAVError errCode, const char* errMsg, void* extraInfo) override;
    void onWarning(liteav::TXLiteAVWarning warningCode, const char* warningMsg, void* extraInfo) override;
    void onEnterRoom(int result) override;
    void onExitRoom(int reason) override;
    void onSwitchRole(liteav::TXLiteAVError errCode, const char* errMsg) override;
    void onConnectOtherRoom(const char* userId, liteav::TXLiteAVError errCode, const char* errMsg) override;
    void onDisconnectOtherRoom(liteav::TXLiteAVError errCode, const char* errMsg) override;
    void onRemoteUserEnterRoom(const char* userId) override;
    void onRemoteUserLeaveRoom(const char* userId, int reason) override;
    void onUserVideoAvailable(const char* userId, bool available) override;
    void onFirstVideoFrame(const char* userId, liteav::TRTCVideoStreamType streamType, int width, int height) override;
    void onSendFirstLocalVideoFrame(liteav::TRTCVideoStreamType streamType) override;
    void onNetworkQuality(liteav::TRTCQualityInfo localQuality, liteav::TRTCQualityInfo* remoteQuality,
                          uint32_t remoteQualityCount) override;
    void onStatistics(const liteav::TRTCStatistics& statistics) override;
    void onConnectionLost() override;
    void onTryToReconnect() override;
    void onConnectionRecovery() override;
    void onCameraDidReady() override;
    void onUserVoiceVolume(liteav::TRTCVolumeInfo* userVolumes, uint32_t userVolumesCount,
                           uint32_t totalVolume) override;
    void onDeviceChange(const char* deviceId, liteav::TXMediaDeviceType type,
                        liteav::TXMediaDeviceState state) override;
    void onSetMixTranscodingConfig(int err, const char* errMsg) override;
    void onUserEnter(const char* userId) override;
    void onUserExit(const char* userId, int reason) override;
    void onSpeedTest(const liteav::TRTCSpeedTestResult& currentResult, uint32_t finishedCount,
                     uint32_t totalCount) override;

    // GUI-thread halves of the callbacks that change state
    void handleExitRoom(int reason);
    void handleVideoAvailable(const QString& userId, bool available);
    void handleConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg);
    void handleDisconnectOtherRoom(int errCode, const QString& errMsg);
    void handleVoiceVolumes(const QVector<QPair<QString, int>>& volumes);

    liteav::ITRTCCloud* m_cloud = nullptr;
    int m_cloudListener = 0;
    stTRTCLoginInfo m_login;
    liteav::TRTCVideoEncParam m_encParam;
    liteav::TRTCNetworkQosParam m_qosParam;
    int m_scene = liteav::TRTCAppSceneLIVE;
    int m_fillMode = liteav::TRTCVideoFillMode_Fit;
    int m_roomId = 0;
    bool m_inRoom = false;
    bool m_mirror = false;
    QString m_pkRequestUserId;
    QString m_pkRequestRoomId;
    QString m_pkUserId;
    QString m_pkRoomId;
    DeviceList m_cameraList;
    DeviceList m_speakerList;
    DeviceList m_micList;
    QString m_cameraName;
    QString m_cameraId;
    QSet<QString> m_videoUsers;
    QSet<QString> m_remoteViews;
    bool m_viewsPaused = false;
    stTRTCStreamIds m_streams;
    bool m_mixing = false;
    std::function<bool()> m_roomOpen;
    QByteArray m_speedIp; // keeps the ip text of the last speed result alive
};
