#include "vUserInfo.h"

#include "PinYin.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDebug>
#include <QUrl>

namespace {

const char kServiceName[] = "24小时在线客服";

QString percentDecoded(const QString& text)
{
    return text.contains(QLatin1Char('%')) ? QUrl::fromPercentEncoding(text.toUtf8()) : text;
}

bool isService(const QString& userId)
{
    return vUserInfoManager::getInstance()->isServiceAccount(userId);
}

} // namespace

vUserInfo::vUserInfo(const QString& id) : userId(id) {}

vUserInfo::~vUserInfo() = default;

QString vUserInfo::getNickName() const
{
    return isService(userId) ? QString::fromUtf8(kServiceName) : nickName;
}

QString vUserInfo::getFriendRemark() const
{
    return isService(userId) ? QString::fromUtf8(kServiceName) : friendRemark;
}

QString vUserInfo::getSortLetter() const
{
    return firstPinYinLetter(friendRemark.isEmpty() ? nickName : friendRemark);
}

int vUserInfo::getVipLevel() const
{
    if (vipOverTime <= 0)
        return vipLv;
    return vipOverTime < QDateTime::currentMSecsSinceEpoch() ? 0 : vipLv;
}

int vUserInfo::getStampId() const
{
    if (stampId <= 0 || QDateTime::currentSecsSinceEpoch() >= stampOverTime)
        return 0;
    return stampId;
}

int vUserInfo::getCappedLevel() const
{
    return qMin(anchorLevel, 10);
}

bool vUserInfo::isOnline() const
{
    return online || isService(userId);
}

void vUserInfo::announce(E_DataUpdateType type)
{
    if (notifyEnabled)
        emit dataChanged(type);
}

template<class T>
void vUserInfo::store(T& member, const T& value, E_DataUpdateType type)
{
    if (member == value)
        return;
    member = value;
    announce(type);
}

void vUserInfo::setFriendRemark(const QString& value) { store(friendRemark, value); }
void vUserInfo::setHeadFrameId(const QString& value) { store(headFrameId, value); }

void vUserInfo::setHeadFrameId(const VProtoMsgPtr& msg)
{
    headFrameId = msg ? msg->stringValue(QStringLiteral("headFrameId")) : QString();
}
void vUserInfo::setFriendStatus(int value) { store(friendStatus, value); }
void vUserInfo::setOnline(bool value) { store(online, value, E_DataUpdate_Online); }
void vUserInfo::setLiveFocus(bool value) { store(liveFocus, value); }
void vUserInfo::setLevel(int value) { store(level, value); }
void vUserInfo::setLiveLevel(int value) { store(liveLevel, value); }
void vUserInfo::setCharmLevel(int value) { store(charmLevel, value); }
void vUserInfo::setAnchorLevel(int value) { store(anchorLevel, value); }
void vUserInfo::setNobleId(int value) { store(nobleId, value); }
void vUserInfo::setPkLevel(int value) { store(pkLevel, value); }
void vUserInfo::setAchievementLevel(int value) { store(achievementLevel, value); }
void vUserInfo::setHighRiskProhibit(bool value) { store(highRiskProhibit, value); }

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

void vUserInfo::setFansClubDays(const QString& anchorId, int days)
{
    fansDays.insert(anchorId, days);
}

void vUserInfo::setNotifyEnabled(bool value)
{
    notifyEnabled = value;
}

void vUserInfo::readTexts(const VProtoBufMessage& msg)
{
    for (const char* name : {"memberIdCute", "userIdCute"}) {
        if (msg.hasField(QLatin1String(name)))
            cuteNumber = msg.stringValue(QLatin1String(name));
    }
    if (msg.hasField(QStringLiteral("nickName")))
        nickName = percentDecoded(msg.stringValue(QStringLiteral("nickName")));
    if (msg.hasField(QStringLiteral("friendRemark")))
        friendRemark = percentDecoded(msg.stringValue(QStringLiteral("friendRemark")));
    if (msg.hasField(QStringLiteral("headFrameId")))
        headFrameId = msg.stringValue(QStringLiteral("headFrameId"));
    for (const char* name : {"thirdIconurl", "thirdIconUrl"}) {
        if (msg.hasField(QLatin1String(name)))
            headUrl = msg.stringValue(QLatin1String(name));
    }
    if (msg.hasField(QStringLiteral("roomId")))
        roomId = msg.stringValue(QStringLiteral("roomId"));
}

void vUserInfo::readNumbers(const VProtoBufMessage& msg)
{
    const auto readInt = [&msg](const char* name, int& out) {
        if (msg.hasField(QLatin1String(name)))
            out = int(msg.intValue(QLatin1String(name)));
    };
    readInt("sex", sex);
    readInt("logoTime", logoTime);
    readInt("level", level);
    readInt("livelevel", liveLevel);
    readInt("liveLevel", liveLevel);
    readInt("nobleId", nobleId);
    readInt("vipLv", vipLv);
    readInt("vipType", vipType);
    readInt("charmLevel", charmLevel);
    readInt("anchorLevel", anchorLevel);
    readInt("friendStatus", friendStatus);
    readInt("achievementLevel", achievementLevel);
    int fun = funLevel;
    readInt("funLevel", fun);
    if (fun > 0)
        funLevel = fun;
    if (msg.hasField(QStringLiteral("vipOverTime")))
        vipOverTime = msg.intValue(QStringLiteral("vipOverTime"));
    for (const char* name : {"online", "isOnline"}) {
        if (msg.hasField(QLatin1String(name)))
            online = msg.boolValue(QLatin1String(name));
    }
    if (msg.hasField(QStringLiteral("isWarriorCloak")))
        warriorCloak = msg.boolValue(QStringLiteral("isWarriorCloak"));
    if (msg.hasField(QStringLiteral("isHighRiskProhibitUser")))
        highRiskProhibit = msg.boolValue(QStringLiteral("isHighRiskProhibitUser"));
}

bool vUserInfo::updateAll(const VProtoMsgPtr& msg, bool withFocus)
{
    if (!msg)
        return false;
    readTexts(*msg);
    readNumbers(*msg);
    if (withFocus) {
        for (const char* name : {"livefocus", "liveFocus"}) {
            if (msg->hasField(QLatin1String(name)))
                liveFocus = msg->boolValue(QLatin1String(name));
        }
    }
    announce(E_DataUpdate_Data);
    return true;
}

bool vUserInfo::updateFriendInfo(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    if (msg->hasField(QStringLiteral("remark")))
        nickName = percentDecoded(msg->stringValue(QStringLiteral("remark")));
    if (msg->hasField(QStringLiteral("headFrame")))
        headFrameId = msg->stringValue(QStringLiteral("headFrame"));
    if (msg->hasField(QStringLiteral("headUrl")))
        headUrl = msg->stringValue(QStringLiteral("headUrl"));
    readNumbers(*msg);
    announce(E_DataUpdate_Data);
    return true;
}
