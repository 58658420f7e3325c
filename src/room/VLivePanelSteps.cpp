// The window's construction steps after its members are made: the form's
// children set up and every connection made, in the constructor's order.
#include "VLivePanel.h"

#include "FFPlayer.h"
#include "KxPlayer.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "MyTitleMessageBox.h"
#include "QMyButton.h"
#include "ui_VLivePanel.h"
#include "vActivityWebResultManager.h"
#include "VAddHunderdMsg.h"
#include "vAnnualBox.h"
#include "vAnnualBoxList.h"
#include "vBanManager.h"
#include "VBannerMgr.h"
#include "vBanTips.h"
#include "vBlindBoxTaskPopup.h"
#include "vBonusBox.h"
#include "vBonusCheckWidget.h"
#include "vBonusCheckWidgetTigger.h"
#include "vBroGroupEntryEffect.h"
#include "vBroRoomUserListWidget.h"
#include "VCaptureWidget.h"
#include "VChatList.h"
#include "vChecking.h"
#include "VCommonCountDownTipsBox.h"
#include "VConnectMicBroadCast.h"
#include "VConnMicUserAvatars.h"
#include "vCraouselWidgetMgr.h"
#include "vFansShow.h"
#include "vFlashManager.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "vHeadLineBanner.h"
#include "VHeadStampDataMgr.h"
#include "VideoConnetMicFailWidget.h"
#include "VideoRender.h"
#include "VImMgr.h"
#include "VLiveConfigIds.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VMoveAnimation.h"
#include "vNewUserList.h"
#include "VNobilityList.h"
#include "vNobleMainWidget.h"
#include "vNobleManager.h"
#include "vNobleUserListModel.h"
#include "VPanelChildren.h"
#include "VPCSkinMgr.h"
#include "VPlayerSlider.h"
#include "VPublicConfigMgr.h"
#include "vRevenueLevelCornerWidget.h"
#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomChat.h"
#include "VRoomGoLive.h"
#include "VRoomHeader.h"
#include "vRoomInfoManager.h"
#include "VRoomMic.h"
#include "VRoomOptionPanel.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "VRoomRect.h"
#include "VScrollAnimation.h"
#include "vSendBonusWidget.h"
#include "vServiceChatWidget.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"
#include "VStateRadioMessage.h"
#include "VSystemConfigMgr.h"
#include "VTalkToPrivateDelegate.h"
#include "vToastWidget.h"
#include "VTyrantList.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "VUserMicListWidget.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"
#include "VWsComm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// "1234567" -> "1,234,567".
QString groupDigits(QString value)
{
    // Commas go in from the right, so an insertion does not shift the places still to come: with 7
    // digits pos is 4, then 1, then -2 and the loop ends. The test pos > 0 keeps "123456" from
    // getting a comma in front, and a value of three characters or fewer, the empty one included,
    // comes back unchanged. The argument is a copy, so the caller's string stays as it was.
    for (int pos = value.length() - 3; pos > 0; pos -= 3)
        value.insert(pos, QLatin1Char(','));
    return value;
}

} // namespace

// The PK part sets up the level; a press on it reaches the window's event filter.
void VLivePanel::initPkLevelAndHelp()
{
    m_pk->initPkLevel();
    ui.widget_pkLevel->installEventFilter(this);
    // The text is read from the system configuration once, here. Later changes of that
    // configuration are sent to the header part by the connection below, not to this method.
    ui.label_help->setText(VSystemConfigMgr::getInstance()->getInfoByDefine(59).value);
    ui.label_help->hide();
    connect(VSystemConfigMgr::getInstance(), &VSystemConfigMgr::sigChangeSystemConfigData, m_header.get(),
            &VRoomHeader::sltChangeSystemConfigData);
}

// Stretch factors only say how space is shared out when a splitter is resized. Qt weighs them with
// the panes' initial sizes, so 1:1:3 does not by itself give widths of 20, 20 and 60 percent.
void VLivePanel::initSplitters()
{
    ui.splitter->setStretchFactor(0, 1);
    ui.splitter->setStretchFactor(1, 1);
    ui.splitter->setStretchFactor(2, 3);
    ui.splitter_2->setStretchFactor(0, 1);
    ui.splitter_2->setStretchFactor(1, 3);
    ui.splitter_3->setStretchFactor(0, 1);
    ui.splitter_3->setStretchFactor(1, 4);
    ui.splitter_3->setStretchFactor(2, 1);
    // Dragging this handle changes the size of the panes without resizing the window, so the chat
    // has to be told to place its text edit again.
    connect(ui.splitter_2, &QSplitter::splitterMoved, this,
            [this](int, int) { ui.widget_liveRoomChat->placeSendTextEdit(); });
    // The same holds for the widgets placed by locateWidgets: a drag of this splitter moves the
    // panes under them while the window itself stays put.
    connect(ui.splitter_3, &QSplitter::splitterMoved, this, [this](int, int) { locateWidgets(); });
}

// The one place that lists the controls tied to a connected mic. A new control of that kind
// belongs in this list, so that it appears and disappears with the others.
void VLivePanel::setMicControlsVisible(bool visible)
{
    // The element type has to be written out: the list mixes buttons, labels and combo boxes, and
    // the compiler would not find a common type for the bare braces.
    for (QWidget* w : std::initializer_list<QWidget*> { ui.pushButton_microPhone, ui.label_microPhone, ui.comboBoxMic,
                                                        ui.pushButton_soundCatch, ui.label_soundCatch, ui.checkBoxAEC,
                                                        ui.checkBoxANS, ui.checkBoxAGC })
        w->setVisible(visible);
}

// The controls start hidden and then follow the manager's signals: two of them show the whole
// group, one hides it. The lambdas take no arguments, so whatever the signals carry is ignored
// here.
void VLivePanel::initConnectMic()
{
    setMicControlsVisible(false);
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigConnectMicButton, this, [this] { setMicControlsVisible(true); });
    connect(live, &VLiveMgr::sigConnectMic, this, [this] { setMicControlsVisible(true); });
    connect(live, &VLiveMgr::sigNotConnectMic, this, [this] { setMicControlsVisible(false); });
    connectMicPart();
}

// The controls are hidden one by one and not taken out of the form, so other code can still read
// and set their values.
void VLivePanel::initVideoParamControls()
{
    for (QWidget* w : std::initializer_list<QWidget*> { ui.comboBoxResolution, ui.labelFPS, ui.spinBoxFPS,
                                                        ui.labelBitrate, ui.spinBoxBitrate })
        w->setVisible(false);
}

// The three labels become frameless tool windows of their own. They let mouse events through, so a
// click on an ornament reaches what lies beneath it, and they have to be positioned by hand
// because a top-level window does not move with its parent.
void VLivePanel::initSkinLabels()
{
    for (QLabel* label : { m_skinLabel1, m_skinLabel2, m_skinLabel3 }) {
        label->setAttribute(Qt::WA_TranslucentBackground, true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    }
    // The frame draws a clear background of its own; the ornaments draw
    // their pictures on nothing (the window colour would box them in).
    m_skinLabel1->setAttribute(Qt::WA_NoSystemBackground, false);
    // One call dresses the labels with what is available now. The two connections below repeat it
    // when images have been downloaded or the public configuration has been updated, since either
    // may come after construction.
    refreshSkin();
    connect(VPCSkinMgr::getInstance(), &VPCSkinMgr::sigDownloadImages, this, &VLivePanel::refreshSkin);
    connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this, &VLivePanel::refreshSkin);
}

void VLivePanel::initAnnualBox()
{
    // The order matters: setParent puts a widget at (0, 0) of its new parent and makes it
    // invisible, so move has to come after it. The explicit hide keeps the widget hidden when the
    // parent is shown later; without it Qt could show it along with the parent.
    m_annualBox->setParent(ui.widget_mid);
    m_annualBox->move(9, 80);
    m_annualBox->hide();
    m_annualBoxList->setParent(ui.widget_mid);
    m_annualBoxList->move(9, 140);
    m_annualBoxList->hide();
    // The box drives the list: its open signal toggles the list, and when it asks to be hidden the
    // list goes too, so the list does not stay behind alone.
    connect(m_annualBox, &vAnnualBox::sigOpenAnnualBox, m_annualBoxList, &vAnnualBoxList::toggleList);
    connect(m_annualBox, &vAnnualBox::sigHideAnnualBox, m_annualBoxList, &QWidget::hide);
}

void VLivePanel::initTitleBar()
{
    // Connections written with SIGNAL and SLOT are matched by text at run time. Renaming or
    // changing the slot still compiles, and then leaves the button without effect and only a
    // warning in the log. The same goes for the other connections of this form below.
    connect(ui.pushButton_close, SIGNAL(clicked()), this, SLOT(sltClose()));
    connect(ui.pushButton_min, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(ui.pushButton_max, &QPushButton::clicked, this, &VLivePanel::sltMaxOrNormal);
    // The window is both sender and receiver: the income handler in makeConnections emits this
    // signal with the grouped number, and the slot takes it from there.
    connect(this, &VLivePanel::sigChangeTodayPop, this, &VLivePanel::sltChangeTodayPop);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigErrorMessage, this, &VLivePanel::sltShowMessage);
}

void VLivePanel::makeConnections()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigUpdateIncome, this, [this](const QString& userId, const QString& value) {
        // Only income for the current room counts. The empty checks come first because an empty
        // userId would otherwise equal an empty current room id and pass the comparison.
        if (userId.isEmpty() || value.isEmpty() || userId != VLiveMgr::getInstance()->getCurrentRoomId())
            return;
        emit sigChangeTodayPop(groupDigits(value));
    });
    connect(kxTRTCController::getInstance(), &kxTRTCController::sigEnterSDKRoomSuc, this, [this] {
        // The loop goes over pointers so that it changes the members themselves. A stored volume
        // of 0 becomes 50 on entering the SDK room and other values are kept: 0, 80 and 30 turn
        // into 50, 80 and 30. The sliders are set afterwards, so they show the corrected values.
        for (int* volume : { &m_speakerVolume, &m_micVolume, &m_bgmVolume }) {
            if (*volume == 0)
                *volume = 50;
        }
        m_speakerSlider->setValue(m_speakerVolume);
        m_micSlider->setValue(m_micVolume);
        m_bgmSlider->setValue(m_bgmVolume);
    });
    connect(vActivityWebResultManager::getInstance(), &vActivityWebResultManager::sigOpenActivityWeb, this,
            &VLivePanel::sltOpenActivityWeb);
    connect(live, &VLiveMgr::sigOpenNobleIntroduce, this, [](int level, bool pay) {
        // qobject_cast gives null both when there is no such widget and when it is of another
        // type. In either case the signal has no effect.
        if (auto* noble = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget()))
            noble->showNoblePage(level, pay);
    });
    // Slots run in the order they were connected, so the toast is shown first and then raised
    // above its siblings. Keep these two lines in this order.
    connect(live, &VLiveMgr::sigShowToast, m_toast, &vToastWidget::showToast);
    connect(live, &VLiveMgr::sigShowToast, m_toast, &QWidget::raise);
    // Code 0 is success and stays silent. Any other code is written into the public chat as a line
    // of text, so the user learns why no messages arrive.
    connect(&VImMgr::getInstance(), &VImMgr::sigJoinGroup, this, [this](int code) {
        if (code != 0)
            insertPublicChatText(QStringLiteral("加入公聊失败:%1").arg(code), QString());
    });
    connect(live, &VLiveMgr::sigFFPlayVideo, this, &VLivePanel::playServerVideo);
    connect(vRoomInfoManager::getInstance(), &vRoomInfoManager::sigUnionCuteInfoUpdate, this,
            &VLivePanel::updateRoomTitle);
    connect(live, &VLiveMgr::sigDangerUserList, this, [this](bool banned, const QStringList& userList) {
        if (!banned)
            return;
        // The list is passed to the web chat as a JSON object, for example {"action": 1,
        // "userIds": ["a", "b"]}. With banned false the handler has already returned, so no
        // message is built for that case.
        QJsonObject json;
        json.insert(QStringLiteral("action"), 1);
        json.insert(QStringLiteral("userIds"), QJsonArray::fromStringList(userList));
        insertWebPublic(json);
    });
}

void VLivePanel::connectVideoSignals()
{
    connect(vSignalsMgr::getInstance(), SIGNAL(sigSetPkWarn(bool, bool)), this, SLOT(sltSetPkWarn(bool, bool)));
    VLiveMgr* live = VLiveMgr::getInstance();
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // Going on the mic turns the main render over to the user's own camera. If the render already
    // carries the own id there is nothing to do, so a repeated signal neither switches the role
    // nor opens the camera again.
    connect(live, &VLiveMgr::sigMyselfUpLiveSuccess, this, [this] {
        const QString own = liveOwnId();
        if (m_mainRender->userId() == own)
            return;
        // The id is copied before the render is cleared, because closing the remote camera below
        // still needs it whatever clearRender does to the render. An empty id means nobody was
        // shown and there is no remote camera to close.
        const QString shown = m_mainRender->userId();
        if (!shown.isEmpty()) {
            m_mainRender->clearRender();
            kxTRTCController::getInstance()->closeRemoteCamera(shown);
        }
        // Anchor on the mic; the camera stays closed when the switch fails.
        VLiveMgr::getInstance()->switchSdkRole(20).then(this, [this] { openCamera(); }).fail([] {});
        // The signal goes out without waiting for the role switch. Its handler in
        // connectMicAndNotices compares the id with the own one, then sets the sliders to the
        // stored volumes and clears m_micMuted.
        emit VLiveMgr::getInstance()->sigAudienceOpenMicSuccess(own);
    });
    connect(live, &VLiveMgr::sigMyselfDownLiveSuccess, this, [this] {
        // The way down undoes the way up: camera closed, render cleared, ban tips hidden, then the
        // SDK role changed.
        kxTRTCController::getInstance()->closeLocalCamera();
        m_mainRender->clearRender();
        m_banTips->hide();
        kxTRTCController::getInstance()->switchSDKRole(21);
        // The same signal as on going up is sent on purpose of its handler: the mic and music
        // sliders return to the stored volumes and m_micMuted becomes false, so a mute does not
        // outlast the stay on the mic.
        emit VLiveMgr::getInstance()->sigAudienceOpenMicSuccess(liveOwnId());
    });
    connect(trtc, &kxTRTCController::sigRemoteVideoAvailable, this, &VLivePanel::sltSDKRemoteAvailable);
    connect(trtc, &kxTRTCController::sigRemoteUserEnterRoom, this, &VLivePanel::sltSDKRemoteUserEnter);
    connect(trtc, &kxTRTCController::sigRemoteUserLeaveRoom, this, &VLivePanel::sltSDKRemoteUserLeave);
    connect(trtc, &kxTRTCController::sigCameraReady, this, &VLivePanel::sltSDKLocalCameraReady);
    connect(trtc, &kxTRTCController::sigCameraOpenFailed, this, &VLivePanel::sltCameraOpenFailed);
}

void VLivePanel::initServiceButtons()
{
    // Both buttons share one action, which does nothing when the chat widget is missing or of
    // another type. updateServiceButtons decides which of the two can be seen.
    const auto openService = [] {
        if (auto* chat = qobject_cast<vServiceChatWidget*>(vGlobalWidgetManager::getInstance()->getServiceChatWidget()))
            chat->openServiceChat(false);
    };
    connect(ui.pushButton_service, &QPushButton::clicked, this, openService);
    connect(ui.pushButton_vip, &QPushButton::clicked, this, openService);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigIsVipService, this,
            &VLivePanel::updateServiceButtons);
    // The connection above reports only later changes, so the first state has to be set by hand.
    updateServiceButtons();
}

void VLivePanel::updateServiceButtons()
{
    // Both buttons are set from one value, which keeps exactly one of them switched on at a time.
    const bool vip = vUserInfoManager::getInstance()->isVipService();
    ui.pushButton_vip->setVisible(vip);
    ui.pushButton_service->setVisible(!vip);
}

void VLivePanel::initBanners()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, SIGNAL(sigShowInfoUI_UpLive()), this, SLOT(sltShowInfoUI_UpLive()));
    connect(live, SIGNAL(sigHideInfoUI_DownLive()), this, SLOT(sltHideInfoUI_DownLive()));
    const Qt::WindowFlags toolFlags = Qt::Tool | Qt::FramelessWindowHint;
    // Both float over the window and show with it (showEvent).
    m_moveBanner = new VMoveAnimation(this);
    // The flags make the banner a top-level window although it has a parent. The parent still owns
    // and deletes it, but its position is in screen coordinates and has to be updated by
    // locateWidgets.
    m_moveBanner->setAttribute(Qt::WA_TranslucentBackground);
    m_moveBanner->setWindowFlags(toolFlags);
    m_effectLayer = new vFlashManager(this);
    m_effectLayer->setWindowFlags(toolFlags);
    m_scrollBanner = new VScrollAnimation(this);
    // Both layers are placed again when an animation starts, as the window may have moved since
    // the last one. The effect layer's connection is queued, so its placing runs from the event
    // loop after the emitting code has returned.
    connect(m_moveBanner, &VMoveAnimation::sigStartMoveScroll, this, &VLivePanel::locateWidgets);
    connect(m_effectLayer, &vFlashManager::sigStartPlay, this, &VLivePanel::locateWidgets, Qt::QueuedConnection);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // toggled fires only when a box changes. The state the boxes have at this point is therefore
    // not passed to the controller here.
    connect(ui.checkBoxAEC, &QCheckBox::toggled, this, [trtc](bool on) { trtc->enableAudioAEC(on); });
    connect(ui.checkBoxANS, &QCheckBox::toggled, this, [trtc](bool on) { trtc->enableAudioANS(on); });
    connect(ui.checkBoxAGC, &QCheckBox::toggled, this, [trtc](bool on) { trtc->enableAudioAGC(on); });
}

void VLivePanel::initCountDownTips()
{
    m_countDownTips = makeSharedWidget<VCommonCountDownTipsBox>(nullptr);
    // The box is made without a parent and then put into the camera container, so its position is
    // counted from the container's corner and it is clipped to that area.
    m_countDownTips->setParent(ui.widget_cameraContainer);
}

void VLivePanel::connectRoomOptions()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(ui.pushButton_roomOptions, &QPushButton::clicked, this, [this] {
        VLiveMgr* mgr = VLiveMgr::getInstance();
        // The options open only for a room of non-zero type and not while the player is running.
        if (mgr->roomType == 0 || m_ffPlayer->isRunning())
            return;
        // The answer to the request may come after the panel is gone. The lambda therefore holds a
        // QPointer, which turns null when the panel is deleted, and not the raw pointer.
        const QPointer<VRoomOptionPanel> panel = m_roomOptionPanel.data();
        mgr->getLiveRoomIsOpenMic(mgr->currentRoomId)
            .then(this,
                  [panel](bool flag) {
                      if (panel)
                          panel->setMicMode(flag);
                  })
            .fail([] {});
        // The panel opens at once and does not wait for the answer. The mic mode is filled in when
        // the answer arrives, and if the request fails the panel keeps the mode it had.
        m_roomOptionPanel->updateMicButton();
        m_roomOptionPanel->show();
        m_roomOptionPanel->activateWindow();
    });
    connect(m_roomOptionPanel.data(), &VRoomOptionPanel::sigCloseRedPoint, this, [this](bool) {
        // The dot is made transparent and not hidden, so the label keeps its place in the layout.
        // The signal's argument makes no difference.
        ui.label_setRedPoint->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(255, 255, 255, 0%); }"));
    });
    connect(live, SIGNAL(sigCloseConnectMicBroadCast()), m_connectMicBroadCast, SLOT(sltCloseAlone()));
    connect(live, SIGNAL(sigCloseConnectMicBroadCastFull()), m_connectMicBroadCast, SLOT(sltCloseByRefuse()));
    connect(live, SIGNAL(sigAskDisconnectMic()), m_roomOptionPanel.data(), SLOT(sltAskDisconnectMic()));
}

void VLivePanel::connectOpenLiveControls()
{
    m_goLive->connectOpenLiveControls();
    connect(m_closeLiveButton, &QPushButton::clicked, this, [this] {
        VLiveMgr* live = VLiveMgr::getInstance();
        // A user who holds a mic position first sends the disconnect question, which
        // connectRoomOptions has wired to the option panel. The close then follows in either case;
        // false marks it off from the call with true in connectAnchorPanel.
        if (live->inRoom && live->ownMicPosition > 0)
            emit live->sigAskDisconnectMic();
        sltCloseLiveRoom(false);
    });
    // There may be no camera combo, and then there is nothing to connect. currentIndexChanged also
    // fires when code changes the selection, so refilling the combo can reach sltSwitchCam just as
    // a user's choice does.
    if (QComboBox* cameras = m_goLive->cameraCombo())
        connect(cameras, qOverload<int>(&QComboBox::currentIndexChanged), this, &VLivePanel::sltSwitchCam);
}

void VLivePanel::connectMicAndNotices()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, SIGNAL(sigShowUserInfoEx(QString, bool)), this, SLOT(sltShowUserInfoEx(QString, bool)));
    VChatList* chat = ui.widget_liveRoomChat;
    // The click is queued, so the checks and the sending run after the button has finished
    // handling it. The private button below works the same way with its own pair of slots.
    connect(chat->sendButtonPublic(), SIGNAL(clicked()), this, SLOT(sltSendGroupMsg_Judge()), Qt::QueuedConnection);
    connect(this, &VLivePanel::sigSendGroupMsg, this, &VLivePanel::sltSendGroupMsg);
    connect(chat->sendButtonPrivate(), SIGNAL(clicked()), this, SLOT(sltSendPrivateGroupMsg_Judge()),
            Qt::QueuedConnection);
    connect(this, &VLivePanel::sigSendGroupMsg_Private, this, &VLivePanel::sltSendGroupMsg_Private);
    connect(ui.pushButton_unionLiveButton, &QPushButton::clicked, m_goLive.get(), &VRoomGoLive::onUnionLiveButton);
    connect(ui.pushButton_setMic, SIGNAL(clicked()), this, SLOT(sltMasterSetMic()));
    connect(live, &VLiveMgr::sigAudienceOpenMicSuccess, this, [this](const QString& userId) {
        // The signal is sent for other users as well. Only the own id may touch the sliders, or
        // someone else's mic would change this user's volumes.
        if (userId != liveOwnId())
            return;
        m_micSlider->setValue(m_micVolume);
        m_bgmSlider->setValue(m_bgmVolume);
        m_micMuted = false;
    });
    connect(live, &VLiveMgr::sigAudienceCloseMicSuccess, this, [this](const QString& userId) {
        if (userId != liveOwnId())
            return;
        // The volumes are saved before the sliders go to 0, because the open handler above
        // restores from these members. With 70 and 40 set, the sliders drop to 0 and 0 and come
        // back as 70 and 40. The speaker slider is left alone, so the user still hears the room.
        m_micVolume = m_micSlider->value();
        m_bgmVolume = m_bgmSlider->value();
        m_micSlider->setValue(0);
        m_bgmSlider->setValue(0);
        m_micMuted = true;
        emit VLiveMgr::getInstance()->sigShowToast(QStringLiteral("管理员已禁麦"));
    });
    // Here the speaker goes to 0 too. Unlike the handler above, this one stores no volumes and
    // does not set m_micMuted.
    connect(live, &VLiveMgr::sigCloseMicAll, this, [this] {
        for (VSliderWidget* slider : { m_speakerSlider, m_micSlider, m_bgmSlider })
            slider->setValue(0);
    });
    connect(live, &VLiveMgr::sigForceOffLine, this, &VLivePanel::sltForceOffLine);
    // The notices' texts are the server's: shown as text.
    connect(live, &VLiveMgr::sigSystemNotify, this, [this](const QString& text) {
        // The conversion escapes markup and turns line breaks into HTML ones, so a text such as "a
        // <b> c" is displayed with its brackets and not read as bold.
        MyMessageBox::information(this, QStringLiteral("提示"), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                                  false);
    });
    // One handler serves both sources of pop-up notices. The box has no parent, so it is not tied
    // to this window.
    const auto popup = [](const QString& text) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                                  false);
    };
    connect(live, &VLiveMgr::sigPopupNotify, this, popup);
    connect(VWsComm::getInstance(), &VWsComm::sigPopupNotify, this, popup);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigTitleMessageBox, this, [this](const QString& text) {
        MyTitleMessageBox::information(this, QStringLiteral("提示"), MyTitleMessageBox::fromPlainText(text), false);
    });
    connect(live, &VLiveMgr::sigForceStopRoom, this, &VLivePanel::sltForceStopRoom);
    connect(live, SIGNAL(sigRoomDisconnect()), this, SLOT(sltRoomDisconnect()));
    connect(live, SIGNAL(sigAudienceUpMicSuccess(QString)), this, SLOT(sltAudienceUpMicSuccess(QString)));
    connect(live, SIGNAL(sigAudienceDownMicSuccess(QString)), this, SLOT(sltAudienceDownMicSuccess(QString)));
    connect(live, SIGNAL(sigHosterUpMicSuccess(QString)), this, SLOT(sltHosterUpMicSuccess(QString)));
    connect(live, SIGNAL(sigHosterDownMicSuccess(QString)), this, SLOT(sltHosterDownMicSuccess(QString)));
    connect(live, &VLiveMgr::sigUpdateUnionGrade, this, [this](int grade, bool bReset, int received, int required) {
        m_header->liveGradeButton()->setGrade(grade);
        m_header->liveGradeButton()->setProgress(received, required);
        // The grade and progress are updated on each signal, but the button opens up only when the
        // sender marks the update as a reset.
        if (bReset)
            m_header->liveGradeButton()->expand();
    });
}

void VLivePanel::initChatCombo()
{
    m_chat->initTalkTo();
    // The window's event filter now receives events from the camera container and the send edit,
    // in addition to the PK level widget. It has to tell them apart by the watched object.
    ui.widget_cameraContainer->installEventFilter(this);
    ui.widget_liveRoomChat->sendTextEdit()->installEventFilter(this);
    fillCameraList();
    sltSetPanelStatusInCloseLive(false);
}

void VLivePanel::initMicLists()
{
    // The mic part does not know the form. It gets the widgets it works on through this structure,
    // which has to be filled completely before initMicLists is called; the window itself serves as
    // the render callback.
    VRoomMicForm form;
    form.micList = ui.widget_micList;
    form.micList2 = ui.widget_micList_2nd;
    form.liveOrderList = ui.widget_liveOrderList;
    form.liveListCount = ui.label_liveListCount;
    form.unionLiveButton = ui.pushButton_unionLiveButton;
    form.setMicButton = ui.pushButton_setMic;
    form.addAnchorButton = ui.pushButton_addAnchor;
    form.subRender = m_subRenders[0];
    form.renderCallback = this;
    m_mic->initMicLists(form);
    ui.widget_liveOrderList->setKeepPosition(true);
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigMicListUpdated, this, &VLivePanel::sltMicListUpdated);
    connect(live, &VLiveMgr::sigLiveListUpdated, this, &VLivePanel::sltLiveListUpdated);
    connect(live, &VLiveMgr::sigSendOrRecvPrankMenu, this, &VLivePanel::sltSendOrRecvPrankMenu);
    connect(live, &VLiveMgr::sigSelectedPrankItem, this, &VLivePanel::sltSelectedPrankItem);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigTellPanelOpenSendGiftWidget, this,
            [this] { m_openGiftPanelPending = true; });
    connect(live, &VLiveMgr::sigApplyUpLive, this, &VLivePanel::sltApplyUpLive);
    connect(live, &VLiveMgr::sigLiveRoomControlMic, this, &VLivePanel::sltControlMic);
    connect(m_connMicAvatars, &VConnMicUserAvatars::sigHosterAvaterClicked, m_connMicAvatars,
            [this] { m_goLive->onHosterAvatarClicked(); });
    connect(live, &VLiveMgr::sigRestoreTyrantData, this, &VLivePanel::sltRestoreTyrantData);
    // Sent right after the connection above so that the window's own slot hears it and takes over
    // data already held. Moved before that line, the signal would pass this window by.
    emit live->sigRestoreTyrantData();
    connect(live, &VLiveMgr::sigClearTyrantData, this, &VLivePanel::sltClearTyrantData);
    connect(live, &VLiveMgr::sigUpdataFriList, m_header.get(), &VRoomHeader::updataRemarkName);
}

void VLivePanel::connectRoomEntry()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, SIGNAL(sigStartTalentTime(QString, int)), this, SLOT(sltStartTalentTimer(QString, int)));
    connect(live, &VLiveMgr::sigAskMsgToConnetMic, this, &VLivePanel::sltAskMsgToConnetMic);
    connect(live, SIGNAL(sigEnterRoom(stEnterRoom)), this, SLOT(sltEnterRoom(stEnterRoom)));
    // sltCloseLiveRoom has more than one overload, so qOverload names the one that takes a bool;
    // without it the call would be ambiguous and not compile.
    connect(live, &VLiveMgr::sigCloseLiveRoom, this, qOverload<bool>(&VLivePanel::sltCloseLiveRoom));
    connect(live, SIGNAL(sigRequestConnectMic(int)), this, SLOT(sltRequestConnectMic(int)));
    connect(live, SIGNAL(sigConfirmRequestConnectMic(int, QString, bool)), this,
            SLOT(sltConfirmRequestConnectMic(int, QString, bool)));
    connect(live, SIGNAL(sigConnectMicSwitchCamera(QString, int, QString)), this,
            SLOT(sltConnectMicSwitchCamera(QString, int, QString)));
    connect(live, SIGNAL(sigConnectMicPushStream(QString)), this, SLOT(sltConnectMicPushStream(QString)));
    connect(live, SIGNAL(sigConnectMicStopStream()), this, SLOT(sltConnectMicStopStream()));
    // Both signals are sent by the window to itself as a way to postpone work. The slot runs from
    // the event loop once the code that emitted the signal has returned.
    connect(this, SIGNAL(sigAfterEnterRoom(bool)), this, SLOT(sltAfterEnterRoom(bool)), Qt::QueuedConnection);
    connect(this, SIGNAL(sigLocateLater()), this, SLOT(sltLocateLater()), Qt::QueuedConnection);
    connect(live, SIGNAL(sigEnterRoomByPanel(stEnterRoom)), this, SLOT(sltEnterRoomByPanel(stEnterRoom)));
    connect(live, SIGNAL(sigEnterRoomByPanelExt(QString, bool, E_IntoRoomType)), this,
            SLOT(sltEnterRoomByPanelExt(QString, bool, E_IntoRoomType)));
}

void VLivePanel::connectAnchorPanel()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Two pictures for a room without an anchor: a union room shows its blackboard text over the
    // video background, another room shows the plain label. Each branch hides what the other one
    // shows, so the two do not overlap after a change of room.
    connect(live, &VLiveMgr::sigShowLabelNoAnchor, this, [this](bool bUnion) {
        if (bUnion) {
            m_noAnchorLabel->hide();
            // The label is shown before its text arrives and carries the previous text until then.
            // The QPointer covers the case that the label is deleted while the request is under
            // way.
            const QPointer<QLabel> label = m_noAnchorUnionLabel;
            VLiveMgr::getInstance()
                ->getBlackboard(VLiveMgr::getInstance()->currentUnionId)
                .then(this, [label](const QString& text) {
                    qInfo() << "labelUnionBlackboard setText" << text;
                    if (label)
                        label->setText(text);
                });
            m_noAnchorUnionLabel->show();
            m_videoBackground->show();
            placeVideoOverlays();
        } else {
            m_noAnchorLabel->show();
            placeNoAnchorLabel();
            m_noAnchorUnionLabel->hide();
            m_videoBackground->hide();
        }
        sltCloseRoomTopFlash();
    });
    connect(live, &VLiveMgr::sigHideLabelNoAnchor, this, [this] {
        // Everything either branch above may have shown is hidden, so the sender need not know
        // which kind of room it was.
        m_noAnchorLabel->hide();
        m_videoBackground->hide();
        m_noAnchorUnionLabel->hide();
    });
    connect(live, SIGNAL(sigShowConnectMicVideo()), this, SLOT(sltShowConnectMicVideo()));
    connect(live, SIGNAL(sigHideConnectMicVideo()), this, SLOT(sltHideConnectMicVideo()));
    // Two password boxes exist, and both hand the entered password to the same slot.
    connect(m_goLive->roomPassword(), SIGNAL(sigInputRoomPassword(QString)), this, SLOT(sltInputRoomPassword(QString)));
    connect(m_roomPassword2.get(), SIGNAL(sigInputRoomPassword(QString)), this, SLOT(sltInputRoomPassword(QString)));
    connect(live, &VLiveMgr::sigShowAnchorPanel, this, [this] {
        activateWindow();
        setFocus(Qt::OtherFocusReason);
        raise();
        show();
        ui.widget_liveRoomChat->sendTextEdit()->show();
        // The search field belongs to the anchor tab, so it comes back only where that tab is
        // selected. Hiding the panel hides both fields without asking, which is why the check is
        // needed here.
        if (ui.widget_micList->isAnchorTabChecked())
            ui.widget_micList->findUserEdit()->show();
        if (ui.widget_micList_2nd->isAnchorTabChecked())
            ui.widget_micList_2nd->findUserEdit()->show();
        VLiveMgr::getInstance()->panelClosed = false;
        // A minimised window stays minimised after show(), so it is restored explicitly. The
        // activation is then repeated, since the first call came when the window may still have
        // been hidden or minimised.
        if (isMinimized())
            showNormal();
        activateWindow();
    });
    connect(live, &VLiveMgr::sigHideAnchorPanel, this, [this] {
        ui.widget_liveRoomChat->sendTextEdit()->hide();
        ui.widget_micList->findUserEdit()->hide();
        ui.widget_micList_2nd->findUserEdit()->hide();
        m_scrollBanner->hide();
        m_header->closeGuardDialogs();
        hide();
        // Set here and cleared when the panel is shown again, so other code can ask the manager
        // whether the panel is closed. The room is not left: only sigCloseAnchorPanel below closes
        // it before hiding the window.
        VLiveMgr::getInstance()->panelClosed = true;
    });
    connect(live, &VLiveMgr::sigCloseAnchorPanel, this, [this] {
        sltCloseLiveRoom(true);
        hide();
    });
}

void VLivePanel::connectPlayback()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, SIGNAL(sigStartPlayback(stEnterRoom)), this, SLOT(sltStartPlayback(stEnterRoom)));
    connect(live, SIGNAL(sigStopPlayback()), this, SLOT(sltStopPlayback()));
    // Player and slider are wired in both directions: the player sends frames to the window and
    // its total and current time to the slider, and the slider sends play and seek commands back
    // to the player.
    connect(m_ffPlayer.get(), SIGNAL(sig_GetOneFrame(QImage)), this, SLOT(sltPlayback(QImage)));
    connect(m_ffPlayer.get(), SIGNAL(sigSetTotalTime(qint64)), m_playerSlider, SLOT(sltSetTotalTime(qint64)));
    connect(m_ffPlayer.get(), SIGNAL(sigSetCurrentTime(qint64)), m_playerSlider, SLOT(sltSetCurrentTime(qint64)),
            Qt::QueuedConnection);
    connect(m_playerSlider, SIGNAL(sigPlay(bool)), m_ffPlayer.get(), SLOT(sltPlay(bool)));
    connect(m_playerSlider, SIGNAL(sigSeek(int, int)), m_ffPlayer.get(), SLOT(sltSeek(int, int)));
    connect(live, SIGNAL(sigEnterRoomResult(stEnterRoom)), this, SLOT(sltEnterRoomResult(stEnterRoom)));
    connect(live, &VLiveMgr::sigAskMsgToVideoConnetMic, this, [this] {
        QWidget* fail = m_videoConnMicFail.get();
        // Placed before it is shown, so the box does not appear in its old position and then jump.
        centreOnRoomRect(fail);
        fail->show();
        fail->activateWindow();
    });
    // Queued delivery lets the emitting code finish before the message is handled, and it copies
    // the arguments, so VProtoMsgPtr has to be known to Qt's meta-type system. The unique flag
    // refuses a second identical connection, which would handle each message twice. The PK bonus
    // result shares the slot.
    connect(live, SIGNAL(sigTranRecvBroadCast(int, VProtoMsgPtr)), this, SLOT(sltRecvBroadCast(int, VProtoMsgPtr)),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(live, SIGNAL(sigLivePkBonusResult(int, VProtoMsgPtr)), this, SLOT(sltRecvBroadCast(int, VProtoMsgPtr)),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void VLivePanel::onOpenBonusBox(const QString& id)
{
    // The skin is read on every open, so a changed configuration applies to the next box. 1 and 2
    // choose the two widgets; with another value nothing opens.
    const int skin = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue();
    if (skin == 1) {
        m_bonusCheck = makeSharedWidget<vBonusCheckWidget>(nullptr);
        m_bonusCheck->openRedPacketInfo(id);
    } else if (skin == 2) {
        m_bonusCheckTigger = makeSharedWidget<vBonusCheckWidgetTigger>(nullptr);
        m_bonusCheckTigger->openRedPacketInfo(id);
    }
}

// A new dialog on every open; the last one, maybe still inside its own
// signal, is cut off and freed through the event loop.
void VLivePanel::openSendBonus()
{
    if (m_sendBonus) {
        // Only the connections from the old dialog to this window are cut. Without that, a late
        // signal of the old dialog could still reach the window after the new one has taken its
        // place.
        disconnect(m_sendBonus.data(), nullptr, this, nullptr);
        m_sendBonus->hide();
    }
    m_sendBonus = makeSharedWidget<vSendBonusWidget>(nullptr);
    m_sendBonus->applySkin();
    m_sendBonus->requestRedPacketConfig();
}

// Construction step 30: the broadcast bar and the remaining room features, in order.
void VLivePanel::initFeatures()
{
    // It floats over the window and shows with it (showEvent).
    m_officialBroadcast = new VStateRadioMessage(this);
    // Qt::Dialog makes the bar a top-level window in spite of its parent, so it is not clipped to
    // the window's area.
    m_officialBroadcast->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_officialBroadcast->setAttribute(Qt::WA_TranslucentBackground);
    VLiveMgr* live = VLiveMgr::getInstance();
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    connect(live, SIGNAL(sigStartOfficialBroadcast(QString, int)), this, SLOT(sltStartOfficialBroadcast(QString, int)));
    connect(this, SIGNAL(sigSubRenderCheckPK()), this, SLOT(sltSubRenderCheckPK()));
    connect(hub, &vSignalsMgr::sigHeadStampPublic, this, &VLivePanel::sltHeadStampPublic);
    // Queued, so the user information is refreshed after the code that changed the head stamp has
    // returned.
    connect(VHeadStampDataMgr::getInstance(), &VHeadStampDataMgr::sigChangeHeadStamp, this,
            &VLivePanel::sltShowUserInfo, Qt::QueuedConnection);
    initBanTips();
    connect(VAddHunderdMsg::instance(), &VAddHunderdMsg::sigInsertWebPublic, this, &VLivePanel::sltAddHundredMsg,
            Qt::QueuedConnection);
    connect(hub, &vSignalsMgr::sigPrankMenuOpen, this, &VLivePanel::sltPrankMenuOpen);
    initBonusBox();
    connect(hub, &vSignalsMgr::sigSendBonusWidget, this, &VLivePanel::openSendBonus);
    initDragon();
    connect(ui.widget_headLine, &vHeadLineBanner::clicked, this, &VLivePanel::sltPushButtonHeadLineBanner);
    connect(live, SIGNAL(sigShowHeadlinePartake()), this, SLOT(sltActivityHeadlinePartake()));
    // The popup has to be made before the next line, which uses it as the sender; a connection
    // from a null pointer fails with no more than a warning.
    initBlindBoxPopup();
    connect(m_blindBoxTaskPopup, &vBlindBoxTaskPopup::showTaskClicked, this, &VLivePanel::sltBlindBoxTaskBtnClick);
    m_chat->initTextEffects();
    connect(hub, &vSignalsMgr::sigShowRoomTopFlash, this, &VLivePanel::sltShowRoomTopFlash);
    connect(hub, &vSignalsMgr::sigCloseRoomTopFlash, this, &VLivePanel::sltCloseRoomTopFlash);
    connect(hub, &vSignalsMgr::sigSetLabelLocation, this, &VLivePanel::sltSetLabelLocation);
    connect(live, qOverload<int>(&VLiveMgr::sigShowGuardsPay), m_header.get(), &VRoomHeader::sltShowGuardsPay);
    initPkBox();
    connect(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate, this, &VLivePanel::sltGiftBoxInfoUpdate);
    initBroGroup();
    initChecking();
    initLargeBanner();
    connect(live, &VLiveMgr::sigOpenPeakPkMenu, this, &VLivePanel::sltOpenPeakPkMenu);
    initCarousel();
    initRoomEffects();
    initRoomGifts();
    initMultiAnchor();
    // A change of the anchor's role takes the same path as an updated mic list, the signal
    // connected in initMicLists.
    connect(live, &VLiveMgr::sigChangeAnchorRole, this, &VLivePanel::sltMicListUpdated);
    m_banners->initBannerScroll(ui.widget_publicShowArea, ui.widget_bar);
    initPkMoveItem();
    initCapture();
}

void VLivePanel::initBanTips()
{
    connect(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo, this, &VLivePanel::onMaskBanInfo);
    m_banTips->setParent(ui.widget_cameraContainer);
    // The position counts from the camera container's corner, so it is set after the reparenting,
    // which would reset it to (0, 0).
    m_banTips->move(10, 10);
    m_banTips->hide();
}

void VLivePanel::initBonusBox()
{
    adoptChild(m_bonusBox, this);
    connect(m_bonusBox, &vBonusBox::sigOpenBonusBox, this, &VLivePanel::onOpenBonusBox);
}

void VLivePanel::initDragon()
{
    m_activities->initDragon();
}

void VLivePanel::initBlindBoxPopup()
{
    // A second call keeps the existing popup, with its position and visibility. The window is its
    // parent and deletes it.
    if (m_blindBoxTaskPopup)
        return;
    m_blindBoxTaskPopup = new vBlindBoxTaskPopup(this);
    m_blindBoxTaskPopup->move(710, 462);
    m_blindBoxTaskPopup->hide();
}

void VLivePanel::initBroGroup()
{
    VLiveMgr::getInstance()->requestBroGroupBaseData();
    // The entry effect used as the sender below is fetched only after this call, and the header's
    // user list is set up before its slots are connected.
    m_banners->initBroGroup();
    m_header->initBroUserList();
    connect(m_banners->broEntryEffect(), &vBroGroupEntryEffect::openUserWidget, m_header.get(),
            &VRoomHeader::sltOpenUserInfoWidget);
    connect(ui.widget_onLines, &vNewUserList::sigOpenBroUserList, m_header.get(),
            &VRoomHeader::sltOpenUserInfoWidgetFromOnlineInfo);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigUseSummonCard, this, &VLivePanel::sltUseSummonCardHandle);
}

void VLivePanel::initChecking()
{
    if (!m_checking)
        m_checking = makeSharedWidget<vChecking>(this);
    // Runs on an existing box too, so calling the method again closes one that is open.
    m_checking->hide();
}

void VLivePanel::initLargeBanner()
{
    connect(ui.webLargeBanner, &vWebLobby::sigReceiveFromWebPage, this, &VLivePanel::sltReceiveFromWebPage);
}

void VLivePanel::initCarousel()
{
    QWidget* cam = ui.widget_cameraContainer;
    if (!m_carousel)
        m_carousel = makeSharedWidget<vCraouselWidgetMgr>(cam);
    // Aligned to the right edge with a gap of 10 pixels: in a container 800 wide, a carousel of
    // 200 starts at x = 590. The sum uses the sizes at this moment, so a later resize needs a new
    // move.
    m_carousel->move(cam->width() - m_carousel->width() - 10, 4);
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_REVENUE_CORNER).intValue() == 1) {
        m_carousel->setRevenueCorner(false, true);
        // The corner is switched on in the carousel but kept out of sight for now. The pointer is
        // checked because there may be no corner widget to hide.
        if (const QPointer<vRevenueLevelCornerWidget> corner = m_carousel->revenueCorner())
            corner->hide();
    }
    m_carousel->show();
    vWishPoolManager* wishPool = vWishPoolManager::getInstance();
    // The host is set before the refresh, so the wish pool already knows its window when the
    // carousel asks for its content. The progress widget, if there is one, starts hidden.
    wishPool->setHostWidget(this);
    m_carousel->refreshWishPool();
    if (const QPointer<vWishPoolProgressWidget> progress = wishPool->getProgressWidget())
        progress->hide();
}

void VLivePanel::initCapture()
{
    // The button follows the manager's signal alone: this step sets no first state, so until the
    // signal comes the button stays as it was made.
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigCapture, this,
            [this](bool visible) { m_captureButton->setVisible(visible); });
}
