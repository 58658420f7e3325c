#include "VLivePanel.h"

#include "ui_VLivePanel.h"
#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "VImageCarInfoListMgr.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDebug>

namespace {

// The fans-club days an entrance banner shows a badge for.
bool entranceBadgeDays(int days)
{
    return days == 30 || days == 180 || days == 360 || days == 36000;
}

} // namespace

void VLivePanel::createEntranceLanes()
{
    m_carLane = new VDynamicCarWidget(ui.widget_publicShowArea);
    m_enterLane = new VDynamicEnterWidget(ui.widget_publicShowArea);
    m_carLane->show();
    m_enterLane->show();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->carLane = m_carLane.data();
    live->enterLane = m_enterLane.data();
}

VDynamicCarWidget* VLivePanel::carLane() const
{
    return m_carLane;
}

VDynamicEnterWidget* VLivePanel::enterLane() const
{
    return m_enterLane;
}

void VLivePanel::clearEntranceLanes()
{
    if (m_carLane)
        m_carLane->clearQueue();
    if (m_enterLane)
        m_enterLane->clearQueue();
}

void VLivePanel::showEnterEffect(VProtoMsgPtr msg)
{
    if (!msg || !msg->isValid())
        return;
    EnterEffectInfo info;
    info.userId = msg->stringValue(QStringLiteral("userId"));
    info.nickName = conditionalDecoded(msg->stringValue(QStringLiteral("nickName")));
    msg->getInt32(QStringLiteral("logoTime"), info.logoTime, 0);
    info.thirdIconurl = serverPictureUrl("ImageResServer", msg->stringValue(QStringLiteral("thirdIconurl")));
    msg->getInt32(QStringLiteral("identity"), info.identity, 0);
    msg->getInt32(QStringLiteral("funLevel"), info.funLevel, 0);
    const QString nobleField
        = msg->hasField(QStringLiteral("currNobleId")) ? QStringLiteral("currNobleId") : QStringLiteral("nobleId");
    msg->getInt32(nobleField, info.nobleId, 0);
    info.logoPath = vUserImageInfoManager::getInstance()->getImagePath(info.userId, E_LoadImage_Avatar);
    fillEntranceBadge(info);
    if (msg->hasField(QStringLiteral("carId")))
        vUserImageInfoManager::getInstance()->setCarId(info.userId, msg->stringValue(QStringLiteral("carId")));
    info.streamShowFlash = msg->stringValue(QStringLiteral("streamShowFlash"));
    if (msg->hasField(QStringLiteral("carInfo"))) {
        const VProtoMsgPtr car = msg->getMutableMessage(QStringLiteral("carInfo"));
        info.carId = car->stringValue(QStringLiteral("carId"));
        info.leftUserHeadUrl = car->stringValue(QStringLiteral("leftUserHeadUrl"));
        info.rightUserHeadUrl = car->stringValue(QStringLiteral("rightUserHeadUrl"));
    }
    info.streamText = msg->stringValue(QStringLiteral("streamText"));
    info.streamColor = msg->stringValue(QStringLiteral("streamColor"));
    showEnterCar(msg->stringValue(QStringLiteral("carId")), info);
}

// The fans-club badge of the current room's anchor.
void VLivePanel::fillEntranceBadge(EnterEffectInfo& info)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(info.userId);
    const VLiveMgr* live = VLiveMgr::getInstance();
    if (!user || live->fansGroupName.isEmpty())
        return;
    const int days = user->getFansDays().value(live->getCurrentRoomId());
    if (!entranceBadgeDays(days))
        return;
    info.guardDays = days;
    info.guardName = live->fansGroupName;
}

void VLivePanel::showEnterCar(const QString& carId, EnterEffectInfo info)
{
    qInfo() << "用户进场座驾" << carId << info.userId;
    if (!m_carLane || !m_enterLane)
        return;
    const bool noble = info.nobleId > 0;
    info.showKind = noble ? 1 : 0;
    if (carId.isEmpty()) {
        queueEntranceAfterImages(info, false);
        return;
    }
    const VImageCarInfoListMgr* cars = VImageCarInfoListMgr::getInstance();
    const VImageCarInfo car = cars->getInfoById(carId);
    info.carId = carId;
    if (car.type != QLatin1String("1")) {
        info.carResource = cars->getCarPathById(carId);
        queueEntranceAfterImages(info, true);
        return;
    }
    info.carResource = cars->getCarFlashUrlById(carId);
    info.carEffectName = car.flashName;
    const QDateTime valid = QDateTime::fromString(car.date, Qt::ISODate);
    info.carEffectVersion = valid.isValid() ? QString::number(valid.toSecsSinceEpoch()) : QStringLiteral("0");
    m_carLane->addUserInfo(info);
    if (noble) {
        info.carResource = cars->getCarPathById(carId);
        queueEntranceAfterImages(info, true);
    } else if (!info.streamShowFlash.isEmpty()) {
        queueEntranceAfterStreamIcon(info);
    }
}

void VLivePanel::setStreamIconTimeoutMs(int ms)
{
    m_streamIconTimeoutMs = ms;
}

// A record whose loads end after a room change belongs to a room no longer shown.
void VLivePanel::queueEntrance(const EnterEffectInfo& info, int generation)
{
    if (generation == roomGeneration() && m_enterLane)
        m_enterLane->addUserInfo(info);
}

// The avatar, then with withMount the user's mount picture; the record waits
// for them and is dropped when one fails.
void VLivePanel::queueEntranceAfterImages(const EnterEffectInfo& info, bool withMount)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const int generation = roomGeneration();
    const QString userId = info.userId;
    QtPromise::QPromise<void> loads = images->requestLoadImage(userId, E_LoadImage_Avatar);
    if (withMount) {
        loads = loads.then(this, [this, images, userId, generation] {
            if (generation != roomGeneration())
                return QtPromise::QPromise<void>::reject(QStringLiteral("room changed"));
            return images->requestLoadImage(userId, E_LoadImage_Mount);
        });
    }
    loads.then(this, [this, info, generation] { queueEntrance(info, generation); }).fail([] {});
}

// The picture beside an entrance animation of the user's own: the record is
// queued once it is loaded, has failed or has taken too long.
void VLivePanel::queueEntranceAfterStreamIcon(EnterEffectInfo info)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString icon = serverPictureUrl("ImageResServer", info.thirdIconurl);
    info.logoPath = images->getTempImagePath(icon);
    const int generation = roomGeneration();
    const auto queue = [this, info, generation] { queueEntrance(info, generation); };
    images->requestTempImage(icon)
        .timeout(m_streamIconTimeoutMs)
        .then(
            this, [queue](const QString&) { queue(); }, queue);
}
