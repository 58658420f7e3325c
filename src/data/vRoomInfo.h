#pragma once

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class vRoomUserInfo;

// One room's data: name, password flag, online count and known members.
class vRoomInfo : public QObject
{
    Q_OBJECT
public:
    explicit vRoomInfo(const QString& roomId);
    ~vRoomInfo() override;

    QString getRoomId() const { return m_roomId; }
    QString getRoomName() const { return m_roomName; }
    void setRoomName(const QString& name);
    bool getNeedPwd() const { return m_needPwd; }
    void setNeedPwd(bool needPwd);
    int getOnlineCount() const { return m_onlineCount; }
    void setOnlineCount(int count);

    // Members in arrival order.
    QStringList getOnlineUsers() const { return m_onlineIds; }
    QSharedPointer<vRoomUserInfo> getRoomUserInfo(const QString& userId) const;
    QSharedPointer<vRoomUserInfo> addUser(const QString& userId);
    bool removeUser(const QString& userId);
    bool hasUser(const QString& userId) const;
    void clearUsers();

signals:
    void sigRoomDataUpdate(const QString& roomId);

private:
    QString m_roomId;
    QString m_roomName;
    bool m_needPwd = false;
    int m_onlineCount = 0;
    QStringList m_onlineIds;
    QHash<QString, QSharedPointer<vRoomUserInfo>> m_members;
};
