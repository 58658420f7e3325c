/*
 * Drives a real room window, VLivePanel, with signals of the live manager, the media engine and
 * the command channel, and checks what it shows, stores and queues. To save construction time,
 * most functions share one window inside one PanelTestScope; init() builds it on demand and
 * cleanup() puts its state back. Three lists of function names steer this: who builds a window of
 * its own, who needs a new shared one, and after whom the scope must end. A function that is
 * renamed, or that starts to build or destroy a window, must be moved in those lists too. The
 * entrance functions run against an in-process picture server and follow a record from the push to
 * the two lanes' queues.
 */
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvWait.h"
#include "CvXStacking.h"
#include "KxServerComm.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "NobilityBubble.h"
#include "PanelTestScope.h"
#include "QMyButton.h"
#include "RocketBoxWidget.h"
#include "vBlindBoxTaskPopup.h"
#include "VChatList.h"
#include "VDevServer.h"
#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "vFansShow.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VideoRender.h"
#include "VImageCarInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLiveSession.h"
#include "VNobilityList.h"
#include "VProtoBufMessage.h"
#include "VReconnectBar.h"
#include "VRoomEntrance.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"
#include "VTyrantList.h"
#include "vUserImageInfoManager.h"
#include "WebEngineTestMain.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// An upper bound for polling, not a delay: the QTRY macros go on as soon as their condition holds.
constexpr int kEntranceWaitMs = 30000;

// Read afresh on every call, because servePictures() replaces the setting with the address of the
// server just started. That address ends in "/res/", so paths are appended without a leading
// slash.
QString imageServer()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
}

// Build their windows themselves in a scope of their own: after a login,
// after settings written, or against a picture server of their own whose
// downloads and requests they see from the first (a kept window would share
// the image cache of the functions before).
bool buildsOwnWindow()
{
    // Both init() and cleanup() ask this: the scope ends before and after these functions, and
    // m_panel stays null while they run, so they must not use it.
    return runningOneOf({ "builtAfterLogin", "enteredMediaRoomLeavesNoSilentSlider", "entranceRouting",
                          "entranceRecordFromThePush", "entranceWaitsForItsPictures", "hoverListsOverTheBoxes" });
}

// Check the window as its construction left it.
bool needsNewWindow()
{
    // Unlike the functions above, this one works on m_panel, which init() has just built in a new
    // scope. If it passes, the window is kept for the next function.
    return runningOneOf({ "childrenAfterConstruction" });
}

// Leave the window's room (its leave ends later), close the window at exit,
// or log the user out: the scope goes after them.
bool endsTheWindow()
{
    // Only cleanup() reads this list, so these functions may take over a window that earlier
    // functions have used. The next init() then enters a new scope.
    return runningOneOf(
        { "leaveButtonAsksWhileOnTheMic", "closesAtExitAndHearsNothingAfter", "forcedOfflineEndsWithoutWriting" });
}

// The hover button over the form's label of that name.
QMyButton* hoverButton(QWidget& panel, const QString& label)
{
    // Matched by the parent's object name, since the button lies inside the label. Descendants of
    // the panel have a parent widget, so that needs no null check.
    QMyButton* button = nullptr;
    for (QMyButton* candidate : panel.findChildren<QMyButton*>())
        if (candidate->parentWidget()->objectName() == label)
            button = candidate;
    // Null when no label of that name holds a button; with several matches the last one wins.
    // Callers verify the result before they use it.
    return button;
}

// Takes the class as a string so that a data row can name it. The comparison is exact: a subclass
// with its own meta object is not found, as it would be by findChild<T>(). Returns null without a
// match, otherwise the last one.
QWidget* childOfClass(QWidget& panel, const QString& className)
{
    QWidget* child = nullptr;
    for (QWidget* candidate : panel.findChildren<QWidget*>())
        if (QLatin1String(candidate->metaObject()->className()) == className)
            child = candidate;
    return child;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, so that order also decides which
// functions meet the same kept window. Slots ending in _data fill the table for the function of
// the same name.
class TstLivePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs, like cleanup(), around every data row and not once per function: the seven rows of
    // incomeOfTheRoomOnly() call the pair seven times, on the same kept window.
    void init();
    void cleanup();
    void cleanupTestCase();

    void builtAfterLogin();
    // The window built for this function serves the following ones up to
    // roomClosedMicKeepsTheSliders(); enteredMediaRoomLeavesNoSilentSlider() then ends its scope,
    // and the next function without a window of its own gets a new one.
    void childrenAfterConstruction();
    void serverMessageShownAsPlainText();
    void reconnectBarWhileChannelAway();
    void incomeOfTheRoomOnly_data();
    void incomeOfTheRoomOnly();
    void roomClosedMicKeepsTheSliders();
    void enteredMediaRoomLeavesNoSilentSlider();
    void leaveButtonAsksWhileOnTheMic();
    void hoverPopupsShareOneTimer();
    void reminderStaysOverTheRaisedRoom();
    void clickOnAHoverButtonClosesItsList_data();
    void clickOnAHoverButtonClosesItsList();
    void hoverListsOverTheBoxes_data();
    void hoverListsOverTheBoxes();
    void bubbleChooserClosesByItsButtons_data();
    void bubbleChooserClosesByItsButtons();
    void closesAtExitAndHearsNothingAfter();
    void forcedOfflineEndsWithoutWriting();

    void moveToCenter_data();
    void moveToCenter();
    void nullWidgetIgnored();
    void entranceLanesAreRegistered();
    void entranceRouting_data();
    void entranceRouting();
    void entranceRecordFromThePush();
    void entranceWaitsForItsPictures_data();
    void entranceWaitsForItsPictures();

private:
    static bool servePictures(VDevServer& server);
    static void knowUser(const QString& userId, const QString& avatar, const QString& carId);
    static VSliderWidget* slider(VLivePanel& panel, const char* name);
    static QWidget* formWidget(VLivePanel& panel, const char* name);
    void endScope();

    // Declared before m_panel: members are destroyed in reverse order, so the window goes before
    // the scope it was built in, as in endScope().
    PanelTestScope m_scope;
    // True from a successful m_scope.enter() until endScope(), which makes repeated calls of
    // endScope() harmless.
    bool m_inScope = false;
    // One window kept from a function to the next, with its volumes as built.
    std::unique_ptr<VLivePanel> m_panel;
    // The keys are children of *m_panel and mean nothing once the window is gone, so the map is
    // cleared whenever the window is dropped or replaced.
    QHash<VSliderWidget*, int> m_builtVolumes;
};

// The entrance lanes have labels of the same names as the form's.
QWidget* TstLivePanel::formWidget(VLivePanel& panel, const char* name)
{
    return panelFormWidget(panel, QString::fromLatin1(name));
}

void TstLivePanel::init()
{
    // Ends what the previous function left, so that neither its window nor its scope reaches a
    // function that needs a fresh start.
    if (buildsOwnWindow() || needsNewWindow())
        endScope();
    if (!m_inScope) {
        // A failure returns from init() here with m_inScope still false, so that cleanup() does
        // not leave a scope that was never entered.
        QVERIFY(m_scope.enter());
        m_inScope = true;
    }
    // Either the function builds its own window, or an earlier function has left one that
    // cleanup() has already put back.
    if (buildsOwnWindow() || m_panel)
        return;
    // Built only after the scope is entered, because the constructor already reads the stored
    // volumes; see enteredMediaRoomLeavesNoSilentSlider().
    m_panel = std::make_unique<VLivePanel>();
    m_builtVolumes.clear();
    for (const char* name : { "slider_speaker", "slider_mic", "slider_bgm" }) {
        VSliderWidget* volume = slider(*m_panel, name);
        // Recorded before the function body can move a slider, so that cleanup() returns to the
        // constructed value and not to one set by a test.
        m_builtVolumes.insert(volume, volume->value());
    }
}

void TstLivePanel::cleanup()
{
    // A failed function may have stopped halfway, with the window in any state, so nothing of it
    // is passed on. The test for a null m_panel covers a window that was never built or was
    // released by the function.
    if (QTest::currentTestFailed() || buildsOwnWindow() || endsTheWindow() || !m_panel) {
        endScope();
        return;
    }
    // From here on the window is kept, so what a passing function may leave behind is undone by
    // hand: incomeOfTheRoomOnly(), for one, sets the room type to 1.
    VLiveMgr::getInstance()->roomType = 0;
    // Deleted at once rather than closed: a leftover box would be the first one
    // findChild<MyMessageBox*>() returns in a later function.
    qDeleteAll(m_panel->findChildren<MyMessageBox*>());
    m_panel->hide();
    // For example, roomClosedMicKeepsTheSliders() ends with the speaker and mic at 0; without this
    // the next function would start with a silent window.
    for (auto it = m_builtVolumes.cbegin(); it != m_builtVolumes.cend(); ++it)
        it.key()->setValue(it.value());
}

void TstLivePanel::initTestCase()
{
    // Runs once, ahead of the first init() and so before the first window is built.
    VLiveMgr::install();
}

void TstLivePanel::cleanupTestCase()
{
    // Does nothing if the last cleanup() has already ended the scope; otherwise the kept window
    // would last beyond the run's final function.
    endScope();
}

void TstLivePanel::endScope()
{
    // init(), cleanup() and cleanupTestCase() all call this without knowing whether a scope is
    // open.
    if (!m_inScope)
        return;
    // The order matters: first the map with pointers into the window, then the window, and last
    // the scope in which the window was built.
    m_builtVolumes.clear();
    m_panel.reset();
    m_scope.leave();
    m_inScope = false;
}

VSliderWidget* TstLivePanel::slider(VLivePanel& panel, const char* name)
{
    // Null if the form has no slider of that name. Callers use the result directly, so the name
    // has to be one of the form's.
    return panel.findChild<VSliderWidget*>(QString::fromLatin1(name));
}

// The car table, its pictures and the avatars on the in-process server.
bool TstLivePanel::servePictures(VDevServer& server)
{
    // Started first because the address put into the configuration below is taken from the running
    // server. Callers must do this before knowUser(), which builds its addresses from that
    // setting.
    if (!server.start())
        return false;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            server.httpBase() + QStringLiteral("/res/"));
    // The table comes from the source tree named by CV_SOURCE_DIR, not from the server. False
    // here, as from a failed start, makes the calling test fail at once.
    return VImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(
        qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/ImageCarInfo.json"));
}

// The image cache knows the user's avatar (below the image server) and mount.
void TstLivePanel::knowUser(const QString& userId, const QString& avatar, const QString& carId)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // With the server of servePictures(), "app/logo/user/10010" is then requested as
    // "/res/app/logo/user/10010", the form the request checks below use.
    images->setImageUrl(userId, imageServer() + avatar, E_LoadImage_Avatar);
    // An empty id stands for a user without a mount. Tests hand the same id to showEnterCar(), so
    // that the record and the remembered mount agree.
    images->setCarId(userId, carId);
}

// The window the launcher builds after a login: registered with the live
// manager, hidden, every by-name connection resolved, the big-spender data
// slot run once while it was built.
void TstLivePanel::builtAfterLogin()
{
    // Declared before the window so that it is destroyed after it: the server still answers while
    // the window goes down.
    LoginChainFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.loginViewer());
    // Drops what the login itself asked, so that the count below holds only requests made from the
    // window's construction on.
    fixture.server().clearRequests();
    CvLogCapture log;
    VLivePanel panel;
    const QString lines = log.joined();
    // Qt only prints a warning that begins with this text when a connection by name finds no
    // signal or slot; the program runs on. Searching the log is therefore how a misspelt name is
    // noticed.
    QVERIFY2(!lines.contains(QStringLiteral("QObject::connect")), qPrintable(lines));
    // The own live room's figure, asked once.
    const auto ownFigureAsks = [&fixture] {
        int asks = 0;
        // The same command may be sent for other rooms as well, so only requests for the user's
        // own room, "LP" before the id 10001, are counted.
        for (const VDevRequest& request : fixture.server().requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")))
            asks += request.message->stringValue(QStringLiteral("roomId")) == QLatin1String("LP10001") ? 1 : 0;
        return asks;
    };
    // The request travels over the network after the constructor has returned, hence the polling.
    QTRY_COMPARE_WITH_TIMEOUT(ownFigureAsks(), 1, 30000);
    // The cast gives both sides one type, which QCOMPARE needs.
    QCOMPARE(VLiveMgr::getInstance()->roomPanel.data(), static_cast<QObject*>(&panel));
    QVERIFY(!panel.isVisible());
    QCOMPARE(panel.size(), QSize(1295, 908));
    // These two fields hold the size of the room window, as the comparison shows, so a change of
    // the window's size has to reach them too.
    const PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    QCOMPARE(QSize(pc.width, pc.height), panel.size());
    // The group is the user's id, the same one under which other functions here read and write
    // "VoiceValue" and "MicValue".
    QCOMPARE(panel.voiceSettingsGroup(), QStringLiteral("10001"));
    QVERIFY(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
}

// A notice filled with a nickname such as "<a href=...>" shows the name, never a link.
void TstLivePanel::serverMessageShownAsPlainText()
{
    VLivePanel& panel = *m_panel;
    emit VLiveMgr::getInstance()->sigErrorMessage(QStringLiteral("<a href=\"x\">甲</a> 送出"), false);
    MyMessageBox* box = nullptr;
    // The assignment stands inside the condition so that each poll searches again; box holds the
    // result of the last search.
    QTRY_VERIFY_WITH_TIMEOUT((box = panel.findChild<MyMessageBox*>()) != nullptr, 5000);
    // The pattern ends before the quotation mark, so it does not depend on whether quotation marks
    // are escaped as well.
    QVERIFY2(box->text().contains(QStringLiteral("&lt;a href=")), qPrintable(box->text()));
    QVERIFY2(box->text().contains(QStringLiteral("甲&lt;/a&gt; 送出")), qPrintable(box->text()));
    QVERIFY(!box->text().contains(QStringLiteral("<a ")));
    delete box;
}

// While the command channel is away the room says it is reconnecting, and a
// request's channel failure (the gift panel's popup) shows its box.
void TstLivePanel::reconnectBarWhileChannelAway()
{
    VLivePanel& panel = *m_panel;
    // isVisible() of a child is true only if its window is shown too, so without this the bar
    // could never be seen as visible.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* bar = panel.findChild<VReconnectBar*>(QStringLiteral("label_reconnect"));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());

    auto server = std::make_unique<VDevServer>();
    QVERIFY(server->start());
    // Kept because the address in "KxServer" contains it: the restarted server must listen on the
    // same port for the client to find it again.
    const quint16 port = server->port();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxServer"), server->wsBase() + QStringLiteral("/cmd"));
    // A beat every 200 ms and a reconnect delay of 20 ms let both the loss and the return show
    // well within the 10 second waits.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("200"));
    KxServerComm* comm = KxServerComm::getInstance();
    comm->setReconnectDelayMs(20);
    // Attached before the heartbeat starts, so that the first status cannot be missed.
    QSignalSpy status(comm, &KxServerComm::sigHeartBeatStatus);
    comm->startHeartBeat();
    // The channel must have been up before the server stops; otherwise the bar would tell of a
    // connection that never came about, not of one lost.
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toInt() == 1, 10000);

    server->stop();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 10000);
    QCOMPARE(bar->text(), QStringLiteral("网络出现异常，正在重新连接…"));
    QVERIFY(panel.rect().contains(bar->geometry()));
    // Emitted while the bar is showing: a request's own failure must still get a box, and exactly
    // one.
    emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("超时，请稍后再试"));
    const QStringList shown = takeBoxTexts();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shownBoxText(shown.first()), QStringLiteral("超时，请稍后再试"));

    QVERIFY(server->start(port));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 10000);
    // The client stops before the server is destroyed, so that it does not take this as one more
    // loss and try to reconnect.
    comm->shutdown();
    server.reset();
}

void TstLivePanel::childrenAfterConstruction()
{
    VLivePanel& panel = *m_panel;
    QWidget* cam = panel.findChild<QWidget*>(QStringLiteral("widget_cameraContainer"));
    auto* main = panel.findChild<VideoRender*>(QStringLiteral("widget_camera"));
    auto* first = panel.findChild<VideoRender*>(QStringLiteral("widget_subRender0"));
    auto* second = panel.findChild<VideoRender*>(QStringLiteral("widget_subRender1"));
    // Checked before the pointers are used below; a missing child fails the test here instead of
    // crashing it.
    QVERIFY(cam && main && first && second);
    // Only the first sub render is sized and hidden; the second keeps its defaults.
    QCOMPARE(first->parentWidget(), cam);
    // isHidden() reports the widget's own hidden state, whereas isVisible() would be false for
    // every child here, as the window has not been shown. The checks below rely on the same
    // difference.
    QVERIFY(first->isHidden());
    QCOMPARE(first->minimumSize(), QSize(cam->width() / 2, main->height()));
    QCOMPARE(first->styleSheet(), QStringLiteral("background-color:black;"));
    QCOMPARE(second->parentWidget(), cam);
    QVERIFY(!second->isHidden());
    // A minimum of 0 by 0 and a maximum of QWIDGETSIZE_MAX are what Qt gives a widget whose size
    // limits were never set.
    QCOMPARE(second->minimumSize(), QSize(0, 0));
    QCOMPARE(second->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // The mic controls of the bottom bar and the encoder controls start hidden.
    for (const char* name : { "pushButton_microPhone", "label_microPhone", "comboBoxMic",    "pushButton_soundCatch",
                              "label_soundCatch",      "checkBoxAEC",      "checkBoxANS",    "checkBoxAGC",
                              "comboBoxResolution",    "labelFPS",         "spinBoxFPS",     "labelBitrate",
                              "spinBoxBitrate",        "widget_banner",    "widget_pkLevel", "label_help",
                              "label_nobility",        "label_guard",      "label_fire",     "label_todayPop" }) {
        QWidget* w = formWidget(panel, name);
        // The name is passed as the message, so a failure tells which widget of the list is
        // missing or not hidden.
        QVERIFY2(w && w->isHidden(), name);
    }
    auto* close = panel.findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("退出房间"));
    QCOMPARE(close->parentWidget()->objectName(), QStringLiteral("widget_title"));
    QCOMPARE(close->size(), QSize(60, 22));
    // The connect-mic signals show and hide the mic controls again.
    VLiveMgr* live = VLiveMgr::getInstance();
    // The window reacts within the emit, so the state can be checked on the next line without
    // waiting.
    emit live->sigConnectMic();
    QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("comboBoxMic"))->isHidden());
    emit live->sigNotConnectMic();
    QVERIFY(panel.findChild<QWidget*>(QStringLiteral("comboBoxMic"))->isHidden());
}

void TstLivePanel::incomeOfTheRoomOnly_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("value");
    // The text expected in sigChangeTodayPop; empty means that the signal must not be sent at all.
    QTest::addColumn<QString>("shown");
    QTest::newRow("seven digits") << "10001"
                                  << "1234567"
                                  << "1,234,567";
    QTest::newRow("three digits") << "10001"
                                  << "123"
                                  << "123";
    // The shortest number that gets a separator.
    QTest::newRow("four digits") << "10001"
                                 << "1000"
                                 << "1,000";
    // A length divisible by three: grouping from the right must not put a separator before the
    // first digit, as in ",100,000".
    QTest::newRow("six digits") << "10001"
                                << "100000"
                                << "100,000";
    // A well-formed value for a different id, so that the id alone is the reason for ignoring it.
    QTest::newRow("another room") << "10002"
                                  << "1234"
                                  << "";
    QTest::newRow("empty value") << "10001"
                                 << ""
                                 << "";
    QTest::newRow("no user") << ""
                             << "5"
                             << "";
}

// In a show room not yet entered the current room id is the own user id.
void TstLivePanel::incomeOfTheRoomOnly()
{
    QFETCH(QString, userId);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // Makes the room a show room, so that the rows with the id 10001 match it. cleanup() sets the
    // type back to 0.
    VLiveMgr::getInstance()->roomType = 1;
    VLivePanel& panel = *m_panel;
    QSignalSpy today(&panel, &VLivePanel::sigChangeTodayPop);
    emit VLiveMgr::getInstance()->sigUpdateIncome(userId, value);
    // The count is read right after the emit: both signals are delivered directly, with no event
    // loop between them.
    QCOMPARE(today.count(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QCOMPARE(today.first().first().toString(), shown);
}

void TstLivePanel::roomClosedMicKeepsTheSliders()
{
    VLivePanel& panel = *m_panel;
    VLiveMgr* live = VLiveMgr::getInstance();
    VSliderWidget* mic = slider(panel, "slider_mic");
    VSliderWidget* bgm = slider(panel, "slider_bgm");
    // Two different values, neither 0 nor 50, so that a slider given back the other's value or a
    // default would be noticed below.
    mic->setValue(37);
    bgm->setValue(64);
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    // Somebody else's mic was closed: the own sliders stay and no toast appears.
    emit live->sigAudienceCloseMicSuccess(QStringLiteral("10002"));
    QCOMPARE(mic->value(), 37);
    QCOMPARE(toast.count(), 0);
    // Now the own id: mic and music both drop to 0, with a single toast. The values 37 and 64 must
    // be remembered, since the opening below brings them back.
    emit live->sigAudienceCloseMicSuccess(QStringLiteral("10001"));
    QCOMPARE(mic->value(), 0);
    QCOMPARE(bgm->value(), 0);
    QCOMPARE(toast.count(), 1);
    QCOMPARE(toast.first().first().toString(), QStringLiteral("管理员已禁麦"));
    // Another user's opening must not restore the own volumes.
    emit live->sigAudienceOpenMicSuccess(QStringLiteral("10002"));
    QCOMPARE(mic->value(), 0);
    emit live->sigAudienceOpenMicSuccess(QStringLiteral("10001"));
    QCOMPARE(mic->value(), 37);
    QCOMPARE(bgm->value(), 64);
    // Closing everything also silences the speaker, which the closing of a single mic is not
    // checked for above.
    emit live->sigCloseMicAll();
    QCOMPARE(slider(panel, "slider_speaker")->value(), 0);
    QCOMPARE(mic->value(), 0);
}

void TstLivePanel::enteredMediaRoomLeavesNoSilentSlider()
{
    // Written before the window exists, because the constructor takes its volumes from these
    // settings. The function therefore cannot use the kept window.
    VLiveMgr::getInstance()->settings.setValue(QStringLiteral("10001"), QStringLiteral("VoiceValue"),
                                               QStringLiteral("0"));
    VLiveMgr::getInstance()->settings.setValue(QStringLiteral("10001"), QStringLiteral("MicValue"),
                                               QStringLiteral("20"));
    VLivePanel panel;
    QCOMPARE(slider(panel, "slider_speaker")->value(), 0);
    // On entering, a volume of 0 is raised to 50 and any other is left: the speaker goes from 0 to
    // 50, while the mic keeps its 20.
    emit kxTRTCController::getInstance()->sigEnterSDKRoomSuc();
    QCOMPARE(slider(panel, "slider_speaker")->value(), 50);
    QCOMPARE(slider(panel, "slider_mic")->value(), 20);
    QCOMPARE(slider(panel, "slider_bgm")->value(), 50);
}

void TstLivePanel::leaveButtonAsksWhileOnTheMic()
{
    VLivePanel& panel = *m_panel;
    VLiveMgr* live = VLiveMgr::getInstance();
    auto* close = panel.findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
    QSignalSpy ask(live, &VLiveMgr::sigAskDisconnectMic);
    CvLogCapture log;
    // The state is set directly instead of by entering a room, so the click meets no real room to
    // leave.
    live->inRoom = true;
    // A position other than 0 counts as being on the mic; the second half of the test sets 0 and
    // expects no question.
    live->ownMicPosition = 2;
    live->setEnteringRoom(); // a closing room ends it
    close->click();
    QCOMPARE(ask.count(), 1);
    // Asked, and the room closes all the same; in no room that only ends a pending wait.
    QVERIFY(!live->enteringRoom);
    // Set again because the first click has cleared it: only so does the second click have
    // something to end and prove that it ran.
    live->setEnteringRoom();
    live->ownMicPosition = 0;
    close->click();
    // Still the one question from the first click.
    QCOMPARE(ask.count(), 1);
    QVERIFY(!live->enteringRoom);
}

// Entering a popup's button opens it and closes the others; one timeout of
// the shared timer closes every popup.
void TstLivePanel::hoverPopupsShareOneTimer()
{
    VLivePanel& panel = *m_panel;
    panel.show();
    auto* nobles = panel.findChild<VNobilityList*>();
    auto* tyrants = panel.findChild<VTyrantList*>();
    auto* fans = panel.findChild<vFansShow*>();
    QMyButton* tyrantButton = nullptr;
    QMyButton* fansButton = nullptr;
    // One pass finds both buttons; each is known by the label that holds it, as the buttons are
    // not looked up by a name of their own.
    for (QMyButton* button : panel.findChildren<QMyButton*>()) {
        const QString parentName = button->parentWidget()->objectName();
        if (parentName == QLatin1String("label_todayPop"))
            tyrantButton = button;
        else if (parentName == QLatin1String("label_fans"))
            fansButton = button;
    }
    QVERIFY(nobles && tyrants && fans && tyrantButton && fansButton);
    QCOMPARE(fansButton->size(), QSize(28, 22));
    // The button's signal stands in for the pointer entering it, which keeps the test free of real
    // mouse movement.
    emit tyrantButton->WidgetShow();
    QVERIFY(tyrants->isVisible());
    emit fansButton->WidgetShow();
    QVERIFY(fans->isVisible());
    QVERIFY(!tyrants->isVisible());
    QCOMPARE(fans->pos(), QPoint(10, 176));
    // This time the fans popup stays open beside the big-spender list. That is what the next step
    // needs: two popups open while only one button reports the pointer leaving.
    emit tyrantButton->WidgetShow();
    QVERIFY(tyrants->isVisible() && fans->isVisible());
    // Starts the shared timer; the popups are not closed within the emit, hence the polling for
    // both.
    emit tyrantButton->WidgetHide();
    QTRY_VERIFY(!tyrants->isVisible() && !fans->isVisible());
}

// The room window raised (the lobby's clicks and the room's own entries
// raise it) stays under its window-modal reminder, which alone takes input.
void TstLivePanel::reminderStaysOverTheRaisedRoom()
{
    // The check needs a window system that can be asked for its stacking order; elsewhere the
    // function is skipped, with the reason as its message.
    if (!CvXStacking::unavailable().isEmpty())
        QSKIP(qPrintable(CvXStacking::unavailable()));
    VLivePanel& panel = *m_panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* reminder = panel.findChild<vBlindBoxTaskPopup*>();
    QVERIFY(reminder);
    reminder->showTaskInfo(QStringLiteral("/task"), 3, 7, 666);
    QVERIFY(QTest::qWaitForWindowExposed(reminder));
    // The window manager restacks in its own time, so the order is polled. It must hold before the
    // raise, or the second check would say nothing about the raise.
    QTRY_VERIFY(CvXStacking::isAbove(reminder, &panel));
    panel.raise();
    panel.activateWindow();
    // Pushes the raise through to the window system first; otherwise the check below could pass on
    // the order from before it.
    QGuiApplication::sync();
    QTRY_VERIFY(CvXStacking::isAbove(reminder, &panel));
    // The reminder belongs to the kept window, and as a window-modal one it would keep input from
    // that window in the functions that follow.
    reminder->hide();
}

void TstLivePanel::clickOnAHoverButtonClosesItsList_data()
{
    QTest::addColumn<QString>("label");
    // The class name of the list, looked up with childOfClass().
    QTest::addColumn<QString>("list");
    QTest::newRow("guard heart") << "label_guard"
                                 << "VGuardsWidget";
    QTest::newRow("crown") << "label_nobility"
                           << "VNobilityList";
}

// The pointer on the button opens its list; the click opens the button's own
// window, which the list would lie over: the click closes the list.
void TstLivePanel::clickOnAHoverButtonClosesItsList()
{
    QFETCH(QString, label);
    QFETCH(QString, list);
    VLivePanel& panel = *m_panel;
    panel.show();
    QMyButton* button = hoverButton(panel, label);
    QWidget* popup = childOfClass(panel, list);
    QVERIFY(button && popup);
    // The pointer came and the list's data are in.
    emit button->WidgetShow();
    // Shown directly instead of waiting for the data, so that the click surely meets an open list.
    popup->show();
    button->click();
    QVERIFY(!popup->isVisible());
    // The click may have opened this window, which is fetched from the global manager and not from
    // the panel; cleanup() does not close it, so it is closed here. The same goes for the
    // suggestion window below.
    if (QWidget* noble = vGlobalWidgetManager::getInstance()->getNobleMainWidget())
        noble->close();
    if (auto* suggest = panel.findChild<VGuardsSuggest*>())
        suggest->close();
}

void TstLivePanel::hoverListsOverTheBoxes_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("list");
    // Object name of the part inside the list whose place is compared with the rocket box.
    QTest::addColumn<QString>("text");
    QTest::newRow("guard heart: member count") << "label_guard"
                                               << "VGuardsWidget"
                                               << "label_fansNum";
    QTest::newRow("big spenders: gift count") << "label_todayPop"
                                              << "VTyrantList"
                                              << "label_giftNum";
}

// The list a hover button opens stands over the boxes along the video: its
// text is not under the rocket box.
void TstLivePanel::hoverListsOverTheBoxes()
{
    QFETCH(QString, label);
    QFETCH(QString, list);
    QFETCH(QString, text);
    LoginChainFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.loginViewer());
    VLiveMgr* live = VLiveMgr::getInstance();
    // The room's state is set before the window is built, so that the window and its lists find
    // user 10002's show room from the start.
    live->inRoom = true;
    live->roomType = 1;
    live->liveRoomId = QStringLiteral("10002");
    VLivePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* box = panel.findChild<RocketBoxWidget*>();
    QMyButton* button = hoverButton(panel, label);
    QWidget* popup = childOfClass(panel, list);
    QVERIFY(box && button && popup);
    box->show();
    emit button->WidgetShow();
    // The list opens only some time after the pointer came, so the wait is generous.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 30000);
    QWidget* shownPart = popup->findChild<QWidget*>(text);
    QVERIFY(shownPart);
    // Brought into the panel's coordinates, the ones in which the box's geometry and childAt() are
    // used below.
    const QRect shown(shownPart->mapTo(&panel, QPoint()), shownPart->size());
    // Guards the test itself: without an overlap the point below would not lie on the box, and the
    // stacking would go unchecked.
    QVERIFY2(shown.intersects(box->geometry()), "the box lies elsewhere: nothing to show");
    // childAt() returns the topmost visible child at a point, so it tells which of the two widgets
    // really lies above.
    const QWidget* top = panel.childAt(shown.intersected(box->geometry()).center());
    QVERIFY2(top && (top == popup || popup->isAncestorOf(top)), top ? top->metaObject()->className() : "nothing");
    // Undone by hand, because cleanup() returns before its own reset for functions that build
    // their own window, and the live manager is shared by the whole run.
    live->inRoom = false;
    live->roomType = 0;
    live->liveRoomId.clear();
}

void TstLivePanel::bubbleChooserClosesByItsButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("close") << "close";
    QTest::newRow("cancel") << "pushButtonCancel";
}

// The chooser opened from the chat stands over the room's parts: a click on
// its close or cancel button reaches the button and closes it.
void TstLivePanel::bubbleChooserClosesByItsButtons()
{
    QFETCH(QString, button);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    // Sent in the chat list's name, so the path from the chat to the chooser is covered too; the
    // chooser must be open when the emit returns.
    emit m_panel->findChild<VChatList*>()->sigOpenBubble();
    auto* chooser = m_panel->findChild<NobilityBubble*>();
    QVERIFY(chooser && chooser->isVisible());
    auto* control = chooser->findChild<QPushButton*>(button);
    const QPoint centre = control->mapTo(m_panel.get(), control->rect().center());
    QWidget* top = m_panel->childAt(centre);
    // QTest::mouseClick() delivers to the widget it is given, whatever covers it. This comparison
    // is what proves that a user's click would reach the button; on failure the message names the
    // widget in the way.
    QVERIFY2(top == control, top ? qPrintable(top->metaObject()->className() + (' ' + top->objectName())) : "nothing");
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
}

// At exit the window really closes: it writes its volumes, goes, and the
// live manager, engine and hub signals it listened to reach nothing.
void TstLivePanel::closesAtExitAndHearsNothingAfter()
{
    // The kept window, which goes with its close.
    VLivePanel* panel = m_panel.release();
    // The window deletes itself on closing, which is why the unique_ptr has given it up above:
    // still owning it would mean a second delete.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // A value to recognise in the settings after the window has gone.
    slider(*panel, "slider_speaker")->setValue(33);
    // Created before the call, as the window may already be destroyed when it returns.
    QSignalSpy gone(panel, &QObject::destroyed);
    // Called by name through the meta object; a false result means that no such invokable method
    // exists.
    QVERIFY(QMetaObject::invokeMethod(panel, "quitForExit"));
    // wait() notices only signals that arrive after it starts, so a destruction already counted
    // has to be accepted first.
    QVERIFY(gone.count() == 1 || gone.wait());
    QVERIFY(VLiveMgr::getInstance()->roomPanel.isNull());
    VLiveMgr* live = VLiveMgr::getInstance();
    QCOMPARE(live->settings.getValue(QStringLiteral("10001"), QStringLiteral("VoiceValue")), QStringLiteral("33"));
    // Starts only now, so that the window's own messages while closing are not held against it.
    CvLogCapture log;
    emit live->sigAddFollow(QStringLiteral("10002"), true);
    emit live->sigUpdateIncome(QStringLiteral("10001"), QStringLiteral("5"));
    emit live->sigShowToast(QStringLiteral("x"));
    emit live->sigAudienceCloseMicSuccess(QStringLiteral("10001"));
    emit live->sigCloseMicAll();
    emit live->sigMyselfDownLiveSuccess();
    emit live->sigShowAnchorPanel();
    emit live->sigHideAnchorPanel();
    emit live->sigControlBanditButton(true);
    emit live->sigUpdateUnionGrade(3, false, 1, 2);
    emit live->sigRestoreTyrantData();
    // Sent with a null message: nobody of the closed window may be left to look into it.
    emit live->sigTranRecvBroadCast(1, VProtoMsgPtr());
    kxTRTCController* trtc = kxTRTCController::getInstance();
    emit trtc->sigEnterSDKRoomSuc();
    emit trtc->sigRemoteVideoAvailable(QStringLiteral("10002"), true);
    emit trtc->sigCameraOpenFailed();
    emit vSignalsMgr::getInstance()->sigSetPkWarn(true, true);
    // Delivers queued calls before the log is judged; direct ones have already run inside the
    // emits.
    QCoreApplication::processEvents();
    QVERIFY2(!log.joined().contains(QStringLiteral("VLivePanel")), qPrintable(log.joined()));
}

// A forced logout ends the program after the box; it writes no settings.
void TstLivePanel::forcedOfflineEndsWithoutWriting()
{
    QList<int> exits;
    QList<int> normalExits;
    VLiveMgr* live = VLiveMgr::getInstance();
    // Read before the logout as the reference for "nothing written".
    const QString stored = live->settings.getValue(QStringLiteral("10001"), QStringLiteral("MicValue"));
    // At once: not through the normal end, whose teardown writes the room's settings.
    live->setAtOnceExitHook([&exits, live, stored](int code) {
        exits.append(code);
        // Compared inside the hook, at the moment the program would end: a write before the exit
        // would show here.
        QCOMPARE(live->settings.getValue(QStringLiteral("10001"), QStringLiteral("MicValue")), stored);
    });
    // A second list for the normal end, which must stay empty. Both hooks take the exit code
    // instead of the process ending, so the test can go on.
    live->setProcessExitHook([&normalExits](int code) { normalExits.append(code); });
    VLivePanel& panel = *m_panel;
    // Must differ from the stored value, or a forbidden write would change nothing: a stored "12"
    // gives 13, anything else gives 12.
    slider(panel, "slider_mic")->setValue(stored == QLatin1String("12") ? 13 : 12);
    QString shown;
    // Posted before the signal is emitted, because the emit does not return while the modal box is
    // open. The timer fires in the box's own event loop, reads the text and closes the box.
    QTimer::singleShot(0, &panel, [&shown] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        if (auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget()))
            shown = shownBoxText(box->text());
        QApplication::activeModalWidget()->close();
    });
    // The server's text is shown as text.
    const QString message = QStringLiteral("你的账户已在<b>其他设备</b>上登录 & <img src=x>");
    // Returns only after the box has been closed and the exit hook has run.
    emit live->sigForceOffLine(message);
    // The hooks hold references to this function's local lists, so they must be removed before it
    // returns.
    live->setAtOnceExitHook({});
    live->setProcessExitHook({});
    // Exactly one exit, with code 0, and through the at-once way.
    QCOMPARE(exits, QList<int> { 0 });
    QCOMPARE(normalExits, QList<int>());
    QCOMPARE(shown, message);
}

void TstLivePanel::moveToCenter_data()
{
    QTest::addColumn<int>("yOffset");
    QTest::newRow("centred") << 0;
    QTest::newRow("lower") << 40;
    // Screen coordinates grow downwards, so a negative offset moves the popup up.
    QTest::newRow("higher") << -25;
}

void TstLivePanel::moveToCenter()
{
    QFETCH(int, yOffset);
    VLivePanel& panel = *m_panel;
    // A fixed place and size, so that the result does not depend on where earlier functions left
    // the window.
    panel.setGeometry(100, 100, 1295, 908);
    // Without a parent it is a window of its own, so its geometry is in screen coordinates, like
    // the expected point.
    QWidget popup(nullptr, Qt::Tool);
    popup.resize(200, 100);
    panel.moveToCenter(&popup, yOffset);
    QWidget* mid = panel.findChild<QWidget*>(QStringLiteral("widget_mid"));
    QVERIFY(mid);
    const QPoint expected = mid->mapToGlobal(mid->rect().center()) + QPoint(0, yOffset);
    // QRect::center() rounds down: a 200 by 100 popup at the origin has its centre at 99, 49 and
    // not 100, 50. One pixel in one direction is allowed for that.
    QVERIFY((popup.geometry().center() - expected).manhattanLength() <= 1);
}

void TstLivePanel::nullWidgetIgnored()
{
    VLivePanel& panel = *m_panel;
    // There is nothing to compare: the function passes if the call returns.
    panel.moveToCenter(nullptr, 10);
}

void TstLivePanel::entranceLanesAreRegistered()
{
    VLivePanel& panel = *m_panel;
    QVERIFY(panel.entrancePart().carLane());
    QVERIFY(panel.entrancePart().enterLane());
    QCOMPARE(panel.entrancePart().carLane()->parentWidget(),
             panel.findChild<QWidget*>(QStringLiteral("widget_publicShowArea")));
    // The live manager must point at this very window's lanes, not merely at some lane.
    QCOMPARE(VLiveMgr::getInstance()->carLane.data(), static_cast<QWidget*>(panel.entrancePart().carLane()));
    QCOMPARE(VLiveMgr::getInstance()->enterLane.data(), static_cast<QWidget*>(panel.entrancePart().enterLane()));
}

void TstLivePanel::entranceRouting_data()
{
    QTest::addColumn<QString>("carId");
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<QString>("streamShowFlash");
    QTest::addColumn<bool>("carLane");
    // Taken together, the rows say: the mount lane gets a record only for an animated car, and the
    // entrance lane gets one unless the car is animated and the user has neither a noble rank nor
    // an entrance animation.
    QTest::addColumn<bool>("enterLane");
    QTest::newRow("no car") << QString() << 0 << QString() << false << true;
    QTest::newRow("picture car") << QStringLiteral("101") << 0 << QString() << false << true;
    QTest::newRow("animated car") << QStringLiteral("102") << 0 << QString() << true << false;
    QTest::newRow("animated car, noble") << QStringLiteral("102") << 3 << QString() << true << true;
    QTest::newRow("animated car, own entrance")
        << QStringLiteral("102") << 0 << QStringLiteral("gzhf1") << true << true;
}

void TstLivePanel::entranceRouting()
{
    QFETCH(QString, carId);
    QFETCH(int, nobleId);
    QFETCH(QString, streamShowFlash);
    QFETCH(bool, carLane);
    QFETCH(bool, enterLane);
    VDevServer server;
    QVERIFY(servePictures(server));
    const QString id = QStringLiteral("10010");
    // Done before the window is built, so that the avatar and mount are known when the entrance
    // starts.
    knowUser(id, QStringLiteral("app/logo/user/10010"), carId);
    VLivePanel panel;
    EnterEffectInfo info;
    info.userId = id;
    info.nobleId = nobleId;
    info.streamShowFlash = streamShowFlash;
    panel.showEnterCar(carId, info);
    // The mount lane gets its record at once, the entrance lane once the pictures are there.
    const QVector<EnterEffectInfo> cars = panel.entrancePart().carLane()->queueSnapshot();
    QCOMPARE(cars.size(), carLane ? 1 : 0);
    // Holds for every row, as the pictures cannot have arrived before the event loop runs.
    QVERIFY(panel.entrancePart().enterLane()->queueSnapshot().isEmpty());
    if (carLane) {
        QCOMPARE(cars.first().carId, carId);
        QVERIFY(cars.first().carResource.endsWith(QStringLiteral("/res/app/flash/car/car_102.zip")));
        QCOMPARE(cars.first().carEffectName, QStringLiteral("car_102"));
        // Any noble rank gives 1: the row with rank 3 expects 1, the other two animated rows
        // expect 0.
        QCOMPARE(cars.first().showKind, nobleId > 0 ? 1 : 0);
    }
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (enterLane) {
        // The record enters this queue from the event loop once its loads have ended.
        QTRY_COMPARE_WITH_TIMEOUT(panel.entrancePart().enterLane()->queueSnapshot().size(), 1, kEntranceWaitMs);
        const QVector<EnterEffectInfo> entries = panel.entrancePart().enterLane()->queueSnapshot();
        // The banner of a picture car or of a noble shows the car picture.
        if (!carId.isEmpty() && (nobleId > 0 || !carLane))
            QVERIFY(entries.first().carResource.endsWith(QStringLiteral("car_%1.png").arg(carId)));
        // The avatar and the mount picture it waited for are loaded.
        if (streamShowFlash.isEmpty())
            QVERIFY(QFileInfo(images->getImagePath(id, E_LoadImage_Avatar)).isFile());
        // The row with its own entrance animation is left out, as it does not wait for the avatar
        // or the mount picture.
        if (!carId.isEmpty() && streamShowFlash.isEmpty())
            QVERIFY(QFileInfo(images->getImagePath(id, E_LoadImage_Mount)).isFile());
    } else {
        // Nothing is loaded for a record only the mount lane shows.
        QVERIFY(server.httpRequests(QStringLiteral("/res/app/logo/user/10010")).isEmpty());
        // An unneeded load would show up in the server's list of requests, even if its result were
        // thrown away.
        QVERIFY(server.httpRequests(QStringLiteral("/res/app/images/car/car_%1.png").arg(carId)).isEmpty());
        QVERIFY(panel.entrancePart().enterLane()->queueSnapshot().isEmpty());
    }
    VLiveMgr::getInstance()->roomState = 1; // closing leaves the room
    panel.sltClose();
    // Closing must empty both queues, or entrances of the room just left would still be waiting.
    QTRY_VERIFY_WITH_TIMEOUT(panel.entrancePart().carLane()->queueSnapshot().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(panel.entrancePart().enterLane()->queueSnapshot().isEmpty(), 10000);
}

void TstLivePanel::entranceRecordFromThePush()
{
    VDevServer server;
    QVERIFY(servePictures(server));
    // Only the avatar is made known here. The car id 102 stands in the push alone, so the mount
    // picture requested at the end shows that it was taken from there.
    vUserImageInfoManager::getInstance()->setImageUrl(
        QStringLiteral("10002"), imageServer() + QStringLiteral("app/logo/user/10002"), E_LoadImage_Avatar);
    VLivePanel panel;
    // Created by type name; null if the protocol files do not know the type.
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("RoomResult.EnterRoomBroadcast"));
    QVERIFY(push);
    push->setString(QStringLiteral("userId"), QStringLiteral("10002"));
    push->setString(QStringLiteral("nickName"), QStringLiteral("演示主播"));
    push->setInt32(QStringLiteral("funLevel"), 60);
    // Differs from currNobleId on purpose of the check below: the record must carry 5, the current
    // rank, and not 4.
    push->setInt32(QStringLiteral("nobleId"), 4);
    push->setInt32(QStringLiteral("currNobleId"), 5);
    push->setString(QStringLiteral("carId"), QStringLiteral("102"));
    push->setString(QStringLiteral("streamText"), QStringLiteral("恭迎[x]登场"));
    push->setString(QStringLiteral("streamColor"), QStringLiteral("color:#FF6AD5"));
    // Returns the nested message for writing, so what is set on car becomes part of the push.
    const VProtoMsgPtr car = push->getMutableMessage(QStringLiteral("carInfo"));
    car->setString(QStringLiteral("carId"), QStringLiteral("102"));
    car->setString(QStringLiteral("leftUserHeadUrl"), QStringLiteral("/app/logo/user/couple/left"));
    car->setString(QStringLiteral("rightUserHeadUrl"), QStringLiteral("/app/logo/user/couple/right"));
    panel.showEnterEffect(push);
    const QVector<EnterEffectInfo> cars = panel.entrancePart().carLane()->queueSnapshot();
    QCOMPARE(cars.size(), 1);
    const EnterEffectInfo& info = cars.first();
    QCOMPARE(info.userId, QStringLiteral("10002"));
    QCOMPARE(info.nickName, QStringLiteral("演示主播"));
    QCOMPARE(info.funLevel, 60);
    QCOMPARE(info.nobleId, 5);
    QCOMPARE(info.leftUserHeadUrl, QStringLiteral("/app/logo/user/couple/left"));
    QCOMPARE(info.rightUserHeadUrl, QStringLiteral("/app/logo/user/couple/right"));
    QCOMPARE(info.streamText, QStringLiteral("恭迎[x]登场"));
    QCOMPARE(info.streamColor, QStringLiteral("color:#FF6AD5"));
    // The noble's banner waits for the avatar and the remembered mount's picture.
    QTRY_COMPARE_WITH_TIMEOUT(panel.entrancePart().enterLane()->queueSnapshot().size(), 1, kEntranceWaitMs);
    const EnterEffectInfo banner = panel.entrancePart().enterLane()->queueSnapshot().first();
    QCOMPARE(banner.userId, QStringLiteral("10002"));
    QCOMPARE(banner.streamText, QStringLiteral("恭迎[x]登场"));
    QVERIFY(banner.carResource.endsWith(QStringLiteral("car_102.png")));
    // One request in all: the picture is not downloaded a second time for the banner.
    QCOMPARE(server.httpRequests(QStringLiteral("/res/app/images/car/car_102.png")).size(), 1);
}

// The entrance lane's record waits for its pictures: a missing avatar or
// mount picture drops it; the picture of an entrance with its own animation
// is waited for at most the set time and its failure queues too; loads that
// end after a room change queue nothing.
void TstLivePanel::entranceWaitsForItsPictures_data()
{
    QTest::addColumn<QString>("carId");
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<QString>("avatar");
    // Empty for an entrance without its own animation; otherwise the path of that animation's
    // picture below the image server.
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("roomChanges");
    QTest::addColumn<bool>("queued");
    const QString avatar = QStringLiteral("app/logo/user/10010");
    const QString missing = QStringLiteral("test/missing.png");
    const QString icon = QStringLiteral("app/head/10010.png");
    // Ten minutes, longer than the test waits for anything, so in these rows the time limit plays
    // no part.
    const int never = 600000;
    QTest::newRow("avatar loaded, then queued") << QString() << 0 << avatar << QString() << never << false << true;
    QTest::newRow("avatar missing") << QString() << 0 << missing << QString() << never << false << false;
    QTest::newRow("picture car, mount picture missing")
        << QStringLiteral("101") << 0 << avatar << QString() << never << false << false;
    QTest::newRow("noble, avatar missing")
        << QStringLiteral("102") << 3 << missing << QString() << never << false << false;
    // The avatar is missing here and the record is queued all the same: with its own animation,
    // only the animation's picture is waited for.
    QTest::newRow("own animation, picture loaded")
        << QStringLiteral("102") << 0 << missing << icon << never << false << true;
    QTest::newRow("own animation, picture missing")
        << QStringLiteral("102") << 0 << avatar << missing << never << false << true;
    // The server holds this picture back for ten minutes, so the 50 ms limit is what lets the
    // record through.
    QTest::newRow("own animation, picture too slow")
        << QStringLiteral("102") << 0 << avatar << QStringLiteral("test/slow.png") << 50 << false << true;
    QTest::newRow("room changed during the avatar") << QString() << 0 << avatar << QString() << never << true << false;
    QTest::newRow("room changed, noble") << QStringLiteral("102") << 3 << avatar << QString() << never << true << false;
    QTest::newRow("room changed, own animation")
        << QStringLiteral("102") << 0 << avatar << icon << never << true << false;
}

void TstLivePanel::entranceWaitsForItsPictures()
{
    QFETCH(QString, carId);
    QFETCH(int, nobleId);
    QFETCH(QString, avatar);
    QFETCH(QString, icon);
    QFETCH(int, timeoutMs);
    QFETCH(bool, roomChanges);
    QFETCH(bool, queued);
    VDevServer server;
    QVERIFY(servePictures(server));
    // Answers 404 for the picture of car 101, which a single row uses; the other rows with a car
    // use 102.
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/res/app/images/car/car_101.png"),
                        [](const VDevHttpRequest&) {
                            VDevHttpReply reply;
                            reply.status = 404;
                            return reply;
                        });
    // Answered long after the test has ended.
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/res/test/slow.png"), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.delayMs = 600000;
        return reply;
    });
    const QString id = QStringLiteral("10010");
    knowUser(id, avatar, carId);
    VLivePanel panel;
    // Set before the entrance starts, as the wait begins with it.
    panel.entrancePart().setStreamIconTimeoutMs(timeoutMs);
    EnterEffectInfo info;
    info.userId = id;
    info.nobleId = nobleId;
    // One column sets two fields, so a row has either both an animation and its picture, or
    // neither.
    info.streamShowFlash = icon.isEmpty() ? QString() : QStringLiteral("gzhf1");
    info.thirdIconurl = icon.isEmpty() ? QString() : imageServer() + icon;
    panel.showEnterCar(carId, info);
    // Right after the start and before the event loop runs, so the loads are certain to be still
    // under way when the room changes.
    if (roomChanges)
        panel.advanceRoomGeneration();
    QVERIFY(panel.entrancePart().enterLane()->queueSnapshot().isEmpty());
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (queued) {
        // Well before a stalled download gives up by itself.
        QTRY_COMPARE_WITH_TIMEOUT(panel.entrancePart().enterLane()->queueSnapshot().size(), 1,
                                  vUserImageInfoManager::kDownloadTimeoutMs / 2);
        const EnterEffectInfo entry = panel.entrancePart().enterLane()->queueSnapshot().first();
        QCOMPARE(entry.userId, id);
        if (icon.isEmpty())
            return;
        // The picture of the entrance's own animation, loaded only when it came in time.
        QCOMPARE(entry.logoPath, images->getTempImagePath(info.thirdIconurl));
        // The path is filled in either way, but a file lies there only in the row whose picture
        // loaded; the missing and the slow one leave a path without a file.
        QCOMPARE(QFileInfo(entry.logoPath).isFile(), icon.endsWith(QStringLiteral("10010.png")));
        return;
    }
    // The same loads, sharing the window's downloads, end no earlier than its
    // own; an entrance started after them is the next record queued.
    bool done = false;
    // An absence cannot be waited for, so the test first waits for the end of the loads on which
    // the dropped record depended.
    QtPromise::QPromise<void> loads = icon.isEmpty() ? images->requestLoadImage(id, E_LoadImage_Avatar)
                                                     : images->requestTempImage(info.thirdIconurl).then([] {});
    // Follows the avatar's load. If that fails, this step is skipped and the chain still ends
    // through finally().
    if (!carId.isEmpty() && icon.isEmpty())
        loads = loads.then(images, [images, id] { return images->requestLoadImage(id, E_LoadImage_Mount); });
    // finally() runs after success and failure alike; the empty fail() takes the expected
    // rejection, so that it does not count as unhandled.
    loads.finally([&done] { done = true; }).fail([] {});
    QTRY_VERIFY_WITH_TIMEOUT(done, kEntranceWaitMs);
    const QString next = QStringLiteral("10005");
    // A different user without a mount, so this record needs just an avatar and cannot be confused
    // with the first.
    knowUser(next, QStringLiteral("app/logo/user/10005"), QString());
    EnterEffectInfo later;
    later.userId = next;
    panel.showEnterCar(QString(), later);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.entrancePart().enterLane()->queueSnapshot().isEmpty(), kEntranceWaitMs);
    const QVector<EnterEffectInfo> entries = panel.entrancePart().enterLane()->queueSnapshot();
    // Had the first record been queued after all, it would be in the queue as well, giving two
    // entries or the id 10010.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().userId, next);
}

// Supplies the program's main(). The moc file included after it is needed because the class with
// Q_OBJECT is declared in this source file and not in a header.
CV_WEBENGINE_TEST_MAIN(TstLivePanel)
#include "tst_livepanel.moc"
