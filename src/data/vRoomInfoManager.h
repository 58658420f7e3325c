#pragma once

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QtPromise>

class VInstanceOwner;
class vRoomInfo;
class vRoomUserInfo;

// The room cache: one vRoomInfo per room id and the rooms' online members.
class vRoomInfoManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vRoomInfoManager* getInstance();

    // Made on first use; null for an empty id.
    QSharedPointer<vRoomInfo> getRoomInfo(const QString& roomId);
    QSharedPointer<vRoomUserInfo> getRoomUserInfo(const QString& roomId, const QString& userId) const;
    bool isUserInRoom(const QString& roomId, const QString& userId) const;
    // Only for the configured "roomId" and never the own user.
    void addOnlineUser(const QString& roomId, const QString& userId);
    void removeOnlineUser(const QString& roomId, const QString& userId);
    void clearAllRoomInfo();

    // "RoomCmd.getOnlines": the room's online user ids.
    QtPromise::QPromise<QStringList> requestOnlines(const QString& roomId, int type);
    // Up to min(count, 100) members; yields the ids that were added.
    QtPromise::QPromise<QStringList> refreshOnlineUsers(const QString& roomId, int count);
    // Drops up to count members; yields their ids.
    QtPromise::QPromise<QStringList> trimOnlineUsers(const QString& roomId, int count);

signals:
    void sigOnlineUserAdded(const QString& roomId, const QString& userId);
    void sigOnlineUserRemoved(const QString& roomId, const QString& userId);

private:
    vRoomInfoManager();
    ~vRoomInfoManager() override;

    QStringList addOnlineUsers(const QString& roomId, const QStringList& userIds);

    QHash<QString, QSharedPointer<vRoomInfo>> m_rooms;
};
