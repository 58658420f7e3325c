// The viewer's connect-mic road in the room window against the in-process
// local server: the type chooser applies, the server's answers (3036, 3042,
// the own withdrawal) reach the result line and the real-name prompt, the
// anchor's acceptance and invitation open the confirmation dialog, agreeing
// puts the viewer on the mic, and the anchor's removal, disconnect and
// clearing of the mic list end the road.
#include "CvKeptSession.h"
#include "LoginChainFixture.h"
#include "MicRoomServer.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "VConnectMicBroadCast.h"
#include "VConnectMicResult.h"
#include "VConnectMicType.h"
#include "VConnMicUserAvatars.h"
#include "VDevAccounts.h"
#include "VDevRoomActionCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "vGiftComboBox.h"
#include "VGlobalConfig.h"
#include "VideoConnetMicFailWidget.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VTrtcSimulator.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kLiveRoom = QStringLiteral("LP10002");
const QString kAction = QStringLiteral("RoomCmd.action");
const QString kRequestText = QStringLiteral("  向你发起连麦申请，是否同意连麦与主播来个小互动呢？");
constexpr int kSimCamera = 2;

// The viewer's own "RoomCmd.action" requests as "type position".
QStringList viewerActions(const VDevServer& server)
{
    QStringList actions;
    for (const VDevRequest& request : server.requests(kAction)) {
        if (request.message && request.userId == kViewer)
            actions << QStringLiteral("%1 %2")
                           .arg(request.message->intValue(QStringLiteral("actType")))
                           .arg(request.message->intValue(QStringLiteral("position")));
    }
    return actions;
}

// Every command sent so far was answered and handled: they are answered in order.
bool commandsAnswered()
{
    const auto marker = trackPromise(VLiveMgr::getInstance()->getLiveRoomSpeakSpend(QStringLiteral("LP0")));
    return QTest::qWaitFor([marker] { return marker->settled; }, kWaitMs);
}

// The room's mic list on the server as "user status".
QStringList serverMicList(VDevServer& server)
{
    QStringList rows;
    for (const VProtoMsgPtr& entry : micListEntries(server, kLiveRoom, kViewer))
        rows << QStringLiteral("%1 %2")
                    .arg(entry->stringValue(QStringLiteral("userId")))
                    .arg(entry->intValue(QStringLiteral("status")));
    return rows;
}
} // namespace

class TstViewerRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void chooserAppliesAndTheViewerWithdraws();
    void appliedTwiceTellsTheServersText();
    void videoWithoutVerificationShowsThePrompt();
    void applyingOutsideTheRoomIsRefused();
    void acceptedVideoGoesOnTheMic();
    void answersToTheAnchor_data();
    void answersToTheAnchor();
    void anchorEndsTheRoad_data();
    void anchorEndsTheRoad();
    void playbackDeclinesAnInvitation();

private:
    VDevServer& server() { return m_fixture->server(); }
    // The login, the room window and its room, kept across the functions.
    void startSession();
    void endSession();
    // Back to the state startSession() left: no mic road, the server's
    // switches as they were; false when the room did not follow.
    bool resetRoad();
    void closeRoadWindows();
    // A camera of the local engine, taken away again by the reset.
    void addSimCamera(const QString& name, const QString& deviceId);
    bool enterLiveRoom();
    // Runs "RoomCmd.action" as the anchor; the reply's code.
    int anchorActs(int actType, const QString& target, int position);
    void applyThroughTheChooser(const char* tile);
    VConnectMicBroadCast* request() const;
    VConnectMicResult* resultLine() const;
    VideoConnetMicFailWidget* failPrompt() const;
    bool onTheMic(int connType) const;

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    QString m_cameraId; // the chosen camera as the session started
    QStringList m_addedDevices;
    bool m_sessionUp = false;
};

// The session is made by the first function, or anew after a failed one.
void TstViewerRoad::init()
{
    if (!m_sessionUp)
        startSession();
    if (QTest::currentTestFailed())
        return;
    server().clearRequests();
}

void TstViewerRoad::cleanup()
{
    closeRoadWindows();
    if (m_sessionUp && !QTest::currentTestFailed() && resetRoad())
        return;
    endSession();
}

void TstViewerRoad::initTestCase()
{
    VLiveMgr::install();
}

void TstViewerRoad::cleanupTestCase()
{
    endSession();
}

void TstViewerRoad::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(QTest::qWaitFor([] { return VImMgr::getInstance().isLoggedIn(); }, kWaitMs));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    m_panel = std::make_unique<VLivePanel>();
    m_panel->show();
    QVERIFY(enterLiveRoom());
    m_cameraId = VLiveMgr::getInstance()->connectMicCameraId;
    m_sessionUp = true;
}

void TstViewerRoad::endSession()
{
    m_sessionUp = false;
    m_addedDevices.clear();
    if (!m_fixture)
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    if (m_panel && !live->currentRoomId.isEmpty() && !live->enteringRoom) {
        m_panel->sltCloseLiveRoom(true);
        QTest::qWaitFor([live] { return live->currentRoomId.isEmpty(); }, kWaitMs);
    }
    closeRoadWindows();
    m_panel.reset();
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstViewerRoad::closeRoadWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyMessageBox*>(w) || qobject_cast<VConnectMicType*>(w)
            || qobject_cast<VideoConnetMicFailWidget*>(w))
            w->close();
    }
}

bool TstViewerRoad::resetRoad()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->playback = false;
    VDevRoomActionCommands::setVideoVerified(server(), kViewer, true);
    VDevRoomActionCommands::setOpenMic(server(), kLiveRoom, true);
    server().serverThread().run([this] { server().accounts().setUserRoom(kViewer, kLiveRoom); });
    // The anchor clears the mic list: off the queue and off the mic. Also when
    // only the client still counts itself queued (a refused acceptance or
    // invitation leaves ownMicPosition set).
    const bool onRoad = !serverMicList(server()).isEmpty() || live->ownMicPosition != 0 || !live->micUserId.isEmpty();
    if (onRoad && anchorActs(18, QString(), 1) != 1)
        return false;
    const auto offRoad = [this, live] {
        return serverMicList(server()).isEmpty() && live->ownMicPosition == 0 && live->micUserId.isEmpty()
            && live->micPosition == 0 && (!request() || request()->isHidden())
            && m_panel->findChild<VConnMicUserAvatars*>()->micUserId().isEmpty();
    };
    // A mic list asked before the clear may be answered after its push: once
    // every answer is in, the list is asked for once more.
    bool cleared = QTest::qWaitFor(offRoad, kWaitMs) && commandsAnswered();
    if (cleared) {
        live->updateLiveRoomMicList();
        cleared = commandsAnswered() && offRoad();
    }
    if (!cleared || !VTrtcSimulator::sync()) {
        qWarning() << "mic road not reset; the next function starts a new session:" << serverMicList(server())
                   << live->ownMicPosition << live->micUserId << live->micPosition;
        return false;
    }
    for (const QString& deviceId : qAsConst(m_addedDevices))
        VTrtcSimulator::removeDevice(deviceId);
    m_addedDevices.clear();
    live->connectMicCameraId = m_cameraId;
    // The result line empty and hidden, as in a new window.
    if (VConnectMicResult* line = resultLine()) {
        line->hide();
        if (auto* text = line->findChild<QLabel*>(QStringLiteral("label_textMic")))
            text->clear();
    }
    return VTrtcSimulator::sync() && live->currentRoomId == kLiveRoom && m_panel->roomPushesConnected();
}

void TstViewerRoad::addSimCamera(const QString& name, const QString& deviceId)
{
    VTrtcSimulator::addDevice(kSimCamera, name, deviceId);
    m_addedDevices.append(deviceId);
}

bool TstViewerRoad::enterLiveRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    stEnterRoom record;
    record.anchorId = kAnchor;
    record.roomId = kLiveRoom;
    emit live->sigEnterRoomByPanel(record);
    return QTest::qWaitFor(
        [this, live] {
            return !live->enteringRoom && live->currentRoomId == kLiveRoom && m_panel->roomPushesConnected();
        },
        kWaitMs);
}

int TstViewerRoad::anchorActs(int actType, const QString& target, int position)
{
    return micRoomAction(server(), kLiveRoom, kAnchor, actType, target, position);
}

// The options panel's way: reset, show, a tile, confirm.
void TstViewerRoad::applyThroughTheChooser(const char* tile)
{
    auto* chooser = new VConnectMicType();
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->reset();
    chooser->show();
    chooser->findChild<QPushButton*>(QLatin1String(tile))->click();
    chooser->findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
}

VConnectMicBroadCast* TstViewerRoad::request() const
{
    return m_panel->findChild<VConnectMicBroadCast*>();
}

VConnectMicResult* TstViewerRoad::resultLine() const
{
    return m_panel->findChild<VConnectMicResult*>();
}

VideoConnetMicFailWidget* TstViewerRoad::failPrompt() const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* prompt = qobject_cast<VideoConnetMicFailWidget*>(w))
            return prompt;
    }
    return nullptr;
}

bool TstViewerRoad::onTheMic(int connType) const
{
    VLiveMgr* live = VLiveMgr::getInstance();
    return live->ownMicPosition == connType && live->micUserId == kViewer && live->micPosition == connType;
}

// Applying (3) lights the connect-mic controls; the own withdrawal (4 on
// oneself) is accepted by the server and tells nothing.
void TstViewerRoad::chooserAppliesAndTheViewerWithdraws()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy button(live, &VLiveMgr::sigConnectMicButton);
    QSignalSpy notConnected(live, &VLiveMgr::sigNotConnectMic);
    QSignalSpy told(live, &VLiveMgr::sigAskMsgToConnetMic);
    applyThroughTheChooser("pushButton_voice");
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(button.count() >= 1, kWaitMs);
    QCOMPARE(viewerActions(server()), QStringList { QStringLiteral("3 1") });
    QCOMPARE(serverMicList(server()), QStringList { QStringLiteral("10001 1") });
    live->refuseConnectMic(kViewer, live->ownMicPosition, true);
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 0, kWaitMs);
    QVERIFY(notConnected.count() >= 1);
    QCOMPARE(serverMicList(server()), QStringList());
    QCOMPARE(told.count(), 0);
}

void TstViewerRoad::appliedTwiceTellsTheServersText()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    applyThroughTheChooser("pushButton_voice");
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 1, kWaitMs);
    QSignalSpy told(live, &VLiveMgr::sigAskMsgToConnetMic);
    applyThroughTheChooser("pushButton_video");
    QVERIFY(told.wait(kWaitMs));
    QCOMPARE(told.first().at(0).toString(), QStringLiteral("已经在麦序中"));
    QCOMPARE(resultLine()->text(), QStringLiteral("已经在麦序中"));
    QVERIFY(resultLine()->isVisible());
    QCOMPARE(live->ownMicPosition, 1);
}

void TstViewerRoad::videoWithoutVerificationShowsThePrompt()
{
    VDevRoomActionCommands::setVideoVerified(server(), kViewer, false);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy asked(live, &VLiveMgr::sigAskMsgToVideoConnetMic);
    applyThroughTheChooser("pushButton_video");
    QVERIFY(asked.wait(kWaitMs));
    QVERIFY(failPrompt());
    QTRY_VERIFY_WITH_TIMEOUT(failPrompt()->isVisible(), kWaitMs);
    QCOMPARE(live->ownMicPosition, 0);
    QCOMPARE(serverMicList(server()), QStringList());
    // A second refusal shows the same one prompt again.
    failPrompt()->close();
    applyThroughTheChooser("pushButton_video");
    QVERIFY(asked.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(failPrompt()->isVisible(), kWaitMs);
    int prompts = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        prompts += qobject_cast<VideoConnetMicFailWidget*>(w) ? 1 : 0;
    QCOMPARE(prompts, 1);
    // A voice application needs no verification.
    applyThroughTheChooser("pushButton_voice");
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 1, kWaitMs);
}

// The server takes applications only from users in the room while the room's switch is on.
void TstViewerRoad::applyingOutsideTheRoomIsRefused()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    VDevRoomActionCommands::setOpenMic(server(), kLiveRoom, false);
    applyThroughTheChooser("pushButton_voice");
    QVERIFY(toast.wait(kWaitMs));
    QCOMPARE(toast.last().at(0).toString(), QStringLiteral("主播未开启连麦"));
    VDevRoomActionCommands::setOpenMic(server(), kLiveRoom, true);
    server().serverThread().run([this] { server().accounts().setUserRoom(kViewer, QStringLiteral("880001")); });
    applyThroughTheChooser("pushButton_voice");
    QVERIFY(toast.wait(kWaitMs));
    QCOMPARE(toast.last().at(0).toString(), QStringLiteral("您不在该房间"));
    QCOMPARE(live->ownMicPosition, 0);
    QCOMPARE(serverMicList(server()), QStringList());
}

// Accepted (7): the dialog names the anchor; the chosen camera goes with
// the confirmation (1), whose push puts the viewer on the mic and publishing.
void TstViewerRoad::acceptedVideoGoesOnTheMic()
{
    addSimCamera(QStringLiteral("Cam B"), QStringLiteral("camB"));
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy pushStream(live, &VLiveMgr::sigConnectMicPushStream);
    applyThroughTheChooser("pushButton_video");
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 2, kWaitMs);
    QCOMPARE(anchorActs(7, kViewer, 2), 1);
    QTRY_VERIFY_WITH_TIMEOUT(request()->isVisible(), kWaitMs);
    QVERIFY(!request()->invited());
    QVERIFY(request()->text().endsWith(kRequestText));
    auto* combo = request()->findChild<vGiftComboBox*>(QStringLiteral("comboBox_camera"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Cam B")));
    request()->findChild<QPushButton*>(QStringLiteral("pushButton_save"))->click();
    QVERIFY(request()->isHidden());
    QVERIFY(pushStream.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(onTheMic(2), kWaitMs);
    QCOMPARE(live->connectMicCameraId, QStringLiteral("camB"));
    QCOMPARE(viewerActions(server()), (QStringList { QStringLiteral("3 2"), QStringLiteral("1 2") }));
    QCOMPARE(serverMicList(server()), QStringList { QStringLiteral("10001 2") });
}

void TstViewerRoad::answersToTheAnchor_data()
{
    QTest::addColumn<int>("anchorType");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<QString>("viewerAction");
    QTest::addColumn<bool>("onMic");
    QTest::newRow("acceptance refused") << 7 << false << "5 1" << false;
    QTest::newRow("invitation refused") << 8 << false << "6 1" << false;
    QTest::newRow("invitation agreed") << 8 << true << "1 1" << true;
}

// The anchor accepts an application (7) or invites (8); the viewer's answer
// goes to the server and is followed there.
void TstViewerRoad::answersToTheAnchor()
{
    QFETCH(int, anchorType);
    QFETCH(bool, agree);
    QFETCH(QString, viewerAction);
    QFETCH(bool, onMic);
    VLiveMgr* live = VLiveMgr::getInstance();
    if (anchorType == 7) {
        applyThroughTheChooser("pushButton_voice");
        QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 1, kWaitMs);
    }
    QCOMPARE(anchorActs(anchorType, kViewer, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(request()->isVisible(), kWaitMs);
    QCOMPARE(request()->invited(), anchorType == 8);
    QCOMPARE(request()->anchorId(), kAnchor);
    QVERIFY(request()->findChild<vGiftComboBox*>(QStringLiteral("comboBox_camera"))->isHidden());
    request()
        ->findChild<QPushButton*>(agree ? QStringLiteral("pushButton_save") : QStringLiteral("pushButton_cancel"))
        ->click();
    QVERIFY(request()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(viewerActions(server()).contains(viewerAction), kWaitMs);
    if (onMic) {
        QTRY_VERIFY_WITH_TIMEOUT(onTheMic(1), kWaitMs);
        QCOMPARE(serverMicList(server()), QStringList { QStringLiteral("10001 2") });
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(serverMicList(server()), QStringList(), kWaitMs);
        QVERIFY(live->micUserId.isEmpty());
    }
}

void TstViewerRoad::anchorEndsTheRoad_data()
{
    QTest::addColumn<bool>("onMic");
    QTest::addColumn<int>("anchorType");
    QTest::addColumn<QString>("text");
    QTest::newRow("removed from the queue") << false << 4 << "管理员将您的麦序移除";
    QTest::newRow("queue cleared") << false << 18 << "管理员将您的麦序移除";
    QTest::newRow("taken off the mic") << true << 2 << "管理员抱您下麦了";
    QTest::newRow("list cleared on the mic") << true << 18 << "管理员抱您下麦了";
}

// The anchor removes the applicant (4), takes the viewer off the mic (2)
// or clears the mic list (18): the dialog closes, the flags go back and the
// result line says why (the anchor is a user of the room: "管理员抱您下麦了").
void TstViewerRoad::anchorEndsTheRoad()
{
    QFETCH(bool, onMic);
    QFETCH(int, anchorType);
    QFETCH(QString, text);
    VLiveMgr* live = VLiveMgr::getInstance();
    applyThroughTheChooser("pushButton_voice");
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 1, kWaitMs);
    QCOMPARE(anchorActs(7, kViewer, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(request()->isVisible(), kWaitMs);
    QSignalSpy stopStream(live, &VLiveMgr::sigConnectMicStopStream);
    if (onMic) {
        request()->findChild<QPushButton*>(QStringLiteral("pushButton_save"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(onTheMic(1), kWaitMs);
    }
    QSignalSpy told(live, &VLiveMgr::sigAskMsgToConnetMic);
    QCOMPARE(anchorActs(anchorType, anchorType == 18 ? QString() : kViewer, 1), 1);
    QVERIFY(told.wait(kWaitMs));
    QCOMPARE(told.last().at(0).toString(), text);
    QTRY_COMPARE_WITH_TIMEOUT(resultLine()->text(), text, kWaitMs);
    QCOMPARE(live->ownMicPosition, 0);
    QVERIFY(live->micUserId.isEmpty());
    QVERIFY(request()->isHidden());
    QCOMPARE(stopStream.count(), onMic ? 1 : 0);
    // The avatars follow the mic list asked after the change.
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->findChild<VConnMicUserAvatars*>()->micUserId().isEmpty(), kWaitMs);
    QCOMPARE(serverMicList(server()), QStringList());
    // The confirmation dialog was closed without an answer.
    QVERIFY(!viewerActions(server()).contains(QStringLiteral("5 1")));
}

// While the room only plays back a video, an invitation is declined (6)
// without a dialog and an acceptance is not shown.
void TstViewerRoad::playbackDeclinesAnInvitation()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    applyThroughTheChooser("pushButton_voice");
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 1, kWaitMs);
    live->playback = true;
    QSignalSpy confirm(live, &VLiveMgr::sigConfirmRequestConnectMic);
    QCOMPARE(anchorActs(7, kViewer, 1), 1);
    QCOMPARE(anchorActs(8, kViewer, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(viewerActions(server()).contains(QStringLiteral("6 1")), kWaitMs);
    QCOMPARE(confirm.count(), 0);
    QVERIFY(request()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(serverMicList(server()), QStringList(), kWaitMs);
    live->playback = false;
}

CV_WEBENGINE_TEST_MAIN(TstViewerRoad)
#include "tst_viewerroad.moc"
