// Pushes about a user's standing in the room: nobility opened, renewed or
// expired, guard charms in a PK streak, level changes, achievements and
// levels reached through a deal.
#include "VLivePanel.h"

#include "BannerWindow.h"
#include "ScrollBannerItem.h"
#include "ui_VLivePanel.h"
#include "UrlCodec.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VMessageMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VScrollAnimation.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QPointer>
#include <QRect>
#include <QtPromise>

namespace {

constexpr int kUserStatusBannerDefine = 90;
constexpr int kUserStatusWealthSource = 77;
constexpr int kUserStatusLevelSource = 76;
// The text put in for %1 is read as rich text, so callers must have escaped any names in it.
const char kUserStatusWhite[] = "<font color=#fff>%1</font>";

// Gives an empty string for a missing field, so callers need no separate check for its presence.
QString userStatusText(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? msg.stringValue(name) : QString();
}

int userStatusInt(const VProtoBufMessage& msg, const char* field, int fallback = 0)
{
    const QString name = QLatin1String(field);
    // A missing field gives the fallback, which callers cannot tell from a field that holds the
    // same value. The value is narrowed to int.
    return msg.hasField(name) ? int(msg.intValue(name)) : fallback;
}

// A push without a single field says nothing.
bool userStatusEmpty(const VProtoMsgPtr& msg)
{
    return !msg || !msg->isValid() || msg->serialize().isEmpty();
}

QString userStatusOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// The nested message when the push has it.
VProtoMsgPtr userStatusNested(const VProtoMsgPtr& msg, const char* field)
{
    const QString name = QLatin1String(field);
    // Accepts a null message, so calls can be chained: a missing outer message simply gives a null
    // inner one.
    return msg && msg->hasField(name) ? msg->getMutableMessage(name) : VProtoMsgPtr();
}

void userStatusAnimation(ScrollBannerItem& item, const QString& name)
{
    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    // One name is the key for both the local path and the download address, so the two belong to
    // the same animation.
    item.animationName = name;
    item.animationPath = flashes->getFlashPath(name);
    item.animationUrl = flashes->getFlashUrl(name);
}

// The nobility banner's look by noble id; false when the id has none.
bool userStatusNobleLook(ScrollBannerItem& item, int nobleId)
{
    // Ids 1 to 3 get a still picture whose number is the id, so 2 gives
    // "/app/images/nobility/gzkt2.png". They leave textRect at the item's default, while the
    // animated looks below set it.
    if (nobleId >= 1 && nobleId <= 3) {
        item.imageRect = QRect(1, -23, 350, 120);
        item.avatarRect = QRect(40, 41, 38, 38);
        item.imageUrl
            = serverPictureUrl("ImageResServer", QStringLiteral("/app/images/nobility/gzkt%1.png").arg(nobleId));
        return true;
    }
    // Ids 4 and 100 share one animation. An id outside 1 to 6 and 100 ends with a null name, and
    // the item is then left untouched.
    const char* animation = nobleId == 4 || nobleId == 100 ? "gzsjhfbj1"
        : nobleId == 5                                     ? "gzsjhfzs2"
        : nobleId == 6                                     ? "gzsjhfzz3"
                                                           : nullptr;
    if (!animation)
        return false;
    item.avatarRect = QRect(44, 40, 36, 36);
    item.textRect = QRect(110, 49, 160, 20);
    userStatusAnimation(item, QLatin1String(animation));
    return true;
}

// The message table's template with "{1}".."{3}" taken by the parameters,
// shown as text.
QString userStatusNobleText(const QString& msgId, const QStringList& params)
{
    // The template itself is not escaped and may carry markup; only the parameters are, after
    // decoding.
    QString text = VMessageMgr::getInstance()->getMessageInfoById(msgId).content;
    // Parameters count from 0 and placeholders from 1: params[0] fills "{1}". With two parameters
    // "{3}" stays in the text, and a fourth parameter is ignored.
    for (int i = 0; i < qMin(3, params.size()); ++i)
        text.replace(QStringLiteral("{%1}").arg(i + 1), conditionalDecoded(params.at(i)).toHtmlEscaped());
    return text;
}

} // namespace

// The slots for pushes only log and pass on; the work is done in the matching handle method, here
// and for the other pushes below.
void VLivePanel::onNobleBroadcastResult(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onNobleBroadcastResult";
    handleNobleBroadcastResult(pbMsg);
}

void VLivePanel::handleNobleBroadcastResult(VProtoMsgPtr pbMsg)
{
    if (userStatusEmpty(pbMsg))
        return;
    const QString userId = userStatusText(*pbMsg, "userId");
    const int nobleId = userStatusInt(*pbMsg, "nobleId");
    // base is null when either nobleInfo or userBase is missing. The avatar step is then skipped
    // and the log shows an empty name, but the rest still runs.
    const VProtoMsgPtr base = userStatusNested(userStatusNested(pbMsg, "nobleInfo"), "userBase");
    const QString headUrl = base ? userStatusText(*base, "headUrl") : QString();
    // The avatar address is stored before the notice is shown, because showNobleNotice asks for
    // that very image to be loaded.
    if (!headUrl.isEmpty()) {
        const QString avatar = serverPictureUrl("ImageResServer", headUrl);
        if (!avatar.isEmpty())
            vUserImageInfoManager::getInstance()->setImageUrl(userId, avatar, E_LoadImage_Avatar);
    }
    qInfo() << "贵族开通/续费/过期广播" << userId
            << (base ? conditionalDecoded(userStatusText(*base, "nickName")) : QString()) << nobleId;
    // An id of 0, which a push without the field also gives, shows no notice. It is still written
    // to the user's record below, which clears the noble id there.
    if (nobleId != 0)
        showNobleNotice(pbMsg, userId, nobleId);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (const QSharedPointer<vUserInfo> user = users->getUserInfo(userId))
        user->setNobleId(nobleId);
    // For other users the full record is requested again; the login user's record only gets the
    // new id. A failed request is ignored, as the id is already set.
    if (userId != userStatusOwnId())
        users->requestUserInfo(userId).fail(this, [] {});
}

// The chat line at once; the banner once the avatar has come or failed, of
// this room only.
void VLivePanel::showNobleNotice(VProtoMsgPtr pbMsg, const QString& userId, int nobleId)
{
    // A push without params gives an empty list, and the template is then shown with its
    // placeholders unfilled.
    const QStringList params = pbMsg->getFieldSize(QStringLiteral("params")) > 0
        ? pbMsg->getRepeatedString(QStringLiteral("params"))
        : QStringList();
    const QString text = userStatusNobleText(userStatusText(*pbMsg, "msgId"), params);
    // The chat line comes before the look is chosen, so an id without a banner look still gets its
    // line.
    insertPublicChatText(text, QString());
    ScrollBannerItem item;
    item.roomId = userStatusText(*pbMsg, "roomId");
    item.text = QString::fromLatin1(kUserStatusWhite).arg(text);
    item.avatarKind = 1;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    item.avatarPath = images->getImagePath(userId, E_LoadImage_Avatar);
    if (!userStatusNobleLook(item, nobleId))
        return;
    const int generation = roomGeneration();
    // The lambda holds its own copies of the item and the generation, as it runs after this method
    // has returned.
    const auto queue = [this, item, generation] {
        if (generation == roomGeneration())
            queueNoticeBanner(item);
        else
            qInfo() << "VLivePanel::showNobleNotice drop: room changed";
    };
    // The same handler serves success and failure: a missing avatar must not cost the user the
    // banner.
    images->requestLoadImage(userId, E_LoadImage_Avatar).then(this, queue).fail(this, queue);
}

void VLivePanel::onUserGuardBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onUserGuardBroadcast";
    handleUserGuardBroadcast(pbMsg);
}

void VLivePanel::handleUserGuardBroadcast(VProtoMsgPtr pbMsg)
{
    if (userStatusEmpty(pbMsg))
        return;
    const VProtoBufMessage& msg = *pbMsg;
    // The template is escaped first, which leaves the braces as they are, so the placeholders can
    // still be found. Each name is then escaped on its own. The two user names arrive URL encoded
    // and are decoded before that; the prop name is taken as it is.
    QString text = userStatusText(msg, "text").toHtmlEscaped();
    text.replace(QLatin1String("{1}"), urlDecode(userStatusText(msg, "useName")).toHtmlEscaped());
    text.replace(QLatin1String("{2}"), userStatusText(msg, "propName").toHtmlEscaped());
    text.replace(QLatin1String("{3}"), urlDecode(userStatusText(msg, "anchorName")).toHtmlEscaped());
    text.replace(QLatin1String("{4}"), QString::number(userStatusInt(msg, "streakCount")));
    // An empty text skips only the banner. The chat line below depends on the type alone and can
    // appear without it.
    if (!text.isEmpty()) {
        ScrollBannerItem item;
        userStatusAnimation(item, userStatusText(msg, "resourceName"));
        item.text = QString::fromLatin1(kUserStatusWhite).arg(text);
        item.animationRect = QRect(0, 40, 360, 60);
        item.textRect = QRect(50, 60, 290, 21);
        queueNoticeBanner(item);
    }
    if (userStatusInt(msg, "type") == 1)
        insertPublicChatText(QStringLiteral("对方使用了守护符，未终结TA的连胜"), QString());
}

void VLivePanel::onUserLevelChangeBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onUserLevelChangeBroadcast";
    handleUserLevelChangeBroadcast(pbMsg);
}

void VLivePanel::handleUserLevelChangeBroadcast(VProtoMsgPtr pbMsg)
{
    // Only pushes of type 1 carry on; other types change nothing.
    if (!pbMsg || pbMsg->intValue(QStringLiteral("type")) != 1)
        return;
    const QSharedPointer<vUserInfo> user
        = vUserInfoManager::getInstance()->getUserInfo(pbMsg->stringValue(QStringLiteral("userId")));
    // Only a record that is already held is updated. For an unknown user the push is dropped and
    // no request is made.
    if (user)
        user->setAchievementLevel(int(pbMsg->intValue(QStringLiteral("curLevel"))));
}

void VLivePanel::onRoomInnerFinishNotice(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onRoomInnerFinishNotice";
    handleRoomInnerFinishNotice(pbMsg);
}

void VLivePanel::handleRoomInnerFinishNotice(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString content = pbMsg->stringValue(QStringLiteral("content")).toHtmlEscaped();
    // The cloaked wording leaves the user's name out altogether. In the other one both values go
    // in through a single arg call, so a "%2" inside a user name is not taken for a placeholder.
    const QString text = pbMsg->boolValue(QStringLiteral("isWarriorCloak"), true)
        ? QStringLiteral("恭喜一位身披勇士斗篷的用户在本直播间完成了<font color=#ECDD69>%1</font>的成就").arg(content)
        : QStringLiteral("恭喜<font color=#ECDD69>%1</font>在本直播间完成了<font color=#ECDD69>%2</font>的成就")
              .arg(pbMsg->stringValue(QStringLiteral("userName")).toHtmlEscaped(), content);
    insertWebPublicText(text, QString());
}

void VLivePanel::onIngotsDealBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onIngotsDealBroadcast";
    handleIngotsDealBroadcast(pbMsg);
}

void VLivePanel::handleIngotsDealBroadcast(VProtoMsgPtr pbMsg)
{
    if (userStatusEmpty(pbMsg))
        return;
    bool isLevel = false;
    // The level comes as text. Anything that is not a number, and any level of 1 or below, is
    // dropped, so applyOwnFunLevel can count on level - 1 being at least 1.
    const int level = userStatusText(*pbMsg, "target").toInt(&isLevel);
    if (!isLevel || level <= 1)
        return;
    const int source = userStatusInt(*pbMsg, "source");
    // The source decides which of the own levels is meant. Source 77 runs the whole upgrade
    // display, 76 only changes the record, and others are ignored.
    if (source == kUserStatusWealthSource) {
        applyOwnFunLevel(level);
    } else if (source == kUserStatusLevelSource) {
        if (const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo())
            own->setLevel(level);
    }
}

// The own wealth level reached through a deal: the record, the chat line,
// and above the banner threshold the banners anew.
void VLivePanel::applyOwnFunLevel(int level)
{
    // Without an own record only the record update is skipped; the upgrade is still shown, with an
    // empty name.
    const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo();
    if (own) {
        own->setFunLevel(level);
        qInfo() << "login user funLevel upgrade" << level;
    }
    const VFunLevelMgr* levels = VFunLevelMgr::getInstance();
    // The previous level's name is looked up as level - 1: a deal to level 5 shows the names of
    // levels 4 and 5, even if the user came from lower.
    showFunLevelUpgrade(own ? own->getNickName() : QString(), levels->getLevelNameByLevel(level - 1, false),
                        levels->getLevelNameByLevel(level, false), level);
    // The threshold itself does not count: with a configured 10, level 10 leaves the banners alone
    // and level 11 reloads them.
    if (VSystemConfigMgr::getInstance()->getInfoByDefine(kUserStatusBannerDefine).intValue() < level) {
        loadLargeBanner();
        ui.widgetSmallBanner->updateBanners(2, false);
    }
}
