/*
 * Turns server pushes into what the room shows: scrolling banners, chat lines and updated records
 * of the users concerned. An entry method takes the raw message and a handler drops empty ones;
 * the general notice is first read into a CommonNotice and then sent to one method by its
 * noticType. The show methods build a ScrollBannerItem or a line of rich text and give it to the
 * VRoomHost, which is the way to the window. Values from the server are decoded first, then
 * escaped, and only then put into markup. Work that waits for a reply notes the host's room
 * generation beforehand and compares it afterwards, so that nothing reaches a room entered since.
 */
#include "VRoomNotices.h"

#include "ScrollBannerItem.h"
#include "UrlCodec.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VLiveConfigIds.h"
#include "VLiveMgr.h"
#include "VMessageMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "VRoomVisit.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QRect>
#include <QtPromise>

VRoomNotices::VRoomNotices(VRoomHost& host)
    : m_host(host)
{
}

VRoomNotices::~VRoomNotices() = default;

// ---- The server's general notice: a guard welcome line, server-wide
// notices, wealth and charm level upgrades, effect banners, love-declaration
// prizes and general banners (also the anchor-grade upgrade) ----

struct VRoomNotices::CommonNotice
{
    // Reads the message once; the show methods then work on plain values and need no checks for
    // missing fields.
    explicit CommonNotice(const VProtoBufMessage& msg);

    QString userId;
    QString avatar;
    QString nickName;
    // 1 makes the general banner use a still picture; other values make it use an animation.
    int playType = 0;
    QString resourceName;
    QString targetId;
    QString text;
    // Handed to the banner as its room.
    QString inRoomId;
    bool noAvatar = false;
    // Tested for kCommonNoticeAnchorGrade in the general notice, where it goes before the other
    // forms of text.
    int activityNum = 0;
    // The anchor's new grade as text, when the notice is a grade upgrade.
    QString ratedParameters;
    // Still encoded here; the show methods decode the entries they use.
    QStringList msgParam;
    QString param;
    int noticType = 0;
    QString effectIcon;
    QString effectDescs;
    QString effectFlash;
    // Read for noticType 6 alone and false for the others.
    bool isWarriorCloak = false;
};

namespace {

// A value of noticType, while the anchor-grade number below is compared with activityNum.
constexpr int kCommonNoticeGuardWelcome = 1;
constexpr int kCommonNoticeAnchorGrade = 1001;
// The configuration entry whose number the own wealth level must exceed for love-declaration
// notices to be shown.
constexpr int kCommonNoticeLoveDefine = 90;
const char kRoomNoticeWhite[] = "<font color=#fff>%1</font>";
// The resource name whose server-wide banner goes without a background picture.
const char kCommonNoticeNoBackground[] = "hf_wymj_enter01";

// A missing field gives an empty string, which the callers treat as "not given".
QString roomNoticeText(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? msg.stringValue(name) : QString();
}

// The fallback stands in for a missing field only; a zero that was sent stays zero.
int roomNoticeInt(const VProtoBufMessage& msg, const char* field, int fallback = 0)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? int(msg.intValue(name)) : fallback;
}

bool roomNoticeBool(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) && msg.boolValue(name);
}

// Takes finished markup and does not escape it, so plain text has to be escaped by the caller.
QString roomNoticeWhite(const QString& html)
{
    return QString::fromLatin1(kRoomNoticeWhite).arg(html);
}

// An outside value for a quoted attribute of the banner's rich text.
QString commonNoticeAttribute(const QString& value)
{
    // The escaping covers double quotes but not single ones, and the banner's img tags use single
    // quotes. The order matters: done first, the ampersand of the added entity would be escaped
    // again.
    return value.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

// One name gives both the local path and the address, so the banner has the two sources for the
// same animation.
void roomNoticeAnimation(ScrollBannerItem& item, const QString& name)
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
    // Escaping leaves the braces as they are, so the places can still be found. With first = 1,
    // "{1} won {2}" and the parameters "A<" and "9" give "A&lt; won 9".
    QString html = text.toHtmlEscaped();
    for (int i = 0; i < params.size(); ++i)
        html.replace(QStringLiteral("{%1}").arg(i + first), format.arg(params.at(i).toHtmlEscaped()));
    return html;
}

// The effect banner's colour codes.
QString commonNoticeColourFormat(const QString& code)
{
    // The result still holds a "%1", which commonNoticeFilled fills with each parameter. An
    // unknown code leaves the text in the banner's base colour.
    if (code == QLatin1String("44"))
        return QStringLiteral("<font color=#00FFBC>%1</font>");
    if (code == QLatin1String("45") || code == QLatin1String("46") || code == QLatin1String("47"))
        return QStringLiteral("<font color=#FFF900>%1</font>");
    return QStringLiteral("%1");
}

// Empty when the user is not known to the manager; otherwise the name as shownName lets it appear.
QString commonNoticeNickName(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    return user ? vUserInfoManager::getInstance()->shownName(userId, user->getNickName()) : QString();
}

// The configuration entry whose number the own wealth level must exceed before the banners are
// loaded anew.
constexpr int kUserStatusBannerDefine = 90;
// With this source the level reached is the own wealth level; with the one below it is the own
// general level.
constexpr int kUserStatusWealthSource = 77;
constexpr int kUserStatusLevelSource = 76;

// A push without a single field says nothing.
bool userStatusEmpty(const VProtoMsgPtr& msg)
{
    // Tests the serialized bytes, since a message object can exist and be valid with nothing in
    // it.
    return !msg || !msg->isValid() || msg->serialize().isEmpty();
}

// The nested message when the push has it.
VProtoMsgPtr userStatusNested(const VProtoMsgPtr& msg, const char* field)
{
    // Null gives null, so calls can be nested without a check between them.
    const QString name = QLatin1String(field);
    return msg && msg->hasField(name) ? msg->getMutableMessage(name) : VProtoMsgPtr();
}

// The nobility banner's look by noble id; false when the id has none.
bool userStatusNobleLook(ScrollBannerItem& item, int nobleId)
{
    // Ids 1 to 3 have a still picture, numbered by the id: 2 takes gzkt2.png.
    if (nobleId >= 1 && nobleId <= 3) {
        item.imageRect = QRect(1, -23, 350, 120);
        item.avatarRect = QRect(40, 41, 38, 38);
        item.imageUrl
            = serverPictureUrl("ImageResServer", QStringLiteral("/app/images/nobility/gzkt%1.png").arg(nobleId));
        return true;
    }
    // Ids 4 and 100 share an animation, and 5 and 6 have their own. An id such as 7 gets null, and
    // the item is left unchanged.
    const char* animation = nobleId == 4 || nobleId == 100 ? "gzsjhfbj1"
        : nobleId == 5                                     ? "gzsjhfzs2"
        : nobleId == 6                                     ? "gzsjhfzz3"
                                                           : nullptr;
    if (!animation)
        return false;
    item.avatarRect = QRect(44, 40, 36, 36);
    item.textRect = QRect(110, 49, 160, 20);
    roomNoticeAnimation(item, QLatin1String(animation));
    return true;
}

// The message table's template with "{1}".."{3}" taken by the parameters,
// shown as text.
QString userStatusNobleText(const QString& msgId, const QStringList& params)
{
    // The template is taken as it is; the parameters are decoded and escaped. Parameters after the
    // third are ignored, and a place without a parameter stays in the text.
    QString text = VMessageMgr::getInstance()->getMessageInfoById(msgId).content;
    for (int i = 0; i < qMin(3, params.size()); ++i)
        text.replace(QStringLiteral("{%1}").arg(i + 1), conditionalDecoded(params.at(i)).toHtmlEscaped());
    return text;
}

} // namespace

// Fields the message lacks keep their empty or zero values. The nickname is decoded before
// shownName sees it, and param is decoded here as well, while msgParam is stored as it came.
VRoomNotices::CommonNotice::CommonNotice(const VProtoBufMessage& msg)
{
    userId = roomNoticeText(msg, "userId");
    avatar = roomNoticeText(msg, "avatar");
    nickName = conditionalDecoded(roomNoticeText(msg, "nickName"));
    // The notice has no cloak of the user it names: the user data knows it.
    if (!nickName.isEmpty())
        nickName = vUserInfoManager::getInstance()->shownName(userId, nickName);
    playType = roomNoticeInt(msg, "playType");
    resourceName = roomNoticeText(msg, "resourceName");
    targetId = roomNoticeText(msg, "targetId");
    text = roomNoticeText(msg, "text");
    inRoomId = roomNoticeText(msg, "inRoomId");
    noAvatar = roomNoticeBool(msg, "noAvatar");
    activityNum = roomNoticeInt(msg, "activityNum");
    ratedParameters = roomNoticeText(msg, "ratedParameters");
    // The list is read only when it has entries; otherwise it stays empty, which the general
    // notice takes as a form of its own.
    if (msg.getFieldSize(QStringLiteral("msgParam")) > 0)
        msgParam = msg.getRepeatedString(QStringLiteral("msgParam"));
    param = conditionalDecoded(roomNoticeText(msg, "param"));
    noticType = roomNoticeInt(msg, "noticType");
    effectIcon = roomNoticeText(msg, "effectIcon");
    effectDescs = roomNoticeText(msg, "effectDescs");
    effectFlash = roomNoticeText(msg, "effectFlash");
    if (noticType == 6)
        isWarriorCloak = roomNoticeBool(msg, "isWarriorCloak");
}

// The welcome line comes in addition to the usual handling: a notice of type 1 goes on to
// handleCommonBroadCast and ends in its default case as a general banner.
void VRoomNotices::onCommonBroadCast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    if (roomNoticeInt(*pbMsg, "noticType") == kCommonNoticeGuardWelcome)
        welcomeNewGuard(roomNoticeText(*pbMsg, "userId"), roomNoticeText(*pbMsg, "targetId"));
    handleCommonBroadCast(pbMsg);
}

// The line waits for the anchor's guard count; a reply after a room change
// is dropped.
void VRoomNotices::welcomeNewGuard(const QString& userId, const QString& anchorId)
{
    // Both names are looked up before the request, so the line uses them as they were when the
    // notice came.
    const QString userName = commonNoticeNickName(userId);
    const QString anchorName = commonNoticeNickName(anchorId);
    const int generation = m_host.roomGeneration();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->getFansGroupData(anchorId)
        .then(this,
              [this, live, userName, anchorName, generation] {
                  if (generation != m_host.roomGeneration())
                      return;
                  // The count is read from the manager after the reply. The three values are
                  // filled in by one arg call, so a name containing "%2" is not taken for a place
                  // to fill.
                  m_host.insertWebPublicText(QStringLiteral("恭喜%1成为%2第%3位守护")
                                                 .arg(userName.toHtmlEscaped(), anchorName.toHtmlEscaped(),
                                                      QString::number(live->fansGroupData.fansGroupCount)),
                                             QString());
                  // Sent after the generation check, so listeners are not told to update for a
                  // room already left.
                  emit live->sigUpdateGuardsNum(1);
              })
        .fail(this, [] { qInfo() << "获取守护团信息失败"; });
}

// Picks the notice's form by noticType. Types without a case of their own, the guard welcome among
// them, become general banners.
void VRoomNotices::handleCommonBroadCast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const CommonNotice notice(*pbMsg);
    // Stored before the banner is built, so that a new avatar is known whatever the type of
    // notice.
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
    default:
        showGeneralNotice(notice);
        break;
    }
}

// Fills the template by hand, as its three places have different sources: the nickname, param and
// the room.
void VRoomNotices::showServerWideNotice(const CommonNotice& notice)
{
    // The template is escaped before the values go in, and each value is escaped by itself, so
    // neither can bring in tags.
    QString text = notice.text.toHtmlEscaped();
    text.replace(QLatin1String("{0}"), notice.nickName.toHtmlEscaped());
    text.replace(QLatin1String("{1}"), notice.param.toHtmlEscaped());
    // The room number is put in only when the notice names a room; otherwise "{2}" stays in the
    // text. getRealRoomId turns the id into the number to show.
    if (text.contains(QLatin1String("{2}")) && !notice.inRoomId.isEmpty())
        text.replace(QLatin1String("{2}"), VRoomVisit::getRealRoomId(notice.inRoomId).toHtmlEscaped());
    ScrollBannerItem item;
    item.roomId = notice.inRoomId;
    item.imageUrl
        = serverPictureUrl("ImageResServer", QStringLiteral("app/logo/gift/bc%1.png").arg(notice.resourceName));
    roomNoticeAnimation(item, notice.resourceName);
    item.text = QStringLiteral("<font color=#fff>全服广播：%1</font>").arg(text);
    item.textRect = QRect(60, 40, 240, 20);
    item.imageRect = QRect(12, 32, 320, 40);
    // Follows the general settings because it overrides two of them: the picture goes, and the
    // text moves to suit the animation alone.
    if (notice.resourceName == QLatin1String(kCommonNoticeNoBackground)) {
        item.imageUrl.clear();
        item.textRect = QRect(69, 46, 227, 20);
    }
    m_host.queueScrollBanner(item);
}

// Of the four parameters needed, the first is the name, the third the level's name and the fourth
// the level; the second is not read. A level that is no number becomes 0.
void VRoomNotices::showFunLevelNotice(const CommonNotice& notice)
{
    if (notice.msgParam.size() < 4)
        return;
    const QString nickName = utf8Decoded(notice.msgParam.at(0));
    const QString levelName = utf8Decoded(notice.msgParam.at(2));
    const int level = utf8Decoded(notice.msgParam.at(3)).toInt();
    showFunLevelUpgradeBanner(nickName, levelName, level, notice.inRoomId);
    // The own user gets the banner but not the line or the record here; applyOwnFunLevel does both
    // when the deal push arrives.
    if (notice.userId == liveOwnId())
        return;
    m_host.showFunLevelUpgradeLine(nickName, level);
    // A user the manager doesn't know has no record to change, while the line above is shown all
    // the same.
    if (const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(notice.userId)) {
        user->setFunLevel(level);
        qInfo() << "user funLevel upgrade" << notice.userId << level;
    }
}

void VRoomNotices::showFunLevelUpgradeBanner(const QString& nickName, const QString& levelName, int level,
                                             const QString& roomId)
{
    const VFunLevelMgr* levels = VFunLevelMgr::getInstance();
    // Levels without an upgrade animation have no banner, and the method ends before building one.
    const QString animation = levels->getFunLevelItem(level).upgradeAnimation;
    if (animation.isEmpty())
        return;
    ScrollBannerItem item;
    item.roomId = roomId;
    // A table keeps the level picture in line with the words. The picture's path goes into a
    // quoted attribute and so gets the stricter escaping, while the two names get the plain one.
    item.text = QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                               "color=#fff>恭喜</font></td><td><font color=#FFE384>%1</font></td><td><font "
                               "color=#fff>财富等级升级到</font></td><td><img src='%2'  width='22' height='22' "
                               "/></td><td><font color=#fff>%3</font></p></tr></table>")
                    .arg(nickName.toHtmlEscaped(), commonNoticeAttribute(levels->getLocalFunLevelImagePathById(level)),
                         levelName.toHtmlEscaped());
    roomNoticeAnimation(item, animation);
    item.animationRect = QRect(0, 0, 350, 110);
    item.textRect = QRect(80, 52, 200, 20);
    m_host.queueScrollBanner(item);
}

// Uses the same parameter places as the wealth notice, but makes no banner and treats the own user
// like the others.
void VRoomNotices::showCharmLevelNotice(const CommonNotice& notice)
{
    if (notice.msgParam.size() < 4)
        return;
    const int level = utf8Decoded(notice.msgParam.at(3)).toInt();
    // Comes before the look-up, so the line also appears for a user without a record.
    m_host.showCharmLevelUpgradeLine(utf8Decoded(notice.msgParam.at(0)), utf8Decoded(notice.msgParam.at(2)), level);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const QSharedPointer<vUserInfo> user = users->getUserInfo(notice.userId);
    if (!user)
        return;
    user->setCharmLevel(level);
    // The own level affects more than this one number, so the full level data is asked for again.
    if (notice.userId == liveOwnId())
        users->requestMyLevelInfo();
}

void VRoomNotices::showEffectNotice(const CommonNotice& notice)
{
    // Decoded before the count is tested. The fifth parameter is the colour code, which is why
    // fewer than five end the method, even for the plain form that doesn't use it.
    const QStringList params = commonNoticeDecoded(notice.msgParam);
    if (params.size() < 5)
        return;
    ScrollBannerItem item;
    item.roomId = notice.inRoomId;
    // With an animation the banner takes its text from effectDescs and colours the parameters:
    // code "45" makes each of them yellow. Without one it takes the text field, uncoloured, and
    // sets styleText. Both forms count their places from {1}.
    if (!notice.effectFlash.isEmpty()) {
        roomNoticeAnimation(item, notice.effectFlash);
        item.animationScale = 0.55;
        item.animationRect = QRect(0, 0, 400, 100);
        item.textRect = QRect(60, 40, 290, 21);
        item.text = roomNoticeWhite(
            commonNoticeFilled(notice.effectDescs, params, 1, commonNoticeColourFormat(params.at(4))));
    } else {
        item.styleText = true;
        item.text = roomNoticeWhite(commonNoticeFilled(notice.text, params, 1));
    }
    m_host.queueScrollBanner(item);
}

void VRoomNotices::showLoveDeclarationNotice(const CommonNotice& notice)
{
    const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo();
    // With an entry of 10, a user at level 10 sees nothing and one at 11 sees the notice. When the
    // own record is missing, the notice is shown.
    if (own
        && own->getFunLevel() <= VSystemConfigMgr::getInstance()->getInfoByDefine(kCommonNoticeLoveDefine).intValue())
        return;
    const QStringList params = commonNoticeDecoded(notice.msgParam);
    if (params.size() >= 7) {
        // The third value passes through a number, so "007" is shown as 7 and text that is no
        // number as 0.
        const QStringList values { params.at(0), params.at(1), QString::number(params.at(2).toInt()) };
        QString text = notice.text.toHtmlEscaped();
        const QLatin1String marker("[V]");
        // Each round looks for the first marker left and replaces just that one, so the values
        // land in order. "[V] got [V]" takes the first two values, and the third round finds no
        // marker and stops.
        for (const QString& value : values) {
            const int at = text.indexOf(marker);
            if (at < 0)
                break;
            text.replace(at, marker.size(), QStringLiteral("<font color=#FFEC00>%1</font>").arg(value.toHtmlEscaped()));
        }
        // The fourth parameter decides whether the chat line has the card bubble; an empty address
        // means none.
        const QString bubble = params.at(3) == QLatin1String("true")
            ? serverPictureUrl("ImageResServer", QStringLiteral("pc/bubble/love_card.png"))
            : QString();
        // The note about who can see it goes into the chat line only; the banner below uses the
        // text without it.
        m_host.insertPublicChatText(notice.isWarriorCloak ? QStringLiteral("[仅自己可见]") + text : text, bubble);
        // The fifth parameter decides whether a banner follows the chat line.
        if (params.at(4) == QLatin1String("true")) {
            ScrollBannerItem item;
            item.roomId = notice.inRoomId;
            if (!notice.effectIcon.isEmpty())
                item.imageUrl = serverPictureUrl("ImageResServer", notice.effectIcon);
            item.text = roomNoticeWhite(text);
            m_host.queueScrollBanner(item);
        }
    }
    qInfo() << "爱的宣言中奖广播" << params;
}

// The anchor-grade upgrade's text; the room's grade button and the cached
// anchor take the grade.
QString VRoomNotices::anchorGradeText(const CommonNotice& notice)
{
    const QString grade = notice.ratedParameters;
    // A room is known by its anchor's id here, so a match means the anchor on screen was upgraded
    // and the button must change.
    if (VLiveMgr::getInstance()->getCurrentRoomId() == notice.userId)
        m_host.setLiveGrade(grade.toInt());
    const QString image = QStringLiteral("%1/levels/liveLevel/20px/%2.png").arg(QStringLiteral("ui/"), grade);
    // Updated for an anchor in another room too, as long as the manager has a record.
    if (const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(notice.userId))
        user->setAnchorLevel(grade.toInt());
    return QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                          "color=#fff>恭喜</font></td><td><font color=#FCEE68>%1</font></td><td><font "
                          "color=#fff>主播段位升级到LV%2</font></td><td><img src='%3'  width='20' height='20' "
                          "/></td><td><font color=#fff>啦</font></p></tr></table>")
        .arg(notice.nickName.toHtmlEscaped(), grade.toHtmlEscaped(), commonNoticeAttribute(image));
}

// The text has three forms: the anchor grade, a template with one name, and a template with
// parameters. The picture and avatar that follow are handled the same for all three.
void VRoomNotices::showGeneralNotice(const CommonNotice& notice)
{
    ScrollBannerItem item;
    item.roomId = notice.inRoomId;
    if (notice.activityNum == kCommonNoticeAnchorGrade) {
        item.text = anchorGradeText(notice);
        item.avatarRect = QRect(40, 40, 42, 42);
    } else if (notice.msgParam.isEmpty()) {
        // Without parameters, "{0}" stands for the nickname; a text without it is shown whole.
        const int at = notice.text.indexOf(QLatin1String("{0}"));
        if (at < 0) {
            item.text = roomNoticeWhite(notice.text.toHtmlEscaped());
        } else {
            const QString tabs(11, QLatin1Char('\t'));
            // Skips the three characters of "{0}" and takes the text up to the next one:
            // "A{0}B{0}C" gives "A", the name and "B".
            const QString after = notice.text.mid(at + 3).section(QLatin1String("{0}"), 0, 0);
            item.text = roomNoticeWhite(notice.text.left(at).toHtmlEscaped()) + tabs
                + QStringLiteral("<font color=#FCEE68>%1</font>").arg(notice.nickName.toHtmlEscaped()) + tabs
                + roomNoticeWhite(after.toHtmlEscaped());
        }
    } else {
        // Places count from {0} here, where the effect banner counts from {1}.
        item.text = roomNoticeWhite(commonNoticeFilled(notice.text, commonNoticeDecoded(notice.msgParam), 0));
        item.avatarRect = QRect(41, 40, 42, 42);
    }
    // resourceName is a picture's file name for playType 1 and an animation's name otherwise, so
    // one banner never gets both.
    if (notice.playType == 1)
        item.imageUrl
            = serverPictureUrl("ImageResServer", QStringLiteral("/app/images/activity/effect/") + notice.resourceName);
    else
        roomNoticeAnimation(item, notice.resourceName);
    if (!notice.noAvatar) {
        item.avatarKind = 2;
        item.avatarPath = serverPictureUrl("ImageResServer", notice.avatar);
    }
    m_host.queueScrollBanner(item);
}

// ---- Pushes about a user's standing in the room: nobility opened, renewed or
// expired, guard charms in a PK streak, level changes, achievements and
// levels reached through a deal ----

void VRoomNotices::onNobleBroadcastResult(VProtoMsgPtr pbMsg)
{
    handleNobleBroadcastResult(pbMsg);
}

// Updates the avatar, shows the notice, then writes the new nobility into the user's record.
void VRoomNotices::handleNobleBroadcastResult(VProtoMsgPtr pbMsg)
{
    if (userStatusEmpty(pbMsg))
        return;
    const QString userId = roomNoticeText(*pbMsg, "userId");
    const int nobleId = roomNoticeInt(*pbMsg, "nobleId");
    // Either level may be missing; base is then null and the avatar and logged name are empty.
    const VProtoMsgPtr base = userStatusNested(userStatusNested(pbMsg, "nobleInfo"), "userBase");
    const QString headUrl = base ? roomNoticeText(*base, "headUrl") : QString();
    if (!headUrl.isEmpty()) {
        const QString avatar = serverPictureUrl("ImageResServer", headUrl);
        if (!avatar.isEmpty())
            vUserImageInfoManager::getInstance()->setImageUrl(userId, avatar, E_LoadImage_Avatar);
    }
    qInfo() << "贵族开通/续费/过期广播" << userId
            << (base ? conditionalDecoded(roomNoticeText(*base, "nickName")) : QString()) << nobleId;
    // An id of 0 brings no line or banner but is still written to the record below, which takes
    // the nobility away.
    if (nobleId != 0)
        showNobleNotice(pbMsg, userId, nobleId);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (const QSharedPointer<vUserInfo> user = users->getUserInfo(userId))
        user->setNobleId(nobleId);
    // Other users' data is asked for again, so that the rest of their record catches up. A failure
    // needs no action, as the id is already set.
    if (userId != liveOwnId())
        users->requestUserInfo(userId).fail(this, [] {});
}

// The chat line at once; the banner once the avatar has come or failed, of
// this room only.
void VRoomNotices::showNobleNotice(VProtoMsgPtr pbMsg, const QString& userId, int nobleId)
{
    const QStringList params = pbMsg->getFieldSize(QStringLiteral("params")) > 0
        ? pbMsg->getRepeatedString(QStringLiteral("params"))
        : QStringList();
    const QString text = userStatusNobleText(roomNoticeText(*pbMsg, "msgId"), params);
    // Comes before the look is chosen, so an id without a banner still gets its chat line.
    m_host.insertPublicChatText(text, QString());
    ScrollBannerItem item;
    item.roomId = roomNoticeText(*pbMsg, "roomId");
    item.text = roomNoticeWhite(text);
    item.avatarKind = 1;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    item.avatarPath = images->getImagePath(userId, E_LoadImage_Avatar);
    // Without a look there is nothing to queue, and the avatar is not asked for.
    if (!userStatusNobleLook(item, nobleId))
        return;
    const int generation = m_host.roomGeneration();
    // Holds the banner by value, because this method has returned by the time the avatar arrives.
    const auto queue = [this, item, generation] {
        if (generation == m_host.roomGeneration())
            m_host.queueScrollBanner(item);
    };
    // One function serves both outcomes: after a load the first handler runs, after a failure the
    // second, so the banner is queued once and a missing avatar doesn't cost the notice.
    images->requestLoadImage(userId, E_LoadImage_Avatar).then(this, queue).fail(this, queue);
}

void VRoomNotices::onUserGuardBroadcast(VProtoMsgPtr pbMsg)
{
    handleUserGuardBroadcast(pbMsg);
}

// The banner and the chat line are separate: an empty text drops the banner, and a type of 1 adds
// the line with or without it.
void VRoomNotices::handleUserGuardBroadcast(VProtoMsgPtr pbMsg)
{
    if (userStatusEmpty(pbMsg))
        return;
    const VProtoBufMessage& msg = *pbMsg;
    // The template is escaped before its places are filled. The two names arrive encoded and are
    // decoded before escaping; a missing streakCount reads as 0.
    QString text = roomNoticeText(msg, "text").toHtmlEscaped();
    text.replace(QLatin1String("{1}"), urlDecode(roomNoticeText(msg, "useName")).toHtmlEscaped());
    text.replace(QLatin1String("{2}"), roomNoticeText(msg, "propName").toHtmlEscaped());
    text.replace(QLatin1String("{3}"), urlDecode(roomNoticeText(msg, "anchorName")).toHtmlEscaped());
    text.replace(QLatin1String("{4}"), QString::number(roomNoticeInt(msg, "streakCount")));
    if (!text.isEmpty()) {
        ScrollBannerItem item;
        roomNoticeAnimation(item, roomNoticeText(msg, "resourceName"));
        item.text = roomNoticeWhite(text);
        item.animationRect = QRect(0, 40, 360, 60);
        item.textRect = QRect(50, 60, 290, 21);
        m_host.queueScrollBanner(item);
    }
    if (roomNoticeInt(msg, "type") == 1)
        m_host.insertPublicChatText(QStringLiteral("对方使用了守护符，未终结TA的连胜"), QString());
}

void VRoomNotices::onUserLevelChangeBroadcast(VProtoMsgPtr pbMsg)
{
    handleUserLevelChangeBroadcast(pbMsg);
}

void VRoomNotices::handleUserLevelChangeBroadcast(VProtoMsgPtr pbMsg)
{
    // Changes of another type are ignored, and so is a user without a record.
    if (!pbMsg || pbMsg->intValue(QStringLiteral("type")) != 1)
        return;
    const QSharedPointer<vUserInfo> user
        = vUserInfoManager::getInstance()->getUserInfo(pbMsg->stringValue(QStringLiteral("userId")));
    if (user)
        user->setAchievementLevel(int(pbMsg->intValue(QStringLiteral("curLevel"))));
}

void VRoomNotices::onRoomInnerFinishNotice(VProtoMsgPtr pbMsg)
{
    handleRoomInnerFinishNotice(pbMsg);
}

void VRoomNotices::handleRoomInnerFinishNotice(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString content = pbMsg->stringValue(QStringLiteral("content")).toHtmlEscaped();
    // With the cloak the line speaks of an unnamed user and userName is not read; without it the
    // name is escaped and shown.
    const QString text = pbMsg->boolValue(QStringLiteral("isWarriorCloak"), true)
        ? QStringLiteral("恭喜一位身披勇士斗篷的用户在本直播间完成了<font color=#ECDD69>%1</font>的成就").arg(content)
        : QStringLiteral("恭喜<font color=#ECDD69>%1</font>在本直播间完成了<font color=#ECDD69>%2</font>的成就")
              .arg(pbMsg->stringValue(QStringLiteral("userName")).toHtmlEscaped(), content);
    m_host.insertWebPublicText(text, QString());
}

void VRoomNotices::onIngotsDealBroadcast(VProtoMsgPtr pbMsg)
{
    handleIngotsDealBroadcast(pbMsg);
}

// Applies to the own account: no user id is read from the message.
void VRoomNotices::handleIngotsDealBroadcast(VProtoMsgPtr pbMsg)
{
    if (userStatusEmpty(pbMsg))
        return;
    bool isLevel = false;
    // The target is text, so the flag tells a real number from a failed conversion. "1" and "abc"
    // are both dropped, and "2" is the lowest level taken.
    const int level = roomNoticeText(*pbMsg, "target").toInt(&isLevel);
    if (!isLevel || level <= 1)
        return;
    const int source = roomNoticeInt(*pbMsg, "source");
    // A source other than these two changes nothing.
    if (source == kUserStatusWealthSource) {
        applyOwnFunLevel(level);
    } else if (source == kUserStatusLevelSource) {
        if (const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo())
            own->setLevel(level);
    }
}

// The own wealth level reached through a deal: the record, the chat line,
// and above the banner threshold the banners anew.
void VRoomNotices::applyOwnFunLevel(int level)
{
    const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo();
    // Without an own record the level can't be stored, but the line still appears with an empty
    // name.
    if (own) {
        own->setFunLevel(level);
        qInfo() << "login user funLevel upgrade" << level;
    }
    m_host.showFunLevelUpgradeLine(own ? own->getNickName() : QString(), level);
    // The level has to be above the entry: with 10 configured, reaching 10 does nothing and 11
    // loads the banners anew.
    if (VSystemConfigMgr::getInstance()->getInfoByDefine(kUserStatusBannerDefine).intValue() < level)
        m_host.reloadBanners();
}
