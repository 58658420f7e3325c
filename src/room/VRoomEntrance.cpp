// The room's entry and leave pushes (online count, entrance banners, the
// entry and source lines, the headline entry and a summoned brother's arrival)
// and the entrance lanes with their queue.

#include "VRoomEntrance.h"
#include "VLiveConfigIds.h"

#include "LevelMedalInfo.h"
#include "ScrollBannerItem.h"
#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VImageCarInfoListMgr.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QRect>
#include <QtPromise>

namespace {

const char kEntryCloakName[] = "身披勇士斗篷的用户";
constexpr int kEntryRecommendedSource = 15;
constexpr int kEntryPrankCardSource = 22;

// A guarded read of an int32: the fallback when the push lacks the field.
int entryGuardedInt(const VProtoBufMessage& msg, const char* field, int fallback = 0)
{
    // Asking for the field first keeps a missing value apart from a sent 0: the fallback applies
    // only to the former.
    const QString name = QLatin1String(field);
    return msg.hasField(name) ? int(msg.intValue(name)) : fallback;
}

// "currNobleId" when the push has it, else "nobleId", else 0.
int entryNobleId(const VProtoBufMessage& msg)
{
    // The field's presence decides, not its value: with "currNobleId" 0 and "nobleId" 5 the result
    // is 0.
    if (msg.hasField(QStringLiteral("currNobleId")))
        return int(msg.intValue(QStringLiteral("currNobleId")));
    return entryGuardedInt(msg, "nobleId");
}

bool entryIsUnionUser(int mainType)
{
    return mainType == 1 || mainType == 3 || mainType == 5;
}

// Two sources have a line of their own; for the others the result is empty, which the caller takes
// as nothing to insert.
QString entrySourceLine(int source, const QString& name, const QString& sourceParam, bool cloak)
{
    if (source == kEntryRecommendedSource) {
        // Both texts are filled in by one arg call, so a "%2" inside a user's name stays as typed
        // and is not replaced by the second text. Both are escaped because the line is HTML.
        return QStringLiteral("<p span style=\"color:#2CFBFF;\">%1<span style=\"color:#FFFFFF;\"> 通过系统推荐的 "
                              "</span><span style=\"color:#2CFBFF;\">%2<span style=\"color:#FFFFFF;\"> "
                              "进入了房间</span></p>")
            .arg(name.toHtmlEscaped(), sourceParam.toHtmlEscaped());
    }
    if (source == kEntryPrankCardSource) {
        // A cloaked user appears under the fixed cloak name in this line.
        const QString shown = cloak ? QString::fromUtf8(kEntryCloakName) : name;
        return QStringLiteral("<p span style=\"color:#FFFFFF;\">%1<span style=\"color:#FFFFFF;\">通过使用</span>"
                              "<span style=\"color:##b34040;\">整蛊卡<span style=\"color:#FFFFFF;\">推荐进入了房间"
                              "</span></p>")
            .arg(shown.toHtmlEscaped());
    }
    return QString();
}

// The fans-club days an entrance banner shows a badge for.
bool entranceBadgeDays(int days)
{
    // The match is exact: 180 days show a badge, 181 days do not.
    return days == 30 || days == 180 || days == 360 || days == 36000;
}

} // namespace

VRoomEntrance::VRoomEntrance(VRoomHost& host, QWidget* showArea)
    : m_host(host)
{
    // showArea is the Qt parent of both lanes and deletes them with itself. The members then turn
    // null, which is why later methods test them before use.
    m_carLane = new VDynamicCarWidget(showArea);
    m_enterLane = new VDynamicEnterWidget(showArea);
    m_carLane->show();
    m_enterLane->show();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->carLane = m_carLane.data();
    live->enterLane = m_enterLane.data();
}

VRoomEntrance::~VRoomEntrance() = default;

// Order matters in this handler. The own level medal is stored first, the online count is set
// before reserved ids are turned away, and the visible effects follow last. The message is used
// without a null check, so callers must pass a real one.
void VRoomEntrance::onEnterRoomBroadcast(VProtoMsgPtr pbMsg)
{
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = msg.stringValue(QStringLiteral("userId"));
    const QString nickName = utf8Decoded(msg.stringValue(QStringLiteral("nickName")));
    const bool cloak = msg.boolValue(QStringLiteral("isWarriorCloak"), false);
    // The empty id is excluded so that a push without a user does not count as the own entry when
    // no own id is known.
    const bool own = !userId.isEmpty() && userId == liveOwnId();
    if (own) {
        // The push of the own entry is where the annual badge comes from; the public chat lines
        // read it back from vUserInfoManager for the current user's messages.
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
    // Done before the check for reserved ids, so such a user's entry still updates the count
    // although nothing is shown for it. A push without the field leaves the count alone.
    if (msg.hasField(QStringLiteral("onlineNum")))
        m_host.setOnlineCount(int(msg.intValue(QStringLiteral("onlineNum"))));
    if (vUserInfoManager::isReservedId(userId))
        return;
    // A cloaked entry plays no effects and takes no part in the headline; the entry line is still
    // inserted below and carries the cloak flag.
    if (!cloak) {
        showEnterEffect(pbMsg);
        showEnterAwardEffect(pbMsg);
        showEnterFunLevelEffect(pbMsg);
        // The anchor's arrival in the own room is not counted towards the headline.
        if (userId != msg.stringValue(QStringLiteral("anchorId"))) {
            m_host.updateHeadlinePartake(int(msg.intValue(QStringLiteral("source"))), nickName,
                                         msg.stringValue(QStringLiteral("roomId")), own);
        }
    }
    // Goes to the page before the entry line, so the way the user came stands above the entry
    // itself.
    if (msg.hasField(QStringLiteral("source"))) {
        const QString line = entrySourceLine(int(msg.intValue(QStringLiteral("source"))), nickName,
                                             msg.stringValue(QStringLiteral("sourceParam")), cloak);
        if (!line.isEmpty())
            m_host.insertWebPublicText(line, QString());
    }
    insertEnterRoomLine(pbMsg);
    // Left out for a cloaked user because the call hands over the user's id and nickname. The
    // numbers fall back to 0 when the push lacks them.
    if (!cloak && msg.boolValue(QStringLiteral("isBroSummon"), false)) {
        m_host.sltSummonEnterRoomHandle(
            userId, nickName, entryGuardedInt(msg, "summonOrder"), entryGuardedInt(msg, "broGroupLevel"),
            msg.stringValue(QStringLiteral("broGroupName")), msg.boolValue(QStringLiteral("showBroMedal"), true),
            msg.stringValue(QStringLiteral("broMedalIcon")));
    }
}

// A push without the count keeps the room's count.
void VRoomEntrance::onLeaveRoomBroadcast(VProtoMsgPtr pbMsg)
{
    if (pbMsg->hasField(QStringLiteral("onlineNum")))
        m_host.setOnlineCount(int(pbMsg->intValue(QStringLiteral("onlineNum"))));
}

// Queues a banner for an entry effect named by the push. Without an effect id there is no banner;
// an id without a picture or an animation still gives one with text alone.
void VRoomEntrance::showEnterAwardEffect(VProtoMsgPtr msg)
{
    const QString userId = msg->stringValue(QStringLiteral("userId"));
    const QString effectId = msg->stringValue(QStringLiteral("activityAwardEffectId"));
    const QString effectIcon = msg->stringValue(QStringLiteral("effectIcon"));
    const QString effectFlash = msg->stringValue(QStringLiteral("effectFlash"));
    qInfo() << "用户进场横幅" << userId << effectId;
    if (effectId.isEmpty())
        return;
    ScrollBannerItem item;
    item.roomId = msg->stringValue(QStringLiteral("roomId"));
    // An animation goes before a still picture: when the push names both, the icon is not used.
    if (!effectFlash.isEmpty()) {
        const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
        item.animationName = effectFlash;
        item.animationPath = flashes->getFlashPath(effectFlash);
        item.animationUrl = flashes->getFlashUrl(effectFlash);
    } else if (!effectIcon.isEmpty()) {
        item.imageUrl = serverPictureUrl("ImageResServer", effectIcon);
        // The place for the avatar belongs to the picture, so it is set only when the picture's
        // address was accepted.
        if (!item.imageUrl.isEmpty())
            item.avatarRect = QRect(40, 40, 42, 42);
    }
    // The description is escaped before the name goes in, and the name is escaped on its own.
    // Brackets survive escaping, so "[V]" is still found. With the name "A&B" it becomes
    // "A&amp;B"; escaping after the replacement would turn that into "A&amp;amp;B".
    QString descs = msg->stringValue(QStringLiteral("effectDescs")).toHtmlEscaped();
    descs.replace(QStringLiteral("[V]"), msg->stringValue(QStringLiteral("nickName")).toHtmlEscaped());
    item.text = QStringLiteral("<font color=#fff>%1</font>").arg(descs);
    // With kind 2 avatarPath holds a server address, unlike the fun-level banner, which uses kind
    // 1 and the path of the image cache.
    item.avatarKind = 2;
    item.avatarPath = serverPictureUrl("ImageResServer", msg->stringValue(QStringLiteral("thirdIconurl")));
    m_host.queueScrollBanner(item);
}

// Queues the entry banner of a high fun level once the user's avatar is loaded. The level's
// configuration decides: a level without an entrance animation shows nothing. A push without the
// level is looked up as level 0.
void VRoomEntrance::showEnterFunLevelEffect(VProtoMsgPtr msg)
{
    const QString userId = msg->stringValue(QStringLiteral("userId"));
    const QString nickName = conditionalDecoded(msg->stringValue(QStringLiteral("nickName")));
    const int funLevel = entryGuardedInt(*msg, "funLevel");
    qInfo() << "高级财富等级进场横幅" << userId << funLevel;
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
    // Remembered before the load starts. If the room changes meanwhile the numbers differ and the
    // finished load queues nothing, so a banner does not show up in the next room. A failed load
    // queues nothing either.
    const int generation = m_host.roomGeneration();
    images->requestLoadImage(userId, E_LoadImage_Avatar).then(this, [this, item, generation] {
        if (generation == m_host.roomGeneration())
            m_host.queueScrollBanner(item);
    });
}

// Builds the entry line of type 9 from the push itself, so it also works for a user the client has
// no record of. The stored record adds just the icon of a special id.
void VRoomEntrance::insertEnterRoomLine(VProtoMsgPtr msg)
{
    const QString userId = msg->stringValue(QStringLiteral("userId"));
    // "isNewUser" and "isVip" are read with true as fallback, the cloak with false. Numbers are
    // narrowed to int, the number type QJsonValue takes here.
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
    // The record is fetched only if it exists; otherwise the pointer is null and the line goes out
    // without "cuteType".
    if (const QSharedPointer<vUserInfo> user = users->hasUserInfo(userId) ? users->getUserInfo(userId) : nullptr) {
        const QString cuteIcon = VLiveMgr::getInstance()->getCuteIdIconUrl(user->getCuteType());
        if (!user->getCuteType().isEmpty() && !cuteIcon.isEmpty())
            line.insert(QStringLiteral("cuteType"), cuteIcon);
    }
    m_host.insertWebPublic(line);
}

VDynamicCarWidget* VRoomEntrance::carLane() const
{
    return m_carLane;
}

VDynamicEnterWidget* VRoomEntrance::enterLane() const
{
    return m_enterLane;
}

void VRoomEntrance::clearEntranceLanes()
{
    // Each lane is tested on its own, since either may already have been deleted with its parent.
    if (m_carLane)
        m_carLane->clearQueue();
    if (m_enterLane)
        m_enterLane->clearQueue();
}

// Collects everything the lanes need from the push into one record and leaves the choice of lane
// to showEnterCar. Unlike the other effects it checks the message for null and validity itself.
void VRoomEntrance::showEnterEffect(VProtoMsgPtr msg)
{
    if (!msg || !msg->isValid())
        return;
    EnterEffectInfo info;
    info.userId = msg->stringValue(QStringLiteral("userId"));
    info.nickName = conditionalDecoded(msg->stringValue(QStringLiteral("nickName")));
    // The last argument is the value used when the push lacks the field, so the record's numbers
    // are set in either case.
    msg->getInt32(QStringLiteral("logoTime"), info.logoTime, 0);
    info.thirdIconurl = serverPictureUrl("ImageResServer", msg->stringValue(QStringLiteral("thirdIconurl")));
    msg->getInt32(QStringLiteral("identity"), info.identity, 0);
    msg->getInt32(QStringLiteral("funLevel"), info.funLevel, 0);
    // The same preference as entryNobleId: a present "currNobleId" is used even when it is 0.
    const QString nobleField
        = msg->hasField(QStringLiteral("currNobleId")) ? QStringLiteral("currNobleId") : QStringLiteral("nobleId");
    msg->getInt32(nobleField, info.nobleId, 0);
    // This is only the path where the avatar belongs; the loads started further on bring the file.
    info.logoPath = vUserImageInfoManager::getInstance()->getImagePath(info.userId, E_LoadImage_Avatar);
    fillEntranceBadge(info);
    // Stored before showEnterCar because the mount picture is later requested by user id alone,
    // without naming a car.
    if (msg->hasField(QStringLiteral("carId")))
        vUserImageInfoManager::getInstance()->setCarId(info.userId, msg->stringValue(QStringLiteral("carId")));
    info.streamShowFlash = msg->stringValue(QStringLiteral("streamShowFlash"));
    if (msg->hasField(QStringLiteral("carInfo"))) {
        const VProtoMsgPtr car = msg->getMutableMessage(QStringLiteral("carInfo"));
        // Lasts only when the push has no "carId" of its own; otherwise showEnterCar replaces it
        // with that one.
        info.carId = car->stringValue(QStringLiteral("carId"));
        info.leftUserHeadUrl = car->stringValue(QStringLiteral("leftUserHeadUrl"));
        info.rightUserHeadUrl = car->stringValue(QStringLiteral("rightUserHeadUrl"));
    }
    info.streamText = msg->stringValue(QStringLiteral("streamText"));
    info.streamColor = msg->stringValue(QStringLiteral("streamColor"));
    showEnterCar(msg->stringValue(QStringLiteral("carId")), info);
}

// The fans-club badge of the current room's anchor.
void VRoomEntrance::fillEntranceBadge(EnterEffectInfo& info)
{
    // Without a record of the user, or with no fans group name for the room, the badge fields keep
    // their defaults and no badge is filled in.
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(info.userId);
    const VLiveMgr* live = VLiveMgr::getInstance();
    if (!user || live->fansGroupName.isEmpty())
        return;
    // value() gives 0 for a room the user is no fan in, and 0 is not among the badge days.
    const int days = user->getFansDays().value(live->getCurrentRoomId());
    if (!entranceBadgeDays(days))
        return;
    info.guardDays = days;
    info.guardName = live->fansGroupName;
}

// Chooses the lane by car and rank. Without a car the entry lane gets the record after the avatar;
// a car with a still picture also waits for that picture. An animated car goes to the car lane at
// once, and the entry lane follows only for a noble or for a user with an own stream animation.
// The record is taken by value because it is changed on the way.
void VRoomEntrance::showEnterCar(const QString& carId, EnterEffectInfo info)
{
    qInfo() << "用户进场座驾" << carId << info.userId;
    if (!m_carLane || !m_enterLane)
        return;
    const bool noble = info.nobleId > 0;
    info.showKind = noble ? 1 : 0;
    // The picture wait is told to skip the mount, as there is none to load.
    if (carId.isEmpty()) {
        queueEntranceAfterImages(info, false);
        return;
    }
    const VImageCarInfoListMgr* cars = VImageCarInfoListMgr::getInstance();
    const VImageCarInfo car = cars->getInfoById(carId);
    info.carId = carId;
    info.carShowType = car.number;
    // Type "1" marks a car with an animation; the other types are shown by their picture in the
    // entry lane.
    if (car.type != QLatin1String("1")) {
        info.carResource = cars->getCarPathById(carId);
        queueEntranceAfterImages(info, true);
        return;
    }
    info.carResource = cars->getCarFlashUrlById(carId);
    info.carEffectName = car.flashName;
    // The car's date serves as the version of its animation, in seconds since 1970, so a new date
    // gives a new version. A missing or unreadable date gives "0".
    const QDateTime valid = QDateTime::fromString(car.date, Qt::ISODate);
    info.carEffectVersion = valid.isValid() ? QString::number(valid.toSecsSinceEpoch()) : QStringLiteral("0");
    // Must come before carResource is changed below: the car lane needs the animation's address,
    // the entry lane the path of the picture.
    m_carLane->addUserInfo(info);
    if (noble) {
        info.carResource = cars->getCarPathById(carId);
        queueEntranceAfterImages(info, true);
    } else if (!info.streamShowFlash.isEmpty()) {
        queueEntranceAfterStreamIcon(info);
    }
}

// The limit is read when a wait begins, so a change affects later entries and not those already
// waiting.
void VRoomEntrance::setStreamIconTimeoutMs(int ms)
{
    m_streamIconTimeoutMs = ms;
}

// A record whose loads end after a room change belongs to a room no longer shown.
void VRoomEntrance::queueEntrance(const EnterEffectInfo& info, int generation)
{
    // The generation is the one taken when the load began. The lane is tested again here because
    // it may have been deleted while the pictures were loading.
    if (generation == m_host.roomGeneration() && m_enterLane)
        m_enterLane->addUserInfo(info);
}

// The avatar, then with withMount the user's mount picture; the record waits
// for them and is dropped when one fails.
void VRoomEntrance::queueEntranceAfterImages(const EnterEffectInfo& info, bool withMount)
{
    // Records enter the lane in the order in which their loads end, which need not be the order of
    // the pushes.
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const int generation = m_host.roomGeneration();
    const QString userId = info.userId;
    QtPromise::QPromise<void> loads = images->requestLoadImage(userId, E_LoadImage_Avatar);
    if (withMount) {
        // The mount is requested only after the avatar has arrived. If the room changed in
        // between, the rejection ends the chain and spares a load whose result would be dropped.
        loads = loads.then(this, [this, images, userId, generation] {
            if (generation != m_host.roomGeneration())
                return QtPromise::QPromise<void>::reject(QStringLiteral("room changed"));
            return images->requestLoadImage(userId, E_LoadImage_Mount);
        });
    }
    // The record is captured by value, as the caller's copy is gone by the time the pictures
    // arrive. The empty fail handler is where a failed load or a changed room ends, without a
    // message.
    loads.then(this, [this, info, generation] { queueEntrance(info, generation); }).fail([] {});
}

// The picture beside an entrance animation of the user's own: the record is
// queued once it is loaded, has failed or has taken too long.
void VRoomEntrance::queueEntranceAfterStreamIcon(EnterEffectInfo info)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString icon = serverPictureUrl("ImageResServer", info.thirdIconurl);
    // Replaces the avatar's path, so this entry shows the stream picture in its place. It has to
    // be set before the lambda below copies the record.
    info.logoPath = images->getTempImagePath(icon);
    const int generation = m_host.roomGeneration();
    // One function serves success and failure, so both check the room in the same way.
    const auto queue = [this, info, generation] { queueEntrance(info, generation); };
    // The time limit turns a slow load into a rejection, and the second handler queues the record
    // for that as for a failed load. A promise settles once, so a picture that arrives after the
    // limit does not queue the record again. Here the entry matters more than its picture, whereas
    // queueEntranceAfterImages drops the record on failure.
    images->requestTempImage(icon)
        .timeout(m_streamIconTimeoutMs)
        .then(
            this, [queue](const QString&) { queue(); }, queue);
}
