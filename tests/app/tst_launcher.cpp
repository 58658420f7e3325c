/*
 * Drives the launcher from its first window to the open lobby, with a local server in the same
 * process answering the requests. Some tests emit the login window's result signal themselves and
 * deliver the queued call by hand, which fixes the order of closing and result. The others type an
 * account into the real window and wait for the lobby. The launcher, the live manager and the
 * login hooks are shared instances, so each test starts with a fresh fixture and ends by removing
 * the windows, stopping the server and resetting the instances, in that order.
 */
#include "CvLogCapture.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "VAccountKeyring.h"
#include "VAudiencePanel.h"
#include "VDevSdkInit.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLauncher.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLoginHooks.h"
#include "VLoginOutMgr.h"
#include "VLoginWidget.h"
#include "VMemoryKeyring.h"
#include "VStateRadioMessage.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void loginWindowShownOnce();
    void loginFinishedAfterTheWindowClosed();
    void failureKeepsTheLoginWindow();
    void successOpensLobbyAndHiddenRoomWindow_data();
    void successOpensLobbyAndHiddenRoomWindow();
    void pushAfterTheLoginReachesTheLobby();

private:
    void closeSessionWindows();
    // Types the account into the shown login window and clicks its button.
    bool typeLogin(const QString& account, const QString& password);
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TestLauncher::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VDevSdkInit::setMode(m_fixture->server(), VDevSdkInit::NoUpdate);
    VAccountKeyring::getInstance()->setBackend(std::make_unique<VMemoryKeyring>());
    // A path that would end the process does nothing here, so it can't stop the remaining tests.
    VLoginHooks::getInstance()->exitProcess = [](int) {};
    VLiveMgr::getInstance()->trayEnabled = false;
}

void TestLauncher::closeSessionWindows()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The cast gives both list elements one type, which the braced list needs to be deduced. A
    // window that was never opened, or has already gone, is a null pointer here, and deleting null
    // does nothing.
    for (QObject* window : { static_cast<QObject*>(live->audiencePanel.data()), live->roomPanel.data() })
        delete window;
}

// The windows go while the managers still exist, the server stops before the instances are reset,
// and the fixture goes last because stopServer() is called on it.
void TestLauncher::cleanup()
{
    closeSessionWindows();
    delete VLauncher::instance()->loginWidget();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TestLauncher::loginWindowShownOnce()
{
    VLauncher* launcher = VLauncher::instance();
    launcher->sltStart();
    const QPointer<VLoginWidget> login = launcher->loginWidget();
    QVERIFY(login);
    QVERIFY(login->isVisible());
    launcher->sltStart();
    // The second start has to find the first window: the same pointer means that it was neither
    // replaced nor duplicated.
    QCOMPARE(launcher->loginWidget(), login.data());
}

// The window deletes itself on close; a login result still on its way then
// finds no window.
void TestLauncher::loginFinishedAfterTheWindowClosed()
{
    VLauncher* launcher = VLauncher::instance();
    launcher->sltStart();
    const QPointer<VLoginWidget> login = launcher->loginWidget();
    QVERIFY(login);
    emit login->sigLoginFinished(true); // queued to the launcher
    QVERIFY(login->close());
    // Closing only schedules the deletion. This call carries it out at once, without an event
    // loop, and it is limited to the window so that the result queued for the launcher stays
    // undelivered until later in the test.
    QCoreApplication::sendPostedEvents(login.data(), QEvent::DeferredDelete);
    QVERIFY(login.isNull());
    QCOMPARE(launcher->loginWidget(), nullptr);

    // The queued call was posted to the launcher, so it outlives the window that sent it. It
    // arrives only now and must neither use the deleted window nor open a new one.
    QCoreApplication::sendPostedEvents(launcher);
    QCOMPARE(launcher->loginWidget(), nullptr);
}

void TestLauncher::failureKeepsTheLoginWindow()
{
    VLauncher* launcher = VLauncher::instance();
    launcher->sltStart();
    const QPointer<VLoginWidget> login = launcher->loginWidget();
    emit login->sigLoginFinished(false);
    // The launcher receives the result through its event queue. Without this delivery the checks
    // below would pass before the failure had been handled.
    QCoreApplication::sendPostedEvents(launcher);
    QVERIFY(login && login->isVisible());
    QVERIFY(!VLiveMgr::getInstance()->audiencePanel);
    // The same window reports success after its failure, so a failed attempt must leave it
    // connected and usable.
    emit login->sigLoginFinished(true);
    QCoreApplication::sendPostedEvents(launcher);
    QVERIFY(VLiveMgr::getInstance()->audiencePanel);
}

// Returns false when there is no login window or it isn't exposed in time. The three input widgets
// are looked up by object name and used directly, so the names here must match those in the
// window.
bool TestLauncher::typeLogin(const QString& account, const QString& password)
{
    VLoginWidget* login = VLauncher::instance()->loginWidget();
    if (!login || !QTest::qWaitForWindowExposed(login))
        return false;
    auto* userName = login->findChild<QComboBox*>(QStringLiteral("comboBox_userName"));
    // The keys go to the combo box's inner line edit, which is the part that takes typed text.
    QTest::keyClicks(userName->lineEdit(), account);
    QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("lineEdit_password")), password);
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("pushButton_login")), Qt::LeftButton);
    return true;
}

void TestLauncher::successOpensLobbyAndHiddenRoomWindow_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("simplePasswordChecks");
    QTest::newRow("ordinary password") << QStringLiteral("10001") << QStringLiteral("demo1234") << 0;
    // The last column is the number of simple password checks that the server has to receive from
    // the login itself, before the test sends one of its own.
    QTest::newRow("simple password flagged") << QStringLiteral("13800000003") << QStringLiteral("123456") << 2;
}

void TestLauncher::successOpensLobbyAndHiddenRoomWindow()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(int, simplePasswordChecks);
    VLauncher* launcher = VLauncher::instance();
    launcher->sltStart();
    const QPointer<VLoginWidget> login = launcher->loginWidget();
    QVERIFY(typeLogin(account, password));

    VLiveMgr* live = VLiveMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(live->audiencePanel, 20000);
    // The lobby appears first and the login window goes afterwards, so its end is waited for
    // separately.
    QTRY_VERIFY(login.isNull());
    QVERIFY(qobject_cast<VAudiencePanel*>(live->audiencePanel.data()));
    QVERIFY(live->audiencePanel->isVisible());
    auto* room = qobject_cast<VLivePanel*>(live->roomPanel.data());
    QVERIFY(room);
    QVERIFY(!room->isVisible());
    // The room window exists from the login on but stays hidden. With this attribute, closing it
    // also deletes it, so pointers to it must be able to become null.
    QVERIFY(room->testAttribute(Qt::WA_DeleteOnClose));
    VDevServer& server = m_fixture->server();
    QTRY_VERIFY(!server.requests(QStringLiteral("ActivityCmd.getActivityPopupBox")).isEmpty());
    QTRY_VERIFY(!server.requests(QStringLiteral("ActivityCmd.getActivityPopupBoxDirect")).isEmpty());
    QTRY_COMPARE(server.requests(QStringLiteral("MyCmd.checkSimplePwd")).size(), simplePasswordChecks);
    // The server answers the check: a refusal would only reach the log.
    CvLogCapture log;
    // The outcome object is filled in when the promise settles: first wait for settled, and only
    // then read rejected and text.
    const auto check = trackVoid(vUserInfoManager::getInstance()->checkSimplePwd());
    QTRY_VERIFY_WITH_TIMEOUT(check->settled, 20000);
    QVERIFY2(!check->rejected, qPrintable(check->text));
    QVERIFY2(!log.joined().contains(QStringLiteral("request MyCmd_checkSimplePwd Fail")), qPrintable(log.joined()));
}

// The login closes the push channel before it asks the server; the session
// of its reply opens the channel again, so a broadcast the server sends after
// the login runs in the lobby's bar.
void TestLauncher::pushAfterTheLoginReachesTheLobby()
{
    VDevServer& server = m_fixture->server();
    // The spy has to exist before the login starts, or a binding made early in the login would be
    // missed.
    QSignalSpy bound(&server, &VDevServer::sigPushBound);
    VLauncher::instance()->sltStart();
    QVERIFY(typeLogin(QStringLiteral("10001"), QStringLiteral("demo1234")));
    VLiveMgr* live = VLiveMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(live->audiencePanel, 20000);
    const QString session = m_fixture->sessionId();
    QVERIFY(!session.isEmpty());
    // Looks through all recorded bindings, because the channel may also have been bound for
    // something other than this session. The first signal argument is the session id.
    const auto boundToSession = [&bound, &session] {
        for (const QList<QVariant>& binding : qAsConst(bound)) {
            if (binding.at(0).toString() == session)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(boundToSession(), 20000);

    auto* bar = live->audiencePanel->findChild<VStateRadioMessage*>();
    QVERIFY(bar);
    // The bar must be idle before the push. Otherwise a message already on show would satisfy the
    // last check without the broadcast having arrived.
    QVERIFY(!bar->isShowingMessage());
    QVERIFY(server.sendUserPush(
        QStringLiteral("10001"), QStringLiteral("BroadcastResult.OfficialBroadcast"),
        { { QStringLiteral("content"), QStringLiteral("官方广播：登录之后") }, { QStringLiteral("playCount"), 1 } }));
    QTRY_VERIFY_WITH_TIMEOUT(bar->isShowingMessage(), 10000);
}

CV_WEBENGINE_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
