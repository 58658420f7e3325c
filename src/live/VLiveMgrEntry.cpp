// Room entry: the admission, the room's live data, its fight, stream and
// multi-anchor data, then the IM group and the audio/video room. Each step
// first checks that no leave or newer entry came in between; a failed or
// overtaken entry undoes what it did before it rejects.
#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "kxTRTCController.h"
#include "LiveRoomCmd.h"
#include "readMultiConnectMicData.h"
#include "RoomCmd.h"
#include "VAddHunderdMsg.h"
#include "VDialogAnswer.h"
#include "VEntryCells.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vMultiAnchorMgr.h"
#include "VRoomPassword.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QPointer>

namespace {
using QtPromise::QPromise;
using VEntryCellsPtr = std::shared_ptr<VEntryCells>;

// Bounds only the background request of a playback entry; the entry itself has resolved long
// before and is not affected when the time runs out.
constexpr int kPlaybackRoomDataTimeoutMs = 2000;
// This code and the next are the two admission replies that lead to the password dialog instead of
// a failed entry.
constexpr int kEntryLockedRoom = 3022;
constexpr int kEntryLockedChannel = 3073;
constexpr int kEntryPlaybackStatus = 200;
constexpr int kEntryAudienceRole = 21;

// Stands in for a reply when a step had nothing to send or its failure is tolerated. The following
// step calls vCheckCode on what it receives, so the code has to be Success for the chain to go on.
KxServerResponse entryStepDone()
{
    KxServerResponse done;
    done.code = KxResultCode::Success;
    return done;
}

void writeConfigRoomId(const QString& roomId)
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
}

// Turns the admission reply into the record that the later steps work from. The reply may name
// another room than the one asked for: a request for room 5 answered with bindUnionLiveRoomId 9
// gives a record for room 9.
stEnterRoom entryAdmissionRecord(const QString& roomId, const KxServerResponse& reply)
{
    const VProtoBufMessage& msg = liveVettedOrText(reply);
    const int status = int(msg.intValue(QStringLiteral("status")));
    stEnterRoom record;
    record.roomId = msg.hasField(QStringLiteral("bindUnionLiveRoomId"))
        ? msg.stringValue(QStringLiteral("bindUnionLiveRoomId"))
        : roomId;
    record.unionId = msg.stringValue(QStringLiteral("unionId"));
    // The video address is taken only for the playback status without a union. onEntryAdmitted
    // treats a non-empty address as playback, so status 200 with a union id still runs as a live
    // entry.
    if (status == kEntryPlaybackStatus && record.unionId.isEmpty())
        record.videoUrl = msg.stringValue(QStringLiteral("videoUrl"));
    return record;
}
} // namespace

// Starts an entry and makes any earlier one stale. With entryGeneration at 4, a second call raises
// it to 5; the first entry still holds 4, so its next check throws and it rejects as cancelled.
QPromise<stEnterRoom> VLiveMgr::enterLive(const QString& roomId, const QString& unionId, bool playbackEntry,
                                          const stEnterRoom& enterRoom)
{
    micConnected = false;
    setLeftRoom(false);
    // Copied before the state changes below, so that the chain uses the password as it stood when
    // the entry was requested.
    const QString password = roomPassword;
    setEnteringRoom();
    // The cells hold what this one entry knows and has done. The handlers share them through the
    // pointer, so they last until the chain has ended and are never mixed with those of a newer
    // entry.
    auto cells = std::make_shared<VEntryCells>();
    cells->generation = ++entryGeneration;
    cells->requestedRoomId = roomId;
    cells->roomId = roomId;
    cells->unionId = unionId;
    if (playbackEntry)
        return enterPlaybackRoom(cells);
    return enterLiveRoom(cells, password, enterRoom);
}

// A room that is not live: no admission, no IM group, no audio/video room;
// the live data comes in the background.
QPromise<stEnterRoom> VLiveMgr::enterPlaybackRoom(const VEntryCellsPtr& cells)
{
    inRoom = true;
    playback = true;
    currentRoomId = cells->roomId;
    writeConfigRoomId(currentRoomId);
    // The ids of the previous room are emptied here because no later step of this path fills them.
    currentUnionId.clear();
    pendingRoomId.clear();
    micAdminId.clear();
    liveUserId.clear();
    roomMode = -1;
    // The returned promise does not wait for this request. Its failures are logged by type and
    // then dropped by the last handler, so a room without live data still counts as entered.
    LiveRoomCmd_getLiveRoomData(cells->roomId)
        .timeout(kPlaybackRoomDataTimeoutMs)
        .then(this,
              [this, cells](const KxServerResponse& reply) {
                  VProtoBufMessage& msg = liveVettedOrText(reply);
                  // A reply that arrives after a newer entry has begun is ignored; otherwise it
                  // would put this room's fans group name over the newer one's.
                  if (cells->generation == entryGeneration && msg.hasField(QStringLiteral("fansGroupName")))
                      fansGroupName = livePercentDecoded(msg.stringValue(QStringLiteral("fansGroupName")));
              })
        .fail([](const KxPromiseError& e) {
            qInfo() << "VLiveMgr::enterLive getLiveRoomData fail1" << e.message() << e.code();
        })
        .fail([](const QString& e) { qInfo() << "VLiveMgr::enterLive getLiveRoomData fail2" << e; })
        .fail([](const QtPromise::QPromiseTimeoutException&) {
            qInfo() << "VLiveMgr::enterLive getLiveRoomData timeout";
        })
        .fail([] {});
    roomEntered = true;
    // The same pair that completeEntry sets for a room without a union.
    roomType = 1;
    roomState = 1;
    startRoomTimer();
    // The caller gets a default record, not one that describes the room; the room id is found in
    // currentRoomId.
    return QPromise<stEnterRoom>::resolve(stEnterRoom());
}

// Chains the steps so that each starts when the previous one has resolved, with the entry's state
// passed along in the cells. A throw or rejection at any step skips the rest and lands in the one
// failure handler at the end, which undoes the entry and then rejects.
QPromise<stEnterRoom> VLiveMgr::enterLiveRoom(const VEntryCellsPtr& cells, const QString& password,
                                              const stEnterRoom& enterRoom)
{
    return _tryEnterLive(cells->roomId, 3, password, enterRoom)
        .then(this, [this, cells](const stEnterRoom& record) { return onEntryAdmitted(cells, record); })
        .then(this,
              [this, cells](const KxServerResponse& reply) -> QPromise<KxServerResponse> {
                  // Runs for playback too, since the ids and the fans group name are wanted there
                  // as well; only the fight data is skipped.
                  readEntryLiveData(cells, reply);
                  if (cells->playback)
                      return QPromise<KxServerResponse>::resolve(entryStepDone());
                  return refreshRoomFightData(cells->roomId, cells->unionId);
              })
        .then(this,
              [this, cells](const KxServerResponse& reply) {
                  checkEntryCurrent(cells);
                  // Checks the fight data reply, or the ready-made success of a playback entry,
                  // before anything more is requested.
                  vCheckCode(reply);
                  // Uses the id the caller asked for, which differs from cells->roomId when the
                  // admission named a bound room. The multi-anchor request in the next step does
                  // the same.
                  return vUserInfoManager::getInstance()->requestSinglePushUrl(cells->requestedRoomId);
              })
        .then(this,
              [this, cells]() {
                  checkEntryCurrent(cells);
                  return loadMultiConnectMicData(cells->requestedRoomId);
              })
        .then(this, [this, cells](const KxServerResponse& reply) { return joinEntryMedia(cells, reply); })
        .then(this, [this, cells]() { return completeEntry(cells); })
        .fail(this, [this, cells]() -> QPromise<stEnterRoom> {
            // The error has to be read here, while the exception is still being handled. It is
            // then captured by value and thrown only after the undo has resolved.
            const KxPromiseError error = entryFailure(cells);
            return undoEntry(cells).then([error]() -> stEnterRoom { throw error; });
        });
}

QPromise<KxServerResponse> VLiveMgr::onEntryAdmitted(const VEntryCellsPtr& cells, const stEnterRoom& record)
{
    // Counted in the room from here on, even when a leave came first.
    cells->admitted = true;
    // Stored before the check below, which may throw: undoEntry then knows which room to leave
    // even if the entry was overtaken while the admission was under way.
    cells->roomId = record.roomId;
    checkEntryCurrent(cells);
    cells->record = record;
    cells->unionId = record.unionId;
    cells->playback = !record.videoUrl.isEmpty();
    // Emitted before the manager's own fields change, so a directly connected slot must take the
    // new room from the record and not from inRoom, playback or currentUnionId.
    emit sigEnterRoomResult(record);
    inRoom = true;
    playback = cells->playback;
    currentUnionId = cells->unionId;
    // The room stays pending until completeEntry clears this and sets currentRoomId, so
    // currentRoomId does not name the new room while the entry is running.
    pendingRoomId = cells->roomId;
    return LiveRoomCmd_getLiveRoomData(cells->roomId);
}

void VLiveMgr::readEntryLiveData(const VEntryCellsPtr& cells, const KxServerResponse& reply)
{
    // Must come first: a late reply would otherwise write its ids over those of a newer entry.
    checkEntryCurrent(cells);
    VProtoBufMessage& msg = liveVettedOrText(reply);
    msg.getString(QStringLiteral("micAdminId"), &micAdminId);
    msg.getInt32(QStringLiteral("roomMode"), &roomMode);
    liveUserId = msg.stringValue(QStringLiteral("liveUserId"));
    if (msg.hasField(QStringLiteral("fansGroupName")))
        fansGroupName = livePercentDecoded(msg.stringValue(QStringLiteral("fansGroupName")));
    if (!currentUnionId.isEmpty()) {
        // Emptied before the read, so a reply without the field cannot leave the id of an earlier
        // room in place. For a room without a union the member is not touched.
        controlMicId.clear();
        msg.getString(QStringLiteral("controlMicId"), &controlMicId);
    }
}

QPromise<void> VLiveMgr::joinEntryMedia(const VEntryCellsPtr& cells, const KxServerResponse& reply)
{
    checkEntryCurrent(cells);
    vCheckCode(reply);
    // Leaving mediaJoined false tells undoEntry that there is no group or audio/video room to
    // quit.
    if (cells->playback)
        return QtPromise::resolve();
    // Set before the join starts, not after it succeeds, so that a join failing halfway is still
    // undone.
    cells->mediaJoined = true;
    return joinRoomGroupAndMedia(toSdkRoomId(cells->roomId), cells->roomId);
}

// Runs without waiting on anything once the check has passed, and turns the pending room into the
// current one.
stEnterRoom VLiveMgr::completeEntry(const VEntryCellsPtr& cells)
{
    checkEntryCurrent(cells);
    pendingRoomId.clear();
    if (!cells->playback)
        kxTRTCController::getInstance()->switchSDKRole(kEntryAudienceRole);
    // Written before sigOpenLive, so that its slots already find the new room id; roomEntered,
    // roomType and the timer follow only after the signal.
    currentRoomId = cells->roomId;
    writeConfigRoomId(currentRoomId);
    emit sigOpenLive();
    roomEntered = true;
    // An empty union id gives type 1 and state 1, any other gives type 2 and state 2.
    roomType = currentUnionId.isEmpty() ? 1 : 2;
    roomState = roomType;
    startRoomTimer();
    // Not part of the chain: the entry resolves without waiting for the speak switch, and a
    // failure to get it is dropped.
    if (!currentUnionId.isEmpty())
        requestSpeakSwitch(currentRoomId).fail([] {});
    VAddHunderdMsg::instance()->getHunderdMsg(currentRoomId);
    vMultiAnchorMgr::instance()->requestMultiConnectMicData(QString(), true);
    return cells->record;
}

// Every entry that completes starts the stay timer.
void VLiveMgr::startRoomTimer()
{
    setLeftRoom(false);
    stayMs = 0;
    // A fresh timer replaces the old one, so the stay counts from this entry, with stayMs back at
    // zero.
    roomTimer.reset(new QElapsedTimer);
    roomTimer->start();
}

// Called at the start of a step, before it writes shared state. The throw turns into a rejection
// of the chain, so the steps after it do not run.
void VLiveMgr::checkEntryCurrent(const VEntryCellsPtr& cells) const
{
    if (cells->generation != entryGeneration)
        throw KxPromiseError(QStringLiteral("进入房间已取消"), 0);
}

// Called inside the chain's failure handler: logs the failure and gives the
// error the entry rejects with.
KxPromiseError VLiveMgr::entryFailure(const VEntryCellsPtr& cells)
{
    // An overtaken entry returns before touching the entering flag or the multi-anchor state,
    // which may belong to a newer entry by now.
    if (cells->generation != entryGeneration)
        return KxPromiseError(QStringLiteral("进入房间已取消"), 0);
    clearEnteringRoom();
    vMultiAnchorMgr::instance()->setState(0);
    try {
        // Rethrows the exception being handled to sort it by type. With no exception in flight a
        // bare throw ends the program, so this may be called only from inside a failure handler.
        throw;
    } catch (const KxPromiseError& e) {
        qInfo() << "VLiveMgr::enterLive fail1" << e.message() << e.code();
        return e;
    } catch (const QString& e) {
        qInfo() << "VLiveMgr::enterLive fail2" << e;
        const QString title = QStringLiteral("错误");
        const QString text = QStringLiteral("连麦进入房间数据错误，请稍后再试！");
        // Only a failure thrown as plain text gets the box. Text failures of the admission do not
        // reach this branch, as _tryEnterLive has already turned them into KxPromiseError.
        showTitledBox(title, text);
        return KxPromiseError(e, 0);
    } catch (...) {
        return vCurrentFailure();
    }
}

// A failed entry leaves the room it was admitted to; an entry overtaken by a
// leave undoes what that leave could not see (the admission it sent nothing
// for, the IM group and audio/video room joined after it).
QPromise<void> VLiveMgr::undoEntry(const VEntryCellsPtr& cells)
{
    // The entry is still the current one, so no leave has dealt with it, and the whole cleanup
    // falls to this call.
    if (cells->generation == entryGeneration)
        return leaveAdmittedRoom(cells->roomId, cells->admitted, cells->playback);
    if (enteringRoom)
        return QtPromise::resolve(); // a newer entry owns the room state now
    // A matching lastLeftRoomId means a leave for this room was already recorded, so a second one
    // is not sent. The promise is not returned: the undo does not wait for the server's answer.
    if (cells->admitted && lastLeftRoomId != cells->roomId)
        leaveRoom(cells->roomId).fail([] { return KxServerResponse(); });
    if (!cells->mediaJoined)
        return QtPromise::resolve();
    // A failed quit is swallowed so that the undo still resolves and the caller receives the
    // original error.
    return quitRoomGroupAndMedia(cells->roomId).fail([] {});
}

QPromise<stEnterRoom> VLiveMgr::_tryEnterLive(const QString& roomId, int pcType, const QString& password,
                                              const stEnterRoom& enterRoom)
{
    return RoomCmd_enter(roomId, pcType, password, int(enterRoom.intoRoomType), enterRoom.source)
        .then(this,
              [this, roomId](const KxServerResponse& reply) -> QPromise<stEnterRoom> {
                  // Both locked codes replace the result of this step with the promise of the
                  // dialog, so the chain waits for the user. All other replies, refusals included,
                  // go to entryAdmissionRecord.
                  if (reply.code == kEntryLockedRoom || reply.code == kEntryLockedChannel)
                      return askRoomPassword(roomId, reply);
                  return QPromise<stEnterRoom>::resolve(entryAdmissionRecord(roomId, reply));
              })
        .fail([](const KxPromiseError& e) -> stEnterRoom {
            qInfo() << "VLiveMgr::_tryEnterLive fail1" << e.message() << e.code();
            throw e;
        })
        .fail([](const QString& e) -> stEnterRoom {
            qInfo() << "VLiveMgr::_tryEnterLive fail2" << e;
            // Gives text failures code 0, so that callers find one error type for them and for the
            // refusals.
            throw KxPromiseError(e, 0);
        });
}

// The dialog checks the password and enters the room itself; a cancel
// refuses the admission with the locked-room reply.
QPromise<stEnterRoom> VLiveMgr::askRoomPassword(const QString& roomId, const KxServerResponse& reply)
{
    // Built up front, because each way out without a password needs this same error: no dialog, a
    // cancel, or a dialog destroyed while open.
    const KxPromiseError refusal(promiseErrorMessage(reply), reply.code);
    // A guarded pointer, since the dialog may be deleted before the answer arrives; the handler
    // tests it again for that reason.
    const QPointer<VRoomPassword> dialog(roomPasswordDialog.get());
    if (!dialog)
        return QPromise<stEnterRoom>::reject(refusal);
    dialog->setRoomId(roomId, true);
    return runRoomPasswordDialog(dialog, roomId).then([dialog, refusal](int result) -> stEnterRoom {
        if (result <= 0 || !dialog)
            throw refusal;
        // The dialog's record takes the place of the admission record and goes on to
        // onEntryAdmitted like any other.
        return dialog->enterRoomInfo();
    });
}

// Modal, like exec(), but answered through the dialog's finished signal, so
// that no event loop runs nested inside the entry chain.
QPromise<int> VLiveMgr::runRoomPasswordDialog(VRoomPassword* dialog, const QString& roomId)
{
    // When a hook is set, it answers in place of the dialog's finished signal; its promise must
    // give a positive result for the entry to go on.
    if (roomPasswordHook)
        return roomPasswordHook(dialog, roomId);
    return dialogAnswer(dialog);
}

void VLiveMgr::setRoomPasswordHook(RoomPasswordFn fn)
{
    // Passing an empty function restores the dialog's own answer.
    roomPasswordHook = std::move(fn);
}

QPromise<void> VLiveMgr::requestSpeakSwitch(const QString& roomId)
{
    // Asks for the live data anew instead of using the reply of the entry. Text failures are
    // logged and converted; other failures pass through to the caller unchanged.
    return LiveRoomCmd_getLiveRoomData(roomId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  channelSpeakSwitch = liveVettedOrText(reply).boolValue(QStringLiteral("speakSwitch"));
              })
        .fail([](const QString& e) {
            qInfo() << e;
            throw KxPromiseError(e, 0);
        });
}

// Never rejects: a room without multi-anchor data is entered all the same.
QPromise<KxServerResponse> VLiveMgr::loadMultiConnectMicData(const QString& roomId)
{
    return LiveRoomCmd_getMultiConnectMicDataInfo(roomId)
        .then([](const KxServerResponse& reply) {
            // An exception thrown while reading also reaches the handler below, so a reply read
            // only in part is forgotten as a whole.
            readMultiConnectMicData(reply);
            return entryStepDone();
        })
        .fail([] {
            // Drops the stored multi-anchor data, so that the room is not shown with that of an
            // earlier one.
            forgetMultiConnectMicData();
            return entryStepDone();
        });
}
