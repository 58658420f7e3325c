/*
 * Checks the login failure diagnostics: how server addresses become hosts and then ping arguments,
 * when the window appears, and when log lines are kept. init() replaces the hooks that start
 * processes and open pages, so nothing is launched and each call lands in m_started or m_opened
 * for the test to compare. The tests work on the one LoginFail instance and drive it by direct
 * calls or by clicks on its buttons. cleanup() stops the keeping of log lines and resets the
 * instances, so that failures and hosts do not add up across tests.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginFail.h"
#include "VInstanceOwner.h"
#include "VLog.h"
#include "VLoginHooks.h"
#include "WindowShots.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

class TestLoginFail : public QObject
{
    Q_OBJECT
private slots:
    // The log is set up once for the whole run, because later tests write lines with qInfo() and
    // expect to read them back.
    void initTestCase() { initVLog(false, false); }
    void cleanupTestCase() { uninitNano(); }
    void init();
    void cleanup();
    void hostsFromAddresses_data();
    void hostsFromAddresses();
    void pingTargets_data();
    void pingTargets();
    void pingRunsFromAnArgumentList();
    void shownFromTheThirdFailure();
    void lastLogFollowsTheOutcome();
    void checkPageThroughTheOpener();

private:
    // One call of the startProcess hook. The list keeps the order of the calls, and the ping test
    // relies on that when it picks entries by index.
    struct Started
    {
        QString program;
        QStringList arguments;
    };
    QList<Started> m_started;
    QList<QUrl> m_opened;
};

void TestLoginFail::init()
{
    m_started.clear();
    m_opened.clear();
    VLoginHooks* hooks = VLoginHooks::getInstance();
    // The QProcess is left alone, so no ping runs and no output or exit ever arrives from it.
    hooks->startProcess = [this](QProcess*, const QString& program, const QStringList& arguments) {
        m_started.append({ program, arguments });
    };
    hooks->openUrl = [this](const QUrl& url) {
        m_opened.append(url);
        return true;
    };
}

void TestLoginFail::cleanup()
{
    // A counted failure turns the keeping of log lines on, as lastLogFollowsTheOutcome() shows, so
    // it is switched off before the next test.
    setSaveLastLog(false);
    VInstanceOwner::resetAll();
}

void TestLoginFail::hostsFromAddresses_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("hosts");
    // The port stays in the host entry; pingTarget() cuts it off later.
    QTest::newRow("websocket with port and path")
        << QStringList { "wss://push.example.com:8443/ws" } << QStringList { "push.example.com:8443" };
    QTest::newRow("no path") << QStringList { "http://api.example.com" } << QStringList { "api.example.com" };
    QTest::newRow("other scheme") << QStringList { "ftp://files.example.com/x" } << QStringList {};
    QTest::newRow("duplicates kept, order kept")
        << QStringList { "https://a.example.com/x", "ws://b.example.com/", "https://a.example.com/y" }
        << QStringList { "a.example.com", "b.example.com", "a.example.com" };
}

void TestLoginFail::hostsFromAddresses()
{
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, hosts);
    LoginFail* diagnostics = LoginFail::getInstance();
    // Hosts add up over the calls until clearServerHosts(), so a row with three addresses yields
    // one list of three.
    for (const QString& address : addresses)
        diagnostics->parseServerHosts(address);
    QCOMPARE(diagnostics->serverHosts(), hosts);
    diagnostics->clearServerHosts();
    QVERIFY(diagnostics->serverHosts().isEmpty());
}

void TestLoginFail::pingTargets_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("target");
    QTest::newRow("name") << "api.example.com"
                          << "api.example.com";
    QTest::newRow("name with port") << "api.example.com:443"
                                    << "api.example.com";
    QTest::newRow("ipv4 with port") << "127.0.0.1:8080"
                                    << "127.0.0.1";
    // An IPv6 address has colons of its own, so the brackets mark where it ends: "[::1]:443" gives
    // "::1".
    QTest::newRow("bracketed ipv6 with port") << "[::1]:443"
                                              << "::1";
    QTest::newRow("bracketed ipv6") << "[fe80::1]"
                                    << "fe80::1";
    // Handed back unchanged. What keeps ping from reading it as an option is the "--" placed
    // before it in the argument list.
    QTest::newRow("option, after the end of the options") << "-f"
                                                          << "-f";
    QTest::newRow("shell text, one argument") << "a.com;reboot"
                                              << "a.com;reboot";
    QTest::newRow("spaces, one argument") << "a.com -c 1000"
                                          << "a.com -c 1000";
    // Only a numeric ending counts as a port, so nothing is cut here.
    QTest::newRow("not a port") << "a.com:x"
                                << "a.com:x";
    // The brackets go whatever stands between them, not just around an IPv6 address.
    QTest::newRow("bracketed name with port") << "[nothost]:1"
                                              << "nothost";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLoginFail::pingTargets()
{
    QFETCH(QString, entry);
    QFETCH(QString, target);
    QCOMPARE(LoginFail::pingTarget(entry), target);
}

void TestLoginFail::pingRunsFromAnArgumentList()
{
    LoginFail* diagnostics = LoginFail::getInstance();
    // With no hosts collected, no process may start.
    diagnostics->pingServerHosts();
    QVERIFY(m_started.isEmpty());

    // The three addresses cover a port to cut, a host that looks like an option and a plain IPv4
    // address. Each must come out as the last argument of its own ping, in this order.
    diagnostics->parseServerHosts(QStringLiteral("wss://push.example.com:8443/ws"));
    diagnostics->parseServerHosts(QStringLiteral("http://-evil/"));
    diagnostics->parseServerHosts(QStringLiteral("http://127.0.0.1:9/sdkinit"));
    CvLogCapture log;
    QTest::mouseClick(diagnostics->findChild<QPushButton*>(QStringLiteral("pushButton_ping")), Qt::LeftButton);
    // Every host is pinged, its text one argument after the end of the options.
    QCOMPARE(m_started.size(), 3);
    for (const Started& started : qAsConst(m_started))
        QCOMPARE(started.program, QStringLiteral("ping"));
    // The outer parentheses are needed: without them the macro would take the commas inside the
    // braces as separators of its own arguments.
    QCOMPARE(m_started.at(0).arguments, (QStringList { "-c", "4", "--", "push.example.com" }));
    QCOMPARE(m_started.at(1).arguments, (QStringList { "-c", "4", "--", "-evil" }));
    QCOMPARE(m_started.at(2).arguments, (QStringList { "-c", "4", "--", "127.0.0.1" }));
    // Starting the pings must not write anything to the log.
    QCOMPARE(log.takeLines(), QStringList());
}

void TestLoginFail::shownFromTheThirdFailure()
{
    LoginFail* diagnostics = LoginFail::getInstance();
    // Two failures are only counted; the third one shows the window.
    diagnostics->countFailure(true);
    diagnostics->countFailure(true);
    QVERIFY(!diagnostics->isVisible());
    // Written while lines are being kept, after two failures, so that the third failure has
    // something to list under "line(1):".
    qInfo() << "first kept line";
    diagnostics->countFailure(true);
    QVERIFY(diagnostics->isVisible());
    auto* info = diagnostics->findChild<QTextBrowser*>(QStringLiteral("textBrowser_sysInfo"));
    QVERIFY(info->toPlainText().startsWith(QStringLiteral("软件版本：")));
    QVERIFY(info->toPlainText().contains(QStringLiteral("TRTC SDK版本：")));
    QVERIFY(info->toPlainText().contains(QStringLiteral("line(1):")));
    QVERIFY(QTest::qWaitForWindowExposed(diagnostics));
    QVERIFY2(grabWindowShot(diagnostics, QStringLiteral("login-failure-diagnostics")), "the diagnostics paint nothing");

    // Hiding does not start the count again. The fourth failure shows the window at once and
    // refreshes its text, which then has the line written in between.
    diagnostics->hide();
    qInfo() << "a later line";
    diagnostics->countFailure(true);
    QVERIFY(diagnostics->isVisible());
    QVERIFY(info->toPlainText().contains(QStringLiteral("a later line")));
    QCOMPARE(diagnostics->failureCount(), 4);
}

void TestLoginFail::lastLogFollowsTheOutcome()
{
    LoginFail* diagnostics = LoginFail::getInstance();
    diagnostics->countFailure(true);
    qInfo() << "kept after a failure";
    QVERIFY(!getLastLog().isEmpty());
    // Whatever its name suggests, this call with true empties the kept lines and stops the
    // keeping, until the next counted failure turns it on again.
    diagnostics->enableSaveLastLog(true);
    QVERIFY(getLastLog().isEmpty());
    qInfo() << "not kept after a success";
    QVERIFY(getLastLog().isEmpty());
    diagnostics->countFailure(true);
    qInfo() << "kept again";
    QVERIFY(!getLastLog().isEmpty());
}

void TestLoginFail::checkPageThroughTheOpener()
{
    LoginFail* diagnostics = LoginFail::getInstance();
    // Read from the field and not written out here, so the click below is held to exactly what the
    // user sees. One click must open that address once.
    const QString address = diagnostics->findChild<QLineEdit*>(QStringLiteral("lineEdit_url"))->text();
    QVERIFY(address.startsWith(QStringLiteral("https://")));
    QVERIFY(address.endsWith(QStringLiteral("/test_server/index.html")));
    QTest::mouseClick(diagnostics->findChild<QPushButton*>(QStringLiteral("pushButton_check")), Qt::LeftButton);
    QCOMPARE(m_opened, QList<QUrl> { QUrl(address) });
}

CV_TEST_MAIN(TestLoginFail)
#include "tst_loginfail.moc"
