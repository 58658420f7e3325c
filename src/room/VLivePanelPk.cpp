#include "VLivePanel.h"

#include "kxTRTCController.h"
#include "PKLevelInfo.h"
#include "stFightData.h"
#include "ui_VLivePanel.h"
#include "VCameraLoadingWidget.h"
#include "VConnMicUserAvatars.h"
#include "VideoRender.h"
#include "VLiveMgr.h"
#include "VOpenLiveOptions.h"
#include "VPKActionBar.h"
#include "VRandomMatching.h"
#include "VRoomPk.h"
#include "vSignalsMgr.h"
#include "VWaitpkResponse.h"

#include <QPushButton>
#include <QtPromise>

// The room window's PK members: their bodies live in the PK part; what needs
// the live manager is wired here.

QWidget* VLivePanel::cameraContainer() const
{
    return ui.widget_cameraContainer;
}
QWidget* VLivePanel::midColumn() const
{
    return ui.widget_mid;
}
QWidget* VLivePanel::pkLevelWidget() const
{
    return ui.widget_pkLevel;
}

// sigCloseLiveRoom is connected once with the room entry's connections.
void VLivePanel::initPk()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomPk* pk = m_pk.get();
    connect(live, &VLiveMgr::sigChangePkLevelInfo, this, &VLivePanel::sltChangePkLevelInfo);
    pk->initPk();
    connect(live, &VLiveMgr::sigUpdatePeerVoice, pk->pkActionBar(), &VPKActionBar::sltUpdatePeerVoice);
    connect(live, &VLiveMgr::sigShowRandomMatchingWidgetForAudience, pk->pkRandomMatching(),
            [pk](int waitFightDuration, bool bFailWait, bool bOther) {
                pk->showRandomMatching(waitFightDuration, bFailWait, bOther);
            });
    connect(live, &VLiveMgr::sigShowRandomMatchingResponseForAudience, pk->pkRandomMatching(),
            [pk](bool bFail, bool bOther) { pk->showRandomMatchingResponse(bFail, bOther); });
    connect(live, &VLiveMgr::sigShowWaitResponseWidgetForAudience, pk->pkWaitResponse(),
            [pk](int waitFightDuration, int flag, const VFightInvite& fightInvite, bool bOther) {
                pk->showWaitResponse(waitFightDuration, flag, fightInvite, bOther);
            });
    connect(live, &VLiveMgr::sigChangeWaitResponseWidgetForAudience, pk->pkWaitResponse(),
            &VWaitpkResponse::changeWaitResponse);
    connect(live, &VLiveMgr::sigStartPKVideo, this, &VLivePanel::sltStartPKVideo);
    connect(live, &VLiveMgr::sigEndPKVideo, this, &VLivePanel::sltEndPKVideo);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    connect(trtc, &kxTRTCController::sigConnectOtherRoom, this, &VLivePanel::sltConnectOtherRoom);
    connect(trtc, &kxTRTCController::sigDisconnectOtherRoom, this, &VLivePanel::sltDisconnectOtherRoom);
    connect(live, &VLiveMgr::sigSetPanelStatusInClosePk, this, [this] { sltSetPanelStatusInClosePk(false); });
    connect(live, &VLiveMgr::sigClosepkAllWidget, pk, &VRoomPk::closeAllPkWidgets);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigFinallyTenS, this, &VLivePanel::sltFinallyTenS);
}

void VLivePanel::initPkMoveItem()
{
    m_pk->initPkMoveItem();
}

void VLivePanel::setPkVideoShown(bool shown)
{
    m_pk->setPkVideoShown(shown);
}
bool VLivePanel::pkVideoShown() const
{
    return m_pk->pkVideoShown();
}
void VLivePanel::locatePkWidgets(QWidget* cam)
{
    m_pk->locatePkWidgets(cam);
}
void VLivePanel::updatePkState(bool force)
{
    m_pk->updatePkState(force);
}

void VLivePanel::sltPkCheck()
{
    m_pk->sltPkCheck();
}

// A PK takes the stage: whoever is on the mic leaves it, the applicants are refused.
void VLivePanel::sltSetPanelStatusPreStartPk()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString micUser = live->micUserId;
    if (!micUser.isEmpty())
        live->disconnectMic(micUser, live->micPosition, true, false).fail(this, [] {});
    m_connMicAvatars->clearMicUser();
    for (const MicListEntry& entry : QVector<MicListEntry>(live->getMicUserIds())) {
        if (!entry.userId.isEmpty() && entry.userId != micUser)
            live->refuseConnectMic(entry.userId, entry.micType, false);
    }
    clearMicRows();
}

void VLivePanel::sltSetPanelStatusInStartPk()
{
    sltSetPanelStatusPreStartPk();
    VLiveMgr* live = VLiveMgr::getInstance();
    m_pk->closeVisibleKillResult();
    if (!live->inRoom)
        m_closeLiveButton->hide();
    m_openLiveOptions->hide();
    emit live->sigStartPKVideo();
}

void VLivePanel::sltSetPanelStatusInClosePk(bool)
{
    m_pk->sltSetPanelStatusInClosePk();
}
void VLivePanel::startPkPanel()
{
    sltSetPanelStatusInStartPk();
}
void VLivePanel::closePkPanelNow()
{
    sltSetPanelStatusInClosePk(false);
}

void VLivePanel::sltStartPKVideo()
{
    if (!m_pk->startPkVideo())
        return;
    if (m_subRenders[0]->isIdle())
        m_cameraLoading->show();
    locateWidgets();
    ui.widget_cameraContainer->repaint();
}

void VLivePanel::sltEndPKVideo()
{
    if (!m_pk->endPkVideo())
        return;
    fitVideoWidth();
    m_subRenders[0]->hide();
    m_cameraLoading->hide();
    m_pk->leaveOtherRoom();
    locateWidgets();
}

// The single video again: the main render over the whole width, the second
// area at half of it, the loading placeholder gone.
void VLivePanel::fitVideoWidth()
{
    QWidget* cam = ui.widget_cameraContainer;
    m_mainRender->resize(cam->width(), m_mainRender->height());
    m_mainRender->setMaximumWidth(QWIDGETSIZE_MAX);
    m_subRenders[0]->setFixedSize(cam->width() / 2, m_mainRender->height());
    m_cameraLoading->setFixedSize(0, 0);
}

void VLivePanel::sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg)
{
    m_pk->sltConnectOtherRoom(userId, errCode, errMsg);
}
void VLivePanel::sltDisconnectOtherRoom(int errCode, const QString& errMsg)
{
    m_pk->sltDisconnectOtherRoom(errCode, errMsg);
}
void VLivePanel::sltPKResultStopForPunishment()
{
    m_pk->sltPKResultStopForPunishment();
}
void VLivePanel::sltFinallyTenS()
{
    m_pk->sltFinallyTenS();
}
void VLivePanel::sltChangePkLevelInfo(const PKLevelInfo& info)
{
    m_pk->setPkLevel(info.fightMonthLevel);
}
void VLivePanel::handlePkPropMessageBroadcast(VProtoMsgPtr pbMsg)
{
    m_pk->handlePkPropMessageBroadcast(pbMsg);
}
bool VLivePanel::getPkLevelSwitch() const
{
    return VRoomPk::getPkLevelSwitch();
}
void VLivePanel::requestAnnualPkInfos()
{
    sltTimeoutPkItem();
}

void VLivePanel::sltAdjustPkLevel(bool shown)
{
    m_pk->sltAdjustPkLevel(shown);
}
void VLivePanel::sltSetPkWarn(bool bStop, bool bMainOrSub)
{
    m_pk->sltSetPkWarn(bStop, bMainOrSub);
}
void VLivePanel::sltpkKillRemindTips(bool isHide)
{
    m_pk->sltpkKillRemindTips(isHide);
}
void VLivePanel::sltSubRenderCheckPK()
{
    m_pk->sltSubRenderCheckPK();
}
void VLivePanel::sltTimeoutPkItem()
{
    m_pk->sltTimeoutPkItem();
}
void VLivePanel::sltPrankPanelPushButton()
{
    m_pk->sltPrankPanelPushButton();
}
void VLivePanel::sltPrankPeer(const QString& peerId, bool isPeak)
{
    m_pk->sltPrankPeer(peerId, isPeak);
}
void VLivePanel::sltSendOrRecvPrankMenu(const QJsonObject& json)
{
    m_pk->sltSendOrRecvPrankMenu(json);
}
void VLivePanel::sltSelectedPrankItem(const QJsonObject& json, const QString& content)
{
    m_pk->sltSelectedPrankItem(json, content);
}
void VLivePanel::sltPrankMenuOpen(const QString& userId)
{
    m_pk->sltPrankMenuOpen(userId);
}
void VLivePanel::sltOpenPeakPkMenu(const QString& userId)
{
    m_pk->sltOpenPeakPkMenu(userId);
}

// The prank list of an anchor; the menu opens while the same room is shown.
void VLivePanel::requestPrankMenu(const QString& targetId, bool peer)
{
    VRoomPk* pk = m_pk.get();
    const int generation = roomGeneration();
    VLiveMgr::getInstance()->getPrankList(targetId, 1).then(pk, [pk, generation, targetId, peer] {
        pk->showPrankMenu(generation, targetId, peer);
    });
}

// The push table names these; each hands its push to the part.
#define CV_PANEL_PK_PUSH(handler)                                                                                      \
    void VLivePanel::handler(VProtoMsgPtr pbMsg)                                                                       \
    {                                                                                                                  \
        m_pk->handler(pbMsg);                                                                                          \
    }

CV_PANEL_PK_PUSH(onInviteActionBroadcast)
CV_PANEL_PK_PUSH(onFightRandomFailBroadcast)
CV_PANEL_PK_PUSH(onFightSpecialBroadcast)
CV_PANEL_PK_PUSH(onFightRankInfo)
CV_PANEL_PK_PUSH(onFightWinInfoBroadcast)
CV_PANEL_PK_PUSH(onFleeFightBroadcast)
CV_PANEL_PK_PUSH(onFightHeartBeatBroadcast)
CV_PANEL_PK_PUSH(onPkPropUseBroadcast)
CV_PANEL_PK_PUSH(onLivePkBoxInfo)
CV_PANEL_PK_PUSH(onLiveOpenPkBoxResult)
CV_PANEL_PK_PUSH(onPkPropMessageBroadcast)
CV_PANEL_PK_PUSH(onChoosePeakedPkPrankBroadcast)
CV_PANEL_PK_PUSH(onPrankCardBroadcast)
CV_PANEL_PK_PUSH(onAnnualPKInfos)

#undef CV_PANEL_PK_PUSH
