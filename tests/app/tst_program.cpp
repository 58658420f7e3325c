// Runs the real program from a copy of its installation folder.
#include "CvTestMain.h"
#include "ProgramProcess.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "X11Windows.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// The program under test in a process group of its own: when a check fails
// the whole group (with the web engine's helper processes) is killed, so no
// child outlives the test holding the runner's output pipe.
const QString kPassword = QStringLiteral("demo1234");

struct Secret
{
    QString what;
    QByteArray value;
};

// Every secret value the program knows of; none may reach a file it writes.
QVector<Secret> secretValues(const QString& runDir, const QVector<Secret>& extra)
{
    const QByteArray md5 = QCryptographicHash::hash(kPassword.toUtf8(), QCryptographicHash::Md5).toHex();
    QVector<Secret> secrets {
        { QStringLiteral("password"), kPassword.toUtf8() },
        { QStringLiteral("password MD5, lower hex"), md5 },
        { QStringLiteral("password MD5, upper hex"), md5.toUpper() },
    };
    QFile file(runDir + QStringLiteral("/Config/GlobalConfig.json"));
    const QJsonObject config
        = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    // Signatures and app keys and ids read at start; the session ids, tick
    // tokens and signatures of a login join them once the program logs in.
    const QStringList configKeys { QStringLiteral("appKey"), QStringLiteral("IMSign"), QStringLiteral("TRTCSign"),
                                   QStringLiteral("tencentAppId"), QStringLiteral("TRTCAppId") };
    for (const QString& key : configKeys) {
        const QString value = config.value(key).toString();
        if (!value.isEmpty())
            secrets.append({ QStringLiteral("GlobalConfig.json ") + key, value.toUtf8() });
    }
    return secrets + extra;
}

// The files below folder the run wrote (those copied from the run folder
// unchanged are left out); each secret found goes to *leaks.
QStringList writtenFiles(const QString& folder, const QString& runDir, const QVector<Secret>& extra,
                         const QStringList& testWritten, QStringList* leaks)
{
    const QVector<Secret> secrets = secretValues(runDir, extra);
    QStringList written;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        if (testWritten.contains(relative))
            continue;
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            *leaks << QStringLiteral("unreadable: ") + relative;
            continue;
        }
        const QByteArray content = file.readAll();
        QFile installed(runDir + QLatin1Char('/') + relative);
        if (installed.open(QIODevice::ReadOnly) && installed.readAll() == content)
            continue;
        for (const Secret& secret : secrets) {
            if (content.contains(secret.value))
                *leaks << secret.what + QStringLiteral(" in ") + relative;
        }
        written << relative;
    }
    return written;
}

// The secrets of the login the server answered: the session of the
// requests that followed it, its tick token and both signatures.
QVector<Secret> sessionSecrets(VDevServer& server)
{
    for (const VDevRequest& request : server.requests()) {
        const VDevAccounts::Session* session = server.accounts().session(request.session);
        if (!session)
            continue;
        return { { QStringLiteral("session id"), session->id.toUtf8() },
                 { QStringLiteral("tick token"), session->tickToken.toUtf8() },
                 { QStringLiteral("TRTC signature"), session->trtcUserSig.toUtf8() },
                 { QStringLiteral("IM signature"), session->tlsSig.toUtf8() } };
    }
    return {};
}

// Whether the lobby's hall page was asked for with the session's id and
// tick token in its address, and its script after it.
bool hallPageOpened(VDevServer& server, const QVector<Secret>& session)
{
    const QString folder = QStringLiteral("/h5/h5/pcVideoList/");
    if (server.httpRequests(folder + QStringLiteral("hall.js")).isEmpty())
        return false;
    const auto value = [&session](const QString& what) {
        for (const Secret& secret : session) {
            if (secret.what == what)
                return QString::fromUtf8(secret.value);
        }
        return QString();
    };
    const QString sessionId = value(QStringLiteral("session id"));
    const QString tickToken = value(QStringLiteral("tick token"));
    for (const VDevHttpRequest& request : server.httpRequests(folder + QStringLiteral("index.html"))) {
        if (!sessionId.isEmpty() && request.query.queryItemValue(QStringLiteral("sessionId")) == sessionId
            && !tickToken.isEmpty() && request.query.queryItemValue(QStringLiteral("tickToken")) == tickToken)
            return true;
    }
    return false;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsWindowLogsAndExitsCleanly_data();
    void showsWindowLogsAndExitsCleanly();
    void plainSelfTestRunsWithoutStarting();
    void unknownOptionEndsWithStatusOne();
    void secretsReachNoFile_data();
    void secretsReachNoFile();

private:
    bool prepareFolder(const QString& folder, bool withConfig) const;
    QString program() const;
    static QString readAll(const QString& path);
};

QString TestProgram::program() const
{
    return qEnvironmentVariable("CV_RUN_DIR") + QStringLiteral("/CvAudience");
}

QString TestProgram::readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool TestProgram::prepareFolder(const QString& folder, bool withConfig) const
{
    const QString run = qEnvironmentVariable("CV_RUN_DIR");
    QDir dir(folder);
    bool ok = dir.mkpath(QStringLiteral("Config")) && dir.mkpath(QStringLiteral("ui/font"));
    QStringList files { QStringLiteral("Config/ProtoKey.json") };
    if (withConfig)
        files << QStringLiteral("Config/GlobalConfig.json");
    for (const QString& file : files)
        ok = ok && QFile::copy(run + QLatin1Char('/') + file, folder + QLatin1Char('/') + file);
    return ok;
}

void TestProgram::initTestCase()
{
    QVERIFY2(QFile::exists(program()), qPrintable(program()));
}

void TestProgram::showsWindowLogsAndExitsCleanly_data()
{
    QTest::addColumn<bool>("withConfig");
    QTest::addColumn<QString>("loginFile"); // copied to login.ini, when given
    QTest::newRow("installed configuration") << true << QString();
    QTest::newRow("no GlobalConfig.json") << false << QString();
    // A serialized variant that Qt's loader would allocate for without bound.
    QTest::newRow("login.ini with a hostile value")
        << true
        << qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/tests/app/data/login-ini-variant-badalloc.ini");
}

void TestProgram::showsWindowLogsAndExitsCleanly()
{
    QFETCH(bool, withConfig);
    QFETCH(QString, loginFile);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display");
    QTemporaryDir folder;
    QVERIFY(prepareFolder(folder.path(), withConfig));
    if (!loginFile.isEmpty())
        QVERIFY(QFile::copy(loginFile, folder.filePath(QStringLiteral("login.ini"))));

    ProgramProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(program(), QStringList());
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(X11Windows::hasMappedWindow(process.processId()), 10000);

    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString log = folder.path() + QStringLiteral("/log/log_%1.txt").arg(date);
    QTRY_VERIFY_WITH_TIMEOUT(readAll(log).contains(QStringLiteral("MAC地址:")), 5000);
    QVERIFY(readAll(log).contains(QStringLiteral("PC端版本号:")));

    // A message box of the start-up update check may be up: it takes the first close.
    QVERIFY(X11Windows::requestClose(process.processId()) > 0);
    const qint64 pid = process.processId();
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning || X11Windows::requestClose(pid) < 0, 15000);
    QCOMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(readAll(log).contains(QStringLiteral("销毁所有窗口")));
}

void TestProgram::plainSelfTestRunsWithoutStarting()
{
    QTemporaryDir folder;
    QVERIFY(prepareFolder(folder.path(), true));
    ProgramProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setWorkingDirectory(folder.path());
    process.start(program(), { QStringLiteral("testplain") });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("PASS   : VTestPlain::testfunction(all lower)")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral(" passed, 0 failed")), qPrintable(out));
    QVERIFY2(!QDir(folder.path() + QStringLiteral("/log")).exists(), "no log is opened");
}

void TestProgram::unknownOptionEndsWithStatusOne()
{
    QTemporaryDir folder;
    QVERIFY(prepareFolder(folder.path(), true));
    ProgramProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(program(), { QStringLiteral("--no-such-option") });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
}

void TestProgram::secretsReachNoFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A text of the log or of the program's output, written once the crash reporter is in place.
    QTest::addColumn<QString>("started");
    QTest::addColumn<bool>("withServer"); // logs in against a local server

    const QStringList account { QStringLiteral("--username"), QStringLiteral("10001"), QStringLiteral("--password"),
                                kPassword };
    QTest::newRow("gui self test") << (QStringList { QStringLiteral("testgui") } + account)
                                   << QStringLiteral("Start testing of VTestGui") << false;
    QTest::newRow("ordinary run") << account << QString() << false;
    QTest::newRow("equals form") << QStringList { QStringLiteral("--username=10001"),
                                                  QStringLiteral("--password=") + kPassword }
                                 << QString() << false;
    QTest::newRow("logged in to a local server") << account << QStringLiteral("当前登陆ID:") << true;
}

// Start with an account, crash, then read every file the run wrote: daily
// log, ini and settings files, the crash report and its attachments.
void TestProgram::secretsReachNoFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, started);
    QFETCH(bool, withServer);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display");
    QTemporaryDir folder;
    QVERIFY(prepareFolder(folder.path(), true));
    VDevServer server;
    QStringList testWritten;
    if (withServer) {
        const QString config = QStringLiteral("Config/GlobalConfig.json");
        QVERIFY(server.start(0));
        QVERIFY(server.writeClientConfig(folder.path() + QLatin1Char('/') + config));
        testWritten << config;
    }

    ProgramProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Settings, application data and caches (the web engine's among them) land in the folder too.
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
        environment.insert(QString::fromLatin1(name), folder.path() + QStringLiteral("/home/") + QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(program(), arguments);
    QVERIFY(process.waitForStarted());
    // Once is enough: a logging-in run closes its login window before the
    // lobby maps, so a second look may find no window.
    QVERIFY(QTest::qWaitFor([&] { return X11Windows::hasMappedWindow(process.processId()); }, 20000));
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString log = folder.path() + QStringLiteral("/log/log_%1.txt").arg(date);
    QString output;
    const auto seen = [&] {
        output += QString::fromLocal8Bit(process.readAll());
        return readAll(log).contains(started) || output.contains(started);
    };
    if (!started.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(seen(), 30000);
    const QVector<Secret> session = withServer ? sessionSecrets(server) : QVector<Secret>();
    QCOMPARE(session.size(), withServer ? 4 : 0);
    if (withServer) {
        for (const char* line : { "IM login ok", "更新静态数据表" })
            QTRY_VERIFY2_WITH_TIMEOUT(readAll(log).contains(QString::fromUtf8(line)), line, 30000);
        // The hall page, whose address carries the session, came in and asked for its script.
        QTRY_VERIFY_WITH_TIMEOUT(hallPageOpened(server, session), 30000);
    }

    QCOMPARE(::kill(static_cast<pid_t>(process.processId()), SIGSEGV), 0);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGSEGV);

    const QStringList reports
        = QDir(folder.path() + QStringLiteral("/log/crash")).entryList({ QStringLiteral("crash_*.txt") }, QDir::Files);
    QCOMPARE(reports.size(), 1);
    const QString attached = QStringLiteral("/log/crash/%1_files/log_%2.txt").arg(reports.first().chopped(4), date);
    QVERIFY2(readAll(folder.path() + attached).contains(QStringLiteral("MAC地址:")), qPrintable(attached));

    QStringList leaks;
    const QStringList read
        = writtenFiles(folder.path(), qEnvironmentVariable("CV_RUN_DIR"), session, testWritten, &leaks);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QLatin1Char('\n'))));
    QVERIFY2(read.contains(QStringLiteral("log/log_%1.txt").arg(date)), qPrintable(read.join(QLatin1Char(','))));
    QVERIFY2(read.contains(attached.mid(1)), qPrintable(read.join(QLatin1Char(','))));
    QVERIFY(read.contains(QStringLiteral("log/crash/") + reports.first()));
}

// A GUI application: the in-process server draws pictures with text.
CV_TEST_MAIN(TestProgram)
#include "tst_program.moc"
