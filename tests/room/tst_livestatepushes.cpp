// The room window's live state pushes against the in-process local server:
// each push in, the line, state, signal, banner or popup out.

#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "ITRTCCloud.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "vCheckingPayGo.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "ViewerPanelStart.h"
#include "ViewerWindowKeep.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "VScrollAnimation.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper limit in milliseconds for every timed wait here. The QTRY macros poll and go on as soon as
// their condition holds, so a passing run does not spend this time; only a failing wait does.
constexpr int kWaitMs = 30000;
const QString kRoom = QStringLiteral("880001");
const QString kViewer = QStringLiteral("10001");

// The texts of the type-1 lines among the page texts.
QStringList textLines(const QSignalSpy& sent)
{
    // Each spy entry is one CppToJs emission whose first argument is a JSON string. Text that does
    // not parse gives an empty object, whose type reads as 0, so it is skipped like lines of
    // another type.
    QStringList texts;
    for (const QList<QVariant>& call : sent) {
        const QJsonObject line = QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
        if (line.value(QStringLiteral("type")).toInt() == 1)
            texts.append(line.value(QStringLiteral("text")).toString());
    }
    return texts;
}

// The two wrappers differ only in the "; " inside the font tag. Expected lines are compared as
// exact strings, so a row has to use the wrapper that its push produces; swapping them fails the
// test.
QString notice(const QString& text)
{
    return QStringLiteral("<font color=#FF9C00>%1</font>").arg(text);
}

QString spacedNotice(const QString& text)
{
    return QStringLiteral("<font color=#FF9C00; >%1</font>").arg(text);
}

// Banners are counted through the log line written when one is added, so these tests depend on
// that log wording. The count covers what was captured since the CvLogCapture was made.
int bannerLines(const CvLogCapture& log)
{
    return log.joined().count(QStringLiteral("添加横幅:"));
}

} // namespace

// Starting a session means a server, a login and a web page, so one session serves many functions.
// init() starts it when there is none, cleanup() either resets it for the next function or ends
// it. Qt Test runs this pair around each data row too, so "function" in these comments also means
// a single row.
class TstLiveStatePushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void noticeLines_data();
    void noticeLines();
    void serverPushesReachTheLines();
    void muteByARoomAction();
    void stateWrites_data();
    void stateWrites();
    void jobChanges_data();
    void jobChanges();
    void peerVoice_data();
    void peerVoice();
    void liveStartBanner_data();
    void liveStartBanner();
    void liveStartBannerOfTheLastRoomDropped();
    void realNameRewards_data();
    void realNameRewards();

private:
    // Dereferences m_fixture, so it may be called only between startSession() and endSession().
    VDevServer& server() { return m_fixture->server(); }
    void dispatch(const QString& name, const QVariantMap& fields);
    // The viewer logged in, its window's public page ready; kept across
    // functions while they pass.
    void startSession();
    void endSession();
    // Puts back what the last function changed; false when it cannot.
    bool resetSession();
    void connectRoomPushes();

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    std::unique_ptr<QSignalSpy> m_sent;
    QPointer<WebConnect> m_bridge;
    // True only between an init() that ran to its end and the next init() or endSession(). It
    // tells init() that a session was kept and cleanup() that there is one worth resetting.
    bool m_up = false;
    // Set by a function that logged in another account: no function after it
    // gets that session.
    bool m_accountChanged = false;
    // The function connected the room's pushes: disconnected after it.
    bool m_roomPushes = false;
    // State read right after login, before init() writes the watched room. resetSession() writes
    // these values back after a function that passed.
    viewerkeep::RoomFields m_freshFields;
    viewerkeep::Settings m_freshConfig;
    QString m_freshViewerRoom;
    bool m_freshSpeakSwitch = false;
};

// m_up is cleared first and set again on the last line. If a check in between returns early, it
// stays false, and cleanup() then ends the half-prepared session instead of keeping it.
void TstLiveStatePushes::init()
{
    const bool kept = m_up;
    m_up = false;
    if (!kept) {
        endSession();
        // A failed QVERIFY returns only from startSession() itself, so the failure has to be
        // looked up here before m_bridge is used.
        startSession();
        if (QTest::currentTestFailed())
            return;
    }
    // A new spy for each function, so it holds no page texts of the one before.
    m_sent = std::make_unique<QSignalSpy>(m_bridge.data(), &WebConnect::CppToJs);
    QVERIFY(m_sent->isValid());
    server().clearRequests();
    // The viewer watches the anchor's live room.
    VLiveMgr* live = VLiveMgr::getInstance();
    // The pushes are matched against this room: rows that name 880002 are expected to be ignored.
    // Rows that need another room type or the playback state set it after this.
    live->currentRoomId = kRoom;
    live->roomType = 1;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    m_up = true;
}

void TstLiveStatePushes::cleanup()
{
    // The spy goes first because the bridge it listens to is destroyed with the panel. The
    // condition stops at its first true part, so resetSession() runs only for a session that is
    // up, still on the viewer's account and without a failure.
    m_sent.reset();
    if (!m_up || m_accountChanged || QTest::currentTestFailed() || !resetSession())
        endSession();
}

void TstLiveStatePushes::initTestCase()
{
    VLiveMgr::install();
}

void TstLiveStatePushes::cleanupTestCase()
{
    // A session kept after the last function is still up at this point, as cleanup() ends it only
    // when it cannot be reused.
    endSession();
}

void TstLiveStatePushes::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    QVERIFY(webPublic);
    // The lines under test are sent to this page, so the session counts as started only when the
    // page has loaded. The wait runs the event loop, which the loading needs.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady(), kWaitMs);
    m_bridge = webPublic->findChild<WebConnect*>();
    QVERIFY(m_bridge);
    // The snapshot has to be taken here, before init() sets kRoom and before a function changes
    // anything. Taken later, resetSession() would restore changed values as if they were fresh.
    m_freshFields = viewerkeep::RoomFields::read();
    m_freshConfig = viewerkeep::Settings::read({ QStringLiteral("roomId") });
    m_freshViewerRoom = server().accounts().roomOfUser(kViewer);
    m_freshSpeakSwitch = server().im().speakSwitch(kRoom);
}

void TstLiveStatePushes::endSession()
{
    // The flags are cleared before the fixture check, so calling this with no session, as the
    // first init() does, is harmless and leaves a clean start.
    m_up = false;
    m_accountChanged = false;
    m_roomPushes = false;
    m_sent.reset();
    if (!m_fixture)
        return;
    // The panel is destroyed while the fixture and its server still exist; then the server stops,
    // the shared instances are reset and the fixture goes last. stopServer() needs m_fixture, so
    // that reset cannot move up.
    VLiveMgr::getInstance()->currentRoomId.clear();
    m_panel.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    // The TRTC instance is shared by the whole process and is not owned by the panel or the
    // fixture, so it has to be released on its own.
    destroyTRTCShareInstance();
}

bool TstLiveStatePushes::resetSession()
{
    // A reply that comes in after the reset could change the restored state or show up in the next
    // function. When requests do not settle in time, false makes cleanup() end the session.
    if (!viewerkeep::clientRequestsSettled(kWaitMs)) {
        qWarning() << "requests still open after the function";
        return false;
    }
    if (m_roomPushes)
        m_panel->disconnectRoomPushes();
    m_roomPushes = false;
    // Server state goes back after the room pushes are disconnected, so that pushes caused by
    // these changes do not reach the panel through that connection.
    VDevServer& s = server();
    s.accounts().setUserRoom(kViewer, m_freshViewerRoom);
    // Setting the switch makes the server push to the room, which serverPushesReachTheLines()
    // relies on. Comparing first avoids a push when nothing changed.
    if (s.im().speakSwitch(kRoom) != m_freshSpeakSwitch)
        s.im().setSpeakSwitch(kRoom, m_freshSpeakSwitch);
    // The mute left by muteByARoomAction(), which acts in the viewer's own room, LP10001, and not
    // in kRoom.
    const QString ownRoom = QStringLiteral("LP") + kViewer;
    if (s.im().isMuted(ownRoom, kViewer))
        s.im().setMuted(ownRoom, kViewer, false);
    // Drops banners still on show or waiting, so that they do not run on into a later function
    // that counts banners.
    for (VScrollAnimation* banner : m_panel->findChildren<VScrollAnimation*>())
        banner->clearBanner();
    // Written last, so that nothing done above can overwrite the restored client values.
    m_freshFields.write();
    m_freshConfig.write();
    return true;
}

void TstLiveStatePushes::connectRoomPushes()
{
    // Recorded so that resetSession() disconnects the pushes. Left connected in a kept session,
    // server pushes would add lines to later functions that only use dispatch().
    m_roomPushes = true;
    m_panel->connectRoomPushes();
}

// Builds the push and calls the panel's slot directly, without the server or a connection. Lines
// and state written by the slot can therefore be compared right after the call. A failed check
// here returns only from dispatch(), and the caller still runs on, with the test already marked as
// failed.
void TstLiveStatePushes::dispatch(const QString& name, const QVariantMap& fields)
{
    // A name the key manager does not know reads as 0, which the next check reports by name rather
    // than sending a push with no meaning.
    const int key = VProtoKeyMgr::getInstance()->value(name).toInt();
    QVERIFY2(key != 0, qPrintable(name));
    const VProtoMsgPtr msg = viewerkeep::pushWith(name, fields);
    QVERIFY2(msg, qPrintable(name));
    m_panel->sltRecvBroadCast(key, msg);
}

void TstLiveStatePushes::noticeLines_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QStringList>("lines");
    const QString screen = QStringLiteral("LiveResult.LiveScreenBroadcast");
    const QString mic = QStringLiteral("LiveResult.LiveRoomControlMicBroadcast");
    const QString speak = QStringLiteral("LiveResult.SpeakSwitchBroadcast");
    const QString action = QStringLiteral("RoomResult.RoomActionBroadcast");
    const QString tyrant = QStringLiteral("RankResult.LiveRoomTotalTyrantBroadcast");
    const QString red = QStringLiteral("%E5%B0%8F%E7%BA%A2"); // 小红
    // Keeps the order of the values the same as the order of the columns above, which QTest needs
    // for each row.
    auto row = [](const char* name, const QString& push, const QVariantMap& fields, bool playback, int roomType,
                  const QStringList& lines) { QTest::newRow(name) << push << fields << playback << roomType << lines; };
    // Conditional decoding: only a name with "%" is decoded.
    row("share, encoded name", screen, { { "type", 2 }, { "userId", "10010" }, { "nickName", "%E5%B0%8F%E7%BA%A2" } },
        false, 1, { spacedNotice(QStringLiteral("小红 分享了直播间")) });
    // This name has no percent sign, so it must arrive as it is, with the plus sign still a plus.
    row("share, plain name", screen, { { "type", 2 }, { "nickName", "小红+1" } }, false, 1,
        { spacedNotice(QStringLiteral("小红+1 分享了直播间")) });
    row("follow, markup as text", screen, { { "type", 3 }, { "nickName", "<b>x</b>&" } }, false, 1,
        { spacedNotice(QStringLiteral("&lt;b&gt;x&lt;/b&gt;&amp; 关注了主播")) });
    row("follow during playback", screen, { { "type", 3 }, { "nickName", "x" } }, true, 1,
        { spacedNotice(QStringLiteral("x 关注了主播")) });
    // A type that is present but is neither 2 nor 3 still gives a line, with empty text in the
    // wrapper. The next row leaves the field out and gives no line at all.
    row("other type: the wrapper alone", screen, { { "type", 1 }, { "nickName", "x" } }, false, 1,
        { spacedNotice(QString()) });
    row("no type: no line", screen, { { "nickName", "x" } }, false, 1, {});
    row("mic controlled", mic, { { "flag", true } }, false, 1, { notice(QStringLiteral("主持人已控麦")) });
    row("mic released", mic, { { "flag", false } }, false, 1, { notice(QStringLiteral("主持人已放麦")) });
    // A missing flag reads as false, so an empty push counts as a release. The screen switch below
    // behaves the same way.
    row("mic flag missing: released", mic, {}, false, 1, { notice(QStringLiteral("主持人已放麦")) });
    // Playback holds back the mic and screen lock lines, while the follow, mute and big spender
    // lines still come.
    row("mic during playback", mic, { { "flag", true } }, true, 1, {});
    row("screen locked", speak, { { "speakSwitch", true } }, false, 2,
        { notice(QStringLiteral("主持人已锁定公屏，当前房间无法进行公聊")) });
    row("switch missing: unlocked", speak, {}, false, 2,
        { notice(QStringLiteral("主持人已解除锁定公屏，当前房间可以进行公聊")) });
    row("screen lock during playback", speak, { { "speakSwitch", true } }, true, 2, {});
    // Shared fields of the action rows. The variants below start from a copy and change one thing,
    // so each row shows which field decides: the target must be the viewer and the room the
    // current one.
    const QVariantMap mine { { "roomId", kRoom }, { "userId", "10002" }, { "targetId", kViewer } };
    QVariantMap muted = mine;
    muted.insert("actType", 13);
    row("muted", action, muted, false, 1, { spacedNotice(QStringLiteral("您已被禁言")) });
    row("muted during playback", action, muted, true, 1, { spacedNotice(QStringLiteral("您已被禁言")) });
    QVariantMap unmuted = mine;
    unmuted.insert("actType", 14);
    row("unmuted", action, unmuted, false, 1, { spacedNotice(QStringLiteral("您已被解除禁言")) });
    QVariantMap other = muted;
    other.insert("targetId", "10003");
    row("another user muted", action, other, false, 1, {});
    other = muted;
    other.insert("roomId", "880002");
    row("muted in another room", action, other, false, 1, {});
    other = muted;
    other.remove("targetId");
    row("no target", action, other, false, 1, {});
    // Action type 15 gets no line from the panel, although the target and the room match.
    other = mine;
    other.insert("actType", 15);
    row("kicked: the live manager's", action, other, false, 1, {});
    row("big spender of the day", tyrant, { { "userId", "10010" }, { "nickName", red } }, false, 1,
        { notice(QStringLiteral("恭喜小红成为今日土豪")) });
    // The name is decoded first and escaped after: the encoded italic tag becomes real markup and
    // is then shown as text. Room type 2 also changes the wording from "today" (今日) to "this show"
    // (本场).
    row("big spender of the show", tyrant, { { "userId", "10010" }, { "nickName", "%3Ci%3Ey%3C%2Fi%3E" } }, true, 2,
        { notice(QStringLiteral("恭喜&lt;i&gt;y&lt;/i&gt;成为本场土豪")) });
}

// Each notice as its line on the room's own page, names shown as text.
void TstLiveStatePushes::noticeLines()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, playback);
    QFETCH(int, roomType);
    QFETCH(QStringList, lines);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->playback = playback;
    live->roomType = roomType;
    // Only lines added by this push are compared, and as a whole list: an extra line fails the
    // row, and an empty list proves that nothing was sent.
    const int before = textLines(*m_sent).size();
    dispatch(push, fields);
    QCOMPARE(textLines(*m_sent).mid(before), lines);
}

// The server's own pushes through the room's connection: a speak switch
// change and a mute of the viewer.
void TstLiveStatePushes::serverPushesReachTheLines()
{
    // The server has to place the viewer in kRoom, and the panel has to be connected, before the
    // first push is sent.
    server().accounts().setUserRoom(kViewer, kRoom);
    connectRoomPushes();
    const int before = textLines(*m_sent).size();
    server().im().setSpeakSwitch(kRoom, true);
    QVERIFY(server().sendRoomPush(kRoom, QStringLiteral("RoomResult.RoomActionBroadcast"),
                                  { { "roomId", kRoom },
                                    { "actType", 13 },
                                    { "userId", "10002" },
                                    { "targetId", kViewer },
                                    { "position", 60 } }));
    // These pushes travel over the connection and arrive later, so the count is waited for first.
    // The comparison after it also checks that they arrive in the order they were sent.
    QTRY_COMPARE_WITH_TIMEOUT(textLines(*m_sent).size() - before, 2, kWaitMs);
    QCOMPARE(textLines(*m_sent).mid(before),
             (QStringList { notice(QStringLiteral("主持人已锁定公屏，当前房间无法进行公聊")),
                            spacedNotice(QStringLiteral("您已被禁言")) }));
    QVERIFY(VLiveMgr::getInstance()->channelSpeakSwitch);
}

// A mute of the viewer done on the server: its room push gives the line.
// The viewer is the anchor of its own live room, so it may mute itself.
void TstLiveStatePushes::muteByARoomAction()
{
    const QString ownRoom = QStringLiteral("LP") + kViewer;
    // The panel ignores a mute whose room is not the current one, so the client and the server
    // both have to be moved to the viewer's own room. The next init() sets kRoom again.
    VLiveMgr::getInstance()->currentRoomId = ownRoom;
    server().accounts().setUserRoom(kViewer, ownRoom);
    connectRoomPushes();
    const int before = textLines(*m_sent).size();
    // Shared with the callback, because a timed-out wait leaves this function while the reply is
    // still open. A plain local captured by reference would then be written after its end.
    const auto reply = std::make_shared<int>(0);
    // 13 is the same action type as in the "muted" row above.
    VLiveMgr::getInstance()->roomAction(ownRoom, kViewer, 60, 13).then([reply](const KxServerResponse& r) {
        *reply = r.code;
    });
    QTRY_COMPARE_WITH_TIMEOUT(*reply, 1, kWaitMs);
    // The reply and the push arrive independently, so the line gets its own wait. It is searched
    // for, not compared as a list, so other lines may come with it.
    QTRY_VERIFY_WITH_TIMEOUT(textLines(*m_sent).mid(before).contains(spacedNotice(QStringLiteral("您已被禁言"))),
                             kWaitMs);
}

void TstLiveStatePushes::stateWrites_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<bool>("speakSwitch");
    QTest::addColumn<int>("talentTime");
    QTest::addColumn<QString>("topRank");
    const QString speak = QStringLiteral("LiveResult.SpeakSwitchBroadcast");
    const QString talent = QStringLiteral("LiveResult.TalentTimeBroadcast");
    const QString tyrant = QStringLiteral("RankResult.LiveRoomTotalTyrantBroadcast");
    // Before each row: switch off, talent time 7, no big spender.
    QTest::newRow("lock") << speak << QVariantMap { { "speakSwitch", true } } << false << true << 7 << "";
    QTest::newRow("lock during playback")
        << speak << QVariantMap { { "speakSwitch", true } } << true << false << 7 << "";
    QTest::newRow("talent time of the room")
        << talent << QVariantMap { { "roomId", kRoom }, { "talentTime", 120 } } << false << false << 120 << "";
    // A missing time is written as 0 and does not keep the old 7. The row without a room is the
    // opposite case: it matches no room, so 7 stays.
    QTest::newRow("talent time missing") << talent << QVariantMap { { "roomId", kRoom } } << false << false << 0 << "";
    QTest::newRow("talent time of another room")
        << talent << QVariantMap { { "roomId", "880002" }, { "talentTime", 120 } } << false << false << 7 << "";
    QTest::newRow("talent time without a room")
        << talent << QVariantMap { { "talentTime", 120 } } << false << false << 7 << "";
    QTest::newRow("talent time during playback")
        << talent << QVariantMap { { "roomId", kRoom }, { "talentTime", 120 } } << true << false << 7 << "";
    // Run during playback on purpose: unlike the switch and the talent time, the big spender is
    // still written then.
    QTest::newRow("big spender") << tyrant << QVariantMap { { "userId", "10010" }, { "nickName", "x" } } << true
                                 << false << 7 << "10010";
}

// What the pushes write into the live manager.
void TstLiveStatePushes::stateWrites()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, playback);
    QFETCH(bool, speakSwitch);
    QFETCH(int, talentTime);
    QFETCH(QString, topRank);
    VLiveMgr* live = VLiveMgr::getInstance();
    // The manager outlives the rows, so every field checked is set first. 7 differs from both 120
    // and 0, which tells an untouched value from a written one and from a missing one.
    live->playback = playback;
    live->channelSpeakSwitch = false;
    live->talentTime = 7;
    live->topRankUserId.clear();
    dispatch(push, fields);
    QCOMPARE(live->channelSpeakSwitch, speakSwitch);
    QCOMPARE(live->talentTime, talentTime);
    QCOMPARE(live->topRankUserId, topRank);
}

void TstLiveStatePushes::jobChanges_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<int>("jobId");
    QTest::addColumn<int>("redraws");
    QTest::newRow("controller") << QVariantMap {
        { "targetUserId", "10003" }, { "roomId", kRoom }, { "targetJobId", 401 }
    } << false << 401 << 1;
    // Without a job in the push the member falls back to 30.
    QTest::newRow("job missing: member") << QVariantMap { { "targetUserId", "10003" }, { "roomId", kRoom } } << false
                                         << 30 << 1;
    // The job stays 1 because the room differs, yet one redraw is still signalled. Only playback,
    // in the next row, stops both.
    QTest::newRow("other room") << QVariantMap {
        { "targetUserId", "10003" }, { "roomId", "880002" }, { "targetJobId", 401 }
    } << false << 1 << 1;
    QTest::newRow("during playback") << QVariantMap {
        { "targetUserId", "10003" }, { "roomId", kRoom }, { "targetJobId", 401 }
    } << true << 1 << 0;
}

// The cached member's job changes; the lists redraw whether or not it is
// cached, and no member is added.
void TstLiveStatePushes::jobChanges()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, playback);
    QFETCH(int, jobId);
    QFETCH(int, redraws);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->playback = playback;
    // A shared pointer to the cached member, so a job written by the push is visible through it.
    // The start value 1 differs from 401 and 30, so a change cannot be missed.
    const QSharedPointer<vRoomUserInfo> member = vRoomInfoManager::getInstance()->getRoomUserInfo(kRoom, "10003");
    QVERIFY(member);
    member->jobId = 1;
    QSignalSpy updated(live, &VLiveMgr::sigLiveUserInfoUpdated);
    dispatch(QStringLiteral("RoomResult.UpdateJobIdActionBroadcast"), fields);
    QCOMPARE(member->jobId, jobId);
    QCOMPARE(updated.count(), redraws);

    const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->getRoomInfo(kRoom);
    const int members = room->getMembers().size();
    QVariantMap stranger = fields;
    stranger.insert("targetUserId", "10005");
    dispatch(QStringLiteral("RoomResult.UpdateJobIdActionBroadcast"), stranger);
    // The spy keeps counting from the first push, so the second one doubles the total: 1 becomes
    // 2, and 0 during playback stays 0.
    QCOMPARE(updated.count(), 2 * redraws);
    QCOMPARE(room->getMembers().size(), members);
}

void TstLiveStatePushes::peerVoice_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("voiceStatus");
    QTest::newRow("voice off") << QVariantMap { { "roomId", "880003" }, { "voiceStatus", 1 } } << false << "880003"
                               << 1;
    // Playback does not hold this signal back, and a push with no fields still emits it, with an
    // empty room and status 0.
    QTest::newRow("during playback") << QVariantMap { { "roomId", "880003" }, { "voiceStatus", 1 } } << true << "880003"
                                     << 1;
    QTest::newRow("fields missing") << QVariantMap {} << false << "" << 0;
}

void TstLiveStatePushes::peerVoice()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, playback);
    QFETCH(QString, roomId);
    QFETCH(int, voiceStatus);
    VLiveMgr::getInstance()->playback = playback;
    QSignalSpy voice(VLiveMgr::getInstance(), &VLiveMgr::sigUpdatePeerVoice);
    dispatch(QStringLiteral("BroadcastResult.ShutDownAnchorVoiceBroadcast"), fields);
    QCOMPARE(voice.count(), 1);
    QCOMPARE(voice.at(0).at(0).toString(), roomId);
    QCOMPARE(voice.at(0).at(1).toInt(), voiceStatus);
}

void TstLiveStatePushes::liveStartBanner_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("text");
    const QVariantMap base { { "userId", "10002" },
                             { "roomId", kRoom },
                             { "activityAwardEffectId", "E1" },
                             { "effectVersion", qint64(1765000000) } };
    QVariantMap icon = base;
    icon.insert("effectIcon", "/effect/e1.png");
    // [V] marks the place of the anchor's name: "[V]开播啦" becomes "演示主播开播啦". When the user is
    // unknown, as in the last row, it is replaced by nothing.
    icon.insert("effectDescs", "[V]开播啦");
    QTest::newRow("icon, the anchor's name") << icon << QStringLiteral("<font color=#fff>演示主播开播啦</font>");
    QVariantMap markup = base;
    markup.insert("effectFlash", "openlive");
    // The description comes from the server and is escaped, so its italic tag shows as letters
    // around the name.
    markup.insert("effectDescs", "<i>[V]</i>");
    QTest::newRow("markup as text") << markup << QStringLiteral("<font color=#fff>&lt;i&gt;演示主播&lt;/i&gt;</font>");
    QVariantMap stranger = base;
    stranger.insert("userId", "99999");
    stranger.insert("effectDescs", "[V]来了");
    QTest::newRow("unknown user: no name") << stranger << QStringLiteral("<font color=#fff>来了</font>");
}

// The banner waits for the anchor's data and comes even when it fails.
void TstLiveStatePushes::liveStartBanner()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, text);
    // Made before the push, so it holds the log of this row alone and the expected count is
    // exactly 1.
    CvLogCapture log;
    dispatch(QStringLiteral("RoomResult.OpenLiveBroadcast"), fields);
    QTRY_COMPARE_WITH_TIMEOUT(bannerLines(log), 1, kWaitMs);
    QVERIFY2(log.joined().contains(text), qPrintable(log.joined()));
}

// No effect: no banner; a banner of the room left is dropped.
void TstLiveStatePushes::liveStartBannerOfTheLastRoomDropped()
{
    CvLogCapture log;
    // Without activityAwardEffectId the push is logged as handled but adds no banner. Its
    // description "none" is searched for at the end to prove that.
    dispatch(QStringLiteral("RoomResult.OpenLiveBroadcast"),
             { { "userId", "10002" }, { "roomId", kRoom }, { "effectDescs", "none" } });
    QVERIFY(log.joined().contains(QStringLiteral("播放开播横幅")));
    dispatch(QStringLiteral("RoomResult.OpenLiveBroadcast"),
             { { "userId", "10002" }, { "activityAwardEffectId", "E1" }, { "effectDescs", "stale" } });
    // There is no wait between the "stale" push and this call, so its banner is still waiting for
    // the anchor's data when the room generation moves on.
    m_panel->advanceRoomGeneration();
    dispatch(QStringLiteral("RoomResult.OpenLiveBroadcast"),
             { { "userId", "10002" }, { "activityAwardEffectId", "E1" }, { "effectDescs", "fresh" } });
    // The "fresh" banner is sent last and marks the end of the wait. The descriptions differ so
    // that the captured log shows which push a banner came from.
    QTRY_COMPARE_WITH_TIMEOUT(bannerLines(log), 1, kWaitMs);
    QVERIFY(log.joined().contains(QStringLiteral("<font color=#fff>fresh</font>")));
    QVERIFY(!log.joined().contains(QStringLiteral("stale")));
    QVERIFY(!log.joined().contains(QStringLiteral("none")));
}

void TstLiveStatePushes::realNameRewards_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("six");
    QTest::addColumn<QString>("toast");
    // A row's rewards are expected in one popup: the count stands under small or under six, and
    // the other is 0. Both are 0 when the server refuses.
    QTest::newRow("four rewards") << kViewer << "demo1234" << 4 << 0 << "";
    QTest::newRow("five rewards") << "10010"
                                  << "demo5678" << 0 << 5 << "";
    QTest::newRow("refused") << "10002"
                             << "anchor1234" << 0 << 0 << "暂无实名认证奖励";
}

// The reward list of the reply in the popup of its size, names as text; a
// refusal is a toast.
void TstLiveStatePushes::realNameRewards()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(int, small);
    QFETCH(int, six);
    QFETCH(QString, toast);
    if (account != kViewer) {
        // Set before the login, so that a login that fails half-way also keeps the session from
        // being used again.
        m_accountChanged = true;
        QVERIFY(m_fixture->login(account, password));
    }
    // Cleared, and the toast spy made, after the login, so that what the login itself caused is
    // not counted below.
    server().clearRequests();
    QSignalSpy toasts(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    // The push carries no fields; the rewards come from the request that it triggers.
    dispatch(QStringLiteral("UserResult.RealNameTipBroadcast"), {});
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("UserItemsCmd.getRewardSettings")).size(), 1, kWaitMs);
    QCOMPARE(server()
                 .requests(QStringLiteral("UserItemsCmd.getRewardSettings"))
                 .at(0)
                 .message->intValue(QStringLiteral("rewardType")),
             1);
    vCheckingPayGo* smallPopup = vCheckingPayGo::create();
    vCheckingPayGo_6* sixPopup = vCheckingPayGo_6::create();
    if (!toast.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, kWaitMs);
        QCOMPARE(toasts.at(0).at(0).toString(), toast);
        QVERIFY(!smallPopup->isVisible() && !sixPopup->isVisible());
        return;
    }
    // A count of 4 under small picks the small popup, and 0 picks the other. The casts give both
    // branches the common type QWidget.
    QWidget* shown = small ? static_cast<QWidget*>(smallPopup) : sixPopup;
    QWidget* other = small ? static_cast<QWidget*>(sixPopup) : smallPopup;
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), kWaitMs);
    QVERIFY(!other->isVisible());
    QList<QLabel*> names;
    QStringList amounts;
    // The small popup's tiles share one object name, while the larger popup has a fixed, numbered
    // set. A tile that is not found comes back null, which the loop checks before using it.
    const QList<QWidget*> tiles = small
        ? smallPopup->findChildren<QWidget*>(QStringLiteral("vCheckingPayGoItem"))
        : QList<QWidget*> { sixPopup->findChild<QWidget*>(QStringLiteral("widget_gift1")),
                            sixPopup->findChild<QWidget*>(QStringLiteral("widget_gift2")),
                            sixPopup->findChild<QWidget*>(QStringLiteral("widget_gift3")),
                            sixPopup->findChild<QWidget*>(QStringLiteral("widget_gift4")),
                            sixPopup->findChild<QWidget*>(QStringLiteral("widget_gift5")) };
    QCOMPARE(tiles.size(), small + six);
    for (QWidget* tile : tiles) {
        QVERIFY(tile);
        names << tile->findChild<QLabel*>(QStringLiteral("label_name"));
        amounts << tile->findChild<QLabel*>(QStringLiteral("label_num"))->text();
    }
    QCOMPARE(names.at(0)->text(), QStringLiteral("实名勋章"));
    QCOMPARE(amounts.at(0), QStringLiteral("x1"));
    // Plain text format keeps the label from reading the reward's name as markup, so the bold tag
    // in it shows as letters.
    QCOMPARE(names.at(3)->textFormat(), Qt::PlainText);
    QCOMPARE(names.at(3)->text(), QStringLiteral("<b>聊天.."));
    if (six)
        QCOMPARE(amounts.at(4), QStringLiteral("x100"));
    QCOMPARE(toasts.count(), 0);
    // Hidden for the next row, which checks that the popup it does not expect is not visible.
    // After the four rewards the session is kept, so the popup could still be open.
    shown->hide();
}

CV_WEBENGINE_TEST_MAIN(TstLiveStatePushes)
#include "tst_livestatepushes.moc"
