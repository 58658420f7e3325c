// The room window's wiring members against the in-process local server: each
// connection's signal in (or the hover button's enter and leave), its effect out.

#include "BannerWindow.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "IniSettings.h"
#include "ITRTCCloud.h"
#include "KeptViewerSession.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "PanelTestWindows.h"
#include "QMyButton.h"
#include "VCaptureWidget.h"
#include "VDevFansCommands.h"
#include "VDevServer.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatCountdown.h"
#include "vEvenWheatRandomMatching.h"
#include "vEvenWheatWaitResponseWidget.h"
#include "VFansModel.h"
#include "vFansShow.h"
#include "VFightInvite.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vMultiAnchorConnectMicStateWidget.h"
#include "VNobilityList.h"
#include "vNobleMainWidget.h"
#include "vNobleManager.h"
#include "vPKBox.h"
#include "VPKKillResult.h"
#include "VProtoBufMessage.h"
#include "VRandomMatching.h"
#include "VRoomHeader.h"
#include "VRoomMultiMic.h"
#include "VRoomPk.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"
#include "VStartup.h"
#include "vToastWidget.h"
#include "VTyrantList.h"
#include "VWaitpkResponse.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using WiringStep = std::function<void(VLivePanel&)>;
// Lets QVariant carry the std::function, which addColumn and QFETCH need for the "step" columns.
// The macro specialises a template, so it has to stand at global scope and ahead of the first use
// of the type.
Q_DECLARE_METATYPE(WiringStep)

namespace {

// The upper bound for every polling wait, not a sleep: the QTRY macros return as soon as their
// condition holds, so only a failing wait takes the full 30 seconds.
constexpr int kWaitMs = 30000;
const QString kAnchor = QStringLiteral("10002");
// Differs on purpose from the anchor id: hoverPopups expects this value as the noble list's room
// id, so a request filled from liveRoomId would not pass.
const QString kNobleRoom = QStringLiteral("880001");

// The viewer watches the demo anchor's room.
void watchAnchorRoom(const QString& anchorId = kAnchor)
{
    // Writes the manager's fields directly, with no signal and no enter command, so the server's
    // request list holds only what the tested signal causes. endFunction puts the session fields
    // back through m_fields.
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = true;
    live->roomType = 1;
    live->liveRoomId = anchorId;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kNobleRoom);
}

// The hover button sitting on the form label of that name.
QMyButton* hoverButton(VLivePanel& panel, const QString& labelName)
{
    // The search covers the whole window and compares the name of the direct parent, since the
    // button is told apart by the label it sits on. The first match wins.
    for (QMyButton* button : panel.findChildren<QMyButton*>()) {
        if (button->parentWidget() && button->parentWidget()->objectName() == labelName)
            return button;
    }
    // A label that is missing or carries no button gives null, so callers check before they emit
    // or click.
    return nullptr;
}

// Found by object name, so renaming the timer in the window breaks the lookup. endWindowState uses
// the result unchecked, while the functions verify it first.
QTimer* hideTimer(VLivePanel& panel)
{
    return panel.findChild<QTimer*>(QStringLiteral("popupHideTimer"));
}

// The four hover popups and the guard help, by short name.
QMap<QString, QWidget*> popups(VLivePanel& panel)
{
    // The keys are what the rows' "popup" and "hides" columns refer to. A popup missing from the
    // window stays in the map as null, so startSession and hoverPopups can fail on it instead of
    // passing it over.
    return { { QStringLiteral("guards"), panel.findChild<VGuardsWidget*>() },
             { QStringLiteral("nobility"), panel.findChild<VNobilityList*>() },
             { QStringLiteral("tyrant"), panel.findChild<VTyrantList*>() },
             { QStringLiteral("fans"), panel.findChild<vFansShow*>() },
             { QStringLiteral("help"), panel.findChild<VGuardsHelp*>() } };
}

// A request without a decoded message gives -1, which is none of the values expected here (0, 1,
// 50, 100), so a comparison fails cleanly instead of dereferencing null.
int requestInt(const VDevRequest& request, const char* field)
{
    return request.message ? int(request.message->intValue(QLatin1String(field))) : -1;
}

// A request without a message gives an empty text, which matches no expected room or anchor id.
QString requestText(const VDevRequest& request, const char* field)
{
    return request.message ? request.message->stringValue(QLatin1String(field)) : QString();
}

// Replaces the settings file and makes the live manager read it again. It must run before the
// window under test is built, because the sliders take their values during that build.
void writeSettingsFile(const QByteArray& text)
{
    IniSettings::waitForWrites(); // nothing of ours lands after this text
    // A relative name, so the file lies in the working directory; settings_init below is given the
    // same name.
    QFile file(QStringLiteral("Cvsetting.ini"));
    // isNull and not isEmpty: a null array means there is no file at all, while an empty but
    // non-null one would leave an empty file behind.
    if (text.isNull()) {
        file.remove();
    } else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text);
        // Closed here so the buffered text is on disk before settings_init reads it; the
        // destructor would close it only after that call.
        file.close();
    }
    // The settings are read when the file is opened.
    VLiveMgr::getInstance()->settings.settings_init(QStringLiteral("Cvsetting.ini"));
}

// The values come in the fixed order speaker, microphone, music, and the settings rows list theirs
// the same way. A missing slider gives -1, outside every expected list.
QList<int> sliderValues(VLivePanel& panel)
{
    QList<int> values;
    for (const char* name : { "slider_speaker", "slider_mic", "slider_bgm" }) {
        auto* slider = panel.findChild<VSliderWidget*>(QLatin1String(name));
        values << (slider ? slider->value() : -1);
    }
    return values;
}

// The hover buttons of the volume popups.
QList<QMyButton*> volumeButtons(VLivePanel& panel)
{
    // A button that is not found is added as null, and startSession's check stops on it.
    QList<QMyButton*> buttons;
    for (const char* name : { "pushButton_system", "pushButton_microPhone", "pushButton_soundCatch" })
        buttons << panel.findChild<QMyButton*>(QLatin1String(name));
    return buttons;
}

// What the functions show or hide: the popups, the card, the volume popups,
// the guard panel's empty-list area, the big-spender button, the PK and
// joined views.
QList<QWidget*> switchedWidgets(VLivePanel& panel)
{
    // The list may hold nulls, and startSession verifies each entry before use. A widget that some
    // function shows or hides belongs in here, otherwise its state leaks into the next function.
    QList<QWidget*> widgets = popups(panel).values();
    widgets << panel.findChild<VGuardsSuggest*>();
    for (const char* name : { "slider_speaker", "slider_mic", "slider_bgm" })
        widgets << panel.findChild<VSliderWidget*>(QLatin1String(name));
    if (auto* guards = panel.findChild<VGuardsWidget*>())
        widgets << guards->openGuardArea();
    widgets << hoverButton(panel, QStringLiteral("label_todayPop"));
    // The joined and PK views are asked from their owners, not searched by type, so the very
    // objects the signals act on are recorded.
    VRoomMultiMic* joined = panel.multiMic();
    widgets << joined->evenWheatRandomMatching() << joined->evenWheatWaitResponse() << joined->evenWheatActionBar()
            << joined->evenWheatCountdown();
    widgets << panel.roomPk().pkRandomMatching() << panel.roomPk().pkWaitResponse();
    return widgets;
}

} // namespace

// One login and one window serve many functions, because building them is the slow part. init
// builds them when they are missing, endFunction brings the window back to its recorded state
// after each row, and cleanup drops both after a failure. A function that changes something
// endFunction does not undo has to undo it itself.
class TstInitWiring : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds these slots by name: the first four are its fixed hooks, a name ending in _data
    // supplies the rows of its partner, and the others run in the order declared here. init and
    // cleanup run around every row, not just around every function.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hoverPopups_data();
    void hoverPopups();
    void guardsFetchOnceAtATime_data();
    void guardsFetchOnceAtATime();
    void listArrivingAfterTheLeaveOpens_data();
    void listArrivingAfterTheLeaveOpens();
    void guardsReloadAfterTheLeaveOpens();
    void guardCountRefresh_data();
    void guardCountRefresh();
    void guardsButtonAndHelp();
    void hubShowsTheGuardPanel();
    void loggedRows_data();
    void loggedRows();
    void noblePurchaseRebuildsTheBanners_data();
    void noblePurchaseRebuildsTheBanners();
    void noblePageRows_data();
    void noblePageRows();
    void guardsExistHideTheEmptyArea();
    void volumePopups_data();
    void volumePopups();
    void volumesFromTheSettingsFile_data();
    void volumesFromTheSettingsFile();
    void income_data();
    void income();
    void dangerUsers_data();
    void dangerUsers();
    void bigSpenderButton_data();
    void bigSpenderButton();
    void matchingViews_data();
    void matchingViews();
    void closeEvenWheatAll();
    void tenSecondEffect();
    void pkEffectEnd_data();
    void pkEffectEnd();
    void closeLiveRoomRunsOnce();
    void closeEndsPkViewsAndBoxes_data();
    void closeEndsPkViewsAndBoxes();
    void toastShowsTheText();

private:
    // Valid only between startSession and tearDown, as it dereferences the fixture without a
    // check.
    VDevServer& server() { return m_fixture->server(); }
    // The login and the window, kept for the next functions.
    void startSession();
    void startFunction();
    // Undoes what a function left that the next one could see.
    void endFunction();
    void endWindowState();
    void tearDown();

    // Declared ahead of the window, so that even plain destruction, which runs in reverse order,
    // removes the window before the login and server it uses.
    std::unique_ptr<LoginChainFixture> m_fixture;
    // Can be null while the fixture lives: volumesFromTheSettingsFile drops it to build its own.
    // Code that runs between functions has to allow for that.
    std::unique_ptr<VLivePanel> m_panel;
    RoomSessionFields m_fields;
    // After the build: whether each switched widget was hidden, whether each
    // volume button was enabled.
    QList<QPair<QPointer<QWidget>, bool>> m_hiddenAtStart;
    // QPointer turns null when its widget is destroyed, so restoring the states skips a widget
    // that went away during a function.
    QList<QPair<QPointer<QMyButton>, bool>> m_enabledAtStart;
};

void TstInitWiring::initTestCase()
{
    // Done once for the whole run; neither startSession nor tearDown repeats or undoes it.
    VLiveMgr::install();
}

// Decides before each row whether the kept session can be used again. The row names compared here
// are exact texts, so renaming one of those rows silently takes its fresh window away.
void TstInitWiring::init()
{
    // Rows that need a window never used before: the first result panel
    // ever made, the joined banner's first text.
    if (runningRow("pkEffectEnd", "no result panel") || runningRow("matchingViews", "joined invitation hide"))
        tearDown();
    // Its rows build windows of their own once the kept one went: the login is enough.
    const bool ownWindows = runningOneOf({ "volumesFromTheSettingsFile" });
    // Take the settings function: its first row drops the kept window, its second finds a fixture
    // but no window and goes on, since ownWindows is true. The next function, income, finds the
    // same state with ownWindows false and gets a new session.
    if (!m_fixture || (!m_panel && !ownWindows)) {
        // Does nothing without a fixture. With a login whose window is gone, it removes that
        // login, so two never exist at once.
        tearDown();
        startSession();
        // A QVERIFY inside startSession returns from startSession only, so the failure has to be
        // asked for here.
        if (QTest::currentTestFailed())
            return;
    }
    startFunction();
}

void TstInitWiring::cleanup()
{
    // Runs before the failure check below, so a check that fails inside endFunction also costs the
    // session.
    endFunction();
    // A failed function leaves nothing to the next: that one builds anew. The
    // room closed by a function goes on closing after it.
    if (QTest::currentTestFailed() || runningOneOf({ "closeLiveRoomRunsOnce" }))
        tearDown();
}

void TstInitWiring::cleanupTestCase()
{
    // Ends the session the last function left; without one it returns at once.
    tearDown();
}

// Call it after tearDown only: make_unique builds the new fixture before the assignment would
// release an old one, so the two would overlap.
void TstInitWiring::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    VStartup::registerGlobalWindows();
    // Read after the login and the build, so restoring the fields leads back to a logged-in
    // session and not to the state before it.
    m_fields.read();
    // The lists outlive a session, so entries from the previous window are dropped first.
    m_hiddenAtStart.clear();
    for (QWidget* w : switchedWidgets(*m_panel)) {
        QVERIFY(w);
        // isHidden tells the widget's own flag. isVisible would be false for every child while the
        // window is not shown, and the recorded state would say nothing.
        m_hiddenAtStart.append({ w, w->isHidden() });
    }
    m_enabledAtStart.clear();
    for (QMyButton* button : volumeButtons(*m_panel)) {
        QVERIFY(button);
        m_enabledAtStart.append({ button, button->isEnabled() });
    }
}

void TstInitWiring::startFunction()
{
    // Forgets the commands of the login, the build and earlier rows. The functions count requests
    // exactly, such as one getFansGroupData after two enters.
    server().clearRequests();
}

// The order matters: running fetches end first, then windows and boxes go, then the window state
// is put back, and the session fields come last. A check that fails here leaves the rest undone,
// and cleanup then discards the whole session.
void TstInitWiring::endFunction()
{
    // A session that could not be started leaves nothing to undo.
    if (!m_fixture)
        return;
    if (m_panel) {
        // A guard fetch still running would skip the next hover's.
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->roomHeader().isGuardsLoading(), kWaitMs);
        // Covers a function that returned before taking off its own 1500 ms delay; a slow reply
        // would upset the timing of later functions.
        server().setReplyDelay(QStringLiteral("LiveRoomCmd.getFansGroupData"), 0);
    }
    // Waits for outstanding commands, so a late reply cannot open a list or change a count during
    // the next row.
    QVERIFY(noCommandOut(kWaitMs));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden and not deleted: endWindowState still reaches the result panel through VRoomPk.
        if (qobject_cast<VPKKillResult*>(w))
            w->hide();
    }
    // Called for its effect, with the result dropped. closeEndsPkViewsAndBoxes compares the
    // collected texts exactly, the empty list included, so a leftover would show up there.
    takeBoxTexts();
    vGlobalWidgetManager::getInstance()->destroyAllWidgets();
    if (m_panel)
        endWindowState();
    // Waits a second time, because the signals emitted by endWindowState may send commands of
    // their own.
    QVERIFY(noCommandOut(kWaitMs));
    // Last, so whatever the handlers above wrote into the session fields is overwritten.
    m_fields.restore();
}

// The window back as built: no PK result or video, nothing shown that was
// hidden, the own mic open, not shown.
void TstInitWiring::endWindowState()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomPk& pk = m_panel->roomPk();
    // The result panel's close countdown ends the PK: it ends here.
    if (VPKKillResult* result = pk.pkKillResult())
        result->closeResult();
    // Asked first, so the end signal goes out only while a PK video is really shown; pkEffectEnd
    // normally ends its own.
    if (pk.pkVideoShown())
        emit live->sigEndPKVideo();
    // 0 is among the results for which pkEffectEnd expects no result panel.
    pk.setPkResult(0);
    pk.closePkOfRoom();
    VRoomMultiMic* joined = m_panel->multiMic();
    // A row ends while these countdowns are still running, for example at 11 of 12 seconds, and
    // they would go on ticking into the next row.
    joined->evenWheatRandomMatching()->stopTimer();
    joined->evenWheatWaitResponse()->stopTimer();
    // A hide still pending from a leave would close the popup the next function has just opened.
    hideTimer(*m_panel)->stop();
    if (auto* toast = m_panel->findChild<vToastWidget*>())
        toast->close();
    // Takes back the mute set by volumePopups. It comes before the loops below, so anything its
    // handlers do to the recorded widgets and buttons is overwritten.
    emit live->sigAudienceOpenMicSuccess(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    // Only after every view was closed and every timer stopped, since those steps can themselves
    // change what is shown.
    for (const auto& widget : qAsConst(m_hiddenAtStart)) {
        if (widget.first)
            widget.first->setHidden(widget.second);
    }
    for (const auto& button : qAsConst(m_enabledAtStart)) {
        if (button.first)
            button.first->setEnabled(button.second);
    }
    // The minimised row of pkEffectEnd leaves the window minimised; without this the next function
    // would start from that state.
    m_panel->setWindowState(Qt::WindowNoState);
    m_panel->hide();
}

// May be called at any time, also twice in a row: the second call finds no fixture and returns.
// init relies on this when it calls it before the very first session.
void TstInitWiring::tearDown()
{
    if (!m_fixture)
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<VPKKillResult*>(w))
            w->hide();
    }
    takeBoxTexts();
    vGlobalWidgetManager::getInstance()->destroyAllWidgets();
    VLiveMgr::getInstance()->currentRoomId.clear();
    // From user to used: the window goes while the server, the shared instances and the fixture
    // still exist, so its destructor can reach them. Then the server stops, the instances are
    // reset, the fixture goes, and the TRTC instance is destroyed last.
    m_panel.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    destroyTRTCShareInstance();
}

void TstInitWiring::hoverPopups_data()
{
    QTest::addColumn<QString>("label"); // the hover button's form label
    QTest::addColumn<QString>("popup");
    // Also decides what must stay open: a popup not named here is expected to remain visible. The
    // nobility row, for instance, leaves the fans list and the guard help alone.
    QTest::addColumn<QStringList>("hides"); // popups the hover closes
    // Order counts for the fans and nobility rows, where the first command is the one whose fields
    // are checked. The empty list for the big spender only means that no command is waited for.
    QTest::addColumn<QStringList>("asked"); // commands it sends
    QTest::newRow("guards") << "label_guard"
                            << "guards" << QStringList { "nobility", "tyrant", "fans" }
                            << QStringList { "LiveRoomCmd.getFansGroupData", "LiveRoomCmd.getFansGroupList" };
    QTest::newRow("nobility") << "label_nobility"
                              << "nobility" << QStringList { "guards", "tyrant" }
                              << QStringList { "RoomCmd.getNobleList" };
    QTest::newRow("big spender") << "label_todayPop"
                                 << "tyrant" << QStringList { "guards", "nobility" } << QStringList();
    QTest::newRow("fans") << "label_fans"
                          << "fans" << QStringList { "guards", "nobility", "tyrant", "help" }
                          << QStringList { "FansClubCmd.getFansTopList" };
}

// Entering the button opens its popup and closes the listed others; leaving
// it starts the shared 500 ms timer, entering the popup stops it, leaving
// again lets the timer hide the popup.
void TstInitWiring::hoverPopups()
{
    QFETCH(QString, label);
    QFETCH(QString, popup);
    QFETCH(QStringList, hides);
    QFETCH(QStringList, asked);
    VLivePanel& panel = showTestPanel(*m_panel);
    watchAnchorRoom();
    QMyButton* button = hoverButton(panel, label);
    QTimer* timer = hideTimer(panel);
    const QMap<QString, QWidget*> all = popups(panel);
    QVERIFY(button && timer);
    // Checked one by one, because the map keeps a missing popup as null and the loop below calls
    // show on them.
    for (QWidget* w : all)
        QVERIFY(w);
    QCOMPARE(timer->interval(), 500);
    QVERIFY(timer->isSingleShot());
    QWidget* shown = all.value(popup);
    // The other popups are opened first; a popup that was hidden anyway could not prove that the
    // hover closes it.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.key() != popup)
            it.value()->show();
    }
    // The signal is emitted directly instead of moving the pointer, so the test does not depend on
    // where the mouse is or on which window is in front.
    emit button->WidgetShow();
    // Polled, as the guard and nobility lists open only once their replies have arrived.
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), kWaitMs);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.key() != popup)
            QTRY_COMPARE_WITH_TIMEOUT(it.value()->isVisible(), !hides.contains(it.key()), kWaitMs);
    }
    if (popup == QLatin1String("fans"))
        QCOMPARE(shown->pos(), QPoint(10, 176));
    for (const QString& command : asked)
        QTRY_VERIFY2_WITH_TIMEOUT(!server().requests(command).isEmpty(), qPrintable(command), kWaitMs);
    if (popup == QLatin1String("fans"))
        QCOMPARE(requestInt(server().requests(asked.first()).first(), "limit"), 50);
    if (popup == QLatin1String("nobility")) {
        const VDevRequest noble = server().requests(asked.first()).first();
        QCOMPARE(requestText(noble, "roomId"), kNobleRoom);
        QCOMPARE(requestInt(noble, "index"), 0);
        // The reply's four nobles, one without a nobility counted out.
        QCOMPARE(VLiveMgr::getInstance()->nobleCount, 3);
    }

    // The picture is an extra for looking at, written only when the variable names a directory.
    // The result of save is not checked, so a failed write does not fail the row.
    if (!qEnvironmentVariableIsEmpty("CV_BINARY_DIR")) {
        const QString shot = QStringLiteral("livepanel-hover-%1.png").arg(popup);
        panel.grab().save(QDir(qEnvironmentVariable("CV_BINARY_DIR")).filePath(shot));
    }

    // Leave the button, enter the popup: the hide is called off.
    emit button->WidgetHide();
    // Signals within one thread run their slots before emit returns, so the timer can be checked
    // right away.
    QVERIFY(timer->isActive());
    // Called by name because the popups share only QWidget as a type here. invokeMethod returns
    // false for a class without an invokable WidgetShow, so a popup that lost it fails the row.
    QVERIFY(QMetaObject::invokeMethod(shown, "WidgetShow"));
    QVERIFY(!timer->isActive());
    QVERIFY(shown->isVisible());
    // Leave again: the timer hides it.
    emit button->WidgetHide();
    QVERIFY(timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isVisible(), kWaitMs);
    QVERIFY(!timer->isActive());
}

void TstInitWiring::guardsFetchOnceAtATime_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<bool>("opens");
    // Rows in the fans model after the fetch. The request asks for places 1 to 100, both included,
    // so 100 is the most one fetch can bring.
    QTest::addColumn<int>("guards");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("demo anchor: its first 100 guards")
        << kAnchor << true << 100 << QStringList { QStringLiteral("获取守护团成员信息成功") };
    // Both steps fail and each logs its line: the list is still asked for after the group data
    // failed, which is why the function expects one list request in this row too.
    QTest::newRow("unknown anchor") << "30009" << false << 0
                                    << QStringList { QStringLiteral("获取守护团信息失败"),
                                                     QStringLiteral("获取守护团成员信息失败") };
}

// A second hover while the guards are being fetched sends nothing; the flag
// is clear once the chain ended, successful or not.
void TstInitWiring::guardsFetchOnceAtATime()
{
    QFETCH(QString, anchor);
    QFETCH(bool, opens);
    QFETCH(int, guards);
    QFETCH(QStringList, logged);
    VLivePanel& panel = showTestPanel(*m_panel);
    watchAnchorRoom(anchor);
    QMyButton* button = hoverButton(panel, QStringLiteral("label_guard"));
    auto* guardPanel = panel.findChild<VGuardsWidget*>();
    QVERIFY(button && guardPanel);
    VLiveMgr* live = VLiveMgr::getInstance();
    // Set up before the enter, so a count signal sent during the fetch is not missed.
    QSignalSpy guardsNum(live, &VLiveMgr::sigUpdateGuardsNum);
    // Keeps the first fetch open for 1.5 seconds, so the second enter certainly falls into it.
    // With an immediate reply, two requests could be correct.
    server().setReplyDelay(QStringLiteral("LiveRoomCmd.getFansGroupData"), 1500);
    CvLogCapture log;
    emit button->WidgetShow();
    // The empty-list area is shown at once, the panel once the guards arrived.
    QVERIFY(!guardPanel->openGuardArea()->isHidden());
    // The second enter, sent while the first reply is held back; the request counts below stay at
    // 1 because of the loading flag.
    emit button->WidgetShow();
    // The log lines mark the end of the chain. For the unknown anchor they are the only sign, and
    // without this wait "panel not visible" would be true simply because nothing had happened yet.
    for (const QString& line : logged)
        QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(line), qPrintable(line), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(guardPanel->isVisible(), opens, kWaitMs);
    const QList<VDevRequest> data = server().requests(QStringLiteral("LiveRoomCmd.getFansGroupData"));
    QCOMPARE(data.size(), 1);
    QCOMPARE(requestText(data.first(), "liveUserId"), anchor);
    const QList<VDevRequest> list = server().requests(QStringLiteral("LiveRoomCmd.getFansGroupList"));
    QCOMPARE(list.size(), 1);
    QCOMPARE(requestInt(list.first(), "start"), 1);
    QCOMPARE(requestInt(list.first(), "end"), 100);
    QCOMPARE(live->getFansModel()->rowCount(), guards);
    QCOMPARE(guardsNum.count(), opens ? 1 : 0);
    if (opens) {
        QCOMPARE(guardsNum.first().first().toInt(), 1);
        // Guards listed: the empty-list area goes.
        QVERIFY(guardPanel->openGuardArea()->isHidden());
    }
    // The chain ended: the next hover asks again.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.roomHeader().isGuardsLoading(), kWaitMs);
    // Taken off before the next enter, so the repeated fetch does not wait another 1.5 seconds.
    server().setReplyDelay(QStringLiteral("LiveRoomCmd.getFansGroupData"), 0);
    emit button->WidgetShow();
    // The list request is the second step of the chain, so once two of them are there, both group
    // data requests are there as well and can be compared directly.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("LiveRoomCmd.getFansGroupList")).size(), 2, kWaitMs);
    QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.getFansGroupData")).size(), 2);
}

void TstInitWiring::listArrivingAfterTheLeaveOpens_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("command"); // the last reply before the list shows
    QTest::newRow("guards") << "label_guard"
                            << "guards"
                            << "LiveRoomCmd.getFansGroupData";
    QTest::newRow("nobility") << "label_nobility"
                              << "nobility"
                              << "RoomCmd.getNobleList";
}

// The pointer entered the button and left before the list's data came: the
// timer hides what is shown, the list opens when its reply arrives.
void TstInitWiring::listArrivingAfterTheLeaveOpens()
{
    QFETCH(QString, label);
    QFETCH(QString, popup);
    QFETCH(QString, command);
    VLivePanel& panel = showTestPanel(*m_panel);
    watchAnchorRoom();
    QMyButton* button = hoverButton(panel, label);
    QWidget* list = popups(panel).value(popup);
    QTimer* timer = hideTimer(panel);
    QVERIFY(button && list && timer);
    // Has to be longer than the 500 ms hide timer. The timer runs out at about 500 ms with the
    // reply still outstanding, and the list opens at about 1500 ms.
    server().setReplyDelay(command, 1500);
    emit button->WidgetShow();
    emit button->WidgetHide();
    QVERIFY(timer->isActive());
    // Waits for the timer to run out first; the next line then shows that the list was still
    // closed after the hide.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kWaitMs);
    QVERIFY(!list->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.roomHeader().isGuardsLoading(), kWaitMs);
    // Put back here because endFunction resets the delay of getFansGroupData only, not that of the
    // noble list.
    server().setReplyDelay(command, 0);
    list->hide();
}

// The guard data reloaded after the pointer left (the hub's signal is the
// button's enter) calls the leave's hide off and opens the refreshed list.
void TstInitWiring::guardsReloadAfterTheLeaveOpens()
{
    VLivePanel& panel = showTestPanel(*m_panel);
    watchAnchorRoom();
    QMyButton* button = hoverButton(panel, QStringLiteral("label_guard"));
    auto* guardPanel = panel.findChild<VGuardsWidget*>();
    QTimer* timer = hideTimer(panel);
    QVERIFY(button && guardPanel && timer);
    emit button->WidgetShow();
    QTRY_VERIFY_WITH_TIMEOUT(guardPanel->isVisible(), kWaitMs);
    // An enter during a running fetch sends nothing, so the first fetch has to be over before the
    // hub's signal can cause a second one.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.roomHeader().isGuardsLoading(), kWaitMs);
    emit button->WidgetHide();
    QVERIFY(timer->isActive());
    emit vSignalsMgr::getInstance()->sigGuardsWidgetShow();
    QVERIFY(!timer->isActive());
    // Two list requests, one from the button's enter and one from the hub's signal.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("LiveRoomCmd.getFansGroupList")).size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.roomHeader().isGuardsLoading(), kWaitMs);
    QVERIFY(guardPanel->isVisible());
    guardPanel->hide();
}

void TstInitWiring::guardCountRefresh_data()
{
    QTest::addColumn<QString>("anchor");
    // The trailing underscore is needed, since signals is a macro in Qt's headers.
    QTest::addColumn<int>("signals_");
    // -1 stands for the number the server computes when the check runs, so the row does not depend
    // on how many members the demo data has. The unknown anchor's row never reads this column.
    QTest::addColumn<int>("count");
    QTest::newRow("demo anchor: the server's count") << kAnchor << 1 << -1;
    QTest::newRow("unknown anchor: logged only") << "30009" << 0 << 0;
}

void TstInitWiring::guardCountRefresh()
{
    QFETCH(QString, anchor);
    QFETCH(int, signals_);
    QFETCH(int, count);
    watchAnchorRoom(anchor);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy guardsNum(live, &VLiveMgr::sigUpdateGuardsNum);
    CvLogCapture log;
    emit live->sigUpdateFansGroupData();
    // Only the group data is waited for here; the window does not even have to be shown for this
    // refresh.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("LiveRoomCmd.getFansGroupData")).size(), 1, kWaitMs);
    QCOMPARE(requestText(server().requests(QStringLiteral("LiveRoomCmd.getFansGroupData")).first(), "liveUserId"),
             anchor);
    if (signals_ == 0) {
        // The failure line proves that the reply was handled. Without waiting for it, a signal
        // count of 0 would hold before any reply had come.
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("获取守护团信息失败")), kWaitMs);
        QCOMPARE(guardsNum.count(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(guardsNum.count(), signals_, kWaitMs);
        QCOMPARE(guardsNum.first().first().toInt(), 1);
        QCOMPARE(int(live->fansGroupData.fansGroupCount),
                 count < 0 ? VDevFansCommands::memberCount(server(), anchor) : count);
        QCOMPARE(live->fansGroupData.fansGroupName, QStringLiteral("演示"));
        QVERIFY(live->fansGroupData.myOvertime > 0);
        QVERIFY(!log.joined().contains(QStringLiteral("获取守护团信息失败")));
    }
}

// The guard button opens the purchase card in a room; the card's help
// request opens the help and hides the fans list.
void TstInitWiring::guardsButtonAndHelp()
{
    // Starts without watchAnchorRoom on purpose, because the first click tests the case outside a
    // room.
    VLivePanel& panel = showTestPanel(*m_panel);
    QMyButton* button = hoverButton(panel, QStringLiteral("label_guard"));
    auto* card = panel.findChild<VGuardsSuggest*>();
    auto* help = panel.findChild<VGuardsHelp*>();
    auto* fans = panel.findChild<vFansShow*>();
    QVERIFY(button && card && help && fans);
    // No room: the live manager names the user, whose own card opens.
    button->click();
    QVERIFY(card->isVisible());
    // Depends on the session fields having been restored: a room left over from an earlier
    // function would name its anchor here.
    QCOMPARE(card->anchorId(), VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    card->close();
    watchAnchorRoom();
    button->click();
    QVERIFY(card->isVisible());
    QCOMPARE(card->anchorId(), kAnchor);
    // A window of its own, centred on the room once (not at the room's
    // place added to it), whole over the room.
    QVERIFY(card->isWindow());
    const QRect room = panel.frameGeometry();
    // For a room at x = 100, 1280 wide, and a card 400 wide, the card's left edge is 100 + (1280 -
    // 400) / 2 = 540. Adding the room's place a second time would give 640.
    QCOMPARE(card->frameGeometry().topLeft(),
             QPoint(room.x() + (room.width() - card->width()) / 2, room.y() + (room.height() - card->height()) / 2));
    QVERIFY(room.contains(card->frameGeometry()));
    // Opened by hand, so that the help request has something to hide.
    fans->show();
    emit card->sigGuardsHelp();
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    // Placed by the guard panel's size, not its own.
    const PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    auto* guardPanel = panel.findChild<VGuardsWidget*>();
    // The two sizes have to differ, otherwise the position below would be the same for either and
    // could not tell which one was used.
    QVERIFY(guardPanel && guardPanel->size() != help->size());
    QCOMPARE(help->pos(),
             QPoint(pc.x + (pc.width - guardPanel->width()) / 2, pc.y + (pc.height - guardPanel->height()) / 2));
    QVERIFY(panel.screen()->availableGeometry().contains(help->frameGeometry()));
    QVERIFY(fans->isHidden());
    card->hide();
    help->hide();
}

// The hub's guard-panel signal is the guard button's enter: the fetch runs.
void TstInitWiring::hubShowsTheGuardPanel()
{
    VLivePanel& panel = showTestPanel(*m_panel);
    watchAnchorRoom();
    auto* guardPanel = panel.findChild<VGuardsWidget*>();
    QVERIFY(guardPanel);
    emit vSignalsMgr::getInstance()->sigGuardsWidgetShow();
    QTRY_VERIFY_WITH_TIMEOUT(guardPanel->isVisible(), kWaitMs);
    // Exactly one request, so the signal starts one fetch and not several.
    QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.getFansGroupList")).size(), 1);
}

void TstInitWiring::loggedRows_data()
{
    QTest::addColumn<WiringStep>("step");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("logged");
    // Builds a step that clicks a button, found either by its own name or by the label it sits on.
    // The name is captured as a pointer, which is fine for the string literals passed here because
    // they live for the whole program.
    const auto click = [](const char* name, bool onLabel) {
        return WiringStep([name, onLabel](VLivePanel& panel) {
            QPushButton* button = onLabel ? hoverButton(panel, QLatin1String(name))
                                          : panel.findChild<QPushButton*>(QLatin1String(name));
            // A missing button clicks nothing, and the row then fails on the log line that never
            // came.
            if (button)
                button->click();
        });
    };
    QTest::newRow("service button") << click("pushButton_service", false) << "service chat url" << true;
    QTest::newRow("VIP service button") << click("pushButton_vip", false) << "service chat url" << true;
}

void TstInitWiring::noblePageRows_data()
{
    QTest::addColumn<WiringStep>("step");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("pay");
    QTest::newRow("VIP button: the noble page") << WiringStep([](VLivePanel& panel) {
        if (QMyButton* button = hoverButton(panel, QStringLiteral("label_nobility")))
            button->click();
    }) << 0 << false;
    // The level and the pay flag given to the signal are the ones the page must report, 5 and
    // true, unlike the button's row, which opens on 0 and false.
    QTest::newRow("noble introduce") << WiringStep([](VLivePanel&) {
        emit VLiveMgr::getInstance()->sigOpenNobleIntroduce(5, true);
    }) << 5 << true;
}

// The noble window opens on the level asked.
void TstInitWiring::noblePageRows()
{
    QFETCH(WiringStep, step);
    QFETCH(int, level);
    QFETCH(bool, pay);
    showTestPanel(*m_panel);
    auto* noble = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget());
    QVERIFY(noble);
    // Starts hidden, so the visibility checked after the step can only come from the step.
    noble->hide();
    step(*m_panel);
    QTRY_VERIFY_WITH_TIMEOUT(noble->isVisible(), kWaitMs);
    QCOMPARE(noble->shownLevel(), level);
    QCOMPARE(noble->shownPay(), pay);
    noble->close();
}

// A room that has guards: the guard panel's empty-state area goes.
void TstInitWiring::guardsExistHideTheEmptyArea()
{
    showTestPanel(*m_panel);
    auto* guards = m_panel->findChild<VGuardsWidget*>();
    QVERIFY(guards);
    QWidget* empty = guards->openGuardArea();
    // Brings the area into view first. isHidden is used because it reads the area's own flag,
    // whether or not the guard panel around it is open.
    guards->showOpenGuard();
    QVERIFY(!empty->isHidden());
    emit VLiveMgr::getInstance()->sigExistGuards();
    QVERIFY(empty->isHidden());
}

// Rows whose effect is a neighbour's shell: its log line.
void TstInitWiring::loggedRows()
{
    QFETCH(WiringStep, step);
    QFETCH(QString, line);
    QFETCH(bool, logged);
    showTestPanel(*m_panel);
    // Created after the window was shown, so only lines logged by the step itself are searched.
    CvLogCapture log;
    step(*m_panel);
    // Read without waiting, so the line has to be logged before the click returns.
    QCOMPARE(log.joined().contains(line), logged);
}

void TstInitWiring::noblePurchaseRebuildsTheBanners_data()
{
    QTest::addColumn<bool>("bought");
    QTest::newRow("noble bought: the banners") << true;
    QTest::newRow("noble not bought") << false;
}

// A purchase builds the small banner's pages anew: the dots of the earlier
// build are gone.
void TstInitWiring::noblePurchaseRebuildsTheBanners()
{
    QFETCH(bool, bought);
    VLivePanel& panel = showTestPanel(*m_panel);
    auto* banners = panel.findChild<BannerWindow*>(QStringLiteral("widgetSmallBanner"));
    QVERIFY(banners);
    // Builds the pages once by hand, so there is a dot whose fate can be followed.
    banners->updateBanners(2, false);
    QVERIFY(!banners->pages().isEmpty());
    // The guarded pointer turns null when the dot is destroyed, which is how the rebuild is
    // noticed without comparing addresses that might be used again.
    const QPointer<QPushButton> dot = banners->pages().constFirst().dot.data();
    emit vNobleManager::getInstance()->sigPurchaseNoble(bought);
    // Compared right after the signal, without returning to the event loop, so the old dot has to
    // be gone by then. When nothing was bought it has to be the same living dot.
    QCOMPARE(dot.isNull(), bought);
    QCOMPARE(banners->position(), 2);
}

void TstInitWiring::volumePopups_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("muted");
    // The speaker opens in all its rows, muted or disabled. The microphone and the music open only
    // when the button is enabled and the user is not muted.
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("toasts");
    QTest::newRow("speaker") << "pushButton_system"
                             << "slider_speaker" << true << false << true << 0;
    QTest::newRow("speaker while muted") << "pushButton_system"
                                         << "slider_speaker" << true << true << true << 0;
    QTest::newRow("speaker, button disabled") << "pushButton_system"
                                              << "slider_speaker" << false << false << true << 0;
    QTest::newRow("microphone") << "pushButton_microPhone"
                                << "slider_mic" << true << false << true << 0;
    QTest::newRow("microphone while muted: toast") << "pushButton_microPhone"
                                                   << "slider_mic" << true << true << false << 1;
    // Disabled and muted together give no toast, so the disabled state takes precedence over the
    // mute.
    QTest::newRow("microphone disabled") << "pushButton_microPhone"
                                         << "slider_mic" << false << true << false << 0;
    QTest::newRow("music") << "pushButton_soundCatch"
                           << "slider_bgm" << true << false << true << 0;
    QTest::newRow("music while muted: toast") << "pushButton_soundCatch"
                                              << "slider_bgm" << true << true << false << 1;
    QTest::newRow("music disabled") << "pushButton_soundCatch"
                                    << "slider_bgm" << false << false << false << 0;
}

void TstInitWiring::volumePopups()
{
    QFETCH(QString, button);
    QFETCH(QString, slider);
    QFETCH(bool, enabled);
    QFETCH(bool, muted);
    QFETCH(bool, opens);
    QFETCH(int, toasts);
    VLivePanel& panel = showTestPanel(*m_panel);
    VLiveMgr* live = VLiveMgr::getInstance();
    auto* hover = panel.findChild<QMyButton*>(button);
    auto* volume = panel.findChild<VSliderWidget*>(slider);
    QVERIFY(hover && volume);
    hover->setEnabled(enabled);
    if (muted)
        emit live->sigAudienceCloseMicSuccess(QStringLiteral("10001"));
    // Created after the mute signal, so only toasts caused by the hover are counted.
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    emit hover->WidgetShow();
    QCOMPARE(volume->isVisible(), opens);
    QCOMPARE(toast.count(), toasts);
    if (toasts)
        QCOMPARE(toast.first().first().toString(), QStringLiteral("管理员已禁麦"));
    // The popup reaches 10 pixels below the window's bottom edge: with a panel 800 high and a
    // slider 150 high, y is 660 and the lower edge lies at 810.
    if (opens)
        QCOMPARE(volume->pos(), QPoint(hover->x() - 4, panel.height() - volume->height() + 10));
}

void TstInitWiring::volumesFromTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<QList<int>>("built");
    QTest::addColumn<QList<int>>("entered"); // after the audio/video room was entered
    QTest::newRow("no file: defaults") << QByteArray() << QList<int> { 100, 50, 50 } << QList<int> { 100, 50, 50 };
    QTest::newRow("own group") << QByteArray("[10001]\nVoiceValue=30\nMicValue=70\nBgValue=20\n")
                               << QList<int> { 30, 70, 20 } << QList<int> { 30, 70, 20 };
    // The logged-in user is 10001, so values under another user's group have no effect and the
    // defaults stay.
    QTest::newRow("another user's group") << QByteArray("[10002]\nVoiceValue=1\nMicValue=2\nBgValue=3\n")
                                          << QList<int> { 100, 50, 50 } << QList<int> { 100, 50, 50 };
    // Each missing key takes its own default: 100 for the speaker, 50 for the music.
    QTest::newRow("one key only") << QByteArray("[10001]\nMicValue=80\n") << QList<int> { 100, 80, 50 }
                                  << QList<int> { 100, 80, 50 };
    // The speaker's 0 becomes 50 as well, not its default of 100, while 65 is left alone. Before
    // the room is entered the sliders still show the zeros from the file.
    QTest::newRow("zeros become 50 once entered") << QByteArray("[10001]\nVoiceValue=0\nMicValue=0\nBgValue=65\n")
                                                  << QList<int> { 0, 0, 65 } << QList<int> { 50, 50, 65 };
}

// The window built after the file was written takes its volumes from the
// own user's group; entering the audio/video room turns a 0 into 50.
void TstInitWiring::volumesFromTheSettingsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, built);
    QFETCH(QList<int>, entered);
    writeSettingsFile(file);
    // The kept window goes first, so the room signal below reaches only the window built here.
    // init makes a new one when a later function needs it.
    m_panel.reset();
    // Built after the file was written and the settings read; it lives on the stack and is gone
    // before cleanup runs.
    VLivePanel panel;
    QCOMPARE(sliderValues(panel), built);
    emit kxTRTCController::getInstance()->sigEnterSDKRoomSuc();
    QCOMPARE(sliderValues(panel), entered);
}

void TstInitWiring::income_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("value");
    // Every text the window sends out for one update; an empty list means it must send none.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("seven digits") << true << kAnchor << "1234567" << QStringList { "1,234,567" };
    QTest::newRow("six digits") << true << kAnchor << "123456" << QStringList { "123,456" };
    QTest::newRow("four digits") << true << kAnchor << "1234" << QStringList { "1,234" };
    QTest::newRow("three digits") << true << kAnchor << "999" << QStringList { "999" };
    QTest::newRow("empty value: the figure stays") << true << kAnchor << "" << QStringList();
    // The id differs from the watched anchor 10002, so the update must not touch the figure.
    QTest::newRow("another anchor") << true << "10010"
                                    << "1234" << QStringList();
    QTest::newRow("no user") << true << ""
                             << "1234" << QStringList();
    QTest::newRow("no room, no user") << false << ""
                                      << "1234" << QStringList();
}

void TstInitWiring::income()
{
    QFETCH(bool, inRoom);
    QFETCH(QString, userId);
    QFETCH(QString, value);
    QFETCH(QStringList, shown);
    VLiveMgr* live = VLiveMgr::getInstance();
    if (inRoom) {
        watchAnchorRoom();
    } else {
        // Only the room flag and type are cleared; liveRoomId is not touched here.
        live->inRoom = false;
        live->roomType = 0;
    }
    QSignalSpy pop(m_panel.get(), &VLivePanel::sigChangeTodayPop);
    emit live->sigUpdateIncome(userId, value);
    QStringList texts;
    for (const QList<QVariant>& call : pop)
        texts << call.first().toString();
    // Comparing whole lists checks the number of signals together with their texts, so a value
    // sent twice would fail.
    QCOMPARE(texts, shown);
}

void TstInitWiring::dangerUsers_data()
{
    QTest::addColumn<bool>("banned");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<int>("lines");
    QTest::newRow("banned") << true << QStringList { "10003", "10010" } << 1;
    // An empty list is still reported to the page, as one line with an empty array; only the
    // banned flag decides whether a line is sent.
    QTest::newRow("banned, empty list") << true << QStringList() << 1;
    QTest::newRow("not banned") << false << QStringList { "10003" } << 0;
}

// A banned list reaches the public page as action 1 with the user ids.
void TstInitWiring::dangerUsers()
{
    QFETCH(bool, banned);
    QFETCH(QStringList, users);
    QFETCH(int, lines);
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    QVERIFY(webPublic);
    // The page loads in its own time, so the signal is held back until the page reports itself
    // ready.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady(), kWaitMs);
    auto* bridge = webPublic->findChild<WebConnect*>();
    QVERIFY(bridge);
    QSignalSpy sent(bridge, &WebConnect::CppToJs);
    emit VLiveMgr::getInstance()->sigDangerUserList(banned, users);
    QList<QJsonObject> actions;
    for (const QList<QVariant>& call : sent) {
        const QJsonObject line = QJsonDocument::fromJson(call.first().toString().toUtf8()).object();
        // Other messages may go over the same bridge. Text that is not a JSON object parses to an
        // empty one and is passed over here too.
        if (line.contains(QStringLiteral("action")))
            actions << line;
    }
    QCOMPARE(actions.size(), lines);
    if (lines) {
        QCOMPARE(actions.first().value(QStringLiteral("action")).toInt(), 1);
        QCOMPARE(actions.first().value(QStringLiteral("userIds")).toArray(), QJsonArray::fromStringList(users));
    }
}

void TstInitWiring::bigSpenderButton_data()
{
    // Flags sent one after the other. The rows with two of them force a real change of state, as a
    // single flag may match what the button already showed.
    QTest::addColumn<QList<bool>>("flags");
    QTest::newRow("shown") << QList<bool> { true };
    QTest::newRow("hidden") << QList<bool> { false };
    QTest::newRow("shown, then hidden") << QList<bool> { true, false };
    QTest::newRow("hidden, then shown") << QList<bool> { false, true };
}

void TstInitWiring::bigSpenderButton()
{
    QFETCH(QList<bool>, flags);
    VLivePanel& panel = showTestPanel(*m_panel);
    QMyButton* button = hoverButton(panel, QStringLiteral("label_todayPop"));
    QVERIFY(button);
    for (bool flag : flags) {
        emit VLiveMgr::getInstance()->sigControlBanditButton(flag);
        QCOMPARE(!button->isHidden(), flag);
    }
}

void TstInitWiring::matchingViews_data()
{
    QTest::addColumn<bool>("evenWheat");
    QTest::addColumn<int>("kind"); // 0 matching, 1 its answer, 2 wait flag 1, 3 wait flag 2
    for (bool evenWheat : { false, true }) {
        const char* side = evenWheat ? "joined" : "PK";
        // Builds names such as "joined invitation hide" from the side and the kind. init looks for
        // that exact text, so both places must change together.
        QTest::addRow("%s matching", side) << evenWheat << 0;
        QTest::addRow("%s matching answer", side) << evenWheat << 1;
        QTest::addRow("%s invitation", side) << evenWheat << 2;
        QTest::addRow("%s invitation hide", side) << evenWheat << 3;
    }
}

// The live manager's audience signals fill the PK and the joined
// connection's matching and waiting views and show them.
void TstInitWiring::matchingViews()
{
    QFETCH(bool, evenWheat);
    QFETCH(int, kind);
    showTestPanel(*m_panel);
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomPk& pk = m_panel->roomPk();
    VRoomMultiMic* joined = m_panel->multiMic();
    VFightInvite invite;
    invite.inviterName = QStringLiteral("演示主播");
    invite.inviteeName = QStringLiteral("小红");
    // Set by each branch to the view it filled, so the visibility check at the end serves all
    // eight rows.
    QWidget* view = nullptr;
    switch (kind) {
    case 0:
        // emit expands to nothing, so this is a plain conditional expression choosing between two
        // void calls.
        evenWheat ? emit live->sigEvenWheatShowRandomMatchingWidgetForAudience(12, true, true)
                  : emit live->sigShowRandomMatchingWidgetForAudience(12, true, true);
        if (evenWheat) {
            vEvenWheatRandomMatching* bar = joined->evenWheatRandomMatching();
            QVERIFY(bar->isOtherSide() && bar->isFailWait() && !bar->isResultShown());
            // The first step ran at once.
            QCOMPARE(bar->remainSeconds(), 11);
            QVERIFY(bar->isCounting());
            view = bar;
        } else {
            VRandomMatching* bar = pk.pkRandomMatching();
            QVERIFY(bar->isOther() && bar->isFailWait() && !bar->isResultShown());
            // The first step ran at once.
            QCOMPARE(bar->secondsLeft(), 11);
            QVERIFY(bar->isCounting());
            view = bar;
        }
        break;
    case 1:
        evenWheat ? emit live->sigEvenWheatShowRandomMatchingResponseForAudience(true, false)
                  : emit live->sigShowRandomMatchingResponseForAudience(true, false);
        if (evenWheat) {
            vEvenWheatRandomMatching* bar = joined->evenWheatRandomMatching();
            QVERIFY(bar->isResultShown());
            QCOMPARE(bar->nameText(), QStringLiteral("对方主播 <font color=#ffff00>神秘人</font> 拒绝了连麦"));
            view = bar;
        } else {
            QCOMPARE(pk.pkRandomMatching()->text(),
                     QStringLiteral("对方主播 <font color=#ffff00>神秘人</font> 认怂，拒绝了PK约战"));
            QVERIFY(pk.pkRandomMatching()->isResultShown());
            view = pk.pkRandomMatching();
        }
        break;
    case 2:
        evenWheat ? emit live->sigEvenWheatShowWaitResponseWidgetForAudience(15, 1, invite, true)
                  : emit live->sigShowWaitResponseWidgetForAudience(15, 1, invite, true);
        if (evenWheat) {
            vEvenWheatWaitResponseWidget* bar = joined->evenWheatWaitResponse();
            QCOMPARE(bar->nameText(),
                     QStringLiteral("接收到 <font color=#ffff00>演示主播</font> 连麦，正在等待主播同意"));
            // The first step ran at once.
            QCOMPARE(bar->timeText(), QStringLiteral("对方还有15秒响应"));
            // The text was written with the full 15 before the count went down, so it is one ahead
            // of the seconds that remain.
            QCOMPARE(bar->remainSeconds(), 14);
            QVERIFY(bar->isOther());
            QVERIFY(bar->isCounting());
            QVERIFY(!bar->isHiding());
            view = bar;
        } else {
            VWaitpkResponse* bar = pk.pkWaitResponse();
            QCOMPARE(bar->invite().inviteeName, invite.inviteeName);
            QCOMPARE(bar->text(),
                     QStringLiteral("接收到 <font color=#ffff00>演示主播</font> PK约战挑战，正在等待主播同意"));
            // The first step ran at once.
            QCOMPARE(bar->secondsLeft(), 14);
            QVERIFY(bar->isOther() && bar->isWaiting());
            view = bar;
        }
        break;
    default:
        // Only the PK banner gets an outcome first. The joined banner must still carry its initial
        // text further down.
        if (!evenWheat) {
            // The outcome reaches the banner through the live manager and prepares its closing.
            emit live->sigChangeWaitResponseWidgetForAudience(3, invite, false);
            QCOMPARE(pk.pkWaitResponse()->text(),
                     QStringLiteral("对方主播 <font color=#ffff00>小红</font> 同意了约战邀请，开启连麦PK"));
        }
        evenWheat ? emit live->sigEvenWheatShowWaitResponseWidgetForAudience(3, 2, invite, false)
                  : emit live->sigShowWaitResponseWidgetForAudience(3, 2, invite, false);
        if (evenWheat) {
            vEvenWheatWaitResponseWidget* bar = joined->evenWheatWaitResponse();
            // The first second is already counted.
            QCOMPARE(bar->hideSeconds(), 2);
            // This case needs a window whose joined banner never had another text, which is why
            // init rebuilds the session for the row.
            QVERIFY(bar->isHiding());
            QVERIFY(!bar->isCounting());
            // Flag 2 keeps the text it was given before.
            QCOMPARE(bar->nameText(), QStringLiteral("休闲连麦，准备好话题和对方唠嗑吧~"));
            view = bar;
        } else {
            VWaitpkResponse* bar = pk.pkWaitResponse();
            QVERIFY(!bar->isWaiting());
            QVERIFY(bar->isHiding());
            view = bar;
        }
    }
    QVERIFY(view->isVisible());
}

// Closing every joined view: the countdown hides, the action bar resets and
// closes; a matching answer stays for its own seconds.
void TstInitWiring::closeEvenWheatAll()
{
    showTestPanel(*m_panel);
    VRoomMultiMic* joined = m_panel->multiMic();
    VLiveMgr* live = VLiveMgr::getInstance();
    // Brings up a matching answer, the one view that is expected to survive the closing signal.
    emit live->sigEvenWheatShowRandomMatchingResponseForAudience(true, false);
    joined->evenWheatActionBar()->show();
    joined->evenWheatCountdown()->show();
    QVERIFY(joined->evenWheatRandomMatching()->isVisible());
    emit live->sigCloseEvenWheatAllWidget();
    QVERIFY(joined->evenWheatRandomMatching()->isVisible());
    QVERIFY(joined->evenWheatActionBar()->isHidden());
    QVERIFY(joined->evenWheatCountdown()->isHidden());
    // Nothing to close: it still runs.
    emit live->sigCloseEvenWheatAllWidget();
    QVERIFY(joined->evenWheatActionBar()->isHidden());
}

// The multi-anchor state bar's last ten seconds queue the countdown effect.
void TstInitWiring::tenSecondEffect()
{
    VRoomMultiMic* joined = m_panel->multiMic();
    vFlashManager* flash = joined->multiMicFlash();
    // Counted beforehand, because the window is shared and its queue may already hold effects from
    // earlier functions.
    const int before = flash->queuedItems().size();
    emit joined->multiMicState()->sigTenSFlash();
    QCOMPARE(flash->queuedItems().size(), before + 1);
    const FlashEffectItem& item = flash->queuedItems().last();
    // The part after the question mark is the version and the last path segment is the name; the
    // two comparisons below expect exactly these pieces.
    QCOMPARE(item.url,
             QStringLiteral("%1app/logo/flash/djsdjs1?0")
                 .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))));
    QCOMPARE(item.name, QStringLiteral("djsdjs1"));
    QCOMPARE(item.version, QStringLiteral("0"));
    QCOMPARE(item.playCount, 1);
    QCOMPARE(item.scale, 1.0f);
}

void TstInitWiring::pkEffectEnd_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("minimized");
    // Kept apart from "shown" because of the minimised window: there the panel is filled and
    // counts down, yet stays out of sight.
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("shown");
    QTest::newRow("kill win") << true << 3 << true << false << true << true;
    QTest::newRow("kill loss") << true << 4 << true << false << true << true;
    QTest::newRow("kill win, window minimised") << true << 3 << true << true << true << false;
    for (int result : { 0, 1, 2, 5 })
        QTest::addRow("result %d", result) << true << result << true << false << false << false;
    QTest::newRow("no PK video") << false << 3 << true << false << false << false;
    // The only row without a panel. It passes when the end of the effect gets by without one, and
    // it needs a window that never made one, hence the rebuild in init.
    QTest::newRow("no result panel") << true << 3 << false << false << false << false;
}

// The end of a PK effect fills, counts down and shows the result panel only
// for a kill-moment result while the PK video runs.
void TstInitWiring::pkEffectEnd()
{
    QFETCH(bool, video);
    QFETCH(int, result);
    QFETCH(bool, panel);
    QFETCH(bool, minimized);
    QFETCH(bool, applied);
    QFETCH(bool, shown);
    VLivePanel& window = showTestPanel(*m_panel);
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomPk& pk = window.roomPk();
    if (video)
        emit live->sigStartPKVideo();
    // For the row without a video this also checks that no earlier function left one running.
    QCOMPARE(pk.pkVideoShown(), video);
    pk.setPkResult(result);
    // The panel has to exist before the effect ends, because the end only fills a panel that is
    // already there.
    VPKKillResult* killResult = panel ? pk.newKillResult() : nullptr;
    if (minimized) {
        window.showMinimized();
        // The window system may apply the minimising later, so the state is waited for before the
        // effect ends.
        QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), kWaitMs);
    }
    emit pk.pkFlash(4)->sigFinished();
    if (killResult) {
        QCOMPARE(killResult->infoTimer().isActive(), applied);
        // An untouched panel stands at 6; a started one has already taken its first step and
        // stands at 5.
        QCOMPARE(killResult->closeSeconds(), applied ? 5 : 6);
        QCOMPARE(killResult->isVisible(), shown);
    }
    if (video)
        emit live->sigEndPKVideo();
}

// One emission runs the close once: the PK and joined wiring add no second connection.
void TstInitWiring::closeLiveRoomRunsOnce()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The close is tested with state 1; closeEndsPkViewsAndBoxes covers 0 and 3.
    live->roomState = 1;
    CvLogCapture log;
    emit live->sigCloseLiveRoom(true);
    // Counts how often the line occurs instead of asking whether it does, since a second
    // connection would log it twice.
    QCOMPARE(log.joined().count(QStringLiteral("退出独立直播间")), 1);
    live->roomState = 0;
}

void TstInitWiring::closeEndsPkViewsAndBoxes_data()
{
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("force");
    // The message box texts the close must raise; empty means that it must raise none.
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("no room") << 0 << true << QStringList();
    QTest::newRow("queued for the stage: refused, the views end all the same")
        << 3 << false << QStringList { QStringLiteral("请先退出排麦或下播") };
}

// Every close first stops and closes the PK waiting and matching views and
// hides the capture button and the PK box, whatever it then closes.
void TstInitWiring::closeEndsPkViewsAndBoxes()
{
    QFETCH(int, roomState);
    QFETCH(bool, force);
    QFETCH(QStringList, boxes);
    showTestPanel(*m_panel);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomState = roomState;
    live->inRoom = false;
    VRoomPk& pk = m_panel->roomPk();
    VFightInvite invite;
    invite.inviterName = QStringLiteral("演示主播");
    invite.inviteeName = QStringLiteral("小红");
    emit live->sigShowRandomMatchingWidgetForAudience(12, false, false);
    emit live->sigShowWaitResponseWidgetForAudience(15, 1, invite, false);
    // Confirms that both views are open and counting, so the checks after the close cannot pass on
    // views that never ran.
    QVERIFY(pk.pkRandomMatching()->isVisible() && pk.pkRandomMatching()->isCounting());
    QVERIFY(pk.pkWaitResponse()->isVisible() && pk.pkWaitResponse()->isWaiting());
    emit live->sigCapture(true);
    QWidget* capture = m_panel->findChild<VCaptureWidget*>();
    QVERIFY(capture && capture->isVisible());
    // Opened directly, as only its hiding is under test.
    pk.pkBox()->show();

    emit live->sigCloseLiveRoom(force);

    QVERIFY(!pk.pkRandomMatching()->isVisible() && !pk.pkRandomMatching()->isCounting());
    QVERIFY(!pk.pkWaitResponse()->isVisible() && !pk.pkWaitResponse()->isWaiting());
    QVERIFY(capture->isHidden());
    QVERIFY(pk.pkBox()->isHidden());
    // Compared as a whole, so an unexpected box fails the row as much as a missing one.
    QCOMPARE(takeBoxTexts(), boxes);
}

void TstInitWiring::toastShowsTheText()
{
    showTestPanel(*m_panel);
    auto* toast = m_panel->findChild<vToastWidget*>();
    QVERIFY(toast);
    emit VLiveMgr::getInstance()->sigShowToast(QStringLiteral("管理员已禁麦"));
    QVERIFY(toast->isVisible());
    QStringList texts;
    // All labels inside the toast are searched, so the check does not depend on which of them
    // carries the text.
    for (QLabel* label : toast->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("管理员已禁麦")), qPrintable(texts.join(QLatin1Char('|'))));
}

// Supplies the program's main for this class. The moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file, and without it the link would lack the class's
// meta-object.
CV_WEBENGINE_TEST_MAIN(TstInitWiring)
#include "tst_initwiring.moc"
