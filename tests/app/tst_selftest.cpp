// The built-in self tests of the program, run from the command line: the GUI
// walk logs in to an in-process local server with a demo account that the
// environment names.
#include "CvTestMain.h"
#include "ProgramProcess.h"
#include "VDevServer.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Each data row runs the program in a fresh temporary folder against a server of its own, then
// looks for that row's texts in the program's output.
class TestSelfTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selfTests_data();
    void selfTests();

private:
    // CV_RUN_DIR also supplies the Config files and the ui folder used below. If it is unset, the
    // path becomes "/CvAudience", and the message in initTestCase() shows that path.
    static QString program() { return qEnvironmentVariable("CV_RUN_DIR") + QStringLiteral("/CvAudience"); }
};

void TestSelfTest::initTestCase()
{
    QVERIFY2(QFile::exists(program()), qPrintable(program()));
    // A skip in initTestCase() skips the rows as well, "plain" included.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display");
}

void TestSelfTest::selfTests_data()
{
    // "which" is the program's single argument. "expected" lists texts that must all turn up in
    // the output, in whatever order.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QStringLiteral("testplain") << QString() << QString()
                           << QStringList { "Totals: 5 passed, 0 failed" };
    QTest::newRow("gui, demo account") << QStringLiteral("testgui") << QStringLiteral("13800000003")
                                       << QStringLiteral("123456") << QStringList { "Totals: 3 passed, 0 failed" };
    // Here the expected texts are the complaints of a walk without a login. No "Totals" line is
    // among them, so the row is satisfied once all five texts have been seen.
    QTest::newRow("gui, no account") << QStringLiteral("testgui") << QString() << QString()
                                     << QStringList { "test account not set", "Loc: [test/vtestgui(",
                                                      "test audiencePanel widget null", "test livePanel widget null",
                                                      "test logout menu 2nd null" };
}

void TestSelfTest::selfTests()
{
    QFETCH(QString, which);
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    const QString run = qEnvironmentVariable("CV_RUN_DIR");
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Config")));
    QVERIFY(QFile::copy(run + QStringLiteral("/Config/ProtoKey.json"),
                        folder.filePath(QStringLiteral("Config/ProtoKey.json"))));
    // This has to be a copy, because writeClientConfig() below is given this path, and the run
    // folder's own file must stay as it is.
    QVERIFY(QFile::copy(run + QStringLiteral("/Config/GlobalConfig.json"),
                        folder.filePath(QStringLiteral("Config/GlobalConfig.json"))));
    QVERIFY(QFile::link(run + QStringLiteral("/ui"), folder.filePath(QStringLiteral("ui"))));
    VDevServer server;
    QVERIFY(server.start(0));
    QVERIFY(server.writeClientConfig(folder.filePath(QStringLiteral("Config/GlobalConfig.json"))));

    ProgramProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Empty values are inserted too. They replace an account set in the surrounding environment,
    // which would otherwise reach the "no account" row.
    environment.insert(QStringLiteral("CV_SELFTEST_ACCOUNT"), account);
    environment.insert(QStringLiteral("CV_SELFTEST_PASSWORD"), password);
    environment.insert(QStringLiteral("CV_SELFTEST_START_MS"), QStringLiteral("0"));
    environment.insert(QStringLiteral("CV_SELFTEST_STEP_MS"), QStringLiteral("100"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(program(), { which });
    QVERIFY(process.waitForStarted());
    QString output;
    // readAll() hands out each byte once, so the chunks are added up. A text split over two reads
    // is still found, and one seen early still counts on later calls.
    const auto finishedWith = [&] {
        output += QString::fromUtf8(process.readAll());
        return std::all_of(expected.begin(), expected.end(),
                           [&](const QString& text) { return output.contains(text); });
    };
    // The wait processes events between its checks, which a blocking wait on the process would not
    // do for the in-process server.
    QTRY_VERIFY2_WITH_TIMEOUT(finishedWith(), qPrintable(output), 120000);
    // Only the demo account row is followed to the program's end. The checks below depend on that,
    // since they read files the program may still be writing while it runs.
    if (which == QLatin1String("testgui") && !account.isEmpty()) {
        // The walk ends the client through the tray menu.
        QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 30000);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(!output.contains(QStringLiteral("FAIL!")));
        // The walk writes nothing of its own into the client's log.
        QString log;
        const QDir logs(folder.filePath(QStringLiteral("log")));
        for (const QString& name : logs.entryList(QDir::Files)) {
            QFile file(logs.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            log += QString::fromUtf8(file.readAll());
        }
        // An empty log would pass the next check without proving anything.
        QVERIFY(!log.isEmpty());
        QVERIFY2(!log.contains(QStringLiteral("VTestManager")), qPrintable(log.right(2000)));
        // Ending through the event loop, the room window wrote its volumes.
        QFile settings(folder.filePath(QStringLiteral("Cvsetting.ini")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("VoiceValue"));
    }
}

// A GUI application: the in-process server draws pictures with text.
CV_TEST_MAIN(TestSelfTest)
#include "tst_selftest.moc"
