// Room presence pushes: users entering and leaving, the room mode, member
// scores, the online count and room reports.
#include "VLiveMgr.h"

#include "MyMessageBox.h"
#include "VLivePushFields.h"
#include "VMessageMgr.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vSignalsMgr.h"
#include "vUserListModel.h"

#include <QStringList>

#include <limits>

namespace {
const QStringList& roomReportPenaltyNames()
{
    static const QStringList names = {
        QStringLiteral("禁播"),       QStringLiteral("禁播6小时"),  QStringLiteral("禁播12小时"),
        QStringLiteral("禁播24小时"), QStringLiteral("禁播48小时"), QStringLiteral("禁播72小时"),
        QStringLiteral("永久禁播"),   QStringLiteral("禁播"),       QStringLiteral("禁播1小时"),
    };
    return names;
}

QString roomReportStopText(int handType, int prohibitionType, const QString& content)
{
    if (!content.isEmpty())
        return content;
    if (handType >= 1075 && handType <= 1077)
        return QStringLiteral("因您涉嫌违反平台规则，官方对您进行关闭了部分权限，如有疑问，请添加Q群咨询：")
            + VGlobalConfig::getInstance()->getConfig(QStringLiteral("supportGroupNumber"));
    QString text = VMessageMgr::getInstance()->getMessageInfoById(QString::number(handType)).content;
    const QStringList& names = roomReportPenaltyNames();
    if (prohibitionType >= 0 && prohibitionType < names.size())
        text.replace(QStringLiteral("{1}"), names.at(prohibitionType));
    return text;
}
} // namespace

void VLiveMgr::handleEnterRoomBroadcast(int protoId, VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    if (pushIsOwn(userId) && enteringRoom)
        emit sigTranRecvBroadCast(protoId, pbMsg);
    if (roomType == 0)
        return;
    if (!vUserInfoManager::isReservedId(userId))
        qInfo() << "vLiveMgr::EnterRoom" << userId;
    processEnterRoomBroadcast(pbMsg);
    if (inRoom && !userId.isEmpty() && userId == liveRoomId && roomType == 1) {
        anchorAbsent = false;
        emit sigHideLabelNoAnchor();
    }
}

void VLiveMgr::processEnterRoomBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString roomId = pbMsg->stringValue(QStringLiteral("roomId"));
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    if (rooms->isUserInRoom(roomId, userId))
        return;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // A push without a user makes no record.
    if (!userId.isEmpty())
        users->addMemberInfo(pbMsg);
    const QSharedPointer<vUserInfo> user = users->hasUserInfo(userId) ? users->getUserInfo(userId) : nullptr;
    const QString current = getCurrentRoomId();
    if (pbMsg->hasField(QStringLiteral("buyFansMaxDay")) && !current.isEmpty() && user)
        user->setFansClubDays(current, int(pbMsg->intValue(QStringLiteral("buyFansMaxDay"))));
    if (pbMsg->hasField(QStringLiteral("identity")) && pbMsg->intValue(QStringLiteral("identity")) == 2 && user)
        user->setVipLevel(1);
    rooms->addOnlineUser(roomId, userId);
    roomUserModel2->addUser(userId);
    if (!current.isEmpty() && current == userId)
        users->requestUserInfo(userId);
    if (const QSharedPointer<vRoomUserInfo> member = rooms->getRoomUserInfo(roomId, userId)) {
        member->jobId = qint32(pbMsg->intValue(QStringLiteral("jobId"), 30));
        member->score = pbMsg->intValue(QStringLiteral("score"));
        emit sigLiveUserInfoUpdated();
    }
    if (!vUserInfoManager::isReservedId(userId))
        qInfo() << pushNick(userId) << "进入房间";
    emit sigOnlineMemberSort(QString());
}

void VLiveMgr::handleLeaveRoomBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString roomId = pbMsg->stringValue(QStringLiteral("roomId"));
    if (!vUserInfoManager::isReservedId(userId))
        qInfo() << "vLiveMgr::LeaveRoom" << userId;
    vRoomInfoManager::getInstance()->removeOnlineUser(roomId, userId);
    onlineUserModel->removeUser(userId);
    roomUserModel2->removeUser(userId);
    const bool liveAnchor = inRoom && !userId.isEmpty() && userId == liveRoomId && roomType == 1;
    if (liveAnchor) {
        anchorAbsent = true;
        if (!playback)
            emit sigShowLabelNoAnchor(false);
    }
    const bool micLost = (!micUserId.isEmpty() && micUserId == userId) || (liveAnchor && micConnected)
        || (inRoom && !userId.isEmpty() && userId == liveUserId && roomType == 2 && micConnected);
    if (!micLost)
        return;
    updateLiveRoomMicList();
    if (!playback)
        emit sigAskMsgToConnetMic(QStringLiteral("连麦已断开"));
}

void VLiveMgr::handleUpdateRoomModeBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg || playback)
        return;
    roomMode = int(pbMsg->intValue(QStringLiteral("roomMode")));
    qInfo() << "房间模式改变" << roomMode;
    if (roomMode == 6)
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("房间状态改变为审批模式"), false);
    else if (roomMode == 0)
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("房间状态改变为自由模式"), false);
    updateLiveRoomLiveList(0);
}

void VLiveMgr::handleAmendRoomOnlinesBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!playback)
        processAmendRoomOnlinesBroadcast(pbMsg);
}

// The members that arrived or left are asked for (or dropped) by the
// difference of the counts; an answer for a room no longer shown is ignored.
// A push without its count is dropped: read as 0 it would trim every member.
void VLiveMgr::processAmendRoomOnlinesBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !pushHasFields(*pbMsg, { "onlineNum" }, "VLiveMgr::processAmendRoomOnlinesBroadcast"))
        return;
    const QString roomId = pbMsg->stringValue(QStringLiteral("roomId"));
    const int onlineNum = int(pbMsg->intValue(QStringLiteral("onlineNum")));
    if (roomId.isEmpty())
        return;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const QSharedPointer<vRoomInfo> room = rooms->getRoomInfo(roomId);
    const int oldCount = room->getOnlineCount();
    room->setOnlineCount(onlineNum);
    qInfo() << "房间人数" << roomId << QStringLiteral("%1->%2").arg(oldCount).arg(onlineNum);
    // Counts far apart (or negative from the server) differ by more than an int holds.
    const qint64 delta = qint64(onlineNum) - oldCount;
    const int change = int(qMin<qint64>(qAbs(delta), std::numeric_limits<int>::max()));
    if (delta > 0) {
        rooms->refreshOnlineUsers(roomId, change)
            .then(this,
                  [this, roomId](const QStringList& ids) {
                      if (roomId != pushShownRoomId())
                          return;
                      for (const QString& id : ids)
                          roomUserModel2->addUser(id);
                  })
            .fail([] {});
    } else if (delta < 0) {
        rooms->trimOnlineUsers(roomId, change)
            .then(this,
                  [this, roomId](const QStringList& ids) {
                      if (roomId != pushShownRoomId())
                          return;
                      for (const QString& id : ids) {
                          onlineUserModel->removeUser(id);
                          roomUserModel2->removeUser(id);
                      }
                  })
            .fail([] {});
    }
}

void VLiveMgr::handleMemberInfo(int, VProtoMsgPtr pbMsg)
{
    processMemberInfoBroadcast(pbMsg);
}

void VLiveMgr::processMemberInfoBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString memberId = pbMsg->stringValue(QStringLiteral("memberId"));
    if (const auto member = vRoomInfoManager::getInstance()->getRoomUserInfo(pushShownRoomId(), memberId))
        member->score = pbMsg->intValue(QStringLiteral("score"));
    emit sigOnlineMemberSort(QString());
}

void VLiveMgr::handleRoomReportBroadcast(int, VProtoMsgPtr pbMsg)
{
    processHandleRoomReportBroadcast(pbMsg);
}

void VLiveMgr::processHandleRoomReportBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString roomId = pbMsg->stringValue(QStringLiteral("roomId"));
    const int handType = int(pbMsg->intValue(QStringLiteral("handType")));
    const int prohibitionType = int(pbMsg->intValue(QStringLiteral("prohibitionType")));
    const QString content = pbMsg->stringValue(QStringLiteral("content"));
    if (roomState == 0) {
        qInfo() << "房间举报:不在房间";
        return;
    }
    if (roomId != pushShownRoomId()) {
        qInfo() << "房间举报:不在该房间";
        return;
    }
    if (userId != pushOwnId()) {
        qInfo() << "房间举报:非当前用户" << userId;
        if (!content.isEmpty())
            emit vSignalsMgr::getInstance()->sigTitleMessageBox(content);
        return;
    }
    const bool closedRights = handType >= 1075 && handType <= 1077;
    if (closedRights || handType == 1103 || handType == 1104)
        forceStopRoom(roomReportStopText(handType, prohibitionType, content));
}
