/*
 * Turns the room's push messages into effects, scrolling banners, chat lines and signals. A
 * handler drops a null message, reads the fields by name into a value object, and passes that to
 * m_host, to the signal hubs vSignalsMgr and VLiveMgr, or to its own sigRocketBoxResult. The
 * helpers at the top build the shared pieces: animation entries, banner texts and the true-love
 * page address. Message text placed in font markup here is HTML-escaped first, while text for JSON
 * chat lines is passed on unescaped. The brothers-group effect widget is created on first need and
 * then reused.
 */
#include "VRoomBanners.h"
#include "VLiveConfigIds.h"
#include "VRoomHeader.h"

#include "BroMemberEntry.h"
#include "CustomAnimationFactory.h"
#include "FlashEffectItem.h"
#include "RoomBorUserInfo.h"
#include "ScrollBannerItem.h"
#include "stStarMoonFlashData.h"
#include "UrlCodec.h"
#include "VBannerMgr.h"
#include "VBannerScrollWidget.h"
#include "vBroGroupEntryEffect.h"
#include "vCombinationEffectWidget.h"
#include "VFlashConfigMgr.h"
#include "VFlashExtFolder.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VLiveMgr.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "vSignalsMgr.h"
#include "VStarMoonFlash.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr int kEffectTrueLoveDefine = 63;
const char kEffectTrueLoveCamera[] = "zadg_camera_pc01.mp4";
const char kEffectFlashBannerColour[] = "#EFF10E";

QString effectSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The effect entry of an animation file below the image server's flash folder.
FlashEffectItem effectAnimationEntry(const QString& name, int placement, float scale)
{
    FlashEffectItem item;
    item.url = VFlashExtFolder::activityFlashUrl(name);
    item.name = name;
    // One play per entry; a repeated message queues an entry of its own.
    item.playCount = 1;
    item.placement = placement;
    item.scale = scale;
    return item;
}

// A banner's animation by its name in the flash table.
void effectBannerAnimation(ScrollBannerItem& item, const QString& name)
{
    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    item.animationName = name;
    // Both the local path and the address are looked up in the flash table, unlike
    // effectAnimationEntry, which builds the address from the file name.
    item.animationPath = flashes->getFlashPath(name);
    item.animationUrl = flashes->getFlashUrl(name);
}

// What differs between the two couple banners. The handlers fill it by position, so a change in
// the order of the fields must be made in both of them.
struct CoupleBannerLayout
{
    QRect avatar;
    QRect secondAvatar;
    QRect text;
    bool imageResource; // a resource name with a "." is a background picture
};

// The couple-effect banner: the text with each "{i}" replaced by param i,
// both shown as text.
ScrollBannerItem coupleEffectBanner(const VProtoBufMessage& msg, const CoupleBannerLayout& layout)
{
    // The template is escaped before the params go in, and each param is escaped by itself, so
    // nothing is escaped twice. Escaping leaves braces alone, so the placeholders survive: "{0} &
    // {1}" with "a<b" and "c" gives "a&lt;b &amp; c". Each occurrence of a placeholder is
    // replaced, and one without a param stays as written.
    QString text = msg.stringValue(QStringLiteral("text")).toHtmlEscaped();
    const QStringList params = msg.getRepeatedString(QStringLiteral("msgParam"));
    for (int i = 0; i < params.size(); ++i)
        text.replace(QStringLiteral("{%1}").arg(i), urlDecode(params.at(i)).toHtmlEscaped());
    ScrollBannerItem item;
    item.roomId = msg.stringValue(QStringLiteral("inRoomId"));
    item.avatarKind = 2;
    item.avatarPath = serverPictureUrl("ImageResServer", msg.stringValue(QStringLiteral("avatar")));
    item.avatarPathCP = serverPictureUrl("ImageResServer", msg.stringValue(QStringLiteral("anchorAvatar")));
    item.text = QStringLiteral("<font color=#fff>%1</font>").arg(text);
    item.avatarRect = layout.avatar;
    item.avatarRectCP = layout.secondAvatar;
    item.textRect = layout.text;
    const QString resource = msg.stringValue(QStringLiteral("resourceName"));
    // With imageResource set, "bg.png" becomes a picture address and "bg" a flash table name.
    // Without it, a name with a dot goes to the flash table as well.
    if (layout.imageResource && resource.contains(QLatin1Char('.')))
        item.imageUrl = serverPictureUrl("ImageResServer", QStringLiteral("app/images/activity/effect/") + resource);
    else
        effectBannerAnimation(item, resource);
    return item;
}

// The template's parts with the params between them, each param in the colour.
QString flashBannerText(const QString& msgTemplate, const QStringList& params, const QString& colour)
{
    // Empty parts keep the params in their places. "[] meets []" splits into "", " meets " and "",
    // so A and B give "A meets B"; without the empty parts it would read " meets AB".
    const QStringList parts = msgTemplate.split(QStringLiteral("[]"), Qt::KeepEmptyParts);
    // Filled by the two-argument arg, which replaces both places in one pass, so a "%1" inside a
    // param stays plain text.
    const QString coloured = QStringLiteral("<font color=%1>%2</font>");
    // n is the number of part and param pairs. As it is the smaller size, at most one of the two
    // loops after the pairing has anything to add.
    const int n = qMin(parts.size(), params.size());
    QString text;
    for (int i = 0; i < n; ++i)
        text += parts.at(i).toHtmlEscaped() + coloured.arg(colour, params.at(i).toHtmlEscaped());
    // Too few params: "[] meets []" with only A gives "A meets ", and the second gap just closes.
    for (int i = n; i < parts.size(); ++i)
        text += parts.at(i).toHtmlEscaped();
    // Too many params: the template "Hi " with A and B gives "Hi AB", so no param is lost.
    for (int i = n; i < params.size(); ++i)
        text += coloured.arg(colour, params.at(i).toHtmlEscaped());
    return text;
}

// The define-63 page for the receiver, only below the H5 server; else "".
QString trueLovePageUrl(const QString& receiverId)
{
    QUrl page(vH5WebConfigMgr::getInstance()->getURLByDefine(kEffectTrueLoveDefine), QUrl::StrictMode);
    // Checked before the receiver's id is added, so the id is not put into an address outside the
    // H5 server.
    if (!page.isValid() || !isH5ServerPage(page, QUrl(effectSetting("H5WebServer"))))
        return QString();
    // Starts from the page's own query, so parameters already configured there are kept.
    QUrlQuery query(page);
    // QUrlQuery leaves percent sequences in a value as they are, so the id is encoded first:
    // "5%26" goes in as "5%2526" and decodes back to the same id.
    query.addQueryItem(QStringLiteral("receiverId"), QString::fromLatin1(QUrl::toPercentEncoding(receiverId)));
    page.setQuery(query);
    return page.toString(QUrl::FullyEncoded);
}

QString trueLoveShownName(const QString& name)
{
    // A name of five characters stays whole, while "abcdef" becomes "abcd...". The size counts
    // UTF-16 units.
    return name.size() <= 5 ? name : name.left(4) + QStringLiteral("...");
}

// Called for each entry of brotherList. The texts are copied as received, without decoding or
// escaping.
BroMemberEntry broGroupMember(const VProtoBufMessage& msg)
{
    BroMemberEntry member;
    member.userId = msg.stringValue(QStringLiteral("userId"));
    member.nickName = msg.stringValue(QStringLiteral("nickName"));
    member.headUrl = msg.stringValue(QStringLiteral("headUrl"));
    member.position = int(msg.intValue(QStringLiteral("position"), 0));
    member.nobleId = int(msg.intValue(QStringLiteral("nobleId"), 0));
    member.warriorCloak = msg.boolValue(QStringLiteral("warriorCloak"), true);
    return member;
}

// The message is not const because the member list is read through getMutableRepeatedPtrField. The
// names stay unescaped here, and showBroGroupArrival escapes them for its welcome line.
RoomBorUserInfo broGroupArrival(VProtoBufMessage& msg)
{
    RoomBorUserInfo info;
    info.groupName = msg.stringValue(QStringLiteral("groupName"));
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    info.level = int(msg.intValue(QStringLiteral("level"), 0));
    info.senderName = msg.stringValue(QStringLiteral("senderName"));
    info.summonCount = int(msg.intValue(QStringLiteral("summonCount"), 0));
    info.isSummon = msg.boolValue(QStringLiteral("isSummon"), false);
    info.flagEffect = msg.stringValue(QStringLiteral("flagEffect"));
    // Null entries are skipped, so the size of brotherList is the number of members really read,
    // which the welcome line relies on.
    for (const VProtoMsgPtr& entry : msg.getMutableRepeatedPtrField(QStringLiteral("brotherList"))) {
        if (entry)
            info.brotherList.append(broGroupMember(*entry));
    }
    return info;
}

} // namespace

// The push handlers log the room window's name of the handler, as the
// window did before the part existed.

VRoomBanners::VRoomBanners(VRoomHost& host)
    : m_host(host)
    , m_bannerStrip(makeHiddenChild<VBannerScrollWidget>(host.roomWindow()))
{
}

VRoomBanners::~VRoomBanners() = default;

// ---- Construction steps ----

void VRoomBanners::initBroGroup()
{
    // showBroGroupArrival has the same guard, so the widget exists whichever of the two runs
    // first, and a second call keeps the one already made.
    if (!m_broEntryEffect)
        m_broEntryEffect = makeSharedWidget<vBroGroupEntryEffect>(m_host.roomWindow());
    m_broEntryEffect->hide();
}

void VRoomBanners::initBannerScroll(QWidget* area, QWidget* bar)
{
    // A local pointer lets the lambda below capture the strip alone, without this object.
    VBannerScrollWidget* strip = m_bannerStrip;
    strip->setParent(area);
    // stackUnder works only between widgets with the same parent, so the strip has to be moved
    // into the area first, and the bar must be a child of the area too.
    bar->stackUnder(strip);
    // Sits 11 pixels above the lower edge: in an area 600 high it covers y 529 up to 589. The
    // height is read once, so a later resize of the area does not move the strip from here.
    strip->setGeometry(0, area->height() - 71, 346, 60);
    strip->requestBannerTips(VBannerMgr::getInstance()->getList(true));
    // The strip is the connection's context object, so the connection ends with it and the lambda
    // cannot run on a deleted widget.
    connect(VBannerMgr::getInstance(), &VBannerMgr::sigUpdate, strip,
            [strip] { strip->requestBannerTips(VBannerMgr::getInstance()->getList(true)); });
}

// The summon bubble of the type-27 summon line, also the welcome line's.
QString VRoomBanners::summonBubble() const
{
    // Builds a whole summon line from empty values just to read its bubble address, so that
    // VRoomHeader stays the one place that decides it.
    return VRoomHeader::summonLine(QString(), QString(), QString(), 0, false)
        .value(QStringLiteral("bubbleUrl"))
        .toString();
}

// ---- Stamps ----

void VRoomBanners::onStampBroadcast(VProtoMsgPtr pbMsg)
{
    handleStampBroadcast(pbMsg);
}

void VRoomBanners::handleStampBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = msg.stringValue(QStringLiteral("userId"));
    // Asked separately because a missing stampId also reads as 0 below.
    const bool hasStamp = msg.hasField(QStringLiteral("stampId"));
    const int stampId = int(msg.intValue(QStringLiteral("stampId"), 0));
    const int actionType = int(msg.intValue(QStringLiteral("stampActionType"), 0));
    QString nickName = urlDecode(msg.stringValue(QStringLiteral("nickName")));
    const QString sendUserId = msg.stringValue(QStringLiteral("sendUserId"));
    QString sendNickName = urlDecode(msg.stringValue(QStringLiteral("sendNickName")));
    // Action type 1 lasts 30 minutes; any other type, including a missing one read as 0, lasts 60.
    const int minutes = actionType == 1 ? 30 : 60;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Comes before the check for a missing stamp, so a message without stampId still sets id 0 on
    // a user already in the cache.
    if (users->hasUserInfo(userId)) {
        // The end is counted from the server's time, not the local clock: 30 minutes add 30 * 60 =
        // 1800.
        if (const QSharedPointer<vUserInfo> user = users->getUserInfo(userId))
            user->setStamp(stampId, VLiveMgr::getInstance()->getServerTime() + minutes * 60);
    }
    // Logged before the own name is replaced below, so the log keeps the real names. The value
    // after the stamp id is 0 with a stamp field and 1 without.
    qInfo() << QStringLiteral("%1(%2)盖章%3(%4)%5(%6)%7(%8)")
                   .arg(sendNickName, sendUserId, nickName, userId)
                   .arg(stampId)
                   .arg(hasStamp ? 0 : 1)
                   .arg(actionType)
                   .arg(minutes);
    if (!hasStamp || stampId <= 0)
        return;
    // Both sides are compared on their own, so a user who stamps himself is replaced in both
    // places.
    const QString ownId = liveOwnId();
    if (sendUserId == ownId)
        sendNickName = QStringLiteral("你");
    if (userId == ownId)
        nickName = QStringLiteral("你");
    // The page shows these fields as text.
    m_host.insertWebPublic(
        { { QStringLiteral("type"), 4 },
          { QStringLiteral("fromName"), sendNickName },
          { QStringLiteral("toName"), nickName },
          { QStringLiteral("stampName"), VUserStampMgr::getInstance()->getStampNameById(QString::number(stampId)) },
          { QStringLiteral("duration"), minutes } });
}

// ---- Couple and activity animations ----

void VRoomBanners::onAnimationBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString desc = pbMsg->stringValue(QStringLiteral("desc"));
    const QString activityId = pbMsg->stringValue(QStringLiteral("activityId"));
    const QString animation = pbMsg->stringValue(QStringLiteral("pcAnimation"));
    qInfo() << "AnimationBroadcast" << activityId << desc << animation;
    // Only this pair of activity and file takes the star-moon path. A184 with another file falls
    // through to the general activity signal.
    if (activityId == QLatin1String("A184") && animation == QLatin1String("ndsd_xyqy_wscgdh.mp4")) {
        handleAnimationBroadcast(pbMsg);
        return;
    }
    if (animation.isEmpty())
        return;
    if (activityId == QLatin1String("A165"))
        emit vSignalsMgr::getInstance()->sigGodActivityAnimationStart(animation);
    else
        emit vSignalsMgr::getInstance()->sigActivityAnimationStart(animation);
}

void VRoomBanners::handleAnimationBroadcast(VProtoMsgPtr pbMsg)
{
    // Checked here too, so the method can also be called without going through
    // onAnimationBroadcast.
    if (!pbMsg)
        return;
    // The queued entry carries its widget class only as a name, so the class is registered before
    // the entry is queued.
    CustomAnimationFactory::instance()->registerClass<VStarMoonFlash>();
    const VProtoBufMessage& msg = *pbMsg;
    const auto text = [&msg](const char* name) { return msg.stringValue(QLatin1String(name)); };
    stStarMoonFlashData data;
    data.desc = text("desc");
    data.animation = text("animation");
    data.pcAnimation = text("pcAnimation");
    data.activityId = text("activityId");
    data.leftUserId = text("leftUserId");
    data.leftNickName = text("leftNickName");
    data.leftAvatar = text("leftAvatar");
    data.rightUserId = text("rightUserId");
    data.rightAvatar = text("rightAvatar");
    data.rightNickName = text("rightNickName");
    // A message without isShare counts as shared.
    data.isShare = msg.boolValue(QStringLiteral("isShare"), true);
    data.roomId = text("roomId");
    data.sendUserIdPopUpUrl = text("sendUserIdPopUpUrl");
    data.receUserIdPopUpUrl = text("receUserIdPopUpUrl");
    data.leftSex = int(msg.intValue(QStringLiteral("leftSex"), 0));
    data.rightSex = int(msg.intValue(QStringLiteral("rightSex"), 0));
    data.text = text("text");
    data.time = msg.intValue(QStringLiteral("time"), 0);
    data.params = msg.getRepeatedString(QStringLiteral("params"));
    FlashEffectItem item = effectAnimationEntry(data.pcAnimation, 0, 0.522f);
    // Taken from the meta object, so renaming the class cannot leave an outdated string here.
    item.className = QString::fromLatin1(VStarMoonFlash::staticMetaObject.className());
    item.params = data.toParams();
    m_host.queueEffect(item);
}

void VRoomBanners::onCombinationLuckyBagAnimationBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    CustomAnimationFactory::instance()->registerClass<vCombinationEffectWidget>();
    const QString animation = pbMsg->stringValue(QStringLiteral("pcAnimation"));
    FlashEffectItem item = effectAnimationEntry(animation, 0, 0.517f);
    item.className = QString::fromLatin1(vCombinationEffectWidget::staticMetaObject.className());
    // These are the widget's whole input: the elements as a JSON array in the message's order, and
    // the type, with 0 when it is missing.
    item.params = {
        { QStringLiteral("elements"),
          QJsonArray::fromStringList(pbMsg->getRepeatedString(QStringLiteral("elements"))) },
        { QStringLiteral("type"), int(pbMsg->intValue(QStringLiteral("type"), 0)) },
    };
    m_host.queueEffect(item);
}

// ---- Couple-effect and flash banners ----

void VRoomBanners::onCPEffectBroadCast(VProtoMsgPtr pbMsg)
{
    handleCPEffectBroadCast(pbMsg);
}

void VRoomBanners::handleCPEffectBroadCast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // The last value is false, so the resource name is looked up in the flash table even when it
    // contains a dot.
    m_host.queueScrollBanner(
        coupleEffectBanner(*pbMsg, { QRect(41, 26, 29, 29), QRect(83, 26, 29, 29), QRect(110, 30, 160, 20), false }));
}

void VRoomBanners::onWeekStarCPEffectBroadCast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // Same content as the other couple banner, but with smaller avatars set lower, and a resource
    // name with a dot is loaded as a background picture.
    m_host.queueScrollBanner(
        coupleEffectBanner(*pbMsg, { QRect(55, 48, 24, 24), QRect(96, 48, 24, 24), QRect(129, 52, 160, 20), true }));
}

void VRoomBanners::onFlashBannerBroadcast(VProtoMsgPtr pbMsg)
{
    handleFlashBannerBroadcast(pbMsg);
}

void VRoomBanners::handleFlashBannerBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // flashBannerText puts the colour into the markup without escaping it, so the message's value
    // passes through checkedColour first.
    const QString colour
        = checkedColour(pbMsg->stringValue(QStringLiteral("fontColor")), QString::fromLatin1(kEffectFlashBannerColour));
    ScrollBannerItem item;
    effectBannerAnimation(item, pbMsg->stringValue(QStringLiteral("flashName")));
    // The outer white applies to the template's own words; each param carries an inner font tag
    // that overrides it.
    item.text = QStringLiteral("<font color=#fff>%1</font>")
                    .arg(flashBannerText(pbMsg->stringValue(QStringLiteral("msgTemplate")),
                                         pbMsg->getRepeatedString(QStringLiteral("params")), colour));
    item.animationRect = QRect(0, 40, 360, 60);
    // Lies inside the animation: the text takes y 60 up to 81 and x 50 up to 340, within y 40 up
    // to 100 and x 0 up to 360.
    item.textRect = QRect(50, 60, 290, 21);
    m_host.queueScrollBanner(item);
}

// ---- True-love freeze frame ----

void VRoomBanners::onTrueLoveFreezeFrameBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    // Type 1 plays the camera animation and type 2 adds the chat line; a missing type reads as 0
    // and does nothing.
    const int type = int(msg.intValue(QStringLiteral("type"), 0));
    if (type == 1) {
        m_host.queueEffect(effectAnimationEntry(QString::fromLatin1(kEffectTrueLoveCamera), 1, 1.0f));
        return;
    }
    if (type != 2)
        return;
    QJsonObject line {
        { QStringLiteral("type"), 39 },
        { QStringLiteral("imageUrl"), serverPictureUrl("ImageResServer", msg.stringValue(QStringLiteral("filePath"))) },
        { QStringLiteral("userName"), trueLoveShownName(msg.stringValue(QStringLiteral("userName"))) },
        { QStringLiteral("scale"), msg.stringValue(QStringLiteral("scale")) },
    };
    const QString page = trueLovePageUrl(msg.stringValue(QStringLiteral("receiverId")));
    // Only the link depends on the page check. Without a page the url key is left out altogether,
    // and the line with picture and name is still inserted.
    if (!page.isEmpty())
        line.insert(QStringLiteral("url"), page);
    else
        qInfo() << "VLivePanel::onTrueLoveFreezeFrameBroadcast page not below H5WebServer, dropped";
    m_host.insertPublicChat(line);
}

// ---- Wish angel and rocket box ----

void VRoomBanners::onWishAngelInfo(VProtoMsgPtr pbMsg)
{
    // The message is forwarded as it is; reading its fields is left to the receivers of the
    // signal.
    if (pbMsg)
        emit vSignalsMgr::getInstance()->sigWishAngelInfoBroadcast(pbMsg);
}

void VRoomBanners::onRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg)
{
    if (pbMsg)
        handleRoomACRocketBoxInfoVo(pbMsg);
}

// A box without its open flag counts as open.
void VRoomBanners::handleRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg)
{
    // Dereferenced without a check: onRoomACRocketBoxInfoVo has already dropped a null message,
    // and any other caller must do the same.
    const VProtoBufMessage& msg = *pbMsg;
    ActivityInfo info;
    info.boxNum = int(msg.intValue(QStringLiteral("boxNum")));
    info.overTime = int(msg.intValue(QStringLiteral("overTime")));
    info.isOpen = msg.hasField(QStringLiteral("isOpen")) ? msg.boolValue(QStringLiteral("isOpen")) : true;
    info.boxId = msg.stringValue(QStringLiteral("boxId"));
    qInfo() << "穿云箭广播" << info.overTime << info.boxNum << info.isOpen << info.boxId;
    emit VLiveMgr::getInstance()->sigRocketBoxInfoUpdate(info);
}

void VRoomBanners::onOpenBoxResult(VProtoMsgPtr pbMsg)
{
    if (pbMsg)
        handleOpenBoxResult(pbMsg);
}

void VRoomBanners::handleOpenBoxResult(VProtoMsgPtr pbMsg)
{
    // Needs a non-null message, which onOpenBoxResult ensures.
    const VProtoBufMessage& msg = *pbMsg;
    RocketBoxResult result;
    result.awardId = msg.stringValue(QStringLiteral("awardId"));
    result.awardNum = int(msg.intValue(QStringLiteral("awardNum")));
    result.userId = msg.stringValue(QStringLiteral("userId"));
    // Decoded once here, so receivers of the signal must not decode the name again.
    result.nickName = urlDecode(msg.stringValue(QStringLiteral("nickName")));
    qInfo() << "穿云箭中奖用户信息" << result.userId << result.nickName << result.awardId << result.awardNum;
    emit sigRocketBoxResult(result);
}

// ---- Brothers group ----

void VRoomBanners::onBroGroupArrival(int, VProtoMsgPtr pbMsg)
{
    // The first argument of the push is not used.
    showBroGroupArrival(pbMsg);
}

void VRoomBanners::showBroGroupArrival(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    if (!m_broEntryEffect)
        m_broEntryEffect = makeSharedWidget<vBroGroupEntryEffect>(m_host.roomWindow());
    const RoomBorUserInfo info = broGroupArrival(*pbMsg);
    // Over the video, so that the chat lines below stay readable and clickable.
    m_broEntryEffect->setShowArea(m_host.cameraContainer());
    // Each arrival plays the effect; the chat welcome below is only for arrivals brought by a
    // summon card.
    m_broEntryEffect->showEffect(info);
    if (!info.isSummon)
        return;
    // The welcome counts the members that came, whatever the summon count says.
    const QString text = QStringLiteral("<font color=#FCEB8C>%1</font> 通过召唤卡召唤了%2个队友，掌声欢迎<font "
                                        "color=#FCEB8C>%3</font> !")
                             .arg(info.senderName.toHtmlEscaped())
                             .arg(info.brotherList.size())
                             .arg(info.groupName.toHtmlEscaped());
    m_host.insertWebPublicText(text, summonBubble());
}

void VRoomBanners::onUseSummonBroadcast(VProtoMsgPtr pbMsg)
{
    handleUseSummonBroadcast(pbMsg);
}

// A member not cached yet shows the cache's current (empty) name at once.
void VRoomBanners::handleUseSummonBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QSharedPointer<vUserInfo> user
        = vUserInfoManager::getInstance()->getUserInfo(msg.stringValue(QStringLiteral("optUserId")));
    // A null user gives an empty name, and the line is still sent.
    const QString name = user ? user->getNickName() : QString();
    const QString text
        = QStringLiteral("<font color=#FCEB8C>%1</font>刚刚使用召唤卡召唤兄弟团集合 !").arg(name.toHtmlEscaped());
    // The name inside the text comes from the user cache, while nickName, medal and level come
    // from the message. A missing level is passed as 0.
    m_host.insertWebPublic(VRoomHeader::summonLine(text, msg.stringValue(QStringLiteral("medalIcon")),
                                                   msg.stringValue(QStringLiteral("nickName")),
                                                   int(msg.intValue(QStringLiteral("iconLevel"), 0)), true));
}
