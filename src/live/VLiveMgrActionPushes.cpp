// Room action and microphone pushes: the microphone seats, the live queue
// and moderation of the current room.
#include "VLiveMgr.h"

#include "kxTRTCController.h"
#include "VLivePushFields.h"
#include "vRoomInfoManager.h"
#include "VUnionGradeModel.h"

namespace {
// Handed to switchSDKRole when the own user takes the host microphone; the audience value follows
// when the own user leaves it.
constexpr int kSdkRoleAnchor = 20;
constexpr int kSdkRoleAudience = 21;

// Action types still handled while the room only offers a playback video.
bool actionRunsInPlayback(int actType)
{
    // During playback a type 8 invitation is still let through so that it can be refused, 15 and
    // 202 so that the room is stopped, and 200 so that gift values are counted.
    return actType == 8 || actType == 15 || actType == 200 || actType == 202;
}

// This set must match the cases of roomActionMicMisc. A type handled there but left out here goes
// to roomActionLiveList, whose default case ignores it. Type 10 is in neither switch.
bool isMicAction(int actType)
{
    return (actType >= 1 && actType <= 9) || actType == 11 || actType == 12 || actType == 18;
}
} // namespace

// Filters in a fixed order: null message, playback, gift value, room, and then hands the push to
// the microphone or the live queue switch. Kick and dissolve come last because they stop the room.
void VLiveMgr::handleRoomActionBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString roomId = pbMsg->stringValue(QStringLiteral("roomId"));
    const int actType = int(pbMsg->intValue(QStringLiteral("actType")));
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString targetId = pbMsg->stringValue(QStringLiteral("targetId"));
    const int position = int(pbMsg->intValue(QStringLiteral("position")));
    if (playback && !actionRunsInPlayback(actType))
        return;
    // Stands ahead of the room check, so a gift value push is handled even when its roomId is not
    // currentRoomId.
    if (actType == 200) {
        roomActionGiftValue(userId, *pbMsg);
        return;
    }
    if (roomId != currentRoomId)
        return;
    if (isMicAction(actType))
        roomActionMicMisc(actType, userId, targetId, position);
    else
        roomActionLiveList(actType, roomId, targetId);
    // Types 15 and 202 have already passed through roomActionLiveList, where the default case
    // returns without touching anything, so the whole handling of both is here.
    if (actType == 15) {
        qInfo() << QStringLiteral("%1踢人操作:%2").arg(userId, targetId);
        if (pushIsOwn(targetId))
            forceStopRoom(QStringLiteral("您已被踢出房间"));
        else
            qInfo() << "踢人操作目标非当前用户:" << targetId;
    } else if (actType == 202) {
        qInfo() << QStringLiteral("房间已解散:%1").arg(roomId);
        forceStopRoom(QStringLiteral("房间已解散"));
    }
}

// Microphone seats and the microphone queue (types 1 to 9, 11, 12 and 18).
void VLiveMgr::roomActionMicMisc(int actType, const QString& userId, const QString& targetId, int position)
{
    // A case that ends in break gets the list refresh below the switch. One that returns has
    // refreshed or emptied the list itself, or changes nothing in it, like the mute notices 11 and
    // 12.
    switch (actType) {
    case 1:
        roomActionMicUp(userId, targetId, position);
        break;
    case 2:
        roomActionMicDown(userId, targetId);
        break;
    case 3:
        qInfo() << "观众申请上麦" << userId << targetId;
        updateLiveRoomMicList();
        if (pushIsOwn(userId))
            emit sigConnectMicButton();
        return;
    case 4:
        qInfo() << "观众移出麦序列表" << userId << targetId;
        // Only a removal by somebody else is announced. When the own user is the actor,
        // refuseConnectMic with notify set has its own reset of the position.
        if (pushIsOwn(targetId) && !pushIsOwn(userId))
            roomActionQueueRemoved();
        break;
    case 6:
        qInfo() << "观众拒绝进入连麦队列" << userId;
        roomActionRefused(userId);
        return;
    case 5:
        roomActionRefused(userId);
        return;
    case 7:
    case 8:
        if (!pushIsOwn(targetId))
            return;
        // Type 7 is filtered out during playback, so an invitation is what arrives here then:
        // actType 8 gives invite = true, and the refusal goes out as action 6 without asking the
        // user.
        if (playback)
            refuseConfirmOrInviteConnectMic(userId, position, actType == 8);
        else
            emit sigConfirmRequestConnectMic(position, userId, actType == 8);
        return;
    case 9:
        qInfo() << "麦序时长加倍" << userId << targetId;
        break;
    case 11:
        qInfo() << "用户闭麦通知" << targetId;
        emit sigAudienceCloseMicSuccess(targetId);
        return;
    case 12:
        qInfo() << "用户开麦通知" << targetId;
        emit sigAudienceOpenMicSuccess(targetId);
        return;
    case 18:
        // The list is emptied here, not asked for again.
        roomActionMicCleared(userId);
        return;
    default:
        return;
    }
    updateLiveRoomMicList();
}

// The seat fields are written before the first signal, so a directly connected slot already reads
// the new occupant and position.
void VLiveMgr::roomActionMicUp(const QString& userId, const QString& targetId, int position)
{
    qInfo() << "观众上麦成功:" << userId << targetId << position;
    micUserId = targetId;
    micPosition = position;
    // The own position follows the push when the own user is the actor or the target, but the
    // connect and stream signals further down go to the target alone.
    if (pushIsOwn(userId) || pushIsOwn(targetId))
        ownMicPosition = position;
    emit sigAudienceUpMicSuccess(userId);
    if (pushIsOwn(targetId)) {
        emit sigConnectMic();
        emit sigConnectMicPushStream(userId);
    }
}

// Empties the shared seat for whoever went down, and releases the own microphone only when the own
// user was the target. The text depends on who acted and on inRoom.
void VLiveMgr::roomActionMicDown(const QString& userId, const QString& targetId)
{
    qInfo() << "观众下麦成功:" << userId << targetId;
    micUserId.clear();
    micPosition = 0;
    emit sigAudienceDownMicSuccess(userId);
    const bool ownDown = pushIsOwn(targetId);
    if (ownDown)
        releaseOwnMic();
    // While inRoom, the text appears only if another user took the own user down; A taking B down
    // shows nothing. Outside it, any down by another user is told, so A going down gives a text
    // with A's nick.
    if (inRoom) {
        if (ownDown && !pushIsOwn(userId))
            askMicDownText(userId);
    } else if (!pushIsOwn(userId)) {
        askMicDownText(userId);
    }
}

void VLiveMgr::roomActionMicCleared(const QString& userId)
{
    qInfo() << "清空麦列表" << userId;
    // Kept before the seat is cleared, because the choice between releasing the own microphone and
    // dropping a queue place depends on who sat there.
    const QString previous = micUserId;
    micUserId.clear();
    micPosition = 0;
    emit sigAudienceDownMicSuccess(userId);
    // Three outcomes: the own user on the seat is released and told, another user's clearing drops
    // the own queue place, and an actor who was not on the seat gets neither.
    if (pushIsOwn(previous)) {
        releaseOwnMic();
        askMicDownText(userId);
    } else if (!pushIsOwn(userId)) {
        roomActionQueueRemoved();
    }
    // Both signals are sent only when there was something to clear, so a repeated clear push does
    // not redraw an empty list.
    if (!micUserIds.isEmpty()) {
        micUserIds.clear();
        micConnected = false;
        emit sigHideConnectMicVideo();
        emit sigMicListUpdated();
    }
}

// The own user was taken off the microphone queue by someone else.
void VLiveMgr::roomActionQueueRemoved()
{
    emit sigNotConnectMic();
    emit sigCloseConnectMicBroadCast();
    // Tested before the reset below. With ownMicPosition at 0 the user held no place, so the
    // signals still go out but no text is shown.
    if (ownMicPosition > 0)
        emit sigAskMsgToConnetMic(QStringLiteral("管理员将您的麦序移除"));
    ownMicPosition = 0;
}

// The list is asked for first, then the live user is told.
void VLiveMgr::roomActionRefused(const QString& userId)
{
    updateLiveRoomMicList();
    // With inRoom set, or in a room state other than 1 and 4, a refusal does no more than refresh
    // the list.
    if (!inRoom && (roomState == 1 || roomState == 4))
        emit sigAskMsgToConnetMic(QStringLiteral("%1 暂时不方便连麦，换下一个吧").arg(pushNick(userId)));
}

// Shared by the down and the clear push. After the stream is stopped and the position reset, it
// sends the same signal as an unmute push (type 12), with the own id.
void VLiveMgr::releaseOwnMic()
{
    emit sigConnectMicStopStream();
    emit sigNotConnectMic();
    ownMicPosition = 0;
    emit sigAudienceOpenMicSuccess(pushOwnId());
}

// userId is the one who acted, not the one taken down. While inRoom, an actor still found in the
// shown room gives the text about an administrator, otherwise the neutral one about a lost
// connection.
void VLiveMgr::askMicDownText(const QString& userId)
{
    if (!inRoom) {
        emit sigAskMsgToConnetMic(QStringLiteral("%1 已断开连麦").arg(pushNick(userId)));
        return;
    }
    const bool actorPresent = vRoomInfoManager::getInstance()->isUserInRoom(pushShownRoomId(), userId);
    emit sigAskMsgToConnetMic(actorPresent ? QStringLiteral("管理员抱您下麦了") : QStringLiteral("连麦已断开"));
}

// The live queue and going live (types 19 to 28).
void VLiveMgr::roomActionLiveList(int actType, const QString& roomId, const QString& targetId)
{
    // As in the microphone switch, break leads to a list refresh, here of the live queue. Type 23
    // returns because roomActionDownLive asks for that refresh itself.
    switch (actType) {
    case 19:
    case 27:
        qInfo() << (actType == 19 ? "加入轮播列表" : "同意进入麦序列表") << pushNick(targetId);
        addRoomOnlineUser(roomId, targetId);
        break;
    case 20:
        qInfo() << "离开轮播列表" << pushNick(targetId);
        break;
    case 21:
        qInfo() << "时长加倍" << targetId;
        break;
    case 22:
        processUpLiveBroadcast(targetId);
        return;
    case 23:
        roomActionDownLive(targetId);
        return;
    case 24:
        qInfo() << "抱上播广播" << targetId;
        // The own user is only asked here. The answers are sent by agreeHoldUpLive as type 22 and
        // by refuseHoldUpLive as type 26.
        if (pushIsOwn(targetId)) {
            qInfo() << "主持人抱你上播";
            emit sigApplyUpLive();
        }
        return;
    case 26:
        emit sigUpLiveFlag();
        return;
    case 28:
        qInfo() << "拒绝进入麦序列表" << targetId;
        break;
    default:
        return;
    }
    updateLiveRoomLiveList(0);
}

void VLiveMgr::roomActionDownLive(const QString& targetId)
{
    // The live state is wiped only when the one going down is the current live user; the steps
    // after this block run for any target.
    if (targetId == liveUserId) {
        fansGroupName.clear();
        liveList.clear();
        liveUserId.clear();
        liveTime = 0;
    }
    unionGradeModel->clear();
    qDebug() << "下播" << pushNick(targetId);
    updateLiveRoomLiveList(0);
    // For another user the signal is emitted on the controller object, so its listeners see that
    // user's video as gone, just as if the controller had reported it.
    if (pushIsOwn(targetId))
        emit sigMyselfDownLiveSuccess();
    else
        emit kxTRTCController::getInstance()->sigRemoteVideoAvailable(targetId, false);
    emit sigControlBanditButton(false);
    if (inRoom)
        emit sigHideInfoUI_DownLive();
    if (roomType == 2)
        emit sigShowLabelNoAnchor(true);
}

// The value of a gift, for any room: the own total as a gift record, else the receiver's income.
void VLiveMgr::roomActionGiftValue(const QString& userId, const VProtoBufMessage& push)
{
    const QString totalValue = push.stringValue(QStringLiteral("totalValue"));
    if (pushIsOwn(userId)) {
        SendGiftBroadCast gift;
        // toInt gives 0 for an empty or non-numeric text, while the other branch passes the text
        // on unchanged.
        gift.income = totalValue.toInt();
        emit sigGiftBroadCast(gift);
        return;
    }
    emit sigUpdateIncome(userId, totalValue);
}

// Keeps micAdminId in step with the host microphone, and switches the SDK role only when the host
// named in the push is the own user.
void VLiveMgr::handleLiveRoomManagerMicBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg || playback)
        return;
    const bool flag = pbMsg->boolValue(QStringLiteral("flag"));
    const QString managerId = pbMsg->stringValue(QStringLiteral("managerId"));
    if (flag) {
        qInfo() << "主持人上麦" << managerId;
        micAdminId = managerId;
        // If someone else becomes host, the own user is first reported as off the host microphone
        // and the new host is reported afterwards, so listeners see the down before the up.
        if (pushIsOwn(managerId))
            kxTRTCController::getInstance()->switchSDKRole(kSdkRoleAnchor);
        else
            emit sigHosterDownMicSuccess(pushOwnId());
        emit sigHosterUpMicSuccess(managerId);
        return;
    }
    qInfo() << "主持人下麦" << managerId;
    micAdminId.clear();
    emit sigHosterDownMicSuccess(managerId);
    if (pushIsOwn(managerId))
        kxTRTCController::getInstance()->switchSDKRole(kSdkRoleAudience);
}

void VLiveMgr::handleLiveRoomControlMicBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg || playback)
        return;
    const bool flag = pbMsg->boolValue(QStringLiteral("flag"));
    // Stays empty when flag is false, so the assignment below also clears controlMicId on release.
    QString controlUserId;
    if (flag) {
        controlUserId = pbMsg->stringValue(QStringLiteral("controlUserId"));
        qInfo() << "管理员控麦" << controlUserId;
    } else {
        qInfo() << "管理员放麦";
    }
    controlMicId = controlUserId;
    // controlMicId is stored for every room type, but the signal is sent for type 2 only.
    if (roomType == 2)
        emit sigLiveRoomControlMic(flag);
}
