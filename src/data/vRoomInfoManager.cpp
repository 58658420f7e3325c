#include "vRoomInfoManager.h"

#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "sortOnlineUserIds.h"
#include "vRoomInfo.h"
#include "vRoomUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserTreeItem.h"

#include <QDebug>

namespace {

constexpr int kSortDebounceMs = 800;
constexpr int kMaxSortRequests = 100;
constexpr int kOnlineRefreshMs = 180000;

QString roomConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

int currentRoomType()
{
    return VLiveSession::getInstance()->roomType;
}

} // namespace

vRoomInfoManager* vRoomInfoManager::getInstance()
{
    return VInstanceOwner::instance<vRoomInfoManager>();
}

vRoomInfoManager::vRoomInfoManager()
{
    m_sortTimer.setInterval(kSortDebounceMs);
    m_sortTimer.setSingleShot(true);
    connect(&m_sortTimer, &QTimer::timeout, this, &vRoomInfoManager::sltSortOnline, Qt::UniqueConnection);
    connect(VLiveSession::getInstance(), qOverload<QString>(&VLiveSession::sigOnlineMemberSort), this,
            [this](const QString&) { requestSort(); }, Qt::QueuedConnection);
    m_refreshTimer.setInterval(kOnlineRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        const QString roomId = roomConfig("roomId");
        if (!roomId.isEmpty())
            requestOnlines(roomId, false);
    });
    m_refreshTimer.start();
}

vRoomInfoManager::~vRoomInfoManager() = default;

QSharedPointer<vRoomInfo> vRoomInfoManager::getRoomInfo(const QString& roomId)
{
    if (roomId.isEmpty())
        return {};
    if (const auto room = findRoomInfo(roomId))
        return room;
    // Deleted later: a room dropped from a slot of its own signal outlives the emission.
    const QSharedPointer<vRoomInfo> room(new vRoomInfo(roomId), &QObject::deleteLater);
    connect(room.data(), &vRoomInfo::sigRoomDataUpdate, this, &vRoomInfoManager::sigRoomDataUpdate);
    m_rooms.insert(roomId, room);
    qInfo() << "创建房间信息对象" << roomId;
    return room;
}

QSharedPointer<vRoomInfo> vRoomInfoManager::findRoomInfo(const QString& roomId) const
{
    return m_rooms.value(roomId);
}

QSharedPointer<vRoomUserInfo> vRoomInfoManager::getRoomUserInfo(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty() || userId.isEmpty())
        return {};
    return getRoomInfo(roomId)->getRoomUserInfo(userId);
}

QAbstractItemModel* vRoomInfoManager::getOnlineModel()
{
    switch (currentRoomType()) {
    case 1:
        return &m_personalOnline;
    case 2:
        return &m_unionOnline;
    default:
        return nullptr;
    }
}

vUserListModel* vRoomInfoManager::getOtherOnlineModel()
{
    return &m_otherOnline;
}

void vRoomInfoManager::addOnlineUser(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty())
        return;
    const QString configuredRoom = roomConfig("roomId");
    const bool inConfiguredRoom = !configuredRoom.isEmpty() && configuredRoom == roomId;
    if (inConfiguredRoom && userId != roomConfig("userId"))
        m_otherOnline.addUser(userId);
    const int type = currentRoomType();
    if (type == 1 && !userId.isEmpty() && inConfiguredRoom)
        m_personalOnline.addUser(userId);
    else if (type == 2)
        m_unionOnline.addUser(roomId, userId);
}

void vRoomInfoManager::removeOnlineUser(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty())
        return;
    // A room not cached has no member to drop, and a leave does not make its record.
    const auto room = findRoomInfo(roomId);
    if (room && !userId.isEmpty())
        room->members.remove(userId);
    const QString configuredRoom = roomConfig("roomId");
    const bool inConfiguredRoom = !configuredRoom.isEmpty() && configuredRoom == roomId;
    if (inConfiguredRoom)
        m_otherOnline.removeUser(userId);
    const int type = currentRoomType();
    if (type == 2)
        m_unionOnline.removeUser(roomId, userId);
    else if (type == 1 && !userId.isEmpty() && inConfiguredRoom)
        m_personalOnline.removeUser(userId);
}

bool vRoomInfoManager::isUserInRoom(const QString& roomId, const QString& userId) const
{
    if (roomId.isEmpty() || userId.isEmpty())
        return false;
    switch (currentRoomType()) {
    case 1:
        return roomId == roomConfig("roomId") && m_personalOnline.contains(userId);
    case 2:
        return m_unionOnline.containsUser(roomId, userId);
    default:
        return false;
    }
}

QVector<QString> vRoomInfoManager::getOnlineUserIds(const QString& roomId) const
{
    if (roomId.isEmpty())
        return {};
    const int type = currentRoomType();
    if (type == 1)
        return m_personalOnline.userIds();
    if (type != 2)
        return {};
    const vUserTreeItem* channel = m_unionOnline.rootItem()->childById(roomId);
    return channel ? channel->childIds() : QVector<QString>();
}

void vRoomInfoManager::clearRoomMembers(const QString& roomId)
{
    if (roomId.isEmpty())
        return;
    getRoomInfo(roomId)->members.clear();
    const QString configuredRoom = roomConfig("roomId");
    if (!configuredRoom.isEmpty() && configuredRoom == roomId)
        m_otherOnline.clear();
    const int type = currentRoomType();
    if (type == 1 && roomId == configuredRoom) {
        m_personalOnline.clear();
        qInfo() << "清除个人房列表" << roomId;
    } else if (type == 2) {
        qInfo() << "清除公会房列表" << roomId;
        m_unionOnline.removeUser(roomId, QString());
    }
}

QtPromise::QPromise<QStringList> vRoomInfoManager::removeReservedUsers(const QString& roomId, int count)
{
    return QtPromise::QPromise<QStringList>::resolve(dropLastOnlineUsers(roomId, count, true));
}

QtPromise::QPromise<QStringList> vRoomInfoManager::trimOnlineUsers(const QString& roomId, int count)
{
    return QtPromise::QPromise<QStringList>::resolve(dropLastOnlineUsers(roomId, count, false));
}

QStringList vRoomInfoManager::dropLastOnlineUsers(const QString& roomId, int count, bool reservedOnly)
{
    QStringList removed;
    if (roomId.isEmpty() || count <= 0)
        return removed;
    const QVector<QString> ids = getOnlineUserIds(roomId);
    for (int i = ids.size() - 1; i >= 0 && count > 0; --i) {
        if (reservedOnly && !vUserInfoManager::isReservedId(ids.at(i)))
            continue;
        removeOnlineUser(roomId, ids.at(i));
        removed << ids.at(i);
        --count;
    }
    return removed;
}

void vRoomInfoManager::clearAllRoomInfo()
{
    m_rooms.clear();
    m_personalOnline.clear();
    m_unionOnline.clear();
    m_otherOnline.clear();
    m_unionCuteNumbers.clear();
    qInfo() << "清除所有房间信息";
}

QString vRoomInfoManager::getUnionCuteNumber(const QString& unionId) const
{
    return m_unionCuteNumbers.value(unionId);
}

QVector<stRoomSearchItem> vRoomInfoManager::searchOnlineUser(const QString& keyword, int withRooms)
{
    Q_UNUSED(keyword)
    qInfo() << "vRoomInfoManager::searchOnlineUser" << withRooms;
    return {};
}

void vRoomInfoManager::requestSort()
{
    if (++m_sortRequests <= kMaxSortRequests) {
        m_sortTimer.start();
        return;
    }
    m_sortTimer.stop();
    sltSortOnline();
}

void vRoomInfoManager::sltSortOnline()
{
    m_sortRequests = 0;
    const QString roomId = roomConfig("roomId");
    const QString anchorId = VLiveSession::getInstance()->getCurrentRoomId();
    const auto byOnlineOrder = [&roomId, &anchorId](QVector<QString>& ids) {
        sortOnlineUserIds(ids, roomId, anchorId);
    };
    const int type = currentRoomType();
    if (type == 1)
        m_personalOnline.sortUserIds(byOnlineOrder);
    else if (type == 2)
        m_unionOnline.sort(roomId);
    m_otherOnline.sortUserIds(byOnlineOrder);
    emit sigOnlineSorted();
}
