// The lobby window against the in-process local server: its form, the hall
// page and its room clicks, the tray and the exit sequence.
#include "../media/FlashTestFolders.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "HallPageScript.h"
#include "KxServerComm.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "stEnterRoom.h"
#include "UserCmd.h"
#include "VAudiencePanel.h"
#include "vCertificationWidget.h"
#include "vChangePassWord.h"
#include "vCloakButton.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginHooks.h"
#include "VLoginOutMgr.h"
#include "VProtoBufMessage.h"
#include "VReconnectBar.h"
#include "VSearchComboBox.h"
#include "VStateRadioMessage.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "VWindowStack.h"
#include "WebEngineTestMain.h"
#include "WidgetFlash.h"

#include <algorithm>
#include <QAction>
#include <QCloseEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>

#include <memory>

namespace {
constexpr int kPageWaitMs = 30000;
// The deadline that ends an unanswered logout.
const QString kShortRequestMs = QStringLiteral("2000");

qint64 g_fakeSeconds = 0;
QDateTime g_fakeNow;

qint64 fakeSeconds()
{
    return g_fakeSeconds;
}

QDateTime fakeNow()
{
    return g_fakeNow;
}

// Texts of the message boxes on screen, sorted; they stay open.
QStringList visibleBoxTexts()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(w);
        if (box && box->isVisible())
            texts << box->text();
    }
    texts.sort();
    return texts;
}

} // namespace

class TestAudiencePanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void formAndHeader();
    void hallPageAddressKeepsSecretsOutOfTheLog();
    void officialBroadcastAndSkin();
    void hallLoadThrottle_data();
    void hallLoadThrottle();
    void pageMessages_data();
    void pageMessages();
    void hallClickEntersTheAnchorsRoom();
    void trayAndClose();
    void closeWithoutTrayExits();
    void exitRefusedWhileARoomIsShown();
    void exitOutcomes_data();
    void exitOutcomes();
    void secondExitSendsOneLiveInfo();
    void cloakSwitchOfThePropOwner_data();
    void cloakSwitchOfThePropOwner();
    void reconnectBarAndFailureBoxes();
    void animationsWaitUnderTheRoomWindow();
    void layersStayUnderALaterWindow();
    void changePasswordOpensItsWindow_data();
    void changePasswordOpensItsWindow();

private:
    int loadsOf(VAudiencePanel& lobby);
    std::unique_ptr<LoginChainFixture> m_fixture;
    QList<QPair<QString, QStringList>> m_started;
};

void TestAudiencePanel::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    qRegisterMetaType<stEnterRoom>();
    m_started.clear();
    VLoginHooks* hooks = VLoginHooks::getInstance();
    hooks->startDetached = [this](const QString& program, const QStringList& arguments) {
        m_started.append({ program, arguments });
        return true;
    };
    VAudiencePanel::resetHallState();
    VAudiencePanel::setClocks(nullptr, nullptr);
}

void TestAudiencePanel::cleanup()
{
    VAudiencePanel::setClocks(nullptr, nullptr);
    VAudiencePanel::setTrayCheck(nullptr);
    VAudiencePanel::resetHallState();
    delete VLiveMgr::getInstance()->audiencePanel.data();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TestAudiencePanel::formAndHeader()
{
    VAudiencePanel lobby;
    QCOMPARE(VLiveMgr::getInstance()->audiencePanel.data(), &lobby);
    QCOMPARE(lobby.windowTitle(), QStringLiteral("直播大厅"));
    QCOMPARE(lobby.size(), QSize(1288, 840));
    QVERIFY(lobby.windowFlags() & Qt::FramelessWindowHint);
    for (const char* name : { "pushButton_changePwd", "pushButton_min", "pushButton_max", "pushButton_close" })
        QVERIFY2(lobby.findChild<QPushButton*>(QLatin1String(name)), name);
    QCOMPARE(lobby.findChild<QRadioButton*>(QStringLiteral("radioButton_refresh"))->text(), QStringLiteral("刷新"));
    QCOMPARE(lobby.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->toolTip(),
             QStringLiteral("最小化到托盘图标"));
    // The viewer's own record: nickname, plain id in white, no pretty-number mark.
    auto* name = lobby.findChild<QLabel*>(QStringLiteral("label_audiencename"));
    auto* id = lobby.findChild<QLabel*>(QStringLiteral("label_audienceid"));
    QCOMPARE(name->text(), QStringLiteral("演示观众"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(id->text(), QStringLiteral("ID:10001"));
    QVERIFY(id->styleSheet().contains(QStringLiteral("rgb(255, 255, 255)")));
    QVERIFY(lobby.findChild<QLabel*>(QStringLiteral("label_audienceliang"))->isHidden());
    // Exactly one of the two customer-service buttons.
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    QVERIFY(lobby.findChild<QPushButton*>(QStringLiteral("pushButton_service"))->isVisible()
            != lobby.findChild<QPushButton*>(QStringLiteral("pushButton_vip"))->isVisible());
    QCOMPARE(VGlobalConfig::getInstance()->getPCInfo_Hall().width, lobby.width());
}

void TestAudiencePanel::hallPageAddressKeepsSecretsOutOfTheLog()
{
    CvLogCapture log;
    VAudiencePanel lobby;
    auto* hall = lobby.findChild<vWebLobby*>(QStringLiteral("webEngineView"));
    QVERIFY(hall);
    QTRY_VERIFY_WITH_TIMEOUT(hall->url().path() == QStringLiteral("/h5/h5/pcVideoList/index.html"), kPageWaitMs);
    QVERIFY(hallReady(hall));
    const QUrlQuery query(hall->url());
    QVERIFY(query.hasQueryItem(QStringLiteral("CS_AnchorLableList")));
    QVERIFY(query.hasQueryItem(QStringLiteral("SystemConfig")));
    QCOMPARE(query.queryItemValue(QStringLiteral("isPc")), QStringLiteral("true"));
    const QList<VDevHttpRequest> served
        = m_fixture->server().httpRequests(QStringLiteral("/h5/h5/pcVideoList/index.html"));
    QVERIFY(!served.isEmpty());
    for (const char* key : { "CS_AnchorLableList", "SystemConfig", "sessionId", "tickToken", "userId" })
        QVERIFY2(served.last().query.hasQueryItem(QLatin1String(key)), key);
    const QString session = m_fixture->sessionId();
    const QString tick = VGlobalConfig::getInstance()->getConfig(QStringLiteral("tickToken"));
    QVERIFY(!session.isEmpty());
    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("pcVideoList/index.html")));
    QVERIFY2(!lines.contains(session), "session id in the log");
    QVERIFY2(tick.isEmpty() || !lines.contains(tick), "tick token in the log");
}

// The live manager's official broadcast runs in the lobby's bar; the skin
// frame comes from the skin table while define 535 is not 1.
void TestAudiencePanel::officialBroadcastAndSkin()
{
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    auto* bar = lobby.findChild<VStateRadioMessage*>();
    QVERIFY(bar);
    QVERIFY(!bar->isShowingMessage());
    emit VLiveMgr::getInstance()->sigStartOfficialBroadcast(QStringLiteral("官方公告：欢迎来到大厅"), 1);
    QVERIFY(bar->isShowingMessage());
    // The frame takes its picture once the picture has arrived.
    const auto framed = [&lobby] {
        for (QLabel* layer : lobby.findChildren<QLabel*>()) {
            if (layer->isWindow() && layer->styleSheet().contains(QStringLiteral("border-image")))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(framed(), 20000);
}

int TestAudiencePanel::loadsOf(VAudiencePanel& lobby)
{
    Q_UNUSED(lobby);
    int loads = 0;
    for (const VDevHttpRequest& request : m_fixture->server().httpRequests())
        loads += request.path == QLatin1String("/h5/h5/pcVideoList/index.html") ? 1 : 0;
    return loads;
}

void TestAudiencePanel::hallLoadThrottle_data()
{
    QTest::addColumn<qint64>("second");
    QTest::addColumn<bool>("loads");
    QTest::newRow("2 s later") << qint64(1002) << false;
    QTest::newRow("3 s later") << qint64(1003) << true;
    QTest::newRow("clock set back") << qint64(900) << false;
}

// The constructor loads at 1000 s; a refresh at the given time loads again or not.
void TestAudiencePanel::hallLoadThrottle()
{
    QFETCH(qint64, second);
    QFETCH(bool, loads);
    g_fakeSeconds = 1000;
    VAudiencePanel::setClocks(&fakeSeconds, nullptr);
    VAudiencePanel lobby;
    auto* hall = lobby.findChild<vWebLobby*>(QStringLiteral("webEngineView"));
    QSignalSpy finished(hall, &QWebEngineView::loadFinished);
    QTRY_COMPARE_WITH_TIMEOUT(loadsOf(lobby), 1, kPageWaitMs);
    QVERIFY(finished.count() > 0 || finished.wait(kPageWaitMs));
    g_fakeSeconds = second;
    CvLogCapture log;
    lobby.findChild<QRadioButton*>(QStringLiteral("radioButton_refresh"))->click();
    // Every load writes its (masked) address to the log at once.
    QCOMPARE(log.joined().contains(QStringLiteral("pcVideoList/index.html")), loads);
    if (loads)
        QTRY_COMPARE_WITH_TIMEOUT(loadsOf(lobby), 2, kPageWaitMs);
}

void TestAudiencePanel::pageMessages_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("offsetsMs");
    QTest::addColumn<QStringList>("entered"); // anchor ids of the entry requests
    const QString a = QStringLiteral("{\"anchorId\":\"10002\"}");
    const QString b = QStringLiteral("{\"anchorId\":\"10003\"}");
    QTest::newRow("same text within 500 ms")
        << QStringList { a, a } << QList<int> { 0, 500 } << QStringList { "10002" };
    QTest::newRow("same text after 501 ms")
        << QStringList { a, a } << QList<int> { 0, 501 } << QStringList { "10002", "10002" };
    QTest::newRow("two texts within 500 ms")
        << QStringList { a, b } << QList<int> { 0, 10 } << QStringList { "10002", "10003" };
    QTest::newRow("clock set back counts as a repeat")
        << QStringList { a, a } << QList<int> { 0, -5000 } << QStringList { "10002" };
    QTest::newRow("a page action enters no room")
        << QStringList { QStringLiteral("{\"action\":27}"), QStringLiteral("{\"anchorId\":10002}") }
        << QList<int> { 0, 1000 } << QStringList {};
    QTest::newRow("no object") << QStringList { QStringLiteral("[\"10002\"]"), QStringLiteral("not json") }
                               << QList<int> { 0, 1000 } << QStringList {};
}

void TestAudiencePanel::pageMessages()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, offsetsMs);
    QFETCH(QStringList, entered);
    const QDateTime start = QDateTime::currentDateTime();
    VAudiencePanel::setClocks(nullptr, &fakeNow);
    VAudiencePanel lobby;
    auto* hall = lobby.findChild<vWebLobby*>(QStringLiteral("webEngineView"));
    QSignalSpy entries(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    CvLogCapture log;
    for (int i = 0; i < texts.size(); ++i) {
        g_fakeNow = start.addMSecs(offsetsMs.at(i));
        emit hall->sigReceiveFromWebPage(texts.at(i));
    }
    QStringList anchors;
    for (const QList<QVariant>& entry : qAsConst(entries)) {
        const auto record = entry.first().value<stEnterRoom>();
        QCOMPARE(record.roomId, QStringLiteral("LP") + record.anchorId);
        QCOMPARE(record.intoRoomType, E_IntoRoom_Lobby);
        anchors << record.anchorId;
    }
    QCOMPARE(anchors, entered);
    const bool repeat = texts.size() == 2 && texts.at(0) == texts.at(1) && entered.size() == 1;
    QCOMPARE(log.joined().contains(QStringLiteral("大厅数据冗余忽略")), repeat);
    QVERIFY2(!log.joined().contains(QStringLiteral("onLobbyPageMessage")), qPrintable(log.joined()));
    // The page's texts stay out of the log: only their size is written.
    for (const QString& text : qAsConst(texts))
        QVERIFY2(!log.joined().contains(text), qPrintable(text));
}

// The page's own room card sends the anchor; its recharge button asks for the
// recharge window and names no room.
void TestAudiencePanel::hallClickEntersTheAnchorsRoom()
{
    VAudiencePanel lobby;
    lobby.show();
    auto* hall = lobby.findChild<vWebLobby*>(QStringLiteral("webEngineView"));
    QVERIFY(hallReady(hall));
    QSignalSpy texts(hall, &vWebLobby::sigReceiveFromWebPage);
    QSignalSpy entries(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    clickInHall(hall, QStringLiteral("#recharge"));
    QTRY_COMPARE_WITH_TIMEOUT(texts.count(), 1, kPageWaitMs);
    const QJsonObject recharge = QJsonDocument::fromJson(texts.first().first().toString().toUtf8()).object();
    QCOMPARE(recharge, (QJsonObject { { QStringLiteral("action"), 5 }, { QStringLiteral("type"), 2 } }));
    QCOMPARE(entries.count(), 0);
    clickInHall(hall, QStringLiteral(".room"));
    QTRY_COMPARE_WITH_TIMEOUT(entries.count(), 1, kPageWaitMs);
    const auto record = entries.first().first().value<stEnterRoom>();
    QCOMPARE(record.anchorId, QStringLiteral("10002"));
    QCOMPARE(record.roomId, QStringLiteral("LP10002"));
}

void TestAudiencePanel::trayAndClose()
{
    VAudiencePanel::setTrayCheck([] { return true; });
    VAudiencePanel lobby;
    VLiveMgr* live = VLiveMgr::getInstance();
    QMenu* menu = live->getTrayMenu();
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("打开主窗口"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("退出"));
    QCOMPARE(live->getTrayIcon()->toolTip(), QStringLiteral("Corvale秀"));
    QCOMPARE(live->getTrayIcon()->contextMenu(), menu);

    emit live->getTrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(!lobby.isVisible());
    emit live->getTrayIcon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(lobby.isVisible());
    lobby.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(!lobby.isVisible());
    menu->actions().at(0)->trigger();
    QVERIFY(lobby.isVisible());
    // A window close only hides the lobby.
    QVERIFY(!lobby.close());
    QVERIFY(!lobby.isVisible());
    QVERIFY(m_fixture->exits.isEmpty());
}

// On a desktop without a tray the lobby cannot come back from one: its
// close button and a window close end the program as the tray's "退出" does.
void TestAudiencePanel::closeWithoutTrayExits()
{
    VAudiencePanel::setTrayCheck([] { return false; });
    auto* lobby = new VAudiencePanel;
    lobby->setAttribute(Qt::WA_DeleteOnClose);
    lobby->show();
    QVERIFY(QTest::qWaitForWindowExposed(lobby));
    QSignalSpy closed(VLiveMgr::getInstance(), &VLiveMgr::sigCloseAnchorPanel);
    lobby->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->exits, QList<int> { 0 }, 20000);
    QCOMPARE(m_fixture->server().requests(QStringLiteral("UserCmd.offline")).size(), 1);
    QVERIFY(lobby->close());
}

void TestAudiencePanel::exitRefusedWhileARoomIsShown()
{
    VAudiencePanel lobby;
    VLiveMgr* live = VLiveMgr::getInstance();
    live->panelClosed = false;
    live->roomType = 1;
    QSignalSpy raised(live, &VLiveMgr::sigShowAnchorPanel);
    QSignalSpy closed(live, &VLiveMgr::sigCloseAnchorPanel);
    live->getTrayMenu()->actions().at(1)->trigger();
    QCOMPARE(raised.count(), 1);
    QCOMPARE(closed.count(), 0);
    QVERIFY(lobby.findChild<vWebLobby*>(QStringLiteral("webEngineView")));
    QCOMPARE(m_fixture->server().requests(QStringLiteral("UserCmd.offline")).size(), 0);
    // While the entry is still under way the exit goes on.
    live->setEnteringRoom();
    live->getTrayMenu()->actions().at(1)->trigger();
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->exits, QList<int> { 0 }, 20000);
    live->clearEnteringRoom();
}

void TestAudiencePanel::exitOutcomes_data()
{
    QTest::addColumn<int>("mode"); // 0 success, 1 a failure code, 2 no answer
    QTest::addColumn<bool>("purgeaid");
    QTest::newRow("logged out") << 0 << true;
    QTest::newRow("failure code") << 1 << false;
    QTest::newRow("no answer") << 2 << false;
}

void TestAudiencePanel::exitOutcomes()
{
    QFETCH(int, mode);
    QFETCH(bool, purgeaid);
    VDevServer& server = m_fixture->server();
    const QString offline = QStringLiteral("UserCmd.offline");
    if (mode == 1)
        server.setHandler(offline, [](const VDevRequest&) {
            VDevReply reply;
            reply.code = 1301;
            reply.text = QStringLiteral("注销失败");
            return reply;
        });
    if (mode == 2) {
        server.setSilent(offline, true);
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), kShortRequestMs);
    }
    auto* lobby = new VAudiencePanel;
    lobby->setAttribute(Qt::WA_DeleteOnClose);
    lobby->show();
    QSignalSpy closed(VLiveMgr::getInstance(), &VLiveMgr::sigCloseAnchorPanel);
    VLiveMgr::getInstance()->getTrayMenu()->actions().at(1)->trigger();
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(!lobby->findChild<vWebLobby*>(QStringLiteral("webEngineView")));
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->exits, QList<int> { 0 }, 20000);
    QCOMPARE(server.requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).size(), 1);
    QCOMPARE(server.requests(offline).size(), 1);
    QCOMPARE(m_started.size(), purgeaid ? 1 : 0);
    if (purgeaid) {
        QVERIFY(QDir::isAbsolutePath(m_started.first().first));
        QVERIFY(m_started.first().first.endsWith(QStringLiteral("/Purgeaid")));
        QVERIFY(m_started.first().second.isEmpty());
    }
    // Exiting accepts the close: the lobby goes and the live manager forgets it.
    QVERIFY(lobby->close());
    QTRY_VERIFY(!VLiveMgr::getInstance()->audiencePanel);
}

void TestAudiencePanel::secondExitSendsOneLiveInfo()
{
    VDevServer& server = m_fixture->server();
    server.setSilent(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), true);
    server.setSilent(QStringLiteral("UserCmd.offline"), true);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), kShortRequestMs);
    VAudiencePanel lobby;
    QAction* quit = VLiveMgr::getInstance()->getTrayMenu()->actions().at(1);
    quit->trigger();
    quit->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests(QStringLiteral("UserCmd.offline")).size(), 2, 10000);
    QCOMPARE(server.requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->exits.size(), 2, 20000);
}

// While the command channel is away the lobby says it is reconnecting; a
// request failing meanwhile shows its box like any other, and every box
// stays once the channel is back.
void TestAudiencePanel::reconnectBarAndFailureBoxes()
{
    takeBoxTexts(); // boxes an earlier function left open
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    auto* bar = lobby.findChild<VReconnectBar*>(QStringLiteral("label_reconnect"));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());

    KxServerResponse timedOut;
    timedOut.code = KxResultCode::Timeout;
    const QString timeoutText = promiseErrorMessage(timedOut);
    const QString otherText = QStringLiteral("余额不足");
    QStringList both = { timeoutText, otherText };
    both.sort();
    MyMessageBox::information(&lobby, QStringLiteral("提示"), timeoutText, false);
    MyMessageBox::information(&lobby, QStringLiteral("提示"), otherText, false);
    QVERIFY2(visibleBoxTexts() == both, qPrintable(visibleBoxTexts().join(QLatin1Char('|'))));

    VDevServer& server = m_fixture->server();
    const quint16 port = server.port();
    server.stop();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kPageWaitMs);
    QCOMPARE(bar->text(), QStringLiteral("网络出现异常，正在重新连接…"));
    QVERIFY(lobby.rect().contains(bar->geometry()));

    VProtoBufMessage message;
    message.make(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.getWarriorCloak"));
    int failedCode = 0;
    bool settled = false;
    KxServerComm::getInstance()
        ->requestKxServer(QStringLiteral("UserCmd.getWarriorCloak"), message, false, false)
        .then(&lobby, [&](const KxServerResponse& reply) {
            failedCode = reply.code;
            settled = true;
            MyMessageBox::information(&lobby, QStringLiteral("提示"), promiseErrorMessage(reply), false);
        });
    QTRY_VERIFY_WITH_TIMEOUT(settled, kPageWaitMs);
    QVERIFY(failedCode < 0);
    KxServerResponse failed;
    failed.code = failedCode;
    QStringList all = both + QStringList { promiseErrorMessage(failed) };
    all.sort();
    QVERIFY2(visibleBoxTexts() == all, qPrintable(visibleBoxTexts().join(QLatin1Char('|'))));

    QVERIFY(server.start(port));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), kPageWaitMs);
    QVERIFY2(visibleBoxTexts() == all, qPrintable(visibleBoxTexts().join(QLatin1Char('|'))));
    takeBoxTexts();
}

CV_WEBENGINE_TEST_MAIN(TestAudiencePanel)
void TestAudiencePanel::cloakSwitchOfThePropOwner_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("shown");
    QTest::newRow("owner of the cloak prop") << "10010"
                                             << "demo5678" << true;
    QTest::newRow("viewer without it") << "10001"
                                       << "demo1234" << false;
}

// The lobby's switch sits in the bottom area and shows for the prop's owner.
void TestAudiencePanel::cloakSwitchOfThePropOwner()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(bool, shown);
    QVERIFY(m_fixture->login(account, password));
    m_fixture->server().clearRequests();
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    auto* cloak = lobby.findChild<vCloakButton*>(QStringLiteral("vCloakButton"));
    QVERIFY(cloak);
    QCOMPARE(cloak->parentWidget()->objectName(), QStringLiteral("widget_audiencepanel_bottom"));
    QCOMPARE(cloak->pos(), QPoint(900, 140));
    const QString command = QStringLiteral("UserCmd.getWarriorCloak");
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(command).size(), 1, kPageWaitMs);
    if (shown)
        QTRY_VERIFY_WITH_TIMEOUT(cloak->isVisible(), kPageWaitMs);
    QCOMPARE(m_fixture->server().requests(command).first().userId, account);
    // A later state request answers after the switch's own.
    const auto settled = std::make_shared<bool>(false);
    UserCmd_getWarriorCloak().then([settled] { *settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(*settled, kPageWaitMs);
    QCOMPARE(cloak->isVisible(), shown);
}

// The room window over the whole lobby: the lobby's animations stand still
// while one elsewhere plays on; once the room is minimised they go on.
void TestAudiencePanel::animationsWaitUnderTheRoomWindow()
{
    QTemporaryDir folder;
    QVERIFY(writeFrameSequence(folder.filePath(QStringLiteral("spin")), 4));
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    auto* flash = new WidgetFlash(&lobby);
    flash->setGeometry(10, 10, 16, 16);
    QSignalSpy frames(flash, &FlashView::sigFrameChanged);
    flash->playFlash(QStringLiteral("spin"), folder.path(), 1.0F, 0);
    QTRY_VERIFY(frames.count() >= 2);

    QWidget room;
    room.setWindowFlags(Qt::FramelessWindowHint);
    room.setGeometry(lobby.frameGeometry().adjusted(-20, -20, 20, 20));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomPanel = &room;
    auto forget = qScopeGuard([live] { live->roomPanel = nullptr; });
    emit live->sigShowAnchorPanel();
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    QCoreApplication::processEvents();
    const int covered = frames.count();
    WidgetFlash control;
    control.setGeometry(1500, 10, 16, 16);
    QSignalSpy controlFrames(&control, &FlashView::sigFrameChanged);
    control.playFlash(QStringLiteral("spin"), folder.path(), 1.0F, 0);
    QTRY_VERIFY(controlFrames.count() >= 8);
    QCOMPARE(frames.count(), covered);

    room.showMinimized();
    QTRY_VERIFY(frames.count() > covered);
}

// The lobby's search field and skin frame are windows of their own: shown
// under a window that lies over the lobby, they would stand over it too.
void TestAudiencePanel::layersStayUnderALaterWindow()
{
    VWindowStack::install();
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    auto* search = lobby.findChild<VSearchComboBox*>();
    QVERIFY(search && search->isWindow());
    const auto layersShown = [&lobby, search] {
        QStringList shown;
        if (search->isVisible())
            shown << QStringLiteral("search");
        for (QLabel* layer : lobby.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (layer->isWindow() && layer->isVisible())
                shown << QStringLiteral("skin");
        }
        return shown;
    };
    lobby.hide();
    QCOMPARE(layersShown(), QStringList());
    // The room goes over the lobby before the lobby's activation shows the layers.
    QWidget room;
    room.setGeometry(lobby.frameGeometry().adjusted(-20, -20, 20, 20));
    lobby.show();
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    QApplication::setActiveWindow(&lobby);
    QEvent change(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&lobby, &change);
    QCOMPARE(layersShown(), QStringList());
    // Minimised, the room stays on the screen while no window manager takes
    // it off (as on this display): it still lies over the lobby.
    room.showMinimized();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendEvent(&lobby, &change);
    QCoreApplication::sendPostedEvents();
    QVERIFY(room.windowHandle()->isExposed());
    QCOMPARE(layersShown(), QStringList());
    // With the room gone the lobby is on top: the layers come.
    room.hide();
    QTRY_COMPARE(layersShown(), (QStringList { QStringLiteral("search"), QStringLiteral("skin") }));
}

void TestAudiencePanel::changePasswordOpensItsWindow_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("line");
    QTest::newRow("bound") << QStringLiteral("13800138000") << QStringLiteral("打开修改密码窗口");
    QTest::newRow("no number") << QString() << QStringLiteral("打开实名认证窗口");
}

// The change-password action names the window it opens, and opens it.
void TestAudiencePanel::changePasswordOpensItsWindow()
{
    QFETCH(QString, mobile);
    QFETCH(QString, line);
    vUserInfoManager::getInstance()->setMobile(mobile);
    VAudiencePanel lobby;
    CvLogCapture log;
    QVERIFY(QMetaObject::invokeMethod(&lobby, "sltChangePassWord"));
    const QStringList lines = log.takeLines();
    const bool change = vChangePassWord::getInstance()->isVisible();
    const bool bind = vCertificationWidget::getInstance()->isVisible();
    vChangePassWord::getInstance()->close();
    vCertificationWidget::getInstance()->close();
    QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(change, !mobile.isEmpty());
    QCOMPARE(bind, mobile.isEmpty());
}

#include "tst_audiencepanel.moc"
