// The room window's PK and prank members against the in-process local server
// and the local audio/video engine.

#include "AnnualPkInfo.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvSolidFrame.h"
#include "ITRTCCloud.h"
#include "ITRTCVideoRenderCallback.h"
#include "kxTRTCController.h"
#include "LiveRoomTestSupport.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "PanelTestWindows.h"
#include "PromiseOutcome.h"
#include "stTRTCLoginInfo.h"
#include "TRTCTypeDef.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevPkCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "ViewerPanelStart.h"
#include "ViewerSessionReset.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VNewPrankMenuWidget.h"
#include "VNewPrankShowItem.h"
#include "vPeakPkTalentMenu.h"
#include "VPkMoveItem.h"
#include "VpkScheduleWidget.h"
#include "VRoomPk.h"
#include "VTrtcSimulator.h"
#include "VUserMicListWidget.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Counts the hide events of a widget.
struct HideCounter : QObject
{
    explicit HideCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
    int count = 0;
};

constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kFightRoom = QStringLiteral("880003");

void setRoomId(const QString& roomId)
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
}

} // namespace

class TstRoomPkWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startAndCloseThePkLayout();
    void timedOutCheckClosesOnlyAfterThePunishment();
    void annualPkTimer_data();
    void annualPkTimer();
    void annualPkReplyOfALeftRoomDropped();
    void crossRoomResultsOfTheEngine();
    void prankMenuFromTheServersList();
    void prankOrderPostsItsLineOnce();
    void peakPkChoicesFromTheServer();

private:
    VDevServer& server() { return m_fixture->server(); }
    VLivePanel& shownPanel();
    // The viewer logged in with a window of its own; kept across the
    // functions while they pass.
    void startSession();
    void endSession();
    // Puts back what the last function changed.
    void resetSession();
    bool leaveEngineRoom();

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    bool m_up = false;
    SessionRoomFields m_freshRoom;
    stFightData m_freshFight;
    QString m_freshRoomId;
    QString m_freshViewerRoom;
};

void TstRoomPkWindow::init()
{
    // The first PK layout of a window: no peer frame has come to it yet.
    if (runningOneOf({ "startAndCloseThePkLayout" }))
        m_up = false;
    if (!m_up) {
        endSession();
        startSession();
        if (QTest::currentTestFailed())
            return;
    }
    server().clearRequests();
}

void TstRoomPkWindow::cleanup()
{
    // timedOutCheckClosesOnlyAfterThePunishment: its held fight-data answers
    // come after it has ended.
    if (!m_up || QTest::currentTestFailed() || runningOneOf({ "timedOutCheckClosesOnlyAfterThePunishment" })) {
        endSession();
        return;
    }
    resetSession();
}

void TstRoomPkWindow::initTestCase()
{
    VLiveMgr::install();
}

void TstRoomPkWindow::cleanupTestCase()
{
    endSession();
}

void TstRoomPkWindow::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    QVERIFY(settleCommands(kWaitMs));
    m_freshRoom = SessionRoomFields::take();
    m_freshFight = VLiveMgr::getInstance()->fightData;
    m_freshRoomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    m_freshViewerRoom = server().accounts().roomOfUser(kViewer);
    QVERIFY(!kxTRTCController::getInstance()->isInRoom());
    m_up = true;
}

void TstRoomPkWindow::endSession()
{
    m_up = false;
    if (!m_fixture)
        return;
    VDevPkCommands::setSlowFightData(server(), false);
    takeBoxTexts();
    m_panel.reset();
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    destroyTRTCShareInstance();
}

// The engine leaves the peer's room and its own.
bool TstRoomPkWindow::leaveEngineRoom()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    if (!trtc->isInRoom())
        return true;
    QSignalSpy exited(trtc, &kxTRTCController::sigExitSDKRoomSuc);
    trtc->disconnectOtherSDKRoom();
    trtc->exitSDKRoom();
    return QTest::qWaitFor([&exited] { return !exited.isEmpty(); }, kWaitMs) && VTrtcSimulator::sync()
        && !trtc->isInRoom();
}

void TstRoomPkWindow::resetSession()
{
    m_up = false;
    VDevPkCommands::setSlowFightData(server(), false);
    // Replies still on their way would land in the next function.
    if (!settleCommands(kWaitMs) || !leaveEngineRoom()) {
        qWarning() << "commands or engine not settled at cleanup";
        endSession();
        return;
    }
    takeBoxTexts();
    VRoomPk& pk = m_panel->roomPk();
    pk.closeAllPkWidgets();
    pk.closePkOfRoom();
    pk.resetPkMoveItem();
    if (VNewPrankMenuWidget* menu = pk.prankMenu())
        menu->close();
    if (vPeakPkTalentMenu* menu = pk.peakPkTalentMenu())
        menu->hide();
    VLiveMgr::getInstance()->fightData = m_freshFight;
    setRoomId(m_freshRoomId);
    server().accounts().setUserRoom(kViewer, m_freshViewerRoom);
    m_freshRoom.restore();
    m_up = true;
}

VLivePanel& TstRoomPkWindow::shownPanel()
{
    return showTestPanel(*m_panel);
}

// The start splits the video area and empties the mic lists; the close
// gives the main video its width back.
void TstRoomPkWindow::startAndCloseThePkLayout()
{
    VLivePanel& panel = shownPanel();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = true;
    QWidget* cam = panel.findChild<QWidget*>(QStringLiteral("widget_cameraContainer"));
    auto* main = panel.findChild<VideoRender*>(QStringLiteral("widget_camera"));
    auto* sub = panel.findChild<VideoRender*>(QStringLiteral("widget_subRender0"));
    QWidget* loading = panel.findChild<QWidget*>(QStringLiteral("widget_cameraLoading"));
    QSignalSpy started(live, &VLiveMgr::sigStartPKVideo);
    QSignalSpy ended(live, &VLiveMgr::sigEndPKVideo);
    const QList<VUserMicListWidget*> micLists { panel.findChild<VUserMicListWidget*>(QStringLiteral("widget_micList")),
                                                panel.findChild<VUserMicListWidget*>(
                                                    QStringLiteral("widget_micList_2nd")) };
    for (VUserMicListWidget* micList : micLists)
        micList->micButton()->setText(QStringLiteral("连麦申请(2)"));
    panel.sltSetPanelStatusInStartPk();
    QCOMPARE(started.count(), 1);
    QVERIFY(panel.pkVideoShown());
    QVERIFY(live->isInPkVideo);
    for (VUserMicListWidget* micList : micLists)
        QCOMPARE(micList->micButton()->text(), QStringLiteral("连麦申请(0)"));
    const int half = cam->width() / 2;
    QCOMPARE(main->width(), half);
    QCOMPARE(sub->geometry().topLeft(), QPoint(half, 0));
    // No peer frame yet: the loading overlay covers the peer's half.
    QVERIFY(loading->isVisible());
    QCOMPARE(loading->pos(), QPoint(half, 0));
    // Both anchors' frames, as the engine's thread hands them: one per half.
    main->startRender(QStringLiteral("10002"));
    // The peer's stream goes onto the sub render, which hides the overlay.
    panel.sltSDKRemoteAvailable(QStringLiteral("10009"), true);
    QCOMPARE(sub->userId(), QStringLiteral("10009"));
    QVERIFY(sub->isVisible() && loading->isHidden());
    std::unique_ptr<QThread> engine(QThread::create([&panel] {
        CvSolidFrame own(64, 36, qRgb(40, 120, 220));
        CvSolidFrame peer(64, 36, qRgb(220, 60, 70));
        panel.onRenderVideoFrame("10002", liteav::TRTCVideoStreamTypeBig, &own.frame);
        panel.onRenderVideoFrame("10009", liteav::TRTCVideoStreamTypeBig, &peer.frame);
    }));
    engine->start();
    engine->wait();
    QTRY_VERIFY(main->receivedFrames() > 0 && sub->receivedFrames() > 0);
    const QImage shot = cam->grab().toImage();
    const QPoint ownCentre(half / 2, main->height() / 2);
    QCOMPARE(QColor(shot.pixel(ownCentre)).rgb() & 0xffffff, qRgb(40, 120, 220) & 0xffffff);
    QCOMPARE(QColor(shot.pixel(ownCentre + QPoint(half, 0))).rgb() & 0xffffff, qRgb(220, 60, 70) & 0xffffff);
    if (!qEnvironmentVariableIsEmpty("CV_BINARY_DIR"))
        panel.grab().save(QDir(qEnvironmentVariable("CV_BINARY_DIR")).filePath(QStringLiteral("livepanel-pk.png")));

    // A second start keeps the layout.
    panel.sltSetPanelStatusInStartPk();
    QCOMPARE(started.count(), 2);
    QVERIFY(panel.pkVideoShown());

    panel.roomPk().resumePkOfRoom();
    panel.sltSetPanelStatusInClosePk(false);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!panel.pkVideoShown());
    QVERIFY(!live->isInPkVideo);
    QVERIFY(!panel.roomPk().pkCheckTimer()->isActive());
    QCOMPARE(main->width(), cam->width());
    QCOMPARE(main->maximumWidth(), QWIDGETSIZE_MAX);
    QVERIFY(sub->isHidden());
    QVERIFY(loading->isHidden());
}

// A check whose fight data comes after its time-out closes the PK only when
// the punishment is over.
void TstRoomPkWindow::timedOutCheckClosesOnlyAfterThePunishment()
{
    VLivePanel& panel = shownPanel();
    VLiveMgr* live = VLiveMgr::getInstance();
    setRoomId(kFightRoom);
    VDevPkCommands::setSlowFightData(server(), true);
    QSignalSpy closed(live, &VLiveMgr::sigClosepkAllWidget);
    CvLogCapture log;
    panel.sltPkCheck();
    // Answered after the check's time-out (the server holds each answer as long).
    const auto marker = trackVoid(live->getLiveRoomFightData(kFightRoom, false));
    QTRY_VERIFY_WITH_TIMEOUT(marker->settled, kWaitMs);
    QCOMPARE(closed.count(), 0);
    QVERIFY(!log.joined().contains(QStringLiteral("sltPkCheck getLiveRoomFightData elapsed:")));
    // Each request leaves the fight state unknown until its answer.
    QVERIFY(live->fightData.state != 0);

    panel.roomPk().pkSchedule()->startPunishment(0, 1);
    panel.sltPkCheck();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QVERIFY(!log.joined().contains(QStringLiteral("sltPkCheck getLiveRoomFightData elapsed:")));
    QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.getLiveRoomFightData")).size(), 3);
}

void TstRoomPkWindow::annualPkTimer_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("standing");
    QTest::newRow("union PK") << "880002" << true << 5000 << "暂时持平";
    QTest::newRow("annual PK") << "880003" << true << 60000 << "领先1.20w";
    QTest::newRow("no PK") << "880001" << false << 0 << "";
}

void TstRoomPkWindow::annualPkTimer()
{
    QFETCH(QString, roomId);
    QFETCH(bool, running);
    QFETCH(int, interval);
    QFETCH(QString, standing);
    VLivePanel& panel = shownPanel();
    QTimer* timer = panel.roomPk().pkMoveTimer();
    timer->start(1234);
    setRoomId(roomId);
    auto* item = panel.findChild<VPkMoveItem*>();
    // A standing no reply gives: it stays until the reply sets the item's.
    AnnualPkInfo unset;
    unset.highScoreRate = QStringLiteral("unset");
    item->setPkInfo(unset);
    panel.requestAnnualPkInfos();
    QTRY_VERIFY_WITH_TIMEOUT(item->pkInfo().highScoreRate != unset.highScoreRate, kWaitMs);
    QCOMPARE(timer->isActive(), running);
    if (running)
        QCOMPARE(timer->interval(), interval);
    QCOMPARE(item->isVisibleTo(item->parentWidget()), running);
    if (running)
        QCOMPARE(item->standingText(), standing);
    QCOMPARE(server().requests(QStringLiteral("ActivityCmd.getAnnualPKInfos")).size(), 1);
    // No room: nothing is asked.
    setRoomId(QStringLiteral("  "));
    panel.sltTimeoutPkItem();
    QVERIFY(drainLiveCommands());
    QCOMPARE(server().requests(QStringLiteral("ActivityCmd.getAnnualPKInfos")).size(), 1);
}

// The standing asked for in a room left before the answer is not shown there.
void TstRoomPkWindow::annualPkReplyOfALeftRoomDropped()
{
    VLivePanel& panel = shownPanel();
    QTimer* timer = panel.roomPk().pkMoveTimer();
    auto* item = panel.findChild<VPkMoveItem*>();
    // Shown with a standing no reply gives: the left room's reply (no PK)
    // would hide it before the new room's shows it again.
    AnnualPkInfo unset;
    unset.isInPK = true;
    unset.highScoreRate = QStringLiteral("unset");
    item->setPkInfo(unset);
    QVERIFY(item->isVisible());
    HideCounter hides(item);
    setRoomId(QStringLiteral("880001"));
    CvLogCapture log;
    panel.sltTimeoutPkItem();
    setRoomId(kFightRoom);
    panel.sltTimeoutPkItem();
    QTRY_VERIFY_WITH_TIMEOUT(item->pkInfo().highScoreRate != unset.highScoreRate, kWaitMs);
    QVERIFY(drainLiveCommands());
    QCOMPARE(hides.count, 0);
    // Dropped without a line of its own.
    QVERIFY2(!log.joined().contains(QStringLiteral("sltTimeoutPkItem")), qPrintable(log.joined()));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60000);
    QVERIFY(panel.findChild<VPkMoveItem*>()->pkInfo().isInPK);
}

// The engine joins the peer's room (the peer anchor becomes a second remote
// user) or refuses; only a refusal ends the PK, once per accepted PK.
void TstRoomPkWindow::crossRoomResultsOfTheEngine()
{
    VLivePanel& panel = shownPanel();
    QVERIFY(enterEngineRoom(kViewer, 880001, kWaitMs));
    kxTRTCController* trtc = kxTRTCController::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy results(trtc, &kxTRTCController::sigConnectOtherRoom);
    QSignalSpy closed(live, &VLiveMgr::sigClosepkAllWidget);
    QSignalSpy remotes(trtc, &kxTRTCController::sigRemoteVideoAvailable);
    VRoomPk& pk = panel.roomPk();

    pk.acceptPkInvite(QStringLiteral("880009"), QStringLiteral("10009"));
    trtc->connectOtherSDKRoom(QStringLiteral("10009"), QStringLiteral("880009"));
    QVERIFY(results.wait(kWaitMs));
    QCOMPARE(results.last().at(1).toInt(), 0);
    QVERIFY(!pk.pkConnectPending());
    QCOMPARE(closed.count(), 0);
    QVERIFY(takeBoxTexts().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!remotes.isEmpty() && remotes.last().at(0).toString() == QLatin1String("10009"), kWaitMs);

    // A refusal after the first result is only logged.
    trtc->connectOtherSDKRoom(QStringLiteral("10009"), QStringLiteral("no room"));
    QVERIFY(results.wait(kWaitMs));
    QVERIFY(results.last().at(1).toInt() != 0);
    QCOMPARE(closed.count(), 0);

    // The next accepted PK whose connection fails ends the PK with the box.
    pk.acceptPkInvite(QStringLiteral("880008"), QStringLiteral("10008"));
    trtc->connectOtherSDKRoom(QStringLiteral("10008"), QStringLiteral("no room"));
    QVERIFY(results.wait(kWaitMs));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(takeBoxTexts(), QStringList { QStringLiteral("网络异常，请稍后重试") });
    QVERIFY(pk.pkPeerRoomId().isEmpty() || !panel.pkVideoShown());
}

// A viewer's prank button opens the menu of the room's anchor once the
// server's list arrived; a second opening replaces the first menu.
void TstRoomPkWindow::prankMenuFromTheServersList()
{
    VLivePanel& panel = shownPanel();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 1;
    live->inRoom = true;
    live->liveRoomId = QStringLiteral("10002");
    panel.sltPrankPanelPushButton();
    QTRY_VERIFY_WITH_TIMEOUT(panel.roomPk().prankMenu() && panel.roomPk().prankMenu()->isVisible(), kWaitMs);
    const QPointer<VNewPrankMenuWidget> first = panel.roomPk().prankMenu();
    QCOMPARE(first->targetId(), QStringLiteral("10002"));
    QVERIFY(!first->isPeer());
    panel.sltPrankPeer(QStringLiteral("10009"), false);
    QTRY_VERIFY_WITH_TIMEOUT(panel.roomPk().prankMenu() != first.data(), kWaitMs);
    QCOMPARE(panel.roomPk().prankMenu()->targetId(), QStringLiteral("10009"));
    QVERIFY(panel.roomPk().prankMenu()->isPeer());
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kWaitMs);
    QCOMPARE(server().requests(QStringLiteral("PrankCmd.getPrankList")).size(), 2);
    live->roomType = 0;
    live->inRoom = false;
}

// An order from the room's menu pays the prank's gift and puts the marked
// prank line into the room's IM group once; the menu closes.
void TstRoomPkWindow::prankOrderPostsItsLineOnce()
{
    VLivePanel& panel = shownPanel();
    const QString room = QStringLiteral("880001");
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    setRoomId(room);
    server().accounts().setUserRoom(kViewer, room);
    VDevWallet::setBalance(server(), kViewer, { 0, 25000 });
    QSignalSpy joined(&VImMgr::getInstance(), &VImClient::sigJoinGroup);
    QVERIFY(VImMgr::getInstance().joinGroup(room));
    QVERIFY(joined.wait(kWaitMs));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 1;
    live->inRoom = true;
    live->roomEntered = true;
    live->currentRoomId = room;
    live->liveRoomId = QStringLiteral("10002");
    panel.sltPrankPanelPushButton();
    QTRY_VERIFY_WITH_TIMEOUT(panel.roomPk().prankMenu() && panel.roomPk().prankMenu()->isVisible(), kWaitMs);
    VNewPrankMenuWidget* menu = panel.roomPk().prankMenu();
    QVERIFY2(!menu->tiles().isEmpty(), qPrintable(menu->targetId()));
    QWidget* tile = menu->tiles().first()->findChild<QWidget*>(QStringLiteral("widget_bg"));
    QVERIFY(tile);
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    menu->findChild<QPushButton*>(QStringLiteral("pushButton_send"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kWaitMs);
    const QString line = QStringLiteral("[/////整蛊消息/////]==*==唱一首歌");
    const auto marked = [this, &room, &line] {
        int count = 0;
        for (const QJsonValue& msg : server().im().roomLines(room))
            count += QString::fromUtf8(QJsonDocument(msg.toObject()).toJson()).contains(line) ? 1 : 0;
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(marked(), 1, kWaitMs);
    QCOMPARE(server().requests(QStringLiteral("BagCmd.sendGiftNew")).size(), 1);
    live->roomType = 0;
    live->inRoom = false;
    live->roomEntered = false;
}

void TstRoomPkWindow::peakPkChoicesFromTheServer()
{
    VLivePanel& panel = shownPanel();
    panel.sltOpenPeakPkMenu(QString());
    vPeakPkTalentMenu* menu = panel.roomPk().peakPkTalentMenu();
    QVERIFY(menu);
    QSignalSpy loaded(menu, &vPeakPkTalentMenu::sigPrankInfoLoaded);
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(menu->choices(),
             (QStringList { QStringLiteral("唱一首歌"), QStringLiteral("学猫叫"), QStringLiteral("跳一段舞") }));
    QVERIFY(menu->isVisible());
    menu->hide();
}

CV_WEBENGINE_TEST_MAIN(TstRoomPkWindow)
#include "tst_roompk.moc"
