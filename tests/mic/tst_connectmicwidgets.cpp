// The viewer's connect-mic windows on their own: the type chooser, the
// confirmation dialog, the real-name prompt, the on-mic avatars and the
// result line. The live manager is a double that keeps what they asked.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "UiDemo.h"
#include "VConnectMicBroadCast.h"
#include "VConnectMicResult.h"
#include "VConnectMicType.h"
#include "VConnMicUserAvatars.h"
#include "vGiftComboBox.h"
#include "VGlobalConfig.h"
#include "VideoConnetMicFailWidget.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VTrtcSimulator.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
// Tests each of the viewer's connect-mic windows alone, with ConnectMicLive in the live manager's
// place writing down their requests. Tests click the real child widgets, found by object name, and
// compare the recorded strings and the windows' state. init builds a room window with a
// confirmation dialog inside it for every test; the other windows are made by the tests that need
// them. Cameras come from the TRTC simulator, voice volumes from signals raised on the TRTC
// controller, and the chosen camera id is shared through VLiveSession.
constexpr int kWaitMs = 30000;
const QString kOwn = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
// First entry of the camera combo; it stands for "no camera chosen" and carries no item data.
const QString kPlaceholder = QStringLiteral("请选择摄像头");
// The device kind given to the simulator for cameras; devices added with it turn up in the
// controller's camera list.
const int kSimCamera = 2;

// One list per kind of request. Keeping them apart lets a test show that a click caused one
// request and none of the others.
struct HookCalls
{
    QList<int> requested;
    QStringList confirmed; // "user type camera"
    QStringList refused; // "anchor type invited"
};

// Overrides the three requests these windows make and records them without answering, so a
// window's reaction is its own and not the result of a reply.
class ConnectMicLive : public CvLiveDouble
{
public:
    HookCalls got;

    void requestConnectMic(int connType) override { got.requested << connType; }
    void confirmApplyConnectMic(const QString& userId, int connType, const QString& cameraId) override
    {
        // Trimmed because a voice connection has no camera id: "10001 1 " becomes "10001 1".
        got.confirmed << QStringLiteral("%1 %2 %3").arg(userId).arg(connType).arg(cameraId).trimmed();
    }
    void refuseConfirmOrInviteConnectMic(const QString& anchorId, int connType, bool invited) override
    {
        // The flag is written as 0 or 1, so "10002 2 1" is a refused video invitation from anchor
        // 10002.
        got.refused << QStringLiteral("%1 %2 %3").arg(anchorId).arg(connType).arg(invited);
    }
};

// Returns the entries in their order, so that a comparison covers the placeholder's place at the
// top as well.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Presses without releasing. The tiles and the host avatar react to the press itself, and the drag
// test needs the button to stay down.
void pressAt(QWidget* widget, const QPoint& pos)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

// A shown message box with that text.
bool boxShown(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Skips other windows and boxes already closed but not yet deleted.
        if (!qobject_cast<MyMessageBox*>(w) || !w->isVisible())
            continue;
        // Compares against every label inside the box, so it needs no knowledge of which one holds
        // the message.
        for (const QLabel* label : w->findChildren<QLabel*>()) {
            if (label->text() == text)
                return true;
        }
    }
    return false;
}

// Closes message boxes alone and leaves other windows to the tests that own them.
void closeBoxes()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyMessageBox*>(w))
            w->close();
    }
}
} // namespace

class TstConnectMicWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typeChoice_data();
    void typeChoice();
    void typeResetChoosesNothing();
    void typeTilePressClicksItsButton();
    void typeChosenTileShowsTheArrow();
    void buttonLooks_data();
    void buttonLooks();
    void titleStripDrags_data();
    void titleStripDrags();

    void requestText();
    void requestWithCameras();
    void requestWithoutCamera();
    void requestPreselectsTheLastCamera();
    void requestOfVoiceHidesTheCameras();
    void requestRefusal_data();
    void requestRefusal();
    void requestClosedSilently();
    void requestWhileBusy_data();
    void requestWhileBusy();
    void requestArrowStyles();

    void failPromptButtonLooks();
    void failPromptCloses_data();
    void failPromptCloses();

    void speakingRings_data();
    void speakingRings();
    void localMicrophoneDrivesTheMicCell_data();
    void localMicrophoneDrivesTheMicCell();
    void hostAvatarClick();
    void marksStayOnTheirCells_data();
    void marksStayOnTheirCells();
    void resultTextRestartsItsTime();

    void demo();

private:
    // Fills and shows the dialog of init. The anchor and nickname are fixed; type 1 is voice and 2
    // is video.
    VConnectMicBroadCast* shownRequest(int connType, bool invited);

    std::unique_ptr<ConnectMicLive> m_live;
    // The requests the live manager got.
    HookCalls& liveCalls() { return m_live->got; }
    // Parent and owner of the confirmation dialog below.
    std::unique_ptr<QWidget> m_room;
    // Not owned here: it is deleted with m_room and set anew by the next init, so it must not be
    // used after cleanup.
    VConnectMicBroadCast* m_request = nullptr;
};

void TstConnectMicWidgets::init()
{
    // The windows compare this id with the mic user and the live list, and it comes back as the
    // first part of a confirmation record.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    m_live = std::make_unique<ConnectMicLive>();
    m_room = std::make_unique<QWidget>();
    m_room->resize(600, 400);
    // Created with the room as parent, before the room is shown; the dialog itself stays hidden
    // until shownRequest shows it.
    m_request = new VConnectMicBroadCast(m_room.get());
    m_room->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_room.get()));
}

void TstConnectMicWidgets::cleanup()
{
    closeBoxes();
    // The dialog goes with the room while the live double is still there; the shared instances are
    // reset after both.
    m_room.reset();
    m_live.reset();
    VInstanceOwner::resetAll();
}

VConnectMicBroadCast* TstConnectMicWidgets::shownRequest(int connType, bool invited)
{
    // The request is set before showing. For a video request this also fills the camera combo, so
    // a second call picks up cameras added or removed since.
    m_request->setRequest(kAnchor, connType, QStringLiteral("演示主播"), invited);
    m_request->show();
    return m_request;
}

// ---- Type chooser ----

void TstConnectMicWidgets::typeChoice_data()
{
    // The requested list holds 2 for video and 1 for voice. The two rows with two clicks expect
    // one value, that of the later click.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<int>>("requested");
    QTest::newRow("nothing chosen") << QStringList() << QList<int>();
    QTest::newRow("video") << QStringList { "pushButton_video" } << QList<int> { 2 };
    QTest::newRow("voice") << QStringList { "pushButton_voice" } << QList<int> { 1 };
    QTest::newRow("video then voice") << QStringList { "pushButton_video", "pushButton_voice" } << QList<int> { 1 };
    QTest::newRow("voice then video") << QStringList { "pushButton_voice", "pushButton_video" } << QList<int> { 2 };
}

// The chosen tile shows its mark; confirming asks for that type and closes,
// without a choice it does nothing and the window stays.
void TstConnectMicWidgets::typeChoice()
{
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, requested);
    VConnectMicType chooser;
    chooser.reset();
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    for (const QString& name : clicks)
        chooser.findChild<QPushButton*>(name)->click();
    // The last click decides, so the expected mark follows clicks.last(); with no clicks both stay
    // hidden.
    const bool video = !clicks.isEmpty() && clicks.last() == QLatin1String("pushButton_video");
    const bool voice = !clicks.isEmpty() && clicks.last() == QLatin1String("pushButton_voice");
    QCOMPARE(chooser.findChild<QLabel*>(QStringLiteral("label_video"))->isVisible(), video);
    QCOMPARE(chooser.findChild<QLabel*>(QStringLiteral("label_voice"))->isVisible(), voice);
    if (video) {
        // The chosen tile hovers in white and so looks unchanged, while the other keeps its blue
        // hover with rounded corners.
        QCOMPARE(chooser.findChild<QWidget*>(QStringLiteral("widget_video"))->styleSheet(),
                 QStringLiteral("#widget_video:hover{background:#FFFFFF;}"));
        QCOMPARE(chooser.findChild<QWidget*>(QStringLiteral("widget_voice"))->styleSheet(),
                 QStringLiteral("#widget_voice:hover{background:#EBF8FF;border-radius:8px;}"));
    }
    // Capturing starts here, so the empty log at the end speaks for the confirming click and not
    // for building the window.
    CvLogCapture log;
    chooser.findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
    QCOMPARE(liveCalls().requested, requested);
    // The window is gone exactly when a request was sent; with nothing chosen it has to remain
    // open.
    QCOMPARE(chooser.isVisible(), requested.isEmpty());
    QCOMPARE(log.joined(), QString());
}

// A chooser is used more than once. After choosing video and closing, reset has to forget the
// choice, or the next confirmation would ask for video without a click.
void TstConnectMicWidgets::typeResetChoosesNothing()
{
    VConnectMicType chooser;
    chooser.show();
    chooser.findChild<QPushButton*>(QStringLiteral("pushButton_video"))->click();
    chooser.close();
    chooser.reset();
    chooser.show();
    QVERIFY(!chooser.findChild<QLabel*>(QStringLiteral("label_video"))->isVisible());
    // The hand cursor marks a tile that can still be chosen, so its return shows that the tile is
    // no longer the chosen one.
    QCOMPARE(chooser.findChild<QWidget*>(QStringLiteral("widget_video"))->cursor().shape(), Qt::PointingHandCursor);
    chooser.findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
    QVERIFY(liveCalls().requested.isEmpty());
    QVERIFY(chooser.isVisible());
}

// A press anywhere on a tile, its mark included, chooses it.
void TstConnectMicWidgets::typeTilePressClicksItsButton()
{
    VConnectMicType chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    auto* voice = chooser.findChild<QWidget*>(QStringLiteral("widget_voice"));
    // Near the left edge of the tile here and near the top edge further down, so that the tile
    // itself takes the press.
    pressAt(voice, QPoint(5, 100));
    QVERIFY(chooser.findChild<QLabel*>(QStringLiteral("label_voice"))->isVisible());
    auto* video = chooser.findChild<QWidget*>(QStringLiteral("widget_video"));
    pressAt(video, QPoint(100, 5));
    QVERIFY(chooser.findChild<QLabel*>(QStringLiteral("label_video"))->isVisible());
    // Choosing one tile has to clear the other; both marks must not show together.
    QVERIFY(!chooser.findChild<QLabel*>(QStringLiteral("label_voice"))->isVisible());
    // A press on the shown mark of the chosen tile keeps it chosen.
    pressAt(chooser.findChild<QLabel*>(QStringLiteral("label_video")), QPoint(50, 50));
    QVERIFY(chooser.findChild<QLabel*>(QStringLiteral("label_video"))->isVisible());
}

// The chosen tile's icon follows its tile's arrow, the other keeps the hand.
void TstConnectMicWidgets::typeChosenTileShowsTheArrow()
{
    VConnectMicType chooser;
    // The window is never shown here: cursor shapes can be read from hidden widgets as well.
    chooser.reset();
    chooser.findChild<QPushButton*>(QStringLiteral("pushButton_video"))->click();
    QCOMPARE(chooser.findChild<QPushButton*>(QStringLiteral("pushButton_video"))->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(chooser.findChild<QPushButton*>(QStringLiteral("pushButton_voice"))->cursor().shape(),
             Qt::PointingHandCursor);
}

void TstConnectMicWidgets::buttonLooks_data()
{
    // The tip column holds the exact tool tip, and an empty string requires that there is none.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    QTest::newRow("chooser close") << "type"
                                   << "pushButton_close" << QStringLiteral("关闭");
    QTest::newRow("chooser cancel") << "type"
                                    << "pushButton_cancel" << QString();
    QTest::newRow("chooser sure") << "type"
                                  << "pushButton_sure" << QString();
    QTest::newRow("request close") << "request"
                                   << "pushButton_close" << QStringLiteral("关闭");
    QTest::newRow("request refuse") << "request"
                                    << "pushButton_cancel" << QString();
    QTest::newRow("request agree") << "request"
                                   << "pushButton_save" << QString();
}

// The buttons keep the ordinary cursor and no hover colour; only the close
// buttons carry a tool tip.
void TstConnectMicWidgets::buttonLooks()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, tip);
    VConnectMicType chooser;
    // The cast gives both branches of the conditional a common type; the two window classes do not
    // convert to each other.
    QWidget* shown = window == QLatin1String("type") ? static_cast<QWidget*>(&chooser) : m_request;
    auto* pushButton = shown->findChild<QPushButton*>(button);
    // Stops here if the object name does not exist, before the pointer is used.
    QVERIFY(pushButton);
    QCOMPARE(pushButton->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(pushButton->toolTip(), tip);
    QVERIFY2(!pushButton->styleSheet().contains(QLatin1String(":hover")), qPrintable(pushButton->styleSheet()));
}

// The refusal prompt's buttons keep the ordinary cursor; its close button
// has the red hover and no tool tip.
void TstConnectMicWidgets::failPromptButtonLooks()
{
    VideoConnetMicFailWidget prompt;
    auto* close = prompt.findChild<QPushButton*>(QStringLiteral("pushButton_close"));
    auto* save = prompt.findChild<QPushButton*>(QStringLiteral("pushButton_save"));
    // Both pointers are used right after this, so a missing button ends the test here.
    QVERIFY(close && save);
    QCOMPARE(close->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(save->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(close->toolTip(), QString());
    QVERIFY2(close->styleSheet().contains(QLatin1String(":hover{background:rgb(255,84,57);}")),
             qPrintable(close->styleSheet()));
}

// Pins both ends of the strip that moves a window. The chooser drags at y 35 but neither at 0 nor
// at 36; the prompt drags at 47 and no longer at 48.
void TstConnectMicWidgets::titleStripDrags_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("drags");
    QTest::newRow("chooser y 0") << "type" << 0 << false;
    QTest::newRow("chooser y 35") << "type" << 35 << true;
    QTest::newRow("chooser y 36") << "type" << 36 << false;
    QTest::newRow("prompt y 47") << "fail" << 47 << true;
    QTest::newRow("prompt y 48") << "fail" << 48 << false;
}

void TstConnectMicWidgets::titleStripDrags()
{
    QFETCH(QString, window);
    QFETCH(int, y);
    QFETCH(bool, drags);
    // Held as a plain QWidget, so both window classes go through the same steps.
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("type"))
        shown = std::make_unique<VConnectMicType>();
    else
        shown = std::make_unique<VideoConnetMicFailWidget>();
    shown->move(200, 200);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // Read after the window is exposed, as the window system may have put it somewhere other than
    // 200, 200.
    const QPoint start = shown->pos();
    // Pressed on the window itself (x 2 lies left of every child).
    pressAt(shown.get(), QPoint(2, y));
    // A hand-made move event: no button changes with it, but the left one is held, as in a real
    // drag. The local and global positions both shift by (30, 20).
    QMouseEvent move(QEvent::MouseMove, QPoint(2, y) + QPoint(30, 20),
                     shown->mapToGlobal(QPoint(2, y)) + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.get(), &move);
    QTest::mouseRelease(shown.get(), Qt::LeftButton, Qt::NoModifier, QPoint(32, y + 20));
    // The new position may be reported late by the window system, so the drag is waited for. From
    // (200, 200) the window ends at (230, 220).
    if (drags)
        QTRY_COMPARE_WITH_TIMEOUT(shown->pos(), start + QPoint(30, 20), kWaitMs);
    else
        QCOMPARE(shown->pos(), start);
}

// ---- Confirmation dialog ----

// The nickname is other users' text: shown as it is.
void TstConnectMicWidgets::requestText()
{
    CvLogCapture log;
    // The tags in the nickname must come out as letters; the plain text format below keeps them
    // from being read as markup.
    m_request->setRequest(kAnchor, 1, QStringLiteral("<b>阿花</b>"), false);
    QCOMPARE(log.joined(), QString());
    auto* content = m_request->findChild<QLabel*>(QStringLiteral("label_contentInfo"));
    QCOMPARE(content->text(), QStringLiteral("<b>阿花</b>  向你发起连麦申请，是否同意连麦与主播来个小互动呢？"));
    QCOMPARE(content->textFormat(), Qt::PlainText);
    QCOMPARE(m_request->anchorId(), kAnchor);
    // The flag handed to setRequest can be read back; here it was false.
    QVERIFY(!m_request->invited());
}

// Cameras follow the placeholder; choosing one stores its id, agreeing
// confirms with it.
void TstConnectMicWidgets::requestWithCameras()
{
    // Devices are added before the request is shown, since the combo is filled from the camera
    // list at that time.
    VTrtcSimulator::addDevice(kSimCamera, QStringLiteral("前置摄像头"), QStringLiteral("camA"));
    VTrtcSimulator::addDevice(kSimCamera, QStringLiteral("Cam B"), QStringLiteral("camB"));
    // The expected entries are built from the controller's own list, because it may hold other
    // cameras besides these two, and in its own order.
    QStringList expected { kPlaceholder };
    for (const auto& camera : kxTRTCController::getInstance()->getCameraList())
        expected << camera.first;
    // Makes sure the simulated camera arrived; otherwise the comparison below could pass with the
    // placeholder alone.
    QVERIFY(expected.contains(QStringLiteral("Cam B")));
    shownRequest(2, false);
    auto* combo = m_request->findChild<vGiftComboBox*>(QStringLiteral("comboBox_camera"));
    QVERIFY(combo->isVisible());
    QCOMPARE(comboTexts(combo), expected);
    // With no earlier choice nothing is preselected, even though cameras are present.
    QCOMPARE(combo->currentIndex(), 0);
    // Changing the index makes the combo raise its change signal, by which the dialog puts the id,
    // not the shown name, into the session.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Cam B")));
    QCOMPARE(VLiveSession::getInstance()->connectMicCameraId, QStringLiteral("camB"));
    m_request->findChild<QPushButton*>(QStringLiteral("pushButton_save"))->click();
    // One confirmation with the user's own id, type 2 and the stored camera id; after that the
    // dialog hides without also sending a refusal.
    QCOMPARE(liveCalls().confirmed, QStringList { QStringLiteral("10001 2 camB") });
    QVERIFY(liveCalls().refused.isEmpty());
    QVERIFY(m_request->isHidden());
}

// Agreeing to a video connection without a camera turns the combo red and sends nothing.
void TstConnectMicWidgets::requestWithoutCamera()
{
    // No camera was added by this test, so the combo stays on the placeholder.
    shownRequest(2, true);
    auto* combo = m_request->findChild<vGiftComboBox*>(QStringLiteral("comboBox_camera"));
    QCOMPARE(combo->currentText(), kPlaceholder);
    QVERIFY(!combo->itemData(0).isValid());
    m_request->findChild<QPushButton*>(QStringLiteral("pushButton_save"))->click();
    // Only the start of the style is compared, because other rules may follow the red text colour.
    QVERIFY(combo->styleSheet().startsWith(QStringLiteral("QComboBox{color:rgba(255,52,52,1);}")));
    QVERIFY(liveCalls().confirmed.isEmpty());
    // The dialog stays open so that the user can still choose a camera or refuse.
    QVERIFY(m_request->isVisible());
    QVERIFY(VLiveSession::getInstance()->connectMicCameraId.isEmpty());
}

void TstConnectMicWidgets::requestPreselectsTheLastCamera()
{
    VTrtcSimulator::addDevice(kSimCamera, QStringLiteral("Cam B"), QStringLiteral("camB"));
    shownRequest(2, false);
    auto* combo = m_request->findChild<vGiftComboBox*>(QStringLiteral("comboBox_camera"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Cam B")));
    // Closing clears the session's id, but the dialog remembers the choice for its next request.
    m_request->sltCloseAlone();
    QVERIFY(VLiveSession::getInstance()->connectMicCameraId.isEmpty());
    shownRequest(2, false);
    // The second request selects the remembered camera by itself and stores its id in the session
    // again, without a click.
    QCOMPARE(combo->currentText(), QStringLiteral("Cam B"));
    QCOMPARE(VLiveSession::getInstance()->connectMicCameraId, QStringLiteral("camB"));
    // The camera has gone: the placeholder, and no id.
    m_request->sltCloseAlone();
    // The removal may take a moment to reach the camera list. It is waited for, because a request
    // shown too early would still find camB.
    VTrtcSimulator::removeDevice(QStringLiteral("camB"));
    QTRY_VERIFY_WITH_TIMEOUT(!kxTRTCController::getInstance()->getCameraList().contains(
                                 qMakePair(QStringLiteral("Cam B"), QStringLiteral("camB"))),
                             kWaitMs);
    shownRequest(2, false);
    // A remembered camera that is no longer listed must not be offered or confirmed: the combo
    // goes back to the placeholder and the id stays empty.
    QCOMPARE(combo->currentText(), kPlaceholder);
    QVERIFY(VLiveSession::getInstance()->connectMicCameraId.isEmpty());
}

void TstConnectMicWidgets::requestOfVoiceHidesTheCameras()
{
    VTrtcSimulator::addDevice(kSimCamera, QStringLiteral("Cam B"), QStringLiteral("camB"));
    // A camera is present, so the hidden combo and its label are due to the voice type and not to
    // an empty list.
    shownRequest(1, false);
    QVERIFY(m_request->findChild<vGiftComboBox*>(QStringLiteral("comboBox_camera"))->isHidden());
    QVERIFY(m_request->findChild<QLabel*>(QStringLiteral("label_lianmai"))->isHidden());
    m_request->findChild<QPushButton*>(QStringLiteral("pushButton_save"))->click();
    // Agreeing to voice needs no camera and sends an empty camera id, which the record trims away.
    QCOMPARE(liveCalls().confirmed, QStringList { QStringLiteral("10001 1") });
}

void TstConnectMicWidgets::requestRefusal_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("connType");
    QTest::addColumn<bool>("invited");
    QTest::addColumn<QString>("refused");
    // The last column reads anchor, type and invited flag: "10002 2 0" refuses video on the
    // viewer's own application, "10002 1 1" refuses a voice invitation.
    QTest::newRow("refuse an acceptance") << "pushButton_cancel" << 2 << false << "10002 2 0";
    QTest::newRow("refuse an invitation") << "pushButton_cancel" << 1 << true << "10002 1 1";
    // The title bar's close button counts as a refusal too; sltCloseAlone is the way to close
    // without one.
    QTest::newRow("title close refuses") << "pushButton_close" << 2 << true << "10002 2 1";
}

void TstConnectMicWidgets::requestRefusal()
{
    QFETCH(QString, button);
    QFETCH(int, connType);
    QFETCH(bool, invited);
    QFETCH(QString, refused);
    // Set by hand before the dialog opens, to see whether a refusal clears it.
    VLiveSession::getInstance()->connectMicCameraId = QStringLiteral("camX");
    shownRequest(connType, invited);
    CvLogCapture log;
    m_request->findChild<QPushButton*>(button)->click();
    QCOMPARE(liveCalls().refused, QStringList { refused });
    QCOMPARE(log.joined(), QString());
    QVERIFY(m_request->isHidden());
    // The id is emptied for a video request (type 2), while a voice request (type 1) leaves "camX"
    // alone.
    QCOMPARE(VLiveSession::getInstance()->connectMicCameraId.isEmpty(), connType != 1);
    // A hidden dialog sends nothing more.
    m_request->sltCloseByRefuse();
    // The count stays at 1 although the slot ran a second time, so one dialog cannot refuse twice.
    QCOMPARE(liveCalls().refused.size(), 1);
}

// The counterpart to requestRefusal: the dialog disappears and the live manager hears neither a
// refusal nor a confirmation.
void TstConnectMicWidgets::requestClosedSilently()
{
    shownRequest(2, false);
    m_request->sltCloseAlone();
    QVERIFY(m_request->isHidden());
    QVERIFY(liveCalls().refused.isEmpty());
    QVERIFY(liveCalls().confirmed.isEmpty());
}

void TstConnectMicWidgets::requestWhileBusy_data()
{
    // Three separate reasons that keep a user from connecting; each run sets just one of them, so
    // each has to suffice.
    QTest::addColumn<QString>("busy");
    QTest::newRow("mic administrator") << "micAdmin";
    QTest::newRow("queued to go live") << "queued";
    QTest::newRow("live anchor") << "live";
}

void TstConnectMicWidgets::requestWhileBusy()
{
    QFETCH(QString, busy);
    VLiveSession* session = VLiveSession::getInstance();
    // The user is made busy before the dialog opens, through the session. In the queued case the
    // own id is second in the list, so being anywhere in it has to count.
    if (busy == QLatin1String("micAdmin"))
        session->micAdminId = kOwn;
    else if (busy == QLatin1String("queued"))
        session->liveList = QStringList { QStringLiteral("20001"), kOwn };
    else
        session->liveUserId = kOwn;
    shownRequest(1, false);
    m_request->findChild<QPushButton*>(QStringLiteral("pushButton_save"))->click();
    // Agreeing while busy turns into a refusal towards the anchor, with type 1 and the invited
    // flag 0, and nothing is confirmed.
    QCOMPARE(liveCalls().refused, QStringList { QStringLiteral("10002 1 0") });
    QVERIFY(liveCalls().confirmed.isEmpty());
    // The explaining box may come up after the click has returned, hence the waiting.
    QTRY_VERIFY_WITH_TIMEOUT(boxShown(QStringLiteral("正在排麦或者上播时不能连麦")), kWaitMs);
}

void TstConnectMicWidgets::requestArrowStyles()
{
    VTrtcSimulator::addDevice(kSimCamera, QStringLiteral("Cam B"), QStringLiteral("camB"));
    shownRequest(2, false);
    auto* combo = m_request->findChild<vGiftComboBox*>(QStringLiteral("comboBox_camera"));
    // Agreeing without a camera turns the combo red first, which gives the popup something to take
    // away.
    m_request->findChild<QPushButton*>(QStringLiteral("pushButton_save"))->click();
    // Both combo signals are raised by hand, so no real popup opens and takes the mouse.
    emit combo->sigPopup();
    QVERIFY(combo->styleSheet().contains(QStringLiteral(":/ic_xiala_up.png")));
    QVERIFY(!combo->styleSheet().contains(QStringLiteral("255,52,52")));
    emit combo->sigHidePopup();
    // Compared as a whole: after the popup closes the down arrow's rule is all that is left, with
    // no trace of the red warning.
    QCOMPARE(combo->styleSheet(),
             QStringLiteral("QComboBox::down-arrow{width:14px;height:14px;border-image:url(:/"
                            "ic_xiala copy.png);}"));
    // A wrong resource path in a style sheet fails without an error, so both pictures are loaded
    // here. The space in the first name belongs to the path.
    QVERIFY(!QPixmap(QStringLiteral(":/ic_xiala copy.png")).isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/ic_xiala_up.png")).isNull());
}

// ---- Real-name prompt ----

void TstConnectMicWidgets::failPromptCloses_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("close") << "pushButton_close";
    QTest::newRow("ok") << "pushButton_save";
}

void TstConnectMicWidgets::failPromptCloses()
{
    QFETCH(QString, button);
    VideoConnetMicFailWidget prompt;
    prompt.show();
    // The text is part of the prompt itself; nothing is set before showing it.
    QCOMPARE(prompt.findChild<QLabel*>(QStringLiteral("label_txt"))->text(), QStringLiteral("请先前往APP实名认证！"));
    prompt.findChild<QPushButton*>(button)->click();
    QVERIFY(prompt.isHidden());
}

// ---- Avatars ----

void TstConnectMicWidgets::speakingRings_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("hostRing");
    QTest::addColumn<bool>("micRing");
    // A ring needs a volume of at least 16, as this row and the next pin down; the rows at 90 show
    // that loudness alone does not bring one up.
    QTest::newRow("host at 16") << "both"
                                << "20001" << 16 << true << false;
    QTest::newRow("host at 15") << "both"
                                << "20001" << 15 << false << false;
    QTest::newRow("mic user at 16") << "both"
                                    << "20002" << 16 << false << true;
    QTest::newRow("someone else") << "both"
                                  << "20003" << 90 << false << false;
    QTest::newRow("mic avatar hidden") << "micHidden"
                                       << "20002" << 90 << false << false;
    QTest::newRow("overlay hidden") << "overlayHidden"
                                    << "20001" << 90 << false << false;
}

// Rings follow the audio wrapper's volumes; a report from another thread is queued.
void TstConnectMicWidgets::speakingRings()
{
    QFETCH(QString, cell);
    QFETCH(QString, speaker);
    QFETCH(int, volume);
    QFETCH(bool, hostRing);
    QFETCH(bool, micRing);
    VConnMicUserAvatars avatars;
    avatars.setHostUser(QStringLiteral("20001"), QString());
    avatars.setMicUser(QStringLiteral("20002"), QString());
    // A hidden mic avatar must not get a ring, even when its user speaks at 90.
    if (cell == QLatin1String("micHidden"))
        avatars.findChild<QLabel*>(QStringLiteral("label_micConnAvatar"))->hide();
    // A report that comes while the overlay is hidden finds no avatar shown.
    const bool overlayHidden = cell == QLatin1String("overlayHidden");
    if (!overlayHidden) {
        avatars.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatars));
    }
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // Raised from the test's own thread, so the overlay has handled it when this line returns and
    // the rings can be checked without waiting.
    emit trtc->sigUserVoiceVolume(speaker, volume);
    // Shown only after the report. The ring checks need a visible overlay, and a report that came
    // earlier must not be made up for.
    if (overlayHidden) {
        avatars.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatars));
    }
    QCOMPARE(avatars.findChild<QWidget*>(QStringLiteral("widget_hostFrame"))->isVisible(), hostRing);
    QCOMPARE(avatars.findChild<QWidget*>(QStringLiteral("widget_micConnFrame"))->isVisible(), micRing);
    // A quiet report takes the ring away again, from another thread too.
    QThread* other = QThread::create([trtc, speaker] { emit trtc->sigUserVoiceVolume(speaker, 0); });
    other->start();
    // The thread has finished by then, but its report may still wait in this thread's event queue;
    // the check below runs the event loop until it arrives.
    QVERIFY(other->wait(kWaitMs));
    delete other;
    QTRY_VERIFY_WITH_TIMEOUT(!avatars.findChild<QWidget*>(QStringLiteral("widget_hostFrame"))->isVisible()
                                 && !avatars.findChild<QWidget*>(QStringLiteral("widget_micConnFrame"))->isVisible(),
                             kWaitMs);
}

void TstConnectMicWidgets::localMicrophoneDrivesTheMicCell_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("micUser");
    QTest::addColumn<bool>("micRing");
    // A ring needs both conditions: the session is in a room and the mic user is the user's own
    // id. Each of the other rows breaks one of them.
    QTest::newRow("own user on the mic") << true << kOwn << true;
    QTest::newRow("not in a room as viewer") << false << kOwn << false;
    QTest::newRow("someone else on the mic") << true << QStringLiteral("20002") << false;
}

void TstConnectMicWidgets::localMicrophoneDrivesTheMicCell()
{
    QFETCH(bool, inRoom);
    QFETCH(QString, micUser);
    QFETCH(bool, micRing);
    // Set in the session before the report, which is when the overlay has to know it.
    VLiveSession::getInstance()->inRoom = inRoom;
    VConnMicUserAvatars avatars;
    avatars.setMicUser(micUser, QString());
    avatars.show();
    // An empty user id in a volume report means the local microphone, so the overlay has to match
    // it with the own user. 60 lies well above the limit of 16.
    emit kxTRTCController::getInstance()->sigUserVoiceVolume(QString(), 60);
    QCOMPARE(avatars.findChild<QWidget*>(QStringLiteral("widget_micConnFrame"))->isVisible(), micRing);
}

// The click is reported whatever the cursor; the event goes on.
void TstConnectMicWidgets::hostAvatarClick()
{
    VConnMicUserAvatars avatars;
    avatars.setHostUser(QStringLiteral("20001"), QString());
    // This switches the cursor only; the press below still has to be reported.
    avatars.setHostClickable(false);
    avatars.show();
    QVERIFY(QTest::qWaitForWindowExposed(&avatars));
    // The spy counts presses on the host avatar; one press without a release is enough for one
    // signal.
    QSignalSpy clicked(&avatars, &VConnMicUserAvatars::sigHosterAvaterClicked);
    auto* host = avatars.findChild<QLabel*>(QStringLiteral("label_hostAvatar"));
    QCOMPARE(host->cursor().shape(), Qt::ArrowCursor);
    pressAt(host, QPoint(30, 30));
    QCOMPARE(clicked.count(), 1);
    avatars.setHostClickable(true);
    QCOMPARE(host->cursor().shape(), Qt::PointingHandCursor);
    // No click off the host avatar.
    pressAt(avatars.findChild<QWidget*>(QStringLiteral("widget_micUser")), QPoint(30, 30));
    // Still 1 after a press on the mic user's cell, so that cell does not report as the host.
    QCOMPARE(clicked.count(), 1);
}

void TstConnectMicWidgets::marksStayOnTheirCells_data()
{
    // The steps are replayed in order on a new overlay. The avatars column then says whether the
    // host's and the mic user's pictures are visible at the end.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("avatars"); // host, mic
    QTest::newRow("nobody") << QStringList() << QList<bool> { false, false };
    QTest::newRow("both seated") << QStringList { "host", "mic" } << QList<bool> { true, true };
    QTest::newRow("mic user left") << QStringList { "host", "mic", "clearMic" } << QList<bool> { true, false };
    QTest::newRow("host left") << QStringList { "host", "mic", "clearHost" } << QList<bool> { false, true };
    // resetHost brings the host picture back after clearHost, so an empty seat is drawn with a
    // picture although no user sits there.
    QTest::newRow("empty host seat") << QStringList { "host", "mic", "clearMic", "clearHost", "resetHost" }
                                     << QList<bool> { true, false };
    QTest::newRow("room left") << QStringList { "host", "mic", "clear" } << QList<bool> { false, false };
    // Clearing must not block a later user: the second "mic" has to bring the avatar back.
    QTest::newRow("seated again") << QStringList { "mic", "clear", "mic" } << QList<bool> { false, true };
}

// The role marks of the form stay shown, an empty cell's too; the avatars
// come and go with the users.
void TstConnectMicWidgets::marksStayOnTheirCells()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, avatars);
    // Constant on purpose: the role marks are expected in every row, whatever the steps did to the
    // avatars.
    const bool hostMark = true;
    const bool micMark = true;
    VConnMicUserAvatars cells;
    // The steps run before the window is shown, so visibility at the end reflects the state each
    // call left behind.
    for (const QString& step : steps) {
        if (step == QLatin1String("host"))
            cells.setHostUser(QStringLiteral("20001"), QString());
        else if (step == QLatin1String("mic"))
            cells.setMicUser(QStringLiteral("20002"), QString());
        else if (step == QLatin1String("clearMic"))
            cells.clearMicUser();
        else if (step == QLatin1String("clearHost"))
            cells.clearHostUser();
        else if (step == QLatin1String("resetHost"))
            cells.resetHostAvatar();
        else
            cells.clear();
    }
    cells.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cells));
    QCOMPARE(cells.findChild<QLabel*>(QStringLiteral("label_hostIcon"))->isVisible(), hostMark);
    QCOMPARE(cells.findChild<QLabel*>(QStringLiteral("label_micConnIcon"))->isVisible(), micMark);
    QCOMPARE(cells.findChild<QLabel*>(QStringLiteral("label_hostAvatar"))->isVisible(), avatars.at(0));
    QCOMPARE(cells.findChild<QLabel*>(QStringLiteral("label_micConnAvatar"))->isVisible(), avatars.at(1));
}

// A result line hides by itself after a time, and a new text has to start that time afresh.
// Otherwise a second message would vanish with the rest of the first one's time.
void TstConnectMicWidgets::resultTextRestartsItsTime()
{
    VConnectMicResult result;
    result.showText(QStringLiteral("连麦已断开"));
    result.show();
    QCOMPARE(result.text(), QStringLiteral("连麦已断开"));
    QCOMPARE(result.findChild<QLabel*>(QStringLiteral("label_textMic"))->textFormat(), Qt::PlainText);
    // Waits until the running time has dropped below 2700 ms, so that a value above it afterwards
    // can come from a restart alone.
    QTRY_VERIFY_WITH_TIMEOUT(result.remainingMs() < 2700, kWaitMs);
    result.showText(QStringLiteral("管理员抱您下麦了"));
    QVERIFY(result.remainingMs() > 2700);
    QVERIFY(result.isVisible());
    // Left alone, the line goes away without any call from the outside.
    QTRY_VERIFY_WITH_TIMEOUT(result.isHidden(), kWaitMs);
}

void TstConnectMicWidgets::demo()
{
    // Runs only when a demo folder is set; it then draws each window for saving and checks that
    // saving worked.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    VConnectMicType chooser;
    chooser.reset();
    chooser.findChild<QPushButton*>(QStringLiteral("pushButton_video"))->click();
    QVERIFY(UiDemo::save(&chooser, QStringLiteral("VConnectMicType")));
    VTrtcSimulator::addDevice(kSimCamera, QStringLiteral("前置摄像头"), QStringLiteral("camA"));
    // A dialog of its own without a parent, so the picture holds the dialog and not the room of
    // init.
    VConnectMicBroadCast request;
    request.setRequest(kAnchor, 2, QStringLiteral("演示主播"), false);
    QVERIFY(UiDemo::save(&request, QStringLiteral("VConnectMicBroadCast")));
    VideoConnetMicFailWidget prompt;
    QVERIFY(UiDemo::save(&prompt, QStringLiteral("VideoConnetMicFailWidget")));
    QWidget video;
    video.setStyleSheet(QStringLiteral("background:#2B2E3A;"));
    video.resize(300, 240);
    // Parented to the local video widget, which deletes it and the result line below when the
    // function ends.
    auto* avatars = new VConnMicUserAvatars(&video);
    avatars->setHostUser(QStringLiteral("20001"), QStringLiteral(":/Room/RoomInfo/smr.png"));
    avatars->setMicUser(kOwn, QStringLiteral(":/Room/RoomInfo/smr.png"));
    avatars->move(200, 10);
    avatars->show();
    // Lights the mic user's ring for the picture; the overlay must already be shown, since a
    // report to a hidden one has no effect.
    emit kxTRTCController::getInstance()->sigUserVoiceVolume(kOwn, 60);
    auto* result = new VConnectMicResult(&video);
    result->showText(QStringLiteral("管理员抱您下麦了"));
    result->move(10, 206);
    result->show();
    QVERIFY(UiDemo::save(&video, QStringLiteral("VConnMicUserAvatars")));
}

CV_TEST_MAIN(TstConnectMicWidgets)
#include "tst_connectmicwidgets.moc"
