// The real client in a busy room: the demo audience (10001) logged in to the
// local server and in the demo anchor's live room LP10002, first idle, then
// under a load of room chat lines ("POST /admin/im") and gift broadcasts
// ("POST /admin/push", one in five with an animation). Per phase: the GUI
// thread's latency to an X event (_NET_WM_PING sent to the room window every
// 50 ms and answered by the client's event loop), the CPU of every process of
// the client's tree and of the machine, the load average; private memory
// (USS: what a process alone holds, steady while its neighbours come and go)
// per process every sample period, and the tree's PSS. The rows compare the
// load with the idle room. Last, the room window's own minimise button and
// the CPU of the minimised room, idle again, against the idle lobby measured
// before entering the room: without a window manager the minimised room stays
// mapped, and the lobby, no longer under it, plays its animations as it does
// on screen.
//   cvbench_busyroom [--settle s] [--lobby s] [--idle s] [--load s] [--minimised s]
//                    [--sample s] [--chat-rate n] [--gift-rate n] [--keep]

#include "BenchLoad.h"
#include "BenchProcesses.h"
#include "BenchRounds.h"
#include "BenchSession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <signal.h>
#include <unistd.h>

namespace {
constexpr int kPingIntervalMs = 50;
constexpr double kStallMs = 33; // a ping slower than this is a stall, printed with its time
constexpr int kLobbySettleMs = 10000; // the lobby's pages load
using BenchLoad::kAnimatedEvery;
using BenchLoad::LoadDriver;
using BenchSession::Hook;
using BenchSession::kAnchor;
using BenchSession::runFor;
using BenchSession::waitUntil;

int g_quitPipe[2] = { -1, -1 };

void onQuitSignal(int)
{
    const char byte = 1;
    (void)!::write(g_quitPipe[1], &byte, 1);
}

double percentile(QVector<double> values, double part)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int index = std::min(int(values.size()) - 1, int(part * values.size()));
    return values.at(index);
}

// _NET_WM_PING to one window; Qt answers it on the GUI thread by sending it
// back to the root window. Runs on a thread of its own (ProbeThread), so that
// the answers are timed as they come even while this program reads /proc
// for its samples; the other members are called from the main thread.
class PingProbe : public QObject
{
public:
    PingProbe(xcb_connection_t* x, xcb_window_t window)
        : m_x(x)
        , m_window(window)
        , m_notifier(xcb_get_file_descriptor(x), QSocketNotifier::Read)
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        m_clock.start();
        connect(&m_notifier, &QSocketNotifier::activated, this, &PingProbe::read);
        connect(&m_timer, &QTimer::timeout, this, &PingProbe::send);
        m_timer.start(kPingIntervalMs);
    }

    // The latencies (ms) answered since the last call; pings still waiting
    // count with their age so far.
    QVector<double> take(int* unanswered)
    {
        const QMutexLocker lock(&m_lock);
        readEvents();
        QVector<double> out;
        out.swap(m_latencies);
        const qint64 now = m_clock.nsecsElapsed();
        for (auto it = m_sent.cbegin(); it != m_sent.cend(); ++it)
            noteLatency(it.key(), double(now - it.value()) / 1e6, &out);
        *unanswered = m_sent.size();
        m_sent.clear();
        return out;
    }

    // "hh:mm:ss.zzz <ms> ms" per stall since the last call: the wall time it was sent, to match the client's log.
    QStringList takeStalls()
    {
        const QMutexLocker lock(&m_lock);
        QStringList out;
        out.swap(m_stalls);
        return out;
    }

    // Pings go to window from now on.
    void setWindow(xcb_window_t window)
    {
        const QMutexLocker lock(&m_lock);
        m_window = window;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply
            = xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    }

    void send()
    {
        const QMutexLocker lock(&m_lock);
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_window;
        event.type = m_protocols;
        event.data.data32[0] = m_ping;
        event.data.data32[1] = ++m_serial;
        event.data.data32[2] = m_window;
        m_sent.insert(m_serial, m_clock.nsecsElapsed());
        m_sentAt.insert(m_serial, QTime::currentTime());
        xcb_send_event(m_x, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_x);
        // A flush reads what the server sent meanwhile into xcb's queue, and
        // the socket's notifier no longer fires for it: take it now.
        readEvents();
    }

    void read()
    {
        const QMutexLocker lock(&m_lock);
        readEvents();
    }

    void readEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (message->window == m_root && message->type == m_protocols && message->data.data32[0] == m_ping) {
                    const auto sent = m_sent.find(message->data.data32[1]);
                    if (sent != m_sent.end()) {
                        noteLatency(sent.key(), double(m_clock.nsecsElapsed() - sent.value()) / 1e6, &m_latencies);
                        m_sent.erase(sent);
                    }
                }
            }
            free(event);
        }
    }

    void noteLatency(quint32 serial, double ms, QVector<double>* into)
    {
        *into << ms;
        const QTime sentAt = m_sentAt.take(serial);
        if (ms > kStallMs)
            m_stalls
                << QStringLiteral("%1 %2 ms").arg(sentAt.toString(QStringLiteral("hh:mm:ss.zzz"))).arg(ms, 0, 'f', 1);
    }

    QMutex m_lock;
    xcb_connection_t* m_x;
    xcb_window_t m_window;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_ping = 0;
    QSocketNotifier m_notifier;
    QTimer m_timer;
    QElapsedTimer m_clock;
    quint32 m_serial = 0;
    QHash<quint32, qint64> m_sent;
    QHash<quint32, QTime> m_sentAt;
    QVector<double> m_latencies;
    QStringList m_stalls;
};

// The thread the probe lives on, from start() to the end of this object.
class ProbeThread : public QThread
{
public:
    ProbeThread(xcb_connection_t* x, xcb_window_t window)
        : m_x(x)
        , m_window(window)
    {
        start();
        m_ready.acquire();
    }
    ~ProbeThread() override
    {
        quit();
        wait();
    }
    PingProbe* probe() const { return m_probe; }

protected:
    void run() override
    {
        PingProbe probe(m_x, m_window);
        m_probe = &probe;
        m_ready.release();
        exec();
    }

private:
    xcb_connection_t* m_x;
    xcb_window_t m_window;
    PingProbe* m_probe = nullptr;
    QSemaphore m_ready;
};

struct ProcessInfo
{
    QString label;
    qint64 ticks = 0;
};

// The process type of a web engine process ("zygote", "renderer", ...), else its command name.
QString processKind(qint64 pid, const QByteArray& stat)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmdline.open(QIODevice::ReadOnly)) {
        for (const QByteArray& argument : cmdline.readAll().split('\0')) {
            if (argument.startsWith("--type="))
                return QString::fromLatin1(argument.mid(7));
        }
    }
    const int open = stat.indexOf('(');
    return QString::fromLocal8Bit(stat.mid(open + 1, stat.lastIndexOf(')') - open - 1));
}

// The process and all its descendants: pid -> label and CPU ticks so far. The
// page renderers are forked by the zygote and keep its command line.
QMap<qint64, ProcessInfo> processTree(qint64 root)
{
    QHash<qint64, qint64> parents;
    QHash<qint64, QByteArray> stats;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (close < 0 || fields.size() < 13)
            continue;
        parents.insert(pid, fields.at(1).toLongLong());
        stats.insert(pid, text);
    }
    QHash<qint64, QString> kinds;
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        qint64 up = it.key();
        while (up > 1 && up != root)
            up = parents.value(up, 0);
        if (up == root)
            kinds.insert(it.key(), processKind(it.key(), it.value()));
    }
    QMap<qint64, ProcessInfo> tree;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        const QByteArray& text = stats.value(it.key());
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        QString kind = it.value();
        if (kind == QLatin1String("zygote") && kinds.value(parents.value(it.key())) == QLatin1String("zygote"))
            kind = QStringLiteral("renderer");
        tree.insert(it.key(),
                    ProcessInfo { QStringLiteral("%1(%2)").arg(kind).arg(it.key()),
                                  fields.at(11).toLongLong() + fields.at(12).toLongLong() });
    }
    return tree;
}

// Busy ticks of the whole machine (all but idle and iowait).
qint64 machineBusyTicks()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
    qint64 busy = 0;
    for (int i = 1; i < fields.size(); ++i) {
        if (i != 4 && i != 5)
            busy += fields.at(i).toLongLong();
    }
    return busy;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// Lines of a growing text file since a mark.
class FileMark
{
public:
    explicit FileMark(QString path)
        : m_path(std::move(path))
    {
        m_offset = QFileInfo(m_path).size();
    }
    int count(const QByteArray& needle) const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
            return 0;
        int found = 0;
        while (!file.atEnd()) {
            if (file.readLine().contains(needle))
                ++found;
        }
        return found;
    }

private:
    QString m_path;
    qint64 m_offset = 0;
};

qint64 folderBytes(const QString& path)
{
    qint64 total = 0;
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        total += entry.isDir() ? folderBytes(entry.filePath()) : entry.size();
    return total;
}

struct Phase
{
    QString name;
    QVector<double> pings;
    int unanswered = 0;
    QMap<qint64, double> cores; // pid -> cores
    QMap<qint64, QString> labels;
    double treeCores = 0;
    double mainCores = 0;
    double machineCores = 0;
    double load = 0;
    double treePssMb = 0;
    QMap<qint64, QVector<double>> uss; // pid -> private MB per sample
    int flashRequests = 0;
    double logMbPerMinute = 0;
    QVector<QVector<double>> windows; // pings per 30 s
    QStringList stalls;
};

struct Run
{
    qint64 clientPid = 0;
    PingProbe* probe = nullptr;
    QString serverLog;
    QString logFolder;
    int sampleMs = 10000;
};

// One measured phase of `seconds`.
Phase measure(Run& run, const QString& name, int seconds)
{
    Phase phase;
    phase.name = name;
    int unanswered = 0;
    run.probe->take(&unanswered); // what came before the phase
    run.probe->takeStalls();
    const QMap<qint64, ProcessInfo> before = processTree(run.clientPid);
    const qint64 machineBefore = machineBusyTicks();
    const qint64 logBefore = folderBytes(run.logFolder);
    const FileMark serverMark(run.serverLog);
    QElapsedTimer clock;
    clock.start();
    const qint64 endMs = qint64(seconds) * 1000;
    qint64 nextSample = run.sampleMs;
    qint64 nextWindow = 30000;
    QVector<double> window;
    double loads = 0;
    int loadSamples = 0;
    while (!BenchSession::interrupted && clock.elapsed() < endMs) {
        runFor(int(std::min({ nextSample, nextWindow, endMs }) - clock.elapsed()));
        const qint64 now = clock.elapsed();
        if (now >= nextWindow || now >= endMs) {
            const QVector<double> taken = run.probe->take(&unanswered);
            phase.unanswered += unanswered;
            phase.pings += taken;
            window += taken;
            phase.windows << window;
            window.clear();
            nextWindow += 30000;
        }
        if (now >= nextSample || now >= endMs) {
            const QTime sampledAt = QTime::currentTime();
            QElapsedTimer sampling;
            sampling.start();
            const QMap<qint64, ProcessInfo> tree = processTree(run.clientPid);
            const double load = loadAverage();
            loads += load;
            ++loadSamples;
            std::printf("private memory %-5s +%3d s |", qPrintable(name), int(now / 1000));
            for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
                const double uss = BenchProcesses::privateMb(it.key());
                phase.uss[it.key()] << uss;
                phase.labels.insert(it.key(), it.value().label);
                std::printf(" %s %.1f MB |", qPrintable(it.value().label), uss);
            }
            std::printf(" load %.2f | at %s, %lld ms\n", load,
                        qPrintable(sampledAt.toString(QStringLiteral("hh:mm:ss.zzz"))), sampling.elapsed());
            std::fflush(stdout);
            nextSample += run.sampleMs;
        }
    }
    phase.stalls = run.probe->takeStalls();
    const double elapsedS = double(clock.elapsed()) / 1000.0;
    const double hz = double(sysconf(_SC_CLK_TCK));
    const QMap<qint64, ProcessInfo> after = processTree(run.clientPid);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const double cores = double(it.value().ticks - before.value(it.key()).ticks) / hz / elapsedS;
        phase.cores.insert(it.key(), cores);
        phase.labels.insert(it.key(), it.value().label);
        phase.treeCores += cores;
        phase.treePssMb += BenchProcesses::smapsMb(it.key(), "Pss");
    }
    phase.mainCores = phase.cores.value(run.clientPid);
    phase.machineCores = double(machineBusyTicks() - machineBefore) / hz / elapsedS;
    phase.load = loadSamples ? loads / loadSamples : loadAverage();
    phase.flashRequests = serverMark.count("HTTP GET /res/app/flash/");
    phase.logMbPerMinute = double(folderBytes(run.logFolder) - logBefore) / 1048576.0 / elapsedS * 60.0;
    return phase;
}

void printPhase(const Phase& phase)
{
    std::printf("%s: GUI ping p50 %.1f ms, p99 %.1f ms, max %.1f ms (%d pings, %d unanswered at a window's end)\n",
                qPrintable(phase.name), percentile(phase.pings, 0.5), percentile(phase.pings, 0.99),
                percentile(phase.pings, 1.0), int(phase.pings.size()), phase.unanswered);
    for (int i = 0; i < phase.windows.size(); ++i)
        std::printf("%s:   window %d: p99 %.1f ms, max %.1f ms\n", qPrintable(phase.name), i + 1,
                    percentile(phase.windows.at(i), 0.99), percentile(phase.windows.at(i), 1.0));
    if (!phase.stalls.isEmpty())
        std::printf("%s: pings over %.0f ms (sent at): %s\n", qPrintable(phase.name), kStallMs,
                    qPrintable(phase.stalls.join(QStringLiteral(", "))));
    std::printf("%s: CPU (cores)", qPrintable(phase.name));
    for (auto it = phase.cores.cbegin(); it != phase.cores.cend(); ++it)
        std::printf(" | %s %.3f", qPrintable(phase.labels.value(it.key())), it.value());
    std::printf(" | tree %.3f | machine %.3f | load average %.2f\n", phase.treeCores, phase.machineCores, phase.load);
    std::printf("%s: tree PSS %.1f MB, animation requests %d, log %.2f MB a minute\n", qPrintable(phase.name),
                phase.treePssMb, phase.flashRequests, phase.logMbPerMinute);
    std::fflush(stdout);
}

// Per process: private memory of the last sample against the one a minute into the
// phase (the first sample when the phase is not longer than a minute).
double growth(const QVector<double>& samples, int sampleMs)
{
    if (samples.size() < 2)
        return 0;
    const int minute = 60000 / sampleMs - 1;
    const double from = samples.at(minute < samples.size() - 1 ? minute : 0);
    return from > 0 ? (samples.last() / from - 1) * 100 : 0;
}

// Per process: the growth of private memory along the least-squares line
// through the samples from a minute into the phase on (all of them when the
// phase is not longer than a minute), in per cent of their mean; unlike two
// single samples, it does not read a page's collection sawtooth as growth.
double trend(const QVector<double>& samples, int sampleMs)
{
    const int minute = 60000 / sampleMs - 1;
    const int from = minute < samples.size() - 2 ? minute : 0;
    const int n = samples.size() - from;
    if (n < 2)
        return 0;
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (int i = 0; i < n; ++i) {
        const double y = samples.at(from + i);
        sumX += i;
        sumY += y;
        sumXX += double(i) * i;
        sumXY += i * y;
    }
    const double mean = sumY / n;
    const double slope = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    return mean > 0 ? slope * (n - 1) / mean * 100 : 0;
}

// Per process: the highest sample of the phase's last minute against the
// highest of the minute after the first, in per cent (halves of what follows
// the first minute when the phase is shorter): a page's heap is as large as
// its peaks, wherever in its collection cycle a single sample falls.
double peakGrowth(const QVector<double>& samples, int sampleMs)
{
    const int minute = std::max(1, 60000 / sampleMs);
    const int from = minute - 1 < samples.size() - 1 ? minute - 1 : 0;
    const int span = std::min(minute, (int(samples.size()) - from) / 2);
    if (span < 1)
        return 0;
    const auto peak
        = [&](int start) { return *std::max_element(samples.cbegin() + start, samples.cbegin() + start + span); };
    const double first = peak(from);
    return first > 0 ? (peak(int(samples.size()) - span) / first - 1) * 100 : 0;
}

void printGrowth(const Phase& phase, int sampleMs)
{
    std::printf("%s: private memory growth after the first minute (last sample; trend; peaks):",
                qPrintable(phase.name));
    for (auto it = phase.uss.cbegin(); it != phase.uss.cend(); ++it)
        std::printf(" | %s %+.1f %%; %+.1f %%; %+.1f %%", qPrintable(phase.labels.value(it.key())),
                    growth(it.value(), sampleMs), trend(it.value(), sampleMs), peakGrowth(it.value(), sampleMs));
    std::printf("\n");
    std::fflush(stdout);
}

// The largest private memory growth of a process of the phase, in per cent.
double largestGrowth(const Phase& phase, int sampleMs, double (*measure)(const QVector<double>&, int))
{
    double largest = 0;
    for (const QVector<double>& samples : phase.uss)
        largest = std::max(largest, measure(samples, sampleMs));
    return largest;
}

double renderersCores(const Phase& phase)
{
    double cores = 0;
    for (auto it = phase.cores.cbegin(); it != phase.cores.cend(); ++it) {
        if (phase.labels.value(it.key()).startsWith(QLatin1String("renderer")))
            cores += it.value();
    }
    return cores;
}

struct Phases
{
    const Phase& lobby;
    const Phase& idle;
    const Phase& load;
    const Phase& minimised;
};

void printRows(const Phases& phases, int sampleMs)
{
    const auto row = [](const char* name, double ours, double baseline, const char* unit) {
        BenchRounds::printRow(name, { ours }, { baseline }, unit);
    };
    const Phase& idle = phases.idle;
    const Phase& load = phases.load;
    const Phase& minimised = phases.minimised;
    row("busy room GUI ping p50", percentile(load.pings, 0.5), percentile(idle.pings, 0.5), "ms");
    row("busy room GUI ping p99", percentile(load.pings, 0.99), percentile(idle.pings, 0.99), "ms");
    row("busy room GUI ping max", percentile(load.pings, 1.0), percentile(idle.pings, 1.0), "ms");
    // CPU in thousandths of a core.
    row("busy room client tree CPU", load.treeCores * 1000, idle.treeCores * 1000, "mc");
    row("busy room main process CPU", load.mainCores * 1000, idle.mainCores * 1000, "mc");
    row("busy room page renderers CPU", renderersCores(load) * 1000, renderersCores(idle) * 1000, "mc");
    row("minimised room main process CPU", minimised.mainCores * 1000, phases.lobby.mainCores * 1000, "mc");
    row("minimised room client tree CPU", minimised.treeCores * 1000, phases.lobby.treeCores * 1000, "mc");
    row("minimised room over the lobby CPU", (minimised.treeCores - phases.lobby.treeCores) * 1000,
        idle.treeCores * 1000, "mc");
    row("busy room tree PSS at end", load.treePssMb, idle.treePssMb, "MB");
    row("busy room largest USS growth", largestGrowth(load, sampleMs, growth), largestGrowth(idle, sampleMs, growth),
        "%");
    row("busy room largest USS trend", largestGrowth(load, sampleMs, trend), largestGrowth(idle, sampleMs, trend), "%");
    row("busy room largest USS peak growth", largestGrowth(load, sampleMs, peakGrowth),
        largestGrowth(idle, sampleMs, peakGrowth), "%");
}

// Clicks the room window's own minimise button.
bool minimiseRoom(Hook& hook, const QString& display)
{
    const QJsonObject room = Hook::window(hook.report(), QStringLiteral("VLivePanel"));
    const QJsonObject button = Hook::entry(room, QStringLiteral("object"), QStringLiteral("pushButton_min"));
    return !button.isEmpty() && BenchSession::click(display, button);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption settleOption(QStringLiteral("settle"),
                                          QStringLiteral("seconds in the room before measuring"), QStringLiteral("s"),
                                          QStringLiteral("60"));
    const QCommandLineOption lobbyOption(QStringLiteral("lobby"),
                                         QStringLiteral("seconds of the idle lobby, before the room"),
                                         QStringLiteral("s"), QStringLiteral("30"));
    const QCommandLineOption idleOption(QStringLiteral("idle"), QStringLiteral("seconds of the idle room"),
                                        QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption loadOption(QStringLiteral("load"), QStringLiteral("seconds under the load"),
                                        QStringLiteral("s"), QStringLiteral("180"));
    const QCommandLineOption minimisedOption(QStringLiteral("minimised"),
                                             QStringLiteral("seconds of the minimised room, idle"), QStringLiteral("s"),
                                             QStringLiteral("60"));
    const QCommandLineOption sampleOption(QStringLiteral("sample"), QStringLiteral("seconds between memory samples"),
                                          QStringLiteral("s"), QStringLiteral("10"));
    const BenchLoad::RateOptions rates;
    const QCommandLineOption keepOption(QStringLiteral("keep"), QStringLiteral("keep the run folder and the logs"));
    parser.addOptions({ settleOption, lobbyOption, idleOption, loadOption, minimisedOption, sampleOption, rates.chat,
                        rates.gift, keepOption });
    parser.process(app);

    if (::pipe(g_quitPipe) == 0) {
        std::signal(SIGINT, onQuitSignal);
        std::signal(SIGTERM, onQuitSignal);
    }
    QSocketNotifier quitNotifier(g_quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, [] {
        BenchSession::interrupted = true;
        QCoreApplication::quit();
    });

    QTemporaryDir scratch;
    scratch.setAutoRemove(!parser.isSet(keepOption));
    const QString runDir = QDir(scratch.path()).filePath(QStringLiteral("run"));
    if (!BenchSession::copyRunFolder(QStringLiteral(CV_BENCH_RUN_DIR), runDir)) {
        std::fprintf(stderr, "cvbench_busyroom: cannot copy the run folder\n");
        return 1;
    }

    QProcess xvfb;
    QString display;
    xcb_connection_t* x = BenchProcesses::connectDisplay(xvfb, &display);
    if (!x) {
        std::fprintf(stderr, "cvbench_busyroom: no X display\n");
        return 1;
    }

    QProcess server;
    const QString serverLog = QDir(scratch.path()).filePath(QStringLiteral("server.log"));
    QString base;
    QByteArray token;
    if (!BenchSession::startServer(server, QStringLiteral(CV_BENCH_DEVSERVER), runDir, scratch.path(), serverLog, &base,
                                   &token)) {
        std::fprintf(stderr, "cvbench_busyroom: cvdevserver did not start\n");
        return 1;
    }

    QProcessEnvironment env
        = BenchProcesses::clientEnvironment(display, QDir(scratch.path()).filePath(QStringLiteral("xdg")));
    env.insert(QStringLiteral("CV_TRTC_REMOTE_USERS"), kAnchor); // the anchor's video pattern
    const QString hookPath = QDir(scratch.path()).filePath(QStringLiteral("hook"));
    QProcess client;
    int status = 1;
    if (BenchSession::startAudience(client, QStringLiteral(CV_BENCH_PROGRAM), env, runDir, scratch.path(), hookPath)) {
        Hook hook(hookPath);
        xcb_window_t lobbyWindow = 0;
        const QJsonObject card = BenchSession::waitForRoomCard(hook, &lobbyWindow);
        const ProbeThread probeThread(x, lobbyWindow);
        PingProbe& probe = *probeThread.probe();
        Run run;
        run.clientPid = client.processId();
        run.probe = &probe;
        run.serverLog = serverLog;
        run.logFolder = QDir(runDir).filePath(QStringLiteral("log"));
        run.sampleMs = std::max(1, parser.value(sampleOption).toInt()) * 1000;
        Phase lobby;
        if (!card.isEmpty()) {
            runFor(kLobbySettleMs);
            lobby = measure(run, QStringLiteral("lobby"), parser.value(lobbyOption).toInt());
        }
        const xcb_window_t room = card.isEmpty() ? 0 : BenchSession::enterRoom(hook, display, card);
        if (room != 0) {
            probe.setWindow(room);
            const int loadSeconds = parser.value(loadOption).toInt();
            std::printf("busyroom: client %lld, room window 0x%x; settle %s s, idle %s s, load %d s of %s chat lines/s "
                        "and %s gift broadcasts/s (one in %d with an animation)\n",
                        run.clientPid, room, qPrintable(parser.value(settleOption)),
                        qPrintable(parser.value(idleOption)), loadSeconds, qPrintable(parser.value(rates.chat)),
                        qPrintable(parser.value(rates.gift)), kAnimatedEvery);
            std::fflush(stdout);
            runFor(parser.value(settleOption).toInt() * 1000);
            const Phase idle = measure(run, QStringLiteral("idle"), parser.value(idleOption).toInt());
            LoadDriver driver(base, token, parser, rates);
            driver.start();
            const Phase load = measure(run, QStringLiteral("load"), loadSeconds);
            driver.stop();
            waitUntil([&] { return driver.outstanding() == 0; }, 30000);
            std::printf("load: sent %d chat lines and %d gift broadcasts, %d failed, %d pushes reached nobody\n",
                        driver.chatSent, driver.giftsSent, driver.failures, driver.undelivered);
            if (!minimiseRoom(hook, display))
                std::fprintf(stderr, "cvbench_busyroom: the room window's minimise button was not found\n");
            runFor(2000);
            const Phase minimised = measure(run, QStringLiteral("minimised"), parser.value(minimisedOption).toInt());
            printPhase(lobby);
            printPhase(idle);
            printPhase(load);
            printPhase(minimised);
            printGrowth(idle, run.sampleMs);
            printGrowth(load, run.sampleMs);
            printRows({ lobby, idle, load, minimised }, run.sampleMs);
            status = BenchSession::interrupted ? 1 : 0;
        }
    }
    if (parser.isSet(keepOption))
        std::printf("busyroom: kept %s\n", qPrintable(scratch.path()));
    const QMap<qint64, ProcessInfo> tree
        = client.state() == QProcess::Running ? processTree(client.processId()) : QMap<qint64, ProcessInfo>();
    BenchProcesses::stop(client);
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        if (it.key() != client.processId() && QFile::exists(QStringLiteral("/proc/%1").arg(it.key())))
            ::kill(pid_t(it.key()), SIGKILL); // a page process the client left
    }
    BenchProcesses::stop(server);
    xcb_disconnect(x);
    BenchProcesses::stop(xvfb);
    return status;
}
