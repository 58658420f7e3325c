// Leaving the room shown: the own mic cleared, the room left, then the
// window back to no room and a pending entry started; the close with the
// blind-box task and the forced logout.
#include "VRoomVisit.h"

#include "ActivityCmd.h"
#include "CooldownGiftType.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "vActivityWebResultManager.h"
#include "vBlindBoxTaskPopup.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VImMgr.h"
#include "VLiveConfigIds.h"
#include "VLiveMgr.h"
#include "vMultiAnchorMgr.h"
#include "vPayment.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VRoomHost.h"
#include "vUserInfoManager.h"
#include "VWsComm.h"

#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QtPromise>

namespace {

constexpr int kLeaveTimeoutMs = 5000;

} // namespace

// Both leaves: the mic cleared, the camera closed, the room left. The leave
// continuation runs once whatever the request does, after 5 s at the latest.
void VRoomVisit::leaveRoom(bool unionRoom, bool bPlayback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const bool wasInRoom = live->inRoom;
    m_host.closeRoomPopups();
    if (wasInRoom)
        closeUnionLiveWidgetsEx();
    else
        closeUnionLiveWidgets();
    emit live->sigResetRoomSearch();
    m_host.closeOwnVideo();
    m_host.advanceRoomGeneration();
    live->leaveLiveRoom(bPlayback)
        .timeout(kLeaveTimeoutMs)
        .finally([self = QPointer<VRoomVisit>(this), unionRoom, wasInRoom] {
            if (self)
                self->afterRoomLeft(unionRoom, wasInRoom);
        })
        .fail([] {});
}

void VRoomVisit::closeUnionLiveWidgets()
{
    clearOwnMic(false);
}

void VRoomVisit::closeUnionLiveWidgetsEx()
{
    clearOwnMic(true);
}

// onlyOwn: only the user's own mic connection and request are ended (the
// user watched another anchor's room); otherwise every request is refused.
void VRoomVisit::clearOwnMic(bool onlyOwn)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString own = liveOwnId();
    const QString micUser = live->micUserId;
    if (!micUser.isEmpty() && (!onlyOwn || micUser == own))
        live->disconnectMic(micUser, live->micPosition, false, true).fail([] {});
    m_host.hideMicAvatars();
    const QVector<MicListEntry> entries = live->getMicUserIds();
    for (const MicListEntry& entry : entries) {
        if (entry.userId.isEmpty() || entry.userId == micUser)
            continue;
        if (!onlyOwn || entry.userId == own)
            live->refuseConnectMic(entry.userId, entry.micType, false);
    }
    m_host.clearMicLists();
}

void VRoomVisit::resetCloseButton()
{
    m_w.closeLiveButton->hide();
    m_w.closeLiveButton->setText(QStringLiteral("退出房间"));
}

void VRoomVisit::afterRoomLeft(bool unionRoom, bool wasInRoom)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    m_host.disconnectRoomPushes();
    // What the room's pushes opened while the leave ran goes too.
    m_host.closeRoomPopups();
    m_host.setShownRoom(QString(), QString(), QString());
    if (!unionRoom)
        resetCloseButton();
    if (!unionRoom || live->fightData.state > 0)
        closePkOfRoom(wasInRoom);
    if (!unionRoom)
        setPanelStatusInCloseLive();
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownFreeGift, QString());
    m_host.refillCameraList();
    if (!unionRoom) {
        m_host.closeGuardPopups();
        m_host.hideMicAvatars();
        m_host.clearMicLists();
    }
    m_host.clearRoomChat(!unionRoom);
    m_host.resetRoomRenders(wasInRoom);
    if (unionRoom) {
        m_host.closeGuardPopups();
        m_host.clearTalent();
    }
    m_host.resetRoomWidgets();
    if (unionRoom)
        setPanelStatusInCloseLive();
    const bool pending = live->pendingEnter.valid;
    if (!pending)
        showNoRoomLayout();
    if (wasInRoom) {
        m_host.clearRoomInfo();
        m_host.clearWebPublic();
    }
    if (pending)
        startPendingEntry();
    else
        live->clearEnteringRoom();
    live->pendingEnter.valid = false;
}

void VRoomVisit::closePkOfRoom(bool wasInRoom)
{
    if (!wasInRoom)
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigClosepkAllWidget();
    emit live->sigEndPKVideo();
    m_host.closePkOfRoom();
}

// ---- Closing the window ----

// The blind-box task may hold the room open once: the first close shows the
// popup when the switch is on, the next one closes.
void VRoomVisit::close()
{
    const bool taskSwitch = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_CLOSE_ROOM_TASK).intValue() == 1;
    m_closePending = false;
    const QPointer<VRoomVisit> self = this;
    ActivityCmd_getTaskRemindInfo(2)
        .timeout(2000)
        .then([self](const KxServerResponse& reply) {
            if (self)
                self->showCloseTask(reply);
        })
        .fail([] { qInfo() << "error: 获取任务提示信息失败"; })
        .finally([self, taskSwitch] {
            if (self)
                self->closeAfterTask(taskSwitch);
        });
    if (!vMultiAnchorMgr::instance()->isIdle())
        m_host.clearMultiMic();
}

// A refusal shows no reminder: it goes on as the failure.
void VRoomVisit::showCloseTask(const KxServerResponse& reply)
{
    if (reply.code != 1)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    if (!reply.pbMsg) {
        qInfo() << "error: getTaskRemindInfo pbMsg is null";
        return;
    }
    vBlindBoxTaskPopup* popup = m_host.blindBoxTaskPopup();
    if (!popup)
        return;
    if (popup->isVisible()) {
        m_closePending = false;
        return;
    }
    const VProtoBufMessage& msg = *reply.pbMsg;
    popup->showTaskInfo(msg.stringValue(QStringLiteral("activityUrl")),
                        static_cast<int>(msg.intValue(QStringLiteral("finishCount"))),
                        static_cast<int>(msg.intValue(QStringLiteral("unFinishCount"))),
                        static_cast<int>(msg.intValue(QStringLiteral("starDiamondCount"))));
    popup->show();
    popup->raise();
    m_closePending = true;
}

void VRoomVisit::closeAfterTask(bool taskSwitch)
{
    if (m_closePending && taskSwitch)
        return;
    m_closePending = false;
    if (vBlindBoxTaskPopup* popup = m_host.blindBoxTaskPopup())
        popup->hide();
    if (QWidget* noble = vGlobalWidgetManager::getInstance()->getNobleMainWidget())
        noble->close();
    vPayment::getInstance()->close();
    m_host.closeRoomPopups();
    vActivityWebResultManager::getInstance()->closeBrowser();
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->enteringRoom) {
        qInfo() << "VLivePanel::sltClose ignore by entering";
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("正在打开直播间，请稍后再试"), false);
        return;
    }
    // The room closes: its phrase row goes (a reminder that holds it open keeps it).
    m_host.hideQuickInputs();
    closeLiveRoom(true);
    emit live->sigShowAudiencePanel();
    emit live->sigHideAnchorPanel();
    vUserInfoManager::getInstance()->checkSimplePwd().fail([] {});
}

// The session ended elsewhere: leave the room and the media, tell the user,
// then end the program through the event loop, so the log is flushed by the
// normal shutdown.
void VRoomVisit::forceOffLine(const QString& message)
{
    qInfo() << "强制下线" << message;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = shownRoomId();
    if (!roomId.isEmpty())
        live->leaveRoom(roomId).fail([] {});
    m_host.closeOwnVideo();
    kxTRTCController::getInstance()->exitSDKRoom();
    VImMgr::getInstance().logoutIM(false);
    VWsComm::getInstance()->destroy();
    MyMessageBox::information(m_host.roomWindow(), QStringLiteral("提示"),
                              Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
    live->endProcessAtOnce(0);
}
