/*
 * Sets up the room panel's speaker, microphone and music volumes and its device lists, and saves
 * the volumes when the window closes. initVoiceSettings runs first: it fills the combos, binds the
 * user's settings group, loads the stored volumes and creates the sliders. From then on a slider
 * change goes through its slot to the button icon and the audio layer, and a device choice goes to
 * kxTRTCController. closeEvent and quitForExit both end in writeVoiceSettings, which reads the
 * sliders, so these must exist by then.
 */
#include "VLivePanel.h"

#include "CvLiveVolume.h"
#include "ITXDeviceInfo.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "QMyButton.h"
#include "ui_VLivePanel.h"
#include "vBanTips.h"
#include "vComboBox.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VLiveMgr.h"
#include "VPanelChildren.h"
#include "VRoomGoLive.h"
#include "VSliderWidget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QPushButton>

namespace {

// These key names address volumes already stored per user; renaming one would make the saved value
// unreachable.
const QString kVoiceKey = QStringLiteral("VoiceValue");
const QString kMicKey = QStringLiteral("MicValue");
const QString kBgmKey = QStringLiteral("BgValue");

void setButtonIcon(QPushButton* button, int value, const QString& closedIcon, const QString& openIcon)
{
    // Only 0 or less counts as closed: value 1 already shows the open icon.
    button->setIcon(QIcon(value > 0 ? openIcon : closedIcon));
    button->setIconSize(QSize(25, 25));
}

// Fills a device combo from the wrapper's list; the entry named like the
// current device becomes current (the last one of that name).
void fillDeviceCombo(QComboBox* combo, const kxTRTCController::DeviceList& devices, liteav::ITXDeviceInfo* current)
{
    combo->clear();
    // The combo is already cleared here, so without devices or a current device it stays empty
    // instead of showing a stale list.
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

void VLivePanel::initVoiceSettings()
{
    fillSpeakList();
    // QComboBox emits activated only when the user picks an entry, so the refill on each popup,
    // which clears and reselects, does not switch the device.
    connect(ui.comboBoxSpeak, qOverload<int>(&QComboBox::activated), this, &VLivePanel::sltSwitchSpeak);
    connect(ui.comboBoxSpeak, &vComboBox::sigPopup, this, &VLivePanel::fillSpeakList);
    fillMicList();
    connect(ui.comboBoxMic, qOverload<int>(&QComboBox::activated), this, &VLivePanel::sltSwitchMic);
    connect(ui.comboBoxMic, &vComboBox::sigPopup, this, &VLivePanel::fillMicList);

    // The group is bound now: a later change of the logged-in user must not
    // write this user's volumes under the other user's name.
    m_voiceGroup = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const IniSettings& settings = VLiveMgr::getInstance()->settings;
    // Stored text that is not a number becomes 0 through toInt, not the default.
    m_speakerVolume = settings.getValue(m_voiceGroup, kVoiceKey, QStringLiteral("100")).toInt();
    m_micVolume = settings.getValue(m_voiceGroup, kMicKey, QStringLiteral("50")).toInt();
    m_bgmVolume = settings.getValue(m_voiceGroup, kBgmKey, QStringLiteral("50")).toInt();

    adoptChild(m_speakerSlider, this);
    m_speakerSlider->setIconLevel(1);
    connect(m_speakerSlider, &VSliderWidget::sigValueChanged, this, &VLivePanel::sltSoundVoiceValue);
    initVolumeSlider(m_speakerSlider, ui.pushButton_system, 1, false);
    // Set after the connect, so a change signalled here reaches sltSoundVoiceValue and applies the
    // stored volume.
    m_speakerSlider->setValue(m_speakerVolume);

    adoptChild(m_micSlider, this);
    // Stored before the connect below, so nothing signalled by this call reaches the microphone
    // slot; the music slider keeps the same order.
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
        // Both conditions are read at each hover, so closing or reopening the microphone takes
        // effect without reconnecting.
        if (guarded) {
            if (!button->isEnabled())
                return;
            if (m_micMuted) {
                emit VLiveMgr::getInstance()->sigShowToast(QStringLiteral("管理员已禁麦"));
                return;
            }
        }
        // The position is worked out on each opening, so it follows the panel's size: at height
        // 700 a slider 150 high gets y = 700 - 150 + 10 = 560.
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
    // Clearing drops the chosen camera and the list restarts at the placeholder, so going live
    // stays disabled until sltSwitchCam sees a real entry.
    if (QPushButton* openLive = m_goLive->openLiveButton())
        openLive->setEnabled(false);
    cameras->addItem(QStringLiteral("请选择摄像头"));
    for (const auto& camera : kxTRTCController::getInstance()->getCameraList())
        cameras->addItem(camera.first, camera.second);
}

void VLivePanel::fillMicList()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const kxTRTCController::DeviceList mics = trtc->getMicList();
    // The current device is asked for only when the list has entries; null makes fillDeviceCombo
    // leave the combo empty.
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
    // The old camera is closed and its picture cleared before the index is looked at, so choosing
    // the placeholder at index 0 just turns the camera off.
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
    // An entry added without data, like the placeholder, gives an invalid QVariant.
    if (!id.isValid())
        return;
    trtc->setCurrentCamera(id.toString());
    openCamera();
}

void VLivePanel::sltSwitchSpeak(int index)
{
    const QVariant id = ui.comboBoxSpeak->itemData(index);
    if (id.isValid())
        kxTRTCController::getInstance()->setCurrentSpeaker(id.toString());
}

void VLivePanel::sltSwitchMic(int index)
{
    const QVariant id = ui.comboBoxMic->itemData(index);
    if (id.isValid())
        kxTRTCController::getInstance()->setCurrentMic(id.toString());
}

// The three sliders' values, under the user the window was built for.
void VLivePanel::writeVoiceSettings()
{
    // An empty group means no user was logged in when the panel was set up, so there is no section
    // to write to.
    if (m_voiceGroup.isEmpty()) {
        qInfo() << "VLivePanel: no user, volumes not written";
        return;
    }
    IniSettings& settings = VLiveMgr::getInstance()->settings;
    // The values come from the sliders because the slots do not update m_speakerVolume,
    // m_micVolume or m_bgmVolume.
    settings.setValue(m_voiceGroup, kVoiceKey, QString::number(m_speakerSlider->value()));
    settings.setValue(m_voiceGroup, kMicKey, QString::number(m_micSlider->value()));
    settings.setValue(m_voiceGroup, kBgmKey, QString::number(m_bgmSlider->value()));
}

void VLivePanel::closeEvent(QCloseEvent* event)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->enteringRoom) {
        qInfo() << "VLivePanel::closeEvent ignore by entering";
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("正在打开直播间，请稍后再试"), false);
        event->ignore();
    } else if (!m_closing) {
        // A first close request is refused and handed to sltClose; only a close that arrives with
        // m_closing set is accepted.
        event->ignore();
        sltClose();
    } else {
        event->accept();
        m_closed = true;
        live->panelClosed = true;
    }
    // Reached from all three branches, so a refused close saves the volumes too.
    writeVoiceSettings();
}

// The program is ending: the window really closes, writes its settings and goes.
void VLivePanel::quitForExit()
{
    // Must be set before close(), or closeEvent would refuse and call sltClose instead.
    m_closing = true;
    if (!VLiveMgr::getInstance()->enteringRoom) {
        close();
        return;
    }
    // While a room is being entered, closeEvent would show its message box and ignore the close,
    // so this path saves directly and leaves deletion to the event loop.
    writeVoiceSettings();
    deleteLater();
}
