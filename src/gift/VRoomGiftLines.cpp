// How a gift of the room is shown: its chat lines, animations, banners and
// listeners. Names and texts of the push go into rich text escaped; pictures
// only from the image server.
#include "VRoomGifts.h"

#include "FlashEffectItem.h"
#include "MoveBannerItem.h"
#include "ScrollBannerItem.h"
#include "SendGiftBroadCast.h"
#include "vFlashManager.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VMoveAnimation.h"
#include "VPublicConfigMgr.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "VScrollAnimation.h"
#include "vSignalsMgr.h"
#include "vSupportTicketThanks.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const char* const kGiftLinesPictureBase = "ImageResServer";
const char* const kGiftLinesBubbleFolder = "app/images/nineImage/pc_";
const char* const kGiftLinesSelfName = "你";
constexpr int kGiftLinesBoxTab = 5;
constexpr int kGiftLinesMoveBannerDefine = 70;
// Compared with a strict greater-than, so a total of 49999 diamonds keeps the template's wording
// and 50000 is the first to get the server-wide one.
constexpr int kGiftLinesServerWideDiamonds = 49999;

// A value of the push in rich text: shown as text; its brackets can no longer
// be taken for a template's markers.
QString giftLinesRich(const QString& value)
{
    // toHtmlEscaped runs first so that the ampersands of the entities added afterwards are not
    // escaped again. It leaves single quotes alone, and one of those would end the quoted src
    // attributes built below. A nickname such as a[3] ends up with an entity for its bracket and
    // no longer matches a marker.
    return value.toHtmlEscaped()
        .replace(QLatin1Char('\''), QLatin1String("&#39;"))
        .replace(QLatin1Char('('), QLatin1String("&#40;"))
        .replace(QLatin1Char('['), QLatin1String("&#91;"));
}

QString giftLinesPicture(const QString& address)
{
    return serverPictureUrl(kGiftLinesPictureBase, address);
}

QString giftLinesImageUrl(const QString& giftId)
{
    return giftLinesPicture(VGiftListMgr::getInstance()->getGiftImageUrlById(giftId));
}

// A chat bubble of the image server by its file name; other names give none.
QString giftLinesBubble(const QString& fileName)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    // The pattern needs at least one character, so an empty name is refused. Dots are allowed for
    // the extension, which is why a double dot gets a test of its own.
    if (!plain.match(fileName).hasMatch() || fileName.contains(QLatin1String(".."))) {
        qInfo() << "VRoomGifts bubble refused" << fileName;
        return QString();
    }
    return giftLinesPicture(QLatin1String(kGiftLinesBubbleFolder) + fileName);
}

int giftLinesTotal(const SendGiftBroadCast& gift)
{
    // groupNum 10 with giftNum 3 gives 30, the count shown in the chat lines and the log.
    return gift.groupNum * gift.giftNum;
}

// The user's record when the cache holds it; no request is made.
QSharedPointer<vUserInfo> giftLinesCached(const QString& userId)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // hasUserInfo is asked before getUserInfo, so an unknown or empty id gives a null pointer,
    // which callers have to test.
    return !userId.isEmpty() && users->hasUserInfo(userId) ? users->getUserInfo(userId) : QSharedPointer<vUserInfo>();
}

// An empty selfId matches nobody, so two empty ids are not taken for the logged-in user. Noble and
// charm level are 0 when the cache lacks the record, while funLevel is whatever the caller passes.
QJsonObject giftLinesUser(const QString& userId, const QString& nickName, int funLevel, const QString& selfId)
{
    const QSharedPointer<vUserInfo> cached = giftLinesCached(userId);
    const bool self = !selfId.isEmpty() && userId == selfId;
    return QJsonObject { { QStringLiteral("userId"), userId },
                         { QStringLiteral("nickName"), self ? QString::fromUtf8(kGiftLinesSelfName) : nickName },
                         { QStringLiteral("funLevel"), funLevel },
                         { QStringLiteral("nobleLevel"), cached ? cached->getNobleId() : 0 },
                         { QStringLiteral("charmLevel"), cached ? cached->getCharmLevel() : 0 } };
}

bool giftLinesListed(int define, const QString& giftId)
{
    return VPublicConfigMgr::getInstance()->listsItem(define, giftId);
}

// Missing names of the sender and a single receiver from the user cache.
void giftLinesFillNames(SendGiftBroadCast& gift)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The level is replaced together with the name, so a push that brings a name keeps its own
    // level.
    if (gift.fromNickName.isEmpty()) {
        if (const QSharedPointer<vUserInfo> sender = giftLinesCached(gift.fromUserId)) {
            gift.fromNickName = users->shownName(gift.fromUserId, sender->getNickName());
            gift.fromFunlevel = sender->getFunLevel();
        }
    }
    // A gift to the whole mic has no single receiver to look up; its name was already set by
    // sltSendGiftBroadCast.
    if (gift.toNickName.isEmpty() && !gift.sendAllMic) {
        if (const QSharedPointer<vUserInfo> receiver = giftLinesCached(gift.toUserId)) {
            gift.toNickName = users->shownName(gift.toUserId, receiver->getNickName());
            gift.toFunlevel = receiver->getFunLevel();
        }
    }
}

} // namespace

// With a bgAndAnimationName the banner has the animation alone and no image. Otherwise a
// background image goes into a fixed rectangle and the separate bgAnimationName runs with it.
ScrollBannerItem VRoomGifts::giftScrollBanner(const SendGiftBroadCast& gift)
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo info = gifts->getGiftInfoById(gift.giftId);
    ScrollBannerItem item;
    item.roomId = gift.roomId;
    if (!info.bgAndAnimationName.isEmpty()) {
        item.animationName = info.bgAndAnimationName;
        item.animationPath = gifts->getGiftBGAndAnimationPathById(gift.giftId);
        item.animationUrl = gifts->getGiftBGAndAnimationUrlById(gift.giftId);
    } else {
        item.imageUrl = giftLinesPicture(gifts->getGiftBGImageUrlById(gift.giftId));
        item.imageRect = QRect(12, 30, 320, 50);
        item.animationName = info.bgAnimationName;
        item.animationPath = gifts->getGiftBGAnimationPathById(gift.giftId);
        item.animationUrl = gifts->getGiftBGAnimationUrlById(gift.giftId);
    }
    // All four values go into one arg call, which fills the places in a single pass. Chained calls
    // would search the inserted text again, so a nickname containing %2 would be filled with the
    // next value.
    item.text = QStringLiteral("<font color=#fff>全服广播：%1%2%3%4</font>")
                    .arg(giftLinesRich(gift.fromNickName), giftLinesRich(info.bannerTextBefore),
                         giftLinesRich(gift.toNickName), giftLinesRich(info.bannerTextAfter));
    item.textRect = QRect(80, 45, 220, 20);
    return item;
}

// handleGiftEffect sets extraFlag on its copy of a lucky gift; buildLuckyGiftLine then picks the
// big bubble and the congratulation.
bool VRoomGifts::isHigher(const SendGiftBroadCast& gift)
{
    return gift.extraFlag;
}

int VRoomGifts::giftCombo(const SendGiftBroadCast& gift)
{
    return gift.extraInt;
}

QJsonObject VRoomGifts::webLineGiftKeys(const QString& giftId, const QString& luckyGiftId)
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    return QJsonObject { { QStringLiteral("giftName"), gifts->getGiftNameById(giftId) },
                         { QStringLiteral("giftUrl"), giftLinesImageUrl(giftId) },
                         { QStringLiteral("luckyGiftName"), gifts->getGiftNameById(luckyGiftId) },
                         { QStringLiteral("luckyGiftUrl"), giftLinesImageUrl(luckyGiftId) } };
}

// Type 0 leads to a banner: a scrolling one when the gift has a banner animation, else a moving
// one if it cost diamonds and has no lucky gift.
void VRoomGifts::handleGiftEffect(const SendGiftBroadCast& gift)
{
    if (gift.type != 0)
        return;
    if (!gift.luckyGiftId.isEmpty()) {
        SendGiftBroadCast lucky = gift;
        // handleGiftBroadcast returns at once unless the type is 1, so the copy has to be retyped;
        // the caller's gift keeps type 0.
        lucky.type = 1;
        lucky.extraFlag = true;
        handleGiftBroadcast(lucky);
    }
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(gift.giftId);
    if (info.bgAnimationName.isEmpty() && info.bgAndAnimationName.isEmpty()) {
        if (gift.luckyGiftId.isEmpty() && gift.totalGiftDiamond > 0)
            showGiftMoveBanner(gift);
        return;
    }
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(giftScrollBanner(gift));
}

// The steps narrow down: progress signals first, then chat lines, then what concerns the current
// room alone. Moving a step across one of the returns changes which gifts reach it.
void VRoomGifts::handleGiftBroadcast(const SendGiftBroadCast& gift)
{
    if (gift.type != 1)
        return;
    if (giftLinesListed(PUBLIC_SNOW_GIFTS, gift.giftId))
        emit vSignalsMgr::getInstance()->sigUpdateSnowProgress();
    if (giftLinesListed(PUBLIC_HEADLINE_GIFTS, gift.giftId))
        emit vSignalsMgr::getInstance()->sigUpdateHeadlineProgress();
    // A spGiftType of 1 or more without a lucky gift stops here: the progress signals have gone
    // out, but it gets no chat line, animation or combo.
    if (gift.spGiftType >= 1 && gift.luckyGiftId.isEmpty())
        return;
    buildLuckyGiftLine(gift);
    buildGiftLine(gift);
    // Gifts from other rooms have had their chat lines by now; the animation, box queue, combo and
    // thanks below are for the configured room.
    if (gift.roomId != VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")))
        return;
    playGiftAnimation(gift.giftId);
    if (VGiftListMgr::getInstance()->checkShowTabEq(gift.giftId, kGiftLinesBoxTab))
        queueGiftBoxCheck(gift.giftId);
    SendGiftBroadCast shown = gift;
    // Each call of recordGiftTime adds to the running count, so it is called once per gift and the
    // result travels in extraInt to giftCombo.
    shown.extraInt = recordGiftTime(gift);
    showThanks(shown);
    emit vSignalsMgr::getInstance()->sigSendGiftDetail(shown.fromUserId, shown.toUserId, shown.giftId);
    const QString giftName = VGiftListMgr::getInstance()->getGiftNameById(shown.giftId);
    // Names are filled on the copy after the chat lines were built, so they reach the log and the
    // web line only.
    giftLinesFillNames(shown);
    qInfo().noquote() << QStringLiteral("%1(%2)送给%3(%4)%5%6(%7)")
                             .arg(shown.fromNickName, shown.fromUserId, shown.toNickName, shown.toUserId,
                                  QString::number(giftLinesTotal(shown)), giftName.isEmpty() ? shown.giftId : giftName,
                                  shown.giftId);
    sendWebGiftLine(shown);
}

void VRoomGifts::showThanks(const SendGiftBroadCast& gift)
{
    if (!m_thanks)
        m_thanks = std::make_unique<vSupportTicketThanks>();
    m_thanks->showThanks(gift.giftId, gift.fromUserId, QStringList { gift.toUserId });
}

void VRoomGifts::sendWebGiftLine(const SendGiftBroadCast& gift)
{
    const QString selfId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    QJsonObject fromInfo = giftLinesUser(gift.fromUserId, gift.fromNickName, gift.fromFunlevel, selfId);
    fromInfo.insert(QStringLiteral("cloak"), vUserInfoManager::getInstance()->wearsCloak(gift.fromUserId));
    fromInfo.insert(QStringLiteral("anonymous"), gift.isAnonymous);
    QJsonObject toInfo = giftLinesUser(gift.toUserId, gift.toNickName, gift.toFunlevel, selfId);
    toInfo.insert(QStringLiteral("cloak"), gift.isWarriorCloak);
    QJsonObject line = webLineGiftKeys(gift.giftId, gift.luckyGiftId);
    line.insert(QStringLiteral("type"), 2);
    line.insert(QStringLiteral("fromInfo"), fromInfo);
    line.insert(QStringLiteral("toInfo"), toInfo);
    line.insert(QStringLiteral("giftNum"), gift.giftNum);
    line.insert(QStringLiteral("groupNum"), gift.groupNum);
    line.insert(QStringLiteral("giftCombo"), giftCombo(gift));
    line.insert(QStringLiteral("luckyGiftId"), gift.luckyGiftId);
    line.insert(QStringLiteral("sendAllMic"), gift.sendAllMic);
    m_host.insertWebPublic(line);
}

void VRoomGifts::buildLuckyGiftLine(const SendGiftBroadCast& gift)
{
    if (gift.luckyGiftId.isEmpty())
        return;
    const QString luckyUrl = giftLinesImageUrl(gift.luckyGiftId);
    const QString giftUrl = giftLinesImageUrl(gift.giftId);
    // %3 appears twice, so one total serves both the lucky gifts sent and the gifts that came out
    // of them. The pictures follow as %4 for luckyGiftId and %5 for giftId.
    QString text
        = QStringLiteral("<span style=\"color:#C3FAFF;\">%1</span> 为 <span style=\"color:#C3FAFF;\">%2</span> "
                         "送出%3个 <img style='vertical-align: middle; width: 18px; height: 18px;' src='%4' />"
                         "，开出了%3个 <img style='vertical-align: middle; width: 18px; height: 18px;' "
                         "src='%5' />")
              .arg(giftLinesRich(gift.fromNickName), giftLinesRich(gift.toNickName),
                   QString::number(giftLinesTotal(gift)), giftLinesRich(luckyUrl), giftLinesRich(giftUrl));
    const bool higher = isHigher(gift);
    const QString bubbleName = QStringLiteral("lucky_%1_%2.png")
                                   .arg(higher ? QStringLiteral("big") : QStringLiteral("small"))
                                   .arg(gift.spGiftType);
    const QString bubble = giftLinesBubble(bubbleName);
    if (higher)
        text = QStringLiteral("<p style='color:#FFFFFF;'>Corvale，欧皇在此！！恭喜%1</p>").arg(text);
    // The choice looks at giftNum, not at the total. Up to 1 the host gets separate fields and the
    // text above goes unused; from 2 on it gets the finished text.
    if (gift.giftNum <= 1) {
        m_host.insertPublicChat(QJsonObject { { QStringLiteral("type"), 3 },
                                              { QStringLiteral("fromName"), gift.fromNickName },
                                              { QStringLiteral("toName"), gift.toNickName },
                                              { QStringLiteral("luckyUrl"), luckyUrl },
                                              { QStringLiteral("giftUrl"), giftUrl },
                                              { QStringLiteral("bubbleUrl"), bubble },
                                              { QStringLiteral("higher"), higher } });
    } else {
        m_host.insertPublicChatText(text, bubble);
    }
}

// An empty bubbleName means no line at all, and default means a line without a bubble picture. A
// file name that giftLinesBubble refuses still leaves the line, with an empty bubble.
void VRoomGifts::buildGiftLine(const SendGiftBroadCast& gift)
{
    if (gift.bubbleName.isEmpty())
        return;
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QString value = QStringLiteral("<font color=#FCEE68>%1</font>");
    // The order is the contract with the template: [1] sender, [2] receiver, [3] gift name, [4]
    // gift picture, [5] total.
    const QStringList values {
        value.arg(giftLinesRich(gift.fromNickName)),
        value.arg(giftLinesRich(gift.toNickName)),
        value.arg(giftLinesRich(gifts->getGiftNameById(gift.giftId))),
        QStringLiteral("<img src='%1' width='20' height='20' />")
            .arg(giftLinesRich(gifts->getGiftImagePathById(gift.giftId))),
        value.arg(giftLinesTotal(gift)),
    };
    // toHtmlEscaped alone is used here because giftLinesRich would also replace the square
    // brackets, and with them the markers filled in below.
    QString text = QStringLiteral("<font style = 'font-size: 14px; color: #FFFFFF;'>%1</font>")
                       .arg(gift.msgTemplate.toHtmlEscaped());
    // Values go in one after another, so a later round also searches text inserted earlier. It
    // finds no marker there, since the names had their opening brackets replaced.
    for (int i = 0; i < values.size(); ++i)
        text.replace(QStringLiteral("[%1]").arg(i + 1), values.at(i));
    QString bubble;
    if (gift.bubbleName != QLatin1String("default")) {
        const QString fileName = gift.bubbleName.endsWith(QLatin1String(".png"))
            ? gift.bubbleName
            : gift.bubbleName + QStringLiteral(".png");
        bubble = giftLinesBubble(fileName);
    }
    m_host.insertPublicChatText(text, bubble);
}

// Also called by matchGiftManagerEntries for the gifts inside a box. Gifts whose typeValue is
// neither 1 nor 5 have nothing played.
void VRoomGifts::playGiftAnimation(const QString& giftId)
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo info = gifts->getGiftInfoById(giftId);
    if (info.typeValue != 1 && info.typeValue != 5)
        return;
    FlashEffectItem item;
    item.url = gifts->getGiftAnimationUrlById(giftId);
    item.name = gifts->getGiftAnimationNameById(giftId);
    // The layer makes the folder from the name and checks it.
    if (info.animationVersion > 0)
        item.version = QString::number(info.animationVersion);
    item.scale = float(info.animationScale);
    // This has to follow the scale set above, which it overrides: a gift with isPlace and
    // animationScale 0.5 still gets 1.0.
    if (info.isPlace) {
        item.placement = 1;
        item.scale = 1.0f;
    }
    if (m_effectLayer)
        m_effectLayer->addFlash(item);
}

MoveBannerItem VRoomGifts::giftMoveBanner(const SendGiftBroadCast& gift)
{
    QString pattern = VSystemConfigMgr::getInstance()->getInfoByDefine(kGiftLinesMoveBannerDefine).value;
    // Done before the names are filled in, so a nickname holding the same words is left alone.
    if (gift.totalGiftDiamond > kGiftLinesServerWideDiamonds)
        pattern.replace(QStringLiteral("美女直播广播"), QStringLiteral("全服广播"));
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QMap<QString, QString> values {
        { QStringLiteral("(2)"), giftLinesRich(gift.fromNickName) },
        { QStringLiteral("(3)"), giftLinesRich(gift.toNickName) },
        { QStringLiteral("(4)"), QString::number(gift.totalGiftDiamond) },
        { QStringLiteral("(5)"), giftLinesRich(gifts->getGiftNameById(gift.giftId)) },
    };
    MoveBannerItem item;
    item.roomId = gift.roomId;
    item.count = gift.groupNum;
    item.multiple = gift.giftNum;
    item.kind = gift.groupNum;
    item.imagePath = gifts->getGiftImagePathById(gift.giftId);
    // The pattern is split twice with the same values: texts has (2) and (3) as cuts, text has
    // none and is joined into one string.
    item.texts = splitByMarkers(pattern, { QStringLiteral("(2)"), QStringLiteral("(3)") }, values);
    item.text = splitByMarkers(pattern, {}, values).join(QString());
    item.value = gift.totalGiftDiamond;
    return item;
}

void VRoomGifts::showGiftMoveBanner(const SendGiftBroadCast& gift)
{
    if (!gift.giftId.isEmpty() && m_moveBanner)
        m_moveBanner->addItem(giftMoveBanner(gift));
}
