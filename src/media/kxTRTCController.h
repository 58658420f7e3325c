#pragma once

#include "ITRTCCloudCallback.h"
#include "stTRTCLoginInfo.h"
#include "stTRTCStreamIds.h"

#include <QObject>
#include <QString>

class VInstanceOwner;

namespace liteav {
class ITRTCCloud;
struct TRTCVideoEncParam;
} // namespace liteav

// The audio/video wrapper over the cloud: login record, rooms, roles and
// cross-room links. Cloud callbacks arrive on the engine thread and are
// handled on this object's thread.
class kxTRTCController : public QObject, public liteav::ITRTCCloudCallback
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static kxTRTCController* getInstance();

    void setLoginInfo(const stTRTCLoginInfo& info);
    bool hasLoginInfo() const;
    void setStreamIds(const stTRTCStreamIds& ids);
    stTRTCStreamIds streamIds() const { return m_streams; }
    QString sdkVersion() const;

    // Enters the room as audience with the stored login.
    void enterSDKRoom(int roomId);
    void exitSDKRoom();
    void switchSDKRole(int role);
    void connectOtherSDKRoom(const QString& sdkRoomIdText, const QString& userId);
    int currentRoomId() const { return m_roomId; }
    bool isInRoom() const { return m_inRoom; }

    // The encoder settings of the big stream.
    liteav::TRTCVideoEncParam encParamsOf() const;
    // 1 for 4:3, 2 for 16:9 resolutions.
    static int resolutionAspects(const liteav::TRTCVideoEncParam& param);

signals:
    void sigSDKError(int code, const QString& msg);
    void sigRemoteVideoAvailable(const QString& userId, bool available);
    void sigEnterSDKRoomSuc();
    void sigExitSDKRoomSuc();
    void sigSwitchSDKRoleSuc();
    void sigSwitchSDKRoleFail(int errCode, const QString& errMsg);
    void sigConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg);

private:
    kxTRTCController();
    ~kxTRTCController() override;

    void onError(liteav::TXLiteAVError errCode, const char* errMsg, void* extraInfo) override;
    void onEnterRoom(int result) override;
    void onExitRoom(int reason) override;
    void onSwitchRole(liteav::TXLiteAVError errCode, const char* errMsg) override;
    void onConnectOtherRoom(const char* userId, liteav::TXLiteAVError errCode, const char* errMsg) override;
    void onUserVideoAvailable(const char* userId, bool available) override;

    liteav::ITRTCCloud* m_cloud = nullptr;
    stTRTCLoginInfo m_login;
    stTRTCStreamIds m_streams;
    int m_roomId = 0;
    bool m_inRoom = false;
};
