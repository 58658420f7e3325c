#include "vRoomInfoManager.h"

#include "RoomCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VReplySettle.h"
#include "vRoomInfo.h"
#include "vRoomUserInfo.h"

#include <memory>

namespace {

constexpr int kMaxOnlinePage = 100;

QString configValue(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

} // namespace

vRoomInfoManager* vRoomInfoManager::getInstance()
{
    return VInstanceOwner::instance<vRoomInfoManager>();
}

vRoomInfoManager::vRoomInfoManager() = default;

vRoomInfoManager::~vRoomInfoManager() = default;

QSharedPointer<vRoomInfo> vRoomInfoManager::getRoomInfo(const QString& roomId)
{
    if (roomId.isEmpty())
        return {};
    auto room = m_rooms.value(roomId);
    if (!room) {
        room = QSharedPointer<vRoomInfo>(new vRoomInfo(roomId), &QObject::deleteLater);
        m_rooms.insert(roomId, room);
    }
    return room;
}

QSharedPointer<vRoomUserInfo> vRoomInfoManager::getRoomUserInfo(const QString& roomId, const QString& userId) const
{
    if (roomId.isEmpty() || userId.isEmpty())
        return {};
    const auto room = m_rooms.value(roomId);
    return room ? room->getRoomUserInfo(userId) : QSharedPointer<vRoomUserInfo>();
}

bool vRoomInfoManager::isUserInRoom(const QString& roomId, const QString& userId) const
{
    return bool(getRoomUserInfo(roomId, userId));
}

void vRoomInfoManager::addOnlineUser(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty() || roomId != configValue("roomId") || userId == configValue("userId"))
        return;
    if (getRoomInfo(roomId)->hasUser(userId) || !getRoomInfo(roomId)->addUser(userId))
        return;
    emit sigOnlineUserAdded(roomId, userId);
}

void vRoomInfoManager::removeOnlineUser(const QString& roomId, const QString& userId)
{
    const auto room = m_rooms.value(roomId);
    if (room && room->removeUser(userId))
        emit sigOnlineUserRemoved(roomId, userId);
}

void vRoomInfoManager::clearAllRoomInfo()
{
    m_rooms.clear();
}

QStringList vRoomInfoManager::addOnlineUsers(const QString& roomId, const QStringList& userIds)
{
    QStringList added;
    const auto room = getRoomInfo(roomId);
    for (const QString& userId : userIds) {
        if (room && !userId.isEmpty() && !room->hasUser(userId) && room->addUser(userId))
            added << userId;
    }
    return added;
}

QtPromise::QPromise<QStringList> vRoomInfoManager::requestOnlines(const QString& roomId, int type)
{
    auto ids = std::make_shared<QStringList>();
    auto request = RoomCmd_getOnlines(roomId, type);
    return vSettleReply(request, QStringLiteral("getOnlines"), [ids](const KxServerResponse& reply) {
               if (reply.pbMsg)
                   *ids = reply.pbMsg->getRepeatedString(QStringLiteral("userIds"));
           })
        .then([ids] { return *ids; });
}

QtPromise::QPromise<QStringList> vRoomInfoManager::refreshOnlineUsers(const QString& roomId, int count)
{
    if (roomId.isEmpty() || count <= 0)
        return QtPromise::QPromise<QStringList>::resolve(QStringList());
    return requestOnlines(roomId, 0).then(this, [this, roomId, count](const QStringList& ids) {
        return addOnlineUsers(roomId, ids.mid(0, qMin(count, kMaxOnlinePage)));
    });
}

QtPromise::QPromise<QStringList> vRoomInfoManager::trimOnlineUsers(const QString& roomId, int count)
{
    QStringList removed;
    const auto room = m_rooms.value(roomId);
    if (room && count > 0) {
        removed = room->getOnlineUsers().mid(0, count);
        for (const QString& userId : removed)
            removeOnlineUser(roomId, userId);
    }
    return QtPromise::QPromise<QStringList>::resolve(removed);
}
