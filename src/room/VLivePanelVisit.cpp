// Room entry and leave: the window's members forwarded to the entering and
// leaving part, and what that part asks of the window's other children.
#include "VLivePanel.h"

#include "BannerWindow.h"
#include "kxTRTCController.h"
#include "QMyButton.h"
#include "RocketBoxWidget.h"
#include "ui_VLivePanel.h"
#include "vAnnualBox.h"
#include "vAnnualBoxList.h"
#include "vAnnualBoxResult.h"
#include "VBannerScrollWidget.h"
#include "vBanTips.h"
#include "vBonusBox.h"
#include "vBonusCheckWidget.h"
#include "vBonusCheckWidgetTigger.h"
#include "VCameraLoadingWidget.h"
#include "VCaptureWidget.h"
#include "VChatList.h"
#include "VCommonCountDownTipsBox.h"
#include "VConnMicUserAvatars.h"
#include "vCraouselWidgetMgr.h"
#include "vDailyComsumptionLimitWidget.h"
#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "vFlashManager.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "vHeadLineBanner.h"
#include "VHosterLivePanel.h"
#include "VideoRender.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "vLoveBox.h"
#include "VMoveAnimation.h"
#include "vNewUserList.h"
#include "VOpenLiveOptions.h"
#include "VPanelChildren.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"
#include "vRedEnveLopeBox.h"
#include "vRedEnvelopeExplain.h"
#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomChat.h"
#include "VRoomEntrance.h"
#include "VRoomHeader.h"
#include "VRoomMic.h"
#include "VRoomOptionPanel.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "VRoomVisit.h"
#include "VScrollAnimation.h"
#include "vSendBonusWidget.h"
#include "VSliderWidget.h"
#include "VTalentBroadCast.h"
#include "VUnionLivePanel.h"
#include "vUserListModel.h"
#include "VWidgetListView.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

// The part is made once the form exists: the no-room status is set while the window is built.
void VLivePanel::initRoomVisit()
{
    // Gathers the widgets that entering and leaving a room will change and hands them over as
    // plain pointers. The header, player, password part, slider and close button must be set up
    // before this runs, because their pointers are copied once and not looked up again.
    VChatList* chat = ui.widget_liveRoomChat;
    VRoomVisitWidgets w;
    w.liveList = ui.stackedWidget_liveList;
    w.micList = ui.widget_micList;
    w.roomOptionsButton = ui.pushButton_roomOptions;
    w.redPoint = ui.label_setRedPoint;
    w.atButton = chat->atButtonPublic();
    w.bubbleButton = chat->bubbleButton();
    w.sendPublic = chat->sendButtonPublic();
    w.sendPrivate = chat->sendButtonPrivate();
    w.talkToPrivate = chat->talkToComboPrivate();
    w.microPhone = ui.pushButton_microPhone;
    w.soundCatch = ui.pushButton_soundCatch;
    w.aec = ui.checkBoxAEC;
    w.ans = ui.checkBoxANS;
    w.agc = ui.checkBoxAGC;
    // The player and the password part are handed over by get(); the window keeps owning them.
    w.player = m_ffPlayer.get();
    w.playerSlider = m_playerSlider;
    w.closeLiveButton = m_closeLiveButton;
    w.unionLiveButton = ui.pushButton_unionLiveButton;
    w.setMicButton = ui.pushButton_setMic;
    w.addAnchorButton = ui.pushButton_addAnchor;
    w.gradeButton = m_header->liveGradeButton();
    w.tyrantButton = m_header->tyrantButton();
    w.nobilityButton = m_header->nobilityButton();
    // The figures are one list drawn from the form and from the header. The nobility and tyrant
    // buttons also have members of their own above, so they can be reached both ways.
    w.figures = { ui.label_nobility,          ui.label_guard,           ui.label_fire,           ui.label_todayPop,
                  m_header->nobilityButton(), m_header->guardsButton(), m_header->tyrantButton() };
    w.banner = ui.widget_banner;
    w.onlineList = ui.widget_onLines;
    w.onlineCount = ui.label_liveListCount;
    w.roomName = ui.label_liveRoomName;
    w.password = m_roomPassword2.get();
    // From here on the forwards below work. They use m_visit without a null check, so none of them
    // may be called earlier.
    m_visit = std::make_unique<VRoomVisit>(*this, w);
}

// ---- Forwards ----

void VLivePanel::sltEnterRoomByPanelExt(const QString& anchorId, bool bCheckFightRoom, E_IntoRoomType intoRoomType)
{
    // This forward and those after it add no checks of their own; refusals and the order of steps
    // are decided in VRoomVisit.
    m_visit->enterRoomByPanelExt(anchorId, bCheckFightRoom, intoRoomType);
}

void VLivePanel::sltEnterRoomByPanel(const stEnterRoom& info)
{
    m_visit->enterRoomByPanel(info);
}

void VLivePanel::sltInputRoomPassword(const QString& password)
{
    m_visit->inputRoomPassword(password);
}

void VLivePanel::sltCloseLiveRoom(bool bForce)
{
    m_visit->closeLiveRoom(bForce);
}

// The form without an argument closes as a live session, not as a playback, by passing false.
void VLivePanel::sltCloseLive()
{
    m_visit->closeLive(false);
}

void VLivePanel::sltCloseLive(bool bPlayback)
{
    m_visit->closeLive(bPlayback);
}

void VLivePanel::sltCloseUnionLive()
{
    m_visit->closeUnionLive();
}

void VLivePanel::sltEnterRoom(const stEnterRoom& info)
{
    m_visit->enterRoom(info);
}

void VLivePanel::sltEnterRoomResult(const stEnterRoom& info)
{
    m_visit->enterRoomResult(info);
}

void VLivePanel::sltAfterEnterRoom(bool bCheckFightRoom)
{
    m_visit->afterEnterRoom(bCheckFightRoom);
}

void VLivePanel::sltStartPlayback(const stEnterRoom& info)
{
    m_visit->startPlayback(info);
}

void VLivePanel::sltStopPlayback()
{
    m_visit->stopPlayback();
}

QString VLivePanel::getRealRoomId(const QString& roomId)
{
    // Static in VRoomVisit, so it needs no m_visit and works before initRoomVisit has run.
    return VRoomVisit::getRealRoomId(roomId);
}

void VLivePanel::sltRoomDisconnect()
{
    m_visit->roomDisconnect();
}

void VLivePanel::sltForceStopRoom(const QString& message)
{
    m_visit->forceStopRoom(message);
}

void VLivePanel::closeUnionLiveWidgets()
{
    m_visit->closeUnionLiveWidgets();
}

void VLivePanel::closeUnionLiveWidgetsEx()
{
    m_visit->closeUnionLiveWidgetsEx();
}

void VLivePanel::requestRoomBase(const QString& roomId, const QString& unionId)
{
    m_visit->requestRoomBase(roomId, unionId);
}

void VLivePanel::sltSetPanelStatusInOpenLive(bool bAudience, bool bPlayback)
{
    m_visit->setPanelStatusInOpenLive(bAudience, bPlayback);
}

// The bool is there for the signature alone; its value is ignored.
void VLivePanel::sltSetPanelStatusInCloseLive(bool)
{
    m_visit->setPanelStatusInCloseLive();
}

void VLivePanel::sltClose()
{
    m_visit->close();
}

void VLivePanel::sltForceOffLine(const QString& message)
{
    m_visit->forceOffLine(message);
}

// ---- What the part asks of the window ----

void VLivePanel::setShownRoom(const QString& anchorId, const QString& roomId, const QString& unionId)
{
    // Only stores the three ids. Nothing is loaded or redrawn, so the caller must refresh whatever
    // depends on them; the video placement, for one, compares arriving streams with m_anchorId.
    m_anchorId = anchorId;
    m_roomId = roomId;
    m_unionId = unionId;
}

void VLivePanel::hideFollowButton()
{
    // Disabled as well as hidden, so showing the button again does not by itself make it usable.
    m_header->followButton()->setEnabled(false);
    m_header->followButton()->hide();
}

void VLivePanel::keepVolumes()
{
    // Copies the slider positions into the members. Later slider moves do not reach them until
    // this is called again.
    m_speakerVolume = m_speakerSlider->value();
    m_micVolume = m_micSlider->value();
    m_bgmVolume = m_bgmSlider->value();
}

// The windows the room opened go with it: nothing of the room left stays
// over the lobby.
void VLivePanel::closeRoomPopups()
{
    closeShownWidgets({ m_sendBonus.get(), m_bonusCheck.get(), m_bonusCheckTigger.get(), m_annualBoxResult.get(),
                        m_redEnvelopeExplain });
    closeGuardPopups();
    m_rocketBox->closePopups();
    m_activities->closePopups();
    vDailyComsumptionLimitWidget::closeShown();
}

void VLivePanel::closeGuardPopups()
{
    // A method of its own, so the guard pop-ups can be closed alone as well as with the other room
    // pop-ups.
    m_header->closeGuardPopups();
}

// Clears the main render without asking whose id it holds, unlike sltSDKLocalCameraReady. Callers
// must know that the own picture is the one on it.
void VLivePanel::closeOwnVideo()
{
    kxTRTCController::getInstance()->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
}

void VLivePanel::clearMicLists()
{
    m_mic->clearMicRows();
}

void VLivePanel::hideMicAvatars()
{
    // Emptied before hiding, so the avatars of one connection do not show when the view comes back
    // for the next.
    m_connMicAvatars->clear();
    m_connMicAvatars->hide();
}

void VLivePanel::openMicAvatars(bool resetHost, bool clickable)
{
    // Without resetHost the avatar shown and its visibility stay as they are, and only the
    // clickable state changes.
    if (resetHost) {
        m_connMicAvatars->resetHostAvatar();
        m_connMicAvatars->show();
    }
    m_connMicAvatars->setHostClickable(clickable);
}

void VLivePanel::closePkOfRoom()
{
    m_pk->closePkOfRoom();
}

void VLivePanel::resumePkOfRoom()
{
    m_pk->resumePkOfRoom();
}

void VLivePanel::resetPkMoveItem()
{
    m_pk->resetPkMoveItem();
}

void VLivePanel::timeoutPkItem()
{
    sltTimeoutPkItem();
}

void VLivePanel::refillCameraList()
{
    fillCameraList();
}

void VLivePanel::clearRoomChat(bool withCarousel)
{
    // The public lines, the red point, the online users and the private chat's addressees all
    // belong to one room, so they are emptied together.
    clearPublicChat();
    VChatList* chat = ui.widget_liveRoomChat;
    chat->sltRemoveRedPoint();
    VLiveMgr::getInstance()->getOnlineUserModel()->clear();
    chat->talkToComboPrivate()->clear();
    // Index -1 means no selection, so no addressee from the old room stays chosen.
    chat->talkToComboPrivate()->setCurrentIndex(-1);
    // The carousel may not have been created yet, hence the pointer check next to the caller's
    // wish.
    if (withCarousel && m_carousel)
        m_carousel->clearPage();
}

// The users shown by the main and the second render go; the main render
// takes the whole width again.
void VLivePanel::resetRoomRenders(bool wasInRoom)
{
    // With wasInRoom false only the assignments are cleared and no remote camera is closed;
    // closeRoomEffects uses it that way.
    kxTRTCController* trtc = kxTRTCController::getInstance();
    for (VideoRender* render : { m_mainRender, m_subRenders[0] }) {
        if (render->isIdle())
            continue;
        // Copied before clearRender, as the camera has to be closed by the id that clearing
        // removes.
        const QString userId = render->userId();
        render->clearRender();
        if (wasInRoom && !userId.isEmpty())
            trtc->closeRemoteCamera(userId);
    }
    m_subRenders[0]->hide();
    m_cameraLoading->hide();
    m_subCameraLoading->hide();
    // Must go back to false with the renders. releaseLeavingUser and bindMainRender read it to
    // decide on the loading views, and an old true would show them in the next room.
    VLiveMgr::getInstance()->connectMicVideo = false;
    m_mic->clearStreamFlags();
    QWidget* cam = ui.widget_cameraContainer;
    // The width limit is lifted first, because resize cannot exceed a widget's maximum size.
    m_mainRender->setMaximumWidth(QWIDGETSIZE_MAX);
    m_mainRender->resize(cam->width(), m_mainRender->height());
    // The sub render is hidden here but already gets half the container's width: 800 gives 400, at
    // the main render's height.
    m_subRenders[0]->setFixedSize(cam->width() / 2, m_mainRender->height());
    // Shrunk to nothing as well as hidden, so it takes no space until a layout gives it a size
    // again.
    m_cameraLoading->setFixedSize(0, 0);
}

void VLivePanel::clearTalent()
{
    m_talentBroadcast->clearTalent();
}

// Banners, effect queues and the room's list buttons of the room left.
void VLivePanel::resetRoomWidgets()
{
    emit VLiveMgr::getInstance()->sigClosePKSomeWidget();
    ui.widget_banner->hide();
    m_header->liveGradeButton()->hide();
    // Waiting banners, moving effects and chat effects are dropped along with the running ones'
    // containers, so the next room does not play what was queued for this one.
    m_scrollBanner->clearBanner();
    m_moveBanner->clearQueue();
    m_chat->clearTextEffects();
    m_header->tyrantButton()->hide();
    m_header->nobilityButton()->hide();
    // Made transparent and not hidden, so the label stays visible to the layout.
    ui.label_setRedPoint->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(255, 255, 255, 0%); }"));
    hideRoomOptionPanel();
    m_entrance->clearEntranceLanes();
    // Comes after the hiding and clearing, so the layout is worked out from what is left.
    locateWidgets();
    // The repaint waits 10 ms, until the new layout has had a turn of the event loop. The QPointer
    // guards against a render deleted in between, and the timer itself ends with the window.
    const QPointer<VideoRender> render = m_mainRender;
    QTimer::singleShot(10, this, [render] {
        if (render)
            render->update();
    });
}

void VLivePanel::prepareQuickInputs()
{
    m_chat->prepareQuickInputs();
}

void VLivePanel::hideQuickInputs()
{
    m_chat->hideQuickInputs();
}

void VLivePanel::splitChatLater()
{
    // The chat list receives the request as its own signal, so the split is left to whatever is
    // connected there.
    emit ui.widget_liveRoomChat->sigSplitterLater();
}

void VLivePanel::announceRoomEntered(bool bCheckFightRoom)
{
    emit sigAfterEnterRoom(bCheckFightRoom);
}

void VLivePanel::requestAnnualRainInfo()
{
    // The room id comes from the global config and not from m_roomId, so the config must already
    // hold the entered room's id when this is called.
    m_annualBox->requestRainInfo(VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
}

void VLivePanel::showHosterOnMic(const QString& userId)
{
    sltHosterUpMicSuccess(userId);
}

bool VLivePanel::takeGiftPanelRequest()
{
    // Reads and clears the request in one step: the first call after a request gives true and the
    // next gives false, so the gift panel opens once per request.
    return std::exchange(m_openGiftPanelPending, false);
}

void VLivePanel::refreshDragon()
{
    initDragon();
}

void VLivePanel::requestRoomRedPackets()
{
    // Takes the room id from the global config, with the same need for it to be up to date as
    // requestAnnualRainInfo.
    m_bonusBox->requestRoomRedPackets(VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
}

void VLivePanel::setBonusSkin(int skin)
{
    setBonusButtonState(skin);
}

void VLivePanel::hideGoLivePanels()
{
    // The list type is spelled out because the three pointers have different classes. Each may
    // still be null, as a panel that was not created has nothing to hide.
    for (QWidget* w : std::initializer_list<QWidget*> { m_openLiveOptions, m_unionLivePanel, m_hosterLivePanel }) {
        if (w)
            w->hide();
    }
}

void VLivePanel::showRoomBanners()
{
    // The container is shown before its banners are loaded. hideRoomBanners hides it and the
    // scroll banner again when the room is left.
    ui.widget_banner->show();
    loadLargeBanner();
    m_scrollBanner->show();
    m_banners->bannerStrip()->showBanner();
    ui.widgetSmallBanner->updateBanners(2, true);
    // The week star tag is an extra: its request runs alongside, and a failure leaves the banners
    // as they are.
    vGiftManager::getInstance()->updateWeekStarTag().fail([] {});
}

void VLivePanel::hideRoomBanners()
{
    ui.widget_banner->hide();
    qInfo() << "stop load banner";
    ui.webLargeBanner->load(QUrl(QStringLiteral("ablout:blank")));
    m_scrollBanner->hide();
}

void VLivePanel::requestHeadLine(const QString& roomId)
{
    ui.widget_headLine->requestRoomComponent(roomId);
}

void VLivePanel::clearLiveQueue()
{
    ui.widget_liveOrderList->clearWidgets();
}

void VLivePanel::hideRoomOptionPanel()
{
    // The panel pointer may be null, so callers can hide it at any time without asking whether it
    // was opened.
    if (m_roomOptionPanel)
        m_roomOptionPanel->hide();
}

void VLivePanel::closeRoomBoxes()
{
    // Full clean-up when a room is left: besides the corner boxes it resets the bonus and annual
    // boxes, whose content belongs to the room. closePkViewsAndBoxes is the smaller variant and
    // leaves these two alone.
    closeCornerBoxes();
    m_pk->guardTips()->hide();
    m_bonusBox->reset();
    m_annualBox->reset();
    m_annualBoxList->clear();
}

void VLivePanel::closePkViewsAndBoxes()
{
    // Closes the PK views and the corner boxes only, so bonus and annual box content survives.
    m_pk->closePkViews();
    closeCornerBoxes();
}

void VLivePanel::closeCornerBoxes()
{
    // The shared part of both closing methods above. A new box that appears in the corner belongs
    // here, so that both of them close it.
    m_rocketBox->resetBox();
    m_captureButton->hide();
    m_pk->pkBox()->hideBox();
    m_redEnvelopeRainBox->closeBox();
    m_loveBox->closeBox();
    // The countdown box is the one checked for null here; the others are used directly and must
    // exist by now.
    if (m_countDownTips)
        m_countDownTips->closeBox();
}

void VLivePanel::closeRoomEffects()
{
    // False keeps the remote cameras out of it: only the render assignments and the layout are
    // reset.
    resetRoomRenders(false);
    m_activities->closeDragon();
    m_activities->hideBannerTitles();
    sltCloseRoomTopFlash();
    m_pk->pkBox()->hideBox();
}

// Fresh pages for the next room: the lines of the room left go with them.
void VLivePanel::reloadChatPages()
{
    // Both pages are reloaded together, as the public lines and the chat are separate pages and
    // either would otherwise keep old content.
    loadWebPublic();
    loadChatWeb();
}

vBlindBoxTaskPopup* VLivePanel::blindBoxTaskPopup() const
{
    // Hands out the window's own pointer without creating anything, so the caller gets null if the
    // pop-up has not been made.
    return m_blindBoxTaskPopup;
}

void VLivePanel::prepareRoomLayout(bool unionRoom)
{
    // These last methods go the other way: they let the window's other parts reach the visit part
    // through the window, and so also need initRoomVisit to have run.
    m_visit->prepareRoomLayout(unionRoom);
}

void VLivePanel::refreshRoomData()
{
    m_visit->refreshRoomData();
}

void VLivePanel::loadRoomData(const QString& roomId, const QString& anchorId, bool playback)
{
    // Only the union live and the host join load through the window.
    m_visit->loadRoomData(roomId, anchorId, playback, true);
}

void VLivePanel::loadLiveRoomData(const QString& roomId, const QString& anchorId, bool playback)
{
    m_visit->loadLiveRoomData(roomId, anchorId, playback);
}
