// Runs the real program from a copy of its installation folder.
#include "X11Windows.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// The program under test in a process group of its own: when a check fails
// the whole group (with the web engine's helper processes) is killed, so no
// child outlives the test holding the runner's output pipe.
class ProgramProcess : public QProcess
{
public:
    ProgramProcess()
    {
        setProcessChannelMode(QProcess::MergedChannels);
        connect(this, &QProcess::started, this, [this] { m_group = processId(); });
    }
    ~ProgramProcess() override
    {
        if (m_group > 0)
            ::kill(-static_cast<pid_t>(m_group), SIGKILL);
        if (state() != QProcess::NotRunning)
            waitForFinished(5000);
    }

protected:
    void setupChildProcess() override
    {
        ::setpgid(0, 0);
    }

private:
    qint64 m_group = 0;
};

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
    QStringList files{QStringLiteral("Config/ProtoKey.json")};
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
    QTest::newRow("installed configuration") << true;
    QTest::newRow("no GlobalConfig.json") << false;
}

void TestProgram::showsWindowLogsAndExitsCleanly()
{
    QFETCH(bool, withConfig);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display");
    QTemporaryDir folder;
    QVERIFY(prepareFolder(folder.path(), withConfig));

    ProgramProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(program(), QStringList());
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(X11Windows::hasMappedWindow(process.processId()), 10000);

    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString log = folder.path() + QStringLiteral("/log/log_%1.txt").arg(date);
    QTRY_VERIFY_WITH_TIMEOUT(readAll(log).contains(QStringLiteral("MAC地址:")), 5000);
    QVERIFY(readAll(log).contains(QStringLiteral("PC端版本号:")));

    QVERIFY(X11Windows::requestClose(process.processId()) > 0);
    QVERIFY(process.waitForFinished(15000));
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
    process.start(program(), {QStringLiteral("testplain")});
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
    process.start(program(), {QStringLiteral("--no-such-option")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
