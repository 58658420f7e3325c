// Direct requests: each sends one command and hands back its reply promise,
// or chains a short reply handling onto it.
#include "VLiveMgr.h"

#include "LiveRoomCmd.h"
#include "SensitiveWordCmd.h"
#include "VLiveConfigIds.h"
#include "VLiveRequest.h"
#include "vSignalsMgr.h"

#include <QDebug>

namespace {
using QtPromise::QPromise;

// Builds a fill callback that writes a single string field. The value is captured by copy, but the
// name is kept as a raw pointer and read only when the callback runs, so it must outlive the
// request; the string literals passed here do.
VLiveFill directTextField(const char* name, const QString& value)
{
    return [name, value](VProtoBufMessage& msg) { msg.setString(QLatin1String(name), value); };
}

VLiveFill directRoomField(const QString& roomId)
{
    return directTextField("roomId", roomId);
}
} // namespace

// The reply is handed on without a look at its code, so the caller has to tell a refusal from a
// success. The same holds for the other methods here that return a KxServerResponse promise
// straight from the send.
QPromise<KxServerResponse> VLiveMgr::roomAction(const QString& roomId, const QString& targetId, int position,
                                                int actType)
{
    // Capturing by value gives the callback its own copies of the ids, so it does not depend on
    // the caller's strings when it runs.
    return liveSend(QStringLiteral("RoomCmd.action"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("actType"), actType);
        // An empty target leaves the field unset rather than sending an empty string. The other
        // three fields are written whatever their value, position 0 included.
        if (!targetId.isEmpty())
            msg.setString(QStringLiteral("targetId"), targetId);
        msg.setInt32(QStringLiteral("position"), position);
    });
}

QPromise<KxServerResponse> VLiveMgr::checkPwd(const QString& roomId, const QString& password)
{
    return liveSend(QStringLiteral("RoomCmd.checkPwd"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("password"), password);
    });
}

QPromise<KxServerResponse> VLiveMgr::getRoomBase(const QString& roomId)
{
    return liveSend(QStringLiteral("RoomCmd.getRoomBase"), directRoomField(roomId));
}

QPromise<KxServerResponse> VLiveMgr::getRoomState(const QString& roomId)
{
    return liveSend(QStringLiteral("RoomCmd.getRoomState"), directRoomField(roomId));
}

QPromise<KxServerResponse> VLiveMgr::getLiveRoomMicList(const QString& roomId)
{
    return liveSend(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), directRoomField(roomId));
}

QPromise<KxServerResponse> VLiveMgr::checkFightRoom(const QString& roomId)
{
    return liveSend(QStringLiteral("LiveRoomCmd.checkFightRoom"), directRoomField(roomId));
}

// No fill callback is passed, as this command takes no field from the caller.
QPromise<KxServerResponse> VLiveMgr::getAllFightRoomList()
{
    return liveSend(QStringLiteral("LiveRoomCmd.getAllFightRoomList"));
}

QPromise<KxServerResponse> VLiveMgr::getCurrentAnchorLevel(const QString& liveRoomId)
{
    // The key here is "liveRoomId", not "roomId", so directRoomField cannot be used.
    return liveSend(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel"), directTextField("liveRoomId", liveRoomId));
}

QPromise<KxServerResponse> VLiveMgr::getLiveUserInfo(const QString& userId, const QString& roomId)
{
    // Two fields are needed, which is more than directTextField writes, hence the callback of its
    // own.
    return liveSend(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QPromise<KxServerResponse> VLiveMgr::getLiveRoomStatusInfo(const QString& roomId)
{
    return liveSend(QStringLiteral("LiveRoomCmd.getLiveRoomStatusInfo"), directRoomField(roomId));
}

QPromise<KxServerResponse> VLiveMgr::getAnchorMicSearch(const QString& keyword)
{
    return liveSend(QStringLiteral("CenterCmd.searchAnchorList"), [keyword](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("keyword"), keyword);
        // The range is fixed: one request asks for entries 1 to 1000, and nothing here asks for a
        // further page.
        msg.setInt32(QStringLiteral("start"), 1);
        msg.setInt32(QStringLiteral("end"), 1000);
        // The own id is read when the callback runs, unlike in getCarList, where it is read before
        // the send and captured.
        msg.setString(QStringLiteral("overLookUserId"), liveOwnId());
    });
}

QPromise<KxServerResponse> VLiveMgr::getHotSearch()
{
    return liveSend(QStringLiteral("CenterCmd.getHotSearch"));
}

QPromise<KxServerResponse> VLiveMgr::getCarList()
{
    return liveSend(QStringLiteral("BagCmd.getCarList"), directTextField("tagetUserId", liveOwnId()));
}

QPromise<KxServerResponse> VLiveMgr::getChannelList(const QString& unionId, int type)
{
    return liveSend(QStringLiteral("ChannelCmd.getChannelList"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setInt32(QStringLiteral("type"), type);
    });
}

QPromise<KxServerResponse> VLiveMgr::buyFansGroup(const QString& id, const QString& anchorId)
{
    return liveSend(QStringLiteral("ShopCmd.buyFansGroup"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("id"), id);
        msg.setString(QStringLiteral("anchorId"), anchorId);
    });
}

// The flag is not sent; it travels in the closure and reaches onGetAnchorsLevelReply together with
// the reply. Nothing is returned, so a caller cannot wait for the levels or learn that they did
// not come.
void VLiveMgr::getAnchorsLevel(bool flag)
{
    // The room id is copied at the call, so a later change of currentRoomId does not alter this
    // request. The empty handler at the end swallows a failed send as well as an exception thrown
    // while the reply is handled.
    liveSend(QStringLiteral("LiveRoomCmd.getAnchorsLevel"), directTextField("unionLiveRoomId", currentRoomId))
        .then(this, [this, flag](const KxServerResponse& reply) { onGetAnchorsLevelReply(reply, flag); })
        .fail([] {}); // ignored silently
}

QPromise<void> VLiveMgr::getCompereUnionRoomInfos()
{
    // The reply body is consumed by onGetCompereUnionRoomInfosReply, and the promise carries no
    // value: the caller learns only how the request settled.
    return liveSettleByKind<void>(LiveRoomCmd_getCompereUnionRoomInfos(), this,
                                  [this](const KxServerResponse& reply) { onGetCompereUnionRoomInfosReply(reply); },
                                  { QString(), QString(), VLiveFailures::Text::Passed });
}

QPromise<KxServerResponse> VLiveMgr::agreeConnectMic(const QString& inviterId)
{
    // A plain pass-through, like the other connect-mic methods below: the command function does
    // the sending, and this layer adds neither a check nor a message.
    return LiveRoomCmd_agreeConnectMic(inviterId);
}

QPromise<KxServerResponse> VLiveMgr::cancelConnectMic(const QString& inviteeId)
{
    return LiveRoomCmd_cancelConnectMic(inviteeId);
}

QPromise<KxServerResponse> VLiveMgr::checkConnectMicRoom(const QString& roomId)
{
    return LiveRoomCmd_checkConnectMicRoom(roomId);
}

QPromise<KxServerResponse> VLiveMgr::exitConnectMic()
{
    return LiveRoomCmd_exitConnectMic();
}

QPromise<KxServerResponse> VLiveMgr::getSelectedConnectMicFriendList()
{
    return LiveRoomCmd_getSelectedConnectMicFriendList();
}

QPromise<KxServerResponse> VLiveMgr::randomInviteConnectMic()
{
    return LiveRoomCmd_randomInviteConnectMic();
}

QPromise<KxServerResponse> VLiveMgr::refuseConnectMicInvite(const QString& inviterId)
{
    return LiveRoomCmd_refuseConnectMic(inviterId);
}

QPromise<KxServerResponse> VLiveMgr::repairConnectMic(const QString& inviteeId)
{
    return LiveRoomCmd_reparedConnectMic(inviteeId);
}

// True when the server flags the text (it holds a sensitive word), and when
// the reply carries no answer; a refusal is toasted twice (room and lobby)
// and rejects.
QPromise<bool> VLiveMgr::checkSensitiveWord(const QString& text, int sourceType)
{
    // The final handler rethrows each failure in the form vCurrentFailure gives it, so a refusal
    // thrown below and a failed send leave by the same path.
    return SensitiveWordCmd_checkSensitiveWord(text, sourceType)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The code is tested before the body, so that a refused request is never read as
                  // a verdict on the text.
                  if (reply.code != KxResultCode::Success) {
                      const QString failure = promiseErrorMessage(reply);
                      emit sigShowToast(failure);
                      emit vSignalsMgr::getInstance()->sigAudiencePanelShowToast(failure);
                      // The error carries the text already toasted, so a caller that shows it
                      // again would repeat the message.
                      throw KxPromiseError(failure, reply.code);
                  }
                  // Only an explicit false lets the text pass: "data" false gives false, "data"
                  // true gives true, and a reply with no body, or a body without "data", gives
                  // true.
                  return !reply.pbMsg || reply.pbMsg->boolValue(QStringLiteral("data"), true);
              })
        .fail([]() -> bool { throw vCurrentFailure(); });
}
