#include "vUserInfo.h"

#include "PinYin.h"
#include "VLiveSession.h"
#include "vUserInfoManager.h"

#include <QDebug>

namespace {

const char kServiceName[] = "24小时在线客服";

bool isServiceUser(const QString& userId)
{
    return vUserInfoManager::getInstance()->isServiceAccount(userId);
}

} // namespace

vUserInfo::vUserInfo(const QString& id)
    : userId(id)
{
}

vUserInfo::~vUserInfo() = default;

QString vUserInfo::getNickName() const
{
    return isServiceUser(userId) ? QString::fromUtf8(kServiceName) : nickName;
}

QString vUserInfo::getFriendRemark() const
{
    return isServiceUser(userId) ? QString::fromUtf8(kServiceName) : friendRemark;
}

QString vUserInfo::getSortLetter() const
{
    return firstPinYinLetter(friendRemark.isEmpty() ? nickName : friendRemark);
}

int vUserInfo::getVipLevel() const
{
    if (vipOverTime <= 0 || vipOverTime >= VLiveSession::getInstance()->getServerTimeMs())
        return vipLv;
    return 0;
}

int vUserInfo::getStampId() const
{
    if (stampId <= 0 || VLiveSession::getInstance()->getServerTime() >= stampOverTime)
        return 0;
    return stampId;
}

int vUserInfo::getCappedLevel() const
{
    return qMin(anchorLevel, 10);
}

bool vUserInfo::isOnline() const
{
    return isServiceUser(userId) || online;
}

void vUserInfo::announce(E_DataUpdateType type)
{
    if (notifyEnabled)
        emit dataChanged(type);
}

template <class T> void vUserInfo::store(T& member, const T& value, E_DataUpdateType type)
{
    if (member == value)
        return;
    member = value;
    announce(type);
}

void vUserInfo::setFriendRemark(const QString& value)
{
    store(friendRemark, value);
}
void vUserInfo::setHeadFrameId(const QString& value)
{
    store(headFrameId, value);
}

void vUserInfo::setFriendStatus(int value)
{
    store(friendStatus, value);
}
void vUserInfo::setOnline(bool value)
{
    store(online, value, E_DataUpdate_Online);
}
void vUserInfo::setLiveFocus(bool value)
{
    store(liveFocus, value);
}
void vUserInfo::setLevel(int value)
{
    store(level, value);
}
void vUserInfo::setLiveLevel(int value)
{
    store(liveLevel, value);
}
void vUserInfo::setCharmLevel(int value)
{
    store(charmLevel, value);
}
void vUserInfo::setAnchorLevel(int value)
{
    store(anchorLevel, value);
}
void vUserInfo::setNobleId(int value)
{
    store(nobleId, value);
}
void vUserInfo::setPkLevel(int value)
{
    store(pkLevel, value);
}
void vUserInfo::setVipLevel(int value)
{
    store(vipLv, value);
}
void vUserInfo::setAchievementLevel(int value)
{
    store(achievementLevel, value);
}
void vUserInfo::setHighRiskProhibit(bool value)
{
    store(highRiskProhibit, value);
}

QString vUserInfo::cloakName()
{
    return QStringLiteral("身披勇士斗篷的用户");
}

void vUserInfo::setWarriorCloak(bool value)
{
    warriorCloak = value;
    announce(E_DataUpdate_Data);
}

void vUserInfo::setFunLevel(int value)
{
    if (value == funLevel)
        return;
    if (value <= 0) {
        qInfo() << "set error funlevel" << userId << value;
        return;
    }
    funLevel = value;
}

void vUserInfo::setStamp(int id, qint64 overTime)
{
    stampId = id;
    if (id > 0)
        stampOverTime = overTime;
}

void vUserInfo::setNobleShowFlag(bool on, int kind)
{
    if (!nobleInfo || (kind != 1 && kind != 2))
        return;
    bool& target = kind == 1 ? nobleInfo->autoRenew : nobleInfo->experienceAuto;
    bool& other = kind == 1 ? nobleInfo->experienceAuto : nobleInfo->autoRenew;
    if (target == on)
        return;
    target = on;
    if (on)
        other = false;
    announce(E_DataUpdate_Data);
}

void vUserInfo::setNotifyEnabled(bool value)
{
    if (notifyEnabled != value)
        notifyEnabled = value;
}

void vUserInfo::setFansDays(const QMap<QString, int>& days)
{
    fansDays = days;
}

void vUserInfo::setFansClubDays(const QString& roomId, int days)
{
    fansDays.insert(roomId, days);
}
