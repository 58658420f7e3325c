// The room window's members of the PK, mic, multi-mic, gift and activity parts:
// forwards to the parts, and the live manager's side that the parts cannot reach.
#include "VLivePanel.h"

#include "ActivityCmd.h"
#include "EnterEffectInfo.h"
#include "FlashEffectItem.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "MultiMicGameInfo.h"
#include "PKLevelInfo.h"
#include "SendGiftBroadCast.h"
#include "SendStampBroadCast.h"
#include "stFightData.h"
#include "stHeadStampBroadcast.h"
#include "ui_VLivePanel.h"
#include "vAnnualBox.h"
#include "VBannerScrollWidget.h"
#include "vBonusBox.h"
#include "VConnMicUserAvatars.h"
#include "vFlashManager.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VLiveConfigIds.h"
#include "VLiveMgr.h"
#include "VLivePanelPushForward.h"
#include "vMultiAnchorMgr.h"
#include "vNewUserList.h"
#include "VOpenLiveOptions.h"
#include "VPKActionBar.h"
#include "VRandomMatching.h"
#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomGifts.h"
#include "VRoomMic.h"
#include "VRoomMultiMic.h"
#include "VRoomOptionPanel.h"
#include "VRoomPk.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"
#include "VStateRadioMessage.h"
#include "VTalentBroadCast.h"
#include "VWaitpkResponse.h"

#include <QDebug>
#include <QPushButton>
#include <QtPromise>

// ---- What the parts reach of the window ----

QWidget* VLivePanel::cameraContainer() const
{
    // The ui form owns the widgets these accessors return; the parts borrow the pointers to place
    // or size things against them and must not delete them.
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
// An effect that arrives while no effect layer exists is dropped, not stored: nothing replays it
// once a layer is set.
void VLivePanel::queueEffect(const FlashEffectItem& item)
{
    if (m_effectLayer)
        m_effectLayer->addFlash(item);
}
void VLivePanel::updateHeatCard(double value)
{
    ui.widget_onLines->updateHeatCard(value);
}
// Runs the whole start sequence by direct call: the mic queue is emptied, the controls are hidden
// and sigStartPKVideo is emitted before this returns.
void VLivePanel::startPkPanel()
{
    sltSetPanelStatusInStartPk();
}
// Shares its end point with sigSetPanelStatusInClosePk, which initPk() connects to the same slot.
// The false carries no meaning, because the slot leaves its bool unnamed and unread.
void VLivePanel::closePkPanelNow()
{
    sltSetPanelStatusInClosePk(false);
}
void VLivePanel::startEvenWheatPanel()
{
    sltSetPanelStatusInStartEvenWheat();
}

// The prank list of an anchor; the menu opens while the same room is shown.
void VLivePanel::requestPrankMenu(const QString& targetId, bool peer)
{
    // The part is fetched into a local since the continuation runs later and works on the part
    // alone, not on the window.
    VRoomPk* pk = m_pk.get();
    // The generation is read before the request goes out. Reading it inside the continuation would
    // give the room shown when the reply arrives, and showPrankMenu() could no longer tell the two
    // rooms apart.
    const int generation = roomGeneration();
    VLiveMgr::getInstance()->getPrankList(targetId, 1).then(pk, [pk, generation, targetId, peer] {
        pk->showPrankMenu(generation, targetId, peer);
    });
}

// The box of the room's joined connection; a reply for a room left since is dropped.
void VLivePanel::requestConnectMicBoxInfo()
{
    // This copy is compared with the member when the reply comes. If 4 is captured here and
    // m_roomGeneration stands at 5 by then, the reply belongs to an earlier room and changes
    // nothing.
    const int generation = m_roomGeneration;
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    ActivityCmd_getConnectMicBoxInfo(roomId)
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  // Leaving here on a failure code matters as much as the room check: a failed
                  // request must not fall into the branch below that closes the joined connection,
                  // so the widgets stay as they are.
                  if (generation != m_roomGeneration || reply.code != KxResultCode::Success)
                      return;
                  VLiveMgr* live = VLiveMgr::getInstance();
                  // Success has two meanings. With a message there is a joined connection to show;
                  // without one there is none, and whatever is still on screen is taken down.
                  if (reply.pbMsg) {
                      m_multiMic->onBoxInfo(true);
                      // The joint widget is updated before the timer label, which takes its state
                      // from that widget. onConnectMicBoxInfo() keeps the same order but passes
                      // true, while this requested reply passes false.
                      jointVideoWidgetUpdate(reply.pbMsg, false);
                      updateEvenWheatTimerLabByJointWidget();
                  } else {
                      m_multiMic->onBoxInfo(false);
                      // These two signals come back to this window's side through initEvenWheat():
                      // the first to VRoomMultiMic::closeEvenWheatAllWidget, the second to
                      // sltEndEvenWheatVideo(). Until initEvenWheat() has run, those two receivers
                      // do not hear them.
                      emit live->sigCloseEvenWheatAllWidget();
                      emit live->sigEndEvenWheatVideo();
                  }
                  // Both branches change what is visible in the camera area, so the layout pass
                  // comes after either of them.
                  locateWidgets();
              })
        .fail([] {});
}

// ---- PK and pranks ----

// sigCloseLiveRoom is connected once with the room entry's connections.
void VLivePanel::initPk()
{
    // Call this once per window. The connections are made without Qt::UniqueConnection, so a
    // second call would deliver each signal twice, for example starting the PK video two times for
    // one sigStartPKVideo.
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomPk* pk = m_pk.get();
    connect(live, &VLiveMgr::sigChangePkLevelInfo, this, &VLivePanel::sltChangePkLevelInfo);
    // Keep this ahead of the connections that use pkActionBar(), pkRandomMatching() and
    // pkWaitResponse() as receivers. Qt refuses a connection to a null receiver with no more than
    // a warning, so a widget not yet built would simply miss its signals.
    pk->initPk();
    connect(live, &VLiveMgr::sigUpdatePeerVoice, pk->pkActionBar(), &VPKActionBar::sltUpdatePeerVoice);
    // The matching widget is the context object, so the connection ends when that widget is
    // destroyed; the call itself goes to the part, which decides how to show it. The response and
    // waiting connections below follow the same pattern.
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
    // The two room signals take different routes: connecting passes through the window's
    // forwarding slot, disconnecting goes straight to the part. Code added to the window would
    // therefore see the first but not the second.
    connect(trtc, &kxTRTCController::sigConnectOtherRoom, this, &VLivePanel::sltConnectOtherRoom);
    connect(trtc, &kxTRTCController::sigDisconnectOtherRoom, pk, &VRoomPk::sltDisconnectOtherRoom);
    // The lambda hands over a fixed false, which the slot ignores, so closing by signal and
    // closing through closePkPanelNow() do the same thing.
    connect(live, &VLiveMgr::sigSetPanelStatusInClosePk, this, [this] { sltSetPanelStatusInClosePk(false); });
    connect(live, &VLiveMgr::sigClosepkAllWidget, pk, &VRoomPk::closeAllPkWidgets);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigFinallyTenS, this, &VLivePanel::sltFinallyTenS);
}

// A PK takes the stage: whoever is on the mic leaves it, the applicants are refused.
void VLivePanel::sltSetPanelStatusPreStartPk()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // A copy is kept because disconnecting may change the manager's field, and the loop below
    // still has to recognise the user who was on the mic.
    const QString micUser = live->micUserId;
    // The disconnect is asynchronous and its failure is swallowed: the PK does not wait for the
    // answer, and the rest of the clearing runs at once. With nobody on the mic there is no
    // request to send.
    if (!micUser.isEmpty())
        live->disconnectMic(micUser, live->micPosition, true, false).fail(this, [] {});
    m_connMicAvatars->clearMicUser();
    // The loop walks its own copy of the list, so a refusal that removes an entry from the
    // manager's list cannot disturb the iteration.
    for (const MicListEntry& entry : QVector<MicListEntry>(live->getMicUserIds())) {
        // Blank seats have nobody to refuse, and the mic user was already handled by the
        // disconnect above. With A on the mic and a list of A, a blank entry and B, A is
        // disconnected, the blank is passed over and B alone is refused.
        if (!entry.userId.isEmpty() && entry.userId != micUser)
            live->refuseConnectMic(entry.userId, entry.micType, false);
    }
    clearMicRows();
}

void VLivePanel::sltSetPanelStatusInStartPk()
{
    // The mic queue is cleared first, so nobody from it is left on the stage when sigStartPKVideo
    // goes out at the end.
    sltSetPanelStatusPreStartPk();
    VLiveMgr* live = VLiveMgr::getInstance();
    m_pk->closeVisibleKillResult();
    // The close button is hidden just when inRoom is false; the open-live options below are hidden
    // in both cases.
    if (!live->inRoom)
        m_closeLiveButton->hide();
    m_openLiveOptions->hide();
    // The video is not started here directly: the signal reaches sltStartPKVideo() through the
    // connection made in initPk(), which must therefore have run before.
    emit live->sigStartPKVideo();
}

void VLivePanel::sltChangePkLevelInfo(const PKLevelInfo& info)
{
    // Of the whole info, fightMonthLevel is the one value the part receives.
    m_pk->setPkLevel(info.fightMonthLevel);
}
bool VLivePanel::getPkLevelSwitch() const
{
    return VRoomPk::getPkLevelSwitch();
}
void VLivePanel::requestAnnualPkInfos()
{
    // Takes the same path as the PK item's timeout slot, so asking by hand and asking on timeout
    // cannot drift apart.
    sltTimeoutPkItem();
}
void VLivePanel::sltSetPanelStatusInClosePk(bool)
{
    // The bool exists for the signature and is dropped; true and false close the PK in the same
    // way.
    m_pk->sltSetPanelStatusInClosePk();
}
void VLivePanel::initPkBox()
{
    m_pk->initPkBox();
}
void VLivePanel::initPkMoveItem()
{
    m_pk->initPkMoveItem();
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
void VLivePanel::sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg)
{
    m_pk->sltConnectOtherRoom(userId, errCode, errMsg);
}
void VLivePanel::sltPKResultStopForPunishment()
{
    m_pk->sltPKResultStopForPunishment();
}
void VLivePanel::sltFinallyTenS()
{
    m_pk->sltFinallyTenS();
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

// Each line pairs a name of the window with the call that takes the push. To route a push
// elsewhere, change the second argument; the first is the name the rest of the window uses.
CV_PANEL_PUSH(onInviteActionBroadcast, m_pk->onInviteActionBroadcast)
CV_PANEL_PUSH(onFightRandomFailBroadcast, m_pk->onFightRandomFailBroadcast)
CV_PANEL_PUSH(onFightSpecialBroadcast, m_pk->onFightSpecialBroadcast)
CV_PANEL_PUSH(onFightRankInfo, m_pk->onFightRankInfo)
CV_PANEL_PUSH(onFightWinInfoBroadcast, m_pk->onFightWinInfoBroadcast)
CV_PANEL_PUSH(onFleeFightBroadcast, m_pk->onFleeFightBroadcast)
CV_PANEL_PUSH(onFightHeartBeatBroadcast, m_pk->onFightHeartBeatBroadcast)
CV_PANEL_PUSH(onPkPropUseBroadcast, m_pk->onPkPropUseBroadcast)
CV_PANEL_PUSH(onLivePkBoxInfo, m_pk->onLivePkBoxInfo)
CV_PANEL_PUSH(onLiveOpenPkBoxResult, m_pk->onLiveOpenPkBoxResult)
CV_PANEL_PUSH(onPkPropMessageBroadcast, m_pk->onPkPropMessageBroadcast)
CV_PANEL_PUSH(onChoosePeakedPkPrankBroadcast, m_pk->onChoosePeakedPkPrankBroadcast)
CV_PANEL_PUSH(onPrankCardBroadcast, m_pk->onPrankCardBroadcast)
CV_PANEL_PUSH(onAnnualPKInfos, m_pk->onAnnualPKInfos)
CV_PANEL_PUSH(onHeatCardBroadcast, m_pk->onHeatCardBroadcast)
CV_PANEL_PUSH(handlePkPropUseBroadcast, m_pk->handlePkPropUseBroadcast)
CV_PANEL_PUSH(handlePkPropMessageBroadcast, m_pk->handlePkPropMessageBroadcast)

// ---- Mic connection ----

void VLivePanel::connectMicPart()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The part just reports the user's answer; the request to the server is the live manager's.
    // True becomes agreeHoldUpLive(), false becomes refuseHoldUpLive(), so closing the question
    // without an answer must not emit either value unless that is the wish.
    connect(m_mic.get(), &VRoomMic::sigHoldUpLiveAnswer, live, [live](bool agree) {
        if (agree)
            live->agreeHoldUpLive();
        else
            live->refuseHoldUpLive();
    });
    // The option panel may not exist when the host's seat changes. The test is made at each
    // signal, not at connection time, so a panel created later is still updated.
    connect(m_mic.get(), &VRoomMic::sigHostSeatChanged, this, [this] {
        if (m_roomOptionPanel)
            m_roomOptionPanel->updateMicButton();
    });
}

void VLivePanel::sltLiveListUpdated()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // This request feeds nothing below: its result is written to the log and the list is shown
    // without waiting for it, so a failure has no effect on the rows.
    live->getLiveRoomRankList(VLiveMgr::toLiveGroupId(live->getCurrentRoomId()), 19, 1, 1)
        .then(this, [] { qInfo() << "初始化获取豪客场榜信息成功"; })
        .fail([] { qInfo() << "初始化获取豪客场榜信息失败"; });
    // The list is taken from the manager at the moment of the signal, since the signal itself
    // brings no data here.
    m_mic->showLiveList(live->applyLiveList);
}

// The button changes only when the live manager reports the new state.
void VLivePanel::sltMasterSetMic()
{
    // Asks for the opposite of the status the part holds now: true sends false. As that status is
    // left untouched here, a second call before the manager's report asks for the same state again
    // and does not flip back.
    VLiveMgr::getInstance()->setControlMic(!m_mic->controlMicStatus());
}

// A slider the user silenced gets its remembered volume back; others stay.
void VLivePanel::sltRequestConnectMic(int connType)
{
    // Each slider is paired with its own remembered volume; a mismatched pair would compile and
    // restore the wrong level.
    const std::pair<VSliderWidget*, int> volumes[]
        = { { m_speakerSlider, m_speakerVolume }, { m_micSlider, m_micVolume }, { m_bgmSlider, m_bgmVolume } };
    for (const auto& [slider, volume] : volumes) {
        // Zero is what counts as silenced. A mic slider at 0 with a remembered 60 goes to 60,
        // while one at 25 stays at 25 whatever m_micVolume holds.
        if (slider->value() == 0)
            slider->setValue(volume);
    }
    // The application goes out after the sliders are restored, so a user who is accepted does not
    // join with a slider still at zero that had a remembered volume.
    VLiveMgr::getInstance()->applyConnectMic(liveOwnId(), connType);
}

void VLivePanel::sltConnectMicPushStream(const QString& userId)
{
    // The id is not needed: the stream started here is the user's own, and the own id comes from
    // liveOwnId().
    Q_UNUSED(userId)
    qInfo() << "VLivePanel::sltConnectMicPushStream";
    VLiveMgr* live = VLiveMgr::getInstance();
    // The switch is requested just when the own position differs from 1 and a camera has been
    // chosen. It precedes startOwnStream(), so the chosen camera is announced before the stream
    // begins; the stream starts in either case.
    if (live->ownMicPosition != 1 && !live->connectMicCameraId.isEmpty())
        emit live->sigConnectMicSwitchCamera(liveOwnId(), live->ownMicPosition, live->connectMicCameraId);
    m_mic->startOwnStream();
}

void VLivePanel::sltMicListUpdated()
{
    // The rows are rebuilt from the manager's current list, which keeps the manager the one source
    // of who is queued.
    m_mic->showMicList(VLiveMgr::getInstance()->getMicUserIds());
}
void VLivePanel::clearMicRows()
{
    // Also the last step of sltSetPanelStatusPreStartPk(), so it has to work during a PK or joined
    // connection start, not just on a mic event.
    m_mic->clearMicRows();
}
void VLivePanel::sltAudienceUpMicSuccess(const QString& userId)
{
    m_mic->sltAudienceUpMicSuccess(userId);
}
void VLivePanel::sltAudienceDownMicSuccess(const QString& userId)
{
    m_mic->sltAudienceDownMicSuccess(userId);
}
void VLivePanel::sltHosterUpMicSuccess(const QString& userId)
{
    m_mic->sltHosterUpMicSuccess(userId);
}
void VLivePanel::sltHosterDownMicSuccess(const QString& userId)
{
    m_mic->sltHosterDownMicSuccess(userId);
}
void VLivePanel::sltApplyUpLive()
{
    m_mic->sltApplyUpLive();
}
void VLivePanel::sltControlMic(bool flag)
{
    m_mic->sltControlMic(flag);
}
void VLivePanel::sltConfirmRequestConnectMic(int connType, const QString& anchorId, bool bInvite)
{
    m_mic->sltConfirmRequestConnectMic(connType, anchorId, bInvite);
}
void VLivePanel::sltAskMsgToConnetMic(const QString& nickName)
{
    m_mic->sltAskMsgToConnetMic(nickName);
}
void VLivePanel::sltConnectMicStopStream()
{
    m_mic->sltConnectMicStopStream();
}
void VLivePanel::sltConnectMicSwitchCamera(const QString& userId, int connType, const QString& cameraId)
{
    m_mic->sltConnectMicSwitchCamera(userId, connType, cameraId);
}
void VLivePanel::closeConnMicCamera()
{
    m_mic->closeConnMicCamera();
}

// ---- Multi-mic: two anchors' joined rooms and multi-anchor rooms ----

void VLivePanel::initEvenWheat()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomMultiMic* part = m_multiMic.get();
    // The part receives the chat area and the joint video widget before any signal is connected to
    // it, so it has them in hand when the first signal arrives. As with initPk(), a second call
    // would double the connections.
    part->initEvenWheat(ui.widget_liveRoomChat, jointVideoWidget());
    connect(live, &VLiveMgr::sigEvenWheatShowRandomMatchingWidgetForAudience, part, &VRoomMultiMic::showRandomMatching);
    connect(live, &VLiveMgr::sigEvenWheatShowRandomMatchingResponseForAudience, part,
            &VRoomMultiMic::showRandomMatchingResponse);
    connect(live, &VLiveMgr::sigEvenWheatShowWaitResponseWidgetForAudience, part, &VRoomMultiMic::showWaitResponse);
    connect(part, &VRoomMultiMic::sigEvenWheatExpired, this, [] {
        VLiveMgr* mgr = VLiveMgr::getInstance();
        // The connection is left on the server side just when inRoom is false. The exit's failure
        // is swallowed and the two signals below do not wait for it, so the widgets close even if
        // the request fails.
        if (!mgr->inRoom)
            mgr->exitConnectMic().fail([] {});
        // The first signal closes the part's widgets. The second leads to
        // sltSetPanelStatusInCloseEvenWheat(), which stops the watch, emits sigEndEvenWheatVideo
        // and lays the window out again.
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

void VLivePanel::initMultiAnchor()
{
    // The part gets the main render first and then the two sub renders, so all three must be
    // created before this call. Keep their order, since they are told apart by position alone.
    m_multiMic->initMultiAnchor({ m_mainRender, m_subRenders[0], m_subRenders[1] }, this);
    connect(vMultiAnchorMgr::instance(), &vMultiAnchorMgr::sigMsgToPubChat, this, &VLivePanel::insertPublicChat);
}

// A joined connection takes the mic queue's place as a PK does.
void VLivePanel::sltSetPanelStatusPreStartEvenWheat()
{
    // Kept as a step of its own so that a joined connection can gain preparations that a PK does
    // not need.
    sltSetPanelStatusPreStartPk();
}

void VLivePanel::sltSetPanelStatusInStartEvenWheat()
{
    // Runs the same steps as sltSetPanelStatusInStartPk(), differing in the final signal; a change
    // to the shared steps usually belongs in both.
    sltSetPanelStatusPreStartEvenWheat();
    VLiveMgr* live = VLiveMgr::getInstance();
    // A PK's kill result may still be open from before and would otherwise stay over the joined
    // connection.
    m_pk->closeVisibleKillResult();
    if (!live->inRoom)
        m_closeLiveButton->hide();
    m_openLiveOptions->hide();
    // Reaches sltStartEvenWheatVideo() through the connection made in initEvenWheat().
    emit live->sigStartEvenWheatVideo();
}

void VLivePanel::sltSetPanelStatusInCloseEvenWheat(bool bMustIsAudience)
{
    Q_UNUSED(bMustIsAudience)
    m_multiMic->stopEvenWheatWatch();
    // The video is ended before the layout pass. Do not emit sigSetPanelStatusInCloseEvenWheat
    // from here: this slot is its receiver and would call itself without end.
    emit VLiveMgr::getInstance()->sigEndEvenWheatVideo();
    locateWidgets();
}

void VLivePanel::onConnectMicBoxInfo(VProtoMsgPtr pbMsg)
{
    // A push without a message is ignored. That differs from requestConnectMicBoxInfo(), where a
    // successful reply without a message means that no connection exists and closes the widgets.
    if (!pbMsg)
        return;
    jointVideoWidgetUpdate(pbMsg, true);
    updateEvenWheatTimerLabByJointWidget();
}

void VLivePanel::sltEvenWheatCheck()
{
    m_multiMic->sltEvenWheatCheck();
}
void VLivePanel::updateEvenWheatTimerLabByJointWidget()
{
    m_multiMic->updateEvenWheatTimerLabByJointWidget();
}
void VLivePanel::clearMultiMic()
{
    m_multiMic->clearMultiMic();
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
    // The container is filled in here, whereas locateEvenWheatWidgets() takes it from its caller.
    m_multiMic->locateMultiAnchorWidgets(ui.widget_cameraContainer);
}

CV_PANEL_PUSH(onInviteConnectMicBroadcast, m_multiMic->onInviteConnectMicBroadcast)
CV_PANEL_PUSH(handleInviteConnectMicBroadcast, m_multiMic->handleInviteConnectMicBroadcast)
CV_PANEL_PUSH(onMultiConnectMicDataInfo, m_multiMic->onMultiConnectMicDataInfo)
CV_PANEL_PUSH(onInviteMultiConnectMicBroadcast, m_multiMic->onInviteMultiConnectMicBroadcast)
CV_PANEL_PUSH(onMultiConnectMicScoreChangeBroadcast, m_multiMic->onMultiConnectMicScoreChangeBroadcast)
CV_PANEL_PUSH(onMultiConnectMicDrumFlowerBoomBroadcast, m_multiMic->onMultiConnectMicDrumFlowerBoomBroadcast)
CV_PANEL_PUSH(onMultiConnectMicDrumFlowerResultBroadcast, m_multiMic->onMultiConnectMicDrumFlowerResultBroadcast)

// ---- Gifts and stamps ----

void VLivePanel::initRoomGifts()
{
    // Call this after the effect layer and both banners have been created; the part receives them
    // here, and replacing one later needs another call.
    m_gifts->setEffectLayer(m_effectLayer);
    m_gifts->setScrollBanner(m_scrollBanner);
    m_gifts->setMoveBanner(m_moveBanner);
}
void VLivePanel::sltSendGiftBroadCast(const SendGiftBroadCast& gift)
{
    m_gifts->sltSendGiftBroadCast(gift);
}
void VLivePanel::sltSendStampBroadCast(const SendStampBroadCast& stamp)
{
    m_gifts->sltSendStampBroadCast(stamp);
}
int VLivePanel::recordGiftTime(const SendGiftBroadCast& gift)
{
    return m_gifts->recordGiftTime(gift);
}
void VLivePanel::sltGiftBoxInfoUpdate()
{
    m_gifts->sltGiftBoxInfoUpdate();
}
void VLivePanel::sltHeadStampPublic(const stHeadStampBroadcast& info)
{
    m_gifts->sltHeadStampPublic(info);
}
void VLivePanel::handleGiftEffect(const SendGiftBroadCast& gift)
{
    m_gifts->handleGiftEffect(gift);
}
void VLivePanel::handleGiftBroadcast(const SendGiftBroadCast& gift)
{
    m_gifts->handleGiftBroadcast(gift);
}
void VLivePanel::showGiftMoveBanner(const SendGiftBroadCast& gift)
{
    m_gifts->showGiftMoveBanner(gift);
}
void VLivePanel::matchGiftManagerEntries(const QString& giftId)
{
    m_gifts->matchGiftManagerEntries(giftId);
}
void VLivePanel::buildLuckyGiftLine(const SendGiftBroadCast& gift)
{
    m_gifts->buildLuckyGiftLine(gift);
}
void VLivePanel::buildGiftLine(const SendGiftBroadCast& gift)
{
    m_gifts->buildGiftLine(gift);
}
void VLivePanel::playGiftAnimation(const QString& giftId)
{
    m_gifts->playGiftAnimation(giftId);
}

// ---- Effects and activities ----

// The part plays on the window's effect layer, banners and large banner page.
void VLivePanel::initRoomEffects()
{
    // The PK and banner parts must exist before this runs, because the kill reminder and the
    // banner strip are taken from them. Parts do not know one another, so the window passes such
    // widgets across.
    VRoomActivities* effects = m_activities.get();
    effects->setEffectLayer(m_effectLayer);
    effects->setScrollBanner(m_scrollBanner);
    effects->setCarousel(m_carousel.data());
    effects->setTopFlashBelow(m_pk->killRemind());
    effects->setBannerWidgets(ui.widgetSmallBanner, m_banners->bannerStrip());
    effects->setLargeBanner(ui.webLargeBanner, ui.widget_headLine);
}

void VLivePanel::onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg)
{
    showGodActivityNotice(pbMsg);
}

void VLivePanel::refreshWishPool()
{
    // The floating entry is placed after the refresh, so its position follows the refreshed wish
    // pool and not the earlier one.
    m_activities->refreshWishPool();
    locateFloatingEntry();
}

void VLivePanel::sltOpenActivityWeb(const QString& url)
{
    // The sizes are read at each opening, so the page follows the current window size. All three
    // are of the same type, so a swapped order would compile: left column, right area, then camera
    // container.
    m_activities->sltOpenActivityWeb(url, ui.widget_left->size(), ui.widget_rightArea->size(),
                                     ui.widget_cameraContainer->size());
}

void VLivePanel::handleActivityAwardResultInfo(VProtoMsgPtr pbMsg)
{
    // The rain model belongs to the live manager, so the window adds it to the message here. A
    // push that went straight to the part would lack it.
    m_activities->handleActivityAwardResultInfo(pbMsg, VLiveMgr::getInstance()->getRedEnvelopeRainModel());
}

void VLivePanel::onFansIconInfo(VProtoMsgPtr)
{
    // The push serves as a trigger alone; its message is not read.
    emit VLiveMgr::getInstance()->sigUpdateFansIcon();
}

void VLivePanel::sltActivityHeadlinePartake()
{
}

void VLivePanel::sltStartOfficialBroadcast(const QString& officialContent, int officialPlayCount)
{
    // The content becomes the body of a white rich-text line, and the play count passes through
    // unchanged.
    m_officialBroadcast->showMessage(QStringLiteral("<font size=4 color=#fff>%1</font>").arg(officialContent),
                                     officialPlayCount);
}

void VLivePanel::sltStartTalentTimer(const QString& nickName, int nickTime)
{
    m_talentBroadcast->showTalent(nickName, nickTime);
}

void VLivePanel::sltShowRocketBoxResult(const RocketBoxResult& info)
{
    // The result carries an id, while the chat line needs a name, so the gift list is asked for
    // it.
    const QString giftName = VGiftListMgr::getInstance()->getGiftNameById(info.awardId);
    // The line is HTML, so the nickname and the gift name are escaped: a nickname such as <b>
    // shows as typed instead of changing the markup. Nickname A, gift B and awardNum 3 give
    // A抢到了B3个.
    insertPublicChatText(QStringLiteral("<font color=#fff>%1抢到了%2%3个</font>")
                             .arg(info.nickName.toHtmlEscaped(), giftName.toHtmlEscaped())
                             .arg(info.awardNum),
                         QString());
}

void VLivePanel::showGodActivityNotice(VProtoMsgPtr pbMsg)
{
    m_activities->showGodActivityNotice(pbMsg);
}
void VLivePanel::sltGodCountdownHandle()
{
    m_activities->sltGodCountdownHandle();
}
void VLivePanel::sltActivityAnimationStart(const QString& fileName)
{
    m_activities->sltActivityAnimationStart(fileName);
}
void VLivePanel::sltGodAnimation(const QString& fileName)
{
    m_activities->sltGodAnimation(fileName);
}
void VLivePanel::sltShowRoomTopFlash()
{
    m_activities->sltShowRoomTopFlash();
}
void VLivePanel::sltCloseRoomTopFlash()
{
    m_activities->sltCloseRoomTopFlash();
}
void VLivePanel::showCharmLevelUpgrade(const QString& nickName, const QString& ignored, const QString& newCharmName,
                                       int newCharmLevel)
{
    m_activities->showCharmLevelUpgrade(nickName, ignored, newCharmName, newCharmLevel);
}
void VLivePanel::showFunLevelUpgrade(const QString& nickName, const QString& ignored1, const QString& ignored2,
                                     int newFunLevel)
{
    m_activities->showFunLevelUpgrade(nickName, ignored1, ignored2, newFunLevel);
}
void VLivePanel::updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool isSelf)
{
    m_activities->updateHeadlinePartake(source, nickName, roomId, isSelf);
}
void VLivePanel::sltOpenBannerResult(const QString& targetId, const QString& activityId)
{
    m_activities->sltOpenBannerResult(targetId, activityId);
}
void VLivePanel::requestActivityRainInfo()
{
    m_activities->requestActivityRainInfo();
}
void VLivePanel::sltOptnWishPoolWidget()
{
    m_activities->sltOptnWishPoolWidget();
}
void VLivePanel::loadLargeBanner()
{
    m_activities->loadLargeBanner();
}
void VLivePanel::sltPushButtonHeadLineBanner(const QString& openUrl)
{
    m_activities->sltPushButtonHeadLineBanner(openUrl);
}
void VLivePanel::sltBlindBoxTaskBtnClick(const QString& openUrl)
{
    m_activities->sltBlindBoxTaskBtnClick(openUrl);
}
bool VLivePanel::checkNoticeLevel()
{
    // A static check of the part, so it needs no part object and works before one is created.
    return VRoomActivities::checkNoticeLevel();
}

// Many pushes take two steps: onWishPoolInfo calls the window's handleWishPoolInfo, which forwards
// to the part. Others, such as onActivityNotifyBroadcast, go straight to the part's own on-method.
// onActivityAwardResultInfo has to pass through handleActivityAwardResultInfo(), where the rain
// model is added. Before shortening a two-step route, check that the window's member does nothing
// but forward.
CV_PANEL_PUSH(handleRedPacketNotice, m_activities->handleRedPacketNotice)
CV_PANEL_PUSH(handleWishPoolInfo, m_activities->handleWishPoolInfo)
CV_PANEL_PUSH(handleWishPoolInfoBroadcast, m_activities->handleWishPoolInfoBroadcast)
CV_PANEL_PUSH(handleActivityNotifyBroadcast, m_activities->handleActivityNotifyBroadcast)
CV_PANEL_PUSH(handleActivityAwardNotifyBroadcast, m_activities->handleActivityAwardNotifyBroadcast)
CV_PANEL_PUSH(handleActivityEndResultList, m_activities->handleActivityEndResultList)
CV_PANEL_PUSH(handleActivityHeadFrameBroadcat, m_activities->handleActivityHeadFrameBroadcat)
CV_PANEL_PUSH(handleActivityAwardResultBroadcast, m_activities->handleActivityAwardResultBroadcast)
CV_PANEL_PUSH(onRedPacketNotice, handleRedPacketNotice)
CV_PANEL_PUSH(onWishPoolInfo, handleWishPoolInfo)
CV_PANEL_PUSH(onWishPoolInfoBroadcast, handleWishPoolInfoBroadcast)
CV_PANEL_PUSH(onActivityNotifyBroadcast, m_activities->onActivityNotifyBroadcast)
CV_PANEL_PUSH(onActivityAwardNotifyBroadcast, handleActivityAwardNotifyBroadcast)
CV_PANEL_PUSH(onActivityEndResultList, m_activities->onActivityEndResultList)
CV_PANEL_PUSH(onActivityHeadFrameBroadcat, handleActivityHeadFrameBroadcat)
CV_PANEL_PUSH(onActivityAwardResultBroadcast, handleActivityAwardResultBroadcast)
CV_PANEL_PUSH(onActivityAwardResultInfo, handleActivityAwardResultInfo)
CV_PANEL_PUSH(onLuckyBagDoubleTipsBroadcast, m_activities->onLuckyBagDoubleTipsBroadcast)
CV_PANEL_PUSH(onSuperStarbroadcast, m_activities->onSuperStarbroadcast)

// ---- Rain and red-envelope pushes: the envelope box and the annual box take theirs themselves ----

CV_PANEL_PUSH(handleRoomRainInfo, m_activities->handleRoomRainInfo)
CV_PANEL_PUSH(handleRoomCornerRainInfo, m_activities->handleRoomCornerRainInfo)
CV_PANEL_PUSH(handleRainAwardBroadcast, m_activities->handleRainAwardBroadcast)
CV_PANEL_PUSH(handleRainPublishBroadcast, m_activities->handleRainPublishBroadcast)
CV_PANEL_PUSH(handleRoomRedPacketRainResult, m_activities->handleRoomRedPacketRainResult)
CV_PANEL_PUSH(onRoomRainInfo, handleRoomRainInfo)
CV_PANEL_PUSH(onRoomCornerRainInfo, handleRoomCornerRainInfo)
CV_PANEL_PUSH(onRainStartBroadcast, m_activities->onRainStartBroadcast)
CV_PANEL_PUSH(onHongBaoRainStartBroadcast, m_activities->onHongBaoRainStartBroadcast)
CV_PANEL_PUSH(onRainAwardBroadcast, handleRainAwardBroadcast)
CV_PANEL_PUSH(onHongBaoRainAwardBroadcast, m_activities->onHongBaoRainAwardBroadcast)
CV_PANEL_PUSH(onHongBaoRainOpenResultBroadcast, m_activities->onHongBaoRainOpenResultBroadcast)
CV_PANEL_PUSH(onRainPublishBroadcast, handleRainPublishBroadcast)
CV_PANEL_PUSH(onRoomRedPacketRainResult, handleRoomRedPacketRainResult)
CV_PANEL_PUSH(onRoomRedPacketInfo, m_bonusBox->updateFromBroadcast)
CV_PANEL_PUSH(onRoomRedPacketRainInfo, m_annualBox->applyRainInfo)
CV_PANEL_PUSH(onRoomRedPacketRainResultNotice, m_activities->onRoomRedPacketRainResultNotice)

// ---- Lucky dragon, headline race and votes ----

CV_PANEL_PUSH(handleDragonTempleRankBroadcast, m_activities->handleDragonTempleRankBroadcast)
CV_PANEL_PUSH(handleDragonTempleJoinBroadcast, m_activities->handleDragonTempleJoinBroadcast)
CV_PANEL_PUSH(handleDragonResultBroadcast, m_activities->handleDragonResultBroadcast)
CV_PANEL_PUSH(handleParticipateResultBroadcast, m_activities->handleParticipateResultBroadcast)
CV_PANEL_PUSH(handleParticipateUserBroadcast, m_activities->handleParticipateUserBroadcast)
CV_PANEL_PUSH(handleRoomVoteBroadcast, m_activities->handleRoomVoteBroadcast)
CV_PANEL_PUSH(handleJoinVoteTicketBroadcast, m_activities->handleJoinVoteTicketBroadcast)
CV_PANEL_PUSH(onDragonTempleRankBroadcast, handleDragonTempleRankBroadcast)
CV_PANEL_PUSH(onDragonRankTopOneBroadcast, m_activities->handleDragonRankTopOneBroadcast)
CV_PANEL_PUSH(onDragonTempleJoinBroadcast, handleDragonTempleJoinBroadcast)
CV_PANEL_PUSH(onDragonResultBroadcast, handleDragonResultBroadcast)
CV_PANEL_PUSH(onHeadLineRoomComponent, m_activities->onHeadLineRoomComponent)
CV_PANEL_PUSH(onParticipateResultBroadcast, handleParticipateResultBroadcast)
CV_PANEL_PUSH(onParticipateUserBroadcast, handleParticipateUserBroadcast)
CV_PANEL_PUSH(onRoomVoteBroadcast, m_activities->onRoomVoteBroadcast)
CV_PANEL_PUSH(onJoinVoteTicketBroadcast, m_activities->onJoinVoteTicketBroadcast)

// ---- A developer's hooks: fixed sample data into the real display code, run only by name ----

void VLivePanel::sltTestRain()
{
    m_activities->sltTestRain();
}
void VLivePanel::CPScrollBannerTest()
{
    m_activities->cpScrollBannerTest();
}
void VLivePanel::sltCpCarTest()
{
    // The sample goes into the same showEnterCar() call that takes an id and an info; the id is
    // read back from info.carId so that the two cannot differ.
    EnterEffectInfo info;
    info.userId = QStringLiteral("100200");
    info.nickName = QStringLiteral("冷风丶冷情");
    info.logoPath = QStringLiteral("/app/logo/user/randomMale/M209");
    info.carId = QStringLiteral("msmdd123");
    showEnterCar(info.carId, info);
}
void VLivePanel::sltActivityRainMissTest()
{
    m_activities->sltActivityRainMissTest();
}
void VLivePanel::sltActivityPopupTest()
{
    m_activities->sltActivityPopupTest();
}
void VLivePanel::sltBroSummonTest()
{
    // Unlike the hooks around it, this one is run by the live manager and not by the activity
    // part.
    VLiveMgr::getInstance()->showBroSummonTest();
}
void VLivePanel::sltGodTest()
{
    m_activities->sltGodTest();
}
