// Going live in the own room and entering a channel room as its host: both
// chains end in the room state of an entry, with the anchor role (open live)
// or the audience role in a channel room (host entry). A chain that fails
// after the server let the user in leaves again: the room on the server, the
// IM group and the audio/video room.
#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "kxTRTCController.h"
#include "LiveRoomCmd.h"
#include "RoomCmd.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"

#include <QDebug>
#include <QPointer>

#include <memory>

namespace {
using QtPromise::QPromise;

constexpr int kGoLiveAnchorRole = 20;
constexpr int kGoLiveAudienceRole = 21;
// Already live, or already in the room: the chain goes on as with 1.
constexpr int kGoLiveAlreadyIn = 52;

QString goLiveConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}
} // namespace

QPromise<void> VLiveMgr::openLive(const QString& title, const QString& unused, const QString& coverPath)
{
    Q_UNUSED(unused) // the room window's second text
    currentUnionId.clear();
    micConnected = false;
    roomPassword.clear();
    const QString roomId = QStringLiteral("LP") + goLiveConfig("userId");
    const int generation = ++entryGeneration;
    const auto admitted = std::make_shared<bool>(false);
    const QPointer<VLiveMgr> self(this);
    // The encoder settings and the role as they are once the cover is up.
    const auto admission = uploadLogoFile(roomId, coverPath).then(this, [this, title] {
        const int aspect
            = kxTRTCController::resolutionAspects(kxTRTCController::getInstance()->encParamsOf().videoResolution);
        return LiveRoomCmd_openLiveRoom(title, aspect, getEnterPcType(false, false));
    });
    return joinGoLiveRoom(admission, roomId, false, admitted, generation)
        .then(this,
              [this, generation] {
                  checkGoLiveCurrent(generation);
                  return switchSdkRole(kGoLiveAnchorRole);
              })
        .then(this,
              [this, roomId, generation] {
                  checkGoLiveCurrent(generation);
                  finishGoLive(roomId, 1);
              })
        .fail(this,
              [this](const QString& text) -> void {
                  qInfo().noquote() << text;
                  showTitledBox(QStringLiteral("错误"), QStringLiteral("开播数据错误，请联系客服处理！"));
                  throw KxPromiseError(text, 0);
              })
        .tapFail([self, roomId, admitted] {
            return self ? self->leaveAdmittedRoom(roomId, *admitted, false) : QtPromise::resolve();
        });
}

QPromise<void> VLiveMgr::hosterEnterRoom(const QString& roomId, const QString& unionId)
{
    currentUnionId = unionId;
    micConnected = false;
    const QString password = roomPassword;
    const int generation = ++entryGeneration;
    const auto admitted = std::make_shared<bool>(false);
    const QPointer<VLiveMgr> self(this);
    const auto admission = RoomCmd_enter(roomId, getEnterPcType(false, false), password, 0, 0);
    return joinGoLiveRoom(admission, roomId, true, admitted, generation)
        .then(this,
              [this, roomId, generation] {
                  checkGoLiveCurrent(generation);
                  // The audience role runs on its own; the entry does not wait for it.
                  kxTRTCController::getInstance()->switchSDKRole(kGoLiveAudienceRole);
                  finishGoLive(roomId, 2);
                  requestSpeakSwitch(currentRoomId).fail([] {});
              })
        .fail(this,
              [](const QString& text) -> void {
                  qInfo().noquote() << text;
                  throw KxPromiseError(text, 0);
              })
        .tapFail([self, roomId, admitted] {
            return self ? self->leaveAdmittedRoom(roomId, *admitted, false) : QtPromise::resolve();
        });
}

// From the admission on: the room data, then the IM group and the
// audio/video room. admitted turns true once the server let the user in.
// Like a viewer entry, a chain overtaken by a leave or a newer entry stops.
QPromise<void> VLiveMgr::joinGoLiveRoom(const QPromise<KxServerResponse>& admission, const QString& roomId, bool host,
                                        const std::shared_ptr<bool>& admitted, int generation)
{
    return admission
        .then(this,
              [this, roomId, admitted, generation](const KxServerResponse& reply) {
                  admitGoLive(roomId, reply);
                  *admitted = true;
                  checkGoLiveCurrent(generation);
                  return LiveRoomCmd_getLiveRoomData(roomId);
              })
        .then(this, [this, roomId, host, generation](const KxServerResponse& reply) {
            checkGoLiveCurrent(generation);
            readGoLiveData(liveVettedOrText(reply), host);
            return joinRoomGroupAndMedia(toSdkRoomId(roomId), roomId);
        });
}

// The reply of "LiveRoomCmd.openLiveRoom" or of the host's "RoomCmd.enter".
void VLiveMgr::admitGoLive(const QString& roomId, const KxServerResponse& reply)
{
    pendingRoomId = roomId;
    if (reply.code != KxResultCode::Success && reply.code != kGoLiveAlreadyIn)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
}

// The room data both chains read; the mic administrator and, for the host,
// the mic controller are written also when the reply has none.
void VLiveMgr::readGoLiveData(VProtoBufMessage& reply, bool host)
{
    micAdminId = reply.stringValue(QStringLiteral("micAdminId"));
    if (reply.hasField(QStringLiteral("roomMode")))
        roomMode = int(reply.intValue(QStringLiteral("roomMode")));
    if (host)
        controlMicId = reply.stringValue(QStringLiteral("controlMicId"));
    else if (reply.hasField(QStringLiteral("fansGroupName")))
        fansGroupName = livePercentDecoded(reply.stringValue(QStringLiteral("fansGroupName")));
}

void VLiveMgr::checkGoLiveCurrent(int generation) const
{
    if (generation != entryGeneration)
        throw KxPromiseError(QStringLiteral("进入房间已取消"), 0);
}

void VLiveMgr::finishGoLive(const QString& roomId, int type)
{
    pendingRoomId.clear();
    currentRoomId = roomId;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), currentRoomId);
    emit sigOpenLive();
    roomEntered = true;
    roomType = type;
    roomState = type;
    startRoomTimer();
}
