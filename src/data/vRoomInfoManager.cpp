/*
 * Caches rooms by id and keeps the online models in step as users come and go. The session's
 * roomType selects the flat personal list (1) or the union tree (2), while the list of other users
 * follows the configured room in either case. Models hold the online ids and each room holds its
 * own member records, so a removal has to reach both. Sort requests are gathered by a timer before
 * the lists are reordered, and searches read the cached rooms and their records.
 */
#include "vRoomInfoManager.h"

#include "sortOnlineUserIds.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vRoomInfo.h"
#include "vRoomUserInfo.h"
#include "vUserInfo.h"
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
    // Queued, so the request is counted from the event loop and not inside the emitter's call.
    connect(
        VLiveSession::getInstance(), qOverload<QString>(&VLiveSession::sigOnlineMemberSort), this,
        [this](const QString&) { requestSort(); }, Qt::QueuedConnection);
    m_refreshTimer.setInterval(kOnlineRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        // Read anew at each tick, every 3 minutes, so the timer can run on across room changes and
        // does nothing while no room is configured.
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
    // Forwarding lets listeners connect to the manager once instead of to each room.
    connect(room.data(), &vRoomInfo::sigRoomDataUpdate, this, &vRoomInfoManager::sigRoomDataUpdate);
    m_rooms.insert(roomId, room);
    qInfo() << "创建房间信息对象" << roomId;
    return room;
}

QSharedPointer<vRoomInfo> vRoomInfoManager::findRoomInfo(const QString& roomId) const
{
    // value() gives null for an unknown id without inserting an empty slot, which operator[] on a
    // non-const map would do.
    return m_rooms.value(roomId);
}

QSharedPointer<vRoomUserInfo> vRoomInfoManager::getRoomUserInfo(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty() || userId.isEmpty())
        return {};
    // The id is not empty here, so getRoomInfo() can't return null. Both the room and the member
    // record are made if missing.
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
    // The current user is kept out of this list only. With configured room "10", own id "5" and
    // type 1, adding "5" reaches just the personal list, adding "6" reaches both, and adding
    // anyone to room "11" reaches neither.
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
    const auto room = getRoomInfo(roomId);
    // The member record goes whatever the room type is; only the models below depend on it.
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

// Answers from the online models, not from the member records, so a user with a record alone does
// not count as present.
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
    // A room without a node in the tree yields an empty list.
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
        // The empty user id stands for the whole room here, not for one member.
        m_unionOnline.removeUser(roomId, QString());
    }
}

QtPromise::QPromise<QStringList> vRoomInfoManager::removeReservedUsers(const QString& roomId, int count)
{
    // The users are already removed when this returns; the promise is resolved from the start.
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
    // This is a copy of the ids, so removing users from the models doesn't shift the indexes of
    // the loop. Skipped ids don't use up count: for a, r1, b, r2 with r1 and r2 reserved,
    // reservedOnly and count 2 remove r2, then r1.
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
    // Whoever still holds a room pointer keeps the old object, while the next getRoomInfo() for
    // that id makes a new one.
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

// Rooms of the cache (id hits for a numeric keyword, then name hits), then
// the members of the configured room; case-sensitive throughout.
QVector<stRoomSearchItem> vRoomInfoManager::searchOnlineUser(const QString& keyword, int withRooms)
{
    QVector<stRoomSearchItem> hits;
    // Only the exact value 1 includes rooms; any other value searches members alone.
    if (withRooms == 1)
        hits += searchRoom(keyword);
    hits += searchRoomUser(keyword, roomConfig("roomId"));
    return hits;
}

QVector<stRoomSearchItem> vRoomInfoManager::searchRoom(const QString& keyword) const
{
    bool numeric = false;
    // The whole keyword must parse as a 64-bit number. "12a" fails, so it is matched against names
    // only.
    keyword.toLongLong(&numeric, 10);
    QVector<stRoomSearchItem> byId;
    QVector<stRoomSearchItem> byName;
    for (auto it = m_rooms.cbegin(); it != m_rooms.cend(); ++it) {
        if (!it.value())
            continue;
        stRoomSearchItem hit;
        hit.type = 9;
        hit.id = it.key();
        hit.name = it.value()->getRoomName();
        // A room is listed once, with the id taking precedence. For "12", room 3121 is an id hit,
        // and room 40 named "Club 12" is a name hit.
        if (numeric && it.key().contains(keyword))
            byId.append(hit);
        else if (hit.name.contains(keyword))
            byName.append(hit);
    }
    return byId + byName;
}

QVector<stRoomSearchItem> vRoomInfoManager::searchRoomUser(const QString& keyword, const QString& roomId) const
{
    // Looked up without creating, so searching an uncached room leaves the cache unchanged.
    const QSharedPointer<vRoomInfo> room = m_rooms.value(roomId);
    if (keyword.isEmpty() || !room)
        return {};
    bool numeric = false;
    keyword.toLongLong(&numeric, 10);
    // Ranked by kind of match: pretty number prefix, id prefix, then name. For "88", pretty number
    // 8801 comes before id 8812, which comes before the name "Max88". A member enters only the
    // first group that fits.
    QVector<stRoomSearchItem> groups[3];
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const auto members = room->getMembers();
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        const QSharedPointer<vUserInfo> user = users->getUserInfo(it.key());
        if (!user)
            continue;
        stRoomSearchItem hit;
        hit.type = 3;
        hit.id = it.key();
        hit.name = user->getNickName();
        hit.roomId = roomId;
        const QString pretty = user->getCuteNumber();
        if (numeric && !pretty.isEmpty() && pretty.startsWith(keyword)) {
            hit.prettyNumber = pretty;
            groups[0].append(hit);
        } else if (numeric && hit.id.startsWith(keyword)) {
            hit.prettyNumber = pretty;
            groups[1].append(hit);
        } else if (hit.name.contains(keyword)) {
            groups[2].append(hit);
        }
    }
    return groups[0] + groups[1] + groups[2];
}

void vRoomInfoManager::requestSort()
{
    // Each request restarts the 800 ms wait, so a steady stream could postpone the sort without
    // end. The 101st request since the last sort therefore runs it at once.
    if (++m_sortRequests <= kMaxSortRequests) {
        m_sortTimer.start();
        return;
    }
    // Otherwise the pending timeout would sort a second time.
    m_sortTimer.stop();
    sltSortOnline();
}

void vRoomInfoManager::sltSortOnline()
{
    // Reset here so that the timer, the forced run and a direct call of the slot all start a new
    // count.
    m_sortRequests = 0;
    const QString roomId = roomConfig("roomId");
    const QString anchorId = VLiveSession::getInstance()->getCurrentRoomId();
    const auto byOnlineOrder
        = [&roomId, &anchorId](QVector<QString>& ids) { sortOnlineUserIds(ids, roomId, anchorId); };
    const int type = currentRoomType();
    if (type == 1)
        m_personalOnline.sortUserIds(byOnlineOrder);
    else if (type == 2)
        m_unionOnline.sort(roomId);
    // This list is sorted for every room type, and the signal follows even when neither branch
    // above applied.
    m_otherOnline.sortUserIds(byOnlineOrder);
    emit sigOnlineSorted();
}
