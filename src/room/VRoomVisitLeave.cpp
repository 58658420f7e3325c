// Leaving the room shown: the own mic cleared, the room left, then the
// window back to no room and a pending entry started; the room and no-room
// statuses; the close with the blind-box task and the forced logout.
#include "VRoomVisit.h"

#include "ActivityCmd.h"
#include "CooldownGiftType.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "QMyButton.h"
#include "vActivityWebResultManager.h"
#include "vBlindBoxTaskPopup.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VHeadStampDataMgr.h"
#include "VImMgr.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "vMultiAnchorMgr.h"
#include "vNewUserList.h"
#include "voteMenu.h"
#include "vPayment.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "vQuickInputMessageWidget.h"
#include "VRoomHost.h"
#include "vRoomInfoManager.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "VWsComm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QtPromise>

namespace {

constexpr int kLeaveTimeoutMs = 5000;

QString leavingUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QString statusRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

void setVisitShown(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* w : widgets) {
        if (w)
            w->setVisible(shown);
    }
}

const QString kClearRedPoint = QStringLiteral("QLabel { background-color: rgba(255, 255, 255, 0%); }");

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
        .fail([] { qInfo() << "VLivePanel leave room timeout or fail"; });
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
    const QString own = leavingUserId();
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
        m_host.clearRoomWebPage();
    }
    if (pending)
        startPendingEntry();
    else
        live->clearEnteringRoom(QStringLiteral("room closed"));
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

// ---- The room and no-room statuses ----

void VRoomVisit::setPanelStatusInOpenLive(bool bAudience, bool bPlayback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    voteMenu::getInstance()->resetVoteInfoRequest();
    m_w.onlineList->setRoom(statusRoomId());
    if (bAudience)
        m_w.closeLiveButton->setText(QStringLiteral("返回房间"));
    else
        emit live->sigGotoMicListTab();
    openLiveAudio();
    m_host.hideGoLivePanels();
    m_w.closeLiveButton->setEnabled(true);
    if (!live->inRoom && live->roomType == 2 && live->roleType != 1)
        m_w.unionLiveButton->show();
    m_host.openMicAvatars(live->roleType == 1 && !bAudience, !bAudience);
    m_host.showRoomBanners();
    const bool noAnchorShown
        = bAudience && live->roomType != 1 && !(live->roomType == 2 && !live->liveUserId.isEmpty());
    for (QWidget* figure : qAsConst(m_w.figures)) {
        if (figure)
            figure->setVisible(!noAnchorShown);
    }
    if (bPlayback)
        setVisitShown({ m_w.gradeButton, m_w.banner }, false);
    VHeadStampDataMgr::getInstance()->clearStamps();
    m_host.locateWidgets();
    m_host.requestHeadLine(statusRoomId());
    prepareQuickInputs();
    m_host.timeoutPkItem();
    m_host.requestRoomAngelInfo();
}

// Public send on, private send off; the audio switches start off.
void VRoomVisit::openLiveAudio()
{
    m_w.sendPublic->setEnabled(true);
    m_w.sendPrivate->setEnabled(false);
    m_w.microPhone->setEnabled(true);
    m_w.soundCatch->setEnabled(true);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    m_w.aec->setChecked(false);
    m_w.ans->setChecked(false);
    m_w.agc->setChecked(false);
    trtc->enableAudioAEC(false);
    trtc->enableAudioANS(false);
    trtc->enableAudioAGC(false);
}

void VRoomVisit::prepareQuickInputs()
{
    const int width = m_w.chatColumn->width();
    for (vQuickInputMessageWidget* quick : { m_w.quickPublic, m_w.quickPrivate }) {
        if (!quick)
            continue;
        quick->loadData(1);
        quick->setMaxWidth(width);
        quick->hide();
    }
}

void VRoomVisit::setPanelStatusInCloseLive()
{
    closeLiveAudio();
    m_host.resetOnlineCount();
    m_w.onlineCount->setText(QStringLiteral("(0)"));
    m_host.clearMicLists();
    vRoomInfoManager::getInstance()->clearAllRoomInfo();
    VLiveMgr::getInstance()->getOnlineUserModel()->clear();
    m_w.talkToPrivate->clear();
    m_w.talkToPrivate->setCurrentIndex(-1);
    resetCloseButton();
    m_host.hideGoLivePanels();
    m_host.clearLiveQueue();
    setVisitShown({ m_w.unionLiveButton, m_w.setMicButton, m_w.addAnchorButton }, false);
    m_host.hideMicAvatars();
    m_host.hideRoomBanners();
    m_host.resetPkMoveItem();
    setVisitShown({ m_w.gradeButton, m_w.tyrantButton, m_w.nobilityButton }, false);
    m_w.redPoint->setStyleSheet(kClearRedPoint);
    setRoomDecorationsShown(true);
    m_host.hideRoomOptionPanel();
    m_host.closeRoomBoxes();
    m_w.onlineList->clear();
    vUserInfoManager::getInstance()->applyPendingWarriorCloak();
    VHeadStampDataMgr::getInstance()->clearStamps();
    m_host.closeRoomEffects();
    m_host.reloadChatPages();
    m_host.setRoomLocation(QString());
}

void VRoomVisit::closeLiveAudio()
{
    m_w.sendPublic->setEnabled(false);
    m_w.sendPrivate->setEnabled(false);
    m_w.soundCatch->setEnabled(false);
    m_w.microPhone->setEnabled(false);
    m_w.soundCatch->setIcon(QIcon(QStringLiteral(":/soundCatch_Closed.png")));
    m_w.microPhone->setIcon(QIcon(QStringLiteral(":/microphone_closed.png")));
    m_w.soundCatch->setIconSize(QSize(25, 25));
    m_w.microPhone->setIconSize(QSize(25, 25));
}

// ---- Closing the window ----

void VRoomVisit::hideQuickInputs()
{
    for (vQuickInputMessageWidget* quick : { m_w.quickPublic, m_w.quickPrivate }) {
        if (quick)
            quick->hide();
    }
}

// The blind-box task may hold the room open once: the first close shows the
// popup when the switch is on, the next one closes.
void VRoomVisit::close()
{
    qInfo() << "VLivePanel::sltClose";
    const bool taskSwitch = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_CLOSE_ROOM_TASK).intValue() == 1;
    m_closePending = false;
    const QPointer<VRoomVisit> self = this;
    ActivityCmd_getTaskRemindInfo(2)
        .timeout(2000)
        .then([self](const KxServerResponse& reply) {
            if (self)
                self->showCloseTask(reply);
        })
        .finally([self, taskSwitch] {
            if (self)
                self->closeAfterTask(taskSwitch);
        })
        .fail([](const KxPromiseError& e) { qInfo() << "error: 获取任务提示信息失败" << e.code() << e.message(); })
        .fail([] { qInfo() << "error: 获取任务提示信息失败"; });
    hideQuickInputs();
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
    closeLiveRoom(true);
    emit live->sigShowAudiencePanel();
    emit live->sigHideAnchorPanel();
    vUserInfoManager::getInstance()->checkSimplePwd().fail([] {});
}

// The session ended elsewhere: leave the room and the media, tell the user,
// then end the program through the event loop, so the settings are written
// and the log is flushed by the normal shutdown.
void VRoomVisit::forceOffLine(const QString& message)
{
    qInfo() << "强制下线" << message;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = statusRoomId();
    if (!roomId.isEmpty())
        live->leaveRoom(roomId).fail([] {});
    m_host.closeOwnVideo();
    kxTRTCController::getInstance()->exitSDKRoom();
    VImMgr::getInstance().logoutIM(false);
    VWsComm::getInstance()->destroy();
    const QPointer<VRoomVisit> self = this;
    MyMessageBox::information(m_host.roomWindow(), QStringLiteral("提示"),
                              Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
    if (self)
        m_host.saveVoiceSettings();
    live->endProcess(0);
}
