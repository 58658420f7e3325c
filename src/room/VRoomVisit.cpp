/*
 * Takes the room window from one live room to the next and back out again. A guarded request
 * passes the refusal checks, the room base lookup, the channel's access rule and, where needed, a
 * password; it is then parked in the live manager's pendingEnter while the current room closes,
 * and a signal starts it afterwards. The unguarded entry looks up the anchor, enters the room,
 * then loads its data or starts the recording. The steps run as promise chains and share
 * enteringRoom, roomPassword and pendingEnter in VLiveMgr, so a path that ends an entry has to
 * clear the flag. The room generation tells a late reply from a current one.
 */
#include "VRoomVisit.h"

#include "FFPlayer.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "stChannelDetail.h"
#include "VGlobalConfig.h"
#include "VLiveConfigIds.h"
#include "VLiveMgr.h"
#include "VLiveReplyText.h"
#include "vMultiAnchorMgr.h"
#include "VPlayerSlider.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"
#include "VRoomPassword.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QtPromise>

namespace {

const QString kVisitTipTitle = QStringLiteral("提示");
const QString kAlreadyInRoom = QStringLiteral("您已在房间中~");

// Failure codes of an entry that restore the window without a message.
bool isSilentEntryFailure(int code)
{
    // onEnterFailed has already left the room and restored the layout when it asks, so these codes
    // suppress the message box and nothing else.
    return code == 2000 || code == 3073 || code == 3022;
}

void showVisitTip(QWidget* parent, const QString& text)
{
    MyMessageBox::information(parent, kVisitTipTitle, text, false, QString());
}

// The password is not carried over, as startPendingEntry puts it into roomPassword itself. The
// address is called openUrl in the pending entry and webUrl in the record.
stEnterRoom recordOf(const stPendingEnterRoom& pending)
{
    stEnterRoom record;
    record.anchorId = pending.anchorId;
    record.roomId = pending.roomId;
    record.unionId = pending.unionId;
    record.videoUrl = pending.videoUrl;
    record.bCheckFightRoom = pending.bCheckFightRoom;
    record.source = pending.source;
    record.intoRoomType = pending.intoRoomType;
    record.webUrl = pending.openUrl;
    return record;
}

} // namespace

VRoomVisit::VRoomVisit(VRoomHost& host, const VRoomVisitWidgets& widgets)
    : m_host(host)
    , m_w(widgets)
{
}

VRoomVisit::~VRoomVisit() = default;

// ---- Guarded entry ----

void VRoomVisit::enterRoomByPanelExt(const QString& anchorId, bool bCheckFightRoom, E_IntoRoomType intoRoomType)
{
    stEnterRoom record;
    record.anchorId = anchorId;
    // The room id is derived from the anchor. unionId is not set here, so afterRoomBase has
    // nothing to compare and takes the server's value.
    record.roomId = VLiveMgr::toLiveGroupId(anchorId);
    record.bCheckFightRoom = bCheckFightRoom;
    record.intoRoomType = intoRoomType;
    enterRoomByPanel(record);
}

void VRoomVisit::enterRoomByPanel(const stEnterRoom& info)
{
    qInfo() << "sltEnterRoomByPanel" << info.anchorId << info.roomId << info.unionId << info.videoUrl
            << info.bCheckFightRoom << info.bConfirmLeave;
    // Must come before setEnteringRoom: entryRefused turns a request down when the flag is already
    // set, and a refused request must leave the flag of the running entry alone.
    if (entryRefused(info))
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    qInfo() << "VLivePanel::sltEnterRoomByPanel entering1";
    live->setEnteringRoom();
    // The replies arrive after this call has returned, when the caller's object behind the
    // reference may be gone, so the lambdas capture a copy.
    const stEnterRoom request = info;
    // When the chain succeeds the flag stays set, because the entry itself has yet to run:
    // enterRoom clears it at its end, or closeLiveRoom does when it finds nothing to leave and
    // nothing pending.
    live->getRoomBase(info.roomId)
        .then(this, [this, request](const KxServerResponse& reply) { return afterRoomBase(request, reply); })
        .then(this, [this, request](const stChannelDetail& detail) { return afterChannelDetail(request, detail); })
        .fail([request](const KxPromiseError& e) {
            // The fail handlers are chosen by the type of the rejection, KxPromiseError here and
            // plain text in the next. A handled failure does not reach the handlers below, so each
            // one has to clear the flag itself.
            qInfo() << "VLivePanel::sltEnterRoomByPanel getRoomBase fail1" << e.message() << e.code() << request.roomId;
            VLiveMgr::getInstance()->clearEnteringRoom();
            showVisitTip(nullptr, QStringLiteral("网络异常，不能进房，请稍后再试"));
        })
        .fail([request](const QString& text) {
            qInfo() << "VLivePanel::sltEnterRoomByPanel getRoomBase fail2" << text << request.roomId;
            VLiveMgr::getInstance()->clearEnteringRoom();
            showVisitTip(nullptr, QStringLiteral("网络异常，不能进房，请稍后再试"));
        })
        .fail([] {
            // Any other failure (the part gone, a time-out) must not leave
            // the flag set: no later entry or close could run.
            VLiveMgr::getInstance()->clearEnteringRoom();
        });
}

// The checks that refuse a request before anything is sent; true when refused.
bool VRoomVisit::entryRefused(const stEnterRoom& info)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QWidget* window = m_host.roomWindow();
    if (info.roomId.isEmpty()) {
        qInfo() << "VLivePanel::sltEnterRoomByPanel ignore by room empty";
        showVisitTip(nullptr, QStringLiteral("没有指定房间，不能进房"));
        return true;
    }
    // The test is case-sensitive and looks at the first letter only, so "A12" and "AU12" are both
    // refused.
    if (info.roomId.startsWith(QLatin1Char('A'))) {
        qInfo() << "VLivePanel::sltEnterRoomByPanel ignore by room audio";
        showVisitTip(nullptr, QStringLiteral("语音房领域未开拓，敬请期待~"));
        return true;
    }
    // A recording does not count as being in the room, so the live room can be entered while a
    // recording of that same room is shown.
    const bool inShownRoom = !live->currentRoomId.isEmpty() && !live->playback;
    if (inShownRoom && live->currentRoomId == info.roomId) {
        qInfo() << "VLivePanel::sltEnterRoomByPanel ignore by room same";
        raiseRoomWindow();
        emit live->sigShowToast(kAlreadyInRoom);
        return true;
    }
    if (info.bCheckSelfLive && live->roleType == 1 && live->hosterOnMic) {
        qInfo() << "VLivePanel::sltEnterRoomByPanel Hoster in live";
        showVisitTip(window, QStringLiteral("正在麦上，无法进入其他房间"));
        return true;
    }
    // With roleType 2 the states 1, 3 and 4 block the change. State 2 passes, and closeLiveRoom
    // later leaves that room as a union room.
    const int liveState = live->roomState;
    if (info.bCheckSelfLive && live->roleType == 2 && (liveState == 1 || liveState == 3 || liveState == 4)) {
        qInfo() << "VLivePanel::sltEnterRoomByPanel Anchor in live";
        showVisitTip(window, QStringLiteral("正在开播，无法进入其他房间"));
        return true;
    }
    // With roomType 2 the wanted anchor may already be live in the shown room although the request
    // names another room id, so the anchors are compared as well. An empty anchorId is excluded
    // first, as it would equal an empty liveUserId.
    if (inShownRoom && live->roomType == 2 && !info.anchorId.isEmpty()
        && (live->liveList.contains(info.anchorId) || live->liveUserId == info.anchorId)) {
        qInfo() << "VLivePanel::sltEnterRoomByPanel ignore by anchor same";
        raiseRoomWindow();
        emit live->sigShowToast(kAlreadyInRoom);
        return true;
    }
    // The question appears only if the request asks for it, and after the checks above, so nobody
    // confirms leaving for a room that those would refuse. An answer other than Yes counts as a
    // refusal.
    if (info.bConfirmLeave
        && MyMessageBox::question(window, kVisitTipTitle, QStringLiteral("是否退出当前直播间，前往对方直播间？"),
                                  QString(), QString())
            != QDialogButtonBox::Yes)
        return true;
    // Read after the question has returned, so an entry that began while it was open is noticed
    // too.
    if (live->enteringRoom) {
        qInfo() << "VLivePanel::sltEnterRoomByPanel ignore by reenter";
        raiseRoomWindow();
        emit live->sigShowToast(QStringLiteral("正在打开直播间，不能同时进房"));
        return true;
    }
    return false;
}

QtPromise::QPromise<stChannelDetail> VRoomVisit::afterRoomBase(const stEnterRoom& request,
                                                               const KxServerResponse& reply)
{
    const VProtoBufMessage& msg = liveVettedOrText(reply);
    const QString unionId = msg.stringValue(QStringLiteral("unionId"));
    // A mismatch is only logged. The server's unionId is the one used from here on.
    if (!request.unionId.isEmpty() && request.unionId != unionId)
        qInfo() << "VLivePanel::sltEnterRoomByPanel unionId exception" << request.roomId << request.unionId << unionId;
    return VLiveMgr::getInstance()->getChannelDetail(unionId, request.roomId);
}

// Access rules of the channel, then the pending entry and the close of the
// current room, which starts it.
QtPromise::QPromise<void> VRoomVisit::afterChannelDetail(const stEnterRoom& request, const stChannelDetail& detail)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Result 2 refuses, 3 asks for the password, and other values go straight on. The refusal
    // resolves the promise, so no fail handler of enterRoomByPanel runs and the flag must be
    // cleared here.
    if (detail.result == 2) {
        live->clearEnteringRoom();
        showVisitTip(nullptr, QStringLiteral("管理员设置游客不能访问这个频道,您无法进入"));
        return QtPromise::resolve();
    }
    if (detail.result != 3) {
        // roomPassword is shared between entries; a value left from an earlier dialog must not go
        // along to a room that asks for none.
        live->roomPassword.clear();
        leaveForPendingEntry(request, detail);
        return QtPromise::resolve();
    }
    m_w.password->setRoomId(request.roomId, false);
    return live->runRoomPasswordDialog(m_w.password, request.roomId).then(this, [this, request, detail](int result) {
        // A result below 1 ends the request without an entry. The chain still counts as
        // successful, so the flag is cleared by hand and the current room stays open.
        if (result < 1) {
            VLiveMgr::getInstance()->clearEnteringRoom();
            return;
        }
        leaveForPendingEntry(request, detail);
    });
}

void VRoomVisit::leaveForPendingEntry(const stEnterRoom& request, const stChannelDetail& detail)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    m_host.hideFollowButton();
    qInfo() << "VLivePanel::sltEnterRoomByPanel entering2";
    stPendingEnterRoom& pending = live->pendingEnter;
    // Starts from a blank record, so no field of an earlier pending entry survives.
    pending = stPendingEnterRoom();
    pending.valid = true;
    pending.anchorId = request.anchorId;
    pending.roomId = request.roomId;
    pending.unionId = detail.unionId;
    pending.videoUrl = request.videoUrl;
    pending.bCheckFightRoom = request.bCheckFightRoom;
    // Kept with the entry because roomPassword is wiped whenever an enterRoom chain ends.
    // startPendingEntry writes it back just before the entry starts.
    pending.password = detail.result == 3 ? live->roomPassword : QString();
    pending.source = request.source;
    pending.intoRoomType = request.intoRoomType;
    pending.openUrl = request.webUrl;
    // The own connect type, also while the viewer only applied.
    if (live->ownMicPosition > 0) {
        const QString own = liveOwnId();
        // If the user holds the mic connection it is cut; otherwise only the user's own request is
        // withdrawn. With ownMicPosition 2 and another user in micUserId, the second branch runs.
        // The empty test keeps two empty ids from passing as a match.
        if (!live->micUserId.isEmpty() && live->micUserId == own) {
            live->disconnectMic(live->micUserId, live->micPosition, false, true);
        } else {
            emit live->sigCloseConnectMicBroadCast();
            live->refuseConnectMic(own, live->ownMicPosition, true);
        }
    }
    emit live->sigCloseConnectMicBroadCastFull();
    // Emitted last, since the close may start the pending entry at once when roomState is 0, and
    // the record must be complete by then.
    emit live->sigCloseLiveRoom(true);
}

void VRoomVisit::inputRoomPassword(const QString& password)
{
    VLiveMgr::getInstance()->roomPassword = password;
}

// ---- Closing the current room ----

void VRoomVisit::closeLiveRoom(bool bForce)
{
    m_host.keepVolumes();
    m_host.closePkViewsAndBoxes();
    VLiveMgr* live = VLiveMgr::getInstance();
    // A running recording is ended through the stop signal, and nothing below applies to it.
    // stopPlayback finishes with closeLive(true), and the end of that leave starts a pending
    // entry.
    if (m_w.player && m_w.player->isRunning()) {
        emit live->sigStopPlayback();
        return;
    }
    // States 1 and 2 decide by themselves. For other non-zero states inRoom decides first, then
    // bForce: state 3 outside a room only shows the message when bForce is false, but is left as a
    // union room when it is true. State 0 has nothing to leave.
    const int liveState = live->roomState;
    if (liveState == 1) {
        qInfo() << "退出独立直播间";
        closeLive(false);
    } else if (liveState == 2) {
        qInfo() << "退出公会直播间";
        closeUnionLive();
    } else if (liveState != 0 && live->inRoom) {
        qInfo() << "退出公会直播间——观众端状态的排麦或上播阶段";
        closeUnionLive();
    } else if (liveState != 0 && !bForce) {
        showVisitTip(m_host.roomWindow(), QStringLiteral("请先退出排麦或下播"));
    } else if (liveState != 0) {
        qInfo() << "退出公会直播间——重连后强制退出上麦的公会直播间";
        closeUnionLive();
    } else if (live->pendingEnter.valid) {
        // No leave runs in this case, so afterRoomLeft will not start the entry; it has to happen
        // here.
        startPendingEntry();
    } else {
        live->clearEnteringRoom();
    }
    // The leave started above may still be waiting for its reply at this point.
    if (!vMultiAnchorMgr::instance()->isIdle()) {
        qInfo() << "[MultiMic]"
                << "sltCloseLiveRoom";
        m_host.clearMultiMic();
    }
}

// Starts the entry the live manager holds; it runs once.
void VRoomVisit::startPendingEntry()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The entry is copied and marked invalid before a signal goes out. A directly connected slot
    // runs inside the emit and may close a room or store a new pending entry, which must neither
    // start this one again nor be overwritten.
    const stPendingEnterRoom pending = live->pendingEnter;
    live->pendingEnter.valid = false;
    if (!pending.password.isEmpty())
        live->roomPassword = pending.password;
    const stEnterRoom record = recordOf(pending);
    // A video address makes it a recording, which goes through startPlayback's signal; without one
    // it is a live room.
    if (record.videoUrl.isEmpty())
        emit live->sigEnterRoom(record);
    else
        emit live->sigStartPlayback(record);
}

// Returns while the leave request is still under way. The window goes back to its no-room state in
// afterRoomLeft, so callers must not count on it yet.
void VRoomVisit::closeLive(bool bPlayback)
{
    leaveRoom(false, bPlayback);
}

void VRoomVisit::closeUnionLive()
{
    leaveRoom(true, false);
}

// ---- Unguarded entry ----

void VRoomVisit::enterRoom(const stEnterRoom& info)
{
    // One record shared by the steps of this entry: onRoomEntered writes the server's room, union
    // and video address into it, and onEnterFailed reads it. The request itself stays unchanged
    // beside it.
    auto cells = std::make_shared<stEnterRoom>(info);
    prepareRoomLayout(!info.unionId.isEmpty());
    m_host.clearWebPublic();
    m_host.sltSetLabelLocation(QString());
    m_host.requestConnectMicBoxInfo();
    m_host.advanceRoomGeneration();
    // Read after the advance, so it belongs to this entry. If it is 8 here and a leave or another
    // entry moves it to 9 before the reply, enterResolvedRoom finds 8 against 9 and drops the
    // entered room.
    const int generation = m_host.roomGeneration();
    // A failed anchor lookup ends quietly, while a failure of the entry proper is reported by
    // onEnterFailed.
    VLiveMgr::getInstance()
        ->getLiveRoomLiveUserId(info.roomId, info.unionId)
        .then(this,
              [this, info, cells, generation](const QString& anchorId) {
                  return enterResolvedRoom(info, cells, anchorId, generation);
              })
        .fail([] {})
        .finally([] {
            // The entry has ended, however it went; the password was for it only.
            VLiveMgr* live = VLiveMgr::getInstance();
            // Goes through the singleton and captures nothing, so it also runs when this object no
            // longer exists.
            live->clearEnteringRoom();
            live->roomPassword.clear();
        });
}

QtPromise::QPromise<void> VRoomVisit::enterResolvedRoom(const stEnterRoom& request,
                                                        const std::shared_ptr<stEnterRoom>& cells,
                                                        const QString& anchorId, int generation)
{
    if (!request.anchorId.isEmpty() && anchorId != request.anchorId)
        qInfo() << "VLivePanel::sltEnterRoom anchorId exception" << request.roomId << request.unionId
                << request.anchorId << anchorId;
    // The anchor from the lookup is used even if the request named another; the difference is only
    // logged.
    m_host.setShownRoom(anchorId, request.roomId, request.unionId);
    const bool playback = !request.videoUrl.isEmpty();
    if (playback)
        setRoomDecorationsShown(false);
    m_host.closeOwnVideo();
    // A failure of another type is turned into a KxPromiseError with code -1. That code is not
    // among the silent ones, so the user sees the message.
    return VLiveMgr::getInstance()
        ->enterLive(cells->roomId, cells->unionId, playback, request)
        .then(this,
              [this, request, cells, anchorId, generation](const stEnterRoom& entered) {
                  if (generation == m_host.roomGeneration())
                      onRoomEntered(request, cells, anchorId, entered);
              })
        .fail(this, [this, cells](const KxPromiseError& e) { onEnterFailed(cells, e); })
        .fail(this, [this, cells] { onEnterFailed(cells, KxPromiseError(QStringLiteral("进入房间失败"), -1)); });
}

void VRoomVisit::onRoomEntered(const stEnterRoom& request, const std::shared_ptr<stEnterRoom>& cells,
                               const QString& anchorId, const stEnterRoom& entered)
{
    // An empty roomId in the reply means the requested values stay in force.
    if (!entered.roomId.isEmpty()) {
        cells->roomId = entered.roomId;
        cells->unionId = entered.unionId;
        cells->videoUrl = entered.videoUrl;
    }
    // Decided again from the shared record, since the reply may have replaced the video address.
    const bool playback = !cells->videoUrl.isEmpty();
    refreshRoomData();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->liveRoomId = anchorId;
    // leaveForPendingEntry takes a value above 0 as a mic connection or request to end, so a
    // position from the previous room must not remain.
    live->ownMicPosition = 0;
    bool isSelf = false;
    const QString currentAnchor = live->getCurrentAnchorId(&isSelf);
    if (currentAnchor.isEmpty())
        m_host.clearRoomInfo();
    // finally emits the signal whether or not the user data could be fetched. The id and isSelf
    // are captured by value because this method has returned by then.
    vUserInfoManager::getInstance()->requestUserInfo(currentAnchor).finally([currentAnchor, isSelf] {
        emit VLiveMgr::getInstance()->sigShowUserInfoEx(currentAnchor, isSelf);
    });
    live->getAnchorFightInfo(currentAnchor);
    // This runs on each entry while the window stays the same; without UniqueConnection the slot
    // would run once more per change after every entry. The names are matched at run time, so
    // renaming the slot would not fail the build.
    connect(vUserInfoManager::getInstance(), SIGNAL(sigUserInfoDataChanged(QString, E_DataUpdateType)),
            m_host.roomWindow(), SLOT(sltShowUserInfo(QString)), Qt::UniqueConnection);
    // Undone by disconnectRoomPushes in afterRoomLeft.
    m_host.connectRoomPushes();
    loadRoomData(cells->roomId, anchorId, playback, false);
    m_host.requestConnectMicBoxInfo();
    setPanelStatusInOpenLive(true, playback);
    m_host.refreshWishPool();
    m_host.requestActivityRainInfo();
    if (!request.webUrl.isEmpty())
        emit live->sigOpenBrowser(request.webUrl, true, false);
    m_host.announceRoomEntered(request.bCheckFightRoom);
    if (playback) {
        m_w.playerSlider->show();
        m_w.player->startPlay(cells->videoUrl);
    }
}

// The entry failed: the room is left again and the window shows no room.
void VRoomVisit::onEnterFailed(const std::shared_ptr<stEnterRoom>& cells, const KxPromiseError& e)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The server may already count the user as inside, so the room is left although entering
    // failed. This bypasses leaveRoom, which is why the layout is reset by the lines below.
    live->leaveLiveRoom(!cells->videoUrl.isEmpty());
    emit live->sigResetRoomSearch();
    showNoRoomLayout();
    // Takes back the hiding that enterResolvedRoom did for a recording; for a live room it changes
    // nothing.
    setRoomDecorationsShown(true);
    qInfo() << "连麦进入房间失败" << e.message() << e.code();
    if (!isSilentEntryFailure(e.code()))
        MyMessageBox::information(m_host.roomWindow(), QStringLiteral("错误"), e.message(), false, QString());
}

void VRoomVisit::setRoomDecorationsShown(bool shown)
{
    m_w.roomOptionsButton->setVisible(shown);
    m_w.redPoint->setVisible(shown);
    m_w.atButton->setVisible(shown);
    m_w.bubbleButton->setVisible(shown);
}

// Shows a room without entering it: the layout, the looked-up anchor and the window are set, but
// there is no enterLive, no new generation and no change to the entering flag.
void VRoomVisit::enterRoomResult(const stEnterRoom& info)
{
    prepareRoomLayout(!info.unionId.isEmpty());
    const stEnterRoom record = info;
    VLiveMgr::getInstance()
        ->getLiveRoomLiveUserId(info.roomId, info.unionId)
        .then(this,
              [this, record](const QString& anchorId) {
                  m_host.setShownRoom(anchorId, record.roomId, record.unionId);
                  if (!record.videoUrl.isEmpty())
                      setRoomDecorationsShown(false);
                  raiseRoomWindow();
              })
        .fail([] {});
}

void VRoomVisit::afterEnterRoom(bool bCheckFightRoom)
{
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    if (!me) {
        qInfo() << "登陆用户信息异常";
        return;
    }
    if (!bCheckFightRoom)
        return;
    // The cloak hides the nickname. The result is escaped because the line is inserted as HTML: a
    // name "a<b" becomes "a&lt;b" and cannot break the font tag.
    const QString name = me->isWarriorCloak() ? QStringLiteral("身披勇士斗篷的用户") : me->getNickName();
    m_host.insertPublicChatText(
        QStringLiteral("<font color = #FFFFFF >%1 通过查房来了直播间</font>").arg(name.toHtmlEscaped()), QString());
}

// ---- Playback ----

void VRoomVisit::startPlayback(const stEnterRoom& info)
{
    stEnterRoom record = info;
    // With a known anchor, the room id is derived from it if it is missing or if the request came
    // from a union room. Anchor 5 with room 9 keeps 9 when unionId is empty, but gets the id
    // derived from 5 when unionId is set.
    if (!record.anchorId.isEmpty() && (record.roomId.isEmpty() || !record.unionId.isEmpty()))
        record.roomId = VLiveMgr::toLiveGroupId(record.anchorId);
    // Cleared only after the test above has read it. An empty unionId makes enterRoom lay the
    // window out as a room without a mic list.
    record.unionId.clear();
    enterRoom(record);
}

void VRoomVisit::stopPlayback()
{
    m_w.player->stopPlay();
    m_w.playerSlider->hide();
    m_w.playerSlider->resetTimes();
    // Calls closeLive directly, as closeLiveRoom would choose by player and roomState; true tells
    // the leave request that a recording is being left.
    closeLive(true);
}

// ---- Layout of a room ----

void VRoomVisit::prepareRoomLayout(bool unionRoom)
{
    emit VLiveMgr::getInstance()->sigResetRoomSearch();
    m_w.liveList->setCurrentIndex(unionRoom ? 0 : 1);
    m_w.micList->setVisible(unionRoom);
    m_host.splitChatLater();
}

void VRoomVisit::showNoRoomLayout()
{
    // The same page and mic list as for a union room.
    m_w.liveList->setCurrentIndex(0);
    m_w.micList->show();
    m_host.splitChatLater();
}

void VRoomVisit::raiseRoomWindow()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigHideSearchResult();
    if (live->hideLobbyOnEnter)
        emit live->sigHideAudiencePanel();
    emit live->sigShowAnchorPanel();
}

QString VRoomVisit::getRealRoomId(const QString& roomId)
{
    // The longer prefix must be tested first, or "AU12" would become "U12". As it stands, "AU12",
    // "A12" and "12" all give "12".
    if (roomId.startsWith(QLatin1String("AU")))
        return roomId.mid(2);
    if (roomId.startsWith(QLatin1Char('A')))
        return roomId.mid(1);
    return roomId;
}

// ---- Forced exits ----

void VRoomVisit::roomDisconnect()
{
    // Other states have nothing left here, yet the message below still appears. The leave is
    // started before the box, so it does not wait for the user to close it.
    const int liveState = VLiveMgr::getInstance()->roomState;
    if (liveState == 1)
        closeLive(false);
    else if (liveState == 2)
        closeUnionLive();
    showVisitTip(m_host.roomWindow(), QStringLiteral("连接断开，已强制退出房间"));
}

void VRoomVisit::forceStopRoom(const QString& message)
{
    // Chosen by roomType, not by roomState as in roomDisconnect, so the room is left whatever
    // state the mic or the live is in.
    const int roomType = VLiveMgr::getInstance()->roomType;
    if (roomType == 1) {
        qInfo() << "账号违规，强制退出独立直播间" << message;
        closeLive(false);
    } else if (roomType == 2) {
        qInfo() << "账号违规，强制退出公会直播间" << message;
        closeUnionLive();
    }
    // The server's text, shown as text.
    showVisitTip(m_host.roomWindow(), Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
}
