// The room's activity part, its notice half: activity and carp-award notices
// as lines and banners, ended-activity results, head frames, the egg and
// award results, the lucky-bag countdown and the star value.
#include "VRoomActivities.h"

#include "ActivityInfo.h"
#include "E_LoadImageType.h"
#include "RedEnvelopeRainDataModel.h"
#include "ScrollBannerItem.h"
#include "UrlCodec.h"
#include "vActivityWebResultManager.h"
#include "vBannerResuilt.h"
#include "vCraouselWidgetMgr.h"
#include "VFlashConfigMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "vRevenueLevelCornerWidget.h"
#include "VRoomHost.h"
#include "VScrollAnimation.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QRect>
#include <QUrl>

namespace {

// Ids of two entries in the system config, not levels themselves. The limits they lead to are
// looked up on each check, so a changed configuration takes effect with the next notice.
constexpr int kNoticesAwardLevelDefine = 90;
constexpr int kNoticesActivityLevelDefine = 153;
constexpr int kNoticesEndResultKind = 4;
// Put in front of a chat text when the message has isWarriorCloak set. It tells the user that the
// line is visible to them alone.
const QString kNoticesCloak = QStringLiteral("[仅自己可见]");

QString noticesSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// An absent field reads as an empty string, so callers can test isEmpty() without asking hasField
// first. They can't tell a missing field from one sent empty.
QString noticesText(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? msg.stringValue(name) : QString();
}

// An absent field reads as 0. The callers rely on this: a missing notifyScene matches no scene,
// and a missing doubleCount adds no line.
int noticesInt(const VProtoBufMessage& msg, const char* field)
{
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? int(msg.intValue(name)) : 0;
}

// The chat notices' bubble and the banners' background below the image server.
QString noticesBubble(const QString& bgImg)
{
    // The prefix runs into the file name, so "a.png" becomes "app/images/nineImage/pc_a.png". The
    // message must therefore carry the name without "pc_".
    return serverPictureUrl("ImageResServer", QStringLiteral("app/images/nineImage/pc_") + bgImg);
}

QString noticesBackground(const QString& bgImg)
{
    return serverPictureUrl("ImageResServer", QStringLiteral("app/images/activity/effect/") + bgImg);
}

// An empty room id counts as not another room, so a notice without a room never gets a line that
// offers to enter one.
bool noticesIsOtherRoom(const QString& roomId)
{
    return !roomId.isEmpty() && roomId != noticesSetting("roomId");
}

// A line of another room's activity: its bubble, room and text.
QJsonObject noticesRoomLine(int type, const QString& bubble, const QString& roomId, const QString& text)
{
    QJsonObject line { { QStringLiteral("type"), type },
                       { QStringLiteral("bubbleUrl"), bubble },
                       { QStringLiteral("roomId"), roomId },
                       { QStringLiteral("text"), text } };
    // Type 31 goes without the showEnterRightNow flag. The other types built here, 34 and 35,
    // carry it.
    if (type != 31)
        line.insert(QStringLiteral("showEnterRightNow"), true);
    return line;
}

// Wealth level below the configured limit of an "A75" or "A149" notice.
bool noticesBelowActivityLevel(const QString& activityId)
{
    if (activityId != QLatin1String("A75") && activityId != QLatin1String("A149"))
        return false;
    const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo();
    const int limit = VSystemConfigMgr::getInstance()->getInfoByDefine(kNoticesActivityLevelDefine).intValue();
    // True means the notice is to be dropped. A limit of 0 switches the check off, and an unknown
    // own user is not held back. With a limit of 10, level 9 is dropped and level 10 still sees
    // the notice.
    return own && limit != 0 && own->getFunLevel() < limit;
}

} // namespace

// Gate for the carp award notices. The level must be above the limit, not equal to it: with a
// limit of 10, level 10 is refused and level 11 passes. When the own user's info is not there yet,
// the notice is let through.
bool VRoomActivities::checkNoticeLevel()
{
    const int limit = VSystemConfigMgr::getInstance()->getInfoByDefine(kNoticesAwardLevelDefine).intValue();
    const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getUserInfo(noticesSetting("userId"));
    return !own || own->getFunLevel() > limit;
}

QString VRoomActivities::formatActivityFaces(const QString& name)
{
    // Built once, on the first call. The key is the full award name including its amount, so the
    // name must match character for character; a name not listed gives an empty path.
    static const QHash<QString, QString> faces = {
        { QStringLiteral("丘比特之吻"), QStringLiteral("app/images/h5/a184/A184A87.png") },
        { QStringLiteral("青鸟传情"), QStringLiteral("app/images/h5/a184/A184A88.png") },
        { QStringLiteral("千年情缘"), QStringLiteral("app/images/h5/a184/A184A89.png") },
        { QStringLiteral("应援票100张"), QStringLiteral("app/images/h5/a184/A184A90.png") },
        { QStringLiteral("至臻应援票10张"), QStringLiteral("app/images/h5/a184/A184A91.png") },
        { QStringLiteral("钻石贵族体验卡7天"), QStringLiteral("app/images/h5/a184/A184A92.png") },
        { QStringLiteral("铂金贵族体验卡7天"), QStringLiteral("app/images/h5/a184/A184A47.png") },
        { QStringLiteral("黄金贵族体验卡7天"), QStringLiteral("app/images/h5/a184/A184A93.png") },
        { QStringLiteral("星月情缘座驾15天"), QStringLiteral("app/images/h5/a184/A184A94.png") },
    };
    return faces.value(name);
}

void VRoomActivities::queueActivityBanner(const ScrollBannerItem& item)
{
    // Without a scroll banner the item is dropped, not stored, so callers need no check of their
    // own.
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(item);
}

// ---- Activity notices ----

// The notice and the end list of a recording shown are dropped.
void VRoomActivities::onActivityNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    // The handler runs only outside playback, since a recording replays old pushes that would
    // otherwise appear as current notices.
    if (!VLiveSession::getInstance()->playback)
        handleActivityNotifyBroadcast(pbMsg);
}

void VRoomActivities::onActivityEndResultList(VProtoMsgPtr pbMsg)
{
    if (!VLiveSession::getInstance()->playback)
        handleActivityEndResultList(pbMsg);
}

void VRoomActivities::handleActivityNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = noticesText(msg, "userId");
    const QString activityId = noticesText(msg, "activityId");
    const QStringList params = msg.getRepeatedString(QStringLiteral("params"));
    // The text and every param shown as text; each "[]" of the text takes a param.
    QString chatText;
    // One call yields two texts: the return value goes to the banner, and chatText receives the
    // version for the chat line and the log.
    const QString bannerText = godNoticeText(noticesText(msg, "notifyText"), params,
                                             msg.getRepeatedString(QStringLiteral("colors")), &chatText);
    qInfo() << "活动广播："
            << "activityId = " << activityId << "userId & actext = " << userId << chatText;
    const int scene = noticesInt(msg, "notifyScene");
    // Scenes 1 and 3 give a banner, scene 2 a chat line. Another value, including the 0 of a
    // missing field, shows nothing and is only logged.
    if (scene == 1 || scene == 3) {
        ScrollBannerItem item;
        item.roomId = noticesText(msg, "roomId");
        item.text = bannerText;
        item.animationName = noticesText(msg, "animation");
        item.animationPath = VFlashConfigMgr::getInstance()->getFlashPath(item.animationName);
        item.animationUrl = VFlashConfigMgr::getInstance()->getFlashUrl(item.animationName);
        item.imageRect = coordinateRect(noticesText(msg, "bgImgCoordinate"), QRect(1, 20, 350, 80));
        item.textRect = coordinateRect(noticesText(msg, "notifyTextCoordinate"), QRect(94, 51, 216, 20));
        item.imageUrl = noticesBackground(noticesText(msg, "bgImg"));
        queueActivityBanner(item);
    } else if (scene == 2 && !chatText.isEmpty()) {
        // The prefix goes in before the font tag is wrapped around the text, so it takes the same
        // size and colour. It is added after the empty check, so a notice without text doesn't
        // turn into a line holding the prefix alone.
        if (msg.boolValue(QStringLiteral("isWarriorCloak")))
            chatText.prepend(kNoticesCloak);
        if (noticesBelowActivityLevel(activityId))
            return;
        // A single arg() call doesn't scan the text it inserts, so a "%1" or "%2" inside chatText
        // stays as it is. A second chained arg() would replace such a marker.
        showActivityChatNotice(
            msg, QStringLiteral("<font style = 'font-size: 14px; color: #FFFFFF;'>%1</font>").arg(chatText), params);
    }
    qInfo() << "活动广播："
            << "activityId = " << activityId << "userId & actext = " << userId << chatText;
}

// The chat line of an activity notice by its template, activity and room.
void VRoomActivities::showActivityChatNotice(const VProtoBufMessage& msg, QString text, const QStringList& params)
{
    const QString bubble = noticesBubble(noticesText(msg, "bgImg"));
    const QString roomId = noticesText(msg, "roomId");
    const QString templateId = noticesText(msg, "templateId");
    const QString activityId = noticesText(msg, "activityId");
    const auto chat = [this](const QJsonObject& line) { m_host.insertPublicChat(line); };
    static const QStringList timeTemplates { QStringLiteral("94"), QStringLiteral("95"), QStringLiteral("96"),
                                             QStringLiteral("97") };
    // The first matching branch wins, so the template is tested ahead of the activity id. The size
    // check protects at(0) and at(1); a time template with fewer params falls through to the
    // branches below instead of being lost.
    if (timeTemplates.contains(templateId) && params.size() >= 2) {
        chat({ { QStringLiteral("type"), 20 },
               { QStringLiteral("time"), params.at(1) },
               { QStringLiteral("bubbleUrl"), bubble },
               { QStringLiteral("roomId"), roomId },
               { QStringLiteral("templateId"), templateId },
               { QStringLiteral("nickName"), params.at(0) },
               { QStringLiteral("inRoom"), roomId == noticesSetting("roomId") } });
    } else if (text.contains(QStringLiteral("为本轮PK才艺")) && params.size() >= 4) {
        // Recognised by a phrase of the finished text, which still matches inside the font tag.
        // The four params are required although only 0 and 2 are read here.
        chat({ { QStringLiteral("type"), 29 },
               { QStringLiteral("userName"), params.at(0) },
               { QStringLiteral("userId"), noticesText(msg, "userId") },
               { QStringLiteral("talentName"), params.at(2) } });
    } else if (activityId == QLatin1String("A165")) {
        m_host.insertWebPublicText(text, bubble);
    } else if (activityId == QLatin1String("A175") && noticesIsOtherRoom(roomId)) {
        chat(noticesRoomLine(31, bubble, roomId, text));
    } else if ((activityId == QLatin1String("A178")
                || (activityId == QLatin1String("A188") && templateId == QLatin1String("401")))
               && noticesIsOtherRoom(roomId)) {
        // A188 comes here only with template 401. With another template, or when the notice
        // belongs to the current room, it ends in the plain text branch at the bottom.
        chat(noticesRoomLine(34, bubble, roomId, text));
    } else if (activityId == QLatin1String("A181") && noticesIsOtherRoom(roomId)) {
        // Takes the common line of another room and adds the page to open. The address is joined
        // by plain concatenation, so the H5WebServer setting has to end with a slash.
        QJsonObject line = noticesRoomLine(35, bubble, roomId, text);
        line.insert(QStringLiteral("webUrl"),
                    noticesSetting("H5WebServer") + QStringLiteral("h5/2022/spiritTreas/roomListSpirit/index.html"));
        chat(line);
    } else {
        // For A184 the fourth param is the award's name, and its picture is appended behind the
        // text. With fewer than four params the text is shown without a picture.
        const QString face = activityId == QLatin1String("A184") && params.size() >= 4
            ? serverPictureUrl("ImageResServer", formatActivityFaces(params.at(3)))
            : QString();
        if (!face.isEmpty())
            text += QStringLiteral("<img style='vertical-align: middle; width: 18px; height: 18px;' src='%1' />")
                        .arg(face);
        m_host.insertPublicChatText(text, bubble);
    }
}

// ---- The carp-fishing award ----

void VRoomActivities::handleActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    // The level gate covers the whole handler, so a user at or below the limit gets neither the
    // banner nor the chat lines, the doubling line included.
    if (!pbMsg || !checkNoticeLevel())
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = noticesText(msg, "userId");
    // The name arrives URL-encoded and must be decoded before it goes into the params, or the
    // percent codes would show in the text.
    const QString userName = urlDecode(noticesText(msg, "userName"));
    const QString scene = noticesText(msg, "scene");
    const int notifyType = noticesInt(msg, "notifyType");
    const int doubleCount = noticesInt(msg, "doubleCount");
    QString giftId;
    QString giftName;
    int count = 0;
    // Without an award the gift id and name stay empty and the count stays 0. The name is still
    // added to the params below, as an empty one.
    if (msg.hasField(QStringLiteral("award"))) {
        const VProtoMsgPtr award = pbMsg->getMutableMessage(QStringLiteral("award"));
        giftId = noticesText(*award, "giftId");
        giftName = noticesText(*award, "giftName");
        count = noticesInt(*award, "count");
    }
    QString place;
    if (scene == QLatin1String("POND"))
        place = QStringLiteral("池塘");
    else if (scene == QLatin1String("SEA"))
        place = QStringLiteral("海边");
    // Each "[]" of the notice text takes the next param, so order and number must fit the
    // template. Type 1 from POND with a count of 3 gives name, 池塘, 3, gift; type 2 without a known
    // scene gives just name and gift.
    QStringList params { userName };
    if (!place.isEmpty())
        params << place;
    if (notifyType == 1)
        params << QString::number(count);
    params << giftName;
    QString text;
    godNoticeText(noticesText(msg, "notifyText"), params, QStringList(), &text);
    const int notifyScene = noticesInt(msg, "notifyScene");
    if (notifyScene == 1 || notifyScene == 3) {
        ScrollBannerItem item;
        item.text
            = QStringLiteral("<font style = 'font-family: MicrosoftYaHei; font-size: 12px; color: #FFFFFF;'>%1</font>")
                  .arg(text);
        // Unlike the activity notice, this banner uses a fixed image rectangle, and it sets no
        // room id and no animation.
        item.imageRect = QRect(1, 10, 350, 90);
        item.imageUrl = noticesBackground(noticesText(msg, "bgImg"));
        queueActivityBanner(item);
    } else if (notifyScene == 2 && !text.isEmpty() && (notifyType == 1 || notifyType == 2)) {
        if (msg.boolValue(QStringLiteral("isWarriorCloak")))
            text.prepend(kNoticesCloak);
        // The mod value is not the notifyType but its counterpart: type 1 becomes mod 2 and type 2
        // becomes mod 1. Mod 3 is kept for the doubling line below.
        m_host.insertPublicChat({ { QStringLiteral("type"), 5 },
                                  { QStringLiteral("mod"), notifyType == 1 ? 2 : 1 },
                                  { QStringLiteral("notifyText"), text } });
    }
    // Independent of notifyScene, so one message can produce the award notice and this line as
    // well. SEA with a doubleCount of 3 fills in 海边 and 3; chaining arg() works because place is
    // one of two fixed words or empty.
    if (doubleCount > 0) {
        m_host.insertPublicChat({ { QStringLiteral("type"), 5 },
                                  { QStringLiteral("isDouble"), true },
                                  { QStringLiteral("mod"), 3 },
                                  { QStringLiteral("notifyText"),
                                    QStringLiteral("最强锦鲤加倍玩法已触发，在%1垂钓大奖概率触发增加%2倍，快来参加！")
                                        .arg(place)
                                        .arg(doubleCount) } });
    }
    qInfo() << "锦鲤中奖广播："
            << "doubleCount&notifyScene = " << doubleCount << notifyScene << "userId&userName = " << userId << userName
            << "giftId&giftName = " << giftId << giftName;
}

// ---- Results ----

void VRoomActivities::handleActivityEndResultList(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QList<VProtoMsgPtr> entries = pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    // An empty list returns before the popup call, so a push without results doesn't open a popup.
    if (entries.isEmpty())
        return;
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    const QUrl h5Server(noticesSetting("H5WebServer"));
    for (const VProtoMsgPtr& entry : entries) {
        ActivityEndResult result;
        // The activity type stands once on the outer message and is copied into each result; the
        // other values come from the entry itself.
        result.activityType = noticesText(*pbMsg, "activityType");
        result.id = noticesText(*entry, "id");
        result.logoPath = QStringLiteral("%1/activityLogo/%2").arg(QStringLiteral("res/logo/"), result.id);
        result.avatar = serverPictureUrl("ImageResServer", noticesText(*entry, "avatar"));
        result.nickName = noticesText(*entry, "nickName");
        const QString h5Url = noticesText(*entry, "h5Url");
        result.h5Url = h5ServerPage(h5Url, h5Server).toString();
        // Logs only a page that was sent and refused. An entry that came without a page is normal
        // and stays silent; in both cases the result is still added, with an empty link.
        if (result.h5Url.isEmpty() && !h5Url.isEmpty())
            qInfo() << "VRoomActivities::handleActivityEndResultList not a page of H5WebServer, left out" << h5Url;
        entry->getInt64(QStringLiteral("score"), result.score, 0);
        result.rank = noticesInt(*entry, "rank");
        result.unit = noticesText(*entry, "unit");
        results->addActivityEndResult(result);
    }
    // Called once, after the loop, so that the popup opens with the full list already in the
    // manager.
    results->showResultPopup(kNoticesEndResultKind);
}

void VRoomActivities::handleActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    for (const VProtoMsgPtr& item : pbMsg->getMutableRepeatedPtrField(QStringLiteral("items"))) {
        const QString userId = noticesText(*item, "userId");
        const QString frameId = noticesText(*item, "headFrameId");
        // The image manager is told only when the field was really sent, so a missing field
        // doesn't overwrite the frame id it holds.
        if (item->hasField(QStringLiteral("headFrameId")))
            vUserImageInfoManager::getInstance()->setHeadFrameId(userId, frameId);
        // Asks hasUserInfo first, so the frame is set only on users already known to the manager;
        // others are passed over here.
        if (!userId.isEmpty() && users->hasUserInfo(userId))
            users->getUserInfo(userId)->setHeadFrameId(frameId);
    }
}

// The egg award's line.
void VRoomActivities::handleActivityAwardResultBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QString userName = noticesText(msg, "userName");
    const QString awardId = noticesText(msg, "awardId");
    // This bubble comes from KxResServer, while the other pictures in these notices are built on
    // ImageResServer.
    const QString bubble
        = serverPictureUrl("KxResServer", QStringLiteral("app/images/nineImage/pc_a164_notify_bubble@3x.png"));
    // No award id means the egg round has ended, which gives a plain text line. That text is
    // markup, hence the escaped name and the &lt; and &gt; around the egg's title.
    if (awardId.isEmpty()) {
        m_host.insertPublicChatText(
            QStringLiteral("妙妙幸运儿%1的&lt;妙妙彩蛋&gt;已结束").arg(userName.toHtmlEscaped()), bubble);
        return;
    }
    m_host.insertPublicChat({ { QStringLiteral("type"), 22 },
                              { QStringLiteral("activityId"), noticesText(msg, "activityId") },
                              { QStringLiteral("awardId"), noticesText(msg, "targetId") },
                              { QStringLiteral("userName"), userName },
                              { QStringLiteral("bubbleUrl"), bubble } });
}

void VRoomActivities::handleActivityAwardResultInfo(VProtoMsgPtr pbMsg, RedEnvelopeRainDataModel* ranks)
{
    if (!pbMsg || !ranks)
        return;
    // Created on the first result and reused afterwards. It stays hidden until showResult at the
    // end, when the award and the rank rows are complete.
    if (!m_awardResult) {
        m_awardResult = makeSharedWidget<vBannerResuilt>(m_host.roomWindow());
        m_awardResult->hide();
    }
    // The model belongs to the caller and may still hold the rows of an earlier result; without
    // this the new rows would be appended behind them.
    ranks->clear();
    const VProtoBufMessage& msg = *pbMsg;
    AwardResultInfo award;
    award.userId = noticesText(msg, "userId");
    const QString awardImage = noticesText(msg, "awardImage");
    // The folder is put in front only of a real file name. An empty name would otherwise become
    // the address of the folder itself.
    if (!awardImage.isEmpty())
        award.awardImage = serverPictureUrl("ImageResServer",
                                            QStringLiteral("rn/images/qzt/activity/miaomiaowu/award/") + awardImage);
    award.awardDesc = noticesText(msg, "awardDesc");
    award.userIcon = serverPictureUrl("ImageResServer", noticesText(msg, "userIcon"));
    const QList<VProtoMsgPtr> members = pbMsg->getMutableRepeatedPtrField(QStringLiteral("rankList"));
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // Remembers the room visit in which the request was made. The pictures load later, and the
    // callback compares this number to find out whether the room has changed since.
    const int generation = m_host.roomGeneration();
    // Guarded pointer for the callbacks, because the model can be destroyed while a picture is
    // still loading. It then reads as null.
    const QPointer<RedEnvelopeRainDataModel> model(ranks);
    for (const VProtoMsgPtr& member : members) {
        RedEnvelopeRainData row;
        row.userId = noticesText(*member, "memberId");
        row.nickName = noticesText(*member, "memberName");
        const QString icon = serverPictureUrl("ImageResServer", noticesText(*member, "memberIcon"));
        if (!icon.isEmpty() && !row.userId.isEmpty()) {
            // The address has to be registered before the load is requested, as the request names
            // only the user and the picture kind.
            images->setImageUrl(row.userId, icon, E_LoadImage_Avatar);
            const QString userId = row.userId;
            images->requestLoadImage(userId, E_LoadImage_Avatar)
                .then(this,
                      [this, generation, model, userId] {
                          // A late picture is ignored if the room has changed or the model is
                          // gone. Otherwise the model is told which user's picture has arrived; a
                          // failed load changes nothing in the row.
                          if (generation == m_host.roomGeneration() && model)
                              model->headLoaded(userId);
                      })
                .fail([] {});
        }
        // Takes the path as the image manager gives it now, without waiting for the download, so
        // the rank list can be shown at once.
        row.headPath = images->getImagePath(row.userId, E_LoadImage_Avatar);
        ranks->appendData(row);
    }
    m_awardResult->showResult(award);
}

// ---- Countdown and star value ----

void VRoomActivities::onLuckyBagDoubleTipsBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    ActivityInfo info;
    // The values are read straight into the struct's fields, and the finished struct is sent out
    // through the signal manager. This class keeps no countdown state of its own.
    pbMsg->getString(QStringLiteral("actId"), &info.boxId);
    pbMsg->getInt32(QStringLiteral("doubleRemainSecond"), &info.overTime);
    pbMsg->getString(QStringLiteral("pcShowClock"), &info.pcShowClock);
    const QString h5url = noticesText(*pbMsg, "h5url");
    // The page only below the H5 server; another one is left out.
    info.h5url = h5ServerPage(h5url, QUrl(noticesSetting("H5WebServer"))).toString();
    // Logs the page as it was sent, not the checked one, so a page that was left out can still be
    // seen in the log.
    qInfo() << "活动福袋加倍玩法提示广播: " << info.boxId << info.overTime << h5url;
    emit vSignalsMgr::getInstance()->sigRequestLoveInfoUpdate(info);
}

void VRoomActivities::onSuperStarbroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !m_carousel)
        return;
    // A message without a star value counts as 0, and that 0 is still passed on to the corner.
    qint64 star = 0;
    pbMsg->getInt64(QStringLiteral("star"), star, 0);
    // Must come before revenueCorner() is read, so that the pointer fetched below reflects this
    // call. It is tested because there may be no corner widget, in which case the value is
    // dropped.
    m_carousel->setRevenueCorner(false, false);
    if (const QPointer<vRevenueLevelCornerWidget> corner = m_carousel->revenueCorner())
        corner->setRevenueInfo(star);
}
