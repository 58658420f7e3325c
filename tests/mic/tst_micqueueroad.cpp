// The host's mic queue against the in-process local server: the rows'
// requests and the server's rights (the session's user acts: a plain viewer
// is refused with 386), the accepted status 4, the cloak flag, the union
// anchor's host rights from the live list, the anchor search's own id and
// the live queue row's refresh of the live list.
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "LoginChainFixture.h"
#include "MicRoomServer.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveListItem.h"
#include "VLiveMgr.h"
#include "VMicListItem.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"
#include "VUserMicListWidget.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kCloaked = QStringLiteral("10005");
const QString kLiveRoom = QStringLiteral("LP10002");
const QString kUnionRoom = QStringLiteral("880002");
const QString kAction = QStringLiteral("RoomCmd.action");

// The room's mic list on the server as "user status forbid cloak".
QStringList serverMicList(VDevServer& server, const QString& roomId)
{
    QStringList rows;
    for (const VProtoMsgPtr& entry : micListEntries(server, roomId, kAnchor))
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(entry->stringValue(QStringLiteral("userId")))
                    .arg(entry->intValue(QStringLiteral("status")))
                    .arg(entry->boolValue(QStringLiteral("anchorForbidMic")))
                    .arg(entry->boolValue(QStringLiteral("isWarriorCloak")));
    return rows;
}

// A "RoomCmd.action" of another user in the anchor's live room; the reply's code.
int actAs(VDevServer& server, const QString& userId, int actType, const QString& target, int position)
{
    return micRoomAction(server, kLiveRoom, userId, actType, target, position);
}

// The client's own room actions as "type target position".
QStringList ownActions(const VDevServer& server, const QString& userId)
{
    QStringList actions;
    for (const VDevRequest& request : server.requests(kAction)) {
        if (request.message && request.userId == userId)
            actions << QStringLiteral("%1 %2 %3")
                           .arg(request.message->intValue(QStringLiteral("actType")))
                           .arg(request.message->stringValue(QStringLiteral("targetId")))
                           .arg(request.message->intValue(QStringLiteral("position")));
    }
    return actions;
}

bool refreshMicList()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy updated(live, &VLiveMgr::sigMicListUpdated);
    live->updateLiveRoomMicList();
    return updated.wait(kWaitMs);
}
} // namespace

class TstMicQueueRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void hostWorksTheQueue();
    void plainViewerIsRefused();
    void unionLiveRoles_data();
    void unionLiveRoles();
    void searchLeavesTheOwnUserOut();
    void liveRowAsksForTheLiveListAgain();
    void liveRowFollowsTheMicControl();

private:
    VDevServer& server() { return m_fixture->server(); }
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstMicQueueRoad::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
}

void TstMicQueueRoad::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// The anchor in the own live room: accepting makes the viewer wait (4),
// the viewer's confirmation puts them on the mic, and the connected row's
// menu mutes, unmutes and takes off the row's viewer, though the live
// manager has no connected user recorded.
void TstMicQueueRoad::hostWorksTheQueue()
{
    QVERIFY(m_fixture->login(kAnchor, QStringLiteral("anchor1234")));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kLiveRoom;
    live->roomType = 1;
    live->roomState = 1;
    live->inRoom = false;
    live->micUserId.clear();
    VDevServer& s = server();
    s.serverThread().run([&s] {
        s.accounts().setUserRoom(kViewer, kLiveRoom);
        s.accounts().setUserRoom(kCloaked, kLiveRoom);
    });
    QCOMPARE(actAs(s, kViewer, 3, QString(), 2), 1);
    QCOMPARE(actAs(s, kCloaked, 3, QString(), 1), 1);
    QVERIFY(refreshMicList());
    const QVector<MicListEntry> entries = live->getMicUserIds();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).isWarriorCloak, false);
    QCOMPARE(entries.at(1).isWarriorCloak, true);

    VMicListItem row(kViewer, QStringLiteral("演示观众"), 2, false);
    QVERIFY(!row.findChild<QPushButton*>(QStringLiteral("pushButton_accept"))->isHidden());
    QTest::mouseClick(row.findChild<QPushButton*>(QStringLiteral("pushButton_accept")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(serverMicList(s, kLiveRoom), (QStringList { "10001 4 0 0", "10005 1 0 1" }), kWaitMs);

    QCOMPARE(actAs(s, kViewer, 1, QString(), 2), 1);
    QTRY_COMPARE_WITH_TIMEOUT(serverMicList(s, kLiveRoom).value(0), QStringLiteral("10001 2 0 0"), kWaitMs);
    QVERIFY(live->micUserId.isEmpty());
    VMicListItem onMic(kViewer, QStringLiteral("演示观众"), 2, false);
    onMic.setWaitSeconds(300);
    QMenu* menu = onMic.menu();
    QAction* mute = menu->actions().at(1);
    emit menu->triggered(mute);
    QTRY_COMPARE_WITH_TIMEOUT(mute->text(), QStringLiteral("开麦"), kWaitMs);
    QCOMPARE(serverMicList(s, kLiveRoom).value(0), QStringLiteral("10001 2 1 0"));
    emit menu->triggered(mute);
    QTRY_COMPARE_WITH_TIMEOUT(mute->text(), QStringLiteral("禁麦"), kWaitMs);
    QCOMPARE(serverMicList(s, kLiveRoom).value(0), QStringLiteral("10001 2 0 0"));
    emit menu->triggered(menu->actions().at(0));
    QTRY_COMPARE_WITH_TIMEOUT(micListEntries(s, kLiveRoom, kAnchor).value(0)->intValue(QStringLiteral("micTime")), 600,
                              kWaitMs);
    emit menu->triggered(menu->actions().at(2));
    QTRY_COMPARE_WITH_TIMEOUT(serverMicList(s, kLiveRoom), QStringList { "10005 1 0 1" }, kWaitMs);
    VMicListItem cloaked(kCloaked, QStringLiteral("身披隐身斗篷的用户"), 1, false);
    QTest::mouseClick(cloaked.findChild<QPushButton*>(QStringLiteral("pushButton_reject")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(serverMicList(s, kLiveRoom), QStringList(), kWaitMs);
    QCOMPARE(ownActions(s, kAnchor),
             (QStringList { "7 10001 2", "11 10001 2", "12 10001 2", "9 10001 2", "2 10001 2", "4 10005 1" }));
}

// The client shows a plain viewer no buttons; the server refuses the
// requests anyway (386), and the mic list stays.
void TstMicQueueRoad::plainViewerIsRefused()
{
    QVERIFY(m_fixture->loginViewer());
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kLiveRoom;
    live->roomType = 1;
    live->roomState = 0;
    live->inRoom = true;
    VDevServer& s = server();
    s.serverThread().run([&s] { s.accounts().setUserRoom(kCloaked, kLiveRoom); });
    QCOMPARE(actAs(s, kCloaked, 3, QString(), 1), 1);
    VMicListItem row(kCloaked, QStringLiteral("身披隐身斗篷的用户"), 1, false);
    QVERIFY(row.findChild<QPushButton*>(QStringLiteral("pushButton_accept"))->isHidden());

    QSignalSpy told(live, &VLiveMgr::sigAskMsgToConnetMic);
    VRoomPort& room = VLiveSession::room();
    room.acceptConnectMic(kCloaked, 1);
    QVERIFY(told.wait(kWaitMs));
    QCOMPARE(told.first().first().toString(), QStringLiteral("没有权限"));
    int code = 0;
    room.closeMic(kCloaked, 1).fail([&code](const KxPromiseError& e) { code = e.code(); }).fail([] {});
    QTRY_COMPARE_WITH_TIMEOUT(code, 386, kWaitMs);
    QCOMPARE(ownActions(s, kViewer), (QStringList { "7 10005 1", "11 10005 1" }));
    QCOMPARE(serverMicList(s, kLiveRoom), QStringList { "10005 1 0 1" });
}

void TstMicQueueRoad::unionLiveRoles_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("rights");
    // 880002's live list: 10002 is live, 10001 queued.
    QTest::newRow("live anchor") << kAnchor << "anchor1234" << 4 << true;
    QTest::newRow("queued anchor") << kViewer << "demo1234" << 3 << false;
    QTest::newRow("outside the list") << QStringLiteral("10010") << "demo5678" << 2 << false;
}

// The live-list reply decides the role; the live anchor of a union room
// works its mic queue.
void TstMicQueueRoad::unionLiveRoles()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(int, roomState);
    QFETCH(bool, rights);
    QVERIFY(m_fixture->login(account, password));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kUnionRoom;
    live->roomType = 2;
    live->inRoom = true;
    live->roomState = -1;
    live->updateLiveRoomLiveList(0);
    QTRY_COMPARE_WITH_TIMEOUT(live->roomState, roomState, kWaitMs);
    QCOMPARE(live->liveUserId, kAnchor);
    QCOMPARE(live->liveTime, 3600);
    VMicListItem row(kCloaked, QStringLiteral("观众"), 1, false);
    QCOMPARE(!row.findChild<QPushButton*>(QStringLiteral("pushButton_accept"))->isHidden(), rights);
    QCOMPARE(!row.findChild<QPushButton*>(QStringLiteral("pushButton_reject"))->isHidden(), rights);
}

void TstMicQueueRoad::searchLeavesTheOwnUserOut()
{
    QVERIFY(m_fixture->loginViewer());
    VLiveMgr::getInstance()->roomState = 0;
    server().clearRequests();
    VUserMicListWidget panel;
    panel.findUserEdit()->setText(QStringLiteral("主播"));
    panel.sltFindAnchor();
    QVERIFY(!panel.findButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(panel.findButton()->isEnabled(), kWaitMs);
    const QList<VDevRequest> searches = server().requests(QStringLiteral("CenterCmd.searchAnchorList"));
    QCOMPARE(searches.size(), 1);
    QCOMPARE(searches.first().message->stringValue(QStringLiteral("overLookUserId")), kViewer);
    QCOMPARE(searches.first().message->stringValue(QStringLiteral("keyword")), QStringLiteral("主播"));
}

// At 0 the live row waits 3 s, then the room cache asks once for the live list.
void TstMicQueueRoad::liveRowAsksForTheLiveListAgain()
{
    QVERIFY(m_fixture->loginViewer());
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 2;
    live->liveUserId = kAnchor; // the answer names the anchor on screen: nothing more is reloaded
    live->controlMicId.clear();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kUnionRoom);
    server().clearRequests();
    const QString liveList = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
    VLiveListItem row(QStringLiteral("演示主播"), 1, 1, kAnchor);
    row.showAsLive();
    QTRY_COMPARE_WITH_TIMEOUT(row.seconds(), 0, kWaitMs);
    QVERIFY(row.isRefreshPending());
    QVERIFY(server().requests(liveList).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(liveList).size(), 1, kWaitMs);
    QCOMPARE(server().requests(liveList).first().message->stringValue(QStringLiteral("roomId")), kUnionRoom);
}

// The live manager's mic-control signal holds and resumes every row's countdown.
void TstMicQueueRoad::liveRowFollowsTheMicControl()
{
    QVERIFY(m_fixture->loginViewer());
    VLiveMgr* live = VLiveMgr::getInstance();
    live->controlMicId.clear();
    VLiveListItem liveRow(QStringLiteral("演示主播"), 100, 1, kAnchor);
    liveRow.showAsLive();
    VLiveListItem queued(QStringLiteral("演示观众"), 100, 2, kViewer);
    QVERIFY(liveRow.isCountingDown());
    QVERIFY(!queued.isCountingDown());
    emit live->sigLiveRoomControlMic(true);
    QVERIFY(!liveRow.isCountingDown());
    emit live->sigLiveRoomControlMic(false);
    QVERIFY(liveRow.isCountingDown());
    QVERIFY(queued.isCountingDown());
}

CV_TEST_MAIN(TstMicQueueRoad)
#include "tst_micqueueroad.moc"
