// What the client's GUI thread waits for: the real client under `strace -f`
// from its start through the entry into the demo live room and a busy room
// (the load of cvbench_busyroom), then per kind the calls made on the main
// thread from the room entry on against those of all traced threads and
// processes (the main thread's before the entry on a line of their own):
// disk syncs (fsync, fdatasync, syncfs, sync, sync_file_range, msync),
// writes of more than 4 KB to files, name lookups (the resolver's files
// opened, port 53 reached) and blocking connects (a TCP connect on a socket
// made without SOCK_NONBLOCK or set blocking by fcntl; one whose making the
// trace lacks when it completed at once). Each run first checks these rules on a fixture: this
// program under strace making each kind of call on its main thread and on
// another (--fixture <folder>).
//   cvbench_guithreadio [--settle s] [--load s] [--chat-rate n] [--gift-rate n] [--keep]

#include "BenchLoad.h"
#include "BenchProcesses.h"
#include "BenchRounds.h"
#include "BenchSession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>

#include <xcb/xcb.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr qint64 kLargeWrite = 4096;

// Counts of one kind: on the main thread, in all traced tasks, and the main
// thread's files or addresses with their counts.
struct Kind
{
    explicit Kind(const char* name)
        : row(name)
    {
    }

    const char* row;
    int main = 0;
    int all = 0;
    QMap<QString, int> where;
};

struct Counts
{
    Kind syncs { "GUI thread disk syncs" };
    Kind writes { "GUI thread file writes > 4 KB" };
    Kind lookups { "GUI thread name lookups" };
    Kind connects { "GUI thread blocking connects" };
};

// The first fd argument's path as strace -y shows it ("12</a/b>"), else empty.
QString fdPath(const QString& call)
{
    const int open = call.indexOf(QLatin1Char('<'));
    const int close = call.indexOf(QLatin1Char('>'), open);
    return open < 0 || close < 0 ? QString() : call.mid(open + 1, close - open - 1);
}

// Where a file path lies, without the run's scratch folder and file name.
QString folderOf(const QString& path, const QString& scratch)
{
    QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    folder.replace(scratch, QStringLiteral("<scratch>"));
    return folder;
}

void count(Kind& kind, bool onMain, const QString& where)
{
    ++kind.all;
    if (onMain) {
        ++kind.main;
        ++kind.where[where];
    }
}

// Whether each socket ("socket:[inode]") is non-blocking, as made or set.
using SocketFlags = QHash<QString, bool>;

// A connect to an internet address that waits for the peer.
bool blockingConnect(const SocketFlags& sockets, const QString& socket, qint64 result)
{
    const auto known = sockets.constFind(socket);
    return known == sockets.constEnd() ? result == 0 : !known.value();
}

// One whole call ("name(args) = result") of task `tid`.
void classify(Counts& counts, SocketFlags& sockets, const QString& call, bool onMain, const QString& scratch)
{
    static const QRegularExpression shape(QStringLiteral("^(\\w+)\\((.*)\\)\\s+=\\s+(-?\\d+)"));
    const QRegularExpressionMatch match = shape.match(call);
    if (!match.hasMatch())
        return;
    const QString name = match.captured(1);
    const QString args = match.captured(2);
    const qint64 result = match.captured(3).toLongLong();
    const QString path = fdPath(args);
    if (name == QLatin1String("fsync") || name == QLatin1String("fdatasync") || name == QLatin1String("syncfs")
        || name == QLatin1String("sync") || name == QLatin1String("sync_file_range")
        || (name == QLatin1String("msync") && args.contains(QLatin1String("MS_SYNC")))) {
        count(counts.syncs, onMain, folderOf(path, scratch));
    } else if (name.startsWith(QLatin1String("write")) || name.startsWith(QLatin1String("pwrite"))) {
        if (result > kLargeWrite && path.startsWith(QLatin1Char('/')))
            count(counts.writes, onMain, folderOf(path, scratch));
    } else if (name == QLatin1String("openat")) {
        for (const char* file : { "/etc/resolv.conf", "/etc/hosts", "/etc/nsswitch.conf", "/etc/gai.conf" }) {
            if (args.contains(QLatin1String(file)))
                count(counts.lookups, onMain, QLatin1String(file));
        }
    } else if (name == QLatin1String("connect")) {
        if (args.contains(QLatin1String("htons(53)")))
            count(counts.lookups, onMain, QStringLiteral("port 53"));
        else if (args.contains(QLatin1String("AF_INET")) && blockingConnect(sockets, path, result))
            count(counts.connects, onMain, args.section(QLatin1Char(','), 1, 3).trimmed());
    } else if (name == QLatin1String("socket") && result >= 0) {
        sockets.insert(fdPath(call.mid(match.capturedEnd(2))), args.contains(QLatin1String("SOCK_NONBLOCK")));
    } else if (name == QLatin1String("fcntl") && args.contains(QLatin1String("F_SETFL"))
               && path.startsWith(QLatin1String("socket:"))) {
        sockets.insert(path, args.section(QLatin1Char(','), 2).contains(QLatin1String("O_NONBLOCK")));
    }
}

// What the trace holds: the calls before the room entry and from it on.
struct Trace
{
    Counts start;
    Counts room;
    qint64 mainTid = 0;
};

// The trace file (strace -tt): the main thread is the task that ran the
// client's program; calls from `entry` (hh:mm:ss.uuuuuu) on are the room's.
Trace readTrace(const QString& path, const QString& program, const QString& scratch, const QString& entry)
{
    Trace trace;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return trace;
    static const QRegularExpression head(QStringLiteral("^(\\d+)\\s+(\\d\\d:\\d\\d:\\d\\d\\.\\d+)\\s+(.*)$"));
    QHash<qint64, QString> unfinished;
    SocketFlags sockets;
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = head.match(QString::fromUtf8(file.readLine()).trimmed());
        if (!match.hasMatch())
            continue;
        const qint64 tid = match.captured(1).toLongLong();
        QString call = match.captured(3);
        if (call.endsWith(QLatin1String("<unfinished ...>"))) {
            unfinished.insert(tid, call.left(call.size() - 16));
            continue;
        }
        if (call.startsWith(QLatin1String("<... "))) {
            const int resumed = call.indexOf(QLatin1String("resumed>"));
            call = unfinished.take(tid) + call.mid(resumed < 0 ? 0 : resumed + 8);
        }
        if (trace.mainTid == 0 && call.startsWith(QLatin1String("execve(\"") + program))
            trace.mainTid = tid;
        Counts& counts = match.captured(2) < entry ? trace.start : trace.room;
        classify(counts, sockets, call, tid == trace.mainTid, scratch);
    }
    return trace;
}

void report(const Kind& kind)
{
    BenchRounds::printRow(kind.row, { double(kind.main) }, { double(kind.all) }, "");
    for (auto it = kind.where.cbegin(); it != kind.where.cend(); ++it)
        std::printf("guithreadio: %s: %d in %s\n", kind.row, it.value(), qPrintable(it.key()));
    std::fflush(stdout);
}

// Ends the traced client (the tracer goes with it) and the page processes it left.
void stopTraced(QProcess& tracer, qint64 clientPid)
{
    if (clientPid > 0) {
        ::kill(pid_t(clientPid), SIGTERM);
        if (!tracer.waitForFinished(20000))
            ::kill(pid_t(clientPid), SIGKILL);
    }
    BenchProcesses::stop(tracer);
}

// strace -f of the calls the rows count (and execve, socket and fcntl for
// the main thread and the sockets' flags), into `trace`.
QStringList straceArguments(const QString& trace)
{
    return { QStringLiteral("strace"),
             QStringLiteral("-f"),
             QStringLiteral("-qq"),
             QStringLiteral("-tt"),
             QStringLiteral("-y"),
             QStringLiteral("-s"),
             QStringLiteral("16"),
             QStringLiteral("--seccomp-bpf"),
             QStringLiteral("-e"),
             QStringLiteral("signal=none"),
             QStringLiteral("-e"),
             QStringLiteral("trace=execve,fsync,fdatasync,syncfs,sync,sync_file_range,msync,write,pwrite64,writev,"
                            "pwritev,pwritev2,openat,connect,socket,fcntl"),
             QStringLiteral("-o"),
             trace };
}

// The fixture's calls: a loopback TCP connect of a socket made non-blocking by
// `flags` at socket() (and set so by fcntl when `setFlags`), finished as Qt
// does (poll for writable, connect again).
void fixtureConnect(const sockaddr_in& to, int flags, bool setFlags, int fcntlFlags)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | flags, 0);
    if (fd < 0)
        return;
    if (setFlags)
        ::fcntl(fd, F_SETFL, fcntlFlags);
    const auto* address = reinterpret_cast<const sockaddr*>(&to);
    if (::connect(fd, address, sizeof to) != 0 && errno == EINPROGRESS) {
        pollfd writable { fd, POLLOUT, 0 };
        ::poll(&writable, 1, 5000);
        ::connect(fd, address, sizeof to);
    }
    ::close(fd);
}

// One call of each kind on this thread: a sync, a large write, a resolver
// file, and (to `to`) a blocking connect; on the main thread also the
// connects that do not block and one made blocking by fcntl.
void fixtureCalls(const QByteArray& file, const sockaddr_in& to, bool main)
{
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        const std::vector<char> block(main ? 8192 : 100, 'x');
        if (::write(fd, block.data(), block.size()) > 0)
            ::fdatasync(fd);
        ::close(fd);
    }
    if (main) {
        const int hosts = ::open("/etc/hosts", O_RDONLY);
        if (hosts >= 0)
            ::close(hosts);
    }
    fixtureConnect(to, 0, false, 0);
    if (main) {
        fixtureConnect(to, SOCK_NONBLOCK, false, 0);
        fixtureConnect(to, 0, true, O_NONBLOCK);
        fixtureConnect(to, SOCK_NONBLOCK, true, 0);
    }
}

// The fixture program: the calls on the main thread, then on another.
int runFixture(const char* folder)
{
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof to;
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 || ::listen(server, 16) != 0
        || ::getsockname(server, reinterpret_cast<sockaddr*>(&to), &size) != 0)
        return 1;
    const QByteArray file = QByteArray(folder) + "/fixture.bin";
    fixtureCalls(file, to, true);
    std::thread other([&] { fixtureCalls(file + ".other", to, false); });
    other.join();
    ::close(server);
    return 0;
}

// This program's fixture under strace, read by the rules of the rows: each
// kind found as often as it was made on the main thread and in all.
bool selfCheck(const QString& folder)
{
    const QString tracePath = QDir(folder).filePath(QStringLiteral("fixture.trace"));
    const QString program = QCoreApplication::applicationFilePath();
    QStringList arguments = straceArguments(tracePath) << program << QStringLiteral("--fixture") << folder;
    QProcess tracer;
    tracer.start(arguments.takeFirst(), arguments);
    if (!tracer.waitForFinished(60000) || tracer.exitStatus() != QProcess::NormalExit || tracer.exitCode() != 0) {
        std::printf("guithreadio: self-check: the fixture under strace failed\n");
        BenchProcesses::stop(tracer);
        return false;
    }
    const Trace trace = readTrace(tracePath, program, folder, QString());
    struct Expected
    {
        const Kind* kind;
        int main;
        int all;
    };
    const Counts& c = trace.room;
    bool passed = trace.mainTid != 0;
    for (const Expected& expected : { Expected { &c.syncs, 1, 2 }, Expected { &c.writes, 1, 1 },
                                      Expected { &c.lookups, 1, 1 }, Expected { &c.connects, 2, 3 } }) {
        if (expected.kind->main == expected.main && expected.kind->all == expected.all)
            continue;
        std::printf("guithreadio: self-check: %s: %d on the main thread, %d in all (made: %d, %d)\n",
                    expected.kind->row, expected.kind->main, expected.kind->all, expected.main, expected.all);
        passed = false;
    }
    std::printf("guithreadio: self-check on the fixture %s\n", passed ? "passed" : "failed");
    std::fflush(stdout);
    return passed;
}

// The traced client's pid: the tracer's child.
qint64 tracedChild(qint64 tracer)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(tracer));
    return children.open(QIODevice::ReadOnly) ? children.readAll().split(' ').value(0).toLongLong() : 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--fixture") == 0)
        return runFixture(argv[2]);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption settleOption(QStringLiteral("settle"),
                                          QStringLiteral("seconds in the room before the load"), QStringLiteral("s"),
                                          QStringLiteral("20"));
    const QCommandLineOption loadOption(QStringLiteral("load"), QStringLiteral("seconds under the load"),
                                        QStringLiteral("s"), QStringLiteral("300"));
    const BenchLoad::RateOptions rates;
    const QCommandLineOption keepOption(QStringLiteral("keep"), QStringLiteral("keep the run folder and the trace"));
    parser.addOptions({ settleOption, loadOption, rates.chat, rates.gift, keepOption });
    parser.process(app);

    QTemporaryDir scratch;
    scratch.setAutoRemove(!parser.isSet(keepOption));
    if (!selfCheck(scratch.path()))
        return 1;
    const QString runDir = QDir(scratch.path()).filePath(QStringLiteral("run"));
    if (!BenchSession::copyRunFolder(QStringLiteral(CV_BENCH_RUN_DIR), runDir)) {
        std::fprintf(stderr, "cvbench_guithreadio: cannot copy the run folder\n");
        return 1;
    }
    QProcess xvfb;
    QString display;
    xcb_connection_t* x = BenchProcesses::connectDisplay(xvfb, &display);
    QProcess server;
    QString base;
    QByteArray token;
    if (!x
        || !BenchSession::startServer(server, QStringLiteral(CV_BENCH_DEVSERVER), runDir, scratch.path(),
                                      QDir(scratch.path()).filePath(QStringLiteral("server.log")), &base, &token)) {
        std::fprintf(stderr, "cvbench_guithreadio: no X display or no cvdevserver\n");
        return 1;
    }
    QProcessEnvironment env
        = BenchProcesses::clientEnvironment(display, QDir(scratch.path()).filePath(QStringLiteral("xdg")));
    env.insert(QStringLiteral("CV_TRTC_REMOTE_USERS"), BenchSession::kAnchor);
    const QString hookPath = QDir(scratch.path()).filePath(QStringLiteral("hook"));
    const QString tracePath = QDir(scratch.path()).filePath(QStringLiteral("trace"));
    const QStringList strace = straceArguments(tracePath);
    QProcess tracer;
    int status = 1;
    qint64 clientPid = 0;
    QString entry; // when the room card is clicked, as strace -tt writes times
    if (BenchSession::startAudience(tracer, QStringLiteral(CV_BENCH_PROGRAM), env, runDir, scratch.path(), hookPath,
                                    strace)) {
        BenchSession::Hook hook(hookPath);
        const QJsonObject card = BenchSession::waitForRoomCard(hook);
        clientPid = tracedChild(tracer.processId());
        entry = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        const xcb_window_t room = card.isEmpty() ? 0 : BenchSession::enterRoom(hook, display, card);
        if (room != 0) {
            BenchSession::runFor(parser.value(settleOption).toInt() * 1000);
            BenchLoad::LoadDriver driver(base, token, parser, rates);
            driver.start();
            BenchSession::runFor(parser.value(loadOption).toInt() * 1000);
            driver.stop();
            BenchSession::waitUntil([&] { return driver.outstanding() == 0; }, 30000);
            std::printf("guithreadio: sent %d chat lines and %d gift broadcasts, %d failed\n", driver.chatSent,
                        driver.giftsSent, driver.failures);
            status = 0;
        }
    }
    stopTraced(tracer, clientPid);
    const Trace trace = readTrace(tracePath, QStringLiteral(CV_BENCH_PROGRAM), scratch.path(), entry);
    std::printf("guithreadio: main thread %lld (client %lld); rows: from the room entry on, the main thread against "
                "all traced tasks\n",
                trace.mainTid, clientPid);
    if (trace.mainTid == 0)
        status = 1;
    const Counts& start = trace.start;
    std::printf("guithreadio: before the room entry on the main thread: %d disk syncs, %d file writes > 4 KB, %d name "
                "lookups, %d blocking connects\n",
                start.syncs.main, start.writes.main, start.lookups.main, start.connects.main);
    const Counts& room = trace.room;
    for (const Kind* kind : { &room.syncs, &room.writes, &room.lookups, &room.connects })
        report(*kind);
    if (parser.isSet(keepOption))
        std::printf("guithreadio: kept %s\n", qPrintable(scratch.path()));
    BenchProcesses::stop(server);
    xcb_disconnect(x);
    BenchProcesses::stop(xvfb);
    return status;
}
