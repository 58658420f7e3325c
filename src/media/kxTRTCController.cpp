/*
 * Owns the link to the shared TRTC cloud object, sends it room, role and voice requests, and turns
 * its callbacks into Qt signals. Requests go to the engine directly from the calling thread; the
 * answers pass through post(), so room state is changed on this object's thread without locks.
 * setLoginInfo and setStreamIds must come before enterSDKRoom, which reads both records for each
 * entry. A nonzero m_roomId stands for a requested room and m_inRoom for a confirmed one, so the
 * first without the second means an entry is pending. After releaseCloud m_cloud is null and the
 * requests here only write a log line.
 */
#include "kxTRTCController.h"

#include "ITRTCCloud.h"
#include "kxTRTCLog.h"
#include "MyMessageBox.h"
#include "VInstanceOwner.h"
#include "VLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

#include <cstdlib>

namespace {

const QString kTrtcLogDir = QStringLiteral("log/TRTCSDK");

// fromUtf8 makes its own copy, so the result stays valid after the engine takes its buffer back. A
// null pointer becomes a null QString, which also counts as empty.
QString utf8Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

kxTRTCController* kxTRTCController::getInstance()
{
    return VInstanceOwner::instance<kxTRTCController>();
}

kxTRTCController::kxTRTCController()
{
    qRegisterMetaType<stTRTCLoginInfo>();
    qRegisterMetaType<stTRTCStreamIds>();
    qRegisterMetaType<liteav::TRTCSpeedTestResult>();
    qRegisterMetaType<uint32_t>("uint32_t");
    initCloud();
    // Only m_encParam is filled here. The engine gets it later, from enterSDKRoom, openLocalCamera
    // or an encoder setter.
    loadVideoSettings();
    // The cloud goes while the application and its log still exist.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &kxTRTCController::releaseCloud);
}

kxTRTCController::~kxTRTCController()
{
    // Does nothing when aboutToQuit has already released the cloud, since m_cloud is null by then.
    releaseCloud();
    kxTrtcLog(QStringLiteral("删除TRTCController..."));
}

void kxTRTCController::initCloud()
{
    m_cloud = getTRTCShareInstance();
    if (!m_cloud) {
        kxTrtcLog(QStringLiteral("kxTRTCController init error getTRTCShareInstance NULL"));
        MyMessageBox::information(nullptr, QStringLiteral("错误"), QStringLiteral("SDK初始化失败"), true, QString());
        uninitNano();
        // exit does not return, so everything below may rely on a non-null m_cloud.
        std::exit(-1);
    }
    kxTrtcLog(QStringLiteral("SDK版本 ") + sdkVersion());
    QDir().mkpath(kTrtcLogDir);
    m_cloud->setLogDirPath(kTrtcLogDir.toUtf8().constData());
    m_cloud->addCallback(this);
    // Whoever frees the cloud, this controller never uses it afterwards.
    m_cloudListener = addTRTCShareInstanceListener([this] {
        m_cloud = nullptr;
        m_cloudListener = 0;
    });
    kxTrtcLog(QStringLiteral("创建TRTCController..."));
    m_cloud->setNetworkQosParam(m_qosParam);
    applyRenderParams();
    m_cloud->setVideoEncoderMirror(m_mirror);
}

void kxTRTCController::releaseCloud()
{
    if (!m_cloud)
        return;
    // The listener goes first, because this method destroys the cloud itself and clears m_cloud on
    // its own. The callback is removed while the cloud still exists; afterwards there is no object
    // left to remove it from.
    removeTRTCShareInstanceListener(m_cloudListener);
    m_cloudListener = 0;
    kxTrtcLog(QStringLiteral("取消监听 TRTCCloud 事件..."));
    m_cloud->removeCallback(this);
    kxTrtcLog(QStringLiteral("释放 TRTCCloud 实例..."));
    destroyTRTCShareInstance();
    m_cloud = nullptr;
}

// Guard for requests that need the engine. member is the bare method name: hasCloud("startVoice")
// logs kxTRTCController::startVoice with the notice that the SDK instance is null.
bool kxTRTCController::hasCloud(const char* member) const
{
    if (m_cloud)
        return true;
    kxTrtcLog(QStringLiteral("%1:SDK实例为空").arg(QStringLiteral("kxTRTCController::") + QLatin1String(member)));
    return false;
}

// Queued even when the caller is already on this object's thread, so the work runs from the event
// loop and never inside the callback. Since this is the context object, Qt drops work still
// pending when it is destroyed. The run is delayed, so lambdas must capture by value.
void kxTRTCController::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void kxTRTCController::setLoginInfo(const stTRTCLoginInfo& info)
{
    m_login = info;
    kxTrtcLog(QStringLiteral("设置TRTC登陆信息"));
}

bool kxTRTCController::hasLoginInfo() const
{
    return m_login.sdkAppId != 0 && !m_login.userId.isEmpty() && !m_login.userSig.isEmpty();
}

void kxTRTCController::setStreamIds(const stTRTCStreamIds& ids)
{
    // One arg() call with all five strings replaces the markers in a single pass, so an id that
    // itself contains %2 is not expanded again.
    kxTrtcLog(QStringLiteral("设置推流id:push:%1,mainId:%2,singleId:%3,singleStreamId:%4,mixStreamId:%5")
                  .arg(ids.pushSingle ? QStringLiteral("true") : QStringLiteral("false"), ids.mainStreamId,
                       ids.streamId, ids.singleStreamId, ids.mixStreamId));
    m_streams = ids;
}

QString kxTRTCController::sdkVersion() const
{
    return m_cloud ? utf8Text(m_cloud->getSDKVersion()) : QString();
}

void kxTRTCController::setRoomOpenQuery(std::function<bool()> query)
{
    m_roomOpen = std::move(query);
}

void kxTRTCController::enterSDKRoom(int roomId)
{
    // Answers at once, without the engine, so a caller waiting for the signal is not left hanging.
    // While an entry is still pending m_inRoom is false, and the request goes to the engine again.
    if (m_inRoom && roomId == m_roomId) {
        kxTrtcLog(QStringLiteral("当前用户已经进入房间:%1").arg(roomId));
        emit sigEnterSDKRoomSuc();
        return;
    }
    if (!hasCloud("enterSDKRoom"))
        return;
    kxTrtcLog(QStringLiteral("请求进入房间:%1").arg(roomId));
    // Stored before the answer comes, so exitSDKRoom can tell a pending entry from no entry;
    // onEnterRoom sets it back to 0 on refusal.
    m_roomId = roomId;
    // TRTCParams holds bare char pointers. These named arrays own the bytes until enterRoom has
    // returned; constData() of a temporary would dangle.
    const QByteArray userId = m_login.userId.toUtf8();
    const QByteArray userSig = m_login.userSig.toUtf8();
    const QByteArray streamId = m_streams.singleStreamId.toUtf8();
    // App id 1400, room 25 and user u7 give 1400_25_u7.
    const QByteArray recordId
        = QStringLiteral("%1_%2_%3").arg(m_login.sdkAppId).arg(roomId).arg(m_login.userId).toUtf8();
    liteav::TRTCParams params;
    params.sdkAppId = uint32_t(m_login.sdkAppId);
    params.userId = userId.constData();
    params.userSig = userSig.constData();
    params.roomId = uint32_t(roomId);
    params.role = liteav::TRTCRoleAudience;
    params.streamId = streamId.isEmpty() ? nullptr : streamId.constData();
    params.userDefineRecordId = recordId.constData();
    m_cloud->setVideoEncoderParam(m_encParam);
    m_cloud->enterRoom(params, liteav::TRTCAppScene(m_scene));
    startVoice();
}

void kxTRTCController::exitSDKRoom()
{
    // An entry still unanswered is left too: the engine may be inside.
    if (!m_inRoom && m_roomId == 0) {
        emit sigExitSDKRoomSuc();
        return;
    }
    if (!hasCloud("exitSDKRoom"))
        return;
    kxTrtcLog(QStringLiteral("请求退出房间:%1").arg(m_roomId));
    stopVoice();
    m_cloud->stopAllRemoteView();
    // The leave is completed by handleExitRoom, which clears the room state and sends
    // sigExitSDKRoomSuc.
    m_cloud->exitRoom();
    stopMixInfo();
}

void kxTRTCController::resetRoomState()
{
    // m_inRoom is left as it is; handleExitRoom clears that one itself.
    m_roomId = 0;
    m_videoUsers.clear();
    m_pkRequestUserId.clear();
    m_pkRequestRoomId.clear();
    m_pkUserId.clear();
    m_pkRoomId.clear();
}

void kxTRTCController::switchSDKRole(int role)
{
    if (!hasCloud("switchSDKRole"))
        return;
    kxTrtcLog(QStringLiteral("请求切换角色:%1").arg(role));
    m_cloud->switchRole(liteav::TRTCRoleType(role));
}

void kxTRTCController::startVoice()
{
    if (!hasCloud("startVoice"))
        return;
    kxTrtcLog(QStringLiteral("请求开启本地声音采集"));
    m_cloud->enableAudioVolumeEvaluation(300, false);
    m_cloud->startLocalAudio(liteav::TRTCAudioQualityDefault);
    kxTrtcLog(QStringLiteral("请求开启本地系统声音采集"));
    m_cloud->startSystemAudioLoopback(nullptr);
}

void kxTRTCController::stopVoice()
{
    if (!hasCloud("stopVoice"))
        return;
    kxTrtcLog(QStringLiteral("请求关闭本地声音采集"));
    m_cloud->stopLocalAudio();
    kxTrtcLog(QStringLiteral("请求关闭本地系统声音采集"));
    m_cloud->stopSystemAudioLoopback();
}

// ---- callbacks: copied on the engine thread, handled on the GUI thread ----

void kxTRTCController::onError(liteav::TXLiteAVError errCode, const char* errMsg, void*)
{
    const QString text = utf8Text(errMsg);
    const int code = int(errCode);
    post([this, code, text] {
        kxTrtcLog(QStringLiteral("TRTC onError : errorCode[%1], errorInfo[%2]").arg(code).arg(text));
        if (code == liteav::ERR_CAMERA_START_FAIL || code == liteav::ERR_CAMERA_OCCUPY)
            emit sigCameraOpenFailed();
        emit sigSDKError(code, text);
    });
}

void kxTRTCController::onWarning(liteav::TXLiteAVWarning warningCode, const char* warningMsg, void*)
{
    const QString text = utf8Text(warningMsg);
    const int code = int(warningCode);
    post([code, text] { kxTrtcLog(QStringLiteral("onWarning errorCode[%1], errorInfo[%2]").arg(code).arg(text)); });
}

void kxTRTCController::onEnterRoom(int result)
{
    post([this, result] {
        kxTrtcLog(QStringLiteral("当前用户进入房间 %1 %2").arg(m_roomId).arg(result));
        if (result <= 0) {
            // The failure came through onError; the refused room is not kept,
            // so a later leave has nothing to wait for.
            m_roomId = 0;
            return;
        }
        m_inRoom = true;
        emit sigEnterSDKRoomSuc();
    });
}

void kxTRTCController::onExitRoom(int reason)
{
    post([this, reason] { handleExitRoom(reason); });
}

void kxTRTCController::handleExitRoom(int reason)
{
    // Runs before the cloud test, so an exit still queued when the cloud is released clears the
    // room data too; in that case no signal follows.
    resetRoomState();
    if (!m_cloud)
        return;
    kxTrtcLog(QStringLiteral("当前用户成功退出房间，状态%1").arg(reason));
    m_inRoom = false;
    m_cloud->stopLocalPreview();
    m_cloud->stopAllRemoteView();
    emit sigExitSDKRoomSuc();
}

void kxTRTCController::onSwitchRole(liteav::TXLiteAVError errCode, const char* errMsg)
{
    const QString text = utf8Text(errMsg);
    const int code = int(errCode);
    post([this, code, text] {
        if (code == 0) {
            kxTrtcLog(QStringLiteral("切换角色成功"));
            emit sigSwitchSDKRoleSuc();
            return;
        }
        kxTrtcLog(QStringLiteral("切换角色失败:%1 %2").arg(code).arg(text));
        emit sigSwitchSDKRoleFail(code, text);
    });
}

void kxTRTCController::onRemoteUserEnterRoom(const char* userId)
{
    const QString user = utf8Text(userId);
    post([this, user] {
        kxTrtcLog(QStringLiteral("%1远端用户成功进入房间").arg(user));
        emit sigRemoteUserEnterRoom(user);
    });
}

void kxTRTCController::onRemoteUserLeaveRoom(const char* userId, int reason)
{
    const QString user = utf8Text(userId);
    post([this, user, reason] {
        kxTrtcLog(QStringLiteral("%1远端用户成功退出房间, 状态:%2").arg(user).arg(reason));
        emit sigRemoteUserLeaveRoom(user);
    });
}

void kxTRTCController::onUserVideoAvailable(const char* userId, bool available)
{
    const QString user = utf8Text(userId);
    post([this, user, available] { handleVideoAvailable(user, available); });
}

void kxTRTCController::handleVideoAvailable(const QString& userId, bool available)
{
    if (available) {
        // The set is updated before the signal goes out, so a slot calling videoUserIds() sees the
        // new state.
        m_videoUsers.insert(userId);
    } else {
        m_videoUsers.remove(userId);
        if (m_videoUsers.isEmpty())
            restartMix();
    }
    QString users;
    QDebug(&users) << m_videoUsers;
    kxTrtcLog(QStringLiteral("用户%1画面状态:%2 ").arg(userId).arg(available ? 1 : 0) + users);
    emit sigRemoteVideoAvailable(userId, available);
}

void kxTRTCController::onFirstVideoFrame(const char* userId, liteav::TRTCVideoStreamType streamType, int width,
                                         int height)
{
    const QString user = utf8Text(userId);
    const int type = int(streamType);
    post([user, type, width, height] {
        kxTrtcLog(QStringLiteral("onFirstVideoFrame %1 %2 %3 %4").arg(user).arg(type).arg(width).arg(height));
    });
}

void kxTRTCController::onSendFirstLocalVideoFrame(liteav::TRTCVideoStreamType streamType)
{
    const int type = int(streamType);
    post([type] { kxTrtcLog(QStringLiteral("onSendFirstLocalVideoFrame %1").arg(type)); });
}

void kxTRTCController::onNetworkQuality(liteav::TRTCQualityInfo, liteav::TRTCQualityInfo*, uint32_t)
{
}

void kxTRTCController::onStatistics(const liteav::TRTCStatistics&)
{
}

void kxTRTCController::onConnectionLost()
{
    // Only announced: m_roomId and m_inRoom stay, because the engine retries by itself and may
    // report recovery.
    post([this] {
        emit sigConnectLost();
        kxTrtcLog(QStringLiteral("TRTC断开连接"));
    });
}

void kxTRTCController::onTryToReconnect()
{
    post([] { kxTrtcLog(QStringLiteral("TRTC连接重试")); });
}

void kxTRTCController::onConnectionRecovery()
{
    post([this] {
        emit sigConnectRecovery();
        kxTrtcLog(QStringLiteral("TRTC重连成功"));
    });
}

void kxTRTCController::onCameraDidReady()
{
    post([this] {
        // m_cameraName is read when the work runs, on this object's thread, not on the engine
        // thread.
        kxTrtcLog(QStringLiteral("摄像头准备就绪:%1").arg(m_cameraName));
        emit sigCameraReady(true);
    });
}

void kxTRTCController::onUserVoiceVolume(liteav::TRTCVolumeInfo* userVolumes, uint32_t userVolumesCount, uint32_t)
{
    // The array belongs to the engine and is read only inside this call. A null pointer with a
    // nonzero count gives an empty list.
    QVector<QPair<QString, int>> volumes;
    volumes.reserve(int(userVolumesCount));
    for (uint32_t i = 0; userVolumes && i < userVolumesCount; ++i)
        volumes.append({ utf8Text(userVolumes[i].userId), int(userVolumes[i].volume) });
    post([this, volumes] { handleVoiceVolumes(volumes); });
}

void kxTRTCController::handleVoiceVolumes(const QVector<QPair<QString, int>>& volumes)
{
    for (const auto& entry : volumes) {
        // The engine reports the local user with an empty id, so the login id is put in. With no
        // login id either, the entry passes on under an empty id only while a room is open.
        const QString userId = entry.first.isEmpty() ? m_login.userId : entry.first;
        if (userId.isEmpty() && !(m_roomOpen && m_roomOpen()))
            continue;
        emit sigUserVoiceVolume(userId, entry.second);
    }
}

void kxTRTCController::onDeviceChange(const char* deviceId, liteav::TXMediaDeviceType type,
                                      liteav::TXMediaDeviceState state)
{
    const QString device = utf8Text(deviceId);
    const int kind = int(type);
    const int change = int(state);
    post([this, device, kind, change] {
        kxTrtcLog(QStringLiteral("onDeviceChange type[%1], state[%2], deviceId[%3]").arg(kind).arg(change).arg(device));
        // Without the isNull test a removed device with no id would equal a camera id that was
        // never set.
        if (change == liteav::TXMediaDeviceStateRemove && !m_cameraId.isNull() && device == m_cameraId)
            emit sigCameraReady(false);
    });
}

void kxTRTCController::onUserEnter(const char* userId)
{
    const QString user = utf8Text(userId);
    post([user] { kxTrtcLog(QStringLiteral("%1用户成功进入房间").arg(user)); });
}

void kxTRTCController::onUserExit(const char* userId, int reason)
{
    const QString user = utf8Text(userId);
    post([user, reason] { kxTrtcLog(QStringLiteral("%1用户成功退出房间, 状态:%2").arg(user).arg(reason)); });
}
