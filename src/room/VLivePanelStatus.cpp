// The two layouts every room flow ends with: a room shown, no room shown.
#include "VLivePanel.h"

#include "BannerWindow.h"
#include "kxTRTCController.h"
#include "QMyButton.h"
#include "RocketBoxWidget.h"
#include "ui_VLivePanel.h"
#include "vAnnualBox.h"
#include "vAnnualBoxList.h"
#include "VBannerScrollWidget.h"
#include "vBonusBox.h"
#include "VCaptureWidget.h"
#include "VChatList.h"
#include "VCommonCountDownTipsBox.h"
#include "VConnMicUserAvatars.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "vHeadLineBanner.h"
#include "VHeadStampDataMgr.h"
#include "VHosterLivePanel.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "vLoveBox.h"
#include "vNewUserList.h"
#include "VOpenLiveOptions.h"
#include "voteMenu.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"
#include "vRedEnveLopeBox.h"
#include "VRoomActivities.h"
#include "VRoomChat.h"
#include "VRoomHeader.h"
#include "vRoomInfoManager.h"
#include "VRoomOptionPanel.h"
#include "VRoomPk.h"
#include "VScrollAnimation.h"
#include "VUnionLivePanel.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "vWebLobby.h"
#include "VWidgetListView.h"
#include "WidgetFlash.h"

#include <QComboBox>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QtPromise>

namespace {

// Null entries are skipped, so a layout can list panels that may not have been created yet.
// Widgets of different classes fit in one list because each converts to QWidget*.
void setShown(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* w : widgets) {
        if (w)
            w->setVisible(shown);
    }
}

void hideWidget(QWidget* w)
{
    if (w)
        w->hide();
}

} // namespace

// Lays the window out for a room that has just been entered or gone live. The room id is read from
// the configuration and the role and room type from the live manager, so both must be up to date
// before the call.
void VLivePanel::sltSetPanelStatusInOpenLive(bool bAudience, bool bPlayback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    voteMenu::getInstance()->resetVoteInfoRequest();
    ui.widget_onLines->setRoom(VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    // Only the audience branch changes the button's text. The other one relies on the text that
    // the closing layout put back.
    if (bAudience)
        m_closeLiveButton->setText(QStringLiteral("返回房间"));
    else
        emit live->sigGotoMicListTab();
    openLiveAudio();
    setShown({ m_openLiveOptions, m_unionLivePanel, m_hosterLivePanel }, false);
    m_closeLiveButton->setEnabled(true);
    // There is no else that hides the button: once shown, it stays until
    // sltSetPanelStatusInCloseLive hides it.
    if (!live->inRoom && live->roomType == 2 && live->roleType != 1)
        ui.pushButton_unionLiveButton->show();
    // The host avatar is reset before the row appears, so the previous state is not seen for a
    // moment.
    if (live->roleType == 1 && !bAudience) {
        m_connMicAvatars->resetHostAvatar();
        m_connMicAvatars->show();
    }
    m_connMicAvatars->setHostClickable(!bAudience);
    showRoomBanners();
    // True only for an audience without an anchor to show. Room type 1 gives false; type 2 gives
    // false with a liveUserId and true with an empty one; any other type gives true, whatever
    // liveUserId holds.
    const bool noAnchorShown
        = bAudience && live->roomType != 1 && !(live->roomType == 2 && !live->liveUserId.isEmpty());
    setShown({ ui.label_nobility, ui.label_guard, ui.label_fire, ui.label_todayPop, m_header->nobilityButton(),
               m_header->guardsButton(), m_header->tyrantButton() },
             !noAnchorShown);
    // Has to follow showRoomBanners, which shows widget_banner, and the list above, which may show
    // the tyrant and guard buttons but not the grade button. Moved before showRoomBanners, the
    // banner would reappear during playback.
    if (bPlayback)
        setShown({ m_header->liveGradeButton(), ui.widget_banner }, false);
    VHeadStampDataMgr::getInstance()->clearStamps();
    locateWidgets();
    ui.widget_headLine->requestRoomComponent(VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    m_chat->prepareQuickInputs();
    sltTimeoutPkItem();
    requestRoomAngelInfo();
}

// Public send on, private send off; the audio switches start off.
void VLivePanel::openLiveAudio()
{
    VChatList* chat = ui.widget_liveRoomChat;
    chat->sendButtonPublic()->setEnabled(true);
    chat->sendButtonPrivate()->setEnabled(false);
    ui.pushButton_microPhone->setEnabled(true);
    ui.pushButton_soundCatch->setEnabled(true);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // The boxes are cleared and the controller is told as well: setChecked emits no toggled signal
    // when a box is already clear, so the controller could otherwise keep an old setting.
    ui.checkBoxAEC->setChecked(false);
    ui.checkBoxANS->setChecked(false);
    ui.checkBoxAGC->setChecked(false);
    trtc->enableAudioAEC(false);
    trtc->enableAudioANS(false);
    trtc->enableAudioAGC(false);
}

void VLivePanel::showRoomBanners()
{
    ui.widget_banner->show();
    loadLargeBanner();
    m_scrollBanner->show();
    m_bannerScroll->showBanner();
    ui.widgetSmallBanner->updateBanners(2, true);
    // Started and not waited for. A failure is swallowed, so the banners above stay up even when
    // the tag cannot be updated.
    vGiftManager::getInstance()->updateWeekStarTag().fail([] {});
}

// The argument is unnamed because the closed layout is the same for either value.
void VLivePanel::sltSetPanelStatusInCloseLive(bool)
{
    closeLiveAudio();
    setRoomOnlineCount(0);
    ui.label_liveListCount->setText(QStringLiteral("(0)"));
    clearMicLists();
    vRoomInfoManager::getInstance()->clearAllRoomInfo();
    VLiveMgr::getInstance()->getOnlineUserModel()->clear();
    QComboBox* talkTo = ui.widget_liveRoomChat->talkToComboPrivate();
    talkTo->clear();
    talkTo->setCurrentIndex(-1);
    m_closeLiveButton->hide();
    // Undoes the text set for an audience. The opening layout does not set it for an anchor, so
    // without this line an anchor could see the audience's wording.
    m_closeLiveButton->setText(QStringLiteral("退出房间"));
    setShown({ m_openLiveOptions, m_unionLivePanel, m_hosterLivePanel }, false);
    ui.widget_liveOrderList->clearWidgets();
    setShown({ ui.pushButton_unionLiveButton, ui.pushButton_setMic, ui.pushButton_addAnchor }, false);
    m_connMicAvatars->clear();
    m_connMicAvatars->hide();
    hideRoomBanners();
    m_pk->resetPkMoveItem();
    setShown({ m_header->liveGradeButton(), m_header->tyrantButton(), m_header->nobilityButton() }, false);
    ui.label_setRedPoint->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(255, 255, 255, 0%); }"));
    setRoomDecorationsShown(true);
    // The panel may not exist, which hideWidget tolerates; it is hidden and not destroyed, so it
    // can be shown again.
    hideWidget(m_roomOptionPanel.data());
    closeRoomBoxes();
    ui.widget_onLines->clear();
    vUserInfoManager::getInstance()->applyPendingWarriorCloak();
    VHeadStampDataMgr::getInstance()->clearStamps();
    closeRoomEffects();
    reloadChatPages();
    sltSetLabelLocation(QString());
}

// Disabling a button does not change its icon, so the closed icons are set by hand. The AEC, ANS
// and AGC switches are left alone here; openLiveAudio clears them for the next room.
void VLivePanel::closeLiveAudio()
{
    VChatList* chat = ui.widget_liveRoomChat;
    chat->sendButtonPublic()->setEnabled(false);
    chat->sendButtonPrivate()->setEnabled(false);
    ui.pushButton_soundCatch->setEnabled(false);
    ui.pushButton_microPhone->setEnabled(false);
    ui.pushButton_soundCatch->setIcon(QIcon(QStringLiteral(":/soundCatch_Closed.png")));
    ui.pushButton_microPhone->setIcon(QIcon(QStringLiteral(":/microphone_closed.png")));
    ui.pushButton_soundCatch->setIconSize(QSize(25, 25));
    ui.pushButton_microPhone->setIconSize(QSize(25, 25));
}

void VLivePanel::hideRoomBanners()
{
    ui.widget_banner->hide();
    qInfo() << "stop load banner";
    ui.webLargeBanner->load(QUrl(QStringLiteral("ablout:blank")));
    m_scrollBanner->hide();
}

void VLivePanel::closeRoomBoxes()
{
    m_rocketBox->resetBox();
    m_captureButton->hide();
    m_redEnvelopeRainBox->closeBox();
    m_loveBox->closeBox();
    // The countdown box is the one member here tested for null; the others must exist whenever a
    // room is closed.
    if (m_countDownTips)
        m_countDownTips->closeBox();
    m_pk->guardTips()->hide();
    m_bonusBox->reset();
    m_annualBox->reset();
    m_annualBoxList->clear();
}

// Stops what may still be running over the window, across several owners: the window's renders and
// top flash, the activities part and the PK box.
void VLivePanel::closeRoomEffects()
{
    resetRoomRenders(false);
    m_activities->closeDragon();
    m_activities->hideBannerTitles();
    sltCloseRoomTopFlash();
    m_pk->pkBox()->hideBox();
}

// Fresh pages for the next room: the lines of the room left go with them.
void VLivePanel::reloadChatPages()
{
    loadWebPublic();
    loadChatWeb();
}
