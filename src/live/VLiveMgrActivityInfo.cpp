// The room's rocket box and red-envelope rain: refreshed on every room entry,
// the replies published as activity records.
#include "VLiveMgr.h"

#include "ActivityInfo.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vSignalsMgr.h"

#include <QDebug>

namespace {

QString activityRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

VLiveFill activityRoomField(const QString& roomId)
{
    return [roomId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); };
}

} // namespace

void VLiveMgr::updateHongBaoRainInfo()
{
    const QString roomId = activityRoomId();
    if (roomId.isEmpty()) {
        qInfo() << "更新红包雨宝箱信息:房间号为空";
        return;
    }
    liveSend(QStringLiteral("HongBaoRainCmd.getRoomRainInfo"), activityRoomField(roomId))
        .then([](const KxServerResponse& reply) {
            const VProtoBufMessage& msg = liveVettedOrText(reply);
            ActivityInfo info;
            info.boxNum = static_cast<int>(msg.intValue(QStringLiteral("hongBaoNum")));
            info.leftTime = msg.intValue(QStringLiteral("leftTime"));
            info.level = static_cast<int>(msg.intValue(QStringLiteral("level")));
            qInfo() << "更新红包雨宝箱信息" << info.leftTime << info.boxNum;
            emit vSignalsMgr::getInstance()->sigRequestHongBaoRainInfoUpdate(info);
        })
        .fail([](const KxPromiseError& e) { qInfo() << "更新红包雨宝箱信息" << e.message() << e.code(); })
        .fail([](const QString& text) { qInfo() << "更新红包雨宝箱信息" << text; })
        .fail([] {});
}

void VLiveMgr::updateRocketBoxInfo()
{
    const QString roomId = activityRoomId();
    if (roomId.isEmpty()) {
        qInfo() << "更新穿云箭宝箱信息:房间号为空";
        return;
    }
    liveSend(QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo"), activityRoomField(roomId))
        .then(this,
              [this](const KxServerResponse& reply) {
                  const VProtoBufMessage& msg = liveVettedOrText(reply);
                  ActivityInfo info;
                  info.boxNum = static_cast<int>(msg.intValue(QStringLiteral("boxNum")));
                  info.overTime = static_cast<int>(msg.intValue(QStringLiteral("overTime")));
                  info.isOpen = msg.boolValue(QStringLiteral("isOpen"));
                  info.boxId = msg.stringValue(QStringLiteral("boxId"));
                  qInfo() << "更新穿云箭宝箱信息" << info.overTime << info.boxNum << info.isOpen << info.boxId;
                  emit sigRocketBoxInfoUpdate(info);
              })
        .fail([](const KxPromiseError& e) { qInfo() << "更新穿云箭宝箱信息" << e.message() << e.code(); })
        .fail([](const QString& text) { qInfo() << "更新穿云箭宝箱信息" << text; })
        .fail([] {});
}
