// The readers of vUserInfo: server messages into the record.
#include "vUserInfo.h"

#include "FansInfo.h"
#include "VDataTableMgr.h"
#include "VFansModel.h"
#include "VGlobalConfig.h"
#include "VImageCachePaths.h"
#include "VLiveSession.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QUrl>

namespace {

constexpr int kMedalTable = 26;

QString decodedText(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

void takeText(const VProtoBufMessage& msg, const char* name, QString& out, bool decode = false)
{
    const QString field = QLatin1String(name);
    if (msg.hasField(field))
        out = decode ? decodedText(msg.stringValue(field)) : msg.stringValue(field);
}

void takeInt(const VProtoBufMessage& msg, const char* name, int& out)
{
    const QString field = QLatin1String(name);
    if (msg.hasField(field))
        out = int(msg.intValue(field));
}

void takeInt64(const VProtoBufMessage& msg, const char* name, qint64& out)
{
    const QString field = QLatin1String(name);
    if (msg.hasField(field))
        out = msg.intValue(field);
}

void takeBool(const VProtoBufMessage& msg, const char* name, bool& out)
{
    const QString field = QLatin1String(name);
    if (msg.hasField(field))
        out = msg.boolValue(field);
}

// Some fields come in two spellings that differ only in case. A schema holds
// one of them (generated classes could not tell the two apart), so the
// readers ask for a spelling only of a type that has it.
bool hasSpelling(const VProtoBufMessage& msg, const char* name)
{
    const QString field = QLatin1String(name);
    return msg.definesField(field) && msg.hasField(field);
}

void takeSpelledInt(const VProtoBufMessage& msg, const char* name, int& out)
{
    if (hasSpelling(msg, name))
        out = int(msg.intValue(QLatin1String(name)));
}

// The nested message of a present field; null when absent or unreadable.
VProtoMsgPtr nestedOf(VProtoBufMessage& msg, const QString& name)
{
    google::protobuf::Message* raw = nullptr;
    if (!msg.hasField(name) || !msg.mutableMessage(name, raw) || !raw)
        return {};
    VProtoMsgPtr wrapped(new VProtoBufMessage);
    return wrapped->make(raw) ? wrapped : VProtoMsgPtr();
}

// The first present of the spellings of a field, or "" with found false.
QString firstText(const VProtoBufMessage& msg, std::initializer_list<const char*> names, bool& found)
{
    for (const char* name : names) {
        if (hasSpelling(msg, name)) {
            found = true;
            return msg.stringValue(QLatin1String(name));
        }
    }
    found = false;
    return QString();
}

stUserMedal medalOf(const VProtoBufMessage& entry, int version)
{
    stUserMedal medal;
    takeText(entry, "id", medal.id);
    takeInt(entry, "type", medal.type);
    takeText(entry, "size", medal.size);
    takeText(entry, "showUserId", medal.showUserId);
    medal.imageUrl = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("/app/images/activity/tags/medal_%1.png?%2").arg(medal.id).arg(version);
    // The id comes from the server: a plain one names the file, any other its hash.
    medal.localPath = QStringLiteral("res/medal/")
        + QStringLiteral("/%1_%2.png").arg(VImageCachePaths::safeKey(medal.id)).arg(version);
    return medal;
}

} // namespace

void vUserInfo::readNames(const VProtoBufMessage& msg)
{
    takeText(msg, "nickName", nickName, true);
    takeText(msg, "friendRemark", friendRemark, true);
    takeInt(msg, "logoTime", logoTime);
    takeInt(msg, "sex", sex);
    takeInt(msg, "age", age);
    takeInt(msg, "funsGroup", funsGroup);
    takeText(msg, "slogan", slogan, true);
    takeInt(msg, "friendStatus", friendStatus);
}

void vUserInfo::readLevels(const VProtoBufMessage& msg)
{
    takeInt(msg, "level", level);
    for (const char* name : { "funlevel", "funLevel" }) {
        if (hasSpelling(msg, name))
            setFunLevel(int(msg.intValue(QLatin1String(name))));
    }
    takeSpelledInt(msg, "livelevel", liveLevel);
    takeSpelledInt(msg, "liveLevel", liveLevel);
    takeInt(msg, "petLevel", petLevel);
    takeInt(msg, "petVipLv", petVipLv);
}

void vUserInfo::readVipAndStamp(const VProtoBufMessage& msg)
{
    takeInt(msg, "vipLv", vipLv);
    takeInt(msg, "vipType", vipType);
    if (msg.hasField(QStringLiteral("isVip")))
        vipLv = msg.boolValue(QStringLiteral("isVip")) ? 1 : 0;
    takeInt64(msg, "vipOverTime", vipOverTime);
    takeInt(msg, "hotlevel", hotLevel);
    takeInt(msg, "friends", friends);
    takeInt(msg, "stampId", stampId);
    takeText(msg, "stampUserId", stampUserId);
    takeText(msg, "stampNickName", stampNickName, true);
    if (msg.hasField(QStringLiteral("stampOverTime")))
        stampOverTime
            = VLiveSession::getInstance()->getServerTime() + msg.intValue(QStringLiteral("stampOverTime")) / 1000;
    takeInt(msg, "charmLevel", charmLevel);
    takeInt(msg, "nobleId", nobleId);
    takeInt(msg, "currNobleId", nobleId);
    bool found = false;
    const QString url = firstText(msg, { "thirdIconurl", "thirdIconUrl" }, found);
    if (found)
        headUrl = url;
    takeInt(msg, "anchorLevel", anchorLevel);
    takeBool(msg, "online", online);
    takeText(msg, "memberIdCute", cuteNumber);
    takeText(msg, "userIdCute", cuteNumber);
}

void vUserInfo::readCute(VProtoBufMessage& msg, const QString& field)
{
    const VProtoMsgPtr cute = nestedOf(msg, field);
    if (!cute)
        return;
    cuteNumber = cute->stringValue(QStringLiteral("cuteNumber"));
    cuteType = cute->stringValue(QStringLiteral("type"));
    cuteIcon = cute->stringValue(QStringLiteral("icon"));
    vUserImageInfoManager::getInstance()->setImageUrl(userId, cuteIcon, E_LoadImage_CuteIcon);
}

void vUserInfo::readFlags(const VProtoBufMessage& msg)
{
    takeBool(msg, "isOnline", online);
    takeBool(msg, "isNewUser", isNewUser);
    takeBool(msg, "isWeekStar", isWeekStar);
    takeBool(msg, "isWarriorCloak", warriorCloak);
    takeInt(msg, "achievementLevel", achievementLevel);
    takeBool(msg, "isHighRiskProhibitUser", highRiskProhibit);
}

void vUserInfo::readRoom(VProtoBufMessage& msg)
{
    if (msg.hasField(QStringLiteral("roomId"))) {
        roomId = msg.stringValue(QStringLiteral("roomId"));
        announce(E_DataUpdate_Room);
    }
    if (const VProtoMsgPtr details = nestedOf(msg, QStringLiteral("details"))) {
        roomId = details->stringValue(QStringLiteral("roomId"));
        announce(E_DataUpdate_Room);
    }
}

void vUserInfo::readBrothers(const VProtoBufMessage& msg)
{
    takeBool(msg, "isBroUser", isBroUser);
    takeInt(msg, "broGroupLevel", broGroupLevel);
    takeText(msg, "broGroupName", broGroupName);
    takeBool(msg, "showBroMedal", showBroMedal);
    takeText(msg, "broMedalIcon", broMedalIcon);
}

bool vUserInfo::updateUserInfo(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    readNames(*msg);
    readLevels(*msg);
    readVipAndStamp(*msg);
    readCute(*msg, QStringLiteral("cuteInfo"));
    readCute(*msg, QStringLiteral("userIdCuteInfo"));
    readFlags(*msg);
    readRoom(*msg);
    readBrothers(*msg);
    return true;
}

bool vUserInfo::updateLiveFocus(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    if (hasSpelling(*msg, "livefocus"))
        liveFocus = msg->boolValue(QStringLiteral("livefocus"));
    else
        liveFocus = hasSpelling(*msg, "liveFocus") && msg->boolValue(QStringLiteral("liveFocus"));
    headFrameId = msg->stringValue(QStringLiteral("headFrameId"));
    return true;
}

bool vUserInfo::updateFansList(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    const QList<VProtoMsgPtr> entries = msg->getMutableRepeatedPtrField(QStringLiteral("fansList"));
    if (entries.isEmpty())
        return true;
    fansDays.clear();
    VLiveSession* live = VLiveSession::getInstance();
    const QString currentRoom = live->getCurrentRoomId();
    for (const VProtoMsgPtr& entry : entries) {
        const QString anchorId = entry->stringValue(QStringLiteral("anchorId"));
        const int days = int(entry->intValue(QStringLiteral("buyFansMaxDay")));
        fansDays.insert(anchorId, days);
        if (anchorId != currentRoom)
            continue;
        FansInfo info;
        info.buyFansMaxDay = days;
        live->getFansModel()->insertIndex(userId, info);
        live->getFansModel2()->insertIndex(userId, info);
    }
    return true;
}

bool vUserInfo::updateHeadImage(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    bool found = false;
    QString url = firstText(*msg, { "thirdIconurl", "thirdIconUrl" }, found);
    if (!found && msg->hasField(QStringLiteral("headUrl"))) {
        url = msg->stringValue(QStringLiteral("headUrl"));
        found = true;
    }
    if (found)
        images->setImageUrl(userId, url, E_LoadImage_Avatar);
    if (msg->hasField(QStringLiteral("headFrameId")))
        images->setHeadFrameId(userId, msg->stringValue(QStringLiteral("headFrameId")));
    return true;
}

bool vUserInfo::updateMedals(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    const QList<VProtoMsgPtr> entries = msg->getMutableRepeatedPtrField(QStringLiteral("medals"));
    if (!entries.isEmpty()) {
        medalInfo.medals.clear();
        const int version = VDataTableMgr::getInstance()->getTableVersion(kMedalTable);
        for (const VProtoMsgPtr& entry : entries)
            medalInfo.medals.append(medalOf(*entry, version));
    }
    takeText(*msg, "activityEffectTargetId", medalInfo.activityEffectTargetId);
    takeBool(*msg, "hasFreeGift", medalInfo.hasFreeGift);
    takeText(*msg, "forWhoUserId", medalInfo.forWhoUserId);
    takeText(*msg, "forWhoNickName", medalInfo.forWhoNickName);
    takeText(*msg, "fontColor", medalInfo.fontColor);
    announce(E_DataUpdate_Data);
    return true;
}

bool vUserInfo::updateAll(const VProtoMsgPtr& msg, bool withFocus)
{
    if (!msg)
        return false;
    updateUserInfo(msg);
    if (withFocus)
        updateLiveFocus(msg);
    updateFansList(msg);
    updateHeadImage(msg);
    updateMedals(msg);
    return true;
}

bool vUserInfo::updateFriendInfo(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    takeText(*msg, "remark", nickName, true);
    takeBool(*msg, "online", online);
    if (msg->hasField(QStringLiteral("headUrl"))) {
        headUrl = msg->stringValue(QStringLiteral("headUrl"));
        images->setImageUrl(userId, headUrl, E_LoadImage_Avatar);
    }
    if (msg->hasField(QStringLiteral("headFrame"))) {
        headFrameId = msg->stringValue(QStringLiteral("headFrame"));
        images->setHeadFrameId(userId, headFrameId);
    }
    takeInt(*msg, "sex", sex);
    takeInt(*msg, "age", age);
    takeBool(*msg, "isHighRiskProhibitUser", highRiskProhibit);
    announce(E_DataUpdate_Data);
    return true;
}

void vUserInfo::readNobleUserBase(VProtoBufMessage& msg)
{
    const VProtoMsgPtr base = nestedOf(msg, QStringLiteral("userBase"));
    if (!base)
        return;
    takeInt(*base, "nobleId", nobleId);
    if (base->hasField(QStringLiteral("funLevel")))
        setFunLevel(int(base->intValue(QStringLiteral("funLevel"))));
    takeInt(*base, "level", level);
    headFrameId = base->stringValue(QStringLiteral("headFrameId"));
}

bool vUserInfo::updateNobleInfo(const VProtoMsgPtr& msg)
{
    if (!msg)
        return false;
    QSharedPointer<stUserNobleInfo> block(new stUserNobleInfo);
    nobleInfo = block;
    takeInt(*msg, "nobleId", block->nobleId);
    qInfo() << "可续费贵族id" << userId << block->nobleId;
    takeInt64(*msg, "overTime", block->overTime);
    if (msg->getFiledSize(QStringLiteral("nobleList")) > 0)
        msg->getRepeatedInt32(QStringLiteral("nobleList"), block->nobleList);
    takeBool(*msg, "auto", block->autoRenew);
    takeInt(*msg, "experienceNobleId", block->experienceNobleId);
    takeInt64(*msg, "experienceOverTime", block->experienceOverTime);
    takeBool(*msg, "experienceAuto", block->experienceAuto);
    takeInt64(*msg, "nobleVipOverTime", block->nobleVipOverTime);
    takeInt64(*msg, "overTime", block->godNobleOverTime);
    takeInt(*msg, "godNobleStatus", block->godNobleStatus);
    readNobleUserBase(*msg);
    announce(E_DataUpdate_Data);
    return true;
}

void vUserInfo::setHeadFrameId(const VProtoMsgPtr& msg)
{
    if (!msg)
        return;
    headFrameId.clear();
    takeText(*msg, "headFrameId", headFrameId);
}
