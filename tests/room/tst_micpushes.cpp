// The room window's pushes of two anchors' joined rooms and of multi-anchor
// rooms, sent by the in-process local server: the invitation steps, the
// room data and its seats, the invitation of a multi-anchor room, scores,
// the flower bomb and the game's result.
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "DrumFlowerResult.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "MicPushScripts.h"
#include "MultiMicGameInfo.h"
#include "MyMessageBox.h"
#include "SeatPendantInfo.h"
#include "VDevConnectMicBoxCommands.h"
#include "VDevServer.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatRandomMatching.h"
#include "vEvenWheatWaitResponseWidget.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "ViewerPanelStart.h"
#include "ViewerWindowKeep.h"
#include "VInstanceOwner.h"
#include "vJointVideoWidget.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vMicSeatOverlays.h"
#include "vMultiAnchorConnectMicBeatGameResultWidget.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiAnchorConnectMicStateWidget.h"
#include "vMultiAnchorMgr.h"
#include "vMultiMicBeatFlowersBombWidget.h"
#include "VRoomMultiMic.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Each wait ends as soon as its condition holds, so the full 30 seconds pass only when something
// expected does not arrive.
constexpr int kWaitMs = 30000;
// The home anchor: viewerOf shows this room in the functions below, kPeer is the other side of a
// connection, and kOther belongs to neither.
const QString kAnchor = QStringLiteral("10002");
const QString kPeer = QStringLiteral("10006");
const QString kOther = QStringLiteral("10008");
const QString kRoom = QStringLiteral("880003");
// sendSettled counts the captured log lines that equal this text as a whole, so a change to the
// logged line makes its wait run out.
const QString kSentinelLog = QStringLiteral("MultiConnectMicScoreChangeBroadcast");

// The first visible box among the top-level widgets, or null. Hidden boxes are passed over, as a
// closed one may still exist until it is deleted.
MyMessageBox* shownMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The placeholder tells a missing pendant or label from a label that is there but empty. The view
// itself must not be null.
QString pendantText(VideoRender* view, const char* label)
{
    auto* pendant = view->findChild<vMultiAnchorConnectMicCornerPendantWidget*>();
    auto* text = pendant ? pendant->findChild<QLabel*>(QLatin1String(label)) : nullptr;
    return text ? text->text() : QStringLiteral("<none>");
}

} // namespace

// One login and one window serve many test functions, because starting them is the slow part. init
// starts a session only when none was kept, the function sends its pushes and waits for them
// through sendSettled, and cleanup either puts the changed state back or ends the session. A
// function that changes new state must therefore also have it undone in resetSession, or the next
// function inherits it.
class TstMicPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void connectMicInvitation_data();
    void connectMicInvitation();
    void connectMicResumedAsksTheBox();
    void roomData_data();
    void roomData();
    void multiAnchorInvitation_data();
    void multiAnchorInvitation();
    void seatScores();
    void flowerBomb_data();
    void flowerBomb();
    void gameResultNamesAsText();
    void staleRoomDataDropped_data();
    void staleRoomDataDropped();
    void multiAnchorScriptPlays();
    void connectMicScriptPlays();

private:
    // Usable only between startSession and endSession, since it reads through m_fixture, which is
    // empty outside them.
    VDevServer& server() { return m_fixture->server(); }
    // The push, then a sentinel push handled after it.
    bool sendSettled(const QString& name, const QVariantMap& fields);
    void viewerOf(const QString& anchorId, bool inRoom);
    QList<VideoRender*> seatViews() const;
    // The viewer logged in with its window, its room's pushes connected; kept
    // across functions while they pass.
    void startSession();
    void endSession();
    // Puts back what the last function changed; false when it cannot.
    bool resetSession();
    void endJoinedConnection();
    void resetMultiAnchor();

    // The flower bomb as the window made it.
    struct BombPlace
    {
        // A QPointer, so it turns null instead of dangling if the original parent is destroyed.
        QPointer<QWidget> parent;
        QPoint pos;
        int level = 0;
        QString userId;
        bool alignRight = false;
        QString countText;
    };

    // Declared before the panel, so that even plain member destruction, which runs in reverse
    // order, removes the window before the fixture that holds its server.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    std::unique_ptr<CvLogCapture> m_log;
    // True from a completed init for as long as the session can be kept. A failed start, a failed
    // function or an unsuccessful reset leaves it false, and the next init then starts anew.
    bool m_up = false;
    // The reply delays a function sets go through this object, so resetSession can undo them
    // without knowing which function set them.
    viewerkeep::ServerOverrides m_overrides;
    // From here down: the state right after a fresh start, read once by startSession and written
    // back by resetSession after each passed function.
    viewerkeep::RoomFields m_freshFields;
    viewerkeep::Settings m_freshConfig;
    QSet<QWidget*> m_freshWindows;
    QSet<QString> m_freshRemoteViews;
    BombPlace m_freshBomb;
    int m_freshBoomSeconds = 0;
};

// Runs before each function and before each of its data rows, so rows do not see each other's
// state either.
void TstMicPushes::init()
{
    // The flag is cleared first and set again only at the end. If the start fails in between, it
    // stays false and no later function takes the half-started session for a kept one.
    const bool kept = m_up;
    m_up = false;
    if (!kept) {
        // Removes whatever a start that failed midway has left; with nothing open it returns
        // early.
        endSession();
        startSession();
        // A failing QVERIFY returns only from startSession itself, so the failure has to be asked
        // for here.
        if (QTest::currentTestFailed())
            return;
    }
    // Drops the requests of the login and of earlier functions, so that a check for a request, or
    // for none, concerns this function alone.
    server().clearRequests();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    // A new capture each time, so a log check cannot be met by a line of an earlier function.
    m_log = std::make_unique<CvLogCapture>();
    m_up = true;
}

void TstMicPushes::cleanup()
{
    // The order of the conditions matters: resetSession uses the panel and the server, so it runs
    // only with a session up. A failed function may have stopped at any line, so its session is
    // ended and not reset.
    if (!m_up || QTest::currentTestFailed() || !resetSession())
        endSession();
    // After endSession the pointer is already empty, and resetting it again does nothing.
    m_log.reset();
}

void TstMicPushes::initTestCase()
{
    VLiveMgr::install();
}

void TstMicPushes::cleanupTestCase()
{
    // A last function that passed leaves its session up, so it is ended here.
    endSession();
}

// On a failed QVERIFY the function returns midway with m_fixture already set, which is what lets
// endSession clear up the rest.
void TstMicPushes::startSession()
{
    registerMicSeatOverlays();
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    m_panel->connectRoomPushes();
    // The snapshots come after the room id is set and the pushes are connected, so that a reset
    // returns to this room and not to the state before it.
    m_freshFields = viewerkeep::RoomFields::read();
    // The two settings the functions overwrite: viewerOf sets the user id, staleRoomDataDropped
    // the room id.
    m_freshConfig = viewerkeep::Settings::read({ QStringLiteral("userId"), QStringLiteral("roomId") });
    m_freshWindows = viewerkeep::shownTopLevels();
    m_freshRemoteViews = kxTRTCController::getInstance()->remoteViewUsers();
    VRoomMultiMic* part = m_panel->multiMic();
    vMultiMicBeatFlowersBombWidget* bomb = part->flowersBomb();
    // The window places the bomb on a seat view when a bomb push comes, so its parent and position
    // are kept along with its values.
    m_freshBomb = { bomb->parentWidget(), bomb->pos(),        bomb->bombLevel(),
                    bomb->userId(),       bomb->alignRight(), bomb->countText() };
    m_freshBoomSeconds = part->boomSeconds();
}

// Copes with a session that is complete, half started or absent, because init, cleanup and
// cleanupTestCase call it without knowing which it is.
void TstMicPushes::endSession()
{
    m_up = false;
    // The server is about to stop, so its changed delays are dropped here and not put back.
    m_overrides.forget();
    m_log.reset();
    if (!m_fixture)
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    // The viewer is taken out of the room before the window goes, so that tearing the window down
    // finds no room open.
    live->currentRoomId.clear();
    live->liveRoomId.clear();
    live->inRoom = false;
    // The window goes while its server still runs, then the other windows, then the server. The
    // fixture is last because stopServer is called through it.
    m_panel.reset();
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// False tells cleanup to end the session instead of keeping it. The delays are judged before they
// are restored: the 600000 ms set by multiAnchorInvitation is far beyond the 30000 ms wait, while
// the 1500 ms of staleRoomDataDropped fits within it.
bool TstMicPushes::resetSession()
{
    // A reply held back by a long delay would land in a later function.
    if (m_overrides.holdsReplies(server(), kWaitMs))
        return false;
    m_overrides.restore(server());
    // Waited for before any state is put back, since a reply arriving later could fill the record
    // that resetMultiAnchor has just emptied.
    if (!viewerkeep::clientRequestsSettled(kWaitMs)) {
        qWarning() << "requests still open after the function";
        return false;
    }
    // The room's box set on the server stays: only a resumed connection asks for it.
    endJoinedConnection();
    // Both resets hand pushes to the window and so need the room fields and the live window; the
    // fields and settings are written back only after them.
    resetMultiAnchor();
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // The set difference leaves the views that were there at the start alone and closes those
    // opened since.
    for (const QString& userId : trtc->remoteViewUsers() - m_freshRemoteViews)
        trtc->closeRemoteCamera(userId);
    closeShownWindows(m_freshWindows);
    // Written this late because endJoinedConnection changes the room fields itself through
    // viewerOf.
    m_freshFields.write();
    // Also undoes a viewerOf with inRoom false, which makes the anchor's id the user's own.
    m_freshConfig.write();
    return true;
}

// The joined connection over, through the window's own end of one; the
// invitation views it opened closed.
void TstMicPushes::endJoinedConnection()
{
    // As the rows of connectMicInvitation_data show, an invitation push has no effect for two
    // other rooms and none in playback. The shown room must be one of the pair and playback off,
    // or push 7 would end nothing.
    viewerOf(kAnchor, true);
    VLiveMgr::getInstance()->playback = false;
    if (!viewerkeep::dispatchPush(*m_panel, kMicInvitePush, micInvite(kAnchor, kPeer, 7)))
        qWarning() << "joined connection not ended";
    VRoomMultiMic* part = m_panel->multiMic();
    // An accepted connection leaves a hide countdown running. The timers are stopped before the
    // views are hidden, so that none fires during a later function.
    part->evenWheatWaitResponse()->stopTimer();
    part->evenWheatWaitResponse()->hide();
    part->evenWheatRandomMatching()->stopTimer();
    part->evenWheatRandomMatching()->hide();
}

// The manager idle with an empty record, its lines and bomb due again; the
// part's layout clean, the bomb and the seats as the window made them.
void TstMicPushes::resetMultiAnchor()
{
    VRoomMultiMic* part = m_panel->multiMic();
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    part->clearMultiMic();
    // The reset leaves the layout waiting for room data; an empty record
    // while active takes that wait away again.
    manager->setState(3);
    if (!viewerkeep::dispatchPush(*m_panel, kMultiDataPush, {}))
        qWarning() << "multi-anchor layout not settled";
    // Back to idle only after the push above has been handled.
    manager->setState(0);
    manager->updateSeats(MultiMicRoomInfo(), false);
    manager->setBoomState(MultiMicBoomInfo());
    // Without this, a row that expects one chat line could find it already spent by an earlier
    // row.
    manager->resetPubChatFlags();
    part->setBoomSeconds(m_freshBoomSeconds);
    part->beatGameResult()->setResult(DrumFlowerResult());
    vMultiMicBeatFlowersBombWidget* bomb = part->flowersBomb();
    // The parent comes first: setParent moves a widget to the origin of its new parent and hides
    // it, so a position set earlier would be lost.
    bomb->setParent(m_freshBomb.parent);
    bomb->move(m_freshBomb.pos);
    bomb->setBombLevel(m_freshBomb.level);
    bomb->setUserId(m_freshBomb.userId);
    bomb->setAlignRight(m_freshBomb.alignRight);
    bomb->setCountText(m_freshBomb.countText);
    // The progress and the visibility are not part of the snapshot; an unused bomb has neither
    // showing.
    bomb->setProgressVisible(false);
    bomb->hide();
    // No seat taken: an empty user and pendant on every view.
    for (VideoRender* view : seatViews()) {
        view->clearRender();
        view->setSeatInfo(SeatPendantInfo());
        view->hideSeatOverlays();
    }
}

bool TstMicPushes::sendSettled(const QString& name, const QVariantMap& fields)
{
    // The count is of whole lines equal to the text, not of lines that contain it, hence the
    // split.
    const auto sentinels = [this] { return m_log->joined().split(QLatin1Char('\n')).count(kSentinelLog); };
    // Taken before sending, since one function may settle several pushes: seatScores calls this
    // five times, and sentinels of the earlier calls must not end the wait.
    const int before = sentinels();
    // The sentinel is a score change for a user without a seat, so it alters no pendant but still
    // writes its log line. False means a push could not be sent or the line did not come in time.
    if (!server().sendPush(QString(), name, fields)
        || !server().sendPush(QString(), kMultiScorePush, { { "userId", "nobody" }, { "type", 1 } }))
        return false;
    return QTest::qWaitFor([&] { return sentinels() > before; }, kWaitMs);
}

// The room of anchorId is shown; inRoom false: the user is that anchor.
void TstMicPushes::viewerOf(const QString& anchorId, bool inRoom)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = inRoom;
    // The two room ids start out equal. Functions that look at a guest's room change currentRoomId
    // alone afterwards.
    live->liveRoomId = anchorId;
    live->currentRoomId = anchorId;
    // The user is the anchor when the configured id equals the room's. A later call with inRoom
    // true does not put the former id back; resetSession does.
    if (!inRoom)
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), anchorId);
}

// The order is that of the views, not of the seat data: in staleRoomDataDropped the home anchor is
// entry 1 of micInfos but sits on view 0, the main video.
QList<VideoRender*> TstMicPushes::seatViews() const
{
    QList<VideoRender*> views;
    for (VideoRender* view : vMultiAnchorMgr::instance()->seatViews())
        views << view;
    return views;
}

// The shown room is kAnchor's in each row, so the order of the two ids given to micInvite picks
// the side: kAnchor first makes it the inviter's room, second the invitee's.
void TstMicPushes::connectMicInvitation_data()
{
    QTest::addColumn<QVariantMap>("push");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("playback");
    // Counts of: matching, matching answer, waiting view, waiting answer,
    // widgets closed, video ended, PK closed; then the waiting view's answer.
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("messageBox");
    // A text the log has to contain. Empty means that no text is looked for, not that the log
    // stays empty.
    QTest::addColumn<QString>("log");

    QTest::newRow("0, random, invitee room: matching on the other side")
        << micInvite(kPeer, kAnchor, 0, true) << true << false << QList<int> { 1, 0, 0, 0, 0, 0, 0 } << false << false
        << "LiveResult.InviteConnectMicBroadcast";
    QTest::newRow("0, inviter room: the waiting view")
        << micInvite(kAnchor, kPeer, 0) << true << false << QList<int> { 0, 0, 1, 0, 0, 0, 0 } << false << false << "";
    QTest::newRow("0 of two other rooms: nothing after the log line")
        << micInvite(kPeer, kOther, 0) << true << false << QList<int> { 0, 0, 0, 0, 0, 0, 0 } << false << false
        << ",inviterId:10006,";
    // The empty log column checks nothing here; connectMicInvitation looks for the absence of the
    // line itself when playback is set.
    QTest::newRow("0 in playback: not even the log line") << micInvite(kAnchor, kPeer, 0, true) << true << true
                                                          << QList<int> { 0, 0, 0, 0, 0, 0, 0 } << false << false << "";
    QTest::newRow("1, cancelled: closed and ended")
        << micInvite(kAnchor, kPeer, 1) << true << false << QList<int> { 0, 0, 0, 0, 1, 1, 0 } << false << false
        << "InviteConnectMic cancel";
    // No invitation comes before this push, yet the waiting view is expected as well as its
    // answer, so a viewer who entered late still sees the connection.
    QTest::newRow("2, accepted: the bar, then answer 3 and the hide countdown")
        << micInvite(kAnchor, kPeer, 2) << true << false << QList<int> { 0, 0, 1, 1, 0, 0, 0 } << true << false << "";
    QTest::newRow("2, random, accepted: the matching answer")
        << micInvite(kPeer, kAnchor, 2, true) << true << false << QList<int> { 0, 1, 0, 0, 0, 0, 0 } << true << false
        << "";
    // Read by place, the counts are: waiting view 1, its answer 1, widgets closed 1, video ended
    // 1, and no PK closed.
    QTest::newRow("3, refused: both log lines, all closed")
        << micInvite(kAnchor, kPeer, 3) << true << false << QList<int> { 0, 0, 1, 1, 1, 1, 0 } << false << false
        << "InviteActionBroadcast refuse";
    QTest::newRow("4: nothing") << micInvite(kAnchor, kPeer, 4) << true << false << QList<int> { 0, 0, 0, 0, 0, 0, 0 }
                                << false << false << "";
    // The log line names the fields the push has, in their order.
    QVariantMap sparse = micInvite(kAnchor, kPeer, 4);
    for (const char* absent : { "duration", "isRandom", "inviteeHeadUrl", "waitFightDuration" })
        sparse.remove(QLatin1String(absent));
    // A QVariantMap sorts its keys, so inviteeId comes before inviterId in it, while the log line
    // has inviterId first: its order cannot come from the map. The line break at the end of the
    // expected text shows that nothing follows the type.
    QTest::newRow("4 with fields absent: the log names those present")
        << sparse << true << false << QList<int> { 0, 0, 0, 0, 0, 0, 0 } << false << false
        << "LiveResult.InviteConnectMicBroadcast,inviterId:10002,inviterName:主播10002,inviterHeadUrl:/head/10002.png,"
           "inviteeId:10006,inviteeName:主播10006,type:4\n";
    QTest::newRow("7, over: closed and ended")
        << micInvite(kAnchor, kPeer, 7) << true << false << QList<int> { 0, 0, 0, 0, 1, 1, 0 } << false << false << "";
    QTest::newRow("9 for a viewer: PK closed, no box")
        << micInvite(kAnchor, kPeer, 9) << true << false << QList<int> { 0, 0, 0, 0, 0, 0, 1 } << false << false
        << "type = 9:网络问题导致PK断开";
    // Same push as the row above; only inRoom differs, which makes the user the anchor, and the
    // anchor alone gets the message box.
    QTest::newRow("9 for the anchor: the box too")
        << micInvite(kAnchor, kPeer, 9) << false << false << QList<int> { 0, 0, 0, 0, 0, 0, 1 } << false << true << "";
}

void TstMicPushes::connectMicInvitation()
{
    QFETCH(QVariantMap, push);
    QFETCH(bool, inRoom);
    QFETCH(bool, playback);
    QFETCH(QList<int>, counts);
    QFETCH(bool, active);
    QFETCH(bool, messageBox);
    QFETCH(QString, log);
    viewerOf(kAnchor, inRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->playback = playback;
    // The spies are in place before the push is sent, as they record only what is emitted after
    // their creation.
    QSignalSpy matching(live, &VLiveMgr::sigEvenWheatShowRandomMatchingWidgetForAudience);
    QSignalSpy matchingAnswer(live, &VLiveMgr::sigEvenWheatShowRandomMatchingResponseForAudience);
    QSignalSpy waiting(live, &VLiveMgr::sigEvenWheatShowWaitResponseWidgetForAudience);
    QSignalSpy answer(live, &VLiveMgr::sigEvenWheatChangeWaitResponseWidgetForAudience);
    QSignalSpy closed(live, &VLiveMgr::sigCloseEvenWheatAllWidget);
    QSignalSpy ended(live, &VLiveMgr::sigEndEvenWheatVideo);
    QSignalSpy pkClosed(live, &VLiveMgr::sigClosepkAllWidget);
    VRoomMultiMic* part = m_panel->multiMic();
    // Waiting for the push to be handled matters most for the zeros: that a signal was not emitted
    // can be checked only once its push is done with.
    QVERIFY(sendSettled(kMicInvitePush, push));
    live->playback = false;
    // The same order as the counts column. The casts keep the braces free of a narrowing
    // conversion where count() returns a type wider than int.
    const QList<int> got { int(matching.count()), int(matchingAnswer.count()), int(waiting.count()),
                           int(answer.count()),   int(closed.count()),         int(ended.count()),
                           int(pkClosed.count()) };
    QCOMPARE(got, counts);
    if (!matching.isEmpty()) {
        QCOMPARE(matching.first().at(1).toBool(), false);
        // True when the other side sent the invitation: in the random row kPeer invites, so the
        // anchor's room is told that it is the invited one.
        QCOMPARE(matching.first().at(2).toBool(), push.value("inviterId") != kAnchor);
    }
    if (!waiting.isEmpty())
        QCOMPARE(waiting.first().at(2).value<VFightInvite>().inviterName, push.value("inviterName").toString());
    // The waiting view is given the inviter's name, its answer the invitee's, so the two checks
    // read different fields of the push.
    if (!answer.isEmpty())
        QCOMPARE(answer.first().at(1).value<VFightInvite>().inviteeName, push.value("inviteeName").toString());
    QCOMPARE(part->evenWheatActive(), active);
    if (active) {
        // isVisibleTo asks whether the bar would show if the panel did, so the result does not
        // depend on the panel's own visibility.
        QVERIFY(part->evenWheatActionBar()->isVisibleTo(m_panel.get()));
        QCOMPARE(part->evenWheatActionBar()->peerAnchorId(), kPeer);
        QCOMPARE(part->evenWheatActionBar()->peerLiveGroupId(), QStringLiteral("LP") + kPeer);
        // This is the inviter's id on either side: 10002 when the home anchor invited, 10006 in
        // the random row. The bar's peer above is kPeer in both.
        QCOMPARE(part->evenWheatPeerRoomId(), push.value("inviterId").toString());
    }
    // Closing must also drop the box time, or the box's watch would outlive its connection.
    if (closed.count())
        QVERIFY(!part->evenWheatBoxTime().isValid());
    // Checks the absence too, which works because resetSession closes the windows an earlier row
    // opened.
    QCOMPARE(shownMessageBox() != nullptr, messageBox);
    if (messageBox)
        QCOMPARE(shownMessageBox()->text(), QStringLiteral("对方网络出差，请稍后再试"));
    const QString lines = m_log->joined();
    if (!log.isEmpty())
        QVERIFY2(lines.contains(log), qPrintable(lines));
    if (playback)
        QVERIFY(!lines.contains(QStringLiteral("LiveResult.InviteConnectMicBroadcast")));
    // The log column holds one text only, so the second line of a refusal is checked here.
    if (log == QLatin1String("InviteActionBroadcast refuse"))
        QVERIFY(lines.contains(QStringLiteral("InviteConnectMicBroadcast refuse")));
}

// A resumed connection asks the room's box again and starts its watch; the
// box the server names keeps the connection's bars.
void TstMicPushes::connectMicResumedAsksTheBox()
{
    viewerOf(kAnchor, true);
    // The box is set before the push, since the push makes the window ask for it and the reply
    // must already name it.
    VDevConnectMicBoxCommands::setBox(server(), kRoom, joinedBox(kAnchor, kPeer));
    server().clearRequests();
    QVERIFY(sendSettled(kMicInvitePush, micInvite(kAnchor, kPeer, 5)));
    VRoomMultiMic* part = m_panel->multiMic();
    QVERIFY(part->evenWheatActive());
    // sendSettled shows only that the push was handled. The request it causes and the reply to
    // that take their own time, so both are waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("ActivityCmd.getConnectMicBoxInfo")).isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(part->evenWheatBoxTime().isValid(), kWaitMs);
    // Checked after the box time has become valid, because it is the reply that could have taken
    // the bar away.
    QVERIFY(part->evenWheatActionBar()->isVisibleTo(m_panel.get()));
}

void TstMicPushes::roomData_data()
{
    QTest::addColumn<int>("managerState");
    QTest::addColumn<QVariantMap>("push");
    QTest::addColumn<int>("lineKind"); // -1: no line
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<int>("barState"); // the state bar's game state, -1 unchanged

    // The second seat leaves out micSeq, boomState and the score on purpose, so that roomData can
    // check the defaults, and its name holds markup.
    const QVariantList seats { multiSeat(kAnchor, 1, 100),
                               QVariantMap { { "userId", kPeer }, { "userName", "<b>p</b>" } } };
    const auto push = [&](int state) {
        return QVariantMap { { "baseInfo", multiBase(kAnchor, state) }, { "micInfos", seats } };
    };
    // The first number is the manager's state, the one given to push the game's state in the base
    // info. The two are separate: only the manager's 0 makes this a case of asking for data.
    QTest::newRow("idle: the full data asked, seats not taken") << 0 << push(3) << -1 << false << -1;
    QTest::newRow("1: about to begin, the invite line") << 3 << push(1) << 0 << false << 1;
    QTest::newRow("2: started, the open line") << 3 << push(2) << 2 << false << -1;
    QTest::newRow("3: drum and flower running, the bomb asked once") << 3 << push(3) << -1 << true << 3;
    QTest::newRow("4: the result shown") << 3 << push(4) << -1 << false << 4;
    QTest::newRow("9: unknown state ignored") << 3 << push(9) << -1 << false << -1;
}

void TstMicPushes::roomData()
{
    QFETCH(int, managerState);
    QFETCH(QVariantMap, push);
    QFETCH(int, lineKind);
    QFETCH(bool, refresh);
    QFETCH(int, barState);
    viewerOf(kAnchor, true);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setState(managerState);
    QSignalSpy lines(manager, &vMultiAnchorMgr::sigMsgToPubChat);
    server().clearRequests();
    QVERIFY(sendSettled(kMultiDataPush, push));
    const QList<VDevRequest> asked = server().requests(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"));
    // An idle manager takes nothing from the push and asks the server instead, so the seat checks
    // below do not apply to this row.
    if (managerState == 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).isEmpty(),
                                 kWaitMs);
        QCOMPARE(lines.count(), 0);
        return;
    }
    // The seats of the push, read with their defaults.
    const QVector<MultiMicSeatInfo> seats = manager->micInfos();
    // Seat 0 gives its sequence 1 but no bomb state, seat 1 neither. The values -999 and -1 are
    // thus the reader's own for absent fields, and -999 cannot be mistaken for a real seat.
    QCOMPARE(seats.size(), 2);
    QCOMPARE(seats.at(0).micSeq, 1);
    QCOMPARE(seats.at(0).boomState, -1);
    QCOMPARE(seats.at(1).micSeq, -999);
    QCOMPARE(seats.at(1).boomState, -1);
    // The manager stays active whether the game's state in the push is 1, 2, 3, 4 or 9.
    QCOMPARE(manager->state(), 3);
    QCOMPARE(lines.count(), lineKind < 0 ? 0 : 1);
    if (lineKind == 0) {
        const QString text = lines.first().at(0).value<QJsonObject>().value(QStringLiteral("text")).toString();
        // The angle brackets around each value check that name, duration and game each fill a
        // whole element of the line's markup.
        QVERIFY2(text.contains(QStringLiteral(">主播10002<")) && text.contains(QStringLiteral(">9分钟<"))
                     && text.contains(QStringLiteral(">击鼓传花<")),
                 qPrintable(text));
    } else if (lineKind == 2) {
        QVERIFY(lines.first()
                    .at(0)
                    .value<QJsonObject>()
                    .value(QStringLiteral("text"))
                    .toString()
                    .contains(QStringLiteral("多人连麦现在开启")));
    }
    if (refresh) {
        QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).isEmpty(),
                                 kWaitMs);
        // The first running push clears this flag as it asks, which is why the same push sent
        // again below causes no request.
        QVERIFY(!manager->needBoomInfo());
        // A second running push asks no more.
        server().clearRequests();
        QVERIFY(sendSettled(kMultiDataPush, push));
        QVERIFY(server().requests(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).isEmpty());
    } else {
        QVERIFY(asked.isEmpty());
    }
    if (barState == 4)
        QVERIFY(!m_panel->multiMic()->flowersBomb()->isVisible());
    // The seat views: the home anchor on the main video, the names as text.
    const QList<VideoRender*> views = seatViews();
    // Verified before indexing, since at() beyond the end is a failed assertion and not a failed
    // test.
    QVERIFY(views.size() >= 2);
    QCOMPARE(views.at(0)->userId(), kAnchor);
    QCOMPARE(pendantText(views.at(0), "label_value"), QStringLiteral("100"));
}

void TstMicPushes::multiAnchorInvitation_data()
{
    QTest::addColumn<QString>("currentRoom");
    QTest::addColumn<QVariantMap>("push");
    // Each row starts from state 3, so 3 means the push left the state alone, and 4 is the state
    // after a reset.
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<QString>("line"); // expected in the one line; empty: no line
    QTest::addColumn<bool>("asked");

    // Without a name the target gets the default one, so kPeer becomes 主播10006.
    const auto invite = [](const QString& target, int type, const QString& name = QString()) {
        return QVariantMap { { "baseInfo", multiBase(kAnchor, 1) },
                             { "targetId", target },
                             { "targetName", name.isEmpty() ? "主播" + target : name },
                             { "type", type } };
    };
    // The name comes from another user and the chat line is markup, so it must arrive escaped: the
    // b tags show as text and do not turn the name bold.
    QTest::newRow("3, the guest's room: the accept line, name as text")
        << kPeer << invite(kPeer, 3, "<b>小</b>") << 3 << "&lt;b&gt;小&lt;/b&gt;" << true;
    QTest::newRow("3, the inviter's room: no line, data asked") << kAnchor << invite(kAnchor, 3) << 3 << "" << true;
    QTest::newRow("5: nothing") << kPeer << invite(kPeer, 5) << 3 << "" << false;
    QTest::newRow("6 for another room: kept") << kAnchor << invite(kPeer, 6) << 3 << "" << false;
    // Differs from the row above only in the current room: type 6 resets when its target is the
    // room shown, while type 7 below resets although the target is another one.
    QTest::newRow("6 for this room: reset") << kPeer << invite(kPeer, 6) << 4 << "" << false;
    QTest::newRow("7: always reset") << kAnchor << invite(kPeer, 7) << 4 << "" << false;
    QTest::newRow("8: the cancel line, reset")
        << kAnchor << invite(kPeer, 8) << 4 << "因人数未满，本次多人连麦自动取消" << false;
    QTest::newRow("9: reset") << kAnchor << invite(kPeer, 9) << 4 << "" << false;
}

void TstMicPushes::multiAnchorInvitation()
{
    QFETCH(QString, currentRoom);
    QFETCH(QVariantMap, push);
    QFETCH(int, stateAfter);
    QFETCH(QString, line);
    QFETCH(bool, asked);
    viewerOf(kAnchor, true);
    // Only the current room changes; the live room stays kAnchor's. This is how the guest's side
    // of the same invitation is shown.
    VLiveMgr::getInstance()->currentRoomId = currentRoom;
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // The data reply of this room stays away: the state is the push's.
    m_overrides.setReplyDelay(server(), QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"), 600000);
    manager->setState(3);
    QSignalSpy lines(manager, &vMultiAnchorMgr::sigMsgToPubChat);
    server().clearRequests();
    QVERIFY(sendSettled(kMultiInvitePush, push));
    QCOMPARE(manager->state(), stateAfter);
    // The game id is expected in each row, for type 5, which does nothing else, as well as after a
    // reset.
    QCOMPARE(manager->roomInfo().gameId, QStringLiteral("drumFlower"));
    QCOMPARE(lines.count(), line.isEmpty() ? 0 : 1);
    if (!line.isEmpty()) {
        const QString text = lines.first().at(0).value<QJsonObject>().value(QStringLiteral("text")).toString();
        QVERIFY2(text.contains(line) && !text.contains(QStringLiteral("<b>")), qPrintable(text));
    }
    if (asked)
        QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).isEmpty(),
                                 kWaitMs);
    else
        QVERIFY(server().requests(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo")).isEmpty());
    if (stateAfter == 4) {
        // The layout waits for new room data after a reset; resetMultiAnchor takes this mark away
        // again.
        QVERIFY(m_panel->multiMic()->multiMicLayoutDirty());
        // isHidden is true only for a widget hidden explicitly, so a parent that is not shown
        // cannot satisfy this check.
        QVERIFY(m_panel->multiMic()->multiMicState()->isHidden());
    }
}

// Score changes reach the seat of their user only; type 2 is the bomb score.
void TstMicPushes::seatScores()
{
    viewerOf(kAnchor, true);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setState(3);
    QVERIFY(sendSettled(kMultiDataPush,
                        { { "baseInfo", multiBase(kAnchor, 3, "other") },
                          { "micInfos", QVariantList { multiSeat(kAnchor, 1, 5), multiSeat(kPeer, 2, 7) } } }));
    // The views are read once and used after the score pushes, which change labels on the seats
    // but do not reseat anyone.
    const QList<VideoRender*> views = seatViews();
    QVERIFY(views.size() >= 2);
    QCOMPARE(views.at(1)->userId(), kPeer);
    QVERIFY(sendSettled(kMultiScorePush, { { "userId", kPeer }, { "type", 1 }, { "score", 880 } }));
    QVERIFY(sendSettled(kMultiScorePush, { { "userId", kAnchor }, { "type", 2 }, { "score", 33 } }));
    // Type 3 is neither score, and kOther below has no seat. Both pushes must leave the labels
    // alone: the peer goes from 7 to 880, the anchor keeps its 5 and gets 33 as bomb score.
    QVERIFY(sendSettled(kMultiScorePush, { { "userId", kAnchor }, { "type", 3 }, { "score", 99 } }));
    QVERIFY(sendSettled(kMultiScorePush, { { "userId", kOther }, { "type", 1 }, { "score", 77 } }));
    QCOMPARE(pendantText(views.at(1), "label_value"), QStringLiteral("880"));
    QCOMPARE(pendantText(views.at(0), "label_value"), QStringLiteral("5"));
    QCOMPARE(pendantText(views.at(0), "label_bombValue"), QStringLiteral("33"));
}

void TstMicPushes::flowerBomb_data()
{
    QTest::addColumn<int>("leftTime");
    QTest::addColumn<bool>("firstSeatHolds");
    QTest::addColumn<int>("secondsAfter");
    QTest::addColumn<bool>("bombShown");
    QTest::newRow("on the guest's seat, 25 s left") << 25 << false << 25 << true;
    QTest::newRow("on the home seat, 12 s left") << 12 << true << 12 << true;
    // The 40 is the value flowerBomb sets before the push; a leftTime of -1 must not overwrite it.
    QTest::newRow("leftTime -1: seconds kept, bomb hidden") << -1 << false << 40 << false;
}

void TstMicPushes::flowerBomb()
{
    QFETCH(int, leftTime);
    QFETCH(bool, firstSeatHolds);
    QFETCH(int, secondsAfter);
    QFETCH(bool, bombShown);
    viewerOf(kAnchor, true);
    vMultiAnchorMgr::instance()->setState(3);
    // The game's bomb was asked already: only the push moves it.
    vMultiAnchorMgr::instance()->setNeedBoomInfo(false);
    QVERIFY(sendSettled(kMultiDataPush,
                        { { "baseInfo", multiBase(kAnchor, 3) },
                          { "micInfos", QVariantList { multiSeat(kAnchor, 1), multiSeat(kPeer, 2) } } }));
    VRoomMultiMic* part = m_panel->multiMic();
    // Differs from the 25 and 12 of the rows, so it shows whether the seconds were taken from the
    // push or left as they were.
    part->setBoomSeconds(40);
    // Stopped here so that an active timer further down can only have been started by the push.
    part->boomTimer().stop();
    const QString holder = firstSeatHolds ? kAnchor : kPeer;
    const QString other = firstSeatHolds ? kPeer : kAnchor;
    QVERIFY(sendSettled(kMultiBoomPush,
                        { { "boom", 3 },
                          { "userId", holder },
                          { "leftTime", leftTime },
                          { "lastBoom", 2 },
                          { "lastBoomUserId", other },
                          { "currScore", 300 },
                          { "scoreLimit", 1000 } }));
    vMultiMicBeatFlowersBombWidget* bomb = part->flowersBomb();
    QCOMPARE(bomb->bombLevel(), 2);
    QCOMPARE(bomb->userId(), holder);
    QVERIFY(part->boomTimer().isActive());
    QCOMPARE(part->boomTimer().interval(), 1000);
    // The one-second timer may tick once between the push and this check, so 25 seconds may
    // already read 24.
    QVERIFY(part->boomSeconds() == secondsAfter || part->boomSeconds() == secondsAfter - 1);
    const QList<VideoRender*> views = seatViews();
    VideoRender* holderView = views.at(firstSeatHolds ? 0 : 1);
    QCOMPARE(bomb->parentWidget(), holderView);
    QCOMPARE(bomb->isVisibleTo(holderView), bombShown);
    QCOMPARE(bomb->alignRight(), firstSeatHolds);
    // 11 pixels from the left edge on the home seat, 11 from the right edge on the guest's. With a
    // view 300 wide and a bomb 80 wide, the latter is 300 - 80 - 11 = 209. Vertically it sits 8
    // pixels above the bottom edge on both.
    const int x = firstSeatHolds ? 11 : holderView->width() - bomb->width() - 11;
    QCOMPARE(bomb->pos(), QPoint(x, holderView->height() - bomb->height() - 8));
    // The last bomb went off on the other seat.
    QStringList names;
    // The explosion is looked for in the queue of effects, so the check does not depend on how far
    // the animation has played.
    for (const FlashEffectItem& item : part->multiMicBombFlash()->queuedItems())
        names << item.name;
    QVERIFY2(names.contains(QStringLiteral("boom02_150drlm_01")), qPrintable(names.join(',')));
}

// The result panel shows with both scores; pictures only from the image server.
void TstMicPushes::gameResultNamesAsText()
{
    viewerOf(kAnchor, true);
    const QVariantList users { QVariantMap { { "userId", "10001" },
                                             { "userName", "<img src=x>" },
                                             { "score", 88 },
                                             { "userUrl", "ftp://other.host/x.png" } },
                               QVariantMap {
                                   { "userId", "10003" }, { "userName", "b" }, { "isWarriorCloak", false } } };
    QVERIFY(sendSettled(kMultiResultPush,
                        { { "state", 2 }, { "score", 880 }, { "boomScore", 20 }, { "userInfos", users } }));
    vMultiAnchorConnectMicBeatGameResultWidget* result = m_panel->multiMic()->beatGameResult();
    QVERIFY(result->isVisible());
    const DrumFlowerResult shown = result->result();
    QCOMPARE(shown.state, 2);
    QCOMPARE(shown.score, 880);
    QCOMPARE(shown.boomScore, 20);
    QCOMPARE(shown.userInfos.size(), 2);
    // The record keeps the name exactly as sent, markup included.
    QCOMPARE(shown.userInfos.at(0).userName, QStringLiteral("<img src=x>"));
    // The address has another scheme and host, so it is dropped to an empty one and not loaded.
    QCOMPARE(shown.userInfos.at(0).userUrl, QString());
    // The first contributor leaves the field out, so true is its default; the second sends false
    // and must keep it.
    QCOMPARE(shown.userInfos.at(0).isWarriorCloak, true);
    QCOMPARE(shown.userInfos.at(1).isWarriorCloak, false);
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("label_text"))->text(), QStringLiteral("本房间有惊无险"));
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("label_giftValue"))->text(), QStringLiteral("880"));
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("label_bombValue"))->text(), QStringLiteral("20"));
    // With two contributors the third place has no one and shows the placeholder picture.
    QVERIFY(
        result->findChild<QLabel*>(QStringLiteral("label_logo3"))->styleSheet().contains(QLatin1String("xwyd.png")));
    // Five contributors: the first four take the places.
    QVariantList five;
    // Users 20001 to 20005, with picture paths that carry no host of their own.
    for (int i = 1; i <= 5; ++i)
        five << QVariantMap { { "userId", QStringLiteral("2000%1").arg(i) },
                              { "userUrl", "/app/logo/user/randomMale/M001" } };
    QVERIFY(
        sendSettled(kMultiResultPush, { { "state", 3 }, { "score", 10 }, { "boomScore", 99 }, { "userInfos", five } }));
    // The record keeps all five; only the panel is limited to four places, none of which may still
    // show the placeholder.
    QCOMPARE(result->result().userInfos.size(), 5);
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("label_text"))->text(),
             QStringLiteral("很遗憾，本房间\n踩的雷最多"));
    for (int i = 1; i <= 4; ++i)
        QVERIFY(!result->findChild<QLabel*>(QStringLiteral("label_logo%1").arg(i))
                     ->styleSheet()
                     .contains(QLatin1String("xwyd.png")));
}

// A data reply asked for in the previous room does not seat that room's
// anchors in the next one; in the same room it does.
void TstMicPushes::staleRoomDataDropped_data()
{
    QTest::addColumn<bool>("roomChanged");
    QTest::newRow("same room: taken") << false;
    QTest::newRow("room changed meanwhile: dropped") << true;
}

void TstMicPushes::staleRoomDataDropped()
{
    QFETCH(bool, roomChanged);
    viewerOf(kAnchor, true);
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // An idle manager answers a data push by asking for the full data, and that request is the one
    // held back here.
    manager->setState(0);
    const QString command = QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo");
    // Long enough for the room to change before the reply, short enough for the reply to come
    // within the wait.
    m_overrides.setReplyDelay(server(), command, 1500);
    server().clearRequests();
    QVERIFY(sendSettled(kMultiDataPush, { { "baseInfo", multiBase(kAnchor, 3) } }));
    // The request must have reached the server before the room changes, or it would already belong
    // to the new room.
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(command).isEmpty(), kWaitMs);
    // The reply is read against the room open when it comes.
    if (roomChanged)
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    if (roomChanged) {
        // A request of the room open now, answered after the first one: once
        // it settles, the first reply has been read.
        const auto settled = QSharedPointer<bool>::create(false);
        manager->requestMultiConnectMicData(QString(), false).finally([settled] { *settled = true; });
        QTRY_VERIFY_WITH_TIMEOUT(*settled, kWaitMs);
    } else {
        // Only the reply can raise the state from 0 to 3 here, as the push itself is not taken
        // while idle.
        QTRY_COMPARE_WITH_TIMEOUT(manager->state(), 3, kWaitMs);
    }
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    QCOMPARE(manager->state(), roomChanged ? 0 : 3);
    // Three seats are what the local server's reply brings. The 0 of the dropped case relies on
    // the record having been emptied before this function.
    QCOMPARE(manager->micInfos().size(), roomChanged ? 0 : 3);
    if (!roomChanged) {
        // The local server's multi-anchor room: its anchor on the main video.
        QCOMPARE(manager->micInfos().at(1).userId, kAnchor);
        QCOMPARE(manager->micInfos().at(1).score, 1200);
        QCOMPARE(seatViews().at(0)->userId(), kAnchor);
        QVERIFY(manager->isDrumFlowerGame());
    }
}

// The multi-anchor script of the test helper from the invitation to the end.
void TstMicPushes::multiAnchorScriptPlays()
{
    viewerOf(kAnchor, true);
    // The guest's room is shown, the side on which an accepted invitation writes its chat line; in
    // the inviter's room there would be none.
    VLiveMgr::getInstance()->currentRoomId = kPeer;
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setState(3);
    // The data reply is held back, so only the script's pushes move the manager.
    m_overrides.setReplyDelay(server(), QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"), 600000);
    QSignalSpy lines(manager, &vMultiAnchorMgr::sigMsgToPubChat);
    VRoomMultiMic* part = m_panel->multiMic();
    const QList<MicPushStep> script = multiAnchorScript(kAnchor, kPeer);
    // Called with the number of the step to wait for. Steps 0, 4, 6 and 8 have an effect of their
    // own to look for; the others are followed by a push whose log line shows that they were
    // handled.
    const auto settled = [&](int step) {
        switch (step) {
        case 0:
            return QTest::qWaitFor([&] { return lines.count() == 1; }, kWaitMs);
        case 4:
            return QTest::qWaitFor([&] { return part->flowersBomb()->userId() == kPeer; }, kWaitMs);
        case 6:
            return QTest::qWaitFor([&] { return part->beatGameResult()->isVisible(); }, kWaitMs);
        case 8:
            return QTest::qWaitFor([&] { return manager->isIdle(); }, kWaitMs);
        default:
            return sendSettled(kMultiScorePush, { { "userId", "nobody" } });
        }
    };
    QVERIFY(playMicScript(server(), script, settled));
    QCOMPARE(lines.count(), 2); // accept and open lines
    // State 4 is the one a reset leaves, and isIdle, waited for at step 8, holds for it.
    QCOMPARE(manager->state(), 4);
    // The end of the game must also stop the bomb's countdown.
    QVERIFY(!part->boomTimer().isActive());
}

// The joined-connection script of the test helper: invited, accepted, the
// box bar shown by its push, over.
void TstMicPushes::connectMicScriptPlays()
{
    viewerOf(kAnchor, true);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy waiting(live, &VLiveMgr::sigEvenWheatShowWaitResponseWidgetForAudience);
    QSignalSpy closed(live, &VLiveMgr::sigCloseEvenWheatAllWidget);
    VRoomMultiMic* part = m_panel->multiMic();
    vJointVideoWidget* bar = VLivePanel::jointVideoWidget();
    // Each step is waited for by its own effect before the script goes on: the waiting view, the
    // active connection, the box bar, then the closing.
    const auto settled = [&](int step) {
        switch (step) {
        case 0:
            return QTest::qWaitFor([&] { return waiting.count() == 1; }, kWaitMs);
        case 1:
            return QTest::qWaitFor([&] { return part->evenWheatActive(); }, kWaitMs);
        case 2:
            return QTest::qWaitFor([&] { return bar->isVisibleTo(m_panel.get()); }, kWaitMs);
        default:
            return QTest::qWaitFor([&] { return closed.count() == 1; }, kWaitMs);
        }
    };
    QVERIFY(playMicScript(server(), connectMicScript(kAnchor, kPeer), settled));
    // The bar keeps its invitee after it is hidden, so the id can still be read once the
    // connection is over.
    QCOMPARE(bar->getInviteeId(), kPeer);
    QVERIFY(!bar->isVisibleTo(m_panel.get()));
    QVERIFY(!part->evenWheatBoxTime().isValid());
    QVERIFY(!part->evenWheatActive());
}

CV_WEBENGINE_TEST_MAIN(TstMicPushes)
#include "tst_micpushes.moc"
