#include "VLiveSession.h"

#include "VAsynLabelManager.h"
#include "VFansModel.h"
#include "VInstanceOwner.h"
#include "VLiveConfigIds.h"

#include <QDateTime>
#include <QDebug>

#include <atomic>

namespace {
std::atomic<VLiveSession::Provider> g_sessionProvider{nullptr};
} // namespace

VLiveSession* VLiveSession::getInstance()
{
    if (const Provider provider = g_sessionProvider.load(std::memory_order_acquire))
        return provider();
    return VInstanceOwner::instance<VLiveSession>();
}

void VLiveSession::setProvider(Provider provider)
{
    g_sessionProvider.store(provider, std::memory_order_release);
}

VLiveSession::VLiveSession()
    : asynLabelManager(new VAsynLabelManager(this))
    , fansModel(new VFansModel)
    , fansModel2(new VFansModel)
{
}

VFansModel* VLiveSession::getFansModel() { return fansModel.get(); }
VFansModel* VLiveSession::getFansModel2() { return fansModel2.get(); }

VLiveSession::~VLiveSession() = default;

qint64 VLiveSession::getServerTimeMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + serverTimeMs - localTimeMs;
}

qint64 VLiveSession::getServerTime() const
{
    return getServerTimeMs() / 1000;
}

void VLiveSession::updateServerClock(qint64 serverTime)
{
    if (serverTime == 0)
        return;
    serverTimeMs = serverTime;
    localTimeMs = QDateTime::currentMSecsSinceEpoch();
    if (clockLogged)
        return;
    clockLogged = true;
    qInfo() << "心跳成功，服务器时间" << QDateTime::fromMSecsSinceEpoch(serverTime).toString(Qt::ISODateWithMs);
}

QString VLiveSession::getCurrentRoomId() const
{
    if (roomType == 1)
        return inRoom ? liveRoomId : liveOwnId();
    if (roomType == 2)
        return liveUserId;
    return QString();
}

void VLiveSession::setEnteringRoom(const QString& reason)
{
    qInfo() << "entering a room:" << reason;
    m_enteringRoom = true;
}

void VLiveSession::clearEnteringRoom(const QString& reason)
{
    if (m_enteringRoom)
        qInfo() << "room entry over:" << reason;
    m_enteringRoom = false;
}

void VLiveSession::processUpLiveBroadcast(const QString& targetId)
{
    qInfo() << "VLiveSession::processUpLiveBroadcast without a live manager" << targetId;
}
