// Leaving a room: "RoomCmd.leave" with a time-out, the IM group and the
// audio/video room of the room that was left, then the room state reset.
#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "promiseErrorMessage.h"
#include "VGlobalConfig.h"
#include "vRoomInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>

#include <memory>

namespace {
using QtPromise::QPromise;

constexpr int kLeaveNotInRoom = 53;

QString leaveConfigRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}
} // namespace

// Always resolves: without an answer the room is left locally all the same.
QPromise<void> VLiveMgr::leaveLiveRoom(bool playbackRoom)
{
    clearEnteringRoom();
    setLeftRoom(true);
    const int generation = ++entryGeneration;
    const QString roomId = pendingRoomId.isEmpty() ? leaveConfigRoomId() : pendingRoomId;
    lastLeftRoomId = roomId;
    if (roomId.isEmpty())
        return QtPromise::resolve();
    // The time-out is logged once the room was left locally.
    const auto timedOut = std::make_shared<bool>(false);
    return leaveRoom(roomId)
        .timeout(leaveTimeoutMs)
        .then(this,
              [this, roomId](const KxServerResponse& reply) {
                  // The room left may still be pending: its id is the one sent.
                  if (pendingRoomId == roomId)
                      pendingRoomId.clear();
                  const bool left = reply.code == KxResultCode::Success || reply.code == kLeaveNotInRoom;
                  qDebug() << (left ? "协议退出房间响应成功" : "协议退出房间响应失败") << promiseErrorMessage(reply)
                           << reply.code;
              })
        .fail([](const KxPromiseError& e) { qDebug() << "协议退出房间直接失败" << e.message() << e.code(); })
        .fail([timedOut](const QtPromise::QPromiseTimeoutException&) { *timedOut = true; })
        .fail([] {})
        .then(this,
              [this, roomId, playbackRoom]() -> QPromise<void> {
                  if (playbackRoom)
                      return QtPromise::resolve();
                  return quitRoomGroupAndMedia(roomId).fail([] {});
              })
        .then(this, [this, generation, roomId, timedOut]() {
            // A newer entry keeps the room state.
            if (generation == entryGeneration)
                resetRoomState();
            if (*timedOut)
                qDebug() << "协议退出房间超时" << roomId;
        });
}

// A failed entry or going live leaves the room the server let it in, like
// the room window's leave; before the admission it only drops the pending
// room. Never rejects.
QPromise<void> VLiveMgr::leaveAdmittedRoom(const QString& roomId, bool admitted, bool playbackRoom)
{
    if (!admitted) {
        if (pendingRoomId == roomId)
            pendingRoomId.clear();
        return QtPromise::resolve();
    }
    pendingRoomId = roomId; // the leave names this room, not the configured one
    return leaveLiveRoom(playbackRoom);
}

void VLiveMgr::resetRoomState()
{
    roomEntered = false;
    setLeftRoom(true);
    onlineUserModel->clear();
    micAdminId.clear();
    roomMode = -1;
    roomType = 0;
    roomState = 0;
    inRoom = false;
    playback = false;
    liveRoomId.clear();
    ownMicPosition = 0;
    anchorAbsent = false;
    micUserId.clear();
    micConnected = false;
    connectMicCameraId.clear();
    emit sigHideLabelNoAnchor();
    roomUserModel2->clear();
    roomPassword.clear();
    fansGroupName.clear();
    vRoomInfoManager::getInstance()->clearAllRoomInfo();
    micUserIds.clear();
    if (!roomTimer) {
        qInfo() << "m_pElapsedTimer isNull";
    } else {
        stayMs = int(roomTimer->elapsed());
        roomTimer.reset();
    }
    currentRoomId.clear();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), currentRoomId);
}

void VLiveMgr::setLeaveTimeoutMs(int ms)
{
    leaveTimeoutMs = ms;
}
