// The room window enters and leaves rooms against the in-process local
// server, its IM endpoint and the local audio/video engine.
#include "ActivityInfo.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvTestFiles.h"
#include "EDataTable.h"
#include "kxTRTCController.h"
#include "LiveRoomTestSupport.h"
#include "LoginChainFixture.h"
#include "MicListEntry.h"
#include "MyMessageBox.h"
#include "PanelTestWindows.h"
#include "PromiseOutcome.h"
#include "RocketBoxOpenInfo.h"
#include "SendGiftBroadCast.h"
#include "vActivityRainObtainWidget.h"
#include "vActivityWebResultManager.h"
#include "vAnnualBox.h"
#include "vAnnualBoxAward.h"
#include "vAnnualBoxResult.h"
#include "vBonusBox.h"
#include "VCommFrame.h"
#include "VCommonCountDownTipsBox.h"
#include "vCountdownTime.h"
#include "vDailyComsumptionLimitWidget.h"
#include "VDataTableLoader.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevPushBuilder.h"
#include "VDevRedPacketCommands.h"
#include "VDevReplyOf.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "vGiftBar.h"
#include "VGlobalConfig.h"
#include "ViewerPanelKeep.h"
#include "ViewerPanelStart.h"
#include "ViewerWindowKeep.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vLoveBox.h"
#include "VMicListItem.h"
#include "vNewUserList.h"
#include "voteMenu.h"
#include "vPKBox.h"
#include "VPublicConfigMgr.h"
#include "VRandomMatching.h"
#include "VRoomActivities.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "vSignalsMgr.h"
#include "VTrtcSimulator.h"
#include "vUserListModel.h"
#include "WebEngineTestMain.h"
#include "WidgetFlash.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kLiveRoom = QStringLiteral("LP10002");
const QString kUnionRoom = QStringLiteral("880002");
const QString kOtherRoom = QStringLiteral("LP10010");
const QString kLockedRoom = QStringLiteral("880004");
const QString kBusy = QStringLiteral("正在打开直播间，不能同时进房");
const QString kSecondViewer = QStringLiteral("10010");
const QString kChannelList = QStringLiteral("ChannelCmd.getChannelList");

stEnterRoom roomRecord(const QString& roomId, const QString& unionId = QString())
{
    stEnterRoom record;
    record.anchorId = roomId.startsWith(QLatin1String("LP")) ? roomId.mid(2) : kAnchor;
    record.roomId = roomId;
    record.unionId = unionId;
    return record;
}

// Counts the showings of top-level windows of one class.
class WindowShows : public QObject
{
public:
    explicit WindowShows(const QByteArray& className)
        : m_className(className)
    {
        qApp->installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
            && watched->metaObject()->className() == m_className)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    QByteArray m_className;
    int m_count = 0;
};

// The shown top-level windows of a class (or a class inheriting it).
QWidgetList shownWindowsOf(const QByteArray& className)
{
    QWidgetList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits(className.constData()) && window->isVisible())
            shown << window;
    }
    return shown;
}

} // namespace

class TstLivePanelEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void viewerEntersAndLeaves();
    void annualAwardThanksReachTheRoom();
    void annualResultPopupHasNoParent();
    void onlineListOfAFirstEntry();
    void refusedBeforeAnything_data();
    void refusedBeforeAnything();
    void secondEntryWhileEntering();
    void failedStageLeavesWindowUsable_data();
    void failedStageLeavesWindowUsable();
    void switchReplaysThePendingEntry();
    void enteredRoomClearsTheOwnMicState();
    void viewersGiftValueIsNoRoomFigure();
    void everyRoomAsksItsBoxes_data();
    void everyRoomAsksItsBoxes();
    void pkMatchingClosesWithTheRoom();
    void lateReplyOfThePreviousRoomDropped();
    void lockedRoom_data();
    void lockedRoom();
    void channelRefusesGuests();
    void kickedOut();
    void bonusSkinReachesBar_data();
    void bonusSkinReachesBar();
    void waitingEnvelopesShownOnEntry();
    void roomPopupsCloseOnLeave_data();
    void roomPopupsCloseOnLeave();
    void unansweredLeaveStillEndsTheRoom();
    void micRowsOfTheLeaveGo_data();
    void micRowsOfTheLeaveGo();

private:
    VDevServer& server() { return m_fixture->server(); }
    bool enterAndWait(const stEnterRoom& record);
    bool settledIdle() const;
    void waitLeft();
    // The viewer logged in with a window of its own; kept across the
    // functions while they pass.
    void startSession();
    void endSession();
    // Puts back what the last function changed; false when that failed.
    bool resetSession();
    // Out of every room, on the server, its IM groups and the engine too.
    bool leftEverywhere();

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    bool m_up = false;
    int m_freshRoleType = 0;
    int m_freshRoomState = 0;
    int m_freshPublicRows = 0;
    VDevServer::CommandHandler m_freshChannelList;
};

void TstLivePanelEntry::init()
{
    // A window's first room: viewerEntersAndLeaves sees the window shown by
    // it, onlineListOfAFirstEntry the list of a first entry; a
    // bonusSkinReachesBar row the first skin its bar takes (an entry with
    // the login's table gives skin 1).
    if (runningOneOf({ "viewerEntersAndLeaves", "onlineListOfAFirstEntry", "bonusSkinReachesBar" }))
        endSession();
    if (!m_up) {
        endSession();
        startSession();
        if (QTest::currentTestFailed())
            return;
    }
    server().clearRequests();
}

void TstLivePanelEntry::cleanup()
{
    // lateReplyOfThePreviousRoomDropped leaves a request unanswered,
    // waitingEnvelopesShownOnEntry its envelopes in the room,
    // unansweredLeaveStillEndsTheRoom the viewer in the room on the server.
    const bool kept = !QTest::currentTestFailed()
        && !runningOneOf(
            { "lateReplyOfThePreviousRoomDropped", "waitingEnvelopesShownOnEntry", "unansweredLeaveStillEndsTheRoom" })
        && resetSession();
    if (!kept)
        endSession();
}

void TstLivePanelEntry::initTestCase()
{
    VLiveMgr::install();
}

void TstLivePanelEntry::cleanupTestCase()
{
    endSession();
}

void TstLivePanelEntry::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    VLiveMgr* live = VLiveMgr::getInstance();
    m_freshRoleType = live->roleType;
    m_freshRoomState = live->roomState;
    m_freshPublicRows = VPublicConfigMgr::getInstance()->count();
    m_freshChannelList = server().handler(kChannelList);
    QVERIFY(server().accounts().roomOfUser(kViewer).isEmpty());
    QVERIFY(server().accounts().roomOfUser(kSecondViewer).isEmpty());
    m_up = true;
}

void TstLivePanelEntry::endSession()
{
    m_up = false;
    m_freshChannelList = nullptr;
    // No shared instance is made before the next login sets the client up.
    if (!m_fixture)
        return;
    if (m_panel)
        leaveOpenRoom(*m_panel, kWaitMs);
    takeBoxTexts();
    m_panel.reset();
    VTrtcSimulator::sync();
    endViewerPanel(m_fixture, m_panel);
}

bool TstLivePanelEntry::leftEverywhere()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (!QTest::qWaitFor([this] { return settledIdle(); }, kWaitMs))
        return false;
    leaveOpenRoom(*m_panel, kWaitMs);
    const auto out = [this, live] {
        if (!live->currentRoomId.isEmpty() || !settledIdle() || m_panel->roomPushesConnected()
            || !server().accounts().roomOfUser(kViewer).isEmpty() || kxTRTCController::getInstance()->isInRoom())
            return false;
        for (const QString& room : { kLiveRoom, kUnionRoom, kOtherRoom, kLockedRoom }) {
            if (server().im().groupMembers(room).contains(kViewer))
                return false;
        }
        return true;
    };
    return QTest::qWaitFor(out, kWaitMs) && VTrtcSimulator::sync() && settleCommands(kWaitMs);
}

bool TstLivePanelEntry::resetSession()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // lockedRoom's hook holds its function's counter.
    if (runningOneOf({ "lockedRoom" }))
        live->setRoomPasswordHook({});
    if (!leftEverywhere()) {
        qWarning() << "room not left at cleanup";
        return false;
    }
    takeBoxTexts();
    if (m_panel->isVisible())
        m_panel->hide();
    live->roleType = m_freshRoleType;
    live->roomState = m_freshRoomState;
    server().accounts().setUserRoom(kSecondViewer, QString());
    if (runningOneOf({ "channelRefusesGuests" }))
        server().setHandler(kChannelList, m_freshChannelList);
    // bonusSkinReachesBar: the login's table again.
    if (runningOneOf({ "bonusSkinReachesBar" })) {
        VPublicConfigMgr::getInstance()->clear();
        VDataTableLoader::load(EDataTable::PublicConfig);
        if (VPublicConfigMgr::getInstance()->count() != m_freshPublicRows) {
            qWarning() << "public table not restored at cleanup";
            return false;
        }
    }
    return true;
}

bool TstLivePanelEntry::settledIdle() const
{
    return !VLiveMgr::getInstance()->enteringRoom;
}

bool TstLivePanelEntry::enterAndWait(const stEnterRoom& record)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigEnterRoomByPanel(record);
    return QTest::qWaitFor(
        [this, live, record] {
            return settledIdle() && live->currentRoomId == record.roomId && m_panel->roomPushesConnected();
        },
        kWaitMs);
}

void TstLivePanelEntry::waitLeft()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The pushes go in the leave's continuation, a few events after the room
    // state is cleared.
    QTRY_VERIFY_WITH_TIMEOUT(live->currentRoomId.isEmpty() && settledIdle() && !m_panel->roomPushesConnected(),
                             kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(server().accounts().roomOfUser(kViewer), QString(), kWaitMs);
}

// The whole way in and out: the window shows the room with the anchor's
// video, the room's data is asked, the pushes are connected; leaving undoes it.
void TstLivePanelEntry::viewerEntersAndLeaves()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy videos(kxTRTCController::getInstance(), &kxTRTCController::sigRemoteVideoAvailable);
    QSignalSpy memberLists(live, qOverload<QString>(&VLiveMgr::sigOnlineMemberSort));
    VTrtcSimulator::addRemoteUser(kAnchor);
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    QCOMPARE(live->liveRoomId, kAnchor);
    QCOMPARE(live->liveUserId, kAnchor);
    QCOMPARE(server().accounts().roomOfUser(kViewer), kLiveRoom);
    QTRY_VERIFY_WITH_TIMEOUT(server().im().groupMembers(kLiveRoom).contains(kViewer), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!videos.isEmpty(), kWaitMs);

    for (const char* command :
         { "LiveRoomCmd.getCurrentAnchorLevel", "LiveRoomCmd.getLiveUserInfo", "CenterCmd.getLiveRoomRankList",
           "ActivityCmd.getRoomACRocketBoxInfo", "HongBaoRainCmd.getRoomRainInfo", "LiveRoomCmd.getLiveRoomFightData",
           "MyCmd.getMyBubbleInfo", "RoomCmd.getBanStatus", "UserCmd.getWarriorCloak",
           "RedPacketRainCmd.getRoomRedPacketRainInfo" })
        QTRY_VERIFY2_WITH_TIMEOUT(!server().requests(QLatin1String(command)).isEmpty(), command, kWaitMs);
    const QList<VDevRequest> ranks = server().requests(QStringLiteral("CenterCmd.getLiveRoomRankList"));
    QCOMPARE(ranks.first().message->intValue(QStringLiteral("rankType")), 16);
    // The room's PK boxes are asked on entry.
    vPKBox* pkBox = m_panel->roomPk().pkBox();
    QTRY_COMPARE_WITH_TIMEOUT(pkBox->boxes().size(), 3, kWaitMs);
    QVERIFY(!pkBox->isHidden());
    // So is the annual box queue of the room.
    auto* annualBox = m_panel->findChild<vAnnualBox*>();
    QCOMPARE(server()
                 .requests(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfo"))
                 .first()
                 .message->stringValue(QStringLiteral("roomId")),
             kLiveRoom);
    QTRY_COMPARE_WITH_TIMEOUT(annualBox->boxNum(), 3, kWaitMs);
    QVERIFY(!annualBox->isHidden());
    // The corner countdown boxes count while the room is open.
    auto* tipsBox = m_panel->findChild<VCommonCountDownTipsBox*>();
    auto* loveBox = m_panel->findChild<vLoveBox*>();
    QVERIFY(tipsBox && loveBox);
    ActivityInfo corner;
    corner.overTime = 300;
    emit vSignalsMgr::getInstance()->sigRequestCommonCountDownTipsUpdate(corner);
    emit vSignalsMgr::getInstance()->sigRequestLoveInfoUpdate(corner);
    QVERIFY(!tipsBox->isHidden() && !loveBox->isHidden());
    auto* close = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("返回房间"));
    auto* roomName = m_panel->findChild<QLabel*>(QStringLiteral("label_liveRoomName"));
    QTRY_COMPARE_WITH_TIMEOUT(roomName->text(), QStringLiteral("演示主播的直播间"), kWaitMs);

    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(m_panel->grab().save(QDir(shots).filePath(QStringLiteral("room-window.png"))));

    // The room's member pages are all in before it is left: a user record
    // that changes later shows the own user in the header, as it does
    // outside a room.
    QTRY_VERIFY_WITH_TIMEOUT(memberLists.contains(QVariantList { kLiveRoom }), kWaitMs);
    emit live->sigCloseLiveRoom(false);
    waitLeft();
    VTrtcSimulator::removeRemoteUser(kAnchor);
    QVERIFY(!server().requests(QStringLiteral("RoomCmd.leave")).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!server().im().groupMembers(kLiveRoom).contains(kViewer), kWaitMs);
    QCOMPARE(close->text(), QStringLiteral("退出房间"));
    QVERIFY(!close->isVisible());
    // Leaving hides the box and forgets its boxes.
    QVERIFY(pkBox->isHidden());
    QVERIFY(pkBox->boxes().isEmpty());
    QVERIFY(!pkBox->countDownTimer().isActive());
    QVERIFY(annualBox->isHidden());
    QCOMPARE(annualBox->rainId(), QString());
    QVERIFY(!annualBox->tickTimer().isActive());
    QVERIFY(tipsBox->isHidden() && !tipsBox->countdown()->isActive());
    QVERIFY(loveBox->isHidden() && !loveBox->timer()->isActive());
    QCOMPARE(loveBox->count(), 0);
    QCOMPARE(roomName->text(), QString());
    QCOMPARE(m_panel->findChild<QLabel*>(QStringLiteral("label_todayPop"))->text(), QStringLiteral("豪客榜:0"));
}

// Another user is in the anchor's room: the first entry shows the online
// list with both users and the robots up to the server's count, and that
// count in the title.
// The award popup of a rain notice thanks in the room's public chat: the
// line passes the word filter and reaches the room's group.
void TstLivePanelEntry::annualAwardThanksReachTheRoom()
{
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    QTRY_VERIFY_WITH_TIMEOUT(server().im().groupMembers(kLiveRoom).contains(kViewer), kWaitMs);
    const QString thanks = QStringLiteral("感谢大佬的年度号角");
    const QVariantList users { QVariantMap {
        { "userId", "10001" }, { "nickname", "演示观众" }, { "type", 1 }, { "num", 2 }, { "isWarriorCloak", false } } };
    QVERIFY(server().sendRoomPush(kLiveRoom, QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice"),
                                  { { "noticeType", 1 },
                                    { "type", 1 },
                                    { "num", 2 },
                                    { "rainType", 1 },
                                    { "thanking", thanks },
                                    { "resultList", users } }));
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomActivities().annualBoxAward(), kWaitMs);
    vAnnualBoxAward* popup = m_panel->roomActivities().annualBoxAward();
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    QVERIFY(!popup->missedPage());
    popup->sendButton()->click();
    QVERIFY(!popup->isVisible());
    const auto lines = [&] {
        int count = 0;
        for (const QJsonValue& line : server().im().roomLines(kLiveRoom))
            count += QString::fromUtf8(QJsonDocument(line.toObject()).toJson()).contains(thanks) ? 1 : 0;
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(lines(), 1, kWaitMs);
    const QList<VDevRequest> filtered = server().requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"));
    QVERIFY(!filtered.isEmpty());
    QCOMPARE(filtered.last().message->stringValue(QStringLiteral("checkContent")), thanks);
}

// A chat line's annual result opens in a window of its own, not one of the
// room window's children.
void TstLivePanelEntry::annualResultPopupHasNoParent()
{
    static_cast<VRoomHost*>(m_panel.get())->showAnnualBoxResult(QStringLiteral("AR-parent"));
    QList<vAnnualBoxResult*> popups;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* popup = qobject_cast<vAnnualBoxResult*>(widget))
            popups << popup;
    }
    QVERIFY(!popups.isEmpty());
    for (vAnnualBoxResult* popup : popups)
        QCOMPARE(popup->parentWidget(), nullptr);
}

void TstLivePanelEntry::onlineListOfAFirstEntry()
{
    const QString second = QStringLiteral("10010");
    server().accounts().setUserRoom(second, kLiveRoom);
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    auto* list = m_panel->findChild<vNewUserList*>(QStringLiteral("widget_onLines"));
    QVERIFY(list);
    auto* view = list->findChild<QListView*>(QStringLiteral("listViewLive"));
    QTRY_VERIFY_WITH_TIMEOUT(view->model(), kWaitMs);
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int online = VDevRoomDataCommands::onlineCount(server(), kLiveRoom);
    QVERIFY(online > 2);
    QTRY_COMPARE_WITH_TIMEOUT(list->findChild<QLabel*>(QStringLiteral("labelOnlinesUser"))->text(),
                              QStringLiteral("在线列表(%1)").arg(online), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), online, kWaitMs);
    auto* users = qobject_cast<vUserListModel*>(view->model());
    QVERIFY(users);
    QVERIFY(users->contains(second));
    QVERIFY(users->contains(kViewer));
    QVERIFY(view->visualRect(view->model()->index(0, 0)).isValid());
}

void TstLivePanelEntry::refusedBeforeAnything_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("roleType");
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("checkLive");
    QTest::addColumn<QString>("text");
    QTest::newRow("no room") << QString() << 0 << 0 << false << QStringLiteral("没有指定房间，不能进房");
    QTest::newRow("voice room") << QStringLiteral("A880001") << 0 << 0 << false
                                << QStringLiteral("语音房领域未开拓，敬请期待~");
    QTest::newRow("anchor live") << kLiveRoom << 2 << 1 << true << QStringLiteral("正在开播，无法进入其他房间");
    QTest::newRow("live ignored without the check") << kLiveRoom << 2 << 1 << false << QString();
}

// A refused request sends nothing and leaves the entering flag clear.
void TstLivePanelEntry::refusedBeforeAnything()
{
    QFETCH(QString, roomId);
    QFETCH(int, roleType);
    QFETCH(int, roomState);
    QFETCH(bool, checkLive);
    QFETCH(QString, text);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roleType = roleType;
    live->roomState = roomState;
    stEnterRoom record = roomRecord(roomId);
    record.bCheckSelfLive = checkLive;
    emit live->sigEnterRoomByPanel(record);
    if (text.isEmpty()) {
        live->roomState = 0;
        QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("RoomCmd.getRoomBase")).isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(settledIdle(), kWaitMs);
        return;
    }
    QVERIFY(settledIdle());
    QCOMPARE(takeBoxTexts().count(text), 1);
    QVERIFY(server().requests(QStringLiteral("RoomCmd.getRoomBase")).isEmpty());
}

// A second request while the first is under way is refused with a toast; the
// first goes on; once in, the same room is refused too.
void TstLivePanelEntry::secondEntryWhileEntering()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy toasts(live, &VLiveMgr::sigShowToast);
    emit live->sigEnterRoomByPanel(roomRecord(kLiveRoom));
    QVERIFY(live->enteringRoom);
    emit live->sigEnterRoomByPanel(roomRecord(kOtherRoom));
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.first().first().toString(), kBusy);
    QTRY_VERIFY_WITH_TIMEOUT(settledIdle() && m_panel->roomPushesConnected(), kWaitMs);
    QCOMPARE(live->currentRoomId, kLiveRoom);
    QCOMPARE(server().requests(QStringLiteral("RoomCmd.enter")).size(), 1);

    emit live->sigEnterRoomByPanel(roomRecord(kLiveRoom));
    QCOMPARE(toasts.last().first().toString(), QStringLiteral("您已在房间中~"));
    QVERIFY(settledIdle());
    QCOMPARE(server().requests(QStringLiteral("RoomCmd.enter")).size(), 1);
}

void TstLivePanelEntry::failedStageLeavesWindowUsable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("unionId");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("line"); // the failure's text (and code), then the room id
    QTest::newRow("room base") << QStringLiteral("RoomCmd.getRoomBase") << kLiveRoom << QString() << 1201
                               << QStringLiteral("网络异常，不能进房，请稍后再试")
                               << QStringLiteral("getRoomBase fail1 \"测试拒绝\" 1201 \"%1\"").arg(kLiveRoom);
    // Code 1 here is a success that carries no message.
    QTest::newRow("room base without message")
        << QStringLiteral("RoomCmd.getRoomBase") << kLiveRoom << QString() << 1
        << QStringLiteral("网络异常，不能进房，请稍后再试")
        << QStringLiteral("getRoomBase fail2 \"ProtoMessage is null, state = 1\" \"%1\"").arg(kLiveRoom);
    QTest::newRow("admission") << QStringLiteral("RoomCmd.enter") << kLiveRoom << QString() << 4321
                               << QStringLiteral("测试拒绝") << QString();
    QTest::newRow("admission, silent code")
        << QStringLiteral("RoomCmd.enter") << kLiveRoom << QString() << 2000 << QString() << QString();
}

// Whatever stage fails, the flag is clear, the window shows no room and the
// next entry works.
void TstLivePanelEntry::failedStageLeavesWindowUsable()
{
    QFETCH(QString, command);
    QFETCH(QString, roomId);
    QFETCH(QString, unionId);
    QFETCH(int, code);
    QFETCH(QString, box);
    QFETCH(QString, line);
    VLiveMgr* live = VLiveMgr::getInstance();
    const VDevServer::CommandHandler served = server().handler(command);
    QVERIFY(server().setHandler(command, [code](const VDevRequest&) {
        VDevReply reply = refusalOf(code, QStringLiteral("测试拒绝"));
        if (code == 1) {
            reply.withoutMessage = true;
            reply.message.reset();
        }
        return reply;
    }));
    CvLogCapture log;
    emit live->sigEnterRoomByPanel(roomRecord(roomId, unionId));
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(command).isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(settledIdle(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(live->currentRoomId.isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->roomPushesConnected(), kWaitMs);
    QStringList boxes;
    if (!box.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT((boxes += takeBoxTexts()).contains(box), kWaitMs);
    QVERIFY(!(boxes + takeBoxTexts()).contains(kBusy));
    if (!line.isEmpty())
        QVERIFY2(log.joined().contains(line), qPrintable(log.joined()));

    server().setHandler(command, served);
    QVERIFY(enterAndWait(roomRecord(kOtherRoom)));
}

// A leave the server never answers still returns the window to no room
// once the leave has timed out.
void TstLivePanelEntry::unansweredLeaveStillEndsTheRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    const QString leave = QStringLiteral("RoomCmd.leave");
    server().setSilent(leave, true);
    emit live->sigCloseLiveRoom(false);
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(leave).isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->roomPushesConnected(), kWaitMs);
    server().setSilent(leave, false);
    auto* liveList = m_panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget_liveList"));
    QVERIFY(liveList);
    QCOMPARE(liveList->currentIndex(), 0);
    QVERIFY(!m_panel->findChild<QWidget*>(QStringLiteral("widget_micList"))->isHidden());
    QVERIFY(!live->pendingEnter.valid);
}

void TstLivePanelEntry::micRowsOfTheLeaveGo_data()
{
    QTest::addColumn<bool>("unionLive");
    QTest::newRow("own live") << false;
    QTest::newRow("union live") << true;
}

// A mic list the room still reports while its leave runs is gone once the
// window is back to no room, whichever live ends.
void TstLivePanelEntry::micRowsOfTheLeaveGo()
{
    QFETCH(bool, unionLive);
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(enterAndWait(roomRecord(kUnionRoom, QStringLiteral("7001"))));
    const QString leave = QStringLiteral("RoomCmd.leave");
    server().setSilent(leave, true);
    if (unionLive)
        m_panel->sltCloseUnionLive();
    else
        m_panel->sltCloseLive(false);
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(leave).isEmpty(), kWaitMs);
    MicListEntry applicant;
    applicant.userId = kSecondViewer;
    live->getMicUserIds().append(applicant);
    emit live->sigMicListUpdated();
    live->getMicUserIds().removeLast();
    QVERIFY(!m_panel->findChildren<VMicListItem*>().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->roomPushesConnected(), kWaitMs);
    server().setSilent(leave, false);
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->findChildren<VMicListItem*>().isEmpty(), kWaitMs);
}

// Entering another room leaves the current one first; the pending entry
// runs once the leave is through, and the pushes follow the new room.
void TstLivePanelEntry::switchReplaysThePendingEntry()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    const int generation = m_panel->roomGeneration();
    server().clearRequests();
    QVERIFY(enterAndWait(roomRecord(kOtherRoom)));
    QVERIFY(m_panel->roomGeneration() > generation);
    const QList<VDevRequest> leaves = server().requests(QStringLiteral("RoomCmd.leave"));
    QCOMPARE(leaves.size(), 1);
    QCOMPARE(leaves.first().message->stringValue(QStringLiteral("roomId")), kLiveRoom);
    QCOMPARE(server().requests(QStringLiteral("RoomCmd.enter")).size(), 1);
    QVERIFY(!live->pendingEnter.valid);
    QCOMPARE(server().accounts().roomOfUser(kViewer), kOtherRoom);
}

// A room entered without the checks (a replay, a room the manager opens)
// starts with no own connect-mic state, whatever an earlier room left.
void TstLivePanelEntry::enteredRoomClearsTheOwnMicState()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->ownMicPosition = 2;
    emit live->sigEnterRoom(roomRecord(kLiveRoom));
    QTRY_VERIFY_WITH_TIMEOUT(live->currentRoomId == kLiveRoom && m_panel->roomPushesConnected(), kWaitMs);
    QCOMPARE(live->ownMicPosition, 0);
}

// The own user's gift value (a room action of type 200, which names the
// user's own room and comes in any room) is not the watched room's
// big-spender figure: the header keeps the room's.
void TstLivePanelEntry::viewersGiftValueIsNoRoomFigure()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    auto* todayPop = m_panel->findChild<QLabel*>(QStringLiteral("label_todayPop"));
    QVERIFY(todayPop);
    const QString shown = todayPop->text();
    SendGiftBroadCast ownGift;
    ownGift.income = 7654321;
    QVERIFY(!shown.contains(QStringLiteral("7,654,321")));
    emit live->sigGiftBroadCast(ownGift);
    QCOMPARE(todayPop->text(), shown);
}

void TstLivePanelEntry::everyRoomAsksItsBoxes_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("unionId");
    QTest::newRow("live room") << kLiveRoom << QString();
    QTest::newRow("union room") << kUnionRoom << QStringLiteral("7001");
}

// Whatever the kind of room, its PK boxes and annual boxes are asked for it.
void TstLivePanelEntry::everyRoomAsksItsBoxes()
{
    QFETCH(QString, roomId);
    QFETCH(QString, unionId);
    QVERIFY(enterAndWait(roomRecord(roomId, unionId)));
    for (const char* command : { "LiveRoomCmd.getLivePkBox", "RedPacketRainCmd.getRoomRedPacketRainInfo" }) {
        QTRY_VERIFY2_WITH_TIMEOUT(!server().requests(QLatin1String(command)).isEmpty(), command, kWaitMs);
        for (const VDevRequest& request : server().requests(QLatin1String(command)))
            QCOMPARE(request.message->stringValue(QStringLiteral("roomId")), roomId);
    }
}

// The PK matching view of a union room without a running PK goes with the
// room: it does not stay over the next one.
void TstLivePanelEntry::pkMatchingClosesWithTheRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(enterAndWait(roomRecord(kUnionRoom, QStringLiteral("7001"))));
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->isVisible(), kWaitMs);
    emit live->sigShowRandomMatchingWidgetForAudience(60, false, false);
    auto* matching = m_panel->findChild<VRandomMatching*>();
    QVERIFY(matching);
    QVERIFY(matching->isVisible());
    emit live->sigCloseLiveRoom(false);
    waitLeft();
    QVERIFY(!matching->isVisible());
}

// The anchor info of the room left arrives after the next room was entered:
// the window's big-spender figure stays the next room's.
void TstLivePanelEntry::lateReplyOfThePreviousRoomDropped()
{
    const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
    QList<quint64> held;
    QStringList heldRooms;
    server().setSilent(command, true);
    QObject watch;
    connect(&server(), &VDevServer::sigRequest, &watch, [&held, &heldRooms, command](const VDevRequest& request) {
        if (request.command != command)
            return;
        held << request.seq;
        heldRooms << (request.message ? request.message->stringValue(QStringLiteral("roomId")) : QString());
    });
    QSignalSpy figures(m_panel.get(), &VLivePanel::sigChangeTodayPop);
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    QTRY_VERIFY_WITH_TIMEOUT(!held.isEmpty(), kWaitMs);
    const quint64 first = held.takeFirst();
    QVERIFY(enterAndWait(roomRecord(kOtherRoom)));
    // The new room's own request goes unanswered as well before the command is answered again.
    QTRY_VERIFY_WITH_TIMEOUT(heldRooms.contains(kOtherRoom), kWaitMs);

    QString error;
    const VProtoMsgPtr body = VDevPushBuilder::build(command + QStringLiteral("Reply"),
                                                     { { QStringLiteral("contribute"), 1234567 } }, &error);
    QVERIFY2(body, qPrintable(error));
    VCommFrame reply;
    reply.kind = VCommFrame::Reply;
    reply.seq = first;
    reply.code = 1;
    reply.body = body->serialize();
    server().sendRawToCommand(reply.encode());
    // A later command's answer shows the stale one was handled meanwhile.
    server().setSilent(command, false);
    const auto marker = trackPromise(VLiveMgr::getInstance()->getLiveUserInfo(kAnchor, kOtherRoom));
    QTRY_VERIFY_WITH_TIMEOUT(marker->settled, kWaitMs);
    QVERIFY(figures.isEmpty());
}

void TstLivePanelEntry::lockedRoom_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("entered");
    QTest::newRow("right password") << QStringLiteral("8888") << true;
    QTest::newRow("wrong password") << QStringLiteral("0000") << false;
    QTest::newRow("cancelled") << QString() << false;
}

// The locked room asks its password; either way the flag is clear and the
// password is not kept for later entries.
void TstLivePanelEntry::lockedRoom()
{
    QFETCH(QString, password);
    QFETCH(bool, entered);
    VLiveMgr* live = VLiveMgr::getInstance();
    int asked = 0;
    live->setRoomPasswordHook([&asked, password](VRoomPassword* dialog, const QString& roomId) {
        ++asked;
        if (password.isEmpty() || asked > 1)
            return QtPromise::resolve(0);
        return answerPasswordDialog(dialog, roomId, password);
    });
    emit live->sigEnterRoomByPanel(roomRecord(kLockedRoom));
    QTRY_VERIFY_WITH_TIMEOUT(asked > 0, kWaitMs);
    // The flag clears when the admission fails; the password goes when the
    // entry's chain has ended, a few events later.
    QTRY_VERIFY_WITH_TIMEOUT(settledIdle() && live->roomPassword.isEmpty(), kWaitMs);
    if (entered)
        QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomPushesConnected(), kWaitMs);
    QCOMPARE(live->currentRoomId, entered ? kLockedRoom : QString());
    QCOMPARE(server().accounts().roomOfUser(kViewer), entered ? kLockedRoom : QString());
    live->setRoomPasswordHook({});
}

// A closed channel refuses a guest before anything is entered.
void TstLivePanelEntry::channelRefusesGuests()
{
    server().setHandler(QStringLiteral("ChannelCmd.getChannelList"), [](const VDevRequest& request) {
        const QVariantList channels { QVariantMap { { QStringLiteral("roomId"), kUnionRoom },
                                                    { QStringLiteral("open"), false },
                                                    { QStringLiteral("jobId"), 30 } } };
        return replyOf(request, { { QStringLiteral("channels"), channels } });
    });
    emit VLiveMgr::getInstance()->sigEnterRoomByPanel(roomRecord(kUnionRoom, QStringLiteral("7001")));
    QStringList boxes;
    QTRY_VERIFY_WITH_TIMEOUT(
        (boxes += takeBoxTexts()).contains(QStringLiteral("管理员设置游客不能访问这个频道,您无法进入")), kWaitMs);
    QVERIFY(settledIdle());
    QVERIFY(server().requests(QStringLiteral("RoomCmd.enter")).isEmpty());
}

// Kicked by the room's admin: the room is left and the reason shown.
void TstLivePanelEntry::kickedOut()
{
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    QVERIFY(server().sendRoomPush(kLiveRoom, QStringLiteral("RoomResult.RoomActionBroadcast"),
                                  { { QStringLiteral("roomId"), kLiveRoom },
                                    { QStringLiteral("actType"), 15 },
                                    { QStringLiteral("userId"), QStringLiteral("10010") },
                                    { QStringLiteral("targetId"), kViewer } }));
    waitLeft();
    QStringList boxes;
    const auto shown = [&boxes] {
        for (const QString& text : takeBoxTexts())
            boxes << shownBoxText(text);
        return boxes;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown().contains(QStringLiteral("您已被踢出房间")), kWaitMs);
}

// The red-envelope skin of the public configuration reaches the gift bar and
// the envelope box unchanged when a room is entered.
void TstLivePanelEntry::bonusSkinReachesBar_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("skin 1") << QStringLiteral("1");
    QTest::newRow("skin 2") << QStringLiteral("2");
}

void TstLivePanelEntry::bonusSkinReachesBar()
{
    QFETCH(QString, skin);
    const QString shipped
        = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/PublicConfig.json");
    QJsonObject table = QJsonDocument::fromJson(CvTestFiles::readAll(shipped)).object();
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    bool found = false;
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("id")).toString() != QLatin1String("386"))
            continue;
        row.insert(QStringLiteral("value"), skin);
        rows.replace(i, row);
        found = true;
    }
    QVERIFY(found);
    table.insert(QStringLiteral("rows"), rows);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("PublicConfig.json"));
    QVERIFY(CvTestFiles::writeFile(path, QJsonDocument(table).toJson()));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(path));

    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    auto* bar = m_panel->findChild<vGiftBar*>(QStringLiteral("widget_bar"));
    auto* envelope = m_panel->findChild<vBonusBox*>();
    QVERIFY(bar);
    QVERIFY(envelope);
    QTRY_COMPARE_WITH_TIMEOUT(bar->bonusButtonState(), skin.toInt(), kWaitMs);
    QCOMPARE(envelope->animationType(), skin.toInt());
    // The second skin plays its own animation, not the first one's.
    const QString animation = skin == QLatin1String("2") ? QStringLiteral("hb_cj") : QStringLiteral("app_icon_hbdd01");
    auto* player = envelope->findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
    QTRY_VERIFY2_WITH_TIMEOUT(player->currentPath().contains(animation), qPrintable(player->currentPath()), kWaitMs);
}

// Envelopes sent before the entry show in the box at once, from the room's state.
void TstLivePanelEntry::waitingEnvelopesShownOnEntry()
{
    const QStringList ids = VDevRedPacketCommands::seedRoom(server(), kLiveRoom, 2, 40);
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    auto* envelope = m_panel->findChild<vBonusBox*>();
    QTRY_COMPARE_WITH_TIMEOUT(envelope->bonusNum(), 2, kWaitMs);
    QCOMPARE(envelope->redPacketId(), ids.first());
    QVERIFY(envelope->isVisible());
    const QList<VDevRequest> asked = server().requests(QStringLiteral("RedPacketCmd.getRoomRedPacketInfo"));
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("roomId")), kLiveRoom);
}

// Each way the room opens a window of its own; the window goes when the
// room is left, not to stay over the lobby.
void TstLivePanelEntry::roomPopupsCloseOnLeave_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QByteArray>("windowClass");
    QTest::newRow("activity rain award page") << "rain award page" << QByteArray("vBrowser");
    QTest::newRow("activity rain missed") << "rain missed" << QByteArray("vActivityRainMissWidget");
    QTest::newRow("activity rain award detail") << "rain award detail" << QByteArray("vActivityRainObtainWidget");
    QTest::newRow("half page in the shared browser") << "shared browser" << QByteArray("vBrowser");
    QTest::newRow("red envelope grab") << "envelope grab" << QByteArray("vBonusCheckPopup");
    QTest::newRow("red envelope result") << "envelope result" << QByteArray("vBonusResult");
    QTest::newRow("annual box award") << "annual award" << QByteArray("vAnnualBoxAward");
    QTest::newRow("daily consumption notice") << "consumption notice" << QByteArray("vDailyComsumptionLimitWidget");
    QTest::newRow("vote window") << "vote window" << QByteArray("voteMenu");
    QTest::newRow("rocket box gift") << "rocket box gift" << QByteArray("RocketBoxSuccessWidget");
    QTest::newRow("rocket box empty") << "rocket box empty" << QByteArray("RocketBoxFialedWidget");
    // Pushed by the server after the leave was asked, before its answer.
    QTest::newRow("annual box award of the leave") << "leaving: annual award" << QByteArray("vAnnualBoxAward");
    QTest::newRow("daily consumption notice of the leave")
        << "leaving: consumption notice" << QByteArray("vDailyComsumptionLimitWidget");
}

void TstLivePanelEntry::roomPopupsCloseOnLeave()
{
    QFETCH(QString, opening);
    QFETCH(QByteArray, windowClass);
    const QString rainAward = QStringLiteral("ActivityRainResult.RainAwardBroadcast");
    const QVariantMap award { { "rainId", "R1" },
                              { "hadAward", true },
                              { "failBg", "a150_fail.png" },
                              { "awardedUserH5Url", "activity/rain/award.html?rainId=R1" } };
    const QStringList envelopes = opening == QLatin1String("envelope grab")
        ? VDevRedPacketCommands::seedRoom(server(), kLiveRoom, 1, 40)
        : QStringList();
    QVERIFY(enterAndWait(roomRecord(kLiveRoom)));
    QVERIFY(shownWindowsOf(windowClass).isEmpty());
    VLiveMgr* live = VLiveMgr::getInstance();
    const WindowShows shows(windowClass);
    // The annual box's award as its push brings it; the consumption notice as
    // the live manager's push handler shows it.
    const auto openNotice = [this, live, windowClass] {
        if (windowClass == "vAnnualBoxAward") {
            const QVariantMap missed { { "noticeType", 2 }, { "rainType", 1 }, { "thanking", "感谢" } };
            m_panel->roomActivities().onRoomRedPacketRainResultNotice(
                viewerkeep::pushWith(QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice"), missed));
        } else {
            auto* card = new vDailyComsumptionLimitWidget;
            card->show();
            live->centerOnLivePanel(card, 0);
        }
    };
    if (opening.startsWith(QLatin1String("leaving: "))) {
        // The leave's answer waits until the notice was opened.
        const QString leave = QStringLiteral("RoomCmd.leave");
        const VDevServer::CommandHandler served = server().handler(leave);
        auto asked = std::make_shared<QSemaphore>();
        auto answer = std::make_shared<QSemaphore>();
        QVERIFY(server().setHandler(leave, [=](const VDevRequest& request) {
            asked->release();
            answer->tryAcquire(1, kWaitMs);
            return served(request);
        }));
        emit live->sigCloseLiveRoom(false);
        QTRY_VERIFY_WITH_TIMEOUT(asked->available() > 0, kWaitMs);
        openNotice();
        answer->release();
        waitLeft();
        server().setHandler(leave, served);
        QCOMPARE(shows.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(shownWindowsOf(windowClass).isEmpty(), kWaitMs);
        return;
    }
    if (opening == QLatin1String("annual award") || opening == QLatin1String("consumption notice")) {
        openNotice();
    } else if (opening == QLatin1String("vote window")) {
        voteMenu::getInstance()->openVoteMenu(E_VoteTab_Default, false);
    } else if (opening.startsWith(QLatin1String("rocket box"))) {
        RocketBoxOpenInfo prize;
        prize.giftId = QStringLiteral("1");
        prize.count = 1;
        const bool won = opening == QLatin1String("rocket box gift");
        emit live->sigOpenRocketBox(won, won ? prize : RocketBoxOpenInfo());
    } else if (opening == QLatin1String("rain award page")) {
        m_panel->handleRainAwardBroadcast(viewerkeep::pushWith(rainAward, award));
    } else if (opening == QLatin1String("rain missed")) {
        QVariantMap missed = award;
        missed.insert(QStringLiteral("hadAward"), false);
        missed.insert(QStringLiteral("awardedUserH5Url"), QString());
        m_panel->handleRainAwardBroadcast(viewerkeep::pushWith(rainAward, missed));
    } else if (opening == QLatin1String("rain award detail")) {
        vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
        results->showRainResult(0, QString());
        // Its own time-out would close it as well.
        results->rainObtainWidget()->closeTimer().stop();
    } else if (opening == QLatin1String("shared browser")) {
        const QString h5 = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
        emit live->sigOpenBrowser(h5 + QStringLiteral("activity/rain/rank.html"), true, false);
    } else if (opening == QLatin1String("envelope grab")) {
        auto* box = m_panel->findChild<vBonusBox*>();
        QTRY_COMPARE_WITH_TIMEOUT(box->bonusNum(), 1, kWaitMs);
        emit box->sigOpenBonusBox(envelopes.first());
    } else {
        const QVariantMap notice { { "type", 1 }, { "sender", "甲" }, { "totalNum", 2 }, { "totalValue", 10 } };
        m_panel->handleRedPacketNotice(viewerkeep::pushWith(QStringLiteral("RedPacketResult.RedPacketNotice"), notice));
    }
    QTRY_COMPARE_WITH_TIMEOUT(shownWindowsOf(windowClass).size(), 1, kWaitMs);
    emit live->sigCloseLiveRoom(false);
    waitLeft();
    QTRY_VERIFY_WITH_TIMEOUT(shownWindowsOf(windowClass).isEmpty(), kWaitMs);
}

CV_WEBENGINE_TEST_MAIN(TstLivePanelEntry)
#include "tst_livepanelentry.moc"
