#include "kxTRTCController.h"

#include "ITRTCCloud.h"
#include "VInstanceOwner.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void trtcLog(const QString& text)
{
    qInfo().noquote() << "[TRTC]" << text;
}

} // namespace

kxTRTCController* kxTRTCController::getInstance()
{
    return VInstanceOwner::instance<kxTRTCController>();
}

kxTRTCController::kxTRTCController() : m_cloud(getTRTCShareInstance())
{
    m_cloud->addCallback(this);
}

kxTRTCController::~kxTRTCController()
{
    m_cloud->removeCallback(this);
}

void kxTRTCController::setLoginInfo(const stTRTCLoginInfo& info)
{
    m_login = info;
    trtcLog(QStringLiteral("设置TRTC登陆信息"));
}

bool kxTRTCController::hasLoginInfo() const
{
    return m_login.sdkAppId != 0 && !m_login.userId.isEmpty() && !m_login.userSig.isEmpty();
}

void kxTRTCController::setStreamIds(const stTRTCStreamIds& ids)
{
    trtcLog(QStringLiteral("设置推流id:push:%1,mainId:%2,singleId:%3,singleStreamId:%4,mixStreamId:%5")
                .arg(ids.pushSingle ? QStringLiteral("true") : QStringLiteral("false"), ids.mainStreamId,
                     ids.streamId, ids.singleStreamId, ids.mixStreamId));
    m_streams = ids;
}

QString kxTRTCController::sdkVersion() const
{
    return QString::fromUtf8(m_cloud->getSDKVersion());
}

void kxTRTCController::enterSDKRoom(int roomId)
{
    if (m_inRoom && roomId == m_roomId) {
        emit sigEnterSDKRoomSuc();
        return;
    }
    m_roomId = roomId;
    const QByteArray userId = m_login.userId.toUtf8();
    const QByteArray userSig = m_login.userSig.toUtf8();
    liteav::TRTCParams params;
    params.sdkAppId = uint32_t(m_login.sdkAppId);
    params.userId = userId.constData();
    params.userSig = userSig.constData();
    params.roomId = uint32_t(roomId);
    params.role = liteav::TRTCRoleAudience;
    trtcLog(QStringLiteral("请求进入房间:%1").arg(roomId));
    m_cloud->enterRoom(params, liteav::TRTCAppSceneLIVE);
}

void kxTRTCController::exitSDKRoom()
{
    // An entry still unanswered is left too: the engine may be inside.
    if (!m_inRoom && m_roomId == 0) {
        emit sigExitSDKRoomSuc();
        return;
    }
    trtcLog(QStringLiteral("请求退出房间"));
    m_cloud->exitRoom();
}

void kxTRTCController::switchSDKRole(int role)
{
    trtcLog(QStringLiteral("请求切换角色:%1").arg(role));
    m_cloud->switchRole(liteav::TRTCRoleType(role));
}

void kxTRTCController::connectOtherSDKRoom(const QString& sdkRoomIdText, const QString& userId)
{
    QJsonObject param;
    param.insert(QStringLiteral("roomId"), sdkRoomIdText.toLongLong());
    param.insert(QStringLiteral("userId"), userId);
    trtcLog(QStringLiteral("请求跨房连麦:%1 %2").arg(sdkRoomIdText, userId));
    m_cloud->connectOtherRoom(QJsonDocument(param).toJson(QJsonDocument::Compact).constData());
}

// The SDK's defaults until the saved video settings come in.
liteav::TRTCVideoEncParam kxTRTCController::encParamsOf() const
{
    return liteav::TRTCVideoEncParam();
}

int kxTRTCController::resolutionAspects(const liteav::TRTCVideoEncParam& param)
{
    // The SDK numbers 4:3 resolutions below 100 and 16:9 ones from 100 up.
    return param.videoResolution >= 100 ? 2 : 1;
}

void kxTRTCController::onError(liteav::TXLiteAVError errCode, const char* errMsg, void*)
{
    const QString text = QString::fromUtf8(errMsg);
    QMetaObject::invokeMethod(this, [this, errCode, text] {
        trtcLog(QStringLiteral("SDK错误:%1 %2").arg(int(errCode)).arg(text));
        emit sigSDKError(int(errCode), text);
    });
}

void kxTRTCController::onEnterRoom(int result)
{
    QMetaObject::invokeMethod(this, [this, result] {
        if (result > 0) {
            m_inRoom = true;
            emit sigEnterSDKRoomSuc();
        } else {
            emit sigSDKError(result, QStringLiteral("进入房间失败"));
        }
    });
}

void kxTRTCController::onExitRoom(int)
{
    QMetaObject::invokeMethod(this, [this] {
        m_inRoom = false;
        m_roomId = 0;
        emit sigExitSDKRoomSuc();
    });
}

void kxTRTCController::onSwitchRole(liteav::TXLiteAVError errCode, const char* errMsg)
{
    const QString text = QString::fromUtf8(errMsg);
    QMetaObject::invokeMethod(this, [this, errCode, text] {
        if (errCode == 0)
            emit sigSwitchSDKRoleSuc();
        else
            emit sigSwitchSDKRoleFail(int(errCode), text);
    });
}

void kxTRTCController::onConnectOtherRoom(const char* userId, liteav::TXLiteAVError errCode, const char* errMsg)
{
    const QString user = QString::fromUtf8(userId);
    const QString text = QString::fromUtf8(errMsg);
    QMetaObject::invokeMethod(this, [this, user, errCode, text] { emit sigConnectOtherRoom(user, int(errCode), text); });
}

void kxTRTCController::onUserVideoAvailable(const char* userId, bool available)
{
    const QString user = QString::fromUtf8(userId);
    QMetaObject::invokeMethod(this, [this, user, available] { emit sigRemoteVideoAvailable(user, available); });
}
