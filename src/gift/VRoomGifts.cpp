/*
 * Receives the room's gift and head-stamp pushes and keeps the little state they need between one
 * push and the next. sltSendGiftBroadCast routes a gift by its type to the handlers that build
 * banners, lines and animations; those call back here to count a run of equal gifts and to queue
 * gift boxes. Queued ids can wait for the gift manager's box list, and sltGiftBoxInfoUpdate then
 * plays what the boxes hold. The queue belongs to one room generation and is emptied when that
 * changes.
 */
#include "VRoomGifts.h"

#include "GiftBoxInfo.h"
#include "SendGiftBroadCast.h"
#include "SendStampBroadCast.h"
#include "stHeadStampBroadcast.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VRoomHost.h"
#include "vSupportTicketThanks.h"

#include <QDateTime>
#include <QDebug>

namespace {

// The receiver's name of a gift to everyone on the mic.
const char* const kRoomGiftsAllMicName = "麦上所有主播";
// The public line's name of the logged-in user.
const char* const kRoomGiftsSelfName = "你";
// The public web view's line type of a head stamp.
constexpr int kRoomGiftsHeadStampLine = 15;

// groupNum is part of the key, so groups of 10 and groups of 1 of the same gift count as separate
// runs.
QString roomGiftsRunKey(const SendGiftBroadCast& gift)
{
    return gift.fromUserId + QLatin1Char(',') + gift.toUserId + QLatin1Char(',') + gift.giftId + QLatin1Char(',')
        + QString::number(gift.groupNum);
}

QJsonObject roomGiftsStampUser(const QString& userId, const QString& nickName, const QString& selfId)
{
    const bool self = !selfId.isEmpty() && userId == selfId;
    return QJsonObject { { QStringLiteral("userId"), userId },
                         { QStringLiteral("nickName"), self ? QString::fromUtf8(kRoomGiftsSelfName) : nickName } };
}

} // namespace

VRoomGifts::VRoomGifts(VRoomHost& host)
    : m_host(host)
{
}

VRoomGifts::~VRoomGifts() = default;

qint64 VRoomGifts::now() const
{
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

void VRoomGifts::sltSendGiftBroadCast(SendGiftBroadCast gift)
{
    // Set ahead of the switch so that the banners and the lines both show it.
    if (gift.sendAllMic)
        gift.toNickName = QString::fromUtf8(kRoomGiftsAllMicName);
    switch (gift.type) {
    case 0:
        handleGiftEffect(gift);
        break;
    case 1:
        handleGiftBroadcast(gift);
        break;
    case 2:
        showGiftMoveBanner(gift);
        break;
    default:
        break;
    }
}

void VRoomGifts::sltSendStampBroadCast(const SendStampBroadCast& stamp)
{
    Q_UNUSED(stamp)
}

int VRoomGifts::recordGiftTime(const SendGiftBroadCast& gift)
{
    const QString key = roomGiftsRunKey(gift);
    const qint64 at = now();
    // Runs that are over add nothing to a later gift: forget them.
    for (auto it = m_giftTimes.begin(); it != m_giftTimes.end();) {
        // The current key is spared even when its run is over; the code below then overwrites its
        // record.
        if (it.key() != key && at - it->lastTime >= kRunSeconds)
            it = m_giftTimes.erase(it);
        else
            ++it;
    }
    auto found = m_giftTimes.find(key);
    if (found == m_giftTimes.end())
        found = m_giftTimes.insert(key, GiftTimeRecord { key, at, 0 });
    // Within kRunSeconds of the last gift the counts add up: giftNum 3, then 2, gives 3 and 5.
    // Each gift renews the time, so a run lasts as long as no gap reaches kRunSeconds. A new
    // record starts with count 0, which makes the first result giftNum.
    const int result = at - found->lastTime < kRunSeconds ? gift.giftNum + found->count : gift.giftNum;
    *found = GiftTimeRecord { key, at, result };
    return result;
}

void VRoomGifts::dropOtherRoomGiftBoxes()
{
    // A box list asked for in one room can arrive after the user entered another; comparing
    // generations keeps it from playing the old room's boxes.
    const int generation = m_host.roomGeneration();
    if (generation == m_giftBoxGeneration)
        return;
    if (!m_giftBoxes.isEmpty())
        qInfo() << "VRoomGifts drop gift boxes of another room" << m_giftBoxes;
    m_giftBoxes.clear();
    m_giftBoxGeneration = generation;
}

void VRoomGifts::queueGiftBoxCheck(const QString& giftId)
{
    dropOtherRoomGiftBoxes();
    m_giftBoxes.append(giftId);
    while (m_giftBoxes.size() > kMaxGiftBoxes)
        qInfo() << "VRoomGifts::queueGiftBoxCheck drop oldest" << m_giftBoxes.takeFirst();
    vGiftManager* gifts = vGiftManager::getInstance();
    // With stale box data the id stays queued until sltGiftBoxInfoUpdate runs.
    if (gifts->isGiftBoxInfoStale())
        gifts->updateGiftBoxs();
    else
        matchGiftManagerEntries(m_giftBoxes.first());
}

void VRoomGifts::sltGiftBoxInfoUpdate()
{
    dropOtherRoomGiftBoxes();
    // matchGiftManagerEntries takes each id off the list.
    const QList<QString> queued = m_giftBoxes;
    for (const QString& giftId : queued)
        matchGiftManagerEntries(giftId);
}

void VRoomGifts::sltHeadStampPublic(const stHeadStampBroadcast& info)
{
    if (info.stampType != 1 && info.stampType != 2 && info.stampType != 4) {
        qInfo() << "VRoomGifts::sltHeadStampPublic ignore stampType" << info.stampType;
        return;
    }
    const QString selfId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QJsonObject line {
        { QStringLiteral("type"), kRoomGiftsHeadStampLine },
        { QStringLiteral("fromInfo"), roomGiftsStampUser(info.senderId, info.senderName, selfId) },
        { QStringLiteral("toInfo"), roomGiftsStampUser(info.beStampUserId, info.beStampUserName, selfId) },
        { QStringLiteral("stampName"), info.stampName },
        { QStringLiteral("stampType"), info.stampType },
        { QStringLiteral("validTime"), info.validTime },
        { QStringLiteral("headStampName"), info.headStampName },
    };
    m_host.insertWebPublic(line);
}

void VRoomGifts::matchGiftManagerEntries(const QString& giftId)
{
    qInfo() << "VRoomGifts::matchGiftManagerEntries" << giftId;
    const QVector<GiftBoxInfo> boxes = vGiftManager::getInstance()->getGiftBoxInfos();
    for (const GiftBoxInfo& box : boxes) {
        if (box.giftId != giftId)
            continue;
        for (const GiftBaseInfo& content : box.giftBoxGiftInfos)
            playGiftAnimation(content.giftId);
    }
    // Runs even when no box matched, so an unknown id does not stay queued. One entry goes per
    // call; a gift queued twice is matched twice.
    m_giftBoxes.removeOne(giftId);
}

void VRoomGifts::clearRoom()
{
    m_giftTimes.clear();
    m_giftBoxes.clear();
}
