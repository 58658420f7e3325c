// The public-chat line of the room: an IM group message whose custom element
// carries the sender's decorations as compact JSON.
#include "VLiveMgr.h"

#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VImMsg.h"
#include "VPrankMarkers.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <utility>
#include <vector>

namespace {
// A JSON object written in the order of its keys' addition.
class PublicChatJson
{
public:
    void add(const QString& key, const QJsonValue& value) { m_items.emplace_back(key, value); }

    QString text() const
    {
        QString out = QStringLiteral("{");
        for (const auto& item : m_items) {
            if (out.size() > 1)
                out += QLatin1Char(',');
            out += scalarText(item.first) + QLatin1Char(':') + scalarText(item.second);
        }
        return out + QLatin1Char('}');
    }

private:
    // Any JSON value as text: the one element of a compact array.
    static QString scalarText(const QJsonValue& value)
    {
        const QString array = QString::fromUtf8(QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact));
        return array.mid(1, array.size() - 2);
    }

    std::vector<std::pair<QString, QJsonValue>> m_items;
};

QJsonObject mentionsOf(const QStringList& atIds, const QStringList& atNames)
{
    QJsonArray names;
    for (int i = 0; i < atNames.size() && names.size() < atIds.size(); ++i)
        names.append(atNames.at(i).isEmpty() ? QString() : QStringLiteral("@") + atNames.at(i));
    QJsonObject mentions;
    mentions.insert(QStringLiteral("atIds"), QJsonArray::fromStringList(atIds));
    mentions.insert(QStringLiteral("atNames"), names);
    return mentions;
}

QJsonArray activityMedalsOf(const stUserMedalInfo& medalInfo)
{
    QJsonArray medals;
    for (const stUserMedal& medal : medalInfo.medals) {
        QJsonObject entry;
        entry.insert(QStringLiteral("id"), medal.id);
        entry.insert(QStringLiteral("type"), medal.type);
        const bool small = medal.id == QLatin1String("386") || medal.id == QLatin1String("310");
        entry.insert(QStringLiteral("size"), small ? QStringLiteral("20") : medal.size);
        entry.insert(QStringLiteral("showUserId"), medal.showUserId);
        medals.append(entry);
    }
    return medals;
}

void addUnlessEmpty(PublicChatJson& json, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        json.add(key, value);
}
// The sender's own decorations, from the current user's record.
void addPublicChatUserKeys(PublicChatJson& json, const vUserInfo& me, const VLiveMgr& live, const QString& userId)
{
    const QMap<QString, int> fansDays = me.getFansDays();
    const auto fans = fansDays.constFind(live.getCurrentRoomId());
    if (fans != fansDays.constEnd()) {
        json.add(QStringLiteral("buyFansMaxDay"), fans.value());
        json.add(QStringLiteral("fansClubName"), live.fansGroupName);
    }
    const QString nickName = me.getNickName();
    json.add(QStringLiteral("author"), nickName);
    json.add(QStringLiteral("userName"), me.isWarriorCloak() ? QStringLiteral("身披勇士斗篷的用户") : nickName);
    json.add(QStringLiteral("viplv"), me.getVipLevel());
    json.add(QStringLiteral("vipType"), me.getVipType());
    json.add(QStringLiteral("sex"), me.getSex());
    json.add(QStringLiteral("level"), me.getFunLevel());
    json.add(QStringLiteral("livelevel"), me.getLiveLevel());
    json.add(QStringLiteral("achievelevel"), me.getAchievementLevel());
    json.add(QStringLiteral("charmLevel"), me.getCharmLevel());
    json.add(QStringLiteral("stampName"),
             VUserStampMgr::getInstance()->getStampNameById(QString::number(me.getStampId())));
    json.add(QStringLiteral("isTyrant"), live.topRankUserId == userId);
    json.add(QStringLiteral("isNewUser"), me.getIsNewUser());
    json.add(QStringLiteral("broGroupLevel"), live.broGroupBase.level);
    json.add(QStringLiteral("broMedalIcon"), live.broGroupBase.medalIcon);
    json.add(QStringLiteral("broGroupName"), live.broGroupBase.broGroupName);
    json.add(QStringLiteral("showBroMedal"), live.broGroupBase.medalStatus);
    const stUserMedalInfo medalInfo = me.getMedalInfo();
    json.add(QStringLiteral("activityMedalIdList"), activityMedalsOf(medalInfo));
    json.add(QStringLiteral("fontColor"), medalInfo.fontColor);
    json.add(QStringLiteral("hasNoobGift"), medalInfo.hasFreeGift);
    json.add(QStringLiteral("isWeekStar"), me.getIsWeekStar());
    json.add(QStringLiteral("anchorLevel"), me.getCappedLevel());
    json.add(QStringLiteral("logoTime"), me.getLogoTime());
    json.add(QStringLiteral("headFrameId"), me.getHeadFrameId());
    json.add(QStringLiteral("thirdIconurl"), me.getHeadUrl());
    addUnlessEmpty(json, QStringLiteral("chatBubbleId"), vUserInfoManager::getInstance()->getBubbleId().bubbleId);
    json.add(QStringLiteral("nobleId"), me.getNobleId());
    addUnlessEmpty(json, QStringLiteral("headStamp"),
                   VHeadStampDataMgr::getInstance()->getUserStampUrl(me.getUserId()));
    addUnlessEmpty(json, QStringLiteral("cuteType"), me.getCuteType());
    json.add(QStringLiteral("isWarriorCloak"), me.isWarriorCloak());
    const LevelMedalInfo levelMedal = vUserInfoManager::getInstance()->getLevelMedal();
    json.add(QStringLiteral("levelMedalIcon"), levelMedal.icon);
    json.add(QStringLiteral("levelMedalSize"), levelMedal.size);
    json.add(QStringLiteral("userLevel"), levelMedal.level);
}

void addRoomMedalKeys(PublicChatJson& json, const VLiveMgr& live)
{
    json.add(QStringLiteral("renderMedal"), live.fansIconType);
    json.add(QStringLiteral("medalLevel"), live.fansMedalLevel);
    json.add(QStringLiteral("medalName"), live.fansMedalName);
    json.add(QStringLiteral("medalIcon"), live.fansAnchorMedalIcon2);
    json.add(QStringLiteral("medalBg"), live.fansMedalIcon2);
    json.add(QStringLiteral("isCustomMedal"), live.fansIsCustomMedal);
    json.add(QStringLiteral("customMedalIcon"), live.fansCustomMedalIcon);
}
} // namespace

QSharedPointer<VImMsg> VLiveMgr::sendPublicChatMsg(const QString& text, const QStringList& atIds,
                                                   const QStringList& atNames)
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString userId = config->getConfig(QStringLiteral("userId"));
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(currentRoomId);
    msg->setConvType(2);
    msg->setSenderId(userId);

    PublicChatJson json;
    if (!atIds.isEmpty())
        json.add(QStringLiteral("extAt"), mentionsOf(atIds, atNames));
    json.add(QStringLiteral("text"), text);
    json.add(QStringLiteral("userId"), userId);

    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    if (me)
        addPublicChatUserKeys(json, *me, *this, userId);
    else
        qInfo() << "send public failed, empty user info";

    const QSharedPointer<vRoomUserInfo> member
        = vRoomInfoManager::getInstance()->getRoomUserInfo(config->getConfig(QStringLiteral("roomId")), userId);
    if (member)
        json.add(QStringLiteral("jobId"), member->jobId);
    else
        qInfo() << "send public failed, empty room info";

    if (text.contains(kPrankMenuMarker) || text.contains(kPrankMessageMarker))
        json.add(QStringLiteral("type"), 99);

    addRoomMedalKeys(json, *this);

    msg->addCustomItem(json.text(), text, QStringLiteral("type:text"));
    return msg;
}
