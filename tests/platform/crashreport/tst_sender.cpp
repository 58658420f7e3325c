/*
 * Runs the crash sender from both ends and checks what it leaves on disk and sends over HTTP. Real
 * crashes happen in a separate child process, whose exit status, stderr and report folder are then
 * inspected. Attachment limits are tested directly on the handler, and uploads go from a sender in
 * this process to a small local HTTP server. Tests share one temporary directory member, replaced
 * before each run. The sender derives its report folder from the current directory, so tests that
 * build one here switch directory first.
 */
#include "CvCrashChildEnv.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "MiniDmpSender.h"
#include "VCrashHandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {
using CvTestFiles::readAll;
using CvTestFiles::writeFile;
// Capture 1 is the time stamp and capture 2 the process id: crash_20240506-101112_42.txt gives
// "20240506-101112" and "42". The anchors keep out crash_notes.txt and the .txt.sent markers.
const QString kReportPattern = QStringLiteral("^crash_(\\d{8}-\\d{6})_(\\d+)\\.txt$");
// Sorts before kLater by name, which the upload order check relies on.
const QString kEarlier = QStringLiteral("crash_20240506-101112_42");
const QString kLater = QStringLiteral("crash_20240507-090000_43");
// Both outcome messages start with the same four characters, so a test can wait for that prefix
// when either outcome will do.
const QString kUploaded = QStringLiteral("崩溃报告已上传");
const QString kUploadFailed = QStringLiteral("崩溃报告上传失败");

// Returns bare file names in name order. A missing folder gives an empty list, and the _files
// folders are skipped because only plain files are listed.
QStringList reportsIn(const QString& folder)
{
    QStringList found;
    const QRegularExpression pattern(kReportPattern);
    for (const QString& name : QDir(folder + QStringLiteral("/log/crash")).entryList(QDir::Files, QDir::Name)) {
        if (pattern.match(name).hasMatch())
            found.append(name);
    }
    return found;
}

// Collects log messages while alive; the previous handler is restored after.
class MessageCapture
{
public:
    MessageCapture()
    {
        // The list is static because a Qt message handler is a plain function with no object to
        // point to. Clearing it here keeps lines of an earlier capture out of this one; it also
        // means two captures must not overlap.
        s_lines.clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }
    static bool contains(const QString& text)
    {
        return std::any_of(s_lines.cbegin(), s_lines.cend(), [&](const QString& l) { return l.contains(text); });
    }

private:
    // Messages are kept and not passed on to the previous handler, so they do not show in the test
    // output while a capture is alive.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { s_lines.append(message); }
    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
QStringList MessageCapture::s_lines;

// Minimal HTTP endpoint: records each request and answers with a fixed status.
class HttpSink : public QObject
{
public:
    explicit HttpSink(int status)
        : m_status(status)
    {
        // The sink works through the event loop of the thread that made it. Nothing is accepted or
        // answered until that loop turns, which the QTRY_ macros see to.
        connect(&m_server, &QTcpServer::newConnection, this, &HttpSink::accept);
        // Port 0 lets the system pick a free port, read back through port(). If listening fails,
        // port() returns 0.
        m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }
    QList<QByteArray> requests() const { return m_requests; }

private:
    void accept()
    {
        // More than one connection can be waiting when the signal is handled, so the queue is
        // drained.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { read(socket); });
        }
    }

    // Called for each chunk that arrives. It returns early until the request is complete, so a
    // request split over several packets is still recorded once and in one piece.
    void read(QTcpSocket* socket)
    {
        // This reference is valid only until the entry is removed below, so the buffer must be
        // copied into m_requests before that.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QRegularExpression lengthPattern(QStringLiteral("content-length:\\s*(\\d+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const auto match = lengthPattern.match(QString::fromLatin1(buffer.left(headerEnd)));
        // A request without a Content-Length header counts as having no body.
        const int length = match.hasMatch() ? match.captured(1).toInt() : 0;
        // The 4 is the blank line that ends the headers. With headers ending at 120 and a length
        // of 500, the request is complete at 624 bytes.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        m_requests.append(buffer);
        // The zero length tells the client that the answer ends with the headers, and "Connection:
        // close" keeps it from reusing the connection. Each request therefore needs its own
        // connection, so tests can compare the two counts.
        const QByteArray answer
            = "HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        socket->write(answer);
        // Closes only after the pending answer has been written out.
        socket->disconnectFromHost();
        m_buffers.remove(socket);
    }

    QTcpServer m_server;
    int m_status = 200;
    int m_connections = 0;
    QList<QByteArray> m_requests;
    // Holds the bytes of requests that are not complete yet, by connection.
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// The defaults describe a child that never started: pid 0, code -1 and a normal exit, which no
// crash test accepts.
struct ChildResult
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    // The exit code after a normal exit, or the signal number when a signal ended the child.
    int code = -1;
    qint64 pid = 0;
    QString stderrText;
};

// Runs the child to its end and blocks meanwhile. The default attachment is a relative name, which
// the child resolves against workDir, while the callback's file is passed with workDir in front.
ChildResult runChild(const QString& mode, const QString& workDir,
                     const QString& attached = QStringLiteral("attached.txt"))
{
    QProcess child;
    child.setWorkingDirectory(workDir);
    child.setProcessEnvironment(crashChildEnvironment());
    // The child program is expected in the same folder as the test program.
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crashreport_child"),
                { mode, attached, workDir + QStringLiteral("/log/callback.txt") });
    ChildResult result;
    if (!child.waitForStarted(10000))
        return result;
    result.pid = child.processId();
    child.waitForFinished(30000);
    result.status = child.exitStatus();
    result.code = child.exitCode();
    result.stderrText = QString::fromLocal8Bit(child.readAllStandardError());
    return result;
}

// Current directory switched for one scope.
class CurrentDir
{
public:
    // The old path is saved in the initializer, before the switch. Declare this guard before a
    // sender in the same scope, so that the directory is switched back only after the sender is
    // gone.
    explicit CurrentDir(const QString& path)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~CurrentDir() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

// An unlisted signal gives an empty name.
QString signalName(int signal)
{
    const QHash<int, QString> names { { SIGSEGV, QStringLiteral("SIGSEGV") },
                                      { SIGABRT, QStringLiteral("SIGABRT") },
                                      { SIGBUS, QStringLiteral("SIGBUS") },
                                      { SIGFPE, QStringLiteral("SIGFPE") },
                                      { SIGILL, QStringLiteral("SIGILL") } };
    return names.value(signal);
}

// Stores one code point per wchar_t, which needs the 32-bit wchar_t of Linux. Taking numbers
// instead of a QString lets the test data hold values that are not valid text, such as 0xd800 or
// 0x110000.
std::wstring wideText(const QVector<uint>& codes)
{
    std::wstring text;
    for (uint code : codes)
        text.push_back(static_cast<wchar_t>(code));
    return text;
}

// Surrogate pairs are joined, so a character outside the basic plane becomes one number, as
// wideText expects.
QVector<uint> codesOf(const QString& text)
{
    return text.toUcs4();
}

// Uses the same arguments as the crash child, so this sender stands for the next start of the same
// application. The caller owns the result.
MiniDmpSender* newSender()
{
    return new MiniDmpSender(L"kxlive", L"duRoveruva", L"3.8.6.1", nullptr, 0x2013);
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestSender : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row, so no run sees the reports of
    // another.
    void init();

    void keepsConfiguration();
    void attachFromThreadsKeepsEveryFile();
    void attachStoresUtf8_data();
    void attachStoresUtf8();
    void attachTellsPrefixesApart();
    void crashWritesReport_data();
    void crashWritesReport();
    void crashCopiesBigFileAtLongPath();
    void normalExitWritesNothing();
    void nextStartNotesPreviousCrashOnce();
    void uploadsPendingReports_data();
    void uploadsPendingReports();
    void sendsNothingWithoutAddress_data();
    void sendsNothingWithoutAddress();

private:
    QString prepareWorkDir();
    // A failed check in here returns only from this helper. The test is marked as failed, but the
    // calling test function goes on.
    void craftReport(const QString& workDir, const QString& stem = kEarlier);

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestSender::init()
{
    // Replacing the pointer deletes the previous QTemporaryDir, which removes its folder. The new
    // folder is made under the current directory, with the X characters replaced by a unique
    // suffix.
    m_dir.reset(new QTemporaryDir(QDir::current().absoluteFilePath(QStringLiteral("runXXXXXX"))));
    QVERIFY(m_dir->isValid());
}

// Does not create log/crash, because normalExitWritesNothing takes the existence of that folder as
// a sign that something was written.
QString TestSender::prepareWorkDir()
{
    const QString workDir = m_dir->path();
    writeFile(workDir + QStringLiteral("/attached.txt"), "attached at start\n");
    writeFile(workDir + QStringLiteral("/log/callback.txt"), "attached by the callback\n");
    return workDir;
}

// Lays out a report as a crash would leave it, with its attachment in <stem>_files. It adds
// crash_notes.txt, which shares the prefix but not the name pattern and so must never be uploaded.
void TestSender::craftReport(const QString& workDir, const QString& stem)
{
    const QString base = workDir + QStringLiteral("/log/crash/") + stem;
    QVERIFY(writeFile(base + QStringLiteral(".txt"), "Crash report\nSignal: 11 (SIGSEGV)\n"));
    QVERIFY(writeFile(base + QStringLiteral("_files/log_2024-05-06.txt"), "a log line\n"));
    QVERIFY(writeFile(workDir + QStringLiteral("/log/crash/crash_notes.txt"), "not a report"));
}

void TestSender::keepsConfiguration()
{
    CurrentDir here(m_dir->path());
    QScopedPointer<MiniDmpSender> sender(newSender());
    sender->setGuardByteBufferSize(20971520);
    sender->setCallback(nullptr);

    QCOMPARE(sender->database(), QStringLiteral("kxlive"));
    QCOMPARE(sender->application(), QStringLiteral("duRoveruva"));
    QCOMPARE(sender->version(), QStringLiteral("3.8.6.1"));
    QCOMPARE(sender->flags(), 0x2013u);
    QCOMPARE(sender->guardByteBufferSize(), 20971520);
    QCOMPARE(sender->reportFolder(), QDir(m_dir->path()).absoluteFilePath(QStringLiteral("log/crash")));
    QVERIFY(sender->uploadUrl().isEmpty());
    // Nothing above sets the timeout, so this is the default; the crash child lowers it to 1.
    QCOMPARE(sender->callbackTimeout(), 10);

    // Null and empty names are refused. A repeated name is accepted but not listed again, so three
    // accepted calls leave two entries.
    QVERIFY(!sender->sendAdditionalFile(nullptr));
    QVERIFY(!sender->sendAdditionalFile(L""));
    QVERIFY(sender->sendAdditionalFile(L"/tmp/a.txt"));
    QVERIFY(sender->sendAdditionalFile(L"log/日志.txt"));
    QVERIFY(sender->sendAdditionalFile(L"/tmp/a.txt"));
    QCOMPARE(sender->additionalFiles(), (QStringList { "/tmp/a.txt", QStringLiteral("log/日志.txt") }));
}

// Several threads attach at once (a crash callback and another thread do):
// every file gets its own place, and a full table refuses the rest.
void TestSender::attachFromThreadsKeepsEveryFile()
{
    // 4 threads with 8 files each make 32, which must equal the capacity of the table. With a
    // smaller product the last check below would fail, with a larger one some files would be
    // refused.
    constexpr int kThreads = 4;
    constexpr int kFilesEach = 8; // together the whole table
    std::vector<std::vector<std::wstring>> paths(kThreads);
    QSet<QString> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kFilesEach; ++i) {
            paths[t].push_back(QStringLiteral("/tmp/thread%1/file%2.txt").arg(t).arg(i).toStdWString());
            expected.insert(QString::fromStdWString(paths[t].back()));
        }
    }
    // A race shows only under some interleavings, hence the many rounds, each with a fresh and
    // empty handler.
    for (int round = 0; round < 200; ++round) {
        VCrashHandler handler(m_dir->path() + QStringLiteral("/log/crash"), QStringLiteral("app"), QStringLiteral("1"),
                              QStringLiteral("db"));
        std::atomic<int> waiting { kThreads };
        std::atomic<int> refused { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop changes it while the threads run. The other
            // captures are references to locals that outlive the threads, which are joined below.
            threads.emplace_back([&, t] {
                // A spinning start gate: the count falls from 4 to 0 as the threads arrive, and
                // none attaches a file before the last one is there.
                --waiting;
                while (waiting.load() > 0) { }
                for (const std::wstring& path : paths[t])
                    refused += handler.attachFile(path.c_str()) ? 0 : 1;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // Checks start only after the joins. A failing QCOMPARE returns at once, and destroying a
        // std::thread that is still joinable would end the whole program.
        const QStringList files = handler.attachedFiles();
        QCOMPARE(refused.load(), 0);
        // The size and the set are both needed: the size reveals a path stored twice, the set a
        // path lost or garbled. A set is used because the order depends on how the threads
        // interleave.
        QCOMPARE(files.size(), kThreads * kFilesEach);
        QCOMPARE(QSet<QString>(files.cbegin(), files.cend()), expected);
        // Even a full table accepts a path it already holds; only a new one is refused.
        QVERIFY(handler.attachFile(paths[0][0].c_str())); // already there
        QVERIFY(!handler.attachFile(L"/tmp/one-too-many.txt"));
    }
}

// The table keeps UTF-8 paths of up to 4095 bytes (and the terminating zero).
void TestSender::attachStoresUtf8_data()
{
    QTest::addColumn<QVector<uint>>("path");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("stored");
    const QByteArray longest(4095, 'a');
    // Leaves exactly three bytes free: 4092 + 3 = 4095 still fits, while one more 'a' makes 4096
    // and must be refused whole, not cut inside a character.
    const QByteArray withRoomForOne(4092, 'a');
    QTest::newRow("ascii") << codesOf("/tmp/a.txt") << true << QByteArray("/tmp/a.txt");
    QTest::newRow("two and three bytes") << codesOf(QStringLiteral("log/é日志.txt")) << true
                                         << QStringLiteral("log/é日志.txt").toUtf8();
    QTest::newRow("four bytes") << QVector<uint> { '/', 0x1f600 } << true << QByteArray("/\xf0\x9f\x98\x80");
    // A lone surrogate and a value above 0x10ffff have no valid UTF-8 form. Each is stored as a
    // single '?', and the path is still accepted.
    QTest::newRow("surrogate") << QVector<uint> { '/', 0xd800, 'x' } << true << QByteArray("/?x");
    QTest::newRow("past the last character") << QVector<uint> { '/', 0x110000 } << true << QByteArray("/?");
    QTest::newRow("longest") << codesOf(QString::fromLatin1(longest)) << true << longest;
    QTest::newRow("one byte too long") << codesOf(QString::fromLatin1(longest + 'a')) << false << QByteArray();
    QTest::newRow("three bytes that fit") << codesOf(QString::fromLatin1(withRoomForOne) + QStringLiteral("日")) << true
                                          << withRoomForOne + QStringLiteral("日").toUtf8();
    QTest::newRow("three bytes that do not fit")
        << codesOf(QString::fromLatin1(withRoomForOne + 'a') + QStringLiteral("日")) << false << QByteArray();
}

void TestSender::attachStoresUtf8()
{
    QFETCH(QVector<uint>, path);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, stored);
    VCrashHandler handler(m_dir->path() + QStringLiteral("/log/crash"), QStringLiteral("app"), QStringLiteral("1"),
                          QStringLiteral("db"));
    const std::wstring wide = wideText(path);

    QCOMPARE(handler.attachFile(wide.c_str()), accepted);
    // A refused path must leave the table empty, with no shortened form of it behind.
    const QStringList expected = accepted ? QStringList { QString::fromUtf8(stored) } : QStringList();
    QCOMPARE(handler.attachedFiles(), expected);
    // Known again by its wide form, not stored twice.
    QCOMPARE(handler.attachFile(wide.c_str()), accepted);
    QCOMPARE(handler.attachedFiles(), expected);
}

// The paths are prefixes of each other, and a longer one comes both before and after the shorter.
// A comparison that stopped at the end of the shorter path would merge them. Five calls leave
// three entries, in the order of first attachment.
void TestSender::attachTellsPrefixesApart()
{
    VCrashHandler handler(m_dir->path() + QStringLiteral("/log/crash"), QStringLiteral("app"), QStringLiteral("1"),
                          QStringLiteral("db"));
    for (const wchar_t* path : { L"/tmp/日志b", L"/tmp/日志", L"/tmp/日志bc", L"/tmp/日志", L"/tmp/日志b" })
        QVERIFY(handler.attachFile(path));
    QCOMPARE(
        handler.attachedFiles(),
        (QStringList { QStringLiteral("/tmp/日志b"), QStringLiteral("/tmp/日志"), QStringLiteral("/tmp/日志bc") }));
}

// The mode goes to the child as its first argument. The signal is expected as exit code, as
// callback argument and in the report; the symbol is a function of the child that the backtrace
// must name.
void TestSender::crashWritesReport_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("callback");
    QTest::newRow("null pointer") << "segv" << SIGSEGV << "cvCrashChildFault"
                                  << "returned";
    QTest::newRow("abort") << "abort" << SIGABRT << "cvCrashChildFault"
                           << "returned";
    QTest::newRow("division by zero") << "fpe" << SIGFPE << "cvCrashChildFault"
                                      << "returned";
    QTest::newRow("illegal instruction") << "ill" << SIGILL << "cvCrashChildFault"
                                         << "returned";
    // The child maps an empty file and reads from the mapping. The page lies past the end of the
    // file, so the read raises SIGBUS and not SIGSEGV.
    QTest::newRow("bus error") << "bus" << SIGBUS << "cvCrashChildBusError"
                               << "returned";
    // Endless recursion uses up the stack, so the report has to be written without relying on the
    // stack that overflowed.
    QTest::newRow("stack overflow") << "stack" << SIGSEGV << "cvCrashChildRecurse"
                                    << "returned";
    QTest::newRow("worker thread") << "thread" << SIGSEGV << "cvCrashChildThreadMain"
                                   << "returned";
    QTest::newRow("worker thread, small signal stack") << "smallstack" << SIGSEGV << "cvCrashChildThreadMain"
                                                       << "returned";
    // In the last two rows the callback never returns normally. The report must still be finished,
    // with the reason on its callback line.
    QTest::newRow("callback hangs") << "hang" << SIGSEGV << "cvCrashChildFault"
                                    << "timed out";
    QTest::newRow("callback crashes") << "crashcallback" << SIGSEGV << "cvCrashChildFault"
                                      << "failed with a signal";
}

void TestSender::crashWritesReport()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QFETCH(QString, symbol);
    QFETCH(QString, callback);
    const QString workDir = prepareWorkDir();

    const ChildResult child = runChild(mode, workDir);

    // The child must still die from the signal after the report is written, so that its parent
    // sees a crash and not a normal exit.
    QCOMPARE(child.status, QProcess::CrashExit);
    QCOMPARE(child.code, signal);
    // The callback prints this line itself, which proves that it ran and was given the signal
    // number.
    QVERIFY2(child.stderrText.contains(QStringLiteral("callback code %1").arg(signal)), qPrintable(child.stderrText));

    const QStringList reports = reportsIn(workDir);
    QCOMPARE(reports.size(), 1);
    const auto name = QRegularExpression(kReportPattern).match(reports.first());
    QCOMPARE(name.captured(2).toLongLong(), child.pid);
    // The stamp is read as local time. Two minutes of slack allow for a slow run between the crash
    // and this check.
    const QDateTime stamp = QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMdd-hhmmss"));
    QVERIFY2(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120, qPrintable(name.captured(1)));

    const QString report = QString::fromUtf8(readAll(workDir + QStringLiteral("/log/crash/") + reports.first()));
    // Drops ".txt", which leaves the stem that the attachment folder's name is built from.
    const QString stem = reports.first().chopped(4);
    // These are searched as substrings, so the callback line matches although that file was
    // attached with its full path. missing_file.txt, which the child attaches without it existing,
    // must be noted and must not stop the rest.
    const QStringList expected {
        QStringLiteral("Signal: %1 (%2)").arg(signal).arg(signalName(signal)),
        QStringLiteral("Time: %1").arg(stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
        QStringLiteral("Application: duRoveruva"),
        QStringLiteral("Version: 3.8.6.1"),
        QStringLiteral("Process: %1").arg(child.pid),
        QStringLiteral("Backtrace:"),
        symbol,
        QStringLiteral("attached.txt -> %1_files/attached.txt").arg(stem),
        QStringLiteral("log/callback.txt -> %1_files/callback.txt").arg(stem),
        QStringLiteral("missing_file.txt (not readable)"),
        QStringLiteral("Callback: %1").arg(callback),
        QStringLiteral("End of report"),
    };
    for (const QString& text : expected)
        QVERIFY2(report.contains(text), qPrintable(text + QStringLiteral("\n---\n") + report));

    const QString files = workDir + QStringLiteral("/log/crash/") + stem + QStringLiteral("_files/");
    QCOMPARE(readAll(files + QStringLiteral("attached.txt")), QByteArray("attached at start\n"));
    QCOMPARE(readAll(files + QStringLiteral("callback.txt")), QByteArray("attached by the callback\n"));
}

// A file of several copy buffers, in a folder whose path is near the longest
// a path may be, is copied whole.
void TestSender::crashCopiesBigFileAtLongPath()
{
    const QString workDir = prepareWorkDir();
    const QString name = QStringLiteral("/big.bin");
    // Close to the 4095 bytes a stored path may have, but still within them.
    constexpr int kLength = 4000;
    QString folder = workDir;
    // Adds folders of at most 200 characters, since a single name is limited to 255 bytes on
    // common Linux file systems. The last one is cut to hit the length exactly: at 3900 characters
    // it gets 4000 - 3900 - 8 - 1 = 91, which gives 3992, and "/big.bin" makes 4000.
    while (folder.size() + name.size() < kLength)
        folder += QLatin1Char('/') + QString(qMin(200, kLength - folder.size() - name.size() - 1), QLatin1Char('d'));
    const QString source = folder + name;
    QCOMPARE(source.size(), kLength);
    QByteArray content;
    // The term i / 256 shifts the pattern every 256 bytes (byte 0 is 0, byte 256 is 1), so a block
    // copied twice or out of place would show. The odd total of 300007 bytes makes the last block
    // a partial one.
    for (int i = 0; content.size() < 300 * 1000 + 7; ++i)
        content.append(static_cast<char>((i * 7 + i / 256) & 0xff));
    QVERIFY(writeFile(source, content));

    const ChildResult child = runChild(QStringLiteral("thread"), workDir, source);

    QCOMPARE(child.status, QProcess::CrashExit);
    QCOMPARE(child.code, SIGSEGV);
    const QStringList reports = reportsIn(workDir);
    QCOMPARE(reports.size(), 1);
    const QString stem = reports.first().chopped(4);
    const QString report = QString::fromUtf8(readAll(workDir + QStringLiteral("/log/crash/") + reports.first()));
    // Includes the indent and the line end, so a long path that was cut or wrapped in the report
    // would not match.
    const QString line = QStringLiteral("  %1 -> %2_files/big.bin\n").arg(source, stem);
    QVERIFY2(report.contains(line), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("End of report")));
    QVERIFY(readAll(workDir + QStringLiteral("/log/crash/") + stem + QStringLiteral("_files/big.bin")) == content);
}

// In this mode the child sets up its sender but raises no fault. Merely creating a sender must not
// create the report folder.
void TestSender::normalExitWritesNothing()
{
    const QString workDir = prepareWorkDir();
    const ChildResult child = runChild(QStringLiteral("exit"), workDir);
    QCOMPARE(child.status, QProcess::NormalExit);
    QCOMPARE(child.code, 0);
    QVERIFY(!QFileInfo::exists(workDir + QStringLiteral("/log/crash")));
}

void TestSender::nextStartNotesPreviousCrashOnce()
{
    const QString workDir = prepareWorkDir();
    QCOMPARE(runChild(QStringLiteral("segv"), workDir).code, SIGSEGV);
    // Must not be taken for a report of an earlier crash.
    writeFile(workDir + QStringLiteral("/log/crash/crash_notes.txt"), "not a report");
    const QStringList reports = reportsIn(workDir);
    QCOMPARE(reports.size(), 1);
    const QString path = QDir(workDir).absoluteFilePath(QStringLiteral("log/crash/") + reports.first());
    CurrentDir here(workDir);

    {
        MessageCapture capture;
        QScopedPointer<MiniDmpSender> first(newSender());
        QCOMPARE(first->previousCrashReports(), QStringList { path });
        QCOMPARE(MessageCapture::lines().filter(QStringLiteral("上次运行异常退出")),
                 QStringList { QStringLiteral("上次运行异常退出: %1").arg(path) });
    }
    {
        MessageCapture capture;
        QScopedPointer<MiniDmpSender> second(newSender());
        QVERIFY(second->previousCrashReports().isEmpty());
        QVERIFY(!MessageCapture::contains(QStringLiteral("上次运行异常退出")));
    }
}

void TestSender::uploadsPendingReports_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sentAgain");
    QTest::newRow("accepted") << 200 << false;
    QTest::newRow("refused") << 500 << true;
}

void TestSender::uploadsPendingReports()
{
    QFETCH(int, status);
    QFETCH(bool, sentAgain);
    const QString workDir = m_dir->path();
    craftReport(workDir);
    HttpSink sink(status);
    QVERIFY(sink.port() != 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/crash/upload").arg(sink.port());
    // This file next to the report marks it as sent, so that later starts skip it.
    const QString marker = workDir + QStringLiteral("/log/crash/crash_20240506-101112_42.txt.sent");
    CurrentDir here(workDir);

    {
        // Declared before the sender and so destroyed after it, which keeps messages logged during
        // the sender's destruction in the capture.
        MessageCapture capture;
        QScopedPointer<MiniDmpSender> sender(newSender());
        sender->setUploadUrl(url);
        QTRY_COMPARE(sink.requests().size(), 1);
        // The request reaches the sink before the sender has handled the answer. Waiting for the
        // outcome message, success or failure, keeps the sender alive until then.
        QTRY_VERIFY(MessageCapture::contains(QStringLiteral("崩溃报告")));
        // The upload address must not appear in the log.
        QCOMPARE(MessageCapture::contains(url), false);
    }
    const QByteArray request = sink.requests().first();
    QVERIFY(request.startsWith("POST /crash/upload HTTP/1.1"));
    QVERIFY(request.contains("multipart/form-data"));
    const QList<QByteArray> parts { "name=\"database\"",
                                    "kxlive",
                                    "name=\"application\"",
                                    "duRoveruva",
                                    "name=\"version\"",
                                    "3.8.6.1",
                                    "name=\"report\"; filename=\"crash_20240506-101112_42.txt\"",
                                    "Signal: 11 (SIGSEGV)",
                                    "name=\"attachment\"; filename=\"log_2024-05-06.txt\"",
                                    "a log line" };
    for (const QByteArray& part : parts)
        QVERIFY2(request.contains(part), part.constData());
    // That text is in crash_notes.txt only, so finding it would mean that a file which is no
    // report was sent.
    QVERIFY(!request.contains("not a report"));
    QCOMPARE(QFileInfo::exists(marker), !sentAgain);

    // A report written since: the next start sends it, and before it (reports
    // go out in name order) the first one only when that was refused.
    craftReport(workDir, kLater);
    {
        MessageCapture capture;
        QScopedPointer<MiniDmpSender> nextStart(newSender());
        nextStart->setUploadUrl(url);
        // Sent or refused, the later report is the last one tried.
        QTRY_VERIFY_WITH_TIMEOUT(!MessageCapture::lines().filter(kLater).filter(QStringLiteral("崩溃报告")).isEmpty(),
                                 10000);
    }
    const QList<QByteArray> again = sink.requests();
    // An accepted first report leaves 1 + 1 = 2 requests in total. A refused one is tried again
    // along with the later report, which makes 1 + 2 = 3.
    QCOMPARE(again.size(), sentAgain ? 3 : 2);
    QVERIFY(again.last().contains("filename=\"" + kLater.toUtf8() + ".txt\""));
    if (sentAgain)
        QVERIFY(again.at(1).contains("filename=\"" + kEarlier.toUtf8() + ".txt\""));
    // Also catches a connection that was opened without a complete request.
    QCOMPARE(sink.connections(), again.size());
}

// A row may contain %1 for the port of the sink. With callSetter false, setUploadUrl is not called
// at all before the check.
void TestSender::sendsNothingWithoutAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("callSetter");
    QTest::newRow("never set") << "" << false;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("other scheme") << "ftp://127.0.0.1:%1/crash" << true;
    QTest::newRow("no host") << "http:///crash" << true;
    QTest::newRow("garbage") << "::not an address::" << true;
}

void TestSender::sendsNothingWithoutAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, callSetter);
    craftReport(m_dir->path());
    HttpSink sink(200);
    CurrentDir here(m_dir->path());
    MessageCapture capture;
    QScopedPointer<MiniDmpSender> sender(newSender());
    if (callSetter)
        sender->setUploadUrl(address.contains(QLatin1String("%1")) ? address.arg(sink.port()) : address);
    QVERIFY(!QFileInfo::exists(m_dir->path() + QStringLiteral("/log/crash/") + kEarlier + QStringLiteral(".txt.sent")));

    // A real address set now gets the report, once. An upload begun for the
    // address before would have reached the sink or, cut short, left a
    // failure line.
    sender->setUploadUrl(QStringLiteral("http://127.0.0.1:%1/crash/upload").arg(sink.port()));
    QTRY_VERIFY_WITH_TIMEOUT(MessageCapture::contains(kUploaded), 10000);
    // One connection in total shows that the address set before caused no upload, and that the
    // report was not sent twice.
    QCOMPARE(sink.connections(), 1);
    QCOMPARE(sink.requests().size(), 1);
    QVERIFY(sink.requests().first().startsWith("POST /crash/upload HTTP/1.1"));
    QVERIFY(!MessageCapture::contains(kUploadFailed));
}

CV_TEST_GUILESS_MAIN(TestSender)
#include "tst_sender.moc"
