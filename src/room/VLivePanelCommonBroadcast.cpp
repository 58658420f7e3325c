// The server's general notice push: a guard welcome line, server-wide
// notices, wealth and charm level upgrades, effect banners, love-declaration
// prizes and general banners (also the anchor-grade upgrade).
#include "VLivePanel.h"

#include "ScrollBannerItem.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHeader.h"
#include "VScrollAnimation.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QRect>
#include <QtPromise>

// The notice's fields; each takes its default when the push lacks it.
struct VLivePanel::CommonNotice
{
    explicit CommonNotice(const VProtoBufMessage& msg);

    QString userId;
    QString avatar;
    QString nickName;
    int playType = 0;
    QString resourceName;
    QString targetId;
    QString text;
    QString inRoomId;
    bool noAvatar = false;
    int activityNum = 0;
    QString ratedParameters;
    // Kept as received: the handlers decode the entries themselves, and what an index means
    // depends on the notice type.
    QStringList msgParam;
    QString param;
    int noticType = 0;
    QString effectIcon;
    QString effectDescs;
    QString effectFlash;
    // Read for type 6 alone; with other types it stays false even if the push carries the field.
    bool isWarriorCloak = false;
};

namespace {

constexpr int kCommonNoticeGuardWelcome = 1;
// Compared with activityNum, unlike the guard welcome's 1 above, which is a noticType.
constexpr int kCommonNoticeAnchorGrade = 1001;
// The setting that holds the wealth level the own user must exceed to see love-declaration
// notices.
constexpr int kCommonNoticeLoveDefine = 90;
const char kCommonNoticeWhite[] = "<font color=#fff>%1</font>";
const char kCommonNoticeNoBackground[] = "hf_wymj_enter01";

QString commonNoticeText(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? msg.stringValue(name) : QString();
}

int commonNoticeInt(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? int(msg.intValue(name)) : 0;
}

bool commonNoticeBool(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) && msg.boolValue(name);
}

QString commonNoticeOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QString commonNoticeWhite(const QString& html)
{
    return QString::fromLatin1(kCommonNoticeWhite).arg(html);
}

// An outside value for a quoted attribute of the banner's rich text.
QString commonNoticeAttribute(const QString& value)
{
    // toHtmlEscaped leaves the single quote alone, but the img tags here put their path in single
    // quotes. Without this step a path such as "a'b" would end the attribute after the "a".
    return value.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

void commonNoticeAnimation(ScrollBannerItem& item, const QString& name)
{
    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    item.animationName = name;
    item.animationPath = flashes->getFlashPath(name);
    item.animationUrl = flashes->getFlashUrl(name);
}

QStringList commonNoticeDecoded(const QStringList& params)
{
    QStringList decoded;
    for (const QString& param : params)
        decoded.append(utf8Decoded(param));
    return decoded;
}

// Every "{n}" (n from first) of the escaped template replaced by the
// escaped parameter, shaped by format.
QString commonNoticeFilled(const QString& text, const QStringList& params, int first,
                           const QString& format = QStringLiteral("%1"))
{
    // Escaping leaves braces as they are, so the markers survive it. The template has to be
    // escaped before the filling, or the font tags from format would be shown as text.
    QString html = text.toHtmlEscaped();
    // With first 1 and the parameters "Ann" and "5", "{1} got {2}" becomes "Ann got 5"; with first
    // 0 the same parameters fill "{0}" and "{1}". A marker without a parameter stays in the text.
    for (int i = 0; i < params.size(); ++i)
        html.replace(QStringLiteral("{%1}").arg(i + first), format.arg(params.at(i).toHtmlEscaped()));
    return html;
}

// The effect banner's colour codes.
QString commonNoticeColourFormat(const QString& code)
{
    if (code == QLatin1String("44"))
        return QStringLiteral("<font color=#00FFBC>%1</font>");
    if (code == QLatin1String("45") || code == QLatin1String("46") || code == QLatin1String("47"))
        return QStringLiteral("<font color=#FFF900>%1</font>");
    // Other codes add no tag, so the parameter keeps the white of the text around it.
    return QStringLiteral("%1");
}

QString commonNoticeNickName(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    // A user whose data is not at hand gives an empty name, and the line is then written without
    // it.
    return user ? vUserInfoManager::getInstance()->shownName(userId, user->getNickName()) : QString();
}

} // namespace

VLivePanel::CommonNotice::CommonNotice(const VProtoBufMessage& msg)
{
    userId = commonNoticeText(msg, "userId");
    avatar = commonNoticeText(msg, "avatar");
    nickName = conditionalDecoded(commonNoticeText(msg, "nickName"));
    // The notice has no cloak of the user it names: the user data knows it.
    if (!nickName.isEmpty())
        nickName = vUserInfoManager::getInstance()->shownName(userId, nickName);
    playType = commonNoticeInt(msg, "playType");
    resourceName = commonNoticeText(msg, "resourceName");
    targetId = commonNoticeText(msg, "targetId");
    text = commonNoticeText(msg, "text");
    inRoomId = commonNoticeText(msg, "inRoomId");
    noAvatar = commonNoticeBool(msg, "noAvatar");
    activityNum = commonNoticeInt(msg, "activityNum");
    ratedParameters = commonNoticeText(msg, "ratedParameters");
    if (msg.getFieldSize(QStringLiteral("msgParam")) > 0)
        msgParam = msg.getRepeatedString(QStringLiteral("msgParam"));
    param = conditionalDecoded(commonNoticeText(msg, "param"));
    noticType = commonNoticeInt(msg, "noticType");
    effectIcon = commonNoticeText(msg, "effectIcon");
    effectDescs = commonNoticeText(msg, "effectDescs");
    effectFlash = commonNoticeText(msg, "effectFlash");
    if (noticType == 6)
        isWarriorCloak = commonNoticeBool(msg, "isWarriorCloak");
}

void VLivePanel::onCommonBroadCast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onCommonBroadCast";
    if (!pbMsg)
        return;
    // The welcome does not replace the normal handling: the same push goes on to
    // handleCommonBroadCast, where type 1 falls into the default case and also queues a general
    // banner.
    if (commonNoticeInt(*pbMsg, "noticType") == kCommonNoticeGuardWelcome)
        welcomeNewGuard(commonNoticeText(*pbMsg, "userId"), commonNoticeText(*pbMsg, "targetId"));
    handleCommonBroadCast(pbMsg);
}

// The line waits for the anchor's guard count; a reply after a room change
// is dropped.
void VLivePanel::welcomeNewGuard(const QString& userId, const QString& anchorId)
{
    // Both names are looked up now, before the request, while the count is read from live when the
    // answer is there.
    const QString userName = commonNoticeNickName(userId);
    const QString anchorName = commonNoticeNickName(anchorId);
    const int generation = roomGeneration();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->getFansGroupData(anchorId)
        .then(this,
              [this, live, userName, anchorName, generation] {
                  if (generation != roomGeneration()) {
                      qInfo() << "VLivePanel::welcomeNewGuard drop: room changed";
                      return;
                  }
                  // Filling all three places in one arg() call keeps a name that contains "%2"
                  // from being taken for a placeholder.
                  insertWebPublicText(QStringLiteral("恭喜%1成为%2第%3位守护")
                                          .arg(userName.toHtmlEscaped(), anchorName.toHtmlEscaped(),
                                               QString::number(live->fansGroupData.fansGroupCount)),
                                      QString());
                  emit live->sigUpdateGuardsNum(1);
              })
        .fail(this, [] { qInfo() << "获取守护团信息失败"; });
}

void VLivePanel::handleCommonBroadCast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const CommonNotice notice(*pbMsg);
    // Runs ahead of the switch, so the user's picture is updated for all types, even when the
    // handler goes on to show nothing.
    if (!notice.avatar.isEmpty()) {
        const QString avatar = serverPictureUrl("ImageResServer", notice.avatar);
        if (!avatar.isEmpty())
            vUserImageInfoManager::getInstance()->setImageUrl(notice.userId, avatar, E_LoadImage_Avatar);
    }
    switch (notice.noticType) {
    case 2:
        showServerWideNotice(notice);
        break;
    case 3:
        showFunLevelNotice(notice);
        break;
    case 4:
        showCharmLevelNotice(notice);
        break;
    case 5:
        showEffectNotice(notice);
        break;
    case 6:
        showLoveDeclarationNotice(notice);
        break;
    // Takes type 0, which is also what a push without the field gives, the guard welcome and types
    // not listed above.
    default:
        showGeneralNotice(notice);
        break;
    }
}

void VLivePanel::queueNoticeBanner(const ScrollBannerItem& item)
{
    // Without a banner widget the notice is dropped, not kept for later.
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(item);
}

void VLivePanel::showServerWideNotice(const CommonNotice& notice)
{
    // The template is escaped first and the values one by one after it, so markup in either is
    // shown as text.
    QString text = notice.text.toHtmlEscaped();
    text.replace(QLatin1String("{0}"), notice.nickName.toHtmlEscaped());
    text.replace(QLatin1String("{1}"), notice.param.toHtmlEscaped());
    // The room number is looked up just when the text asks for it; without a room id the "{2}"
    // stays as it is.
    if (text.contains(QLatin1String("{2}")) && !notice.inRoomId.isEmpty())
        text.replace(QLatin1String("{2}"), getRealRoomId(notice.inRoomId).toHtmlEscaped());
    ScrollBannerItem item;
    item.roomId = notice.inRoomId;
    item.imageUrl
        = serverPictureUrl("ImageResServer", QStringLiteral("app/logo/gift/bc%1.png").arg(notice.resourceName));
    commonNoticeAnimation(item, notice.resourceName);
    item.text = QStringLiteral("<font color=#fff>全服广播：%1</font>").arg(text);
    item.textRect = QRect(60, 40, 240, 20);
    item.imageRect = QRect(12, 32, 320, 40);
    // This one animation goes without the picture, and its text sits in a different place.
    if (notice.resourceName == QLatin1String(kCommonNoticeNoBackground)) {
        item.imageUrl.clear();
        item.textRect = QRect(69, 46, 227, 20);
    }
    queueNoticeBanner(item);
}

void VLivePanel::showFunLevelNotice(const CommonNotice& notice)
{
    // Index 3 is the highest one read, so a shorter list shows nothing at all.
    if (notice.msgParam.size() < 4)
        return;
    const QString nickName = utf8Decoded(notice.msgParam.at(0));
    const QString levelName = utf8Decoded(notice.msgParam.at(2));
    const int level = utf8Decoded(notice.msgParam.at(3)).toInt();
    // The banner comes before the test for the own user, so it also appears for the user's own
    // upgrade. What follows is for other users: the upgrade display and the level in the cached
    // user data.
    showFunLevelUpgradeBanner(nickName, levelName, level, notice.inRoomId);
    if (notice.userId == commonNoticeOwnId())
        return;
    showFunLevelUpgrade(nickName, utf8Decoded(notice.msgParam.at(1)), levelName, level);
    if (const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(notice.userId)) {
        user->setFunLevel(level);
        qInfo() << "user funLevel upgrade" << notice.userId << level;
    }
}

void VLivePanel::showFunLevelUpgradeBanner(const QString& nickName, const QString& levelName, int level,
                                           const QString& roomId)
{
    const VFunLevelMgr* levels = VFunLevelMgr::getInstance();
    const QString animation = levels->getFunLevelItem(level).upgradeAnimation;
    // The level's animation decides whether there is a banner: a level without one is passed over
    // silently.
    if (animation.isEmpty())
        return;
    ScrollBannerItem item;
    item.roomId = roomId;
    item.text = QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                               "color=#fff>恭喜</font></td><td><font color=#FFE384>%1</font></td><td><font "
                               "color=#fff>财富等级升级到</font></td><td><img src='%2'  width='22' height='22' "
                               "/></td><td><font color=#fff>%3</font></p></tr></table>")
                    .arg(nickName.toHtmlEscaped(), commonNoticeAttribute(levels->getLocalFunLevelImagePathById(level)),
                         levelName.toHtmlEscaped());
    commonNoticeAnimation(item, animation);
    item.animationRect = QRect(0, 0, 350, 110);
    item.textRect = QRect(80, 52, 200, 20);
    queueNoticeBanner(item);
}

void VLivePanel::showCharmLevelNotice(const CommonNotice& notice)
{
    if (notice.msgParam.size() < 4)
        return;
    const int level = utf8Decoded(notice.msgParam.at(3)).toInt();
    // Unlike the wealth upgrade, this is shown for the own user as well.
    showCharmLevelUpgrade(utf8Decoded(notice.msgParam.at(0)), utf8Decoded(notice.msgParam.at(1)),
                          utf8Decoded(notice.msgParam.at(2)), level);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const QSharedPointer<vUserInfo> user = users->getUserInfo(notice.userId);
    if (!user)
        return;
    // The cached level is set at once from the notice; for the own user the level data is
    // requested on top of that.
    user->setCharmLevel(level);
    if (notice.userId == commonNoticeOwnId())
        users->requestMyLevelInfo();
}

void VLivePanel::showEffectNotice(const CommonNotice& notice)
{
    const QStringList params = commonNoticeDecoded(notice.msgParam);
    // The fifth entry is the colour code read as params.at(4). The limit holds for the branch
    // without a flash too, although that one does not use the code.
    if (params.size() < 5)
        return;
    ScrollBannerItem item;
    item.roomId = notice.inRoomId;
    if (!notice.effectFlash.isEmpty()) {
        commonNoticeAnimation(item, notice.effectFlash);
        item.animationScale = 0.55;
        item.animationRect = QRect(0, 0, 400, 100);
        item.textRect = QRect(60, 40, 290, 21);
        // The markers count from "{1}" here. With code "44" each filled value is green inside the
        // white text; the plain branch below leaves the values white.
        item.text = commonNoticeWhite(
            commonNoticeFilled(notice.effectDescs, params, 1, commonNoticeColourFormat(params.at(4))));
    } else {
        item.styleText = true;
        item.text = commonNoticeWhite(commonNoticeFilled(notice.text, params, 1));
    }
    queueNoticeBanner(item);
}

void VLivePanel::showLoveDeclarationNotice(const CommonNotice& notice)
{
    const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo();
    // The level must be higher than the setting, not equal to it: with 10 set, a user at 10 sees
    // nothing and one at 11 does. If the own user's data is missing, the test is skipped and the
    // notice shown.
    if (own
        && own->getFunLevel() <= VSystemConfigMgr::getInstance()->getInfoByDefine(kCommonNoticeLoveDefine).intValue())
        return;
    const QStringList params = commonNoticeDecoded(notice.msgParam);
    if (params.size() >= 7) {
        // The third value goes through a number and back, so "007" is shown as "7" and text that
        // is no number as "0".
        const QStringList values { params.at(0), params.at(1), QString::number(params.at(2).toInt()) };
        QString text = notice.text.toHtmlEscaped();
        const QLatin1String marker("[V]");
        for (const QString& value : values) {
            // The values fill the markers from left to right, one for one: "[V] won [V] x[V]" with
            // Ann, Ring and 3 becomes "Ann won Ring x3". Too few markers end the loop early; a
            // fourth marker would stay in the text.
            const int at = text.indexOf(marker);
            if (at < 0)
                break;
            text.replace(at, marker.size(), QStringLiteral("<font color=#FFEC00>%1</font>").arg(value.toHtmlEscaped()));
        }
        const QString bubble = params.at(3) == QLatin1String("true")
            ? serverPictureUrl("ImageResServer", QStringLiteral("pc/bubble/love_card.png"))
            : QString();
        // The cloak prefix is added to the chat line alone; the banner below uses the text without
        // it.
        insertPublicChatText(notice.isWarriorCloak ? QStringLiteral("[仅自己可见]") + text : text, bubble);
        if (params.at(4) == QLatin1String("true")) {
            ScrollBannerItem item;
            item.roomId = notice.inRoomId;
            if (!notice.effectIcon.isEmpty())
                item.imageUrl = serverPictureUrl("ImageResServer", notice.effectIcon);
            item.text = commonNoticeWhite(text);
            queueNoticeBanner(item);
        }
    }
    qInfo() << "爱的宣言中奖广播" << params;
}

// The anchor-grade upgrade's text; the room's grade button and the cached
// anchor take the grade.
QString VLivePanel::anchorGradeText(const CommonNotice& notice)
{
    const QString grade = notice.ratedParameters;
    // The shown room's id is compared with the notice's user id, so the header's button changes
    // just when the upgraded anchor's room is the one on screen.
    if (VLiveMgr::getInstance()->getCurrentRoomId() == notice.userId)
        m_header->liveGradeButton()->setGrade(grade.toInt());
    const QString image = QStringLiteral("%1/levels/liveLevel/20px/%2.png").arg(QStringLiteral("ui/"), grade);
    // An anchor whose user data is not cached is skipped; the text is made either way.
    if (const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(notice.userId))
        user->setAnchorLevel(grade.toInt());
    return QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                          "color=#fff>恭喜</font></td><td><font color=#FCEE68>%1</font></td><td><font "
                          "color=#fff>主播段位升级到LV%2</font></td><td><img src='%3'  width='20' height='20' "
                          "/></td><td><font color=#fff>啦</font></p></tr></table>")
        .arg(notice.nickName.toHtmlEscaped(), grade.toHtmlEscaped(), commonNoticeAttribute(image));
}

void VLivePanel::showGeneralNotice(const CommonNotice& notice)
{
    ScrollBannerItem item;
    item.roomId = notice.inRoomId;
    // Tested first, so an anchor-grade notice gets its own layout whatever text or parameters come
    // with it. Making its text also updates the grade button and the cached anchor.
    if (notice.activityNum == kCommonNoticeAnchorGrade) {
        item.text = anchorGradeText(notice);
        item.avatarRect = QRect(40, 40, 42, 42);
    } else if (notice.msgParam.isEmpty()) {
        const int at = notice.text.indexOf(QLatin1String("{0}"));
        if (at < 0) {
            item.text = commonNoticeWhite(notice.text.toHtmlEscaped());
        } else {
            const QString tabs(11, QLatin1Char('\t'));
            // The 3 is the length of "{0}". Text from a second "{0}" on is dropped: "Hi {0} won
            // {0} big" keeps "Hi " before the name and " won " after it.
            const QString after = notice.text.mid(at + 3).section(QLatin1String("{0}"), 0, 0);
            item.text = commonNoticeWhite(notice.text.left(at).toHtmlEscaped()) + tabs
                + QStringLiteral("<font color=#FCEE68>%1</font>").arg(notice.nickName.toHtmlEscaped()) + tabs
                + commonNoticeWhite(after.toHtmlEscaped());
        }
    } else {
        // Here the markers count from "{0}", unlike the effect notice, where they start at "{1}".
        item.text = commonNoticeWhite(commonNoticeFilled(notice.text, commonNoticeDecoded(notice.msgParam), 0));
        item.avatarRect = QRect(41, 40, 42, 42);
    }
    // resourceName is a picture file with playType 1 and the name of an animation with any other
    // value, so the banner gets one or the other.
    if (notice.playType == 1)
        item.imageUrl
            = serverPictureUrl("ImageResServer", QStringLiteral("/app/images/activity/effect/") + notice.resourceName);
    else
        commonNoticeAnimation(item, notice.resourceName);
    // A push without the noAvatar field counts as having an avatar.
    if (!notice.noAvatar) {
        item.avatarKind = 2;
        item.avatarPath = serverPictureUrl("ImageResServer", notice.avatar);
    }
    queueNoticeBanner(item);
}
