#include "vRoomInfo.h"

#include "vRoomUserInfo.h"

vRoomInfo::vRoomInfo(const QString& roomId) : m_roomId(roomId) {}

vRoomInfo::~vRoomInfo() = default;

void vRoomInfo::setRoomName(const QString& name)
{
    if (name == m_roomName)
        return;
    m_roomName = name;
    emit sigRoomDataUpdate(m_roomId);
}

void vRoomInfo::setNeedPwd(bool needPwd)
{
    m_needPwd = needPwd;
}

void vRoomInfo::setOnlineCount(int count)
{
    m_onlineCount = count;
    emit sigRoomDataUpdate(m_roomId);
}

QSharedPointer<vRoomUserInfo> vRoomInfo::getRoomUserInfo(const QString& userId) const
{
    return m_members.value(userId);
}

QSharedPointer<vRoomUserInfo> vRoomInfo::addUser(const QString& userId)
{
    if (userId.isEmpty())
        return {};
    auto member = m_members.value(userId);
    if (!member) {
        member = QSharedPointer<vRoomUserInfo>::create(userId);
        m_members.insert(userId, member);
        m_onlineIds.append(userId);
    }
    return member;
}

bool vRoomInfo::removeUser(const QString& userId)
{
    if (!m_members.remove(userId))
        return false;
    m_onlineIds.removeAll(userId);
    return true;
}

bool vRoomInfo::hasUser(const QString& userId) const
{
    return m_members.contains(userId);
}

void vRoomInfo::clearUsers()
{
    m_members.clear();
    m_onlineIds.clear();
}
