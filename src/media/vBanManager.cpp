/*
 * Asks the server which users of the current room are masked and passes each user id and mask time
 * on through sigMaskBanInfo. A request starts on the session time limit signal, when a remote
 * video becomes available, or when the retry timer fires. setMaskBan sends one entry through the
 * same signal without asking the server. The code keeps no list of bans, so receivers must hold
 * that state.
 */
#include "vBanManager.h"

#include "KxServerComm.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "RoomCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QDebug>
#include <QTimer>

vBanManager* vBanManager::getInstance()
{
    return VInstanceOwner::instance<vBanManager>();
}

vBanManager::vBanManager()
    : m_retryTimer(new QTimer(this))
{
    // One retry per start; a start while the timer is running begins the interval again, so
    // failures close together lead to one request.
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(3000);
    connect(m_retryTimer, &QTimer::timeout, this, &vBanManager::requestBanMask);
    connect(KxServerComm::getInstance(), &KxServerComm::sigSessionTimeLimit, this, &vBanManager::requestBanMask);
    connect(kxTRTCController::getInstance(), &kxTRTCController::sigRemoteVideoAvailable, this,
            &vBanManager::sltUserAvailable);
}

vBanManager::~vBanManager() = default;

void vBanManager::setRetryInterval(int ms)
{
    m_retryTimer->setInterval(ms);
}

void vBanManager::requestBanMask()
{
    // Read anew on each attempt, so a retry asks about the room that is current by then. Without a
    // room the retries end.
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty())
        return;
    qInfo() << "request ban mask" << roomId;
    RoomCmd_getBanStatus(roomId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The channel's own codes: the request failed, not the server.
                  if (reply.code == KxResultCode::NetworkError || reply.code == KxResultCode::Timeout)
                      m_retryTimer->start();
                  else
                      onBanStatus(reply);
              })
        .fail(this, [this] { m_retryTimer->start(); });
}

void vBanManager::onBanStatus(const KxServerResponse& reply)
{
    // Other codes come from the server itself and end the request without a retry.
    if (reply.code != 1 || !reply.pbMsg)
        return;
    for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("maskInfos"))) {
        const QString userId = info->stringValue(QStringLiteral("userId"));
        const int maskTime = int(info->intValue(QStringLiteral("maskTime")));
        if (userId.isEmpty())
            continue;
        qInfo() << "set mask ban" << userId << maskTime;
        emit sigMaskBanInfo(userId, maskTime);
    }
}

void vBanManager::setMaskBan(const QString& userId, int maskTime)
{
    qInfo() << "set mask ban" << userId << maskTime;
    if (!userId.isEmpty())
        emit sigMaskBanInfo(userId, maskTime);
}

void vBanManager::sltUserAvailable(const QString& userId, bool available)
{
    Q_UNUSED(userId)
    if (available)
        requestBanMask();
}
