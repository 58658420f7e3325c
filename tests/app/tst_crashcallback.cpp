// The program's crash callback in a real crash, also inside the allocator.
#include "CvCrashChildEnv.h"
#include "CvTestMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Each data row starts a separate child process that crashes in one chosen way. The test then
// reads what the child left on disk, so a crash never takes the test program itself down.
class TestCrashCallback : public QObject
{
    Q_OBJECT
private slots:
    void crashReportCarriesTheLogs_data();
    void crashReportCarriesTheLogs();
};

void TestCrashCallback::crashReportCarriesTheLogs_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("frame"); // in the backtrace
    QTest::newRow("null pointer") << "segv"
                                  << "cvAppChildNullWrite";
    // The plus sign belongs to the text: a backtrace line gives a symbol as name+offset, so this
    // matches a frame inside the function and not a mere mention of its name.
    QTest::newRow("inside the allocator") << "allocator"
                                          << "(malloc_stats+";
}

void TestCrashCallback::crashReportCarriesTheLogs()
{
    QFETCH(QString, mode);
    QFETCH(QString, frame);
#if defined(__SANITIZE_ADDRESS__)
    if (mode == QLatin1String("allocator"))
        QSKIP("the address sanitizer has an allocator of its own");
#endif
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess child;
    child.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = crashChildEnvironment();
    // With the per-thread cache switched off, small allocations and frees go to the allocator's
    // shared arenas. The variable must be set before the start, because glibc reads its tunables
    // as the process begins.
    environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.tcache_count=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crashcallback_child"), { mode });
    QVERIFY(child.waitForStarted(10000));
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // After a crash on Unix, Qt gives the signal number as the exit code. The callback therefore
    // has to return and let the original signal end the process.
    QCOMPARE(child.exitCode(), SIGSEGV);

    const QDir crash(folder.filePath(QStringLiteral("log/crash")));
    const QStringList reports = crash.entryList({ QStringLiteral("crash_*.txt") }, QDir::Files);
    QCOMPARE(reports.size(), 1);
    QFile file(crash.filePath(reports.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    // Dropping ".txt" gives the base of the folder for the copies: crash_1.txt goes with
    // crash_1_files.
    const QString stem = reports.first().chopped(4);
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString log = QStringLiteral("log_%1.txt").arg(date);
    const QStringList expected {
        frame,
        QStringLiteral("Callback: returned"),
        QStringLiteral("/log/%1 -> %2_files/%1").arg(log, stem),
        QStringLiteral("/log/log_helper_%1.txt (not readable)").arg(date),
        QStringLiteral("/log/test_log_%1.txt (not readable)").arg(date),
        QStringLiteral("End of report"),
    };
    for (const QString& text : expected)
        QVERIFY2(report.contains(text), qPrintable(text + QStringLiteral("\n---\n") + report));

    QFile copy(crash.filePath(stem + QStringLiteral("_files/") + log));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The text was logged before the crash, so the copy holds the log's content and is more than
    // an empty file of the right name.
    QVERIFY(copy.readAll().contains("crash child ready"));
}

CV_TEST_GUILESS_MAIN(TestCrashCallback)
#include "tst_crashcallback.moc"
