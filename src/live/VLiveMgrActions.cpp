// Room actions ("RoomCmd.action") on the mic, the live queue and the room's
// members. The server decides whether the user may act; a refusal comes back
// as a code and is shown where the member says so.
#include "VLiveMgr.h"

#include "RoomCmd.h"
#include "VLiveConfigIds.h"
#include "VLivePushBox.h"
#include "VLiveRequest.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"

#include <QDebug>
#include <QPointer>

#include <functional>

namespace {
using QtPromise::QPromise;

// With this code the mute, room member and hold-up-live actions show a box; their other refusals
// are only logged.
constexpr int kNoRightCode = 386;
constexpr int kNotVerifiedCode = 3042;
constexpr int kQueueFullCode = 3036;
// Not treated as a refusal by confirmApplyConnectMic, which passes it as alsoOk.
constexpr int kAlreadyOnMicCode = 3045;

// How one action's reply is followed: code 1 (or alsoOk) logs okText and
// runs done; another code runs refused and rejects with the failure text and
// code; every failure runs failed, is logged with failText and passed on.
struct VActionSteps
{
    // The three callbacks start empty and are tested before use, so an action sets only those it
    // needs. An empty okText or failText turns that log line off.
    VActionSteps(const QString& ok, const QString& fail)
        : okText(ok)
        , failText(fail)
    {
    }

    QString okText;
    QString failText;
    std::function<void(const KxServerResponse&)> refused;
    std::function<void(const KxServerResponse&)> done;
    std::function<void(const KxPromiseError&)> failed;
    // The default repeats the normal success code, so nothing extra is accepted unless an action
    // sets it.
    int alsoOk = KxResultCode::Success;
};

// Both handlers copy steps, because the caller's local object is gone by the time the reply
// arrives. The returned promise still rejects on failure, so a caller either passes it on or
// closes it with endAction.
QPromise<void> followAction(VLiveMgr* live, const QPromise<KxServerResponse>& request, const VActionSteps& steps)
{
    return request
        .then(live,
              [steps](const KxServerResponse& reply) {
                  // With alsoOk at 3045, a reply of 3045 counts as ok and reaches done, which can
                  // read the code from the reply. With the default, the same reply would be
                  // refused and rejected.
                  const bool ok = reply.code == KxResultCode::Success || reply.code == steps.alsoOk;
                  // Must run before vCheckCode, which leaves this handler by rejecting the chain.
                  if (!ok && steps.refused)
                      steps.refused(reply);
                  if (!ok)
                      vCheckCode(reply);
                  if (!steps.okText.isEmpty())
                      qInfo().noquote() << steps.okText;
                  if (steps.done)
                      steps.done(reply);
              })
        .fail([steps, guard = QPointer<VLiveMgr>(live)] {
            // A refused reply lands here too, so an action that sets both refused and failed has
            // both run for one refusal.
            const KxPromiseError error = vCurrentFailure();
            // The stored callbacks may hold a raw pointer to the manager. The QPointer turns null
            // once that object is destroyed, so failed is then skipped while logging and rejecting
            // go on.
            if (steps.failed && guard)
                steps.failed(error);
            if (!steps.failText.isEmpty())
                qInfo().noquote() << steps.failText << error.message() << error.code();
            // Throwing again keeps the chain rejected; without it disconnectMic would look
            // successful to its caller after a refusal.
            throw error;
        });
}

// The members that return nothing end their chain here (the failure is logged).
void endAction(const QPromise<void>& chain)
{
    // A handler that returns normally turns the rejection into a resolved promise, so nothing is
    // left unhandled.
    chain.fail([] {});
}

// A KxPromiseError and a plain text keep their kind, anything else becomes
// the fallback text; each is logged with failText.
QPromise<void> passMicFailure(const QPromise<void>& chain, const QString& failText, const QString& unknownText)
{
    return chain.fail([failText, unknownText]() {
        try {
            // Raises the failure being handled once more, so that the catch clauses can sort it by
            // type. The throws inside those clauses leave the lambda with the original kind
            // intact.
            throw;
        } catch (const KxPromiseError& error) {
            qInfo().noquote() << failText << error.message() << error.code();
            throw;
        } catch (const QString& text) {
            qInfo().noquote() << failText << text;
            throw;
        } catch (...) {
        }
        // Reached only from the catch-all clause, since the two typed clauses throw. The caller
        // then receives a QString rather than the unknown object.
        qInfo().noquote() << unknownText;
        throw unknownText;
    });
}
} // namespace

void VLiveMgr::showTitledBox(const QString& title, const QString& text)
{
    // A hook that is set replaces the box completely; the two are never shown together.
    if (noticeHook) {
        noticeHook(title, text);
        return;
    }
    showPushedTextBox(title, text);
}

// ---- Room action shortcuts ----

void VLiveMgr::inviteToMic(const QString& targetId, int position)
{
    qInfo() << "邀请连麦" << targetId << position;
    VActionSteps steps { QStringLiteral("邀请连麦成功"), QStringLiteral("邀请连麦失败") };
    // The missing verification gets a fixed text in a box, because it concerns the invited user.
    // Other codes pass the server's own message to the signal.
    steps.refused = [this](const KxServerResponse& reply) {
        if (reply.code == kNotVerifiedCode)
            showBox(QStringLiteral("用户未实名认证，无法连麦"));
        else
            emit sigAskMsgToConnetMic(promiseErrorMessage(reply));
    };
    steps.done = [this](const KxServerResponse&) { updateLiveRoomMicList(); };
    // Type 8 is the number roomActionMicMisc treats as an invitation, raising the confirm request
    // for the target with its last argument true.
    endAction(followAction(this, roomAction(currentRoomId, targetId, position, 8), steps));
}

void VLiveMgr::kickOutOfRoom(const QString& targetId, int position)
{
    qInfo() << "踢出直播间" << targetId << position;
    VActionSteps steps { QStringLiteral("踢出直播间成功"), QStringLiteral("踢出直播间失败") };
    // With 0 every refusal code is boxed, not just the missing right.
    steps.refused = refusalBox(0);
    endAction(followAction(this, roomAction(currentRoomId, targetId, position, 15), steps));
}

// This and the next shortcut send the same action type 30 and differ in position and texts: 0
// here, 1 in anchorRoomAction30.
void VLiveMgr::hostRoomAction30()
{
    hostMicAction(0, QStringLiteral("主持人下麦"), QStringLiteral("主持人下麦失败"));
}

void VLiveMgr::anchorRoomAction30()
{
    hostMicAction(1, QStringLiteral("主持人上麦"), QStringLiteral("主持人上麦失败"));
}

// The host leaves (position 0) or takes (position 1) the host microphone.
void VLiveMgr::hostMicAction(int position, const QString& okText, const QString& failText)
{
    VActionSteps steps { okText, failText };
    steps.done = [this](const KxServerResponse&) { updateLiveRoomMicList(); };
    // Set as failed and not as refused, so a request that never got a reply is shown in the box as
    // well as a refusal by the server.
    steps.failed = [this](const KxPromiseError& error) { showTitledBox(QStringLiteral("错误"), error.message()); };
    // The room is the shown one, not currentRoomId. micAdminId is left alone here;
    // handleLiveRoomManagerMicBroadcast sets it when the push arrives.
    endAction(followAction(this, roomAction(liveShownRoomId(), liveOwnId(), position, 30), steps));
}

// ---- Connect mic ----

void VLiveMgr::confirmApplyConnectMic(const QString& userId, int position, const QString& note)
{
    qInfo() << "确认申请连麦" << userId << position << note;
    // The success text is empty because done logs the line itself, together with the reply code.
    VActionSteps steps { QString(), QStringLiteral("确认申请连麦失败") };
    // A reply of 3045 therefore runs done: its message is shown, the list is refreshed and the
    // position is stored. A reply of 386 runs refused instead and leaves ownMicPosition as it was.
    steps.alsoOk = kAlreadyOnMicCode;
    steps.refused = [this](const KxServerResponse& reply) { emit sigAskMsgToConnetMic(promiseErrorMessage(reply)); };
    steps.done = [this, position](const KxServerResponse& reply) {
        if (reply.code == kAlreadyOnMicCode)
            emit sigAskMsgToConnetMic(promiseErrorMessage(reply));
        qInfo() << "确认申请连麦成功" << reply.code;
        updateLiveRoomMicList();
        // The own user is the actor here, not the one put on the mic; roomActionMicUp stores the
        // position for the actor in the same way.
        ownMicPosition = position;
    };
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 1), steps));
}

// Rejects when the server refused, so that the caller knows the user is still on the mic.
QPromise<void> VLiveMgr::disconnectMic(const QString& userId, int position, bool skipRefresh, bool notify)
{
    qInfo() << "断开连麦" << userId << position;
    VActionSteps steps { QStringLiteral("断开连麦成功"), QStringLiteral("断开连麦失败") };
    // All local changes wait for an accepted reply, so after a refusal the seat and the own
    // position still describe the user as on the mic.
    steps.done = [this, skipRefresh, notify](const KxServerResponse&) {
        if (!skipRefresh)
            updateLiveRoomMicList();
        // Needed when the own user is the one leaving. Without notify, ownMicPosition keeps its
        // value and no sigNotConnectMic is sent from here.
        if (notify) {
            emit sigNotConnectMic();
            ownMicPosition = 0;
        }
        // The seat is emptied for any disconnected user, whatever the two flags say.
        micUserId.clear();
        micPosition = 0;
    };
    // The chain is returned open, so the caller has to handle its rejection.
    return followAction(this, roomAction(currentRoomId, userId, position, 2), steps);
}

void VLiveMgr::applyConnectMic(const QString& anchorId, int connType)
{
    qInfo() << "申请连麦" << anchorId << connType;
    VActionSteps steps { QStringLiteral("申请连麦成功"), QStringLiteral("申请连麦失败") };
    // Three ways to tell the user: a full queue shows the server's message, missing verification
    // raises its own request signal, and any other code becomes a toast with the raw reply text.
    steps.refused = [this](const KxServerResponse& reply) {
        if (reply.code == kQueueFullCode)
            emit sigAskMsgToConnetMic(promiseErrorMessage(reply));
        else if (reply.code == kNotVerifiedCode)
            emit sigAskMsgToVideoConnetMic();
        else
            emit sigShowToast(reply.text);
    };
    steps.done = [this, connType](const KxServerResponse&) {
        updateLiveRoomMicList();
        emit sigConnectMicButton();
        // connType travels in the position argument and doubles as the own queue place. With
        // connType 2, ownMicPosition becomes 2, and a later removal by someone else passes the ">
        // 0" test in roomActionQueueRemoved and shows its text.
        ownMicPosition = connType;
    };
    endAction(followAction(this, roomAction(currentRoomId, anchorId, connType, 3), steps));
}

void VLiveMgr::refuseConnectMic(const QString& userId, int position, bool notify)
{
    qInfo() << "拒绝连麦" << userId << position;
    VActionSteps steps { QStringLiteral("拒绝连麦成功"), QStringLiteral("拒绝连麦失败") };
    steps.done = [this, notify](const KxServerResponse&) {
        updateLiveRoomMicList();
        // Meant for the own user giving up the place. The type 4 push does not do this reset when
        // the own user is its actor, so it has to happen here.
        if (notify) {
            emit sigNotConnectMic();
            ownMicPosition = 0;
        }
    };
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 4), steps));
}

// Also called by roomActionMicMisc during playback, with invite true, to turn down an invitation
// without asking.
void VLiveMgr::refuseConfirmOrInviteConnectMic(const QString& userId, int position, bool invite)
{
    qInfo() << "拒绝确认连麦or拒绝邀请连麦" << userId << position << invite;
    VActionSteps steps { QStringLiteral("拒绝确认连麦or拒绝邀请连麦成功"),
                         QStringLiteral("拒绝确认连麦or拒绝邀请连麦失败") };
    steps.done = [this](const KxServerResponse&) { updateLiveRoomMicList(); };
    // The type tells the other side what was refused: 6 for an invitation, 5 for a confirmation.
    // roomActionRefused handles both alike.
    endAction(followAction(this, roomAction(currentRoomId, userId, position, invite ? 6 : 5), steps));
}

void VLiveMgr::acceptConnectMic(const QString& userId, int position)
{
    qInfo() << "接受连麦" << userId << position;
    VActionSteps steps { QStringLiteral("接受连麦成功"), QStringLiteral("接受连麦失败") };
    steps.refused = [this](const KxServerResponse& reply) { emit sigAskMsgToConnetMic(promiseErrorMessage(reply)); };
    steps.done = [this](const KxServerResponse&) { updateLiveRoomMicList(); };
    // Type 7 is received by roomActionMicMisc as a confirm request with the invite argument false,
    // in contrast to type 8.
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 7), steps));
}

void VLiveMgr::doubleLiveTime(const QString& userId, int position)
{
    qInfo() << "时长加倍" << userId << position;
    VActionSteps steps { QStringLiteral("时长加倍成功"), QStringLiteral("时长加倍失败") };
    steps.refused = refusalBox(0);
    // Nothing is refreshed on success; roomActionMicMisc asks for the list when a type 9 push
    // comes in.
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 9), steps));
}

// ---- Microphone positions ----

QPromise<void> VLiveMgr::closeMic(const QString& userId, int position)
{
    // The first text is logged on success and the second precedes the failure in the log. The last
    // one is what the caller gets when the failure is of an unknown kind.
    return micSwitchAction(userId, position, 11, { QStringLiteral("禁麦"), QStringLiteral("禁麦失败") },
                           QStringLiteral("禁麦失败: 未知错误"));
}

QPromise<void> VLiveMgr::openMic(const QString& userId, int position)
{
    return micSwitchAction(userId, position, 12, { QStringLiteral("放麦"), QStringLiteral("放麦失败") },
                           QStringLiteral("放麦失败: 未知错误"));
}

// A refusal is boxed; the failure keeps its kind (see passMicFailure).
QPromise<void> VLiveMgr::micSwitchAction(const QString& userId, int position, int actType, const QStringList& texts,
                                         const QString& unknownText)
{
    // The failure text stays empty so that followAction does not log, since passMicFailure writes
    // that line with texts.at(1). The list must hold at least two texts.
    VActionSteps steps { texts.at(0), QString() };
    steps.refused = refusalBox(0);
    return passMicFailure(followAction(this, roomAction(currentRoomId, userId, position, actType), steps), texts.at(1),
                          unknownText);
}

// onlyCode 0 lets every refusal through. With 386, a reply of 386 opens the box and a reply of
// 3036 opens none, though followAction still rejects and logs it.
std::function<void(const KxServerResponse&)> VLiveMgr::refusalBox(int onlyCode)
{
    return [this, onlyCode](const KxServerResponse& reply) {
        if (onlyCode == 0 || reply.code == onlyCode)
            showBox(promiseErrorMessage(reply));
    };
}

// ---- Room members ----

void VLiveMgr::muteRoomUser(const QString& userId, const QString& roomId, bool mute)
{
    qInfo() << "禁言直播间用户" << userId << mute;
    VActionSteps steps { QStringLiteral("禁言直播间用户成功"), QStringLiteral("禁言直播间用户失败") };
    steps.refused = refusalBox(kNoRightCode);
    // The position argument carries a value instead of a seat: muting sends 60 with type 13,
    // unmuting sends 0 with type 14. The room comes from the caller and need not be the current
    // one.
    endAction(followAction(this, roomAction(roomId, userId, mute ? 60 : 0, mute ? 13 : 14), steps));
}

QPromise<int> VLiveMgr::isUserMuted(const QString& userId)
{
    // The result is the number from getUserForbidTime, not a yes or no, and it is asked for the
    // current room only.
    return getUserForbidTime(userId, currentRoomId);
}

// Goes through its own command instead of roomAction, and so builds its chain by hand. The sent
// value for removal is 1000, while the cached member gets 110.
void VLiveMgr::setRoomMember(const QString& targetId, const QString& roomId, bool set)
{
    qInfo() << "场控直播间用户" << targetId << roomId << set;
    RoomCmd_setRoomMember(roomId, targetId, set ? 401 : 1000)
        .then(this,
              [this, targetId, roomId, set](const KxServerResponse& reply) {
                  // Shown before vCheckCode, which rejects the chain for this code and would skip
                  // the box.
                  if (reply.code == kNoRightCode)
                      showBox(promiseErrorMessage(reply));
                  vCheckCode(reply);
                  // The member may not be in the local cache, in which case only the update signal
                  // is sent. If it is there, jobId is changed at once, without fetching the member
                  // again.
                  if (const auto member = vRoomInfoManager::getInstance()->getRoomUserInfo(roomId, targetId))
                      member->jobId = set ? 401 : 110;
                  emit sigLiveUserInfoUpdated();
                  // Only granting is confirmed with a box; taking the role away shows up in the
                  // log alone.
                  if (set)
                      showBox(QStringLiteral("设置场控成功"));
                  qInfo() << "场控直播间用户成功";
              })
        .fail(this, [this] { onSetRoomMemberFail(vCurrentFailure()); });
}

// Ends the chain of setRoomMember without throwing, so the failure goes no further than the log.
void VLiveMgr::onSetRoomMemberFail(const KxPromiseError& error)
{
    qInfo().noquote() << "场控直播间用户失败" << error.message() << error.code();
}

// ---- Live queue ----

QPromise<void> VLiveMgr::queueForMic(const QString& roomId)
{
    // Queues the own user; addAnchorToLiveList sends the same type 19 for somebody else.
    return roomAction(roomId, liveOwnId(), 2, 19)
        .then(this, [](const KxServerResponse& reply) { vCheckCode(reply); })
        .fail([](const KxPromiseError& error) {
            qInfo() << "排麦请求失败！";
            throw error;
        });
}

// A refused leave of the queue or going down rejects: the caller must not read it as done.
QPromise<void> VLiveMgr::cancelQueueForMic(const QString& roomId)
{
    // Has no fail handler, so any rejection goes to the caller unlogged.
    return roomAction(roomId, liveOwnId(), 2, 20).then(this, [](const KxServerResponse& reply) { vCheckCode(reply); });
}

QPromise<void> VLiveMgr::downLive(const QString& roomId)
{
    // The live state is not cleared on the reply. roomActionDownLive does that when the type 23
    // push names the current live user.
    return roomAction(roomId, liveOwnId(), 2, 23).then(this, [](const KxServerResponse& reply) { vCheckCode(reply); });
}

QPromise<void> VLiveMgr::addAnchorToLiveList(const QString& anchorId)
{
    const VActionSteps steps { QStringLiteral("添加主播到主播列表成功"), QStringLiteral("添加主播到主播列表失败") };
    // Returned without endAction, so the caller learns of a refusal, unlike in
    // removeAnchorFromLiveList.
    return followAction(this, roomAction(currentRoomId, anchorId, 2, 19), steps);
}

void VLiveMgr::removeAnchorFromLiveList(const QString& userId, int position)
{
    const VActionSteps steps { QStringLiteral("从轮播列表中移除主播"), QStringLiteral("从轮播列表中移除主播失败") };
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 20), steps));
}

void VLiveMgr::agreeHoldUpLive()
{
    const VActionSteps steps { QStringLiteral("同意抱上播"), QStringLiteral("同意抱上播失败") };
    // Accepts the offer raised by a type 24 push. The reply itself starts nothing; a type 22 push
    // is what leads to processUpLiveBroadcast.
    endAction(followAction(this, roomAction(currentRoomId, liveOwnId(), 2, 22), steps));
}

void VLiveMgr::holdDownLive(const QString& userId, int position)
{
    qInfo() << "请求抱下播" << userId << position;
    const VActionSteps steps { QStringLiteral("主持人让主播下播"), QStringLiteral("主持人让主播下播失败") };
    // Same type 23 as downLive, but for another user and with the failure ending in the log.
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 23), steps));
}

void VLiveMgr::holdUpLive(const QString& userId, int position)
{
    qInfo() << "请求抱上播" << userId << position;
    // No success text, because done logs the line with the user and position that the plain text
    // would lack.
    VActionSteps steps { QString(), QStringLiteral("主持人让主播上播失败") };
    steps.refused = refusalBox(kNoRightCode);
    steps.done = [userId, position](const KxServerResponse&) { qInfo() << "主持人让主播上播" << userId << position; };
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 24), steps));
}

void VLiveMgr::refuseHoldUpLive()
{
    const VActionSteps steps { QStringLiteral("拒绝抱上播"), QStringLiteral("拒绝抱上播失败") };
    // On the receiving side a type 26 push raises sigUpLiveFlag and leaves the live queue as it
    // is.
    endAction(followAction(this, roomAction(currentRoomId, liveOwnId(), 2, 26), steps));
}

void VLiveMgr::agreeJoinLiveList(const QString& userId, int position)
{
    const VActionSteps steps { QStringLiteral("同意加入轮播列表"), QStringLiteral("同意加入轮播列表失败") };
    // A type 27 push adds the target to the room's online users before the queue is refreshed;
    // type 28, sent by refuseJoinLiveList, leads to the refresh alone.
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 27), steps));
}

void VLiveMgr::refuseJoinLiveList(const QString& userId, int position)
{
    const VActionSteps steps { QStringLiteral("拒绝加入轮播列表"), QStringLiteral("拒绝加入轮播列表失败") };
    endAction(followAction(this, roomAction(currentRoomId, userId, position, 28), steps));
}

// ---- Room switches ----

void VLiveMgr::setControlMic(bool control)
{
    // The action concerns the whole room, so the user id is empty and the position argument
    // carries the switch: 1 to take control, 0 to release it.
    roomAction(liveShownRoomId(), QString(), control ? 1 : 0, 31)
        .then(this,
              [this, control](const KxServerResponse& reply) {
                  // Rejects a refused reply before the signal, so listeners never see a state the
                  // server did not accept.
                  vCheckCode(reply);
                  qInfo() << "主持人控麦状态" << control;
                  // Sent without the room type test of handleLiveRoomControlMicBroadcast, which is
                  // also where controlMicId is set.
                  emit sigLiveRoomControlMic(control);
              })
        .fail([control]() {
            try {
                // Raised again to pick out the kind that carries a message and code. Nothing is
                // thrown after that, so the chain ends here and failures are only logged.
                throw;
            } catch (const KxPromiseError& error) {
                qInfo().noquote() << "主持人控麦失败" << error.message() << error.code();
                return;
            } catch (...) {
            }
            qInfo() << "主持人控麦失败" << control;
        });
}

QPromise<KxServerResponse> VLiveMgr::roomSwitchAction(const QString& id, bool flag)
{
    // Hands back the raw reply without vCheckCode. A refusal therefore arrives as a resolved
    // promise, and the caller must look at the code itself.
    return roomAction(id, QString(), flag ? 1 : 0, 34);
}
