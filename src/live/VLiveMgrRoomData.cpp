// The smaller requests around a room entry: the first own live room, the
// talent-show timing, the room's title and logo, its online members, the
// reaction to an anchor going up live and the prank-card entry.
#include "VLiveMgr.h"

#include "CenterCmd.h"
#include "KxPromiseError.h"
#include "LiveRoomCmd.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vRoomInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>

namespace {
// The user has no room title yet: nothing changes.
constexpr int kRoomDataNoTitle = 3020;
// The entry source of a prank card.
constexpr int kRoomDataPrankCardSource = 23;

QString roomDataConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The nickname the user cache knows, as it is; the id itself for a user it does not know.
QString roomDataAnchorName(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    return user ? user->getNickName() : userId;
}
} // namespace

void VLiveMgr::enterFirstLiveRoom()
{
    const QString userId = roomDataConfig("userId");
    qInfo() << "获取第一个房间且进入" << userId;
    CenterCmd_getLiveRoomList(userId, 0, 0, 1)
        .then(this,
              [this](const KxServerResponse& reply) {
                  const auto infos = liveVettedOrText(reply).getMutableRepeatedPtrField(QStringLiteral("infos"));
                  if (infos.isEmpty())
                      return;
                  stEnterRoom enterRoom;
                  enterRoom.roomId = infos.first()->stringValue(QStringLiteral("roomId"));
                  emit sigEnterRoomByPanel(enterRoom);
              })
        .fail([](const KxPromiseError& error) {
            qInfo() << "CenterCmd_getLiveRoomList fail" << error.message() << error.code();
        })
        .fail([] { qInfo() << "CenterCmd_getLiveRoomList出现未知错误"; });
}

void VLiveMgr::getLiveRoomData()
{
    liveSettleByKind<void>(LiveRoomCmd_getLiveRoomData(currentRoomId), this,
                           [this](const KxServerResponse& reply) { readTalentTime(liveVettedOrText(reply)); },
                           { QStringLiteral("getLiveRoomData fail"), QString(), VLiveFailures::Text::Passed })
        .fail([] {});
}

// The talent show runs talentTime seconds from the anchor's start; the rest
// of it is announced.
void VLiveMgr::readTalentTime(VProtoBufMessage& reply)
{
    const int replyLiveTime = int(reply.intValue(QStringLiteral("liveTime")));
    if (reply.hasField(QStringLiteral("liveTime")))
        liveTime = replyLiveTime;
    const int anchorLiveTime = int(reply.intValue(QStringLiteral("anchorLiveTime")));
    if (reply.hasField(QStringLiteral("talentTime")))
        talentTime = int(reply.intValue(QStringLiteral("talentTime")));
    const QString replyLiveUserId = reply.stringValue(QStringLiteral("liveUserId"));
    if (reply.hasField(QStringLiteral("liveUserId")))
        liveUserId = replyLiveUserId;
    const int elapsed = anchorLiveTime - replyLiveTime;
    if (replyLiveTime > 0 && elapsed < talentTime)
        emit sigStartTalentTime(roomDataAnchorName(replyLiveUserId), talentTime - elapsed);
}

QtPromise::QPromise<void> VLiveMgr::getNameAndLogo()
{
    return LiveRoomCmd_getNameAndLogo().then(this, [this](const KxServerResponse& reply) {
        if (reply.code == kRoomDataNoTitle)
            return;
        vCheckCode(reply);
        if (!reply.pbMsg)
            throw QStringLiteral("直播间标题和LOGO数据空");
        roomTitle = reply.pbMsg->stringValue(QStringLiteral("name"));
        roomLogoUrl = roomDataConfig("ImageResServer") + reply.pbMsg->stringValue(QStringLiteral("roomUrl"));
    });
}

// An answer for a room the user has left meanwhile changes nothing.
QtPromise::QPromise<void> VLiveMgr::refreshOnlineMembers(const QString& roomId)
{
    return vRoomInfoManager::getInstance()
        ->requestOnlines(roomId, true)
        .then(this, [this, roomId](const QStringList& ids) {
            if (roomId != roomDataConfig("roomId"))
                return;
            for (const QString& userId : ids)
                onlineUserModel->addUser(userId); // skips ids already listed
            emit sigOnlineMemberSort(roomId);
        });
}

void VLiveMgr::processUpLiveBroadcast(const QString& targetId)
{
    QString name = targetId;
    if (const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(targetId)) {
        name = user->getNickName();
        qDebug() << "上播" << targetId << name;
    }
    qInfo() << "上播" << targetId << name;
    if (talentTime > 0)
        emit sigStartTalentTime(name, talentTime - 1);
    updateLiveRoomLiveList(1);
    getAnchorsLevel(false);
    if (targetId == roomDataConfig("userId")) {
        emit sigMyselfUpLiveSuccess();
        LiveRoomCmd_getLiveUserInfo(targetId, roomDataConfig("roomId"))
            .then(this, [this](const KxServerResponse& reply) { inspectLiveUserInfo(reply); })
            .fail([] {});
    }
    emit sigControlBanditButton(true);
    emit sigClearTyrantData(0);
    getAnchorFightInfo(targetId).fail([] {});
    if (inRoom)
        emit sigShowInfoUI_UpLive();
    if (roomType == 2)
        emit sigHideLabelNoAnchor();
}

// The own anchor's live info is only looked at.
void VLiveMgr::inspectLiveUserInfo(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success)
        qInfo() << "获取主播信息失败";
    else if (!reply.pbMsg)
        qDebug().noquote() << QStringLiteral("%1 %2 : ProtoMessage is null, state = %3!")
                                  .arg(QLatin1String(Q_FUNC_INFO))
                                  .arg(__LINE__)
                                  .arg(reply.code);
}

void VLiveMgr::sltUsePrankCardEnterRoom(QString roomId)
{
    stEnterRoom enterRoom;
    enterRoom.roomId = roomId;
    enterRoom.bConfirmLeave = false;
    enterRoom.source = kRoomDataPrankCardSource;
    emit sigEnterRoomByPanel(enterRoom);
}
