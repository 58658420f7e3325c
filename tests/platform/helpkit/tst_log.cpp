/*
 * Drives the message log end to end: a test fixes the clock, starts the log with initVLog, writes
 * through qInfo and its siblings, ends it with uninitNano and compares the file under log/ in the
 * current directory. The writer is one shared instance, so clock, limits, hold flag and kept lines
 * outlive a test until cleanup() resets them. Lines can sit in a queue, which is why files are
 * read after uninitNano, waitWritten or the crash and fatal paths. Later tests cover redaction,
 * the lines kept in memory, the crash attachment and the version strings.
 */
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "kxUtility.h"
#include "MiniDmpSender.h"
#include "VInstanceOwner.h"
#include "VLog.h"
#include "VLogRedactor.h"
#include "VLogWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtPromise>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <thread>
#include <vector>

namespace {
// A file that can't be opened gives an empty list, so a missing log shows up in the callers as a
// wrong line count.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Text that ends in a newline splits into one extra entry: "a\nb\n" gives a, b and an empty
    // string. Just that one is dropped, so a blank line inside the log still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Takes the name from the writer itself, so tests using this helper don't check the name pattern.
// The tests that spell out log_2024-03-01.txt and the like do.
QString logPath(const QDate& date)
{
    return QDir::current().absoluteFilePath(QStringLiteral("log/") + VLogWriter::fileNameForDate(date));
}

// A plain list without a lock, so captureHandler suits a test that logs from one thread. The
// counter below is atomic because several threads reach countingHandler at once.
QStringList g_captured;
std::atomic<int> g_counted { 0 };
void countingHandler(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++g_counted;
}

void captureHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_captured << message;
}
} // namespace

// Qt Test runs these slots in the order they are declared, and a slot ending in _data supplies the
// rows for the one it is named after. cleanup() runs after each function and each row.
class TestLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void linesCarryTimeAndLevel();
    void unhandledPromiseRejectionReachesTheFile();
    void fileFollowsTheDate();
    void todayFileWithSystemClock();
    void folderStaysWithinItsLimits();
    void threadsNeverInterleave();
    void queuedLinesAreNeverLost_data();
    void queuedLinesAreNeverLost();
    void linesWhileTheLogEndsAreKept();
    void redaction_data();
    void redaction();
    void lastLogBuffer();
    void uninitRestoresHandlerAndIsRepeatable();
    void crashAttachment();
    void versionFacts();
};

// Removes what an earlier run may have left: the log appends to an existing file, so old lines
// would upset the counts.
void TestLog::initTestCase()
{
    uninitNano(); // before any init: must be harmless
    QDir(QStringLiteral("log")).removeRecursively();
}

// Also runs when a check failed and the test returned early, so the resets belong here and not at
// the end of a test. The log is ended before the folder is removed, as a running log could write
// into it again. The empty clock is what todayFileWithSystemClock needs in order to see the real
// date.
void TestLog::cleanup()
{
    VLogWriter::getInstance().setWriterHeld(false);
    uninitNano();
    setSaveLastLog(false);
    VLogWriter::getInstance().setClock({});
    setLogLimits(0, 0);
    QDir(QStringLiteral("log")).removeRecursively();
    VInstanceOwner::resetAll();
}

void TestLog::linesCarryTimeAndLevel()
{
    // With a fixed clock the whole line can be compared, milliseconds included.
    const QDateTime fixed(QDate(2024, 3, 1), QTime(23, 59, 59, 900));
    VLogWriter::getInstance().setClock([fixed] { return fixed; });
    initVLog(true, false);
    qDebug() << "debug line";
    qInfo("info %d", 7);
    qWarning() << "warning line";
    qCritical() << "critical line";
    // The newline has to come out as a backslash and an n, so that one message stays one line.
    // Written raw, it would give six entries instead of five.
    qInfo() << "multi\nline";
    uninitNano();

    const QStringList expected = {
        QStringLiteral("2024-03-01 23:59:59.900 [D] debug line"),
        QStringLiteral("2024-03-01 23:59:59.900 [I] info 7"),
        QStringLiteral("2024-03-01 23:59:59.900 [W] warning line"),
        QStringLiteral("2024-03-01 23:59:59.900 [C] critical line"),
        QStringLiteral("2024-03-01 23:59:59.900 [I] multi\\nline"),
    };
    QCOMPARE(readLines(QStringLiteral("log/log_2024-03-01.txt")), expected);
}

void TestLog::unhandledPromiseRejectionReachesTheFile()
{
    const QDateTime fixed(QDate(2024, 5, 6), QTime(10, 0));
    VLogWriter::getInstance().setClock([fixed] { return fixed; });
    // The block below makes the promise die while the log still runs. If it lived until after
    // uninitNano, its report would miss the file.
    initVLog(true, false);
    {
        // Nobody handles it: the promise layer reports it when the last handle goes.
        const auto dropped = QtPromise::QPromise<int>::reject(KxPromiseError(QStringLiteral("no route"), -200));
    }
    uninitNano();
    QCOMPARE(readLines(QStringLiteral("log/log_2024-05-06.txt")),
             QStringList { QStringLiteral(
                 "2024-05-06 10:00:00.000 [W] QtPromise: unhandled rejection: KxPromiseError(-200): no route") });
}

void TestLog::fileFollowsTheDate()
{
    // The writer keeps the clock function after this test returns, until cleanup() replaces it, so
    // the time is held by a shared pointer. It is atomic because the clock may be asked on another
    // thread than the one that moves it.
    auto now
        = std::make_shared<std::atomic<qint64>>(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)).toMSecsSinceEpoch());
    VLogWriter::getInstance().setClock([now] { return QDateTime::fromMSecsSinceEpoch(now->load()); });
    initVLog(true, false);
    qInfo() << "before midnight";
    // The first line may still be queued when the clock jumps two seconds ahead, yet it is
    // expected in the file of March 1. So a line's time must be taken when it is logged and not
    // when it is written.
    now->store(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 1)).toMSecsSinceEpoch());
    qInfo() << "after midnight";
    uninitNano();
    // A second run of the same day appends.
    initVLog(true, false);
    qInfo() << "again";
    uninitNano();

    const QStringList first = readLines(logPath(QDate(2024, 3, 1)));
    const QStringList second = readLines(logPath(QDate(2024, 3, 2)));
    QCOMPARE(first.size(), 1);
    QVERIFY(first.at(0).endsWith(QLatin1String("[I] before midnight")));
    QCOMPARE(second.size(), 2);
    QVERIFY(second.at(0).startsWith(QLatin1String("2024-03-02 00:00:01.000 [I] after midnight")));
    QVERIFY(second.at(1).endsWith(QLatin1String("again")));
}

void TestLog::todayFileWithSystemClock()
{
    // The date is taken before and after logging, because the run may cross midnight and the line
    // may then be in either file. The second file is added just when the dates differ; otherwise
    // the same line would count twice.
    const QDate before = QDate::currentDate();
    initVLog(true, false);
    qInfo() << "today";
    uninitNano();
    const QDate after = QDate::currentDate();
    const QStringList lines
        = readLines(logPath(before)) + (after != before ? readLines(logPath(after)) : QStringList());
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0).endsWith(QLatin1String("[I] today")));
}

namespace {
// Counts files of any name directly in the folder, so the other program's file weighs against the
// folder limit too.
qint64 folderBytes(const QString& path)
{
    qint64 total = 0;
    for (const QFileInfo& file : QDir(path).entryInfoList(QDir::Files))
        total += file.size();
    return total;
}
} // namespace

// Six days of 5 MB each against 4 MB a day and 10 MB for the folder, which
// also holds an old file of another program: each day keeps its newest
// lines within its limit, the folder stays within its own, the oldest files go first.
void TestLog::folderStaysWithinItsLimits()
{
    constexpr qint64 kMegabyte = 1 << 20;
    constexpr qint64 kDayLimit = 4 * kMegabyte;
    constexpr qint64 kFolderLimit = 10 * kMegabyte;
    QDir().mkpath(QStringLiteral("log"));
    const QString other = QStringLiteral("log/log_helper_2024-01-01.txt");
    {
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(int(kMegabyte), 'h'));
        // Without the old time stamp this file would look as new as the logs written below, and
        // its removal as one of the oldest would not be certain.
        QVERIFY(file.setFileTime(QDateTime(QDate(2024, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
    }
    const QDate first(2024, 4, 1);
    auto now = std::make_shared<std::atomic<qint64>>(QDateTime(first, QTime(12, 0)).toMSecsSinceEpoch());
    VLogWriter::getInstance().setClock([now] { return QDateTime::fromMSecsSinceEpoch(now->load()); });
    setLogLimits(kDayLimit, kFolderLimit);
    initVLog(true, false);
    const QString filler(80, QLatin1Char('x'));
    for (int day = 0; day < 6; ++day) {
        const QDate date = first.addDays(day);
        now->store(QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch());
        // 5 * 1048576 / 100 gives 52428 lines of more than 100 bytes each, so a day brings over 5
        // MB and is sure to pass its limit of 4 MB.
        for (int line = 0; line < 5 * kMegabyte / 100; ++line)
            qInfo().noquote() << "day" << day << "line" << line << filler;
        qInfo().noquote() << "last line of day" << day;
        // The sizes are checked while the log is still running, so the queue has to reach the disk
        // first.
        VLogWriter::getInstance().waitWritten();
        // A day can be spread over two files, the current one and an earlier part, and the limit
        // holds for their sum. If there is no earlier part, QFileInfo reports size 0.
        const QString earlier
            = QDir::current().absoluteFilePath(QStringLiteral("log/") + VLogWriter::earlierFileNameForDate(date));
        QVERIFY2(QFileInfo(logPath(date)).size() + QFileInfo(earlier).size() <= kDayLimit, qPrintable(date.toString()));
        QVERIFY2(folderBytes(QStringLiteral("log")) <= kFolderLimit, qPrintable(date.toString()));
        // Trimming must take the old lines of a day: its last line has to be the end of the
        // current file.
        QVERIFY(readLines(logPath(date)).last().endsWith(QStringLiteral("last line of day %1").arg(day)));
    }
    uninitNano();
    // The last two days need at most 2 * 4 = 8 MB, which fits into 10 MB, so the fifth day's file
    // must survive while the helper file and the first day are gone.
    QVERIFY(!QFile::exists(other));
    QVERIFY(!QFile::exists(logPath(first)));
    QVERIFY(QFile::exists(logPath(first.addDays(4))));
}

void TestLog::threadsNeverInterleave()
{
    const QDateTime fixed(QDate(2024, 6, 1), QTime(12, 0));
    VLogWriter::getInstance().setClock([fixed] { return fixed; });
    initVLog(true, false);
    constexpr int kThreads = 8;
    constexpr int kLines = 250;
    const QString payload(300, QLatin1Char('x'));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The payload
        // is captured by reference and stays alive until the threads are joined.
        threads.emplace_back([t, &payload] {
            for (int n = 0; n < kLines; ++n)
                qInfo().noquote() << QStringLiteral("thread %1 line %2 %3").arg(t).arg(n).arg(payload);
        });
    }
    for (auto& thread : threads)
        thread.join();
    uninitNano();

    const QStringList lines = readLines(logPath(fixed.date()));
    QCOMPARE(lines.size(), kThreads * kLines);
    // Anchored at both ends and with exactly 300 fill characters, so a line that was cut, merged
    // or mixed with another one does not match.
    const QRegularExpression shape(
        QStringLiteral("^2024-06-01 12:00:00\\.000 \\[I\\] thread (\\d+) line (\\d+) x{300}$"));
    QSet<QString> seen;
    for (const QString& line : lines) {
        const auto match = shape.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line.left(80)));
        seen.insert(match.captured(1) + QLatin1Char('/') + match.captured(2));
    }
    QCOMPARE(seen.size(), kThreads * kLines);
}

void TestLog::queuedLinesAreNeverLost_data()
{
    // "crash" and "fatal" are named in the test; any other value takes the plain uninitNano
    // branch.
    QTest::addColumn<QString>("end"); // how the run ends
    QTest::addColumn<int>("lines");
    // Lines of 330 bytes: 4000 of them overfill the queue.
    QTest::newRow("exit") << "exit" << 200;
    QTest::newRow("exit, more than the queue holds") << "exit" << 4000;
    QTest::newRow("crash path") << "crash" << 200;
    QTest::newRow("crash path, more than the queue holds") << "crash" << 4000;
    QTest::newRow("fatal line") << "fatal" << 200;
}

// The writer is held, so every line is still queued (or, past the queue's
// size, written by the caller) when the log is ended, the crash path runs or a
// fatal line (after which the process ends) is written.
void TestLog::queuedLinesAreNeverLost()
{
    QFETCH(QString, end);
    QFETCH(int, lines);
    const QDateTime fixed(QDate(2024, 6, 2), QTime(12, 0));
    VLogWriter& writer = VLogWriter::getInstance();
    writer.setClock([fixed] { return fixed; });
    initVLog(true, false);
    // Held before the first line, so the background writer can't empty the queue early and let the
    // test pass by luck of timing.
    writer.setWriterHeld(true);
    const QString payload(300, QLatin1Char('y'));
    for (int n = 0; n < lines; ++n)
        qInfo().noquote() << QStringLiteral("line %1 %2").arg(n, 5, 10, QLatin1Char('0')).arg(payload);
    int expected = lines;
    if (end == QLatin1String("crash")) {
        VLogWriter::flushForCrash();
    } else if (end == QLatin1String("fatal")) {
        // This one line comes on top of the queued ones and must be the last in the file, after
        // everything logged before it.
        writer.write(QtFatalMsg, QStringLiteral("the last line")); // as qFatal does, without the abort
        ++expected;
    } else {
        uninitNano();
    }

    // Read while the writer is still held: the lines must have got here through the path under
    // test, not through the writer thread catching up later.
    const QStringList written = readLines(logPath(fixed.date()));
    QCOMPARE(written.size(), expected);
    for (int n = 0; n < lines; ++n)
        QVERIFY2(written.at(n).contains(QStringLiteral("[I] line %1 ").arg(n, 5, 10, QLatin1Char('0'))),
                 qPrintable(written.at(n).left(60)));
    if (expected > lines)
        QVERIFY(written.last().endsWith(QLatin1String("[F] the last line")));
    // Once released, the writer would write whatever is still in the queue. An unchanged count
    // shows that the flushed lines had been taken out of it.
    writer.setWriterHeld(false);
    uninitNano();
    QCOMPARE(readLines(logPath(fixed.date())).size(), expected); // nothing written twice
}

// Threads go on logging while the log ends: each line lands either in the
// file or, once the log is off, with the handler from before.
void TestLog::linesWhileTheLogEndsAreKept()
{
    // Installed before initVLog, so this is the handler that uninitNano puts back and that gets
    // the lines logged after the end.
    const QtMessageHandler testHandler = qInstallMessageHandler(countingHandler);
    g_counted = 0;
    const QDateTime fixed(QDate(2024, 6, 3), QTime(12, 0));
    VLogWriter::getInstance().setClock([fixed] { return fixed; });
    initVLog(true, false);
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    std::atomic<int> started { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &started] {
            ++started;
            for (int n = 0; n < kLines; ++n)
                qInfo().noquote() << QStringLiteral("thread %1 line %2").arg(t).arg(n);
        });
    }
    // Each thread counts itself in before its first line. Waiting for all four makes it likely
    // that uninitNano falls into the middle of the logging; without it the log might end before a
    // thread had begun.
    while (started < kThreads)
        std::this_thread::yield();
    uninitNano();
    for (auto& thread : threads)
        thread.join();
    // Put back only after the join, because threads still logging need the counting handler for
    // the sum below to reach 4 * 2000 = 8000.
    qInstallMessageHandler(testHandler);
    QCOMPARE(readLines(logPath(fixed.date())).size() + g_counted.load(), kThreads * kLines);
}

// In the masked rows only the value turns into three stars, while key, separator, quotes and
// spacing stay. Rows that must not change have the same text in both columns.
void TestLog::redaction_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("query") << "GET /login?userId=12&password=abc123&role=1"
                           << "GET /login?userId=12&password=***&role=1";
    QTest::newRow("query up to space") << "url sign=0a1b2c3d done"
                                       << "url sign=*** done";
    // Keys match in any letter case and keep the spelling they came with.
    QTest::newRow("query case") << "PassWord=Top&PWD=x"
                                << "PassWord=***&PWD=***";
    QTest::newRow("query longer key") << "passwordMd5=e10adc&appKey=k"
                                      << "passwordMd5=***&appKey=***";
    QTest::newRow("json") << R"({"userPwd":"s3cret","name":"bob"})"
                          << R"({"userPwd":"***","name":"bob"})";
    QTest::newRow("json spaced") << R"({"sessionId": "a b c", "n": 1})"
                                 << R"({"sessionId": "***", "n": 1})";
    // An escaped quote doesn't end the value. Stopping at the first quote character would leave
    // the b after it readable.
    QTest::newRow("json escaped quote") << R"({"tickToken":"a\"b","x":2})"
                                        << R"({"tickToken":"***","x":2})";
    // A bare number becomes bare stars, so the logged text is no longer valid JSON.
    QTest::newRow("json number") << R"({"sessionId":123456,"x":2})"
                                 << R"({"sessionId":***,"x":2})";
    // Here the JSON sits inside a quoted string, so its own quotes arrive as backslash and quote,
    // and the value ends at such a pair.
    QTest::newRow("json in quoted string") << R"("{\"IMSign\":\"eJyrVkrO\",\"id\":1}")"
                                           << R"("{\"IMSign\":\"***\",\"id\":1}")";
    QTest::newRow("colon") << "tlsSig: eJwtzM1 next"
                           << "tlsSig: *** next";
    QTest::newRow("colon quoted label and value") << R"("trtcUserSig:" "abc def" tail)"
                                                  << R"("trtcUserSig:" "***" tail)";
    QTest::newRow("colon no space") << "userSig:abc"
                                    << "userSig:***";
    // An unquoted value ends at the space, so the b stays. Both the equals form and the colon form
    // are masked within one line.
    QTest::newRow("several") << "TRTCSign=a b sign: c"
                             << "TRTCSign=*** b sign: ***";
    // The sensitive words appear here inside longer ones, such as "sign" in design, signal and
    // assign, and must not match there.
    QTest::newRow("lookalike keys untouched") << "design=1&signal=2&pwdx=3 assign: 4"
                                              << "design=1&signal=2&pwdx=3 assign: 4";
    QTest::newRow("plain text") << "no secrets here"
                                << "no secrets here";
    // Nothing to hide, so no stars are put in, and the match must not run on over the & into the
    // next field.
    QTest::newRow("empty value") << "password=&x=1"
                                 << "password=&x=1";
    QTest::newRow("passwd query") << "login?passwd=hunter2&n=1"
                                  << "login?passwd=***&n=1";
    QTest::newRow("passwd colon") << "passwd: hunter2"
                                  << "passwd: ***";
    QTest::newRow("token query") << "h5?token=t0k&x=1"
                                 << "h5?token=***&x=1";
    // In a list of arguments the value is the next quoted entry after the option. The one after
    // --username stays readable.
    QTest::newRow("argument list")
        << R"(run ("CvAudience", "--username", "10001", "--password", "demo1234", "--role", "1"))"
        << R"(run ("CvAudience", "--username", "10001", "--password", "***", "--role", "1"))";
    QTest::newRow("argument list escaped quote") << R"(("--pwd", "a\"b", "x"))"
                                                 << R"(("--pwd", "***", "x"))";
    QTest::newRow("argument list equals form") << R"(("--password=demo1234", "-v"))"
                                               << R"(("--password=***", "-v"))";
    QTest::newRow("command line") << "CvAudience --password demo1234 --role 1"
                                  << "CvAudience --password *** --role 1";
    QTest::newRow("command line single dash") << "CvAudience -password  demo1234"
                                              << "CvAudience -password  ***";
    QTest::newRow("identity and SMS code fields")
        << R"({"idCard":"99010120991231006X","realName":"张三","msgCode":"123456","n":1})"
        << R"({"idCard":"***","realName":"***","msgCode":"***","n":1})";
    QTest::newRow("identity query") << "x?idCard=990101&msgCode=1234"
                                    << "x?idCard=***&msgCode=***";
    // --passwords goes on after the known word and --no-sign merely ends in one, so the entries
    // after them stay.
    QTest::newRow("argument lookalikes untouched") << R"(("--passwords", "x", "--no-sign", "y"))"
                                                   << R"(("--passwords", "x", "--no-sign", "y"))";
}

void TestLog::redaction()
{
    // Each row is checked twice, first on the redactor alone and then through the log. A writer
    // that skipped the redaction would pass the first check and fail the second.
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(VLogRedactor::redact(input), expected);

    const QDateTime fixed(QDate(2024, 7, 1), QTime(8, 0));
    VLogWriter::getInstance().setClock([fixed] { return fixed; });
    initVLog(true, false);
    // Without noquote, qInfo would put the string in quotes and escape the ones inside it, and the
    // line would differ from the expected text.
    qInfo().noquote() << input;
    uninitNano();
    const QStringList lines = readLines(logPath(fixed.date()));
    QCOMPARE(lines, QStringList { QStringLiteral("2024-07-01 08:00:00.000 [I] ") + expected });
}

void TestLog::lastLogBuffer()
{
    initVLog(false, false);
    qInfo() << "not kept";
    setSaveLastLog(true);
    for (int i = 0; i < 105; ++i)
        qInfo().noquote() << QStringLiteral("kept %1").arg(i);
    // Of kept 0 to kept 104 the first five have been pushed out: 104 - 5 + 1 = 100 lines remain.
    QStringList last = getLastLog();
    QCOMPARE(last.size(), VLogWriter::kLastLineCount);
    QVERIFY(last.first().endsWith(QLatin1String("[I] kept 5")));
    QVERIFY(last.last().endsWith(QLatin1String("[I] kept 104")));

    // Switching off also empties the buffer. The single line found after switching on again shows
    // that neither old lines nor the one logged in between come back.
    setSaveLastLog(false);
    QVERIFY(getLastLog().isEmpty());
    qInfo() << "while off";
    QVERIFY(getLastLog().isEmpty());

    setSaveLastLog(true);
    qInfo() << "password=hidden";
    last = getLastLog();
    QCOMPARE(last.size(), 1);
    QVERIFY(last.at(0).endsWith(QLatin1String("[I] password=***")));
    QVERIFY(!QDir(QStringLiteral("log")).exists()); // writeFile false: no file
}

void TestLog::uninitRestoresHandlerAndIsRepeatable()
{
    const QtMessageHandler testHandler = qInstallMessageHandler(captureHandler);
    g_captured.clear();
    const QDateTime fixed(QDate(2024, 8, 1), QTime(9, 0));
    VLogWriter::getInstance().setClock([fixed] { return fixed; });

    initVLog(true, false);
    initVLog(true, false); // a second init must not chain our own handler
    qInfo() << "to file";
    uninitNano();
    // The second call must leave the handler alone, or the next line would not reach
    // captureHandler.
    uninitNano();
    qInfo() << "to previous handler";
    // Qt Test's own handler is put back before the checks, since a failing check returns at once
    // and would leave captureHandler installed.
    qInstallMessageHandler(testHandler);

    // Exactly one message: the line that went to the file must not have been passed on to the
    // previous handler as well.
    QCOMPARE(g_captured, QStringList { QStringLiteral("to previous handler") });
    QCOMPARE(readLines(logPath(fixed.date())).size(), 1);
    QVERIFY(!VLogWriter::getInstance().isRunning());
}

void TestLog::crashAttachment()
{
    MiniDmpSender sender(L"db", L"app", L"1", nullptr, 0);
    // The function gets no size, and a long path ends with its terminator at index 259, so a
    // caller has to provide room for 260 wide characters.
    wchar_t buffer[260];
    // Filled with x so that a call which should not touch the buffer can be told from one that
    // wrote to it.
    std::fill(std::begin(buffer), std::end(buffer), L'x');

    addLogFileToBugSplat(nullptr, buffer, QStringLiteral("2024-05-06"));
    QCOMPARE(buffer[0], L'x');
    addLogFileToBugSplat(&sender, nullptr, QStringLiteral("2024-05-06"));
    QVERIFY(sender.additionalFiles().isEmpty());

    addLogFileToBugSplat(&sender, buffer, QStringLiteral("2024-05-06"));
    const QString expected = QDir::current().absoluteFilePath(QStringLiteral("log/log_2024-05-06.txt"));
    QCOMPARE(QString::fromWCharArray(buffer), expected);
    QCOMPARE(sender.additionalFiles(), QStringList { expected });

    // The long date makes the path far longer than the buffer. It is cut to 259 characters plus
    // the terminator, and a file is still added to the sender.
    addLogFileToBugSplat(&sender, buffer, QString(400, QLatin1Char('d')));
    QCOMPARE(static_cast<int>(std::wcslen(buffer)), 259);
    QCOMPARE(buffer[259], L'\0');
    QCOMPARE(sender.additionalFiles().size(), 2);
}

void TestLog::versionFacts()
{
    std::wstring text;
    // The path does not exist and the call succeeds all the same, so the answer comes from the
    // build's own version and not from that file.
    QVERIFY(GetFileVersionAttr("/no/such/exe", text, VIT_FileVersion));
    QCOMPARE(QString::fromStdWString(text), QStringLiteral(CV_VERSION_FULL));
    // An unknown kind must fail and also clear the text, which still holds the version from the
    // call before.
    QVERIFY(!GetFileVersionAttr(nullptr, text, static_cast<VisionInfoType>(3)));
    QVERIFY(text.empty());

    QString first;
    QString second;
    kxUtility::getFileVersionInfo(first, second);
    QCOMPARE(first, QStringLiteral(CV_VERSION_FULL));
    QCOMPARE(second, QStringLiteral(CV_VERSION_SHORT));
    // The added dot makes the short version end at a full number: 1.2 must not count as the start
    // of 1.23.0.0.
    QVERIFY(first.startsWith(second + QLatin1Char('.')));
    QCOMPARE(first.count(QLatin1Char('.')), 3);
}

// The Q_OBJECT class is declared in this source file and not in a header, so moc's output for it
// has to be included below.
CV_TEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
