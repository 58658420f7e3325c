// The room window's PK invitation and fight pushes, sent by the in-process
// local server to a viewer of room 880003 (anchor 10002, against 10006 in
// LP10006): the live manager's PK signals, the PK widgets and the result
// panel they leave, and the rebuild from the fight record.

#include "CvLogCapture.h"
#include "CvPkScript.h"
#include "ITRTCCloud.h"
#include "KeptViewerSession.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "PanelTestWindows.h"
#include "PromiseOutcome.h"
#include "stFightData.h"
#include "VChatList.h"
#include "VDevPkCommands.h"
#include "VDevServer.h"
#include "VFightInvite.h"
#include "VGlobalConfig.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VPKActionBar.h"
#include "VPKActionCenBar.h"
#include "VPKKillInfo.h"
#include "VPKKillRemind.h"
#include "VPKKillResult.h"
#include "VPkRepeatWin.h"
#include "VpkResultIconWidget.h"
#include "VpkScheduleWidget.h"
#include "VpkTopThreeTyrant.h"
#include "VRandomMatching.h"
#include "VRoomPk.h"
#include "VTrtcSimulator.h"
#include "VWaitpkResponse.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// Upper bound for each wait in milliseconds. The waits poll and end as soon as their condition
// holds, so the size costs time only when something fails. Steps that have to sit through an
// effect or a whole script use twice this value.
constexpr int kWaitMs = 30000;
const QString kRoom = QStringLiteral("880003");
// The anchor of the watched room, not the logged-in user, who is 10001. A push counts as the
// room's own when this id is one of its two parties.
const QString kOwn = QStringLiteral("10002");
const QString kPeer = QStringLiteral("10006");
const QString kPeerRoom = QStringLiteral("LP10006");
const QString kInvite = QStringLiteral("LiveResult.InviteActionBroadcast");
const QString kBeat = QStringLiteral("LiveResult.FightHeartBeatBroadcast");
const QString kRank = QStringLiteral("LiveResult.FightRankInfo");
const QString kWin = QStringLiteral("LiveResult.FightWinInfoBroadcast");
const QString kFlee = QStringLiteral("LiveResult.FleeFightBroadcast");

// Both names go into one word, as in "演示主播/对战主播", so an invitation can be compared as part of a
// single event line.
QString inviteText(const VFightInvite& invite)
{
    return invite.inviterName + QLatin1Char('/') + invite.inviteeName;
}

// The single contributor's score equals the room's total, so the two agree whichever of them the
// PK view reads.
stFightScore fightRoom(const QString& roomId, int total)
{
    stFightScore room;
    room.roomId = roomId;
    room.total = total;
    room.isChange = true;
    stFightUser user;
    user.userId = QStringLiteral("10001");
    user.userName = QStringLiteral("演示观众");
    user.score = total;
    room.userInfos << user;
    return room;
}

// A running fight with the own anchor 10002 as inviter, so the own streak is 3 and the peer's is
// 1. updatePkState() puts it into the live manager directly, without asking the server.
stFightData fightRecord(int type, int ownTotal, int peerTotal)
{
    stFightData record;
    record.state = 1;
    record.roomId = kRoom;
    record.inviterId = kOwn;
    record.inviterName = QStringLiteral("演示主播");
    record.inviteeId = kPeer;
    record.inviteeName = QStringLiteral("对战主播");
    record.type = type;
    record.duration = 200;
    record.inviterStreakCount = 3;
    record.inviteeStreakCount = 1;
    // The peer's room comes first on purpose: the scores have to be assigned by room id. Taking
    // the list's order as own, then peer would turn 300 : 200 into 200 : 300 and fail
    // updatePkState().
    record.list << fightRoom(kPeerRoom, peerTotal) << fightRoom(kRoom, ownTotal);
    return record;
}

} // namespace

// One login and one panel serve many test functions, because building them is the slow part.
// init() builds them when there are none and sets the room's state, and cleanup() brings the PK
// view back and compares it with the facts taken after the build. Any difference or failure throws
// the session away. What the live manager signals is collected as text lines in m_events, and
// sendSettled() makes sure a push has been handled before a test looks.
class TstPkPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void invitations_data();
    void invitations();
    void acceptedNamesAreText();
    void waitBannerFollowsPushes();
    void heartbeatResynchronises_data();
    void heartbeatResynchronises();
    void inviterRenewsTheCrossRoomLink_data();
    void inviterRenewsTheCrossRoomLink();
    void rankPushes_data();
    void rankPushes();
    void results_data();
    void results();
    void resultPanelReplaced();
    void flight_data();
    void flight();
    void specialAndFlightLines_data();
    void specialAndFlightLines();
    void updatePkState_data();
    void updatePkState();
    void heartbeatRestoresFromTheServer();
    void staleFightDataDropped();
    void wholeScript();

private:
    // Valid only between startSession() and tearDown(), since it dereferences the fixture.
    VDevServer& server() { return m_fixture->server(); }
    VRoomPk& pk() { return m_panel->roomPk(); }
    // The login, the window and the live manager's PK signals heard, kept
    // for the next functions.
    void startSession();
    // Runs before every function, also straight after startSession(), and sets the room state the
    // pushes are judged by.
    void startFunction();
    // Ends what a function left running and brings the PK view back as built.
    void endFunction();
    void endPkView();
    // What of the PK view a function may find: the same after endPkView() as
    // after the build.
    QStringList pkViewFacts();
    void tearDown();
    // Sends the push, then a marker; true once the marker was handled.
    bool sendSettled(const QString& name, const QVariantMap& fields);
    void startFight();

    // Declared before the panel, so that the panel is destroyed first even without tearDown().
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // The session's room fields as the login left them. They are read once and restored after
    // every function.
    RoomSessionFields m_fields;
    // pkViewFacts() of the freshly built panel, the yardstick for every later cleanup.
    QStringList m_builtFacts;
    // The check timer's interval at build time. Fights change it to 10000 and stopping the timer
    // does not bring it back, so endPkView() needs the old value.
    int m_builtCheckInterval = 0;
    // True only when endFunction() ran to its end and found the facts equal. An early return out
    // of it leaves this false and so leads to a new build.
    bool m_viewAsBuilt = false;
    // One line per signal heard, in the order of arrival, such as "wait 15 1 演示主播/对战主播 0". Bools
    // appear as 0 and 1.
    QStringList m_events;
    // Never reset, so that no two markers of a run share a number and a late one cannot be taken
    // for the current one.
    int m_markers = 0;
};

void TstPkPushes::initTestCase()
{
    VLiveMgr::install();
}

void TstPkPushes::init()
{
    // Empty before the first function and again after every tearDown().
    if (!m_panel) {
        startSession();
        // A failed QVERIFY in startSession() returns only from that helper, so the failure has to
        // be asked for here. Otherwise startFunction() would go on with a half-built session.
        if (QTest::currentTestFailed())
            return;
    }
    // Sets the state for a kept session and a new one alike, so a function cannot tell which it
    // got.
    startFunction();
}

void TstPkPushes::cleanup()
{
    // Cleared first: a QVERIFY that fails inside endFunction() leaves it false, and the session is
    // then dropped below.
    m_viewAsBuilt = false;
    // There is no panel when startSession() failed early, and then there is no PK view to bring
    // back.
    if (m_panel)
        endFunction();
    // A failed function leaves nothing to the next: that one builds anew;
    // so does a PK view that did not come back as built.
    if (QTest::currentTestFailed() || !m_viewAsBuilt)
        tearDown();
}

void TstPkPushes::cleanupTestCase()
{
    // The last function's session is normally still alive here. If that function failed, cleanup()
    // has already removed it and this call returns at once.
    tearDown();
}

void TstPkPushes::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    // Has to come before the first startFunction(), which overwrites room fields of the live
    // manager.
    m_fields.read();
    showTestPanel(*m_panel);
    VLiveMgr* live = VLiveMgr::getInstance();
    // All these connections use the test object as context, so that tearDown() can cut them with a
    // single disconnect(this).
    connect(live, &VLiveMgr::sigShowRandomMatchingWidgetForAudience, this, [this](int seconds, bool fail, bool other) {
        m_events << QStringLiteral("matching %1 %2 %3").arg(seconds).arg(fail).arg(other);
    });
    connect(live, &VLiveMgr::sigShowRandomMatchingResponseForAudience, this,
            [this](bool fail, bool other) { m_events << QStringLiteral("matched %1 %2").arg(fail).arg(other); });
    connect(
        live, &VLiveMgr::sigShowWaitResponseWidgetForAudience, this,
        [this](int seconds, int flag, const VFightInvite& invite, bool other) {
            m_events << QStringLiteral("wait %1 %2 %3 %4").arg(seconds).arg(flag).arg(inviteText(invite)).arg(other);
        });
    connect(live, &VLiveMgr::sigChangeWaitResponseWidgetForAudience, this,
            [this](int type, const VFightInvite& invite, bool other) {
                m_events << QStringLiteral("answer %1 %2 %3").arg(type).arg(inviteText(invite)).arg(other);
            });
    // Signals without arguments are logged by a bare word. The tests look for closeAll as the sign
    // of an ended PK and for startVideo as the sign of a view built up.
    connect(live, &VLiveMgr::sigClosepkAllWidget, this, [this] { m_events << QStringLiteral("closeAll"); });
    connect(live, &VLiveMgr::sigStartPKVideo, this, [this] { m_events << QStringLiteral("startVideo"); });
    connect(live, &VLiveMgr::sigEndPKVideo, this, [this] { m_events << QStringLiteral("endVideo"); });
    m_panel->connectRoomPushes();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    // Taken together with the facts before any test push is sent, so both describe a PK view that
    // has not been used.
    m_builtCheckInterval = pk().pkCheckTimer()->interval();
    m_builtFacts = pkViewFacts();
}

void TstPkPushes::startFunction()
{
    // A child widget counts as visible only while its window is shown, so every isVisible() check
    // on a PK widget depends on this.
    showTestPanel(*m_panel);
    // Several functions switch to room 880001 to keep the fight record out. Each function starts
    // from the real room again.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kRoom;
    live->liveRoomId = kOwn;
    live->inRoom = true;
    live->roomType = 1;
    // An invalid end time lets a test read pkEndTime.isValid() as "this function's push ended the
    // PK".
    live->pkEndTime = QDateTime();
    m_events.clear();
    server().clearRequests();
}

void TstPkPushes::endFunction()
{
    // Slow replies go off before the wait below. staleFightDataDropped() switches them on and may
    // have returned early on a failure.
    VDevPkCommands::setSlowFightData(server(), false);
    // A fight-data reply that arrives after endPkView() could build the PK view up again, so every
    // open command has to be answered first.
    QVERIFY(noCommandOut(kWaitMs));
    // The engine's answers to the cross-room links asked for.
    QVERIFY(VTrtcSimulator::sync(kWaitMs));
    QCoreApplication::processEvents();
    takeBoxTexts();
    // Closing the PK has to work on the own room, also after functions that switched the
    // configured room away.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    endPkView();
    // The second wait covers commands sent while the PK was being closed. The facts are read only
    // after their answers.
    QVERIFY(noCommandOut(kWaitMs));
    // Read before the session fields are restored, while the manager still holds the state the PK
    // was closed in.
    const QStringList facts = pkViewFacts();
    m_fields.restore();
    // The lists are compared entry by entry. One differing fact is enough to give up the session,
    // which costs a new login but cannot make the next function fail for a foreign reason.
    m_viewAsBuilt = facts == m_builtFacts;
    if (!m_viewAsBuilt)
        qInfo() << "PK view not as built:" << facts << "built:" << m_builtFacts;
}

// The PK's end as the product does it (the result panel closed, every PK
// widget closed, the panel's PK status, the room's PK closed), then what
// that end leaves: the wait banner's hide countdown, the peer, the result,
// the check's interval, the bar's scores, bonuses, punishment and kill look,
// the centre bar's peer, the seats, the kill panel's values, the reminder's
// seconds and kill-moment flag, the warn flashes.
void TstPkPushes::endPkView()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Null until a first result has come. Later the last panel stays reachable here even when it
    // is closed.
    if (VPKKillResult* result = pk().pkKillResult())
        result->closeResult();
    emit live->sigClosepkAllWidget();
    emit live->sigSetPanelStatusInClosePk();
    pk().closePkOfRoom();
    VWaitpkResponse* wait = pk().pkWaitResponse();
    // Zero seconds and one step by hand run the hide countdown out at once, with no wait for its
    // timer.
    wait->prepareHide(0);
    wait->hideCountdownStep();
    // Two empty ids clear the pair that pkPeerRoomId() and pkPeerUserId() return.
    pk().acceptPkInvite(QString(), QString());
    pk().setPkResult(0);
    // Stopping the timer keeps its interval, and the facts compare that value too.
    pk().pkCheckTimer()->setInterval(m_builtCheckInterval);
    VpkScheduleWidget* bar = pk().pkSchedule();
    for (const QString& roomId : { kRoom, kPeerRoom })
        bar->setScore(roomId, 0);
    // The invalid date matters as much as the empty text: the facts check whether either side's
    // bonus still has an end time.
    for (bool own : { true, false })
        bar->setPropBuff(own, QDateTime(), QString());
    // Leaves the punishment look with zero seconds. The timer is stopped right after, because the
    // facts also ask whether the bar is counting.
    bar->startFight(0, false);
    bar->stopTimer();
    bar->startKillMoment(false, 0);
    pk().pkActionCenBar()->setPeer(QString(), QString(), QString(), QString());
    // Three empty users replace whoever a fight seated, for both rooms, since the facts add up the
    // seats of the two sides.
    const QList<stFightUser> empty { stFightUser(), stFightUser(), stFightUser() };
    for (const QString& roomId : { kRoom, kPeerRoom })
        pk().pkTopThree()->setTopThree(roomId, empty);
    VPKKillInfo* info = pk().pkKillInfo();
    // The zeros replace the last lead, scores and seconds. The close comes second, so that the
    // panel ends up hidden whatever showing the values did.
    info->showKillMoment(0, 0, 0, 0, true);
    info->close();
    // The facts compare four things of the reminder: visibility, the kill-moment flag, the showing
    // flag and the seconds. These calls steer all of them, and closing comes last.
    VPKKillRemind* remind = pk().pkKillRemind();
    if (!remind->isShowing())
        remind->sltPkkillRemindShow(true);
    remind->showRemind(1);
    remind->sltTimerEnterKillMoment();
    remind->close();
    pk().sltSetPkWarn(true, true);
}

// Every fact is one "name=value" string, so two lists compare directly and the log tells which
// part differs. A state that a new test changes needs an entry here and its reset in endPkView().
// Without the entry it passes to the next function unseen.
QStringList TstPkPushes::pkViewFacts()
{
    // Going through QVariant gives bools as true or false and numbers as digits, so facts of
    // different types fit into one list of strings.
    const auto fact = [](const char* name, const QVariant& value) {
        return QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
    };
    VpkScheduleWidget* bar = pk().pkSchedule();
    VWaitpkResponse* wait = pk().pkWaitResponse();
    VPKKillRemind* remind = pk().pkKillRemind();
    VPKKillInfo* info = pk().pkKillInfo();
    // Pairs are joined with "or" where either one alone would be a leftover. A missing result
    // panel and a hidden one both read false in the last entry, so an old closed panel does not
    // count as a difference.
    return {
        fact("bar", bar->isVisible()),
        fact("bar ids", bar->ownId() + QLatin1Char('/') + bar->peerId()),
        fact("bar buffs", bar->propBuffText(true) + QLatin1Char('/') + bar->propBuffText(false)),
        fact("bar buff ends", bar->propBuffEnd(true).isValid() || bar->propBuffEnd(false).isValid()),
        fact("bar scores", QStringLiteral("%1 %2").arg(bar->ownScore()).arg(bar->peerScore())),
        fact("bar punishment", QStringLiteral("%1 %2").arg(bar->isPunishment()).arg(bar->punishResult())),
        fact("bar kill moment", bar->isKillMoment()),
        fact("bar counting", bar->isCounting()),
        fact("action bars", pk().pkActionBar()->isVisible() || pk().pkActionCenBar()->isVisible()),
        fact("action bar peers", pk().pkActionBar()->peerId() + QLatin1Char('/') + pk().pkActionCenBar()->peerId()),
        fact("top three", pk().pkTopThree()->isVisible()),
        fact("seats", int(pk().pkTopThree()->topThree(kRoom).size() + pk().pkTopThree()->topThree(kPeerRoom).size())),
        fact("streaks",
             QStringLiteral("%1 %2 %3")
                 .arg(pk().pkRepeatWin()->isShowing())
                 .arg(pk().pkRepeatWin()->ownStreak())
                 .arg(pk().pkRepeatWin()->peerStreak())),
        fact("repeat win", pk().pkRepeatWin()->isVisible()),
        fact("reminder",
             QStringLiteral("%1 %2 %3 %4")
                 .arg(remind->isVisible())
                 .arg(remind->killMomentStarted())
                 .arg(remind->isShowing())
                 .arg(remind->remindSeconds())),
        fact("kill info",
             QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(info->isVisible())
                 .arg(info->lead())
                 .arg(info->first())
                 .arg(info->second())
                 .arg(info->seconds())),
        fact("result icons", pk().pkResultIcon(true)->isVisible() || pk().pkResultIcon(false)->isVisible()),
        fact("matching", pk().pkRandomMatching()->isVisible() || pk().pkRandomMatching()->isCounting()),
        fact("wait banner",
             QStringLiteral("%1 %2 %3").arg(wait->isVisible()).arg(wait->isWaiting()).arg(wait->isHiding())),
        fact("check timer",
             QStringLiteral("%1 %2").arg(pk().pkCheckTimer()->isActive()).arg(pk().pkCheckTimer()->interval())),
        fact("watchdogs", pk().pkRefreshTime().isValid() || pk().pkHeartbeatTime().isValid()),
        fact("peer", pk().pkPeerRoomId() + QLatin1Char('/') + pk().pkPeerUserId()),
        fact("connect pending", pk().pkConnectPending()),
        fact("result", pk().pkResult()),
        fact("video", pk().pkVideoShown()),
        fact("warn", pk().pkWarnState()),
        fact("kill result shown", pk().pkKillResult() && pk().pkKillResult()->isVisible())
    };
}

void TstPkPushes::tearDown()
{
    // Happens when cleanup() has already torn down after a failure. server() may not be used
    // without the fixture.
    if (!m_fixture)
        return;
    VDevPkCommands::setSlowFightData(server(), false);
    takeBoxTexts();
    // Cut before the panel goes, so that signals sent during its destruction no longer reach
    // m_events.
    VLiveMgr::getInstance()->disconnect(this);
    VLiveMgr::getInstance()->currentRoomId.clear();
    // The panel goes while the server and the shared instances it uses still exist. Then the
    // engine is brought up to date, and after that the server, the instances and the fixture are
    // removed.
    m_panel.reset();
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    // Last, when neither the panel nor any shared instance is left to use the engine. The next
    // startSession() begins without it.
    destroyTRTCShareInstance();
}

// The marker is a random-matching failure with its own count-down; the
// pushes come in order, so every earlier one has been handled by then.
bool TstPkPushes::sendSettled(const QString& name, const QVariantMap& fields)
{
    if (!server().sendPush(QString(), name, fields))
        return false;
    // The numbers begin at 1001, far from the 15 seconds the invitation rows expect, so a marker's
    // line cannot be mistaken for a tested one.
    const int marker = 1000 + ++m_markers;
    if (!server().sendPush(QString(), QStringLiteral("LiveResult.FightRandomFailBroadcast"),
                           { { "inviteOverTime", marker } }))
        return false;
    // The third call of a run, for example, waits for "matching 1003 1 0": the number as seconds,
    // failed, not the other side.
    const QString line = QStringLiteral("matching %1 1 0").arg(marker);
    // Waiting runs the event loop, which is what lets the push arrive. Only the pushes are settled
    // by this. Replies to commands that a push set off may still be open, and tests that need
    // those wait once more.
    if (!QTest::qWaitFor([&] { return m_events.contains(line); }, kWaitMs))
        return false;
    // The marker's own line is taken out, so tests can compare the whole event list.
    m_events.removeAll(line);
    return true;
}

// An accepted invitation: the bar, the bars and the PK video are on.
void TstPkPushes::startFight()
{
    // Type 2 accepts, with 120 seconds on the bar. The heartbeat rows rely on this 120 when a beat
    // must not change the count.
    QVERIFY(sendSettled(kInvite, CvPkScript::invite(2, 120).second));
    QVERIFY(pk().pkSchedule()->isVisible());
    QVERIFY(pk().pkVideoShown());
    // The startVideo and answer lines of the acceptance go, so a test sees only what its own push
    // caused.
    m_events.clear();
}

void TstPkPushes::invitations_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("fighting");

    // Only the two ids and the random flag are replaced. The names stay those of the script, which
    // is why every expected line carries the same pair.
    const auto push = [](const QString& inviter, const QString& invitee, int type, bool random) {
        QVariantMap fields = CvPkScript::invite(type, 90).second;
        fields.insert("inviterId", inviter);
        fields.insert("inviteeId", invitee);
        fields.insert("isRandom", random);
        return fields;
    };
    const QString names = QStringLiteral("演示主播/对战主播");
    // 15 seconds, flag 1 for an open invitation, and 0 because the inviter is the own anchor.
    QTest::newRow("0 inviter") << push(kOwn, kPeer, 0, false) << QStringList { "wait 15 1 " + names + " 0" } << false;
    // A random invitation is announced by the matching signal instead of the wait signal. The last
    // 1 says that the other side invited.
    QTest::newRow("0 invitee, random") << push(kPeer, kOwn, 0, true) << QStringList { "matching 15 0 1" } << false;
    QTest::newRow("0 unrelated") << push("10007", "10008", 0, false) << QStringList() << false;
    // With the same id on both sides there is no opponent. The push is dropped although that id is
    // the own anchor's.
    QTest::newRow("0 same ids") << push(kOwn, kOwn, 0, false) << QStringList() << false;
    QTest::newRow("1 inviter") << push(kOwn, kPeer, 1, false) << QStringList { "closeAll" } << false;
    QTest::newRow("1 unrelated") << push("10007", "10008", 1, false) << QStringList() << false;
    // The order is part of the expectation: first the video, then answer 3 for accepted, then the
    // banner's change with flag 2.
    QTest::newRow("2 inviter") << push(kOwn, kPeer, 2, false)
                               << QStringList { "startVideo", "answer 3 " + names + " 0", "wait 15 2 " + names + " 0" }
                               << true;
    QTest::newRow("2 invitee, random") << push(kOwn, kPeer, 2, true) << QStringList { "startVideo", "matched 0 0" }
                                       << true;
    QTest::newRow("2 unrelated") << push("10007", "10008", 2, false) << QStringList() << false;
    // A refusal is answer 2, and the closing comes after the banner's text has changed.
    QTest::newRow("3 inviter") << push(kOwn, kPeer, 3, false)
                               << QStringList { "answer 2 " + names + " 0", "wait 15 2 " + names + " 0", "closeAll" }
                               << false;
    QTest::newRow("3 invitee, random") << push(kPeer, kOwn, 3, true) << QStringList { "matched 1 1", "closeAll" }
                                       << false;
    QTest::newRow("3 unrelated") << push("10007", "10008", 3, false) << QStringList() << false;
    // Resuming sends none of the logged signals, yet the bar has to be up. That tells it apart
    // from an accepted invitation.
    QTest::newRow("5 resumed") << push(kPeer, kOwn, 5, false) << QStringList() << true;
    QTest::newRow("5 unrelated") << push("10007", "10008", 5, false) << QStringList() << false;
    QTest::newRow("9 broken off") << push(kOwn, kPeer, 9, false) << QStringList { "closeAll" } << false;
    QTest::newRow("4 nothing") << push(kOwn, kPeer, 4, false) << QStringList() << false;
}

void TstPkPushes::invitations()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, events);
    QFETCH(bool, fighting);
    QVERIFY(sendSettled(kInvite, fields));
    // The video ends with every close; those lines follow their closeAll.
    m_events.removeAll(QStringLiteral("endVideo"));
    // Compares contents and order, so an extra signal fails the row as well as a missing one.
    QCOMPARE(m_events, events);
    QCOMPARE(pk().pkSchedule()->isVisible(), fighting);
    const int type = fields.value("type").toInt();
    if (type == 2 && fighting) {
        // Despite its name this holds the inviter's id, 10002 here, and not the peer's room
        // LP10006.
        QCOMPARE(pk().pkPeerRoomId(), kOwn);
        QCOMPARE(pk().pkPeerUserId(), kPeer);
        QVERIFY(pk().pkConnectPending());
        QCOMPARE(pk().pkSchedule()->ownId(), kOwn);
        QCOMPARE(pk().pkSchedule()->peerId(), kPeer);
        QCOMPARE(pk().pkSchedule()->seconds(), 90);
        QCOMPARE(pk().pkActionBar()->peerId(), kPeer);
        QCOMPARE(pk().pkActionCenBar()->peerId(), kPeer);
        QVERIFY(pk().pkActionBar()->isVisible() && pk().pkActionCenBar()->isVisible());
        // The contributors come with a resumed fight, not with an accepted one.
        QVERIFY(!pk().pkTopThree()->isVisible());
    }
    if (type == 5 && fighting) {
        QVERIFY(pk().pkTopThree()->isVisible());
        // Ten seconds in milliseconds. The timer and the two time stamps checked next watch over a
        // running fight.
        QCOMPARE(pk().pkCheckTimer()->interval(), 10000);
        QVERIFY(pk().pkCheckTimer()->isActive());
        QVERIFY(pk().pkRefreshTime().isValid() && pk().pkHeartbeatTime().isValid());
        // The fight data's streaks reach the badge (the inviter 10002 is own).
        QTRY_VERIFY_WITH_TIMEOUT(pk().pkRepeatWin()->isShowing(), kWaitMs);
        // The streaks come from the server's fight record, where 10002 is the inviter. This push
        // names 10006 as inviter, so they cannot be derived from it.
        QCOMPARE(pk().pkRepeatWin()->ownStreak(), 3);
        QCOMPARE(pk().pkRepeatWin()->peerStreak(), 1);
    }
}

// Names of a push stay text on the bar; percent-encoded ones are decoded.
void TstPkPushes::acceptedNamesAreText()
{
    QVariantMap fields = CvPkScript::invite(2, 60).second;
    fields.insert("inviterName", QStringLiteral("<b>演示</b><img src=x>"));
    // Percent-encoded UTF-8 for 小红: three bytes for each character.
    fields.insert("inviteeName", QStringLiteral("%E5%B0%8F%E7%BA%A2"));
    QVERIFY(sendSettled(kInvite, fields));
    QCOMPARE(pk().pkSchedule()->ownName(), QStringLiteral("<b>演示</b><img src=x>"));
    QCOMPARE(pk().pkSchedule()->peerName(), QStringLiteral("小红"));
    // A QLabel's default format guesses from the text and would render the tags, so each label on
    // the bar has to be set to plain text.
    for (QLabel* label : pk().pkSchedule()->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

// The direct invitation's banner over the video: the server's names are
// escaped, the wait lasts 15 seconds without "waitFightDuration", a refusal
// replaces the text and closes the banner a second later.
void TstPkPushes::waitBannerFollowsPushes()
{
    QVariantMap fields = CvPkScript::invite(0, 90).second;
    fields.insert("inviterId", kPeer);
    fields.insert("inviterName", QStringLiteral("<b>甲</b>"));
    fields.insert("inviteeId", kOwn);
    // Without the field the window has to use its own default length for the wait.
    fields.remove("waitFightDuration");
    QVERIFY(sendSettled(kInvite, fields));
    VWaitpkResponse* banner = pk().pkWaitResponse();
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text(),
             QStringLiteral("接收到 <font color=#ffff00>&lt;b&gt;甲&lt;/b&gt;</font> PK约战挑战，正在等待主播同意"));
    // The first second is already taken off when the banner is read: 15 - 1 = 14.
    QCOMPARE(banner->secondsLeft(), 14);
    QVERIFY(banner->isWaiting());
    // The same invitation is sent again as a refusal, so only the type can account for the new
    // text.
    fields.insert("type", 3);
    QVERIFY(sendSettled(kInvite, fields));
    QCOMPARE(banner->text(),
             QStringLiteral("我方主播认怂，拒绝了 <font color=#ffff00>&lt;b&gt;甲&lt;/b&gt;</font> 的PK约战"));
    // The wait ends at once, while the banner stays up a little longer to show the answer.
    QVERIFY(!banner->isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(banner->isHidden(), kWaitMs);
    // The hide countdown has to be finished as well, not only the widget hidden.
    QVERIFY(!banner->isHiding());
}

// A beat sets the bar's count only for some durations. 21 and 30 are taken over, while 9 and 25
// leave the 120 seconds from startFight().
void TstPkPushes::heartbeatResynchronises_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("seconds");
    QTest::newRow("21") << 5 << 21 << 21;
    QTest::newRow("9, below 10") << 5 << 9 << 120;
    QTest::newRow("25, remainder 5") << 5 << 25 << 120;
    QTest::newRow("30") << 5 << 30 << 30;
    // The punishment ticks once at once.
    QTest::newRow("punishment 40") << 6 << 40 << 39;
}

void TstPkPushes::heartbeatResynchronises()
{
    QFETCH(int, type);
    QFETCH(int, duration);
    QFETCH(int, seconds);
    startFight();
    // The fight data answers 3040: nothing rebuilds the bar after the beat.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    QVERIFY(sendSettled(kBeat, { { "type", type }, { "duration", duration } }));
    QCOMPARE(pk().pkSchedule()->seconds(), seconds);
    // Type 6 turns the running fight into its punishment, and type 5 leaves it a fight.
    QCOMPARE(pk().pkSchedule()->isPunishment(), type == 6);
    QCOMPARE(pk().pkCheckTimer()->interval(), 10000);
    QVERIFY(pk().pkHeartbeatTime().isValid());
}

void TstPkPushes::inviterRenewsTheCrossRoomLink_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<QList<int>>("links");
    // The beats that renew, counted from the first one.
    QTest::newRow("anchor, 8 beats") << false << QList<int> { 30, 29, 28, 27, 26, 25, 24, 23 }
                                     << QList<int> { 1, 4, 7 };
    // The first and fourth beats are in turn, with 3 and 0 seconds left. Only the first has more
    // than 2 seconds, so only it renews.
    QTest::newRow("anchor, last seconds") << false << QList<int> { 3, 2, 1, 0 } << QList<int> { 1 };
    // The first beat is in turn but has just 2 seconds left. The skipped renewal is not made up by
    // the second beat, it waits for the fourth.
    QTest::newRow("anchor, at 2") << false << QList<int> { 2, 30, 30, 30 } << QList<int> { 4 };
    QTest::newRow("viewer") << true << QList<int> { 30, 29, 28, 27 } << QList<int>();
}

// Only the inviting anchor's own client renews the link, every third beat.
void TstPkPushes::inviterRenewsTheCrossRoomLink()
{
    QFETCH(bool, inRoom);
    QFETCH(QList<int>, durations);
    QFETCH(QList<int>, links);
    startFight();
    VLiveMgr* live = VLiveMgr::getInstance();
    // False stands for the anchor's own client and true for a viewer, whose client must leave the
    // link alone.
    live->inRoom = inRoom;
    // As the anchor, the own user (10001) invited 10006.
    if (!inRoom) {
        pk().acceptPkInvite(QStringLiteral("10001"), kPeer);
        // The accepted PK's first link answer has come: later answers change nothing.
        pk().sltConnectOtherRoom(kPeer, 0, QString());
    }
    // The other room's fight data rebuilds nothing, so only the beats act on the link. The beats
    // that follow have 1 second left, too few to renew, and at most two are needed: from a count
    // of 4 they make 5 and 6, and 7 % 3 is 1.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    // Beats of the last seconds move the counter to just before a renewing beat.
    while ((VRoomPk::pkHeartbeatCount() + 1) % 3 != 1)
        QVERIFY(sendSettled(kBeat, { { "type", 5 }, { "duration", 1 } }));
    // The counter runs for the whole process: the number of the next beat.
    const int first = VRoomPk::pkHeartbeatCount() + 1;
    // Positions counted from 1, like the row's list. The first beat is in turn here, so with 8
    // beats the turns are 1, 4 and 7.
    QList<int> expected;
    QList<int> renewed;
    for (int i = 0; i < durations.size(); ++i) {
        // A new capture for each beat, so a request found in the log belongs to this beat and not
        // to an earlier one.
        CvLogCapture log;
        QVERIFY(sendSettled(kBeat, { { "type", 5 }, { "duration", durations.at(i) } }));
        if (!inRoom && (first + i) % 3 == 1 && durations.at(i) > 2)
            expected << i + 1;
        // The logged request is the sign of a renewal that the test reads.
        if (log.joined().contains(QStringLiteral("请求进入PK房间")))
            renewed << i + 1;
    }
    // Each push has to count exactly once, for viewers too: from a first number of 7, eight beats
    // end at 14.
    QCOMPARE(VRoomPk::pkHeartbeatCount(), first + int(durations.size()) - 1);
    // First the row is checked against the rule computed from the counter, then the window's
    // behaviour against the rule. A failure thus shows whether the row or the window is off.
    QCOMPARE(expected, links);
    QCOMPARE(renewed, expected);
}

void TstPkPushes::rankPushes_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("remind"); // seconds on the reminder, -1 started, 0 none
    // The pushed score of 1200 comes first in the own rows and second in the peer rows, so the
    // panel always has the own side in front.
    QTest::addColumn<QList<int>>("kill"); // lead, a, b, seconds of the kill panel; empty: closed
    QTest::addColumn<bool>("killMoment");
    QTest::addColumn<int>("successes");
    QTest::newRow("own -1") << true << -1 << 0 << QList<int>() << false << 0;
    QTest::newRow("own 0") << true << 0 << 30 << QList<int>() << false << 0;
    QTest::newRow("own 1") << true << 1 << -1 << QList<int> { 600, 1200, 5000, 20 } << true << 0;
    // After a success the reminder and the panel stay, but the bar leaves its kill moment and
    // counts one success. The fourth number is not compared for this status.
    QTest::newRow("own 2") << true << 2 << -1 << QList<int> { 600, 1200, 5000, 0 } << false << 1;
    QTest::newRow("own 3") << true << 3 << 0 << QList<int>() << false << 0;
    QTest::newRow("peer -1") << false << -1 << 0 << QList<int>() << false << 0;
    QTest::newRow("peer 0") << false << 0 << 30 << QList<int>() << false << 0;
    QTest::newRow("peer 1") << false << 1 << -1 << QList<int> { 600, 5000, 1200, 20 } << true << 0;
    QTest::newRow("peer 2") << false << 2 << -1 << QList<int> { 600, 5000, 1200, 0 } << false << 1;
    QTest::newRow("peer 3") << false << 3 << 0 << QList<int>() << false << 0;
}

void TstPkPushes::rankPushes()
{
    QFETCH(bool, own);
    QFETCH(int, status);
    QFETCH(int, remind);
    QFETCH(QList<int>, kill);
    QFETCH(bool, killMoment);
    QFETCH(int, successes);
    const QString roomId = own ? kRoom : kPeerRoom;
    VpkScheduleWidget* bar = pk().pkSchedule();
    // Both counts run for the window's life: counted from here.
    const int updates = pk().pkTopThree()->sideUpdates(roomId);
    const int kills = bar->killSuccessCount();
    startFight();
    QVERIFY(sendSettled(kRank, CvPkScript::rank(roomId, 1200, status).second));
    QCOMPARE(own ? bar->ownScore() : bar->peerScore(), 1200);
    QCOMPARE(pk().pkTopThree()->topThree(roomId).size(), 1);
    // One push updates its side exactly once. The difference is used because earlier functions
    // have already counted on the same window.
    QCOMPARE(pk().pkTopThree()->sideUpdates(roomId) - updates, 1);
    VPKKillRemind* reminder = pk().pkKillRemind();
    // Both a number of seconds and -1 mean a visible reminder, and only 0 means none.
    QCOMPARE(reminder->isVisible(), remind != 0);
    if (remind > 0)
        QCOMPARE(reminder->remindSeconds(), remind);
    QCOMPARE(reminder->killMomentStarted(), remind < 0);
    VPKKillInfo* info = pk().pkKillInfo();
    QCOMPARE(info->isVisible(), !kill.isEmpty());
    if (!kill.isEmpty()) {
        QCOMPARE(QList<int>({ info->lead(), info->first(), info->second() }), kill.mid(0, 3));
        if (status == 1)
            QCOMPARE(info->seconds(), kill.at(3));
    }
    QCOMPARE(bar->isKillMoment(), killMoment);
    QCOMPARE(bar->killSuccessCount() - kills, successes);
    // The bonus comes with every rank push, whatever its kill status, so it is checked in all
    // rows.
    QCOMPARE(bar->propBuffText(own), QStringLiteral("积分加成"));
    QVERIFY(bar->propBuffEnd(own).isValid());
}

void TstPkPushes::results_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("fightTotal");
    QTest::addColumn<int>("killEnd");
    QTest::addColumn<bool>("punishFirst");
    QTest::addColumn<int>("result"); // the window's result state, -1 unchanged
    QTest::addColumn<int>("kind"); // the panel's kind, -1 no new panel
    QTest::addColumn<bool>("shown"); // shown at once, not after the kill flash
    QTest::addColumn<bool>("flash"); // the kill flash queued
    QTest::addColumn<bool>("closed"); // every PK widget closed, the end time set
    // The result state and the panel's kind number draw and win the other way round: a draw is
    // state 0 and kind 1, a win is state 1 and kind 0. Loss and the two kill results have the same
    // number in both.
    QTest::newRow("6 draw") << 6 << 100 << 100 << 0 << false << 0 << 1 << true << false << false;
    QTest::newRow("6 win") << 6 << 120 << 100 << 0 << false << 1 << 0 << true << false << false;
    QTest::newRow("6 loss") << 6 << 80 << 100 << 0 << false << 2 << 2 << true << false << false;
    QTest::newRow("6 kill win") << 6 << 120 << 100 << 1 << false << 3 << 3 << false << true << false;
    QTest::newRow("6 kill loss") << 6 << 80 << 100 << 1 << false << 4 << 4 << false << true << false;
    QTest::newRow("7 over") << 7 << 120 << 100 << 0 << false << -1 << -1 << false << false << true;
    // Type 8 outside a punishment is an early decision. It shows a result panel and leaves the PK
    // widgets open.
    QTest::newRow("8 early") << 8 << 120 << 0 << 0 << false << 1 << 0 << true << false << false;
    QTest::newRow("8 early, kill") << 8 << 120 << 0 << 1 << false << 3 << 3 << false << true << false;
    // The same type during the punishment only ends the PK, as type 7 does, with no new panel.
    QTest::newRow("8 in punishment") << 8 << 120 << 100 << 0 << true << -1 << -1 << false << false << true;
}

void TstPkPushes::results()
{
    QFETCH(int, type);
    QFETCH(int, total);
    QFETCH(int, fightTotal);
    QFETCH(int, killEnd);
    QFETCH(bool, punishFirst);
    QFETCH(int, result);
    QFETCH(int, kind);
    QFETCH(bool, shown);
    QFETCH(bool, flash);
    QFETCH(bool, closed);
    startFight();
    // The other room's fight data rebuilds nothing, so the bar keeps what the result push set.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    if (punishFirst)
        QVERIFY(sendSettled(kBeat, { { "type", 6 }, { "duration", 40 } }));
    // No result uses -1, so a state left over from an earlier row cannot satisfy the comparison
    // below.
    pk().setPkResult(-1);
    // The window may still hold the panel of an earlier row. A new one is recognised only by being
    // a different object.
    VPKKillResult* before = pk().pkKillResult();
    CvLogCapture log;
    QVERIFY(sendSettled(kWin, CvPkScript::win(type, total, fightTotal, killEnd).second));
    if (result >= 0)
        QCOMPARE(pk().pkResult(), result);
    VPKKillResult* panel = pk().pkKillResult();
    if (kind < 0) {
        QCOMPARE(panel, before);
    } else {
        QVERIFY(panel && panel != before);
        QCOMPARE(panel->kind(), kind);
        QCOMPARE(panel->total(), total);
        QCOMPARE(panel->users().size(), 1);
        // A kill result shows once its effect has ended (or failed to play).
        if (shown)
            QVERIFY(panel->isVisible());
        // Twice the usual limit, because a kill effect can play before the panel appears and
        // starts its count at 5.
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible() && panel->closeSeconds() == 5, kWaitMs * 2);
        // After type 6 the punishment still follows the panel, after type 8 nothing does.
        QCOMPARE(panel->stopsForPunishment(), type == 6);
        QCOMPARE(panel->parentWidget(), m_panel.get());
    }
    QCOMPARE(log.joined().contains(QStringLiteral("pczsskzscg01")), flash);
    QCOMPARE(m_events.contains(QStringLiteral("closeAll")), closed);
    // Also set by the early type 8 rows, which leave the widgets open, so the end time does not
    // follow from closeAll.
    QCOMPARE(VLiveMgr::getInstance()->pkEndTime.isValid(), type == 7 || type == 8);
    if (type == 6) {
        QVERIFY(pk().pkSchedule()->isPunishment());
        // The punishment has its own numbering, apart from pkResult(): 80 against 100 gives 0, 100
        // gives 1 and 120 gives 2.
        QCOMPARE(pk().pkSchedule()->punishResult(), total < fightTotal ? 0 : (total == fightTotal ? 1 : 2));
        QCOMPARE(pk().pkSchedule()->seconds(), 59); // 60, ticked once at once
    }
    // Types 7 and 8 end the fight, so nothing may be left watching for its beats.
    if (type != 6) {
        QVERIFY(!pk().pkCheckTimer()->isActive());
        QVERIFY(!pk().pkRefreshTime().isValid());
    }
}

// A new panel replaces the last: the old one is no longer connected and goes.
void TstPkPushes::resultPanelReplaced()
{
    startFight();
    QVERIFY(sendSettled(kWin, CvPkScript::win(6, 100, 80).second));
    // A QPointer turns null when its object is deleted, which is what the wait further down looks
    // for.
    QPointer<VPKKillResult> first = pk().pkKillResult();
    QVERIFY(first);
    QVERIFY(sendSettled(kWin, CvPkScript::win(6, 100, 90).second));
    QVERIFY(pk().pkKillResult() != first.data());
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kWaitMs);
    // The new panel's signal reaches the window: the result icons show.
    pk().setPkResult(1);
    // Sent by hand, so the test need not wait for the panel's countdown to reach the punishment.
    emit pk().pkKillResult()->sigPKResultStopForPunishment();
    QVERIFY(pk().pkResultIcon(true)->isVisible());
}

void TstPkPushes::flight_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("closed");
    // Only the own anchor's flight ends the PK at once. When the peer flees, the bar stays up and
    // no end time is set.
    QTest::newRow("own anchor") << kOwn << true;
    QTest::newRow("peer anchor") << kPeer << false;
}

void TstPkPushes::flight()
{
    QFETCH(QString, userId);
    QFETCH(bool, closed);
    startFight();
    QVERIFY(sendSettled(kFlee, CvPkScript::flee(userId).second));
    QCOMPARE(m_events.contains(QStringLiteral("closeAll")), closed);
    QCOMPARE(pk().pkSchedule()->isVisible(), !closed);
    QCOMPARE(VLiveMgr::getInstance()->pkEndTime.isValid(), closed);
}

void TstPkPushes::specialAndFlightLines_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("line");
    const QString name = QStringLiteral("<b>观众</b><img src=x>");
    const QString shown = QStringLiteral("&lt;b&gt;观众&lt;/b&gt;&lt;img src=x&gt;");
    // The words for the sides turn with the target: with the own anchor the points help 对方, with
    // the peer they help 我方.
    QVariantMap played = CvPkScript::special(1, kOwn).second;
    played.insert("userName", name);
    played.insert("secondName", QStringLiteral("<i>主播</i>"));
    QTest::newRow("played with the own anchor")
        << "LiveResult.FightSpecialBroadcast" << played
        << "<font color = #FFFFFF >" + shown + " 盘了 &lt;i&gt;主播&lt;/i&gt; 一下，助力对方10000战斗力</font>";
    QVariantMap peerPlayed = CvPkScript::special(1, kPeer).second;
    peerPlayed.insert("userName", QStringLiteral("%E5%B0%8F%E7%BA%A2"));
    QTest::newRow("played with the peer, decoded name")
        << "LiveResult.FightSpecialBroadcast" << peerPlayed
        << QStringLiteral("<font color = #FFFFFF >小红 盘了 对战主播 一下，助力我方10000战斗力</font>");
    // The cloak replaces the user's name by a fixed phrase, so the name must not appear in the
    // line at all.
    QVariantMap cloaked = CvPkScript::special(2, kOwn).second;
    cloaked.insert("isWarriorCloak", true);
    QTest::newRow("came by a visit, cloaked")
        << "LiveResult.FightSpecialBroadcast" << cloaked
        << QStringLiteral("<font color = #FFFFFF >身披勇士斗篷的用户 通过查房来了直播间</font>");
    QVariantMap left = CvPkScript::special(2, kPeer).second;
    left.insert("userName", name);
    QTest::newRow("went by a visit") << "LiveResult.FightSpecialBroadcast" << left
                                     << "<font color = #FFFFFF >" + shown + " 通过查房去了对方直播间</font>";
    // The flight lines come without the font element that surrounds the special ones.
    QTest::newRow("own anchor fled") << "LiveResult.FleeFightBroadcast" << CvPkScript::flee(kOwn).second
                                     << QStringLiteral("尴尬了，我方主播认怂逃跑了");
    QTest::newRow("peer fled") << "LiveResult.FleeFightBroadcast" << CvPkScript::flee(kPeer).second
                               << QStringLiteral("我方胜利了，然而对方主播居然逃跑了");
}

// The public chat's line of a special event or a flight; outside names as text.
void TstPkPushes::specialAndFlightLines()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, line);
    vWebLobby* chat = m_panel->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
    QTRY_VERIFY_WITH_TIMEOUT(chat->pageReady(), kWaitMs);
    // Begins after the page is ready, so calls made while it was loading are not among those
    // compared.
    QSignalSpy sent(chat->findChild<WebConnect*>(), &WebConnect::CppToJs);
    QVERIFY(sendSettled(push, fields));
    QStringList texts;
    // The first argument of each call is a JSON text. Its "text" value is the chat line, and a
    // call without one would add an empty string.
    for (const QList<QVariant>& call : qAsConst(sent))
        texts << QJsonDocument::fromJson(call.at(0).toString().toUtf8())
                     .object()
                     .value(QStringLiteral("text"))
                     .toString();
    // Exactly one call is allowed, so a line sent twice fails too.
    QCOMPARE(texts, QStringList { line });
}

void TstPkPushes::updatePkState_data()
{
    QTest::addColumn<bool>("shown"); // the bar shows 10002 : 10006 at 500 : 400 first
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("peer");
    QTest::addColumn<bool>("ignored");
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<QList<int>>("scores");
    QTest::newRow("hidden, fight") << false << false << 5 << 300 << 200 << false << true << QList<int> { 300, 200 };
    QTest::newRow("hidden, punishment") << false << false << 6 << 300 << 200 << false << true
                                        << QList<int> { 300, 200 };
    // Scores that grew are written into the standing view. Nothing is rebuilt and the video is not
    // started again.
    QTest::newRow("shown, grown") << true << false << 5 << 600 << 400 << false << false << QList<int> { 600, 400 };
    QTest::newRow("shown, equal") << true << false << 5 << 500 << 400 << false << false << QList<int> { 500, 400 };
    QTest::newRow("shown, equal, forced")
        << true << true << 5 << 500 << 400 << false << true << QList<int> { 500, 400 };
    // One score below the shown one makes the whole record stale: with 499 under 500 the peer's
    // 900 is dropped too. Forcing does not override this.
    QTest::newRow("shown, stale own") << true << true << 5 << 499 << 900 << true << false << QList<int> { 500, 400 };
    QTest::newRow("shown, stale peer") << true << false << 5 << 900 << 399 << true << false << QList<int> { 500, 400 };
}

void TstPkPushes::updatePkState()
{
    QFETCH(bool, shown);
    QFETCH(bool, force);
    QFETCH(int, type);
    QFETCH(int, own);
    QFETCH(int, peer);
    QFETCH(bool, ignored);
    QFETCH(bool, rebuilt);
    QFETCH(QList<int>, scores);
    VLiveMgr* live = VLiveMgr::getInstance();
    VpkScheduleWidget* bar = pk().pkSchedule();
    if (shown) {
        // updatePkState() reads the record from the live manager, so it has to be in place before
        // the call.
        live->fightData = fightRecord(5, 500, 400);
        pk().updatePkState(false);
        QVERIFY(bar->isVisible());
        // The first record has already shown the badge. Resetting it proves that the second one
        // brings it back.
        pk().pkRepeatWin()->reset();
    }
    // Drops the startVideo of the first build, which would otherwise look like a rebuild.
    m_events.clear();
    live->fightData = fightRecord(type, own, peer);
    CvLogCapture log;
    pk().updatePkState(force);
    QCOMPARE(log.joined().contains(QStringLiteral("PK恢复界面忽略旧数据")), ignored);
    // The start of the video is the mark of a full rebuild, as opposed to changed numbers in the
    // standing view.
    QCOMPARE(m_events.contains(QStringLiteral("startVideo")), rebuilt);
    QVERIFY(bar->isVisible());
    // The own score comes first although the record lists the peer's room first.
    QCOMPARE(QList<int>({ bar->ownScore(), bar->peerScore() }), scores);
    QCOMPARE(bar->ownId(), kOwn);
    QCOMPARE(bar->peerId(), kPeer);
    QCOMPARE(pk().pkPeerRoomId(), kOwn);
    QCOMPARE(pk().pkPeerUserId(), kPeer);
    if (!ignored) {
        QVERIFY(pk().pkRepeatWin()->isShowing());
        QCOMPARE(pk().pkRepeatWin()->ownStreak(), 3);
    }
    if (rebuilt) {
        QCOMPARE(bar->isPunishment(), type == 6);
        QVERIFY(type == 6 || bar->isCounting());
        // A viewer who comes back during the punishment finds the result already decided, so its
        // icons are part of the rebuilt view.
        QCOMPARE(pk().pkResultIcon(true)->isVisible(), type == 6);
        QCOMPARE(pk().pkActionBar()->peerId(), kPeer);
    }
}

// A viewer who comes in the middle gets the PK view back with the next beat.
void TstPkPushes::heartbeatRestoresFromTheServer()
{
    QVERIFY(!pk().pkSchedule()->isVisible());
    QVERIFY(sendSettled(kBeat, { { "type", 5 }, { "duration", 100 } }));
    // The beat only asks for the fight data. The view is built when the reply comes, which can be
    // after the marker, so a second wait is needed.
    QTRY_VERIFY_WITH_TIMEOUT(pk().pkSchedule()->isVisible(), kWaitMs);
    VpkScheduleWidget* bar = pk().pkSchedule();
    QCOMPARE(bar->ownId(), kOwn);
    QCOMPARE(bar->peerId(), kPeer);
    // These values are the server's record. The beat itself carried no more than a type and a
    // duration.
    QCOMPARE(bar->ownScore(), 1200);
    QCOMPARE(bar->peerScore(), 1000);
    QCOMPARE(bar->propBuffText(true), QStringLiteral("积分加成10%"));
    QCOMPARE(pk().pkTopThree()->topThree(kRoom).size(), 2);
    QCOMPARE(pk().pkRepeatWin()->ownStreak(), 3);
    QVERIFY(pk().pkVideoShown());
}

// A fight-data reply after a room change rebuilds nothing in the new room.
void TstPkPushes::staleFightDataDropped()
{
    VDevPkCommands::setSlowFightData(server(), true);
    // Once settled, the beat has asked for the fight data, and the delayed reply is still on its
    // way.
    QVERIFY(sendSettled(kBeat, { { "type", 5 }, { "duration", 100 } }));
    // Stands for the room change. It has to fall between the request and its reply, or there would
    // be no stale answer to drop.
    m_panel->advanceRoomGeneration();
    // Asked after the beat's request, so answered after it.
    const auto marker = trackVoid(VLiveMgr::getInstance()->getLiveRoomFightData(kRoom, false));
    QTRY_VERIFY_WITH_TIMEOUT(marker->settled, kWaitMs);
    // Checked only after the later request was answered, so the beat's reply has been handled and
    // not merely awaited.
    QVERIFY(!pk().pkSchedule()->isVisible());
    QVERIFY(!m_events.contains(QStringLiteral("startVideo")));
}

// The helper's whole script, fast: every push takes, the last flight ends the PK.
void TstPkPushes::wholeScript()
{
    // The result panel of an earlier function stays the window's until the next one.
    const QPointer<VPKKillResult> earlier = pk().pkKillResult();
    CvPkScript script(server());
    bool finished = false;
    bool ok = false;
    script.play(20, [&](bool done) {
        finished = true;
        ok = done;
    });
    QTRY_VERIFY_WITH_TIMEOUT(finished, kWaitMs * 2);
    QVERIFY(ok);
    // The script reports the end of its sending, not of the window's handling. The marker behind
    // this beat makes sure the last flight has been taken in.
    QVERIFY(sendSettled(kBeat, { { "type", 0 }, { "duration", 0 } }));
    QCOMPARE(script.sent(), CvPkScript::steps().size());
    QVERIFY(m_events.contains(QStringLiteral("closeAll")));
    QVERIFY(VLiveMgr::getInstance()->pkEndTime.isValid());
    QVERIFY(pk().pkKillResult());
    // Compared with the earlier panel, because the window keeps an old one and a non-null pointer
    // alone would prove nothing.
    QVERIFY(pk().pkKillResult() != earlier.data());
}

// The moc include after it is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
CV_WEBENGINE_TEST_MAIN(TstPkPushes)
#include "tst_pkpushes.moc"
