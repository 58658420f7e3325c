// Stamp, animation and special-effect pushes: the stamp line and the stamped
// user's cache, the couple and combination animations, the activity
// animations, the couple-effect and flash banners and the true-love freeze frame.

#include "VLivePanel.h"

#include "CustomAnimationFactory.h"
#include "FlashEffectItem.h"
#include "ScrollBannerItem.h"
#include "stStarMoonFlashData.h"
#include "UrlCodec.h"
#include "vCombinationEffectWidget.h"
#include "VFlashConfigMgr.h"
#include "VFlashExtFolder.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VScrollAnimation.h"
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

// Reads the setting anew on each call, so a changed user ID or H5 server applies from the next
// push.
QString effectSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The effect entry of an animation file below the image server's flash folder.
FlashEffectItem effectAnimationEntry(const QString& name, int placement, float scale)
{
    // The entry carries both the file name and the full URL built from it; fields not set here
    // keep the defaults of FlashEffectItem. The callers add className and params when a custom
    // widget draws the effect.
    FlashEffectItem item;
    item.url = VFlashExtFolder::activityFlashUrl(name);
    item.name = name;
    item.playCount = 1;
    item.placement = placement;
    item.scale = scale;
    return item;
}

// A banner's animation by its name in the flash table.
void effectBannerAnimation(ScrollBannerItem& item, const QString& name)
{
    // Path and URL both come from the flash table under the same name, so the three fields must be
    // set together. A caller that changes only the name would leave the item pointing at another
    // animation.
    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    item.animationName = name;
    item.animationPath = flashes->getFlashPath(name);
    item.animationUrl = flashes->getFlashUrl(name);
}

// What differs between the two couple-effect pushes; the rest of the banner is built the same way
// for both. The rectangles are filled by position in the callers, so a reordered member would
// silently swap the two avatars.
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
    // The template is escaped before the params go in. Escaping leaves braces alone, so "{0}" is
    // still found afterwards, while escaping the finished text would escape the params twice.
    QString text = msg.stringValue(QStringLiteral("text")).toHtmlEscaped();
    const QStringList params = msg.getRepeatedString(QStringLiteral("msgParam"));
    // Each param is decoded first and escaped second: "%3Cb%3E" becomes "<b>" and then
    // "&lt;b&gt;", which shows as text. The other order would let the decoded tag through as
    // markup. A param without its placeholder is not shown.
    for (int i = 0; i < params.size(); ++i)
        text.replace(QStringLiteral("{%1}").arg(i), urlDecode(params.at(i)).toHtmlEscaped());
    ScrollBannerItem item;
    item.roomId = msg.stringValue(QStringLiteral("inRoomId"));
    // Kind 2 goes with avatar pictures from the image server; the fun-level entrance banner uses
    // kind 1 with a path from the user image manager.
    item.avatarKind = 2;
    item.avatarPath = serverPictureUrl("ImageResServer", msg.stringValue(QStringLiteral("avatar")));
    item.avatarPathCP = serverPictureUrl("ImageResServer", msg.stringValue(QStringLiteral("anchorAvatar")));
    item.text = QStringLiteral("<font color=#fff>%1</font>").arg(text);
    item.avatarRect = layout.avatar;
    item.avatarRectCP = layout.secondAvatar;
    item.textRect = layout.text;
    const QString resource = msg.stringValue(QStringLiteral("resourceName"));
    // With imageResource set, "a.png" becomes a picture below the effect folder and "a" is looked
    // up in the flash table. Without it, even "a.png" is taken as a flash name.
    if (layout.imageResource && resource.contains(QLatin1Char('.')))
        item.imageUrl = serverPictureUrl("ImageResServer", QStringLiteral("app/images/activity/effect/") + resource);
    else
        effectBannerAnimation(item, resource);
    return item;
}

// The template's parts with the params between them, each param in the colour.
QString flashBannerText(const QString& msgTemplate, const QStringList& params, const QString& colour)
{
    // Empty parts are kept so that the parts stay aligned with the params. "[]wins[]" gives "",
    // "wins" and "", so the first param comes before "wins" and the second after it.
    const QStringList parts = msgTemplate.split(QStringLiteral("[]"), Qt::KeepEmptyParts);
    const QString coloured = QStringLiteral("<font color=%1>%2</font>");
    // Pairs are written as long as both lists last. For "A[]B[]C" with the params x and y, n is 2:
    // the loop writes A, x, B, y, and the next loop adds C.
    const int n = qMin(parts.size(), params.size());
    QString text;
    // The two-argument arg() fills both places in one pass, so a "%2" inside a param stays as
    // text.
    for (int i = 0; i < n; ++i)
        text += parts.at(i).toHtmlEscaped() + coloured.arg(colour, params.at(i).toHtmlEscaped());
    for (int i = n; i < parts.size(); ++i)
        text += parts.at(i).toHtmlEscaped();
    // More params than parts are appended at the end without text between them, so none is lost.
    // An empty template still has one empty part, which leaves just the coloured params.
    for (int i = n; i < params.size(); ++i)
        text += coloured.arg(colour, params.at(i).toHtmlEscaped());
    return text;
}

// The define-63 page for the receiver, only below the H5 server; else "".
QString trueLovePageUrl(const QString& receiverId)
{
    // Strict mode makes a malformed address invalid instead of repairing it, and the server test
    // runs before the receiver's ID is added.
    QUrl page(vH5WebConfigMgr::getInstance()->getURLByDefine(kEffectTrueLoveDefine), QUrl::StrictMode);
    if (!page.isValid() || !isH5ServerPage(page, QUrl(effectSetting("H5WebServer"))))
        return QString();
    QUrlQuery query(page);
    // The ID is percent-encoded before it becomes a query value, so "a&b" goes in as "a%26b" and
    // cannot start a second query item. Items already in the page's query are kept.
    query.addQueryItem(QStringLiteral("receiverId"), QString::fromLatin1(QUrl::toPercentEncoding(receiverId)));
    page.setQuery(query);
    return page.toString(QUrl::FullyEncoded);
}

QString trueLoveShownName(const QString& name)
{
    // Five characters or fewer stay whole; "abcdef" becomes "abcd...".
    return name.size() <= 5 ? name : name.left(4) + QStringLiteral("...");
}

} // namespace

// ---- Stamps ----

void VLivePanel::onStampBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onStampBroadcast";
    handleStampBroadcast(pbMsg);
}

// Does two separate things: it updates the stamped user's cached entry, then adds a stamp line to
// the public page. The cache step comes first and does not depend on the line being shown.
void VLivePanel::handleStampBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = msg.stringValue(QStringLiteral("userId"));
    const bool hasStamp = msg.hasField(QStringLiteral("stampId"));
    const int stampId = int(msg.intValue(QStringLiteral("stampId"), 0));
    const int actionType = int(msg.intValue(QStringLiteral("stampActionType"), 0));
    QString nickName = urlDecode(msg.stringValue(QStringLiteral("nickName")));
    const QString sendUserId = msg.stringValue(QStringLiteral("sendUserId"));
    QString sendNickName = urlDecode(msg.stringValue(QStringLiteral("sendNickName")));
    // Action type 1 lasts 30 minutes, every other type 60. The same number gives the expiry in the
    // cache and the duration in the line, so the two agree.
    const int minutes = actionType == 1 ? 30 : 60;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Only a user already in the cache is updated. The expiry is the server time plus seconds: 30
    // minutes add 1800. A push without a stamp ID stores 0 here, since the test for a missing
    // stamp comes later.
    if (users->hasUserInfo(userId)) {
        if (const QSharedPointer<vUserInfo> user = users->getUserInfo(userId))
            user->setStamp(stampId, VLiveMgr::getInstance()->getServerTime() + minutes * 60);
    }
    // The third place from the end logs 0 when the push has a stamp ID and 1 when it lacks one.
    qInfo() << QStringLiteral("%1(%2)盖章%3(%4)%5(%6)%7(%8)")
                   .arg(sendNickName, sendUserId, nickName, userId)
                   .arg(stampId)
                   .arg(hasStamp ? 0 : 1)
                   .arg(actionType)
                   .arg(minutes);
    // A missing, zero or negative stamp ends here: the cache has been updated, but no line is
    // shown.
    if (!hasStamp || stampId <= 0)
        return;
    // The user's own name is replaced by "你" on either side; if both IDs are the own one, both
    // names change. This follows the log call, so the log keeps the real names.
    const QString ownId = effectSetting("userId");
    if (sendUserId == ownId)
        sendNickName = QStringLiteral("你");
    if (userId == ownId)
        nickName = QStringLiteral("你");
    // The page shows these fields as text.
    insertWebPublic(
        { { QStringLiteral("type"), 4 },
          { QStringLiteral("fromName"), sendNickName },
          { QStringLiteral("toName"), nickName },
          { QStringLiteral("stampName"), VUserStampMgr::getInstance()->getStampNameById(QString::number(stampId)) },
          { QStringLiteral("duration"), minutes } });
}

// ---- Couple and activity animations ----

void VLivePanel::onAnimationBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onAnimationBroadcast";
    if (!pbMsg)
        return;
    const QString desc = pbMsg->stringValue(QStringLiteral("desc"));
    const QString activityId = pbMsg->stringValue(QStringLiteral("activityId"));
    const QString animation = pbMsg->stringValue(QStringLiteral("pcAnimation"));
    qInfo() << "AnimationBroadcast" << activityId << desc << animation;
    // Both the activity and the file must match. A184 with another file falls through to the plain
    // activity animation below.
    if (activityId == QLatin1String("A184") && animation == QLatin1String("ndsd_xyqy_wscgdh.mp4")) {
        handleAnimationBroadcast(pbMsg);
        return;
    }
    if (animation.isEmpty())
        return;
    // The animations leave as signals, so this method needs no effect layer and does not know who
    // plays them.
    if (activityId == QLatin1String("A165"))
        emit vSignalsMgr::getInstance()->sigGodActivityAnimationStart(animation);
    else
        emit vSignalsMgr::getInstance()->sigActivityAnimationStart(animation);
}

void VLivePanel::handleAnimationBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // The effect item names its widget by class name, so the class is registered before the item
    // is queued. This runs on each such push.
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
    // A push without this field counts as shared; missing numbers below become 0.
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
    // Taken from the meta object and not typed as a string, so the name follows the class if it is
    // renamed.
    item.className = QString::fromLatin1(VStarMoonFlash::staticMetaObject.className());
    item.params = data.toParams();
    // Without an effect layer the animation is dropped, not kept for later.
    if (m_effectLayer)
        m_effectLayer->addFlash(item);
}

void VLivePanel::onCombinationLuckyBagAnimationBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onCombinationLuckyBagAnimationBroadcast";
    if (!pbMsg)
        return;
    // Same scheme as handleAnimationBroadcast: register the class, name it in the item, pass the
    // data in params. Here the params are just the element list and the type.
    CustomAnimationFactory::instance()->registerClass<vCombinationEffectWidget>();
    const QString animation = pbMsg->stringValue(QStringLiteral("pcAnimation"));
    FlashEffectItem item = effectAnimationEntry(animation, 0, 0.517f);
    item.className = QString::fromLatin1(vCombinationEffectWidget::staticMetaObject.className());
    item.params = {
        { QStringLiteral("elements"),
          QJsonArray::fromStringList(pbMsg->getRepeatedString(QStringLiteral("elements"))) },
        { QStringLiteral("type"), int(pbMsg->intValue(QStringLiteral("type"), 0)) },
    };
    if (m_effectLayer)
        m_effectLayer->addFlash(item);
}

// ---- Couple-effect and flash banners ----

void VLivePanel::onCPEffectBroadCast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onCPEffectBroadCast";
    handleCPEffectBroadCast(pbMsg);
}

void VLivePanel::handleCPEffectBroadCast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !m_scrollBanner)
        return;
    // The layout ends with false, so the resource name is looked up in the flash table even if it
    // contains a dot.
    m_scrollBanner->addBannerItem(
        coupleEffectBanner(*pbMsg, { QRect(41, 26, 29, 29), QRect(83, 26, 29, 29), QRect(110, 30, 160, 20), false }));
}

void VLivePanel::onWeekStarCPEffectBroadCast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onWeekStarCPEffectBroadCast";
    if (!pbMsg || !m_scrollBanner)
        return;
    // The true at the end allows a background picture, and the rectangles are other than those of
    // the plain couple effect.
    m_scrollBanner->addBannerItem(
        coupleEffectBanner(*pbMsg, { QRect(55, 48, 24, 24), QRect(96, 48, 24, 24), QRect(129, 52, 160, 20), true }));
}

void VLivePanel::onFlashBannerBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onFlashBannerBroadcast";
    handleFlashBannerBroadcast(pbMsg);
}

void VLivePanel::handleFlashBannerBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !m_scrollBanner)
        return;
    // flashBannerText puts the colour into the font tag without escaping it, so the push's value
    // goes through checkedColour first, with the constant as its fallback.
    const QString colour
        = checkedColour(pbMsg->stringValue(QStringLiteral("fontColor")), QString::fromLatin1(kEffectFlashBannerColour));
    ScrollBannerItem item;
    effectBannerAnimation(item, pbMsg->stringValue(QStringLiteral("flashName")));
    item.text = QStringLiteral("<font color=#fff>%1</font>")
                    .arg(flashBannerText(pbMsg->stringValue(QStringLiteral("msgTemplate")),
                                         pbMsg->getRepeatedString(QStringLiteral("params")), colour));
    // The text area lies inside the animation area: 50 to 340 of 360 across and 60 to 81 within 40
    // to 100 down. Move both together.
    item.animationRect = QRect(0, 40, 360, 60);
    item.textRect = QRect(50, 60, 290, 21);
    m_scrollBanner->addBannerItem(item);
}

// ---- True-love freeze frame ----

void VLivePanel::onTrueLoveFreezeFrameBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onTrueLoveFreezeFrameBroadcast";
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const int type = int(msg.intValue(QStringLiteral("type"), 0));
    // Type 1 plays the camera animation and reads nothing else from the push; type 2 adds the
    // picture line to the chat. Other types are ignored.
    if (type == 1) {
        if (m_effectLayer)
            m_effectLayer->addFlash(effectAnimationEntry(QString::fromLatin1(kEffectTrueLoveCamera), 1, 1.0f));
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
    // The link is optional: if the page is rejected, the line is still inserted with its picture
    // and name, just without the "url" key.
    const QString page = trueLovePageUrl(msg.stringValue(QStringLiteral("receiverId")));
    if (!page.isEmpty())
        line.insert(QStringLiteral("url"), page);
    else
        qInfo() << "VLivePanel::onTrueLoveFreezeFrameBroadcast page not below H5WebServer, dropped";
    insertPublicChat(line);
}
