#pragma once

#include "stRoomSearchItem.h"
#include "vUserListModel.h"
#include "vUserTreeModel.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtPromise>
#include <QVector>

class QAbstractItemModel;
class VInstanceOwner;
class VProtoBufMessage;
class vRoomInfo;
class vRoomUserInfo;
struct KxServerResponse;

// The room cache: one vRoomInfo per room id, the online models of the room
// the user is in, the debounced online sort and the room requests.
class vRoomInfoManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr int kMemberPageSize = 30;
    static constexpr int kMaxMemberIncrease = 100;

    static vRoomInfoManager* getInstance();

    // Made on first use; null for an empty id.
    QSharedPointer<vRoomInfo> getRoomInfo(const QString& roomId);
    // Never creates: null when the room is not cached.
    QSharedPointer<vRoomInfo> findRoomInfo(const QString& roomId) const;
    QSharedPointer<vRoomUserInfo> getRoomUserInfo(const QString& roomId, const QString& userId);

    // Personal room: the list model; union room: the channel tree; else null.
    QAbstractItemModel* getOnlineModel();
    vUserListModel* getOtherOnlineModel();
    vUserListModel* getPersonalOnlineModel() { return &m_personalOnline; }
    vUserTreeModel* getUnionOnlineModel() { return &m_unionOnline; }

    void addOnlineUser(const QString& roomId, const QString& userId);
    void removeOnlineUser(const QString& roomId, const QString& userId);
    bool isUserInRoom(const QString& roomId, const QString& userId) const;
    QVector<QString> getOnlineUserIds(const QString& roomId) const;
    void clearRoomMembers(const QString& roomId);
    // Drops up to count robot members, last first; yields their ids.
    QtPromise::QPromise<QStringList> removeReservedUsers(const QString& roomId, int count);
    // Up to min(count, 100) further members asked for; yields the ids added.
    QtPromise::QPromise<QStringList> refreshOnlineUsers(const QString& roomId, int count);
    // Drops up to count members, last first; yields their ids.
    QtPromise::QPromise<QStringList> trimOnlineUsers(const QString& roomId, int count);
    void clearAllRoomInfo();
    QString getUnionCuteNumber(const QString& unionId) const;
    // The in-room search over the cached rooms and members (comes with the
    // room features; no hits yet).
    QVector<stRoomSearchItem> searchOnlineUser(const QString& keyword, int withRooms);
    QVector<stRoomSearchItem> searchRoom(const QString& keyword) const;
    QVector<stRoomSearchItem> searchRoomUser(const QString& keyword, const QString& roomId) const;

    // Paged "RoomCmd.getOnlineMembers"; yields the member ids read.
    QtPromise::QPromise<QStringList> requestRoomMembers(const QString& roomId, int start, int count);
    // The next min(increase, 100) members after those listed.
    QtPromise::QPromise<QStringList> fetchMoreMembers(const QString& roomId, int increase);
    // "RoomCmd.getOnlines", then every online member, page by page.
    QtPromise::QPromise<QStringList> requestOnlines(const QString& roomId, bool clearFirst);
    void requestUnionCuteInfo(const QString& unionId);
    // At most one in flight; calls meanwhile are dropped. Settles once the
    // answer was handled and the next request may go; never rejects.
    QtPromise::QPromise<void> requestChannelList(const QString& unionId);
    // Settles once the answer (or its absence) was handled; never rejects.
    QtPromise::QPromise<void> requestRoomLiveUser();

    // Periods (tests shorten them).
    void setSortDelayMs(int ms) { m_sortTimer.setInterval(ms); }
    int sortDelayMs() const { return m_sortTimer.interval(); }
    void setRefreshIntervalMs(int ms) { m_refreshTimer.setInterval(ms); }
    void setLiveUserTimeoutMs(int ms) { m_liveUserTimeoutMs = ms; }

signals:
    void sigRoomDataUpdate(QString roomId);
    void sigUnionCuteInfoUpdate(QString unionId);
    // One online sort ran (after the debounce).
    void sigOnlineSorted();

public slots:
    void sltSortOnline();

private:
    vRoomInfoManager();
    ~vRoomInfoManager() override;

    void requestSort();
    QStringList dropLastOnlineUsers(const QString& roomId, int count, bool reservedOnly);
    void readUnionCuteInfo(const QString& unionId, const KxServerResponse& reply);
    void readChannelList(const QString& unionId, const KxServerResponse& reply);
    void readChannel(const VProtoBufMessage& entry);
    QStringList readMemberPage(const QString& roomId, const KxServerResponse& reply, QStringList ids);
    int readOnlineCount(const QString& roomId, const KxServerResponse& reply);
    void readLiveUser(const QString& roomId, const KxServerResponse& reply);

    QMap<QString, QSharedPointer<vRoomInfo>> m_rooms;
    vUserListModel m_personalOnline;
    vUserTreeModel m_unionOnline;
    vUserListModel m_otherOnline;
    int m_sortRequests = 0;
    QTimer m_sortTimer;
    bool m_channelListGate = true;
    QTimer m_refreshTimer;
    QMap<QString, QString> m_unionCuteNumbers;
    int m_liveUserTimeoutMs = 2000;
};
