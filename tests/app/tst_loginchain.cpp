// The login chain against the in-process local server.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "EDataTable.h"
#include "KxLoginOut.h"
#include "KxServerComm.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "VDataTableMgr.h"
#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VDevUserDataCommands.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginOutMgr.h"
#include "VProtoBufMessage.h"
#include "vUserInfoManager.h"
#include "VWsComm.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kViewerPassword = QStringLiteral("demo1234");
constexpr int kWaitMs = 30000; // as the fixture's chain: a loaded machine is slow

// The tests read this as the sign of a live session: it must be true after a login or a re-logon,
// and false once a chain has failed, a logout has succeeded or the program is to restart.
bool heartBeatRunning()
{
    return KxServerComm::getInstance()->isHeartBeatActive();
}
} // namespace

// Each test gets a new fixture with its own server and, after the test before it, reset manager
// instances. Faults are set on the server before the step they are meant for: a handler gives an
// error reply, a silent command gets no reply, and the data tables can be malformed or slow. To
// prove that something was not sent, a test sends a harmless later command and waits for it to
// arrive first.
class TestLoginChain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void login_data();
    void login();
    void settlesWhenTheServerFails_data();
    void settlesWhenTheServerFails();
    void chainFailureLeavesNothingRunning_data();
    void chainFailureLeavesNothingRunning();
    void refusedNobleInfoEndsSilently();
    void cancelledAtTheLoginReply();
    void reLogonOnSessionExpiry_data();
    void reLogonOnSessionExpiry();
    void reLogonReentersTheRoom();
    void eachReLogonSendsItsRequest();
    void loginLeavesAReportedRoom();
    void failedReLogonRestarts_data();
    void failedReLogonRestarts();
    void serverRestartMidSession();
    void reLogonKeepsTheTables();
    void forcedOffline_data();
    void forcedOffline();
    void logout_data();
    void logout();
    void tableSyncRetriesFailedDownload_data();
    void tableSyncRetriesFailedDownload();
    void joinRoomGroupAndMedia_data();
    void joinRoomGroupAndMedia();

private:
    std::unique_ptr<LoginChainFixture> fx;
};

void TestLoginChain::init()
{
    // The fixture holds the server and collects the notices and exit codes that the tests compare,
    // so nothing can run before it has started.
    fx.reset(new LoginChainFixture);
    QVERIFY(fx->start());
}

void TestLoginChain::cleanup()
{
    // The fixture goes first and the shared instances are reset after it, so the next test starts
    // without the session, the login state and the settings of this one.
    fx.reset();
    VInstanceOwner::resetAll();
}

void TestLoginChain::login_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code"); // 0: the chain resolves
    QTest::addColumn<QString>("text");
    QTest::newRow("viewer by id") << kViewer << kViewerPassword << 0 << QString();
    QTest::newRow("anchor by phone") << QStringLiteral("13800000002") << QStringLiteral("anchor1234") << 0 << QString();
    QTest::newRow("wrong password") << kViewer << QStringLiteral("demo12345") << 1002
                                    << QStringLiteral("账号或密码错误");
    // An unknown account gets the same code and text as a wrong password, so the reply doesn't
    // tell which of the two was wrong.
    QTest::newRow("unknown account") << QStringLiteral("19999999999") << kViewerPassword << 1002
                                     << QStringLiteral("账号或密码错误");
}

void TestLoginChain::login()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(int, code);
    QFETCH(QString, text);
    CvLogCapture log;
    // The heartbeat's answers run an hour ahead: the client's clock follows them.
    constexpr qint64 kAhead = 3600 * 1000;
    // Set before the login, because the login chain starts the heartbeat whose answers carry this
    // time.
    fx->server().setServerTimeOffsetMs(kAhead);
    QString error;
    int errorCode = 0;
    const bool ok = fx->login(account, password, &error, &errorCode);
    QCOMPARE(ok, code == 0);
    if (!ok) {
        QCOMPARE(errorCode, code);
        QCOMPARE(error, text);
        // A refused login has no session to keep alive or to end, so the heartbeat must not run
        // and no offline command may be sent.
        QVERIFY(!heartBeatRunning());
        QVERIFY(fx->server().requests(QStringLiteral("UserCmd.offline")).isEmpty());
        return;
    }
    QVERIFY(fx->server().accounts().session(fx->sessionId()));
    QVERIFY(heartBeatRunning());
    QVERIFY(kxTRTCController::getInstance()->hasLoginInfo());
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    // The client's time should be about 3,600,000 ms ahead of the local clock. Requiring more than
    // half of that, 1,800,000 ms, leaves ample room for delays, yet a clock that never followed
    // the server, with a difference near 0, fails.
    QTRY_VERIFY_WITH_TIMEOUT(
        VLiveMgr::getInstance()->getServerTimeMs() - QDateTime::currentMSecsSinceEpoch() > kAhead / 2, kWaitMs);
    const QString lines = log.joined();
    for (const char* step : { "登录程序成功", "更新静态数据表" })
        QVERIFY2(lines.contains(QString::fromUtf8(step)), step);
    // The clock follows the heartbeat without a line of its own.
    QVERIFY(!lines.contains(QStringLiteral("心跳")));
    QVERIFY(QFile::exists(QStringLiteral("res/dataTable/") + VDataTableMgr::getInstance()->getTableFileName(24)));
    // The values are read after the login, when the session and the signatures have been stored. A
    // value that is still empty fails too, since every string contains the empty one. The failure
    // message names no value, so the secret doesn't get into the test output either.
    for (const QString& secret : { fx->sessionId(), VGlobalConfig::getInstance()->getConfig(QStringLiteral("IMSign")),
                                   VGlobalConfig::getInstance()->getConfig(QStringLiteral("TRTCSign")),
                                   VLiveMgr::getInstance()->tickToken, password, KxLoginOut::passwordHash(password) })
        QVERIFY2(!lines.contains(secret), "a secret reached the log");
}

void TestLoginChain::settlesWhenTheServerFails_data()
{
    QTest::addColumn<bool>("closes");
    QTest::newRow("error code") << false;
    QTest::newRow("connection closed") << true;
}

// The login request answered with an error code, or the server going away
// before its answer: the chain rejects either way.
void TestLoginChain::settlesWhenTheServerFails()
{
    QFETCH(bool, closes);
    VDevServer& server = fx->server();
    if (closes) {
        // The command is made silent so that no answer can overtake the stop. The stop itself is
        // queued, because the signal is emitted while the server is still handling the request,
        // and stopping it there would pull it down under its own call.
        server.setSilent(QStringLiteral("UserCmd.login"), true);
        connect(&server, &VDevServer::sigRequest, &server, [&server](const VDevRequest& request) {
            if (request.command == QLatin1String("UserCmd.login"))
                QMetaObject::invokeMethod(&server, &VDevServer::stop, Qt::QueuedConnection);
        });
    } else {
        server.setHandler(QStringLiteral("UserCmd.login"), [](const VDevRequest&) {
            VDevReply reply;
            reply.code = 5003;
            reply.text = QStringLiteral("服务器维护中");
            return reply;
        });
    }
    QString error;
    int code = 0;
    QVERIFY(!fx->login(kViewer, kViewerPassword, &error, &code));
    // These two texts are checked before the code, so a chain that never finished is reported as
    // such and not as a wrong number.
    QVERIFY2(error != QLatin1String("pending"), "the chain never settled");
    QVERIFY2(!error.startsWith(QLatin1String("plain: ")), qPrintable(error));
    // A lost connection has to surface as -200, while an error reply keeps the server's own code,
    // 5003 here.
    QCOMPARE(code, closes ? -200 : 5003);
    if (!closes)
        QCOMPARE(error, QStringLiteral("服务器维护中"));
    QVERIFY(!heartBeatRunning());
}

void TestLoginChain::chainFailureLeavesNothingRunning_data()
{
    // Each row names the step that is made to fail. A code of 0 or an empty text means that the
    // test doesn't compare it: the broken table row only requires that the login is rejected.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("own user refused") << QStringLiteral("user") << 5001 << QStringLiteral("用户信息获取失败");
    QTest::newRow("own user unanswered") << QStringLiteral("user closed") << -200 << QString();
    QTest::newRow("table download broken") << QStringLiteral("table") << 0 << QString();
    QTest::newRow("cancelled during the table update")
        << QStringLiteral("cancel") << 0 << QStringLiteral("CancelLogin");
}

// A login cancelled before its reply arrives stores nothing and sends
// nothing more: the next login's own request comes next.
void TestLoginChain::cancelledAtTheLoginReply()
{
    VDevServer& server = fx->server();
    // The cancel happens when the request reaches the server, so the reply is still to come and
    // the client must discard it on arrival.
    connect(&server, &VDevServer::sigRequest, &server, [](const VDevRequest& request) {
        if (request.command == QLatin1String("UserCmd.login"))
            VLoginOutMgr::getInstance()->setCancelled();
    });
    QString error;
    QVERIFY(!fx->login(kViewer, kViewerPassword, &error));
    QCOMPARE(error, QStringLiteral("CancelLogin"));
    QVERIFY(fx->sessionId().isEmpty());
    QVERIFY(VGlobalConfig::getInstance()->getConfig(QStringLiteral("IMSign")).isEmpty());
    QVERIFY(!heartBeatRunning());
    // Removes the connections that have the server as both sender and receiver, among them the
    // lambda above. If it stayed, it would cancel the next login as well.
    disconnect(&server, nullptr, &server, nullptr);
    // The cancelled state has to be cleared before the next attempt, which is then expected to run
    // to its end.
    VLoginOutMgr::getInstance()->reset();
    QVERIFY(fx->login(kViewer, kViewerPassword, &error));
    // The second login has gone through by now, so an offline command sent for the cancelled one
    // would already have been recorded.
    QVERIFY(server.requests(QStringLiteral("UserCmd.offline")).isEmpty());
}

// Whatever step fails after a good login reply, the chain only rejects: the
// caller resets, and no "UserCmd.offline" goes out for the failed chain.
void TestLoginChain::chainFailureLeavesNothingRunning()
{
    QFETCH(QString, failing);
    QFETCH(int, code);
    QFETCH(QString, text);
    VDevServer& server = fx->server();
    const QString userCmd = QStringLiteral("MyCmd.getUserOptList");
    if (failing == QLatin1String("user")) {
        server.setHandler(userCmd, [text, code](const VDevRequest&) {
            VDevReply reply;
            reply.code = code;
            reply.text = text;
            return reply;
        });
    } else if (failing == QLatin1String("user closed")) {
        // Silence alone would leave the request waiting, so the restart cuts the connection under
        // it. It is a restart and not a stop because the same server has to accept the login at
        // the end of the test.
        server.setSilent(userCmd, true);
        connect(&server, &VDevServer::sigRequest, &server, [&server, userCmd](const VDevRequest& request) {
            if (request.command == userCmd)
                QMetaObject::invokeMethod(
                    &server, [&server] { server.restart(); }, Qt::QueuedConnection);
        });
    } else if (failing == QLatin1String("table")) {
        // The download itself succeeds here and only its content is unusable, so the failure
        // arises when the table is read.
        server.dataTables().setFault(QStringLiteral("GiftList.json"), VDevDataTables::Malformed);
    } else {
        // The 300 ms delay keeps the gift list on its way when the cancel comes, so the chain is
        // stopped in the middle of the table update and not after it.
        server.dataTables().setDelay(QStringLiteral("GiftList.json"), 300);
        connect(&server, &VDevServer::sigHttpRequest, &server, [](const VDevHttpRequest& request) {
            if (request.path.contains(QLatin1String("GiftList")))
                VLoginOutMgr::getInstance()->setCancelled();
        });
    }

    QString error;
    int errorCode = 0;
    QVERIFY(!fx->login(kViewer, kViewerPassword, &error, &errorCode));
    QVERIFY2(error != QLatin1String("pending"), "the chain never settled");
    QVERIFY2(!error.startsWith(QLatin1String("plain: ")), qPrintable(error));
    if (code != 0)
        QCOMPARE(errorCode, code);
    if (!text.isEmpty())
        QCOMPARE(error, text);
    // The proof rests on the order of commands within one connection. The "user closed" row breaks
    // its connection, so it is left out.
    if (failing != QLatin1String("user closed")) {
        // A later command arrives after anything the failure would have sent.
        const QString probe = QStringLiteral("MyCmd.getIsCustomerServiceVip");
        // The chain may have sent this command itself before it failed, so the test waits for one
        // more than the present count: with 1 recorded, it waits for 2.
        const int probes = server.requests(probe).size();
        // The failed chain may have no usable session, and the probe must not depend on one.
        server.setSessionRequired(probe, false);
        vUserInfoManager::getInstance()->requestIsCustomerServiceVip();
        QTRY_COMPARE_WITH_TIMEOUT(server.requests(probe).size(), probes + 1, kWaitMs);
        QVERIFY(server.requests(QStringLiteral("UserCmd.offline")).isEmpty());
    }

    // What the login window does after a failure; then logout and a new login work.
    VLoginOutMgr::getInstance()->reset();
    VDataTableMgr::getInstance()->clear();
    // After the reset nobody is logged in, so the logout must reject, and it has to do so promptly
    // instead of waiting for a reply.
    const auto refused = trackVoid(VLoginOutMgr::getInstance()->logout());
    QVERIFY(waitSettled(refused));
    QCOMPARE(refused->text, QStringLiteral("LogoutError"));

    // Undoes every fault, whichever row ran: the normal handlers, the answer to the silenced
    // command, the original tables, and the connections made by the test. The login below needs
    // all four.
    server.install(&VDevUserDataCommands::rows);
    server.setSilent(userCmd, false);
    server.dataTables().reset();
    disconnect(&server, nullptr, &server, nullptr);
    QVERIFY(fx->login(kViewer, kViewerPassword, &error));
    const auto loggedOut = trackVoid(VLoginOutMgr::getInstance()->logout());
    QVERIFY(waitSettled(loggedOut));
    QVERIFY2(!loggedOut->rejected, qPrintable(loggedOut->text));
}

void TestLoginChain::reLogonOnSessionExpiry_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("closesRoom");
    QTest::newRow("logged in, no room") << true << 0 << false;
    // The client believes that it is in a room (state 1), but the server was never told of one.
    // The re-logon reply therefore names no room and the client has to close its own.
    QTest::newRow("logged in, room the server forgot") << true << 1 << true;
    QTest::newRow("chain not finished") << false << 0 << false;
}

void TestLoginChain::reLogonOnSessionExpiry()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, roomState);
    QFETCH(bool, closesRoom);
    QVERIFY(fx->login(kViewer, kViewerPassword));
    if (loggedIn)
        VLoginOutMgr::getInstance()->setLoggedIn();
    VLiveMgr::getInstance()->roomState = roomState;
    // Both spies must be in place before the session expires, or they could miss the signals they
    // wait for.
    QSignalSpy closed(VLiveMgr::getInstance(), &VLiveMgr::sigCloseLiveRoom);
    QSignalSpy expired(KxServerComm::getInstance(), &KxServerComm::sigSessionTimeLimit);
    const QString before = fx->sessionId();
    CvLogCapture log;

    fx->server().expireSession(before);
    QVERIFY(expired.wait(kWaitMs));
    if (!loggedIn) {
        // A later command arrives after any re-logon the expiry would have sent.
        const QString probe = QStringLiteral("MyCmd.getIsCustomerServiceVip");
        fx->server().setSessionRequired(probe, false);
        vUserInfoManager::getInstance()->requestIsCustomerServiceVip();
        QTRY_COMPARE_WITH_TIMEOUT(fx->server().requests(probe).size(), 1, kWaitMs);
        QVERIFY(fx->server().requests(QStringLiteral("UserCmd.logon")).isEmpty());
        return;
    }
    // The id may be empty for a while between the two sessions, so being different from the old
    // one is not enough.
    QTRY_VERIFY_WITH_TIMEOUT(fx->sessionId() != before && !fx->sessionId().isEmpty(), kWaitMs);
    QVERIFY(fx->server().accounts().session(fx->sessionId()));
    QVERIFY(heartBeatRunning());
    QCOMPARE(closed.size(), closesRoom ? 1 : 0);
    if (closesRoom) {
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(fx->notices.size(), 1);
        QCOMPARE(fx->notices.first().first, QStringLiteral("网络出现异常，已强制退出房间"));
        // The second value of a notice is false here and true when the re-logon fails and the
        // program exits: leaving a room is no reason to restart.
        QCOMPARE(fx->notices.first().second, false);
    } else {
        // Without a room nobody is shown a notice, and the reconnection appears only in the log.
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("网络出现异常，已自动重连")), kWaitMs);
    }
    QVERIFY(!log.joined().contains(fx->sessionId()));
}

// Two session expiries in a row: each renews the session with its own request.
void TestLoginChain::eachReLogonSendsItsRequest()
{
    QVERIFY(fx->loginViewer());
    // Without an answer the first re-logon stays open while the second begins. Two requests at the
    // server then show that the second call was not merged into the first or dropped because of
    // it.
    fx->server().setSilent(QStringLiteral("UserCmd.logon"), true);
    VLoginOutMgr::getInstance()->sltReLogon();
    VLoginOutMgr::getInstance()->sltReLogon();
    QTRY_COMPARE_WITH_TIMEOUT(fx->server().requests(QStringLiteral("UserCmd.logon")).size(), 2, kWaitMs);
}

// The re-logon reply names the room the user was in: it is entered again
// with its stored password.
void TestLoginChain::reLogonReentersTheRoom()
{
    const QString room = QStringLiteral("LP10002");
    QVERIFY(fx->loginViewer());
    VLiveMgr* live = VLiveMgr::getInstance();
    // Puts the client into the room by hand, without a real entry: the stored id and password are
    // what the re-entry has to use.
    live->currentRoomId = room;
    live->roomPassword = QStringLiteral("room-pw");
    live->roomState = 1;
    // The server must count the user in the room too, because its re-logon reply is what makes the
    // client enter again. Without this line the room would be closed, as for a room the server
    // forgot.
    fx->server().accounts().setUserRoom(kViewer, room);
    CvLogCapture log;
    fx->server().expireSession(fx->sessionId());
    QTRY_COMPARE_WITH_TIMEOUT(fx->server().requests(QStringLiteral("RoomCmd.enter")).size(), 1, kWaitMs);
    const VDevRequest enter = fx->server().requests(QStringLiteral("RoomCmd.enter")).first();
    QVERIFY(enter.message);
    QCOMPARE(enter.message->stringValue(QStringLiteral("roomId")), room);
    QCOMPARE(enter.message->stringValue(QStringLiteral("password")), QStringLiteral("room-pw"));
    QCOMPARE(enter.message->intValue(QStringLiteral("pcType")), qint64(live->getEnterPcType(false, true)));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("重新进入直播间成功")), kWaitMs);
    // A successful re-entry is silent, while a forced exit from the room would have left a notice.
    QVERIFY(fx->notices.isEmpty());
}

// A login reply that names a room the server still counts the user in
// leaves it; the login does not wait for that.
void TestLoginChain::loginLeavesAReportedRoom()
{
    const QString room = QStringLiteral("LP10002");
    // Set before the login, because it is the login reply that reports the room.
    fx->server().accounts().setUserRoom(kViewer, room);
    CvLogCapture log;
    QVERIFY(fx->login(kViewer, kViewerPassword));
    // The login is already over when the leave command may still be on its way, so its arrival has
    // to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(fx->server().requests(QStringLiteral("RoomCmd.leave")).size(), 1, kWaitMs);
    QCOMPARE(
        fx->server().requests(QStringLiteral("RoomCmd.leave")).first().message->stringValue(QStringLiteral("roomId")),
        room);
    QVERIFY(log.joined().contains(QStringLiteral("发现已在某个房间中，退出该房间")));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("退出该房间成功")), kWaitMs);
    // The server has to drop the user from the room as well: the success line in the log is only
    // the client's view.
    QCOMPARE(fx->server().accounts().roomOfUser(kViewer), QString());
}

void TestLoginChain::failedReLogonRestarts_data()
{
    QTest::addColumn<bool>("closes");
    QTest::newRow("stale ticket") << false;
    QTest::newRow("no answer") << true;
}

void TestLoginChain::failedReLogonRestarts()
{
    QFETCH(bool, closes);
    QVERIFY(fx->loginViewer());
    VDevServer& server = fx->server();
    if (closes) {
        // The connection stays open and only the answer is missing, so nothing but the time limit
        // can end the re-logon.
        server.setSilent(QStringLiteral("UserCmd.logon"), true);
        // The re-logon fails by its deadline.
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("2000"));
    } else {
        server.setHandler(QStringLiteral("UserCmd.logon"), [](const VDevRequest&) {
            VDevReply reply;
            reply.code = VDevAccounts::kStaleTicket;
            reply.text = QStringLiteral("登录已失效，请重新登录");
            return reply;
        });
    }
    server.expireSession(fx->sessionId());
    // The fixture records the exit code in place of ending the process. Exactly one entry means
    // that the failure was handled once, and the code must be 0.
    QTRY_COMPARE_WITH_TIMEOUT(fx->exits.size(), 1, kWaitMs);
    QCOMPARE(fx->exits.first(), 0);
    QCOMPARE(fx->notices.size(), 1);
    QCOMPARE(fx->notices.first().first, QStringLiteral("网络出现异常，请重新登录"));
    // True marks the notice that comes with leaving the program, in contrast to the one for a
    // closed room.
    QVERIFY(fx->notices.first().second);
    QVERIFY(!heartBeatRunning());
    // With the address cleared, the push channel has nowhere to reconnect to before the program
    // ends.
    QVERIFY(VWsComm::getInstance()->serverUrl().isEmpty());
}

// The server goes down and comes back on the same port without the session:
// the client reconnects, logs on with its tick token and logs in to IM again.
void TestLoginChain::serverRestartMidSession()
{
    QVERIFY(fx->loginViewer());
    // The first IM login must be over before the spy below is created, so that any login it
    // records belongs to the time after the restart.
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    const QString before = fx->sessionId();
    QSignalSpy imLogins(&VImMgr::getInstance(), &VImMgr::sigImLoginFinished);
    QSignalSpy pushBound(&fx->server(), &VDevServer::sigPushBound);

    QVERIFY(fx->server().restart());
    QTRY_COMPARE_WITH_TIMEOUT(fx->server().requests(QStringLiteral("UserCmd.logon")).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(fx->sessionId() != before, kWaitMs);
    QVERIFY(fx->server().accounts().session(fx->sessionId()));
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    QVERIFY(!imLogins.isEmpty());
    QVERIFY(imLogins.last().first().toBool());
    // The last binding counts: the channel may first come back under the old session and must end
    // up bound to the new one.
    QTRY_VERIFY_WITH_TIMEOUT(!pushBound.isEmpty() && pushBound.last().first().toString() == fx->sessionId(), kWaitMs);
    QVERIFY(heartBeatRunning());
    QVERIFY(fx->exits.isEmpty());

    // It goes on: a command of the renewed session is answered.
    const auto loggedOut = trackVoid(VLoginOutMgr::getInstance()->logout());
    QVERIFY(waitSettled(loggedOut));
    QVERIFY2(!loggedOut->rejected, qPrintable(loggedOut->text));
}

// A server back with newer tables: the re-logon takes only the session and
// the room from its reply; the tables stay at the versions of the login.
void TestLoginChain::reLogonKeepsTheTables()
{
    QVERIFY(fx->loginViewer());
    VDevDataTables& served = fx->server().dataTables();
    VDataTableMgr* tables = VDataTableMgr::getInstance();
    const int type = EDataTable::SystemConfig;
    // The version the client holds is kept for the comparison at the end, before the server is
    // given anything newer.
    const int loggedInVersion = tables->getTableVersion(type);
    const QString file = tables->getTableFileName(type);
    QJsonObject table = QJsonDocument::fromJson(served.body(file)).object();
    // The raised number goes into the table's own content. If the client holds version 7, the
    // server now offers 8, and a re-logon that took over table versions would be seen at once.
    table.insert(QStringLiteral("version"), tables->getFileVersion(type) + 1);
    served.setBody(file, QJsonDocument(table).toJson());

    const QString before = fx->sessionId();
    QVERIFY(fx->server().restart());
    // The session id and the versions would be written by the same reply handler.
    QTRY_VERIFY_WITH_TIMEOUT(fx->sessionId() != before && !fx->sessionId().isEmpty(), kWaitMs);
    QCOMPARE(tables->getTableVersion(type), loggedInVersion);
    QVERIFY(fx->exits.isEmpty());
}

void TestLoginChain::forcedOffline_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("shown");
    QTest::newRow("push channel, logged in") << QStringLiteral("ws") << true << QStringLiteral("账号在别处登录");
    // The same push as in the first row but before the login is complete, so the client has to
    // react differently although the shown text is the same.
    QTest::newRow("push channel, during the chain")
        << QStringLiteral("ws") << false << QStringLiteral("账号在别处登录");
    // The server sends only "kicked" over IM, so the expected text is one that the client supplies
    // itself.
    QTest::newRow("IM") << QStringLiteral("im") << true << QStringLiteral("你的账户已在其他设备上登录");
}

void TestLoginChain::forcedOffline()
{
    QFETCH(QString, source);
    QFETCH(bool, loggedIn);
    QFETCH(QString, shown);
    QVERIFY(fx->login(kViewer, kViewerPassword));
    if (loggedIn)
        VLoginOutMgr::getInstance()->setLoggedIn();
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    // A push needs an open push connection. That alone doesn't mean it is bound to the session
    // yet, so the sending below is retried.
    QTRY_VERIFY_WITH_TIMEOUT(fx->server().pushConnectionCount() > 0, kWaitMs);
    QSignalSpy offline(VLiveMgr::getInstance(), &VLiveMgr::sigForceOffLine);

    // Sent once: a QTRY macro evaluates its expression more than once.
    bool sent = false;
    // The send is repeated until the server accepts it for this session. From then on sent is true
    // and the expression stops there, so the client receives a single push.
    if (source == QLatin1String("ws"))
        QTRY_VERIFY_WITH_TIMEOUT(
            sent || (sent = fx->server().sendForceOffline(fx->sessionId(), QStringLiteral("账号在别处登录"))), kWaitMs);
    else
        QVERIFY(fx->server().im().forceOffline(kViewer, QStringLiteral("kicked")) > 0);

    // Once logged in, the client only announces the event by a signal. It neither exits nor
    // cancels the login by itself, so what follows is up to whoever receives the signal.
    if (loggedIn) {
        QVERIFY(offline.wait(kWaitMs));
        QCOMPARE(offline.first().first().toString(), shown);
        QVERIFY(fx->exits.isEmpty());
        QVERIFY(!VLoginOutMgr::getInstance()->isCancelled());
        return;
    }
    // During the login chain the client acts on its own: it cancels the login, shows the notice
    // and exits, and the signal is not emitted.
    QTRY_COMPARE_WITH_TIMEOUT(fx->exits.size(), 1, kWaitMs);
    QVERIFY(offline.isEmpty());
    QVERIFY(VLoginOutMgr::getInstance()->isCancelled());
    QCOMPARE(fx->notices.size(), 1);
    QCOMPARE(fx->notices.first().first, shown);
    QVERIFY(VWsComm::getInstance()->serverUrl().isEmpty());
}

void TestLoginChain::logout_data()
{
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<int>("serverCode"); // 0: the server's own answer
    QTest::addColumn<bool>("resolves");
    QTest::newRow("after login") << true << 0 << true;
    // Without a login the rejection comes from the client itself, so no offline command may reach
    // the server.
    QTest::newRow("before login") << false << 0 << false;
    QTest::newRow("server refuses") << true << 9500 << false;
}

void TestLoginChain::logout()
{
    QFETCH(bool, logIn);
    QFETCH(int, serverCode);
    QFETCH(bool, resolves);
    if (logIn)
        QVERIFY(fx->loginViewer());
    if (serverCode != 0) {
        fx->server().setHandler(QStringLiteral("UserCmd.offline"), [serverCode](const VDevRequest&) {
            VDevReply reply;
            reply.code = serverCode;
            return reply;
        });
    }
    // Read before the logout, because the id is needed afterwards to look for the session on the
    // server.
    const QString session = fx->sessionId();
    const auto outcome = trackVoid(VLoginOutMgr::getInstance()->logout());
    QVERIFY(waitSettled(outcome));
    QCOMPARE(!outcome->rejected, resolves);
    const int sent = fx->server().requests(QStringLiteral("UserCmd.offline")).size();
    // A refused logout still counts as one request. Only the row without a login sends none.
    QCOMPARE(sent, logIn ? 1 : 0);
    if (!resolves) {
        QCOMPARE(outcome->text, QStringLiteral("LogoutError"));
        // One comparison covers both failures: after a refusal the user remains logged in and the
        // heartbeat goes on, and before a login it never ran.
        QCOMPARE(heartBeatRunning(), logIn);
        return;
    }
    QVERIFY(!heartBeatRunning());
    QVERIFY(!fx->server().accounts().session(session));
}

void TestLoginChain::tableSyncRetriesFailedDownload_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("gift list") << QStringLiteral("GiftList") << QStringLiteral("礼物数据表更新成功");
    QTest::newRow("public configuration") << QStringLiteral("PublicConfig") << QStringLiteral("公共配置表更新成功");
}

// A sync push whose download fails keeps the loaded table; the next sync
// of the same version fetches it again.
void TestLoginChain::tableSyncRetriesFailedDownload()
{
    QFETCH(QString, name);
    QFETCH(QString, loaded);
    QVERIFY(fx->loginViewer());
    QTRY_VERIFY_WITH_TIMEOUT(fx->server().pushConnectionCount() > 0, kWaitMs);
    VDataTableMgr* tables = VDataTableMgr::getInstance();
    bool known = false;
    // Turns the name from the data row into the table's number. An unknown name leaves known
    // false, and the returned number is then useless.
    const int type = QMetaEnum::fromType<EDataTable::EDataTableType>().keyToValue(name.toLatin1().constData(), &known);
    QVERIFY(known);
    const QString file = tables->getTableFileName(type);
    const int version = tables->getFileVersion(type);
    QVERIFY(version >= 0);
    VDevDataTables& served = fx->server().dataTables();
    // The new version is offered, but its content is broken. If the client has version 3, the
    // server announces 4, and the first download of 4 can't be loaded.
    QVERIFY(served.setVersion(file, version + 1));
    served.setFault(file, VDevDataTables::Malformed);

    CvLogCapture log;
    int downloads = 0;
    // Counts the requests for this one file. The connection is kept in a variable so that it can
    // be removed alone, leaving other listeners in place.
    const QMetaObject::Connection counting = connect(&fx->server(), &VDevServer::sigHttpRequest, &fx->server(),
                                                     [&downloads, file](const VDevHttpRequest& request) {
                                                         if (request.path.contains(file))
                                                             ++downloads;
                                                     });
    // One push, sent once the session's push link takes it (a QTRY macro
    // evaluates its expression more than once).
    bool sent = false;
    QTRY_VERIFY_WITH_TIMEOUT(sent || (sent = fx->server().sendSyncData(fx->sessionId(), name, version + 1)), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(downloads, 1, kWaitMs);
    QCOMPARE(tables->getFileVersion(type), version);
    // Two versions are kept apart: the announced one moves on, from 3 to 4, while the one of the
    // loaded file stays at 3. This gap lets the next sync see that 4 is still to be fetched; the
    // announced version alone would look up to date.
    QCOMPARE(tables->getTableVersion(type), version + 1);
    QVERIFY(!log.joined().contains(loaded));

    served.setFault(file, VDevDataTables::NoFault);
    // The same version is pushed again. The push link has already taken one message, so this one
    // must be accepted at the first try.
    QVERIFY(fx->server().sendSyncData(fx->sessionId(), name, version + 1));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(loaded), kWaitMs);
    disconnect(counting);
    // The file's version has caught up with the announced one, so nothing is left to fetch.
    QCOMPARE(tables->getFileVersion(type), version + 1);
    // The failed download logged nothing.
    QVERIFY(!log.joined().contains(QStringLiteral("静态表下载失败")));
}

void TestLoginChain::joinRoomGroupAndMedia_data()
{
    QTest::addColumn<QString>("sdkAppId");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("error"); // "" when it resolves
    QTest::newRow("room group and media") << QStringLiteral("1400000001") << QStringLiteral("LP10002") << QString();
    // The IM login still has to succeed in this row, so the bad id comes to light only when the
    // room is joined.
    QTest::newRow("SDK application id not a number")
        << QStringLiteral("x14") << QStringLiteral("LP10002") << QStringLiteral("账号信息错误");
    QTest::newRow("no group id") << QStringLiteral("1400000001") << QString() << QStringLiteral("加入聊天失败");
}

// Room entry after login: the IM group and the audio/video room.
void TestLoginChain::joinRoomGroupAndMedia()
{
    QFETCH(QString, sdkAppId);
    QFETCH(QString, group);
    QFETCH(QString, error);
    // Set before the login, so the whole session runs with the id of the row.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("tencentAppId"), sdkAppId);
    QVERIFY(fx->loginViewer());
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    const auto outcome = trackVoid(
        VLiveMgr::getInstance()->joinRoomGroupAndMedia(VLiveMgr::toSdkRoomId(QStringLiteral("LP10002")), group));
    QVERIFY(waitSettled(outcome));
    // The error column decides both: an empty text means that the promise must resolve, and a
    // filled one that it must reject with exactly this text.
    QCOMPARE(outcome->rejected, !error.isEmpty());
    if (!error.isEmpty()) {
        // Plain texts, as the room-entry continuations expect them.
        QVERIFY(!outcome->kxError);
        QCOMPARE(outcome->text, error);
        return;
    }
    QVERIFY(kxTRTCController::getInstance()->isInRoom());
}

// The slots are declared in the class, so the one whose body follows this line still runs with the
// others.
CV_TEST_MAIN(TestLoginChain)
// The noble information the login starts without waiting: a refusal of it
// leaves the login done and writes nothing.
void TestLoginChain::refusedNobleInfoEndsSilently()
{
    const QString command = QStringLiteral("NobleCmd.getNobleInfo");
    // Installed before the login, since the login sends this request itself and its first answer
    // has to be the refusal.
    fx->server().setHandler(command, [](const VDevRequest&) {
        VDevReply reply;
        reply.code = 1302;
        reply.text = QStringLiteral("暂时无法获取");
        return reply;
    });
    CvLogCapture log;
    QVERIFY(fx->loginViewer());
    // The login's own request must be at the server before the test sends the same one, because
    // the order of the two answers depends on it.
    QTRY_VERIFY_WITH_TIMEOUT(!fx->server().requests(command).isEmpty(), 20000);
    // The same request asked again answers after the login's: that one has been handled.
    bool settled = false;
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // This request is refused as well. Both handlers set the flag, and the second is essential: a
    // rejection without a handler would itself be the fault that the log is searched for.
    vUserInfoManager::getInstance()->requestNobleInfo(userId).then([&settled] { settled = true; },
                                                                   [&settled] { settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(settled, 20000);
    // Runs what the answers have left in the event queue, so that a late message about the login's
    // request is in the log before it is read.
    QCoreApplication::processEvents();
    QVERIFY2(!log.joined().contains(QStringLiteral("unhandled rejection")), qPrintable(log.joined().right(4000)));
}

#include "tst_loginchain.moc"
