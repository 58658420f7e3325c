#include "VLivePanel.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "MultiMicGameInfo.h"
#include "ui_VLivePanel.h"
#include "VCameraLoadingWidget.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VLiveMgr.h"
#include "vMultiAnchorMgr.h"
#include "VOpenLiveOptions.h"
#include "VRoomMultiMic.h"
#include "VRoomPk.h"

#include <QDebug>

// The room window's joined-rooms and multi-anchor members: the live manager's
// side stays here, the widgets and their state live in the part.

void VLivePanel::initEvenWheat()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomMultiMic* part = m_multiMic.get();
    part->initEvenWheat(ui.widget_liveRoomChat, jointVideoWidget());
    connect(live, &VLiveMgr::sigEvenWheatShowRandomMatchingWidgetForAudience, part, &VRoomMultiMic::showRandomMatching);
    connect(live, &VLiveMgr::sigEvenWheatShowRandomMatchingResponseForAudience, part,
            &VRoomMultiMic::showRandomMatchingResponse);
    connect(live, &VLiveMgr::sigEvenWheatShowWaitResponseWidgetForAudience, part, &VRoomMultiMic::showWaitResponse);
    connect(part, &VRoomMultiMic::sigEvenWheatExpired, this, [] {
        VLiveMgr* mgr = VLiveMgr::getInstance();
        if (!mgr->inRoom)
            mgr->exitConnectMic().fail([] { qInfo() << "sltEvenWheatCheck exitConnectMic fail"; });
        emit mgr->sigCloseEvenWheatAllWidget();
        emit mgr->sigSetPanelStatusInCloseEvenWheat();
    });
    connect(live, &VLiveMgr::sigSetPanelStatusInStartEvenWheat, this, &VLivePanel::sltSetPanelStatusInStartEvenWheat);
    connect(live, &VLiveMgr::sigStartEvenWheatVideo, this, &VLivePanel::sltStartEvenWheatVideo);
    connect(live, &VLiveMgr::sigEndEvenWheatVideo, this, &VLivePanel::sltEndEvenWheatVideo);
    connect(live, &VLiveMgr::sigSetPanelStatusInCloseEvenWheat, this,
            [this] { sltSetPanelStatusInCloseEvenWheat(false); });
    connect(live, &VLiveMgr::sigCloseEvenWheatAllWidget, part, &VRoomMultiMic::closeEvenWheatAllWidget);
}

void VLivePanel::sltEvenWheatCheck()
{
    m_multiMic->sltEvenWheatCheck();
}
void VLivePanel::updateEvenWheatTimerLabByJointWidget()
{
    m_multiMic->updateEvenWheatTimerLabByJointWidget();
}

// A joined connection takes the mic queue's place as a PK does.
void VLivePanel::sltSetPanelStatusPreStartEvenWheat()
{
    sltSetPanelStatusPreStartPk();
}

void VLivePanel::sltSetPanelStatusInStartEvenWheat()
{
    sltSetPanelStatusPreStartEvenWheat();
    VLiveMgr* live = VLiveMgr::getInstance();
    m_pk->closeVisibleKillResult();
    if (!live->inRoom)
        m_closeLiveButton->hide();
    m_openLiveOptions->hide();
    emit live->sigStartEvenWheatVideo();
}

void VLivePanel::startEvenWheatPanel()
{
    sltSetPanelStatusInStartEvenWheat();
}

void VLivePanel::sltSetPanelStatusInCloseEvenWheat(bool bMustIsAudience)
{
    Q_UNUSED(bMustIsAudience)
    m_multiMic->stopEvenWheatWatch();
    emit VLiveMgr::getInstance()->sigEndEvenWheatVideo();
    locateWidgets();
}

void VLivePanel::sltStartEvenWheatVideo()
{
    VLiveMgr::getInstance()->isInEvenWheatVideo = true;
    if (m_multiMic->evenWheatVideoShown())
        return;
    m_multiMic->setEvenWheatVideoShown(true);
    kxTRTCController::getInstance()->setLocalFillMode(true);
    if (m_subRenders[0]->isIdle())
        m_cameraLoading->show();
    locateWidgets();
    ui.widget_cameraContainer->repaint();
}

void VLivePanel::sltEndEvenWheatVideo()
{
    VLiveMgr::getInstance()->isInEvenWheatVideo = false;
    if (!m_multiMic->evenWheatVideoShown())
        return;
    m_multiMic->setEvenWheatVideoShown(false);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setLocalFillMode(false);
    QWidget* cam = ui.widget_cameraContainer;
    m_mainRender->setMaximumWidth(QWIDGETSIZE_MAX);
    m_mainRender->resize(cam->width(), m_mainRender->height());
    m_subRenders[0]->hide();
    m_cameraLoading->hide();
    trtc->disconnectOtherSDKRoom();
    m_multiMic->setEvenWheatPeer(QString(), QString());
    locateWidgets();
}

// The box of the room's joined connection; a reply for a room left since is dropped.
void VLivePanel::requestConnectMicBoxInfo()
{
    const int generation = m_roomGeneration;
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    ActivityCmd_getConnectMicBoxInfo(roomId)
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  if (generation != m_roomGeneration || reply.code != KxResultCode::Success)
                      return;
                  VLiveMgr* live = VLiveMgr::getInstance();
                  if (reply.pbMsg) {
                      m_multiMic->onBoxInfo(true);
                      jointVideoWidgetUpdate(reply.pbMsg, false);
                      updateEvenWheatTimerLabByJointWidget();
                  } else {
                      m_multiMic->onBoxInfo(false);
                      emit live->sigCloseEvenWheatAllWidget();
                      emit live->sigEndEvenWheatVideo();
                  }
                  locateWidgets();
              })
        .fail([] {});
}

void VLivePanel::initMultiAnchor()
{
    m_multiMic->initMultiAnchor({ m_mainRender, m_subRenders[0], m_subRenders[1] }, this);
    connect(vMultiAnchorMgr::instance(), &vMultiAnchorMgr::sigMsgToPubChat, this, &VLivePanel::insertPublicChat);
}

void VLivePanel::clearMultiMic()
{
    m_multiMic->clearMultiMic();
}
void VLivePanel::sltTimeoutBoom()
{
    m_multiMic->sltTimeoutBoom();
}
void VLivePanel::updateBoomCountText()
{
    m_multiMic->updateBoomCountText();
}

void VLivePanel::handleMultiConnectMicDrumFlowerBoomBroadcast(const MultiMicBoomInfo& info)
{
    m_multiMic->handleMultiConnectMicDrumFlowerBoomBroadcast(info);
}

MultiMicGameInfo VLivePanel::parseMultiMicGameInfo(VProtoMsgPtr pbMsg)
{
    return VRoomMultiMic::parseMultiMicGameInfo(pbMsg);
}

void VLivePanel::locateEvenWheatWidgets(QWidget* cam)
{
    m_multiMic->locateEvenWheatWidgets(cam);
}
void VLivePanel::locateMultiAnchorWidgets()
{
    m_multiMic->locateMultiAnchorWidgets(ui.widget_cameraContainer);
}
