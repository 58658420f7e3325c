// The room's entry and leave pushes: online count, entrance banners, the
// entry and source lines, the headline entry and a summoned brother's arrival.

#include "VLivePanel.h"

#include "LevelMedalInfo.h"
#include "ScrollBannerItem.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VImageCarInfoListMgr.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VScrollAnimation.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QPointer>
#include <QRect>
#include <QtPromise>

namespace {

// Held as UTF-8 bytes, so it has to be read with fromUtf8 where it is shown.
const char kEntryCloakName[] = "身披勇士斗篷的用户";
constexpr int kEntryRecommendedSource = 15;
constexpr int kEntryPrankCardSource = 22;

QString entryOwnUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// A guarded read of an int32: the fallback when the push lacks the field.
int entryGuardedInt(const VProtoBufMessage& msg, const char* field, int fallback = 0)
{
    // The presence test keeps a field sent as 0 apart from a missing one: the first gives 0, the
    // second the fallback.
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? int(msg.intValue(name)) : fallback;
}

// "currNobleId" when the push has it, else "nobleId", else 0.
int entryNobleId(const VProtoBufMessage& msg)
{
    // Presence decides, not the value: currNobleId 0 with nobleId 5 gives 0.
    if (msg.hasField(QStringLiteral("currNobleId")))
        return int(msg.intValue(QStringLiteral("currNobleId")));
    return entryGuardedInt(msg, "nobleId");
}

bool entryIsUnionUser(int mainType)
{
    // 1, 3 and 5 count as union; 0, which a default could give, does not.
    return mainType == 1 || mainType == 3 || mainType == 5;
}

// Gives a ready HTML line for two entry sources and an empty string for all others, which the
// caller takes as "no line". Names and the source param are escaped, since they stand between
// tags.
QString entrySourceLine(int source, const QString& name, const QString& sourceParam, bool cloak)
{
    if (source == kEntryRecommendedSource) {
        return QStringLiteral("<p span style=\"color:#2CFBFF;\">%1<span style=\"color:#FFFFFF;\"> 通过系统推荐的 "
                              "</span><span style=\"color:#2CFBFF;\">%2<span style=\"color:#FFFFFF;\"> "
                              "进入了房间</span></p>")
            .arg(name.toHtmlEscaped(), sourceParam.toHtmlEscaped());
    }
    if (source == kEntryPrankCardSource) {
        // With the cloak on, the fixed text takes the place of the user's name in this line.
        const QString shown = cloak ? QString::fromUtf8(kEntryCloakName) : name;
        return QStringLiteral("<p span style=\"color:#FFFFFF;\">%1<span style=\"color:#FFFFFF;\">通过使用</span>"
                              "<span style=\"color:##b34040;\">整蛊卡<span style=\"color:#FFFFFF;\">推荐进入了房间"
                              "</span></p>")
            .arg(shown.toHtmlEscaped());
    }
    return QString();
}

} // namespace

// Order matters: the own medal is stored first, then the online count, and only then do the tests
// for reserved IDs and the cloak decide what is shown. pbMsg must not be null, as it is
// dereferenced at once.
void VLivePanel::onEnterRoomBroadcast(VProtoMsgPtr pbMsg)
{
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = msg.stringValue(QStringLiteral("userId"));
    const QString nickName = utf8Decoded(msg.stringValue(QStringLiteral("nickName")));
    const bool cloak = msg.boolValue(QStringLiteral("isWarriorCloak"), false);
    // The empty test comes first because the stored user ID may be empty as well, and two empty
    // IDs would otherwise count as the own entry.
    const bool own = !userId.isEmpty() && userId == entryOwnUserId();
    // The level medal comes with the user's own entry push, so it is stored from here. The size
    // arrives as a string; text that is no number gives 0.
    if (own) {
        LevelMedalInfo medal;
        medal.level = int(msg.intValue(QStringLiteral("userLevel")));
        medal.size = msg.stringValue(QStringLiteral("levelMedalSize")).toInt();
        medal.icon = msg.stringValue(QStringLiteral("levelMedalIcon"));
        vUserInfoManager::getInstance()->setLevelMedal(medal);
    }
    if (userId.isEmpty()) {
        qInfo() << "VLivePanel enter room, userid is empty";
        return;
    }
    // Set before the reserved ID test, so a reserved user's entry still updates the count. A push
    // without the field leaves the count as it is.
    if (msg.hasField(QStringLiteral("onlineNum")))
        setRoomOnlineCount(int(msg.intValue(QStringLiteral("onlineNum"))));
    if (vUserInfoManager::isReservedId(userId))
        return;
    // A cloaked user gets no banners or effects and no headline entry; the summoned arrival below
    // is left out too. The source line and the entry line are still inserted.
    if (!cloak) {
        showEnterEffect(pbMsg);
        showEnterAwardEffect(pbMsg);
        showEnterFunLevelEffect(pbMsg);
        // The anchor's own entry is kept out of the headline entry.
        if (userId != msg.stringValue(QStringLiteral("anchorId"))) {
            updateHeadlinePartake(int(msg.intValue(QStringLiteral("source"))), nickName,
                                  msg.stringValue(QStringLiteral("roomId")), own);
        }
    }
    if (msg.hasField(QStringLiteral("source"))) {
        // Comes before the entry line, so the source stands above it when both are appended.
        // Without a source field, or with one that has no text, nothing is added.
        const QString line = entrySourceLine(int(msg.intValue(QStringLiteral("source"))), nickName,
                                             msg.stringValue(QStringLiteral("sourceParam")), cloak);
        if (!line.isEmpty())
            insertWebPublicText(line, QString());
    }
    insertEnterRoomLine(pbMsg);
    // Runs last, after the entry line. The order and group level fall back to 0 when the push
    // lacks them, and the medal counts as shown.
    if (!cloak && msg.boolValue(QStringLiteral("isBroSummon"), false)) {
        sltSummonEnterRoomHandle(userId, nickName, entryGuardedInt(msg, "summonOrder"),
                                 entryGuardedInt(msg, "broGroupLevel"), msg.stringValue(QStringLiteral("broGroupName")),
                                 msg.boolValue(QStringLiteral("showBroMedal"), true),
                                 msg.stringValue(QStringLiteral("broMedalIcon")));
    }
}

// A push without the count keeps the room's count.
void VLivePanel::onLeaveRoomBroadcast(VProtoMsgPtr pbMsg)
{
    // The push carries the new total, which is set as it is; nothing is subtracted here.
    if (pbMsg->hasField(QStringLiteral("onlineNum")))
        setRoomOnlineCount(int(pbMsg->intValue(QStringLiteral("onlineNum"))));
}

void VLivePanel::showEnterAwardEffect(VProtoMsgPtr msg)
{
    const QString userId = msg->stringValue(QStringLiteral("userId"));
    const QString effectId = msg->stringValue(QStringLiteral("activityAwardEffectId"));
    const QString effectIcon = msg->stringValue(QStringLiteral("effectIcon"));
    const QString effectFlash = msg->stringValue(QStringLiteral("effectFlash"));
    qInfo() << "用户进场横幅" << userId << effectId;
    // The effect ID only decides whether there is a banner; what it looks like comes from the
    // other fields.
    if (effectId.isEmpty())
        return;
    ScrollBannerItem item;
    item.roomId = msg->stringValue(QStringLiteral("roomId"));
    // An animation wins over an icon: with both in the push, the icon is ignored. With neither,
    // the banner has just its text and avatar path.
    if (!effectFlash.isEmpty()) {
        const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
        item.animationName = effectFlash;
        item.animationPath = flashes->getFlashPath(effectFlash);
        item.animationUrl = flashes->getFlashUrl(effectFlash);
    } else if (!effectIcon.isEmpty()) {
        item.imageUrl = serverPictureUrl("ImageResServer", effectIcon);
        // The avatar gets its place only if the icon gave a usable address.
        if (!item.imageUrl.isEmpty())
            item.avatarRect = QRect(40, 40, 42, 42);
    }
    // The description is escaped before the name goes in, and the name is escaped on its own.
    // Square brackets survive escaping, so "[V]" is still found: "Hi [V]" with the name "<A>"
    // becomes "Hi &lt;A&gt;".
    QString descs = msg->stringValue(QStringLiteral("effectDescs")).toHtmlEscaped();
    descs.replace(QStringLiteral("[V]"), msg->stringValue(QStringLiteral("nickName")).toHtmlEscaped());
    item.text = QStringLiteral("<font color=#fff>%1</font>").arg(descs);
    item.avatarKind = 2;
    item.avatarPath = serverPictureUrl("ImageResServer", msg->stringValue(QStringLiteral("thirdIconurl")));
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(item);
}

// The banner is built at once but added only after the avatar has loaded, so it can appear later
// than the other entry effects.
void VLivePanel::showEnterFunLevelEffect(VProtoMsgPtr msg)
{
    const QString userId = msg->stringValue(QStringLiteral("userId"));
    const QString nickName = conditionalDecoded(msg->stringValue(QStringLiteral("nickName")));
    const int funLevel = entryGuardedInt(*msg, "funLevel");
    qInfo() << "高级财富等级进场横幅" << userId << funLevel;
    // The level table decides: a level whose item has no entrance animation ends here without a
    // banner. A push without funLevel is looked up as level 0.
    const QString animation = VFunLevelMgr::getInstance()->getFunLevelItem(funLevel).entranceAnimation;
    if (animation.isEmpty())
        return;
    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    ScrollBannerItem item;
    item.roomId = msg->stringValue(QStringLiteral("roomId"));
    item.animationName = animation;
    item.animationPath = flashes->getFlashPath(animation);
    item.animationUrl = flashes->getFlashUrl(animation);
    item.avatarRect = QRect(43, 38, 39, 39);
    item.text = QStringLiteral("<html><head/><body><p><font color=#FFE384>%1</font><font "
                               "color=#fff>进入了直播间</font></p></body></html>")
                    .arg(nickName.toHtmlEscaped());
    item.avatarKind = 1;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    item.avatarPath = images->getImagePath(userId, E_LoadImage_Avatar);
    // Remembered now and compared when the load is done: if the number has changed in between, the
    // banner belongs to an earlier room state and is dropped.
    const int generation = roomGeneration();
    // A QPointer turns null when the banner widget is deleted, so the callback can test it after
    // the wait; a plain pointer could not tell.
    const QPointer<VScrollAnimation> banner = m_scrollBanner;
    // The item is captured by value because this method has returned by the time the picture
    // arrives.
    images->requestLoadImage(userId, E_LoadImage_Avatar).then(this, [this, item, generation, banner] {
        if (generation == roomGeneration() && banner)
            banner->addBannerItem(item);
    });
}

// Builds the type 9 line for the public page. Its values are raw fields, not HTML as in
// entrySourceLine. A missing isNewUser or isVip is read as true and a missing cloak flag as false.
void VLivePanel::insertEnterRoomLine(VProtoMsgPtr msg)
{
    const QString userId = msg->stringValue(QStringLiteral("userId"));
    QJsonObject line {
        { QStringLiteral("type"), 9 },
        { QStringLiteral("userId"), userId },
        { QStringLiteral("isNewUser"), msg->boolValue(QStringLiteral("isNewUser"), true) },
        { QStringLiteral("isUnion"), entryIsUnionUser(int(msg->intValue(QStringLiteral("mainType")))) },
        { QStringLiteral("jobId"), int(msg->intValue(QStringLiteral("jobId"))) },
        { QStringLiteral("funLevel"), int(msg->intValue(QStringLiteral("funLevel"))) },
        { QStringLiteral("isVip"), msg->boolValue(QStringLiteral("isVip"), true) },
        { QStringLiteral("sex"), int(msg->intValue(QStringLiteral("sex"))) },
        { QStringLiteral("userName"), utf8Decoded(msg->stringValue(QStringLiteral("nickName"))) },
        { QStringLiteral("nobleLevel"), entryNobleId(*msg) },
        { QStringLiteral("carUrl"),
          VImageCarInfoListMgr::getInstance()->getCarUrlById(msg->stringValue(QStringLiteral("carId"))) },
        { QStringLiteral("source"), int(msg->intValue(QStringLiteral("source"))) },
        { QStringLiteral("cloak"), msg->boolValue(QStringLiteral("isWarriorCloak"), false) },
        { QStringLiteral("annualIcoBG"), msg->stringValue(QStringLiteral("levelMedalIcon")) },
        { QStringLiteral("annualIcoSize"), msg->stringValue(QStringLiteral("levelMedalSize")).toInt() },
        { QStringLiteral("annualIcoLevel"), int(msg->intValue(QStringLiteral("userLevel"))) },
    };
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // getUserInfo is asked only for a user already in the cache, so a newcomer's line goes out
    // without the special ID icon.
    if (const QSharedPointer<vUserInfo> user = users->hasUserInfo(userId) ? users->getUserInfo(userId) : nullptr) {
        const QString cuteIcon = VLiveMgr::getInstance()->getCuteIdIconUrl(user->getCuteType());
        // Both the type and its icon address must be there; otherwise the key is left out instead
        // of being sent empty.
        if (!user->getCuteType().isEmpty() && !cuteIcon.isEmpty())
            line.insert(QStringLiteral("cuteType"), cuteIcon);
    }
    insertWebPublic(line);
}
