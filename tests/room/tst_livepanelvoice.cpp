/*
 * Checks the room window's volume sliders, device combo boxes and audio check boxes against the
 * stored settings, the simulated engine and the signals of VLiveMgr. Each function makes a window
 * of its own within a scope that init() enters and cleanup() leaves, so nothing is carried over in
 * a window. Settings and simulated devices have to be in place before the window is made, because
 * it reads them then. Hovering is played by emitting the buttons' WidgetShow signal, and slots of
 * the window are called by name through the meta-object system.
 */
#include "CvLiveVolume.h"
#include "CvResources.h"
#include "ITRTCCloud.h"
#include "ITXDeviceInfo.h"
#include "kxTRTCController.h"
#include "PanelTestScope.h"
#include "QMyButton.h"
#include "vComboBox.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VOpenLiveOptions.h"
#include "VSliderWidget.h"
#include "VTrtcSimulator.h"
#include "WebEngineTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The volumes, device choosers and audio switches of the room window.
class TstLivePanelVoice : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void storedVolumes_data();
    void storedVolumes();
    void writtenUnderTheUserAtClose_data();
    void writtenUnderTheUserAtClose();
    void buttonIcons_data();
    void buttonIcons();
    void mutedMicOpensOnlyTheSpeaker();
    void leavingEndsTheRoomsMicMute();
    void connectMicRestoresOnlySilencedSliders();
    void disabledMicButtonShowsNothing();
    void sameNamedMicsLastWins();
    void cameraChoiceGatesGoingLive();
    void audioSwitches();

private:
    static VSliderWidget* slider(VLivePanel& panel, const char* name);
    template <typename T> static T* child(VLivePanel& panel, const char* name)
    {
        // Looks through the whole widget tree. The warning names the child that was not found,
        // which a failed QVERIFY on the pointer alone would not.
        T* found = panel.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning() << "no child" << name;
        return found;
    }

    PanelTestScope m_scope;
};

void TstLivePanelVoice::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the icons are embedded resources
    // Entered without a name: the tests then find 10001 as the logged-in user.
    QVERIFY(m_scope.enter());
}

void TstLivePanelVoice::cleanup()
{
    m_scope.leave();
}

VSliderWidget* TstLivePanelVoice::slider(VLivePanel& panel, const char* name)
{
    return child<VSliderWidget>(panel, name);
}

void TstLivePanelVoice::storedVolumes_data()
{
    QTest::addColumn<QStringList>("stored"); // speaker, mic, music; empty: not written
    QTest::addColumn<QList<int>>("expected");
    // With nothing stored, the defaults are 100 for the speaker and 50 for the microphone and the
    // music.
    QTest::newRow("first start") << QStringList { "", "", "" } << QList<int> { 100, 50, 50 };
    QTest::newRow("stored") << QStringList { "30", "70", "0" } << QList<int> { 30, 70, 0 };
    // Text that is not a whole number counts as 0, not as the default, and "5x" is not read as 5.
    QTest::newRow("not numbers") << QStringList { "loud", "x1", "5x" } << QList<int> { 0, 0, 0 };
}

// The speaker volume is applied at once; microphone and music only sit in
// their sliders until the user moves them.
void TstLivePanelVoice::storedVolumes()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<int>, expected);
    // In the order of the columns: speaker, microphone, music.
    const QString keys[] = { QStringLiteral("VoiceValue"), QStringLiteral("MicValue"), QStringLiteral("BgValue") };
    IniSettings& settings = VLiveMgr::getInstance()->settings;
    for (int i = 0; i < 3; ++i) {
        if (!stored.at(i).isEmpty())
            settings.setValue(QStringLiteral("10001"), keys[i], stored.at(i));
    }
    // Another user's values are not read.
    settings.setValue(QStringLiteral("10002"), keys[1], QStringLiteral("9"));
    liteav::ITRTCCloud* cloud = getTRTCShareInstance();
    // 77 and 1 are values that no row expects. The capture volume must still be 77 once the window
    // is up, while the live volume must have changed from 1 to the speaker's value.
    cloud->setAudioCaptureVolume(77);
    ChangeCvLiveVolume(1);

    VLivePanel panel;
    QCOMPARE(slider(panel, "slider_speaker")->value(), expected.at(0));
    QCOMPARE(getCvLiveVolume(), expected.at(0));
    QCOMPARE(slider(panel, "slider_mic")->value(), expected.at(1));
    QCOMPARE(slider(panel, "slider_bgm")->value(), expected.at(2));
    QCOMPARE(cloud->getAudioCaptureVolume(), 77);
    // The sliders are hidden until their buttons are hovered.
    for (const char* name : { "slider_speaker", "slider_mic", "slider_bgm" })
        QVERIFY2(slider(panel, name)->isHidden(), name);
}

void TstLivePanelVoice::writtenUnderTheUserAtClose_data()
{
    QTest::addColumn<QString>("userAtClose");
    QTest::newRow("another user") << QStringLiteral("10002");
    QTest::newRow("no user") << QString();
}

// The volumes go back under the user logged in when the window closes, not
// the one it loaded them for.
void TstLivePanelVoice::writtenUnderTheUserAtClose()
{
    QFETCH(QString, userAtClose);
    // Made with new because WA_DeleteOnClose makes the window delete itself; a local one would be
    // destroyed a second time at the end of the function.
    auto* panel = new VLivePanel;
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // Three different values, so a volume written under the wrong key would show.
    slider(*panel, "slider_speaker")->setValue(21);
    slider(*panel, "slider_mic")->setValue(22);
    slider(*panel, "slider_bgm")->setValue(23);
    // The user changes only after the sliders are set, so that the user at loading and the user at
    // closing differ.
    PanelTestScope::setUser(userAtClose);
    QSignalSpy gone(panel, &QObject::destroyed);
    QVERIFY(QMetaObject::invokeMethod(panel, "quitForExit"));
    // The window may be destroyed during the call or later from the event loop. The first
    // condition covers the former, where wait() would run into its time limit. The panel pointer
    // must not be used after this.
    QVERIFY(gone.count() == 1 || gone.wait());
    const IniSettings& settings = VLiveMgr::getInstance()->settings;
    QCOMPARE(settings.getValue(userAtClose, QStringLiteral("VoiceValue")), QStringLiteral("21"));
    QCOMPARE(settings.getValue(userAtClose, QStringLiteral("MicValue")), QStringLiteral("22"));
    QCOMPARE(settings.getValue(userAtClose, QStringLiteral("BgValue")), QStringLiteral("23"));
    // The user the window was opened for gets nothing written.
    QCOMPARE(settings.getValue(QStringLiteral("10001"), QStringLiteral("VoiceValue")), QString());
}

void TstLivePanelVoice::buttonIcons_data()
{
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("closedIcon");
    QTest::addColumn<QString>("openIcon");
    QTest::newRow("speaker") << "slider_speaker"
                             << "pushButton_system"
                             << ":/sound_closed.png"
                             << ":/sound.png";
    QTest::newRow("mic") << "slider_mic"
                         << "pushButton_microPhone"
                         << ":/microphone_closed.png"
                         << ":/microphone.png";
    QTest::newRow("music") << "slider_bgm"
                           << "pushButton_soundCatch"
                           << ":/soundCatch_Closed.png"
                           << ":/soundCatch.png";
}

void TstLivePanelVoice::buttonIcons()
{
    QFETCH(QString, sliderName);
    QFETCH(QString, buttonName);
    QFETCH(QString, closedIcon);
    QFETCH(QString, openIcon);
    VLivePanel panel;
    VSliderWidget* volume = slider(panel, qPrintable(sliderName));
    auto* button = child<QPushButton>(panel, qPrintable(buttonName));
    QVERIFY(volume && button);
    // QIcon has no comparison, so the icons are compared as images, drawn at the buttons' icon
    // size.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(25, 25).toImage(); };
    // If the resources were not there, both icons would give null images, and these would compare
    // equal in the loop below.
    for (const QString& icon : { closedIcon, openIcon })
        QVERIFY2(!picture(QIcon(icon)).isNull(), qPrintable(icon));
    // 1 is the smallest value that counts as open. The return to 0 and the step to 100 check that
    // the icon follows in both directions, not just the first time.
    for (int value : { 0, 1, 60, 0, 100 }) {
        volume->setValue(value);
        QCOMPARE(button->iconSize(), QSize(25, 25));
        QCOMPARE(picture(button->icon()), picture(QIcon(value > 0 ? openIcon : closedIcon)));
    }
}

// While the room keeps the microphone closed, hovering its buttons shows the
// toast, not the slider; the speaker slider still opens.
void TstLivePanelVoice::mutedMicOpensOnlyTheSpeaker()
{
    VLivePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    VLiveMgr* live = VLiveMgr::getInstance();
    auto* micButton = child<QMyButton>(panel, "pushButton_microPhone");
    auto* musicButton = child<QMyButton>(panel, "pushButton_soundCatch");
    auto* speakerButton = child<QMyButton>(panel, "pushButton_system");
    QVERIFY(micButton && musicButton && speakerButton);
    // The buttons are enabled by hand because a disabled one shows neither toast nor slider, muted
    // or not.
    micButton->setEnabled(true);
    musicButton->setEnabled(true);
    emit live->sigAudienceCloseMicSuccess(QStringLiteral("10001"));
    // Started after the mute, so only toasts caused by hovering are counted.
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    emit micButton->WidgetShow();
    emit musicButton->WidgetShow();
    QCOMPARE(toast.count(), 2);
    QCOMPARE(toast.at(0).at(0).toString(), QStringLiteral("管理员已禁麦"));
    QVERIFY(slider(panel, "slider_mic")->isHidden());
    QVERIFY(slider(panel, "slider_bgm")->isHidden());
    emit speakerButton->WidgetShow();
    VSliderWidget* speaker = slider(panel, "slider_speaker");
    QVERIFY(speaker->isVisible());
    // The slider starts 4 to the left of its button and reaches 10 below the window's bottom edge:
    // with a window 700 high and a slider 150 high, y is 560.
    QCOMPARE(speaker->pos(), QPoint(speakerButton->x() - 4, panel.height() - speaker->height() + 10));
    QCOMPARE(toast.count(), 2);
    // The room opens it again: the sliders open and get the kept values back.
    emit live->sigAudienceOpenMicSuccess(QStringLiteral("10001"));
    emit micButton->WidgetShow();
    QVERIFY(slider(panel, "slider_mic")->isVisible());
    // 50 is the microphone's value from before the mute: nothing is stored in this test, so it is
    // the default.
    QCOMPARE(slider(panel, "slider_mic")->value(), 50);
    QCOMPARE(toast.count(), 2);
}

// The manager's mute belongs to the room: after the no-room layout the next
// room's buttons open their sliders.
void TstLivePanelVoice::leavingEndsTheRoomsMicMute()
{
    VLivePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigAudienceCloseMicSuccess(QStringLiteral("10001"));
    // Runs the no-room layout between the mute and the hovering; this is the step that has to
    // clear the mute.
    QVERIFY(QMetaObject::invokeMethod(&panel, "sltSetPanelStatusInCloseLive", Q_ARG(bool, false)));
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    for (const char* name : { "pushButton_microPhone", "pushButton_soundCatch" }) {
        auto* button = child<QMyButton>(panel, name);
        QVERIFY(button);
        // Enabled after the layout has run, so that its handling of the buttons cannot be the
        // reason why no toast appears.
        button->setEnabled(true);
        emit button->WidgetShow();
    }
    QCOMPARE(toast.count(), 0);
    QVERIFY(slider(panel, "slider_bgm")->isVisible());
}

// Asking for the mic gives back the remembered volume of each slider that
// stands at 0; a slider the user set stays.
void TstLivePanelVoice::connectMicRestoresOnlySilencedSliders()
{
    VLivePanel panel;
    // The speaker stands at 30, so it must stay. The other two stand at 0 and must return to 50,
    // which also shows that moving a slider to 0 does not overwrite its remembered volume.
    slider(panel, "slider_speaker")->setValue(30);
    slider(panel, "slider_mic")->setValue(0);
    slider(panel, "slider_bgm")->setValue(0);
    QVERIFY(QMetaObject::invokeMethod(&panel, "sltRequestConnectMic", Q_ARG(int, 1)));
    QCOMPARE(slider(panel, "slider_speaker")->value(), 30);
    QCOMPARE(slider(panel, "slider_mic")->value(), 50);
    QCOMPARE(slider(panel, "slider_bgm")->value(), 50);
}

void TstLivePanelVoice::disabledMicButtonShowsNothing()
{
    VLivePanel panel;
    panel.show();
    VLiveMgr* live = VLiveMgr::getInstance();
    auto* micButton = child<QMyButton>(panel, "pushButton_microPhone");
    QVERIFY(micButton);
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    // Being disabled comes before being muted: even under the room's mute, hovering gives no
    // toast.
    for (bool muted : { false, true }) {
        if (muted)
            emit live->sigAudienceCloseMicSuccess(QStringLiteral("10001"));
        // Clears what the mute signal itself may have raised, so only the hover counts.
        toast.clear();
        micButton->setEnabled(false);
        emit micButton->WidgetShow();
        QCOMPARE(toast.count(), 0);
        QVERIFY(slider(panel, "slider_mic")->isHidden());
    }
}

// Of two microphones with the current one's name, the later is current; the
// list is read again each time the combo opens.
void TstLivePanelVoice::sameNamedMicsLastWins()
{
    // The first argument picks the kind of device: those added with 0 turn up in the microphone
    // combo, the one with 1 in the speaker combo.
    VTrtcSimulator::addDevice(0, QStringLiteral("Desk mic"), QStringLiteral("mic-a"));
    VTrtcSimulator::addDevice(0, QStringLiteral("Desk mic"), QStringLiteral("mic-b"));
    VTrtcSimulator::addDevice(1, QStringLiteral("Desk speaker"), QStringLiteral("spk-a"));
    VLivePanel panel;
    auto* mics = child<vComboBox>(panel, "comboBoxMic");
    auto* speakers = child<vComboBox>(panel, "comboBoxSpeak");
    QVERIFY(mics && speakers);
    const int first = mics->findData(QStringLiteral("mic-a"));
    const int second = mics->findData(QStringLiteral("mic-b"));
    QVERIFY(first >= 0 && second > first);
    QCOMPARE(mics->itemText(first), QStringLiteral("Desk mic"));

    // Choosing an entry gives its id to the engine.
    emit mics->activated(first);
    QCOMPARE(QString::fromUtf8(kxTRTCController::getInstance()->currentMicDevice()->getDevicePID()),
             QStringLiteral("mic-a"));
    // Opening the combo fills it again and looks for the current device by name. The engine is on
    // mic-a, but mic-b has the same name and comes later, so the selection ends on the second
    // entry.
    emit mics->sigPopup();
    QCOMPARE(mics->currentIndex(), second);

    const int speaker = speakers->findData(QStringLiteral("spk-a"));
    QVERIFY(speaker >= 0);
    emit speakers->activated(speaker);
    emit speakers->sigPopup();
    QCOMPARE(speakers->currentText(), QStringLiteral("Desk speaker"));
    // Equal counts show that opening the combo replaces the entries and does not append them to
    // the old ones.
    QCOMPARE(speakers->count(), kxTRTCController::getInstance()->getSpeakList().size());
}

// Going live needs a chosen camera: the placeholder disables the button,
// a camera enables it.
void TstLivePanelVoice::cameraChoiceGatesGoingLive()
{
    VTrtcSimulator::addDevice(2, QStringLiteral("Front camera"), QStringLiteral("cam-a"));
    VLivePanel panel;
    // The open-live options' camera (the connect-mic confirmation has one of that name too).
    auto* cameras = panel.findChild<VOpenLiveOptions*>()->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
    auto* openLive = child<QPushButton>(panel, "pushButton_openLive");
    QVERIFY(cameras && openLive);
    QCOMPARE(cameras->itemText(0), QStringLiteral("请选择摄像头"));
    // The placeholder carries no device id, which is what tells it from a camera.
    QVERIFY(!cameras->itemData(0).isValid());
    QCOMPARE(cameras->currentIndex(), 0);
    QVERIFY(!openLive->isEnabled());
    const int camera = cameras->findData(QStringLiteral("cam-a"));
    QVERIFY(camera > 0);
    QCOMPARE(cameras->itemText(camera), QStringLiteral("Front camera"));
    cameras->setCurrentIndex(camera);
    QVERIFY(openLive->isEnabled());
    // Going back to the placeholder must disable the button again, so the check is made at every
    // change and not just once.
    cameras->setCurrentIndex(0);
    QVERIFY(!openLive->isEnabled());
}

void TstLivePanelVoice::audioSwitches()
{
    VLivePanel panel;
    const QPair<const char*, const char*> switches[] = { { "checkBoxAEC", "enableAudioAEC" },
                                                         { "checkBoxANS", "enableAudioANS" },
                                                         { "checkBoxAGC", "enableAudioAGC" } };
    for (const auto& entry : switches) {
        auto* box = child<QCheckBox>(panel, entry.first);
        QVERIFY(box);
        // The box has to start unchecked, otherwise setChecked(true) would change nothing and emit
        // no signal.
        QVERIFY(!box->isChecked());
        const QString api = QString::fromLatin1(entry.second);
        box->setChecked(true);
        // The engine has to have worked through the call before its state is read, hence a sync()
        // before each reading.
        QVERIFY(VTrtcSimulator::sync());
        QCOMPARE(VTrtcSimulator::audioProcessing(api), 1);
        box->setChecked(false);
        QVERIFY(VTrtcSimulator::sync());
        QCOMPARE(VTrtcSimulator::audioProcessing(api), 0);
    }
}

// Supplies main(), and the moc file is included because the Q_OBJECT class is declared in this
// source file.
CV_WEBENGINE_TEST_MAIN(TstLivePanelVoice)
#include "tst_livepanelvoice.moc"
