// The room window's constructor connections against the in-process local
// server: each row emits its signal or clicks its button and checks what
// the functor did.

#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvShownWindows.h"
#include "ITRTCCloud.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "MyTitleMessageBox.h"
#include "vAnnualBox.h"
#include "vAnnualBoxList.h"
#include "VBannerMgr.h"
#include "vBonusBox.h"
#include "vBonusCheckWidget.h"
#include "vBonusCheckWidgetTigger.h"
#include "VCaptureWidget.h"
#include "VCfgPaths.h"
#include "VConnMicUserAvatars.h"
#include "VDevAccounts.h"
#include "VDevBoxTaskCommands.h"
#include "VDevRedPacketCommands.h"
#include "VDevReplyOf.h"
#include "VDevRoomActionCommands.h"
#include "VDevServer.h"
#include "VDisMicDialog.h"
#include "VGlobalConfig.h"
#include "VHosterLivePanel.h"
#include "VideoConnetMicFailWidget.h"
#include "VideoRender.h"
#include "ViewerPanelStart.h"
#include "ViewerSessionReset.h"
#include "VInstanceOwner.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VOpenLiveOptions.h"
#include "vPKGuardTips.h"
#include "VPublicConfigMgr.h"
#include "VQuickInputMessageMgr.h"
#include "vQuickInputMessageWidget.h"
#include "vRedEnveLopeBox.h"
#include "VRoomOptionPanel.h"
#include "vSendBonusWidget.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"
#include "VTrtcSimulator.h"
#include "VUnionLivePanel.h"
#include "VWsComm.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Drives one live window against an in-process server: a test emits a manager signal or clicks a
// child button, then checks widget state, message boxes, log lines or the requests the server
// recorded. One login and one window serve the run; before a test or row, init() puts the live
// manager's fields back to a fixed room state and drops recorded requests. cleanup() tidies the
// window, or after a failure ends the session so that the next init() builds a new one. Tests
// expecting silence from the client first send a marker request through serverCaughtUp(), so that
// late requests are counted too.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kUnionRoom = QStringLiteral("880002");
const QString kAction = QStringLiteral("RoomCmd.action");

// The live manager of the running test (each test has new instances).
VLiveMgr* liveMgr()
{
    // Looked up at every use, because endSession() resets the instances between tests and a
    // pointer kept from an earlier session may no longer be the current manager.
    return VLiveMgr::getInstance();
}

// One connection: what sets it off and what then holds (polled until it does).
struct WiringRow
{
    // Run once per row, before the polling starts.
    std::function<void(VLivePanel&)> act;
    // May be called many times while polling, so it has to be free of side effects and return
    // false while the result is still on its way.
    std::function<bool(VLivePanel&)> holds;
};

// Searches the whole widget tree. Without a name it returns the first child of that type found, or
// null; most callers use the result unchecked, so a renamed widget ends in a crash, not in a
// failed check.
template <typename T> T* child(VLivePanel& panel, const char* name = nullptr)
{
    return name ? panel.findChild<T*>(QString::fromLatin1(name)) : panel.findChild<T*>();
}

// The grade button's progress text, and whether its detail is open.
bool gradeShows(VLivePanel& panel, const QString& format, bool expanded)
{
    // A missing widget makes the result false instead of crashing, so a polled row then runs into
    // its timeout.
    auto* grade = child<vLiveGradeButton>(panel);
    auto* bar = grade ? grade->findChild<QProgressBar*>(QStringLiteral("progressBar")) : nullptr;
    auto* detail = grade ? grade->findChild<QWidget*>(QStringLiteral("widgetProgress")) : nullptr;
    // isHidden() is the widget's own flag and does not depend on the window being on screen. With
    // expanded true the detail must have isHidden() false; with expanded false it must be true.
    return bar && detail && bar->format() == format && detail->isHidden() != expanded;
}

// The button is known by its tooltip, so a change of that text makes this return null, which
// followButton() checks before going on.
QPushButton* findFollowButton(VLivePanel& panel)
{
    for (QPushButton* button : panel.findChildren<QPushButton*>()) {
        if (button->toolTip() == QStringLiteral("关注主播不迷路"))
            return button;
    }
    return nullptr;
}

// Looks at the style sheet set on the label itself; one inherited from a parent is not part of
// styleSheet(). The first match in child order wins, so the part has to be specific to one label.
QLabel* labelWithStyle(VLivePanel& panel, const QString& part)
{
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->styleSheet().contains(part))
            return label;
    }
    return nullptr;
}

// Matched by the complete text. The connection 40 and 41 rows dereference the result directly, so
// a reworded notice has to be changed here as well.
QLabel* noAnchorLabel(VLivePanel& panel)
{
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("主播未开播，去看看其他直播间吧"))
            return label;
    }
    return nullptr;
}

// Tied to the label's font rule; a restyled blackboard needs a new fragment here.
QLabel* blackboardLabel(VLivePanel& panel)
{
    return labelWithStyle(panel, QStringLiteral("font: 75 18px"));
}

QLabel* videoBackground(VLivePanel& panel)
{
    return labelWithStyle(panel, QStringLiteral("sp_bg.png"));
}

// Hidden and closed windows are left out, so a box that has been closed no longer counts in a
// later call.
template <typename T> QList<T*> shownTopLevels()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(w); typed && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// Texts of the shown boxes of that kind, with their parents; they are closed.
template <typename Box> QList<QPair<QString, QWidget*>> takeBoxes()
{
    // Text and parent are read before close(), after which the box is not touched again. Because
    // the boxes are closed, a second call returns just those that appeared since the first.
    QList<QPair<QString, QWidget*>> boxes;
    for (Box* box : shownTopLevels<Box>()) {
        boxes.append({ box->text(), box->parentWidget() });
        box->close();
    }
    return boxes;
}

// Empties the screen of these boxes as it reads them, so a final comparison with an empty list
// means that no further box came up.
QStringList boxTexts()
{
    QStringList texts;
    for (const auto& box : takeBoxes<MyMessageBox>())
        texts.append(box.first);
    return texts;
}

// The room actions the server received: type and position.
QList<QPair<int, int>> actionsSent(VDevServer& server)
{
    // In the order the server recorded them since the last clearRequests(), so tests can check
    // which action went first.
    QList<QPair<int, int>> sent;
    for (const VDevRequest& request : server.requests(QStringLiteral("RoomCmd.action")))
        sent.append({ int(request.message->intValue(QStringLiteral("actType"))),
                      int(request.message->intValue(QStringLiteral("position"))) });
    return sent;
}

// The refusal of the own mic (action 4) that the union live button and the
// host avatar send first, whether a connection ran or not.
constexpr int kRefuseOwnMic = 4;

// The room actions after that refusal; empty when the refusal did not come first.
QList<QPair<int, int>> actionsAfterOwnMicRefusal(VDevServer& server)
{
    // With actions 4 and 30 recorded, the result holds the 30 alone. An empty result also covers a
    // wrong first action, so callers polling for size 1 time out when the order is broken.
    QList<QPair<int, int>> sent = actionsSent(server);
    if (sent.isEmpty() || sent.first().first != kRefuseOwnMic)
        return {};
    sent.removeFirst();
    return sent;
}

// Every request sent before this one has been answered by the time it is.
bool serverCaughtUp(VDevServer& server)
{
    // Counted first, so that earlier queries of the same kind do not matter. The result is true
    // only if the marker was answered and exactly one such query was added meanwhile; a stray one
    // from the window makes it false.
    const int before = server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic")).size();
    // Shared with the callback, since the answer may arrive after the wait has timed out and this
    // function has returned.
    auto answered = std::make_shared<bool>(false);
    VLiveMgr::getInstance()->getLiveRoomIsOpenMic(kRoom).then([answered](bool) { *answered = true; });
    return QTest::qWaitFor([answered] { return *answered; }, kWaitMs)
        && server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic")).size() == before + 1;
}

} // namespace

// Needed for a WiringRow to be a QTest column, which stores its values as QVariant. It stands at
// global scope, after the type and before its first use in addColumn().
Q_DECLARE_METATYPE(WiringRow)

class TstConstructorWiring : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these four by name: the first and last run once, init() and cleanup() run
    // around each test function and around each data row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot ending in _data fills the table of the slot without the suffix. It runs before the
    // rows do, so it cannot rely on state that init() prepares for a row.
    void followButton_data();
    void followButton();
    void micControls_data();
    void micControls();
    void connections_data();
    void connections();
    void loggedConnections_data();
    void loggedConnections();
    void informationBoxes_data();
    void informationBoxes();
    void managerMuteRestoresTheSliders();
    void exitButton_data();
    void exitButton();
    void closeTaskReminder_data();
    void closeTaskReminder();
    void roomOptionsButton_data();
    void roomOptionsButton();
    void unionLiveButton_data();
    void unionLiveButton();
    void cancelledConfirmationSendsNothing_data();
    void cancelledConfirmationSendsNothing();
    void acceptedConfirmationEndsTheMicFirst();
    void hostAvatar_data();
    void hostAvatar();
    void grabPopupOfTheSkin_data();
    void grabPopupOfTheSkin();
    void sendEnvelopeShowsTheConfiguration();
    void sendEnvelopeReopenedFromItsOwnSignal();

private:
    // Valid only between startSession() and endSession(), as it dereferences the fixture.
    VDevServer& server() { return m_fixture->server(); }
    // The window may be replaced by init(), so take it from here in each test and do not keep the
    // reference.
    VLivePanel& panel() { return *m_panel; }
    void clickUnionLive();
    // The viewer logged in with a window of its own; kept across the
    // functions while they pass.
    void startSession();
    void endSession();
    // The window's traces of the last function undone.
    void resetWindow();

    // Declared before the window, so that member destruction too removes the window first and the
    // server's fixture after it.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // True while the session can be used. A login that fails leaves it false, and cleanup() then
    // ends the session instead of tidying a window that may not exist.
    bool m_up = false;
    // No function has used the window yet.
    bool m_windowUnused = false;
};

// One login and window for the run; every test gets the room's state afresh.
void TstConstructorWiring::initTestCase()
{
    // Done once and before the login; the sessions that init() starts later do not repeat it. If
    // this function fails, Qt Test runs none of the test functions.
    VLiveMgr::install();
    startSession();
}

void TstConstructorWiring::init()
{
    // Reached when the last cleanup() ended the session. endSession() copes with null members, so
    // running it a second time here needs no extra check.
    if (!m_up) {
        endSession();
        startSession();
        // A QVERIFY inside startSession() returns from that function only, so the failure has to
        // be asked for here before the window is used.
        if (QTest::currentTestFailed())
            return;
    } else if (!m_windowUnused
               && runningOneOf({ "followButton", "micControls", "sendEnvelopeReopenedFromItsOwnSignal" })) {
        // These check the window as it was made (its controls, its first
        // envelope dialog): each row gets a new one.
        m_panel.reset();
        closeShownWindows();
        // The old window was destroyed explicitly above. This assignment alone would construct the
        // new one first, and for a moment both would react to the same manager's signals.
        m_panel = std::make_unique<VLivePanel>();
    }
    // Stays false until the whole room state below is in place.
    m_up = false;
    m_windowUnused = false;
    VLiveMgr* live = VLiveMgr::getInstance();
    // The base state for every row: the viewer sits in room 880001 of anchor 10002, off the mic,
    // with room state and mode 0. Tests set only what differs. One that changes another manager
    // field has to restore it itself or add it here, or the value leaks into the next row.
    live->currentRoomId = kRoom;
    live->currentUnionId.clear();
    live->roomType = 1;
    live->liveRoomId = kAnchor;
    live->inRoom = true;
    live->ownMicPosition = 0;
    live->micUserId.clear();
    live->roomState = 0;
    live->micAdminId = kAnchor;
    live->roomMode = 0;
    live->panelClosed = true;
    live->coverImageChanged = false;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    // The server keeps its own record of the user's room, which has to agree with currentRoomId;
    // unionLiveButton() changes both together as well.
    server().accounts().setUserRoom(kViewer, kRoom);
    // Comes after the setup, so that the exact request counts in the tests leave out login traffic
    // and the previous row's requests.
    server().clearRequests();
    m_fixture->notices.clear();
    m_up = true;
}

void TstConstructorWiring::cleanup()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Done before both ways out, so the window is hidden or destroyed with no current room and off
    // the mic.
    live->currentRoomId.clear();
    live->ownMicPosition = 0;
    // A failed check returns from the middle of a test, so exitButton() and closeTaskReminder()
    // can leave the wait set; it is ended here.
    if (live->enteringRoom)
        live->clearEnteringRoom();
    // After a failure the test stopped at an unknown point, so its window, server handlers and
    // data are dropped rather than repaired.
    if (!m_up || QTest::currentTestFailed()) {
        endSession();
        return;
    }
    resetWindow();
}

void TstConstructorWiring::cleanupTestCase()
{
    // The session is still up when the last test passed, since cleanup() only tidies in that case.
    endSession();
}

void TstConstructorWiring::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    // On success the window has been placed in m_panel. On failure QVERIFY returns here, before
    // m_up is set, and the session counts as down.
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    m_up = true;
    m_windowUnused = true;
}

void TstConstructorWiring::endSession()
{
    // The order below matters: the window goes while the managers it is connected to still exist,
    // the server stops before the instances are reset, and the fixture goes after both. The flag
    // is cleared first so that the session counts as down from here on.
    m_up = false;
    m_panel.reset();
    closeShownWindows();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    destroyTRTCShareInstance();
}

void TstConstructorWiring::resetWindow()
{
    // Replies still on their way would land in the next function.
    if (!settleCommands(kWaitMs)) {
        // The test that just passed is not failed for this. endSession() clears m_up, so the next
        // init() logs in again with a new server and window.
        qWarning() << "commands not settled at cleanup";
        endSession();
        return;
    }
    // The rows' spies on the window go, its popups close, and it is hidden
    // in its normal state as when made.
    for (const char* spy : { "hideSearchSpy", "openMicSpy" })
        qDeleteAll(m_panel->findChildren<QObject*>(QLatin1String(spy), Qt::FindDirectChildrenOnly));
    closeShownWindows({ m_panel.get() });
    // A child keeps its own shown flag when the window is hidden. Left open by one
    // roomOptionsButton() row, it would satisfy the next row's check before any click.
    child<VRoomOptionPanel>(panel())->hide();
    // The rows for connections 10 and 11 leave the window minimised or maximised, and the next
    // click on the maximise button would then do the opposite.
    m_panel->setWindowState(Qt::WindowNoState);
    m_panel->hide();
}

void TstConstructorWiring::followButton_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    // In the last two rows nothing may change, so the empty text and the width 51 are the button
    // as made. That width equals the one of the unfollowed state, so there the hidden flag and the
    // text tell the two apart.
    QTest::addColumn<int>("width");
    QTest::newRow("followed") << kAnchor << true << true << QStringLiteral("取消关注") << 59;
    QTest::newRow("unfollowed") << kAnchor << false << true << QStringLiteral("关注") << 51;
    // init() makes 10002 the room's anchor, so 10010 is a user whose follow state does not concern
    // this window.
    QTest::newRow("another room's anchor") << QStringLiteral("10010") << true << false << QString() << 51;
    QTest::newRow("no user") << QString() << true << false << QString() << 51;
}

// Connection 2: only the current room's anchor changes the button.
void TstConstructorWiring::followButton()
{
    QFETCH(QString, userId);
    QFETCH(bool, status);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(int, width);
    QPushButton* button = findFollowButton(panel());
    QVERIFY(button);
    // Holds only in a window on which no row has emitted the signal, which is why init() makes a
    // new one for each row.
    QVERIFY(button->isHidden());
    emit VLiveMgr::getInstance()->sigAddFollow(userId, status);
    // The window itself is not shown in this test, so isVisible() would be false in every row; the
    // button's own flag is compared instead.
    QCOMPARE(!button->isHidden(), shown);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->width(), width);
    if (shown) {
        QVERIFY(button->isEnabled());
        // An icon is expected only while the anchor is not yet followed: status true goes with a
        // null icon, status false with one that is set.
        QCOMPARE(button->icon().isNull(), status);
        QVERIFY(button->styleSheet().contains(QStringLiteral("background:rgba(0,230,197,1)")));
    }
}

void TstConstructorWiring::micControls_data()
{
    // 0 emits sigConnectMic and then sigConnectMicButton, 1 emits sigConnectMic alone, and 2
    // follows it with sigNotConnectMic.
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("shown");
    QTest::newRow("connect-mic button") << 0 << true;
    QTest::newRow("connected") << 1 << true;
    QTest::newRow("not connected") << 2 << false;
}

// Connections 5-7: the eight microphone controls shown and hidden together;
// whether each is enabled is not theirs (the not-live room keeps the
// microphone and music buttons disabled).
void TstConstructorWiring::micControls()
{
    QFETCH(int, signal);
    QFETCH(bool, shown);
    const QStringList names { "pushButton_microPhone", "label_microPhone", "comboBoxMic", "pushButton_soundCatch",
                              "label_soundCatch",      "checkBoxAEC",      "checkBoxANS", "checkBoxAGC" };
    // Taken before any signal, to show afterwards that the handlers changed visibility and left
    // the enabled flags as they were.
    QMap<QString, bool> enabledBefore;
    for (const QString& name : names) {
        QWidget* w = panel().findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(w->isHidden(), qPrintable(name));
        enabledBefore.insert(name, w->isEnabled());
    }
    // Makes sure that both disabled and enabled controls are among the eight. A handler that
    // enabled or disabled them all would then be noticed by the comparison at the end.
    QVERIFY(!enabledBefore.value("pushButton_microPhone"));
    QVERIFY(!enabledBefore.value("pushButton_soundCatch"));
    QVERIFY(enabledBefore.value("comboBoxMic"));
    VLiveMgr* live = VLiveMgr::getInstance();
    // Sent in every row. Row 2 needs it because the controls start hidden, and without it the
    // expected result would hold before anything happened.
    emit live->sigConnectMic();
    if (signal == 0)
        emit live->sigConnectMicButton();
    else if (signal == 2)
        emit live->sigNotConnectMic();
    for (const QString& name : names) {
        QWidget* w = panel().findChild<QWidget*>(name);
        QCOMPARE(!w->isHidden(), shown);
        QCOMPARE(w->isEnabled(), enabledBefore.value(name));
    }
}

void TstConstructorWiring::connections_data()
{
    QTest::addColumn<WiringRow>("row");
    // The closures run long after this function has returned, so they capture by value. The grade
    // helper may hold add by reference because it is called only in here.
    const auto add
        = [](const char* name, std::function<void(VLivePanel&)> act, std::function<bool(VLivePanel&)> holds) {
              QTest::newRow(name) << WiringRow { std::move(act), std::move(holds) };
          };
    // The union grade reaches the grade button; only one of the two flags unfolds it.
    const auto grade = [&add](const char* name, bool reset, int received, bool expanded) {
        add(
            name,
            [reset, received](VLivePanel& p) {
                // The previous row may have left the detail unfolded in the shared window. Folded
                // first, an open detail can only come from this signal.
                child<vLiveGradeButton>(p)->collapse();
                emit liveMgr()->sigUpdateUnionGrade(4, reset, received, 9);
            },
            [received, expanded](VLivePanel& p) {
                // Received 5 of 9 has to read "5/9" on the bar. The two rows use 5 and 6, so the
                // text of the first cannot satisfy the second.
                return gradeShows(p, QStringLiteral("%1/9").arg(received), expanded);
            });
    };
    grade("37 grade reset: expanded", true, 5, true);
    grade("37 grade changed: not expanded", false, 6, false);
    add(
        "10 minimise", [](VLivePanel& p) { child<QPushButton>(p, "pushButton_min")->click(); },
        [](VLivePanel& p) { return p.windowState().testFlag(Qt::WindowMinimized); });
    add(
        "11 maximise",
        [](VLivePanel& p) {
            // act and holds share no local variable, so the spy is made a named child of the
            // window and found again by name. resetWindow() deletes it; a spy left over could be
            // found by a later row and give its count.
            auto* spy = new QSignalSpy(liveMgr(), &VLiveMgr::sigHideSearchResult);
            spy->setParent(&p);
            spy->setObjectName(QStringLiteral("hideSearchSpy"));
            child<QPushButton>(p, "pushButton_max")->click();
        },
        [](VLivePanel& p) {
            auto* spy = p.findChild<QSignalSpy*>(QStringLiteral("hideSearchSpy"));
            // Showing the window hides the search results as well.
            return spy && spy->count() >= 1 && p.isMaximized();
        });
    add(
        "11 back to normal",
        [](VLivePanel& p) {
            // The button toggles. resetWindow() leaves the window in its normal state, so the
            // first click maximises it and the second brings it back.
            child<QPushButton>(p, "pushButton_max")->click();
            child<QPushButton>(p, "pushButton_max")->click();
        },
        [](VLivePanel& p) { return p.isVisible() && !p.isMaximized() && !p.isMinimized(); });
    for (const char* api : { "AEC", "ANS", "AGC" }) {
        // The three names differ only in this part: AEC gives the box checkBoxAEC and the recorded
        // call enableAudioAEC.
        const QString box = QStringLiteral("checkBox%1").arg(QLatin1String(api));
        const QString call = QStringLiteral("enableAudio%1").arg(QLatin1String(api));
        QTest::newRow(qPrintable(QStringLiteral("16-18 %1 on").arg(box)))
            << WiringRow { [box](VLivePanel& p) { p.findChild<QCheckBox*>(box)->setChecked(true); },
                           [call](VLivePanel&) {
                               // The recorded value is read only once sync() has returned true;
                               // until then the row keeps polling.
                               return VTrtcSimulator::sync() && VTrtcSimulator::audioProcessing(call) == 1;
                           } };
    }
    add(
        "22 red point cleared", [](VLivePanel& p) { emit child<VRoomOptionPanel>(p)->sigCloseRedPoint(true); },
        [](VLivePanel& p) {
            // Compared as a whole string, so even a change of spacing in the window's style sheet
            // has to be repeated here.
            return child<QLabel>(p, "label_setRedPoint")->styleSheet()
                == QStringLiteral("QLabel { background-color: rgba(255, 255, 255, 0%); }");
        });
    add(
        "23 beauty live",
        [](VLivePanel& p) {
            auto* options = child<VOpenLiveOptions>(p);
            // Selecting a radio button that is already selected emits nothing. Choosing the other
            // one first guarantees a real change, whichever type an earlier row left.
            options->findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"))->setChecked(true);
            options->findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"))->setChecked(true);
        },
        [](VLivePanel&) { return liveMgr()->liveType == 0; });
    add(
        "24 game live",
        [](VLivePanel& p) {
            auto* options = child<VOpenLiveOptions>(p);
            options->findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"))->setChecked(true);
            options->findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"))->setChecked(true);
        },
        [](VLivePanel&) { return liveMgr()->liveType == 1; });
    add(
        "26 open-live dialog hidden",
        [](VLivePanel& p) {
            // init() leaves this flag false, so it is raised here to make the handler's clearing
            // of it visible.
            liveMgr()->coverImageChanged = true;
            auto* options = child<VOpenLiveOptions>(p);
            options->show();
            options->findChild<QPushButton*>(QStringLiteral("pushButton_hide"))->click();
        },
        [](VLivePanel& p) { return !liveMgr()->coverImageChanged && child<VOpenLiveOptions>(p)->isHidden(); });
    add(
        "27 host-join panel back",
        [](VLivePanel& p) {
            auto* hoster = child<VHosterLivePanel>(p);
            // Shown first, since a panel that is still hidden would meet the expected result
            // without the button doing anything.
            hoster->show();
            hoster->findChild<QPushButton*>(QStringLiteral("pushButton_hosterGoBack"))->click();
        },
        [](VLivePanel& p) { return child<VHosterLivePanel>(p)->isHidden(); });
    add(
        "28 union-live panel back to the options",
        [](VLivePanel& p) {
            auto* unionPanel = child<VUnionLivePanel>(p);
            unionPanel->show();
            unionPanel->findChild<QPushButton*>(QStringLiteral("pushButton_backToLiveOption"))->click();
        },
        [](VLivePanel& p) { return child<VUnionLivePanel>(p)->isHidden(); });
    add(
        "32 every slider silent",
        [](VLivePanel& p) {
            // 40 is any value other than the expected 0; sliders already at 0 would prove nothing.
            for (const char* name : { "slider_speaker", "slider_mic", "slider_bgm" })
                child<VSliderWidget>(p, name)->setValue(40);
            emit liveMgr()->sigCloseMicAll();
        },
        [](VLivePanel& p) {
            return child<VSliderWidget>(p, "slider_speaker")->value() == 0
                && child<VSliderWidget>(p, "slider_mic")->value() == 0
                && child<VSliderWidget>(p, "slider_bgm")->value() == 0;
        });
    add(
        "40 no anchor, own room", [](VLivePanel&) { emit liveMgr()->sigShowLabelNoAnchor(false); },
        [](VLivePanel& p) {
            // The notice shows whole in the program's font.
            const QLabel* label = noAnchorLabel(p);
            return !label->isHidden() && blackboardLabel(p)->isHidden() && videoBackground(p)->isHidden()
                && label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
        });
    add(
        "40 no anchor, union room: the blackboard asked",
        [](VLivePanel&) {
            // init() clears the union id. With one set, the true flag has to lead to the
            // blackboard in place of the notice, and to one request for its content.
            liveMgr()->currentUnionId = QStringLiteral("7001");
            emit liveMgr()->sigShowLabelNoAnchor(true);
        },
        [this](VLivePanel& p) {
            // The server is fetched through this at run time, because the session, and with it the
            // server, may have been rebuilt since the table was filled.
            const QList<VDevRequest> asked = server().requests(QStringLiteral("UnionCmd.getBlackboard"));
            return noAnchorLabel(p)->isHidden() && !blackboardLabel(p)->isHidden() && !videoBackground(p)->isHidden()
                && asked.size() == 1;
        });
    add(
        "41 labels hidden",
        [](VLivePanel&) {
            // Brings the notice and hides the other two labels, so that the second signal has
            // something to undo.
            emit liveMgr()->sigShowLabelNoAnchor(false);
            emit liveMgr()->sigHideLabelNoAnchor();
        },
        [](VLivePanel& p) {
            return noAnchorLabel(p)->isHidden() && blackboardLabel(p)->isHidden() && videoBackground(p)->isHidden();
        });
    add(
        "42 window shown",
        [](VLivePanel&) {
            liveMgr()->panelClosed = true;
            emit liveMgr()->sigShowAnchorPanel();
        },
        [](VLivePanel& p) { return p.isVisible() && !liveMgr()->panelClosed; });
    add(
        "43 window hidden",
        [](VLivePanel&) {
            // The window has to be open first, as it is hidden at the start of a row and
            // panelClosed is already true.
            emit liveMgr()->sigShowAnchorPanel();
            emit liveMgr()->sigHideAnchorPanel();
        },
        [](VLivePanel& p) { return !p.isVisible() && liveMgr()->panelClosed; });
    add(
        "44 window closed",
        [](VLivePanel&) {
            emit liveMgr()->sigShowAnchorPanel();
            emit liveMgr()->sigCloseAnchorPanel();
        },
        [](VLivePanel& p) { return !p.isVisible(); });
    add(
        "45 video connect-mic failure prompt", [](VLivePanel&) { emit liveMgr()->sigAskMsgToVideoConnetMic(); },
        [](VLivePanel&) { return shownTopLevels<VideoConnetMicFailWidget>().size() == 1; });
    add(
        "50 capture shown", [](VLivePanel&) { emit liveMgr()->sigCapture(true); },
        [](VLivePanel& p) { return !child<VCaptureWidget>(p)->isHidden(); });
    add(
        "50 capture hidden",
        [](VLivePanel&) {
            emit liveMgr()->sigCapture(true);
            emit liveMgr()->sigCapture(false);
        },
        [](VLivePanel& p) { return child<VCaptureWidget>(p)->isHidden(); });
    add(
        "12 own mic up: anchor role, own camera",
        [](VLivePanel& p) {
            // Connections are chained here: the handler of the own mic going up is expected to
            // emit sigAudienceOpenMicSuccess exactly once, with the viewer's own id as its first
            // argument.
            auto* spy = new QSignalSpy(liveMgr(), &VLiveMgr::sigAudienceOpenMicSuccess);
            spy->setParent(&p);
            spy->setObjectName(QStringLiteral("openMicSpy"));
            emit liveMgr()->sigMyselfUpLiveSuccess();
        },
        [](VLivePanel& p) {
            auto* spy = p.findChild<QSignalSpy*>(QStringLiteral("openMicSpy"));
            return spy && spy->count() == 1 && spy->first().first().toString() == kViewer
                && child<VideoRender>(p, "widget_camera")->userId() == kViewer;
        });
    add(
        "13 own mic down: camera closed, sliders back",
        [](VLivePanel& p) {
            // Gives the camera widget a user to let go of; an idle one would meet the check from
            // the start.
            child<VideoRender>(p, "widget_camera")->startRender(kViewer);
            auto* spy = new QSignalSpy(liveMgr(), &VLiveMgr::sigAudienceOpenMicSuccess);
            spy->setParent(&p);
            spy->setObjectName(QStringLiteral("openMicSpy"));
            // Going down is answered with sigAudienceOpenMicSuccess too. That is the signal which
            // brings the muted sliders back in managerMuteRestoresTheSliders(), hence the wording
            // of the row's name.
            emit liveMgr()->sigMyselfDownLiveSuccess();
        },
        [](VLivePanel& p) {
            auto* spy = p.findChild<QSignalSpy*>(QStringLiteral("openMicSpy"));
            return spy && spy->count() == 1 && spy->first().first().toString() == kViewer
                && child<VideoRender>(p, "widget_camera")->isIdle();
        });
}

void TstConstructorWiring::connections()
{
    QFETCH(WiringRow, row);
    // Nothing checks that the condition was false beforehand, so a new row has to put the window
    // into the opposite state itself before it triggers its connection.
    row.act(panel());
    QTRY_VERIFY_WITH_TIMEOUT(row.holds(panel()), kWaitMs);
}

void TstConstructorWiring::loggedConnections_data()
{
    QTest::addColumn<WiringRow>("row");
    // A text the log must contain in the end, and in the next column one it must not contain. An
    // empty string switches the check off.
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("absent");
    const auto add = [](const char* name, std::function<void(VLivePanel&)> act, std::function<bool(VLivePanel&)> holds,
                        const QString& logged, const QString& absent = QString()) {
        QTest::newRow(name) << WiringRow { std::move(act), std::move(holds) } << logged << absent;
    };
    const auto anyway = [](VLivePanel&) { return true; };
    add(
        "9 annual-box list hidden",
        [](VLivePanel& p) {
            child<vAnnualBoxList>(p)->show();
            emit child<vAnnualBox>(p)->sigHideAnnualBox();
        },
        [](VLivePanel& p) { return child<vAnnualBoxList>(p)->isHidden(); }, QString());
    add(
        "19 PK guard tip shown", [](VLivePanel&) { emit liveMgr()->sigExistPKGuard(true); },
        [](VLivePanel& p) { return !child<vPKGuardTips>(p)->isHidden(); }, QString());
    // The list's request reaches the server with "before" 3.
    const auto listAsked = [this] {
        // Requests for the list with another value of "before" are not counted, so other loads of
        // the list do not disturb the row.
        int count = 0;
        for (const VDevRequest& request : server().requests(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList")))
            count += request.message->intValue(QStringLiteral("before")) == 3 ? 1 : 0;
        return count;
    };
    // Written by act and read by holds, which are separate closures stored in the table and
    // outliving this function. It holds the count just before the click, and exactly one request
    // more is expected.
    const auto asked = std::make_shared<int>(0);
    add(
        "20 envelope list of type 3",
        [listAsked, asked](VLivePanel& p) {
            *asked = listAsked();
            emit child<vRedEnveLopeBox>(p)->sigMouseClicked();
        },
        [listAsked, asked](VLivePanel&) { return listAsked() == *asked + 1; }, QString());
    // The strip asks the server for the tips of its new list.
    add(
        "49 banner tips of type 1",
        [this](VLivePanel& p) {
            // The starting count travels from act to holds as a property of the window. More than
            // one new request is accepted here, unlike in the envelope row.
            p.setProperty("bannerTipsAsked",
                          server().requests(QStringLiteral("ActivityCmd.getBannerTipsByType")).size());
            emit VBannerMgr::getInstance()->sigUpdate();
        },
        [this](VLivePanel& p) {
            return server().requests(QStringLiteral("ActivityCmd.getBannerTipsByType")).size()
                > p.property("bannerTipsAsked").toInt();
        },
        QString());
}

// Rows whose receivers are shells so far: the call they make is logged.
void TstConstructorWiring::loggedConnections()
{
    QFETCH(WiringRow, row);
    QFETCH(QString, logged);
    QFETCH(QString, absent);
    // Created before the action, so that lines written while the signal is being handled are
    // captured as well.
    CvLogCapture log;
    row.act(panel());
    QTRY_VERIFY_WITH_TIMEOUT(row.holds(panel()), kWaitMs);
    // The log may lag behind the visible result, so the expected text is waited for. The unwanted
    // text is looked for once, after that wait.
    if (!logged.isEmpty())
        QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(logged), qPrintable(log.joined()), kWaitMs);
    if (!absent.isEmpty())
        QVERIFY2(!log.joined().contains(absent), qPrintable(log.joined()));
}

void TstConstructorWiring::informationBoxes_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("parented");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<QString>("text");
    // Tags and an ampersand are included on purpose: if a box rendered them as rich text, the text
    // read back would differ from the one sent.
    const QString text = QStringLiteral("通知 <b>%1</b> & <img src=x>");
    // The source number goes into the text, so a box left by another source could not be mistaken
    // for this one.
    QTest::newRow("33 system notice") << 0 << true << false << text.arg(0);
    QTest::newRow("34 live manager popup") << 1 << false << false << text.arg(1);
    QTest::newRow("35 push channel popup") << 2 << false << false << text.arg(2);
    QTest::newRow("36 titled box") << 3 << true << true << text.arg(3);
    QTest::newRow("36 titled box, title line") << 3 << true << true << QStringLiteral("<i>标题</i>\n") + text.arg(3);
    QTest::newRow("forced end of the live") << 4 << true << false << text.arg(4);
}

// Connections 33-36: not modal, so the emit returns at once with the box
// shown; the server's text is shown as text.
void TstConstructorWiring::informationBoxes()
{
    QFETCH(int, source);
    QFETCH(bool, parented);
    QFETCH(bool, titled);
    QFETCH(QString, text);
    VLiveMgr* live = VLiveMgr::getInstance();
    // Kept because the last source sets the room type to 0 for the length of its signal.
    const int roomType = live->roomType;
    switch (source) {
    case 0:
        emit live->sigSystemNotify(text);
        break;
    case 1:
        emit live->sigPopupNotify(text);
        break;
    case 2:
        emit VWsComm::getInstance()->sigPopupNotify(text);
        break;
    case 3:
        emit vSignalsMgr::getInstance()->sigTitleMessageBox(text);
        break;
    default:
        live->roomType = 0; // only the notice, no room to close
        emit live->sigForceStopRoom(text);
        live->roomType = roomType;
    }
    QString title;
    QString body = text;
    if (titled) {
        const QList<MyTitleMessageBox*> shown = shownTopLevels<MyTitleMessageBox>();
        QCOMPARE(shown.size(), 1);
        // Read while the box is still open; takeBoxes() below closes it and returns only the body.
        title = shownBoxText(shown.first()->titleText());
        // The first line break separates title from body. Without one, indexOf() gives -1, the
        // expected title is empty and mid(0) keeps the whole text as the body.
        const int newline = text.indexOf(QLatin1Char('\n'));
        QCOMPARE(title, newline < 0 ? QString() : text.left(newline));
        body = text.mid(newline + 1);
    }
    const auto boxes = titled ? takeBoxes<MyTitleMessageBox>() : takeBoxes<MyMessageBox>();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(shownBoxText(boxes.first().first), body);
    // Only the pointer is compared; the box has been closed by now. The cast gives both sides the
    // type QWidget* that QCOMPARE needs.
    QCOMPARE(boxes.first().second, parented ? static_cast<QWidget*>(&panel()) : nullptr);
}

// Connections 30, 31: the values of the moment of the mute come back.
void TstConstructorWiring::managerMuteRestoresTheSliders()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    auto* mic = child<VSliderWidget>(panel(), "slider_mic");
    auto* bgm = child<VSliderWidget>(panel(), "slider_bgm");
    // Two different values, so that restoring one slider from the other's stored value would show.
    mic->setValue(30);
    bgm->setValue(45);
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    emit live->sigAudienceCloseMicSuccess(kViewer);
    QCOMPARE(mic->value(), 0);
    QCOMPARE(bgm->value(), 0);
    QCOMPARE(toast.count(), 1);
    QCOMPARE(toast.first().first().toString(), QStringLiteral("管理员已禁麦"));
    // Moved while muted: the stored values still win.
    mic->setValue(5);
    // Another user's mic opening must not end the viewer's own mute, so the slider keeps the 5 it
    // was moved to.
    emit live->sigAudienceOpenMicSuccess(QStringLiteral("10010"));
    QCOMPARE(mic->value(), 5);
    // The own id restores 30 and 45, the values before the mute, and not the 5 set in between.
    emit live->sigAudienceOpenMicSuccess(kViewer);
    QCOMPARE(mic->value(), 30);
    QCOMPARE(bgm->value(), 45);
}

void TstConstructorWiring::exitButton_data()
{
    // The question is expected only when both conditions hold: in the room and at a position other
    // than 0. Each of the other two rows breaks one of them.
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<int>("micPosition");
    QTest::addColumn<int>("asked");
    QTest::newRow("in the room on the mic") << true << 2 << 1;
    QTest::newRow("in the room off the mic") << true << 0 << 0;
    QTest::newRow("hosting on the mic") << false << 2 << 0;
}

// Connection 25: a disconnection asked for only in the room on the mic; the room closes in every case.
void TstConstructorWiring::exitButton()
{
    QFETCH(bool, inRoom);
    QFETCH(int, micPosition);
    QFETCH(int, asked);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = inRoom;
    live->ownMicPosition = micPosition;
    live->currentRoomId.clear();
    live->setEnteringRoom(); // closing ends the wait
    QSignalSpy ask(live, &VLiveMgr::sigAskDisconnectMic);
    child<QPushButton>(panel(), "pushButton_closeLive")->click();
    // Checked without polling, so the question and the closing have to be complete when click()
    // returns. The wait set above gives the closing a visible trace: the flag must be false again.
    QCOMPARE(ask.count(), asked);
    QVERIFY(!live->enteringRoom);
}

void TstConstructorWiring::closeTaskReminder_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("open tasks") << false;
    QTest::newRow("refused") << true;
}

// Closing asks for the user's blind-box tasks: open tasks keep the room open
// with the reminder; a refusal shows no reminder, is logged, and the close
// goes on (here to the notice of an entry under way).
void TstConstructorWiring::closeTaskReminder()
{
    QFETCH(bool, refused);
    const QString remind = QStringLiteral("ActivityCmd.getTaskRemindInfo");
    // Set in both rows, so in the refused row the missing reminder is due to the refusal and not
    // to an empty task list.
    VDevBoxTaskCommands::setTasks(server(), kViewer, VDevBoxTaskCommands::demoTasks());
    if (refused) {
        // Replaces the server's handler for this one command. The server outlives the test, so the
        // regular handlers are installed again at the end.
        QVERIFY(server().setHandler(remind, [](const VDevRequest&) {
            return refusalOf(VDevBoxTaskCommands::kTaskRefused, QStringLiteral("任务提醒暂不可用"));
        }));
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    // With an entry under way the refused close stops at a notice, which gives that row a definite
    // end to check.
    live->setEnteringRoom();
    QWidget* reminder = nullptr;
    for (QWidget* w : panel().findChildren<QWidget*>()) {
        // Found by its class name at run time, so the type need not be known here; a renamed class
        // leaves the pointer null and fails the next check.
        if (w->inherits("vBlindBoxTaskPopup"))
            reminder = w;
    }
    QVERIFY(reminder && reminder->isHidden());
    // The reminder's isVisible() is polled below, and a child of a hidden window is never visible.
    panel().show();
    // The public quick-phrase row of the room.
    auto* quick = child<vQuickInputMessageWidget>(panel(), "widget_quickInput");
    QVERIFY(quick);
    // The variable has to name the source tree. If it is unset, the path starts at /config, and
    // the test fails here unless a table happens to exist there.
    QVERIFY(VQuickInputMessageMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                                + QStringLiteral("/config/dataTable/QuickInput.json")));
    quick->loadData(1);
    QTRY_VERIFY_WITH_TIMEOUT(!quick->findChildren<QPushButton*>().isEmpty(), kWaitMs);
    // Counted once the row is filled, to prove later that an aborted close did not empty it.
    const int phrases = quick->findChildren<QPushButton*>().size();
    CvLogCapture log;
    // The slot is called directly; the button's own connection is covered by exitButton().
    panel().sltClose();
    if (refused) {
        // The failure ends the reply's chain; its line is the text alone.
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("error: 获取任务提示信息失败")), kWaitMs);
        // Reading the box also closes it, so nothing is left on screen for the next row.
        QCOMPARE(boxTexts(), QStringList { QStringLiteral("正在打开直播间，请稍后再试") });
        QVERIFY(reminder->isHidden());
        // One line for the failure, one for the refusal, nothing else of the close.
        QStringList lines;
        // Only lines naming the close or the task query are kept. The comparison covers their
        // order and number, so a message logged twice fails as well.
        for (const QString& line : log.joined().split(QLatin1Char('\n'))) {
            if (line.contains(QStringLiteral("sltClose")) || line.contains(QStringLiteral("获取任务提示信息")))
                lines.append(line.trimmed());
        }
        QCOMPARE(lines,
                 QStringList({ QStringLiteral("error: 获取任务提示信息失败"),
                               QStringLiteral("VLivePanel::sltClose ignore by entering") }));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(reminder->isVisible(), kWaitMs);
        // Waits for replies under way before the check for boxes, as one opened by a late reply
        // would otherwise be missed.
        QVERIFY(settleCommands(kWaitMs));
        QVERIFY(boxTexts().isEmpty());
        // The room stays, and so do its phrases.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Buttons released with deleteLater() remain children until the deferred deletions posted
        // above are delivered. Counted before that, a cleared row would still look full.
        QCOMPARE(quick->findChildren<QPushButton*>().size(), phrases);
        QVERIFY(quick->isVisibleTo(&panel()));
    }
    QCOMPARE(server().requests(remind).size(), 1);
    // Undoes what init() does not reset: the popup, the tasks and the replaced handler. If a check
    // fails earlier these lines are skipped, and cleanup() drops the server together with the
    // window.
    reminder->hide();
    live->clearEnteringRoom();
    VDevBoxTaskCommands::setTasks(server(), kViewer, {});
    server().install(&VDevBoxTaskCommands::rows);
}

void TstConstructorWiring::roomOptionsButton_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no room type") << 0 << false;
    QTest::newRow("live room") << 1 << true;
    QTest::newRow("channel room") << 2 << true;
}

// Connection 21: the panel with the open-mic mode the server answers (the
// room's open-mic switch, turned off here: false).
void TstConstructorWiring::roomOptionsButton()
{
    QFETCH(int, roomType);
    QFETCH(bool, shown);
    VLiveMgr::getInstance()->roomType = roomType;
    auto* options = child<VRoomOptionPanel>(panel());
    QVERIFY(options);
    // The server will answer false, so starting from true makes its answer visible. In the row
    // without a room type, true has to survive.
    options->setMicMode(true);
    QVERIFY(options->micMode());
    // Set before the click, because the click itself may send the query.
    VDevRoomActionCommands::setOpenMic(server(), VLiveMgr::getInstance()->currentRoomId, false);
    child<QPushButton>(panel(), "pushButton_roomOptions")->click();
    QCOMPARE(!options->isHidden(), shown);
    if (shown) {
        QTRY_COMPARE_WITH_TIMEOUT(options->micMode(), false, kWaitMs);
        QCOMPARE(options->findChild<QLabel*>(QStringLiteral("label_mic"))->text(), QStringLiteral("申请连麦"));
        QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic")).size(), 1);
        return;
    }
    // A missing request can only be established after the server has handled everything sent
    // before the marker.
    QVERIFY(serverCaughtUp(server()));
    // Only the marker of serverCaughtUp asked.
    QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic")).size(), 1);
    QVERIFY(options->micMode());
}

void TstConstructorWiring::unionLiveButton_data()
{
    // roomState selects the button's action and leads each row's name. An actType of 0 means that
    // nothing follows the refusal of the own mic, and an empty box or log text means that none is
    // waited for.
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("roomState");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("roomMode");
    QTest::addColumn<int>("actType");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("logged");
    QTest::newRow("2 queue") << kRoom << 2 << kAnchor << 0 << 19 << QString() << QStringLiteral("添加到排播列表");
    // A missing host blocks the queue only together with room mode 6. Here the mode is 0, so
    // action 19 is still sent.
    QTest::newRow("2 queue, no host outside mode 6")
        << kRoom << 2 << QString() << 0 << 19 << QString() << QStringLiteral("添加到排播列表");
    // Action 19 goes out and the box shows the server's answer. In the next row the client itself
    // objects, so the box appears although no queue action was sent.
    QTest::newRow("2 queue refused by the server: its text")
        << kUnionRoom << 2 << kAnchor << 6 << 19 << QStringLiteral("您不是该公会的主播，不能申请排麦") << QString();
    QTest::newRow("2 mode 6 without host: refused here")
        << kUnionRoom << 2 << QString() << 6 << 0 << QStringLiteral("没有主持人，不能申请排麦") << QString();
    QTest::newRow("3 leave the queue") << kRoom << 3 << kAnchor << 0 << 20 << QString()
                                       << QStringLiteral("从排播列表删除");
    QTest::newRow("4 down live") << kRoom << 4 << kAnchor << 0 << 23 << QString() << QStringLiteral("公会直播间下播");
    QTest::newRow("0 nothing") << kRoom << 0 << kAnchor << 0 << 0 << QString() << QString();
}

void TstConstructorWiring::clickUnionLive()
{
    auto* button = child<QPushButton>(panel(), "pushButton_unionLiveButton");
    // A failed check returns from this helper only; the calling test is marked as failed but goes
    // on to its own next step.
    QVERIFY(button);
    button->click();
}

// Connection 29 by the user's live state, against the local server.
void TstConstructorWiring::unionLiveButton()
{
    QFETCH(QString, roomId);
    QFETCH(int, roomState);
    QFETCH(QString, host);
    QFETCH(int, roomMode);
    QFETCH(int, actType);
    QFETCH(QString, box);
    QFETCH(QString, logged);
    VLiveMgr* live = VLiveMgr::getInstance();
    // The state is complete before the click, with the server's record of the user's room changed
    // along with the client's.
    live->currentRoomId = roomId;
    live->roomState = roomState;
    live->micAdminId = host;
    live->roomMode = roomMode;
    server().accounts().setUserRoom(kViewer, roomId);
    CvLogCapture log;
    QSignalSpy closeFull(live, &VLiveMgr::sigCloseConnectMicBroadCastFull);
    clickUnionLive();
    // The signal has to be out when the click returns, whatever the live state, including the row
    // that does nothing further.
    QCOMPARE(closeFull.count(), 1);
    if (actType != 0) {
        // For the first row the server ends up with action 4 and then 19; with the refusal taken
        // off, one entry of type 19 remains.
        QTRY_COMPARE_WITH_TIMEOUT(actionsAfterOwnMicRefusal(server()).size(), 1, kWaitMs);
        QCOMPARE(actionsAfterOwnMicRefusal(server()).first().first, actType);
    }
    if (!box.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!shownTopLevels<MyMessageBox>().isEmpty(), kWaitMs);
        // Takes and closes the expected box, so that the check at the end sees only additional
        // ones.
        QCOMPARE(boxTexts(), QStringList { box });
    }
    if (!logged.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(logged), kWaitMs);
    // Lets late requests arrive before the total is taken: two actions where one follows the
    // refusal, otherwise the refusal alone.
    QVERIFY(serverCaughtUp(server()));
    // The own mic, connected or asked for, is ended first, whether one ran or not.
    QCOMPARE(actionsSent(server()).size(), actType != 0 ? 2 : 1);
    QCOMPARE(actionsSent(server()).first().first, kRefuseOwnMic);
    QCOMPARE(boxTexts(), QStringList());
}

void TstConstructorWiring::cancelledConfirmationSendsNothing_data()
{
    QTest::addColumn<bool>("avatar");
    QTest::newRow("union live button") << false;
    QTest::newRow("host avatar") << true;
}

// A pending mic connection asks first; cancelling leaves it and the live order alone.
void TstConstructorWiring::cancelledConfirmationSendsNothing()
{
    QFETCH(bool, avatar);
    VLiveMgr* live = VLiveMgr::getInstance();
    // A position other than 0 with the viewer as mic user stands for the connection that has to be
    // confirmed. With position 0, as in unionLiveButton(), no question comes up.
    live->ownMicPosition = 1;
    live->micUserId = kViewer;
    live->roomState = 2;
    // In the room, a click on the host avatar has no seat action to hold back, as the last row of
    // hostAvatar() shows.
    live->inRoom = false;
    live->micAdminId = kAnchor;
    if (avatar)
        emit child<VConnMicUserAvatars>(panel())->sigHosterAvaterClicked();
    else
        clickUnionLive();
    QTRY_COMPARE_WITH_TIMEOUT(shownTopLevels<VDisMicDialog>().size(), 1, kWaitMs);
    shownTopLevels<VDisMicDialog>().first()->reject();
    QVERIFY(serverCaughtUp(server()));
    // Not even the refusal of the own mic may be sent, which in the tests without a pending
    // connection comes first.
    QCOMPARE(actionsSent(server()), (QList<QPair<int, int>> {}));
    QCOMPARE(live->ownMicPosition, 1);
    QCOMPARE(boxTexts(), QStringList());
}

// Accepted: the own connection is ended (action 2), then the queue is joined.
void TstConstructorWiring::acceptedConfirmationEndsTheMicFirst()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->ownMicPosition = 1;
    live->micUserId = kViewer;
    live->roomState = 2;
    live->micAdminId = kAnchor;
    clickUnionLive();
    QTRY_COMPARE_WITH_TIMEOUT(shownTopLevels<VDisMicDialog>().size(), 1, kWaitMs);
    shownTopLevels<VDisMicDialog>().first()->accept();
    // Two actions are the complete result: ending the connection takes the place of the refusal
    // sent when nothing is pending.
    QTRY_COMPARE_WITH_TIMEOUT(actionsSent(server()).size(), 2, kWaitMs);
    // The order is the point here: the mic is given up before the queue is joined.
    QCOMPARE(actionsSent(server()).at(0).first, 2);
    QCOMPARE(actionsSent(server()).at(1).first, 19);
}

void TstConstructorWiring::hostAvatar_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("inRoom");
    // The flag expected in the request's position field. -1 is a mark for rows in which no seat
    // action is sent.
    QTest::addColumn<int>("position");
    QTest::newRow("own seat: leave it") << kViewer << false << 0;
    QTest::newRow("another's seat: take it") << kAnchor << false << 1;
    QTest::newRow("empty seat: take it") << QString() << false << 1;
    QTest::newRow("in the room: nothing") << kAnchor << true << -1;
}

// Connection 39: room action 30 with flag 0 on the own seat, else 1.
void TstConstructorWiring::hostAvatar()
{
    QFETCH(QString, host);
    QFETCH(bool, inRoom);
    QFETCH(int, position);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->micAdminId = host;
    live->inRoom = inRoom;
    QSignalSpy closeFull(live, &VLiveMgr::sigCloseConnectMicBroadCastFull);
    emit child<VConnMicUserAvatars>(panel())->sigHosterAvaterClicked();
    // Emitted in every row, also in the room where no seat action follows.
    QCOMPARE(closeFull.count(), 1);
    if (position >= 0) {
        QTRY_COMPARE_WITH_TIMEOUT(actionsAfterOwnMicRefusal(server()).size(), 1, kWaitMs);
        // With 10002 in the seat the viewer asks for it and (30, 1) is expected; with the viewer's
        // own id it is (30, 0).
        QCOMPARE(actionsAfterOwnMicRefusal(server()).first(), qMakePair(30, position));
        // The viewer has no job in the room: the server's refusal is told.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->notices.size(), 1, kWaitMs);
        QCOMPARE(m_fixture->notices.first().first, QStringLiteral("没有权限"));
    }
    QVERIFY(serverCaughtUp(server()));
    // The refusal and the seat action make two; in the room the refusal stands alone.
    QCOMPARE(actionsSent(server()).size(), position >= 0 ? 2 : 1);
    QCOMPARE(actionsSent(server()).first().first, kRefuseOwnMic);
}

void TstConstructorWiring::grabPopupOfTheSkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("skin 1") << "1";
    QTest::newRow("skin 2") << "2";
    QTest::newRow("skin 0: none") << "0";
}

// A click on the box opens the grab popup of the configured skin, which
// grabs the room's envelope on the local server.
void TstConstructorWiring::grabPopupOfTheSkin()
{
    QFETCH(QString, skin);
    const QString tablePath = VCfgPaths::tableDir() + QStringLiteral("PublicConfig.json");
    QFile table(tablePath);
    QVERIFY(table.open(QIODevice::ReadOnly));
    // The whole table is copied and only the value of row 386 replaced, so that the other settings
    // keep their configured values while the test runs.
    const QByteArray original = table.readAll();
    table.close();
    QJsonObject root = QJsonDocument::fromJson(original).object();
    QJsonArray rows = root.value(QStringLiteral("rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("id")).toString() == QLatin1String("386")) {
            // QJsonArray hands out copies, so the changed row has to be put back with replace();
            // the array is put back into the root in the same way.
            row.insert(QStringLiteral("value"), skin);
            rows.replace(i, row);
        }
    }
    root.insert(QStringLiteral("rows"), rows);
    // Removes its files when the function ends, so the configured table is never written to.
    QTemporaryDir scratch;
    QFile changed(scratch.filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write(QJsonDocument(root).toJson());
    changed.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(changed.fileName()));
    // value(0) gives an empty string when nothing was seeded, which the next line turns into a
    // clear failure.
    const QString id = VDevRedPacketCommands::seedRoom(server(), kRoom, 1, -1, QStringLiteral("10010")).value(0);
    QVERIFY(!id.isEmpty());
    auto* box = panel().findChild<vBonusBox*>();
    QVERIFY(box);
    emit box->sigOpenBonusBox(id);
    // Both skins are handled through their common base from here on. For skin 0 it stays null,
    // which selects the check that nothing opens.
    vBonusCheckPopup* popup = nullptr;
    if (skin == QLatin1String("1")) {
        QTRY_COMPARE_WITH_TIMEOUT(shownTopLevels<vBonusCheckWidget>().size(), 1, kWaitMs);
        popup = shownTopLevels<vBonusCheckWidget>().first();
    } else if (skin == QLatin1String("2")) {
        QTRY_COMPARE_WITH_TIMEOUT(shownTopLevels<vBonusCheckWidgetTigger>().size(), 1, kWaitMs);
        popup = shownTopLevels<vBonusCheckWidgetTigger>().first();
    }
    if (popup) {
        // The popup has to be a window of its own, not a child of the live window.
        QVERIFY(!popup->parent());
        popup->findChild<QPushButton*>(QStringLiteral("pushButton_open"))->click();
        // The page changes some time after the click, so it is polled; by then exactly one grab
        // must have reached the server.
        QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QStackedWidget*>()->currentIndex(), 1, kWaitMs);
        QCOMPARE(server().requests(QStringLiteral("RedPacketCmd.openRedPacket")).size(), 1);
    } else {
        // The marker makes the missing detail request conclusive: one sent by the click would have
        // been recorded before it.
        QVERIFY(serverCaughtUp(server()));
        QVERIFY(server().requests(QStringLiteral("RedPacketCmd.getRedPacketDetail")).isEmpty());
    }
    // Puts the configured skin back for the tests that follow, as the manager is not reset between
    // passing tests.
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(tablePath));
}

// Connection 48: a dialog with the server's kinds and the room's anchor.
void TstConstructorWiring::sendEnvelopeShowsTheConfiguration()
{
    // A dialog left over from another test would otherwise be counted as the one opened here.
    QVERIFY(shownTopLevels<vSendBonusWidget>().isEmpty());
    emit vSignalsMgr::getInstance()->sigSendBonusWidget();
    // The dialog stays hidden until its configuration has arrived, so waiting for it to show also
    // waits for the server's answer.
    QTRY_COMPARE_WITH_TIMEOUT(shownTopLevels<vSendBonusWidget>().size(), 1, kWaitMs);
    vSendBonusWidget* dialog = shownTopLevels<vSendBonusWidget>().first();
    // Content and order both count: the seven kinds are compared as one list.
    QCOMPARE(dialog->kindTexts(),
             (QStringList { "520:5", "666:10", "888:20", "1000:30", "1314:50", "5200:100", "10000:100" }));
    QCOMPARE(dialog->anchorId(), kAnchor);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_condition"))->text(),
             QStringLiteral("关注主播 演示主播"));
    QCOMPARE(server().requests(QStringLiteral("RedPacketCmd.getRedPacketConfig")).size(), 1);
}

// The dialog replaced while its own signal runs: no crash, the old one freed later.
void TstConstructorWiring::sendEnvelopeReopenedFromItsOwnSignal()
{
    emit vSignalsMgr::getInstance()->sigSendBonusWidget();
    QList<vSendBonusWidget*> made;
    // shownTopLevels() would miss the dialog here, since it is still waiting for its configuration
    // and is hidden.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<vSendBonusWidget*>(w))
            made.append(dialog);
    }
    // Requires a window that has made no dialog before, which is why init() lists this test among
    // those that get a new one.
    QCOMPARE(made.size(), 1);
    // Becomes null by itself when the dialog is deleted, so its lifetime can be watched without
    // touching freed memory.
    const QPointer<vSendBonusWidget> first = made.first();
    QVERIFY(first->isHidden()); // until the configuration has arrived
    bool reopened = false;
    bool aliveAfterReopen = false;
    // The replacement happens inside the first dialog's own signal. Deleting the sender at once
    // would let the emitting code continue in a destroyed object, so it may only be hidden here.
    connect(first.data(), &vSendBonusWidget::sigConfigShown, this, [&reopened, &aliveAfterReopen, first] {
        emit vSignalsMgr::getInstance()->sigSendBonusWidget();
        reopened = true;
        aliveAfterReopen = !first.isNull() && first->isHidden();
    });
    QTRY_VERIFY_WITH_TIMEOUT(reopened, kWaitMs);
    QVERIFY(aliveAfterReopen);
    // The old dialog goes once the event loop runs again, which the polling provides.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shownTopLevels<vSendBonusWidget>().size(), 1, kWaitMs);
    QCOMPARE(shownTopLevels<vSendBonusWidget>().first()->kindTexts().size(), 7);
    // One request for each of the two dialogs: the replacement asks for the configuration again.
    QCOMPARE(server().requests(QStringLiteral("RedPacketCmd.getRedPacketConfig")).size(), 2);
}

// Supplies the program's entry point. The moc file is included after it because the Q_OBJECT class
// is declared in this source and not in a header.
CV_WEBENGINE_TEST_MAIN(TstConstructorWiring)
#include "tst_constructorwiring.moc"
