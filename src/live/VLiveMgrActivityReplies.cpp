// The room's activity rain, opening the annual-ceremony rocket box and the PK inquiry.
#include "VLiveMgr.h"

#include "ActivityInfo.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>

namespace {
QString configuredRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

ActivityInfo activityRainOf(const VProtoBufMessage& msg)
{
    ActivityInfo info;
    msg.getInt32(QStringLiteral("rainNum"), &info.boxNum);
    msg.getInt64(QStringLiteral("leftTime"), &info.leftTime);
    msg.getString(QStringLiteral("pcRainIcon"), &info.pcRainIcon);
    msg.getString(QStringLiteral("animation"), &info.animation);
    msg.getString(QStringLiteral("currentRainH5Url"), &info.currentRainH5Url);
    return info;
}
} // namespace

void VLiveMgr::updateActivityRainInfo()
{
    const QString roomId = configuredRoomId();
    if (roomId.isEmpty()) {
        qInfo() << "更新红包雨宝箱信息:房间号为空";
        return;
    }
    liveSend(QStringLiteral("ActivityRainCmd.getRoomRainInfo"),
             [roomId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); })
        .then([](const KxServerResponse& reply) {
            const VProtoBufMessage& msg = liveVettedOrText(reply);
            const ActivityInfo info = activityRainOf(msg);
            // A reply for a room the user has left is dropped.
            if (msg.stringValue(QStringLiteral("roomId")) != configuredRoomId())
                return;
            qInfo() << "更新通用红包雨宝箱信息" << info.leftTime << info.boxNum;
            emit vSignalsMgr::getInstance()->sigRequestActivityRainInfoUpdate(info);
        })
        .fail([](const KxPromiseError& e) { qInfo() << "更新通用红包雨宝箱信息" << e.message() << e.code(); })
        .fail([] { qInfo() << "更新通用红包雨宝箱信息"; });
}

// Opening a box follows the room's anchor, whatever the server answers.
void VLiveMgr::shareAnnualCeremonyRocketBox(const QString& boxId)
{
    const QString roomId = configuredRoomId();
    liveSend(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox"),
             [roomId, boxId](VProtoBufMessage& msg) {
                 msg.setString(QStringLiteral("roomId"), roomId);
                 msg.setString(QStringLiteral("boxId"), boxId);
             })
        .then(this,
              [this](const KxServerResponse& reply) {
                  followRoomAnchor();
                  if (reply.code != KxResultCode::Success) {
                      emit sigOpenRocketBox(false, RocketBoxOpenInfo());
                      return;
                  }
                  const VProtoBufMessage& msg = liveVettedOrText(reply);
                  RocketBoxOpenInfo info;
                  msg.getString(QStringLiteral("giftId"), &info.giftId);
                  msg.getInt32(QStringLiteral("count"), &info.count);
                  msg.getInt32(QStringLiteral("worth"), &info.worth);
                  qInfo() << "穿云箭打开数据" << info.giftId << info.count << info.worth;
                  emit sigOpenRocketBox(true, info);
              })
        .fail([](const KxPromiseError& e) { qInfo() << "穿云箭打开数据" << e.message() << e.code(); })
        .fail([](const QString& text) { qInfo() << "穿云箭打开数据" << text; })
        .fail([] {});
}

void VLiveMgr::followRoomAnchor()
{
    if (!inRoom)
        return;
    const QString anchorId = getCurrentRoomId();
    // A channel without a live anchor has nobody to follow.
    if (anchorId.isEmpty())
        return;
    // The lookup asks the server for an anchor the cache does not hold yet.
    const QSharedPointer<vUserInfo> anchor = vUserInfoManager::getInstance()->getUserInfo(anchorId);
    if (anchor && anchor->getLiveFocus())
        return;
    addFollow(anchorId, true).fail([] {});
}

QtPromise::QPromise<KxServerResponse> VLiveMgr::sendInquire(const QString& roomId)
{
    return liveSend(QStringLiteral("BagCmd.sendInquire"),
                    [roomId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}
