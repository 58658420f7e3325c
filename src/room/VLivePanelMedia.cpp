// The room window's media: which user's stream each video render shows, the
// engine's frames, the volumes and devices, and the window's teardown.
#include "VLivePanel.h"

#include "CvLiveVolume.h"
#include "FFPlayer.h"
#include "ITXDeviceInfo.h"
#include "KxPlayer.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "QMyButton.h"
#include "vBanManager.h"
#include "vBanTips.h"
#include "vBlindBoxTaskPopup.h"
#include "VCameraLoadingWidget.h"
#include "vComboBox.h"
#include "VConnMicUserAvatars.h"
#include "VDisMicDialog.h"
#include "VGlobalConfig.h"
#include "VideoConnetMicFailWidget.h"
#include "VideoRender.h"
#include "vJointVideoWidget.h"
#include "VLiveMgr.h"
#include "vMultiAnchorMgr.h"
#include "VPanelChildren.h"
#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomEntrance.h"
#include "VRoomGifts.h"
#include "VRoomGoLive.h"
#include "VRoomHeader.h"
#include "VRoomMic.h"
#include "VRoomMultiMic.h"
#include "VRoomNotices.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "VRoomVisit.h"
#include "VSliderWidget.h"
#include "vUnionLiveGrade.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

QString videoOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

bool multiAnchorActive()
{
    return !vMultiAnchorMgr::instance()->isIdle();
}

// Reading at start and writing at close share these keys; a renamed key would lose the volumes
// users have stored.
const QString kVoiceKey = QStringLiteral("VoiceValue");
const QString kMicKey = QStringLiteral("MicValue");
const QString kBgmKey = QStringLiteral("BgValue");

void setButtonIcon(QPushButton* button, int value, const QString& closedIcon, const QString& openIcon)
{
    button->setIcon(QIcon(value > 0 ? openIcon : closedIcon));
    button->setIconSize(QSize(25, 25));
}

// Fills a device combo from the wrapper's list; the entry named like the
// current device becomes current (the last one of that name).
void fillDeviceCombo(QComboBox* combo, const kxTRTCController::DeviceList& devices, liteav::ITXDeviceInfo* current)
{
    // The combo ends up empty when there are no devices, and also when the current device is
    // unknown, even if the list has entries.
    combo->clear();
    if (devices.isEmpty() || !current)
        return;
    for (const auto& device : devices)
        combo->addItem(device.first, device.second);
    const QString currentName = QString::fromUtf8(current->getDeviceName());
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == currentName)
            combo->setCurrentIndex(i);
    }
}

} // namespace

// ---- Video areas: which user's stream each render shows ----
// Assigning a user id to a render is what routes that user's frames to it
// (onRenderVideoFrame).

void VLivePanel::openCamera()
{
    // The render is given its user before the camera opens, so the first frames already find it. A
    // render still in use is only logged and then taken over.
    const QString own = videoOwnId();
    if (!m_mainRender->isIdle())
        qInfo() << "VLivePanel::openCamera mainCameraRender not free" << m_mainRender->userId() << own;
    m_mainRender->startRender(own);
    kxTRTCController::getInstance()->openLocalCamera(this);
    vBanManager::getInstance()->requestBanMask();
}

void VLivePanel::sltSDKLocalCameraReady(bool ready)
{
    // Acts on a failed start only, and only while the main render shows the own user; if someone
    // else's picture is there, it is left alone.
    if (ready || m_mainRender->userId() != videoOwnId())
        return;
    kxTRTCController::getInstance()->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
}

void VLivePanel::sltCameraOpenFailed()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString micUser = live->micUserId;
    // The user is on the mic as a guest in a watched room: besides the message, the own mic
    // connection is ended. In the other case only the message appears.
    if (live->inRoom && !micUser.isEmpty() && micUser == videoOwnId()) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"),
                                  QStringLiteral("连麦失败，因为摄像头打开失败，请尝试重启开播工具！"), false);
        live->disconnectMic(micUser, live->micPosition, false, true).fail([] {});
        return;
    }
    MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("摄像头打开失败，请尝试重启开播工具！"),
                              false);
}

// The signals go out once the lock is released: a slot reached directly may
// reassign the renders itself.
void VLivePanel::sltSDKRemoteAvailable(const QString& userId, bool available)
{
    SubRenderChange change = SubRenderChange::None;
    {
        QMutexLocker lock(&m_renderMutex);
        change = placeRemoteVideo(userId, available);
    }
    if (change == SubRenderChange::None)
        return;
    // A replaced user keeps the sub render where it is, so only the PK check is signalled. A newly
    // bound one makes a second half appear and asks for a new layout as well.
    emit sigSubRenderCheckPK();
    if (change == SubRenderChange::Bound)
        emit sigLocateLater();
}

// The caller holds m_renderMutex, and the result tells it which signals to send. Outside the
// special cases for a watched room, the first stream gets the main render, the second the sub
// render, and a further one replaces the sub render's user.
VLivePanel::SubRenderChange VLivePanel::placeRemoteVideo(const QString& userId, bool available)
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    if (multiAnchorActive()) {
        // The seats pick their streams by user id.
        trtc->openRemoteCamera(userId, this, true);
        return SubRenderChange::None;
    }
    const QString mainUid = m_mainRender->userId();
    const QString subUid = m_subRenders[0]->userId();
    // A user already on a render is not bound twice. A stream that becomes unavailable changes
    // nothing here; renders are released in releaseLeavingUser.
    if (!available || userId.isEmpty() || userId == mainUid || userId == subUid)
        return SubRenderChange::None;
    const bool flag = !pkVideoShown();
    const bool inRoom = VLiveMgr::getInstance()->inRoom;
    const bool mainIdle = m_mainRender->isIdle();
    const bool subIdle = m_subRenders[0]->isIdle();
    const bool roomSide = isRoomSideUser(userId);
    // A guest's stream arrived before the anchor's. It goes to the sub render so that the main one
    // stays free: guest B takes the sub render, and when anchor A comes, the mainIdle case below
    // gives A the main one.
    if (inRoom && mainIdle && subIdle && !roomSide && !m_anchorId.isEmpty())
        return bindSubRender(userId, flag);
    // Another guest arrives while the anchor is still missing. The guest shown so far is replaced,
    // and the main render goes on waiting.
    if (inRoom && mainIdle && !subIdle && !roomSide)
        return rebindSubRender(userId, subUid, flag);
    if (inRoom && !mainIdle && roomSide) {
        // The anchor always takes the main video.
        rebindMainRender(userId, mainUid, flag);
        return SubRenderChange::None;
    }
    // Reached by the anchor when the main render is free, and by the first stream when the user is
    // not in a room.
    if (mainIdle) {
        bindMainRender(userId, flag);
        return SubRenderChange::None;
    }
    if (subIdle)
        return bindSubRender(userId, flag);
    return rebindSubRender(userId, subUid, flag);
}

// The anchor, a user whose id equals the current room id and, in rooms of type 2, anyone in
// liveList or named by liveUserId count as the room's side. placeRemoteVideo has ruled out an
// empty userId by then, which would otherwise match an empty m_anchorId.
bool VLivePanel::isRoomSideUser(const QString& userId) const
{
    if (userId == m_anchorId)
        return true;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = live->getCurrentRoomId();
    if (!roomId.isEmpty() && userId == roomId)
        return true;
    return live->inRoom && live->roomType == 2 && (live->liveList.contains(userId) || userId == live->liveUserId);
}

VLivePanel::SubRenderChange VLivePanel::bindSubRender(const QString& userId, bool flag)
{
    m_cameraLoading->hide();
    // Outside a PK the second stream counts as connect-mic video. releaseLeavingUser switches the
    // flag off under the same condition, and the two have to stay paired.
    if (!pkVideoShown()) {
        m_mic->setRemoteVideoOn(true);
    }
    VideoRender* sub = m_subRenders[0];
    // Shown before the next layout pass, because locateVideoHalves halves the main render when it
    // finds this one visible.
    sub->show();
    sub->startRender(userId);
    kxTRTCController::getInstance()->openRemoteCamera(userId, this, flag);
    return SubRenderChange::Bound;
}

VLivePanel::SubRenderChange VLivePanel::rebindSubRender(const QString& userId, const QString& subUid, bool flag)
{
    qInfo() << "第三个流开启了，释放附属render，将第三个流绑定到附属render";
    kxTRTCController* trtc = kxTRTCController::getInstance();
    VideoRender* sub = m_subRenders[0];
    // The old user is dropped and the stream closed before the new user is set, so the render
    // never belongs to both. The old id comes as a parameter because the render no longer has it
    // after this line.
    sub->clearRender();
    trtc->closeRemoteCamera(subUid);
    sub->startRender(userId);
    trtc->openRemoteCamera(userId, this, flag);
    return SubRenderChange::Replaced;
}

void VLivePanel::bindMainRender(const QString& userId, bool flag)
{
    m_mainRender->startRender(userId);
    kxTRTCController::getInstance()->openRemoteCamera(userId, this, flag);
    m_subCameraLoading->hide();
    // The second half is already on screen but has no stream yet, so the loading widget fills it
    // until bindSubRender hides it.
    if (m_subRenders[0]->isIdle() && (pkVideoShown() || VLiveMgr::getInstance()->connectMicVideo))
        m_cameraLoading->show();
}

void VLivePanel::rebindMainRender(const QString& userId, const QString& mainUid, bool flag)
{
    // The former main user is not moved to the sub render: the stream is closed, and the room's
    // side takes the place.
    m_mainRender->clearRender();
    kxTRTCController::getInstance()->closeRemoteCamera(mainUid);
    bindMainRender(userId, flag);
}

void VLivePanel::sltSDKRemoteUserEnter(const QString& userId)
{
    Q_UNUSED(userId)
}

void VLivePanel::sltSDKRemoteUserLeave(const QString& userId)
{
    bool relocate = false;
    {
        // The inner block releases the lock before the signal goes out, as in
        // sltSDKRemoteAvailable.
        QMutexLocker lock(&m_renderMutex);
        relocate = releaseLeavingUser(userId);
    }
    if (relocate)
        emit sigLocateLater();
}

// True when the sub render was released.
bool VLivePanel::releaseLeavingUser(const QString& userId)
{
    const QString mainUid = m_mainRender->userId();
    const QString subUid = m_subRenders[0]->userId();
    // An empty id could match a render that has no user and release it for nobody.
    if (userId.isEmpty())
        return false;
    const bool connectVideo = VLiveMgr::getInstance()->connectMicVideo;
    if (userId == mainUid) {
        m_mainRender->clearRender();
        kxTRTCController::getInstance()->closeRemoteCamera(mainUid);
        // During connect-mic video the second picture stays, and only the left half gets its
        // loading widget.
        if (connectVideo)
            m_subCameraLoading->show();
        if (subUid.isEmpty() || connectVideo)
            return false;
        // Without connect-mic video the second picture goes with the main one. With A on the main
        // render and B on the sub render, A leaving closes both streams and the result is true.
        releaseSubRender(subUid);
        if (pkVideoShown())
            m_cameraLoading->show();
        return true;
    }
    if (userId != subUid)
        return false;
    releaseSubRender(subUid);
    // In a PK the split stays and waits for the opponent's picture. The mic's video flag is left
    // alone, as bindSubRender did not set it there either.
    if (pkVideoShown()) {
        m_cameraLoading->show();
        return true;
    }
    if (connectVideo)
        m_cameraLoading->show();
    m_mic->setRemoteVideoOn(false);
    return true;
}

void VLivePanel::releaseSubRender(const QString& subUid)
{
    VideoRender* sub = m_subRenders[0];
    // The id arrives as a parameter because the render forgets its user here, before the camera is
    // closed by that id.
    sub->clearRender();
    kxTRTCController::getInstance()->closeRemoteCamera(subUid);
    sub->hide();
}

// Only the assignment of users to renders swaps; the engine's views stay.
void VLivePanel::adjustVideoRender(const QString& mainUserId)
{
    // Swaps the users when the wanted one is on the sub render: with A on the main and B beside
    // it, a call with B gives B the main and A the sub render. An empty id, the current main user
    // and an unknown user change nothing.
    if (mainUserId.isEmpty())
        return;
    QMutexLocker lock(&m_renderMutex);
    VideoRender* sub = m_subRenders[0];
    const QString mainUid = m_mainRender->userId();
    const QString subUid = sub->userId();
    if (mainUserId == mainUid)
        return;
    if (mainUserId != subUid) {
        qInfo() << "adjustVideoRender mainUserId not found" << mainUserId << mainUid << subUid;
        return;
    }
    // An idle main render has nobody to hand over, so the sub render is left cleared in that case.
    const QString previous = m_mainRender->isIdle() ? QString() : mainUid;
    // Both renders are cleared before either gets its new user, so no user is on two of them at
    // once.
    m_mainRender->clearRender();
    sub->clearRender();
    m_mainRender->startRender(mainUserId);
    if (!previous.isEmpty())
        sub->startRender(previous);
    qInfo() << "adjustVideoRender" << mainUserId << mainUid << subUid;
}

void VLivePanel::sltHideConnectMicVideo()
{
    // A PK, the even-wheat layout and the multi-anchor seats use the second area themselves, so
    // ending the connect-mic video must not take it from them.
    if (pkVideoShown() || m_multiMic->evenWheatVideoShown() || multiAnchorActive())
        return;
    VideoRender* sub = m_subRenders[0];
    const QString subUid = sub->userId();
    sub->clearRender();
    kxTRTCController* trtc = kxTRTCController::getInstance();
    if (subUid == videoOwnId())
        trtc->closeLocalCamera(); // the own connect-mic camera was on the sub render
    else if (!subUid.isEmpty())
        trtc->closeRemoteCamera(subUid);
    sub->hide();
    m_cameraLoading->hide();
    m_subCameraLoading->hide();
    // Comes after the sub render is hidden, since the layout reads its visibility.
    locateWidgets();
}

// The local player's frames reach the main render through the player.
void VLivePanel::sltPlayback(const QImage& image)
{
    Q_UNUSED(image)
    m_mainRender->update();
}

bool VLivePanel::isWebMediaUrl(const QString& url)
{
    // Strict parsing rejects a malformed address instead of repairing it. A relative path has no
    // host and is refused, and so is a file address, whatever its host.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void VLivePanel::playServerVideo(const QString& url)
{
    if (!isWebMediaUrl(url)) {
        // Only the scheme is logged, at most 16 characters of it, so the rest of a refused address
        // stays out of the log.
        qInfo().noquote() << "VLivePanel::playServerVideo refused" << QUrl(url).scheme().left(16);
        return;
    }
    m_kxPlayer->play(url);
}

vJointVideoWidget* VLivePanel::jointVideoWidget()
{
    // One bar serves the whole process. jointVideoWidgetUpdate makes it a child of the camera
    // container, which deletes it when it goes; the QPointer is then null and the next call builds
    // a new one.
    static QPointer<vJointVideoWidget> bar;
    if (!bar)
        bar = new vJointVideoWidget;
    return bar;
}

void VLivePanel::jointVideoWidgetUpdate(VProtoMsgPtr pbMsg, bool bFromBroadcast)
{
    if (!pbMsg)
        return;
    bool showBoxProcess = true;
    pbMsg->getBool(QStringLiteral("showBoxProcess"), showBoxProcess, true);
    vJointVideoWidget* bar = jointVideoWidget();
    QWidget* container = ui.widget_cameraContainer;
    bar->setParent(container);
    // Leaves 13 free on both sides: a container 800 wide gives a bar of 774 from x = 13 to 787,
    // its lower edge on the container's.
    bar->resize(container->width() - 26, bar->height());
    bar->move(13, container->height() - bar->height());
    bar->updateBoxInfo(pbMsg, bFromBroadcast);
    // Set last because Qt hides a widget when its parent changes; the first update would otherwise
    // leave the bar invisible.
    bar->setVisible(showBoxProcess);
}

// ---- The PK and joined-connection layouts: the second anchor's video beside the own one ----

void VLivePanel::sltStartPKVideo()
{
    // m_pk decides whether there is anything to change; on false the video areas stay as they are.
    if (!m_pk->startPkVideo())
        return;
    // Until the other anchor's stream is bound, the loading widget stands in for it; bindSubRender
    // hides it again.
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
    // Hidden before locateWidgets below, which would otherwise see a visible sub render and split
    // the area again.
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

void VLivePanel::sltStartEvenWheatVideo()
{
    // The shared flag is set even when the layout is already up; only the visible changes below
    // are skipped on a repeated call.
    VLiveMgr::getInstance()->isInEvenWheatVideo = true;
    if (m_multiMic->evenWheatVideoShown())
        return;
    m_multiMic->setEvenWheatVideoShown(true);
    // The fill mode of the local picture belongs to this layout; sltEndEvenWheatVideo sets it
    // back.
    kxTRTCController::getInstance()->setLocalFillMode(true);
    if (m_subRenders[0]->isIdle())
        m_cameraLoading->show();
    locateWidgets();
    ui.widget_cameraContainer->repaint();
}

void VLivePanel::sltEndEvenWheatVideo()
{
    // Cleared before the check, so the shared flag ends up off even if the layout was never shown.
    VLiveMgr::getInstance()->isInEvenWheatVideo = false;
    if (!m_multiMic->evenWheatVideoShown())
        return;
    m_multiMic->setEvenWheatVideoShown(false);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setLocalFillMode(false);
    QWidget* cam = ui.widget_cameraContainer;
    // The bound of the split is lifted first, or the resize to the full width would be cut at
    // half.
    m_mainRender->setMaximumWidth(QWIDGETSIZE_MAX);
    m_mainRender->resize(cam->width(), m_mainRender->height());
    m_subRenders[0]->hide();
    m_cameraLoading->hide();
    trtc->disconnectOtherSDKRoom();
    m_multiMic->setEvenWheatPeer(QString(), QString());
    locateWidgets();
}

// ---- The engine's frames and the teardown ----

// Engine thread. Each render publishes its user id under its buffer lock and
// checks it in the same step as the copy, so a frame arriving while the GUI
// thread reassigns a render goes to the old or the new user, never further.
// No window lock is taken here: the engine holds its own lock while it
// delivers, and the GUI thread holds the window's while it opens views.
void VLivePanel::onRenderVideoFrame(const char* userId, liteav::TRTCVideoStreamType, liteav::TRTCVideoFrame* frame)
{
    if (!frame)
        return;
    QString id = userId ? QString::fromUtf8(userId) : QString();
    // The own camera's frames come without a user id. They get the id that openCamera assigned to
    // the render, otherwise no render would match them.
    if (id.isEmpty())
        id = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")); // the own camera
    m_mainRender->onRenderFrame(id, frame);
    // Frames are offered to all sub renders, though the placement code above assigns remote users
    // only to the first.
    for (VideoRender* render : m_subRenders)
        render->onRenderFrame(id, frame);
}

VLivePanel::~VLivePanel()
{
    // Has to be the first step, while the renders and the other members still exist.
    releaseRenders();
    if (m_blindBoxTaskPopup) {
        m_blindBoxTaskPopup->close();
        m_blindBoxTaskPopup = nullptr;
    }
}

// The engine forgets the window before its members go: once a callback is
// removed the engine delivers no further frame to it.
void VLivePanel::releaseRenders()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // A copy of the set, so closing the cameras one by one cannot disturb the loop.
    const QSet<QString> views = trtc->remoteViewUsers();
    for (const QString& userId : views)
        trtc->closeRemoteCamera(userId);
    trtc->closeLocalCamera();
    // The renders are cleared after all streams are closed, when no more frames are due for them.
    m_mainRender->clearRender();
    for (VideoRender* render : m_subRenders)
        render->clearRender();
}

// ---- Volumes and devices ----

void VLivePanel::initVoiceSettings()
{
    // The activated signal of QComboBox is sent for a choice by the user only, so filling the list
    // and setting its current entry does not switch the device.
    fillSpeakList();
    connect(ui.comboBoxSpeak, qOverload<int>(&QComboBox::activated), this, &VLivePanel::sltSwitchSpeak);
    // The list is read again when the combo opens, so a device plugged in later turns up without a
    // restart.
    connect(ui.comboBoxSpeak, &vComboBox::sigPopup, this, &VLivePanel::fillSpeakList);
    fillMicList();
    connect(ui.comboBoxMic, qOverload<int>(&QComboBox::activated), this, &VLivePanel::sltSwitchMic);
    connect(ui.comboBoxMic, &vComboBox::sigPopup, this, &VLivePanel::fillMicList);

    // Read under the user logged in now; written back under the one logged
    // in when the window closes.
    m_voiceGroup = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const IniSettings& settings = VLiveMgr::getInstance()->settings;
    // A user with nothing stored gets 100 for the speaker and 50 each for microphone and music.
    // Stored text that is not a number becomes 0.
    m_speakerVolume = settings.getValue(m_voiceGroup, kVoiceKey, QStringLiteral("100")).toInt();
    m_micVolume = settings.getValue(m_voiceGroup, kMicKey, QStringLiteral("50")).toInt();
    m_bgmVolume = settings.getValue(m_voiceGroup, kBgmKey, QStringLiteral("50")).toInt();

    adoptChild(m_speakerSlider, this);
    m_speakerSlider->setIconLevel(1);
    // Connected before setValue below, so a change signalled by that call reaches
    // sltSoundVoiceValue.
    connect(m_speakerSlider, &VSliderWidget::sigValueChanged, this, &VLivePanel::sltSoundVoiceValue);
    initVolumeSlider(m_speakerSlider, ui.pushButton_system, 1, false);
    m_speakerSlider->setValue(m_speakerVolume);

    adoptChild(m_micSlider, this);
    m_micSlider->setStoredValue(m_micVolume);
    m_micSlider->setIconLevel(2);
    connect(m_micSlider, &VSliderWidget::sigValueChanged, this, &VLivePanel::sltMicroPhoneVoiceValue);
    initVolumeSlider(m_micSlider, ui.pushButton_microPhone, 2, true);

    adoptChild(m_bgmSlider, this);
    m_bgmSlider->setStoredValue(m_bgmVolume);
    m_bgmSlider->setIconLevel(3);
    connect(m_bgmSlider, &VSliderWidget::sigValueChanged, this, &VLivePanel::sltBGMVoiceValue);
    initVolumeSlider(m_bgmSlider, ui.pushButton_soundCatch, 3, true);
}

// Hovering the button opens its slider above it; the microphone and music
// sliders open only while the button is enabled and the room has not closed
// the microphone.
void VLivePanel::initVolumeSlider(VSliderWidget* slider, QMyButton* button, int kind, bool guarded)
{
    Q_UNUSED(kind)
    connect(button, &QMyButton::WidgetShow, this, [this, slider, button, guarded] {
        // Checked on each hover and not once at setup, so a later mute takes effect. The muted
        // notice appears only when the button is enabled, as a disabled one returns first.
        if (guarded) {
            if (!button->isEnabled())
                return;
            if (m_micMuted) {
                emit VLiveMgr::getInstance()->sigShowToast(QStringLiteral("管理员已禁麦"));
                return;
            }
        }
        // The slider's top is its own height above the window's bottom, less 10: a window 800 high
        // and a slider 200 high give y = 610.
        slider->move(button->x() - 4, height() - slider->height() + 10);
        slider->show();
    });
}

void VLivePanel::sltSoundVoiceValue(int value)
{
    setButtonIcon(ui.pushButton_system, value, QStringLiteral(":/sound_closed.png"), QStringLiteral(":/sound.png"));
    ChangeCvLiveVolume(value);
}

void VLivePanel::sltMicroPhoneVoiceValue(int value)
{
    setButtonIcon(ui.pushButton_microPhone, value, QStringLiteral(":/microphone_closed.png"),
                  QStringLiteral(":/microphone.png"));
    kxTRTCController::getInstance()->setMicVoice(value);
}

void VLivePanel::sltBGMVoiceValue(int value)
{
    setButtonIcon(ui.pushButton_soundCatch, value, QStringLiteral(":/soundCatch_Closed.png"),
                  QStringLiteral(":/soundCatch.png"));
    kxTRTCController::getInstance()->setSystemVoice(value);
}

void VLivePanel::fillCameraList()
{
    QComboBox* cameras = m_goLive->cameraCombo();
    if (!cameras)
        return;
    cameras->clear();
    // Disabled until a camera is chosen: the list is new and its first entry is only a prompt.
    if (QPushButton* openLive = m_goLive->openLiveButton())
        openLive->setEnabled(false);
    // The prompt takes index 0 and carries no device id. sltSwitchCam relies on that position, so
    // real cameras have to start at 1.
    cameras->addItem(QStringLiteral("请选择摄像头"));
    for (const auto& camera : kxTRTCController::getInstance()->getCameraList())
        cameras->addItem(camera.first, camera.second);
}

void VLivePanel::fillMicList()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const kxTRTCController::DeviceList mics = trtc->getMicList();
    // The current device is asked for only when the list has entries; a null one leaves the combo
    // empty.
    fillDeviceCombo(ui.comboBoxMic, mics, mics.isEmpty() ? nullptr : trtc->currentMicDevice());
}

void VLivePanel::fillSpeakList()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const kxTRTCController::DeviceList speakers = trtc->getSpeakList();
    fillDeviceCombo(ui.comboBoxSpeak, speakers, speakers.isEmpty() ? nullptr : trtc->currentSpeakerDevice());
}

void VLivePanel::sltSwitchCam(int index)
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // The running camera is closed whatever was chosen, so picking the prompt at index 0 is how
    // the user turns it off.
    trtc->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
    QPushButton* openLive = m_goLive->openLiveButton();
    if (openLive)
        openLive->setEnabled(index != 0);
    if (index == 0)
        return;
    QComboBox* cameras = m_goLive->cameraCombo();
    const QVariant id = cameras ? cameras->itemData(index) : QVariant();
    // An entry without an id, or a missing combo, ends here with the camera closed.
    if (!id.isValid())
        return;
    // The device is selected before openCamera, which starts whichever camera is current.
    trtc->setCurrentCamera(id.toString());
    openCamera();
}

void VLivePanel::sltSwitchSpeak(int index)
{
    const QVariant id = ui.comboBoxSpeak->itemData(index);
    // An index outside the list yields an invalid value, and the speaker in use stays.
    if (id.isValid())
        kxTRTCController::getInstance()->setCurrentSpeaker(id.toString());
}

void VLivePanel::sltSwitchMic(int index)
{
    const QVariant id = ui.comboBoxMic->itemData(index);
    if (id.isValid())
        kxTRTCController::getInstance()->setCurrentMic(id.toString());
}

// The three sliders' values, under the user logged in now.
void VLivePanel::writeVoiceSettings()
{
    // Takes the values from the sliders themselves, not from the members that initVoiceSettings
    // loaded, so what the user has set since is kept.
    const QString group = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    IniSettings& settings = VLiveMgr::getInstance()->settings;
    settings.setValue(group, kVoiceKey, QString::number(m_speakerSlider->value()));
    settings.setValue(group, kMicKey, QString::number(m_micSlider->value()));
    settings.setValue(group, kBgmKey, QString::number(m_bgmSlider->value()));
}

// Closing has three outcomes: refused with a message while a room is being entered, handed to
// sltClose while m_closing is off, and accepted once it is on. The volumes are written in all
// three, so a refused close saves them too.
void VLivePanel::closeEvent(QCloseEvent* event)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->enteringRoom) {
        qInfo() << "VLivePanel::closeEvent ignore by entering";
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("正在打开直播间，请稍后再试"), false);
        event->ignore();
    } else if (!m_closing) {
        // This close is called off before sltClose takes over; the window goes only through a
        // later close with m_closing set.
        event->ignore();
        sltClose();
    } else {
        event->accept();
        m_closed = true;
        live->panelClosed = true;
    }
    writeVoiceSettings();
}

// The program is ending: the window really closes, writes its settings and goes.
void VLivePanel::quitForExit()
{
    // Set before close(), because closeEvent would otherwise turn the request over to sltClose and
    // keep the window.
    m_closing = true;
    if (!VLiveMgr::getInstance()->enteringRoom) {
        close();
        return;
    }
    // While a room is being entered, closeEvent would refuse and show a message. So close() is
    // avoided: the volumes are written here and the window is deleted once control is back in the
    // event loop.
    writeVoiceSettings();
    deleteLater();
}
