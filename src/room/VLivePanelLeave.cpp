// Leaving the room the window shows: the own mic cleared, the room left,
// then the window back to no room and a pending entry started.
#include "VLivePanel.h"

#include "CooldownGiftType.h"
#include "kxTRTCController.h"
#include "QMyButton.h"
#include "ui_VLivePanel.h"
#include "vAnnualBoxResult.h"
#include "vBanTips.h"
#include "vBonusCheckWidget.h"
#include "vBonusCheckWidgetTigger.h"
#include "VCameraLoadingWidget.h"
#include "VChatList.h"
#include "VConnMicUserAvatars.h"
#include "vCraouselWidgetMgr.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VideoRender.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VMoveAnimation.h"
#include "VPanelChildren.h"
#include "vRedEnvelopeExplain.h"
#include "VRoomActivities.h"
#include "VRoomChat.h"
#include "VRoomEntrance.h"
#include "VRoomHeader.h"
#include "VRoomMic.h"
#include "VRoomOptionPanel.h"
#include "VRoomPk.h"
#include "VScrollAnimation.h"
#include "vSendBonusWidget.h"
#include "VTalentBroadCast.h"
#include "vUserListModel.h"
#include "VUserMicListWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtPromise>

namespace {

constexpr int kLeaveTimeoutMs = 5000;

QString leavingUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

} // namespace

// Both leaves: the mic cleared, the camera closed, the room left. The leave
// continuation runs once whatever the request does, after 5 s at the latest.
void VLivePanel::leaveRoom(bool unionRoom, bool bPlayback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Taken before anything is closed, because the steps after the answer need the state in which
    // the room was left, and live->inRoom may have changed by then.
    const bool wasInRoom = live->inRoom;
    closeRoomPopups();
    // In a room being watched only the user's own mic is ended; otherwise the connection and all
    // waiting requests are.
    if (wasInRoom)
        closeUnionLiveWidgetsEx();
    else
        closeUnionLiveWidgets();
    emit live->sigResetRoomSearch();
    closeOwnVideo();
    // Raised before the request goes out, so work that remembered the earlier number can tell that
    // the room has changed.
    ++m_roomGeneration;
    // A late answer becomes a rejection through timeout. The finally step runs on success and on
    // rejection and passes a rejection on to fail, which logs it. The window may be gone by then,
    // hence the QPointer.
    live->leaveLiveRoom(bPlayback)
        .timeout(kLeaveTimeoutMs)
        .finally([self = QPointer<VLivePanel>(this), unionRoom, wasInRoom] {
            if (self)
                self->afterRoomLeft(unionRoom, wasInRoom);
        })
        .fail([] { qInfo() << "VLivePanel leave room timeout or fail"; });
}

// The windows the room opened go with it: nothing of the room left stays
// over the lobby.
void VLivePanel::closeRoomPopups()
{
    closeShownWidgets({ m_sendBonus.get(), m_bonusCheck.get(), m_bonusCheckTigger.get(), m_annualBoxResult.get(),
                        m_redEnvelopeExplain });
    m_header->closeGuardPopups();
    m_activities->closePopups();
}

void VLivePanel::closeOwnVideo()
{
    kxTRTCController::getInstance()->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
}

void VLivePanel::closeUnionLiveWidgets()
{
    clearOwnMic(false);
}

void VLivePanel::closeUnionLiveWidgetsEx()
{
    clearOwnMic(true);
}

// onlyOwn: only the user's own mic connection and request are ended (the
// user watched another anchor's room); otherwise every request is refused.
void VLivePanel::clearOwnMic(bool onlyOwn)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString own = leavingUserId();
    const QString micUser = live->micUserId;
    // A rejected request is swallowed on purpose: leaving goes on whether or not the disconnect
    // succeeds.
    if (!micUser.isEmpty() && (!onlyOwn || micUser == own))
        live->disconnectMic(micUser, live->micPosition, false, true).fail([] {});
    m_connMicAvatars->clear();
    m_connMicAvatars->hide();
    // The loop runs over its own copy, so a refusal that changes the manager's list cannot disturb
    // it.
    const QVector<MicListEntry> entries = live->getMicUserIds();
    for (const MicListEntry& entry : entries) {
        // The connected user was dealt with above. With onlyOwn, own id 7, user 5 connected and 7
        // and 9 waiting, user 5 stays connected, the request of 7 is ended and that of 9 is left
        // alone.
        if (entry.userId.isEmpty() || entry.userId == micUser)
            continue;
        if (!onlyOwn || entry.userId == own)
            live->refuseConnectMic(entry.userId, entry.micType, false);
    }
    clearMicLists();
}

void VLivePanel::clearMicLists()
{
    m_mic->clearMicRows();
}

void VLivePanel::afterRoomLeft(bool unionRoom, bool wasInRoom)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The pushes go first, so that none of them fills the ids, chat or widgets again while they
    // are being cleared.
    disconnectRoomPushes();
    m_anchorId.clear();
    m_roomId.clear();
    m_unionId.clear();
    if (!unionRoom) {
        m_closeLiveButton->hide();
        m_closeLiveButton->setText(QStringLiteral("退出房间"));
    }
    // For a union room this runs only while a fight is on. Otherwise it is called regardless, and
    // closePkOfRoom itself returns when the user was not in a room.
    if (!unionRoom || live->fightData.state > 0)
        closePkOfRoom(wasInRoom);
    // A plain room passes true after an own live and false after a watched room. A union room gets
    // its call further down, once the widgets have been reset.
    if (!unionRoom)
        sltSetPanelStatusInCloseLive(!wasInRoom);
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownFreeGift, QString());
    fillCameraList();
    if (!unionRoom) {
        m_header->closeGuardPopups();
        m_connMicAvatars->clear();
        m_connMicAvatars->hide();
        clearMicLists();
    }
    clearRoomChat(!unionRoom);
    resetRoomRenders(wasInRoom);
    if (unionRoom) {
        m_header->closeGuardPopups();
        m_talentBroadcast->clearTalent();
    }
    resetRoomWidgets();
    if (unionRoom)
        sltSetPanelStatusInCloseLive(false);
    // With another room waiting, the switch back to the first list page is skipped, so the lobby
    // does not appear between two rooms.
    const bool pending = live->pendingEnter.valid;
    if (!pending) {
        ui.stackedWidget_liveList->setCurrentIndex(0);
        ui.widget_micList->show();
        emit ui.widget_liveRoomChat->sigSplitterLater();
    }
    if (wasInRoom) {
        clearRoomInfo();
        clearWebPublic();
    }
    // Comes after the whole cleanup: an entry started earlier would have its new content cleared
    // by the steps above.
    if (pending)
        startPendingEntry();
    else
        live->clearEnteringRoom(QStringLiteral("room closed"));
    // Cleared after startPendingEntry has had the entry, so one request starts one entry.
    live->pendingEnter.valid = false;
}

void VLivePanel::closePkOfRoom(bool wasInRoom)
{
    if (!wasInRoom)
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigClosepkAllWidget();
    emit live->sigEndPKVideo();
    m_pk->closePkOfRoom();
}

void VLivePanel::clearRoomChat(bool withCarousel)
{
    clearPublicChat();
    VChatList* chat = ui.widget_liveRoomChat;
    chat->sltRemoveRedPoint();
    VLiveMgr::getInstance()->getOnlineUserModel()->clear();
    chat->talkToComboPrivate()->clear();
    chat->talkToComboPrivate()->setCurrentIndex(-1);
    // The caller asks for this only outside union rooms; leaving a union room keeps the carousel's
    // page.
    if (withCarousel && m_carousel)
        m_carousel->clearPage();
}

// The users shown by the main and the second render go; the main render
// takes the whole width again.
void VLivePanel::resetRoomRenders(bool wasInRoom)
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    for (VideoRender* render : { m_mainRender, m_subRenders[0] }) {
        if (render->isIdle())
            continue;
        // The id is copied before clearRender drops it, since closing the remote camera needs it
        // afterwards.
        const QString userId = render->userId();
        render->clearRender();
        if (wasInRoom && !userId.isEmpty())
            trtc->closeRemoteCamera(userId);
    }
    m_subRenders[0]->hide();
    m_cameraLoading->hide();
    m_subCameraLoading->hide();
    // Has to be off before resetRoomWidgets runs the layout; otherwise locateVideoHalves would cut
    // the main render to half again.
    VLiveMgr::getInstance()->connectMicVideo = false;
    m_mic->clearStreamFlags();
    QWidget* cam = ui.widget_cameraContainer;
    // A split leaves the maximum at half the width, which would clip the resize, so the bound is
    // lifted first. A container 1280 wide gives the main render 1280 and the second one 640.
    m_mainRender->setMaximumWidth(QWIDGETSIZE_MAX);
    m_mainRender->resize(cam->width(), m_mainRender->height());
    m_subRenders[0]->setFixedSize(cam->width() / 2, m_mainRender->height());
    m_cameraLoading->setFixedSize(0, 0);
}

// Banners, effect queues and the room's list buttons of the room left.
void VLivePanel::resetRoomWidgets()
{
    emit VLiveMgr::getInstance()->sigClosePKSomeWidget();
    ui.widget_banner->hide();
    m_header->liveGradeButton()->hide();
    m_scrollBanner->clearBanner();
    m_moveBanner->clearQueue();
    m_chat->clearTextEffects();
    m_header->tyrantButton()->hide();
    m_header->nobilityButton()->hide();
    ui.label_setRedPoint->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(255, 255, 255, 0%); }"));
    if (m_roomOptionPanel)
        m_roomOptionPanel->hide();
    m_entrance->clearEntranceLanes();
    // Runs after the renders and widgets are hidden, because the layout depends on what is
    // visible.
    locateWidgets();
    const QPointer<VideoRender> render = m_mainRender;
    // The window as context cancels the timer when it goes, and the QPointer covers a render
    // deleted on its own.
    QTimer::singleShot(10, this, [render] {
        if (render)
            render->update();
    });
}
