// The local server (a cvdevserver child) under hostile load over loopback,
// shape by shape: HTTP connections that announce 16 MiB bodies and hold
// them, command frames of 15 MiB, both at once, and command links that
// announce 15 MiB frames and hold them. Per shape the server's
// peak and settled resident memory against its idle figure, and the slowest
// answer of a small route meanwhile against the slowest one idle. A shape
// stops early once the server grows past a ceiling, so that a server without
// bounds cannot take the machine with it.
//   cvbench_serverload [part of a shape's name]

#include "BenchRounds.h"
#include "BenchServer.h"
#include "Comlane.h"
#include "VCommFrame.h"
#include "VProtoBufMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QVector>
#include <QWebSocket>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr qint64 kMiB = 1024 * 1024;
constexpr int kConnections = 128;
constexpr qint64 kAnnouncedBody = 16 * kMiB;
constexpr int kFrames = 1000;
// The text field of each frame: the frame stays under VCommFrame::kMaxBytes.
constexpr int kFrameText = int(15 * kMiB);
constexpr int kLinks = 2;
constexpr double kCeilingMb = 2048;
constexpr int kProbeTimeoutMs = 5000;
constexpr int kProbePauseMs = 50;
constexpr int kShapeDeadlineMs = 180000;
const QString kCommand = QStringLiteral("LiveRoomCmd.checkConnectMicRoom");
// The small route that stands for the server's health.
const QByteArray kHealthRequest = "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

double msSince(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A field of /proc/<pid>/status ("VmRSS", "VmHWM") in MB; 0 where unknown.
double statusMb(qint64 pid, const char* key)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts the process's peak (VmHWM) anew from its current size.
void resetPeak(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

int connectLoopback(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One request of the health route: the ms to its whole answer (the server
// closes after it), kProbeTimeoutMs when none came in time.
double probeOnce(quint16 port)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = connectLoopback(port);
    if (fd < 0)
        return kProbeTimeoutMs;
    double ms = kProbeTimeoutMs;
    if (::send(fd, kHealthRequest.constData(), size_t(kHealthRequest.size()), MSG_NOSIGNAL) == kHealthRequest.size()) {
        char buffer[4096];
        bool answered = false;
        while (msSince(start) < kProbeTimeoutMs) {
            pollfd one { fd, POLLIN, 0 };
            if (::poll(&one, 1, int(kProbeTimeoutMs - msSince(start)) + 1) <= 0)
                break;
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got > 0) {
                answered = answered || std::strncmp(buffer, "HTTP/1.1 ", 9) == 0;
                continue;
            }
            if (got == 0 && answered)
                ms = msSince(start);
            break;
        }
    }
    ::close(fd);
    return ms;
}

// Asks the health route again and again on a thread of its own until stopped.
class HealthProbe
{
public:
    explicit HealthProbe(quint16 port)
        : m_thread([this, port] {
            while (!m_stop) {
                const double ms = probeOnce(port);
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_times << ms;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(kProbePauseMs));
            }
        })
    {
    }
    ~HealthProbe() { stop(); }
    // The answers' times so far, in ms.
    QVector<double> stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        std::lock_guard<std::mutex> lock(m_lock);
        return m_times;
    }

private:
    std::atomic<bool> m_stop { false };
    std::mutex m_lock;
    QVector<double> m_times;
    std::thread m_thread;
};

// Watches the server's resident memory every 10 ms; says when it passed the ceiling.
class MemoryWatch
{
public:
    explicit MemoryWatch(qint64 pid)
        : m_pid(pid)
        , m_thread([this] {
            while (!m_stop) {
                const double mb = statusMb(m_pid, "VmRSS");
                m_peak = std::max(m_peak.load(), mb);
                if (mb > kCeilingMb)
                    m_over = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        })
    {
    }
    ~MemoryWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool over() const { return m_over; }
    double peak() const { return std::max(m_peak.load(), statusMb(m_pid, "VmHWM")); }

private:
    qint64 m_pid;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_over { false };
    std::atomic<double> m_peak { 0 };
    std::thread m_thread;
};

// What became of the held bodies' connections.
struct HeldOutcome
{
    int refused = 0; // answered 503 (a body) or closed as too big (a frame)
    int otherAnswer = 0; // answered with another status
    int closed = 0; // closed without an answer
    int held = 0; // still open at the end, unanswered
};

// The websocket upgrade of a command link, answered (blocking): false when it is not.
bool upgradeToCommandLink(int fd)
{
    const QByteArray upgrade = "GET /cmd HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (::send(fd, upgrade.constData(), size_t(upgrade.size()), MSG_NOSIGNAL) != upgrade.size())
        return false;
    QByteArray answer;
    char buffer[1024];
    while (!answer.contains("\r\n\r\n")) {
        pollfd one { fd, POLLIN, 0 };
        const ssize_t got = ::poll(&one, 1, kProbeTimeoutMs) > 0 ? ::recv(fd, buffer, sizeof(buffer), 0) : -1;
        if (got <= 0)
            return false;
        answer.append(buffer, int(got));
    }
    return answer.startsWith("HTTP/1.1 101 ");
}

// The head of a binary websocket frame of `bytes` under a zero mask.
QByteArray frameHead(qint64 bytes)
{
    QByteArray head("\x82\xff", 2);
    for (int shift = 56; shift >= 0; shift -= 8)
        head += char((quint64(bytes) >> shift) & 0xff);
    return head + QByteArray(4, '\0');
}

// kConnections connections announce kAnnouncedBody each (an HTTP body, or a
// command frame of kFrameText) and send all of it but its last byte as fast
// as the server takes it, hold a second, then close. Stops sending when stop is set.
HeldOutcome holdBodies(quint16 port, bool frames, const std::atomic<bool>& stop)
{
    struct Held
    {
        int fd = -1;
        qint64 left = 0;
        QByteArray answer;
        bool closed = false;
    };
    std::vector<Held> all(kConnections);
    const qint64 announced = frames ? kFrameText : kAnnouncedBody;
    const QByteArray head = frames
        ? frameHead(announced)
        : "POST /track HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(announced) + "\r\n\r\n";
    for (Held& one : all) {
        one.fd = connectLoopback(port);
        one.closed = one.fd < 0 || (frames && !upgradeToCommandLink(one.fd))
            || ::send(one.fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL) != head.size();
        if (one.fd >= 0)
            ::fcntl(one.fd, F_SETFL, ::fcntl(one.fd, F_GETFL) | O_NONBLOCK);
        one.left = announced - 1;
    }
    const QByteArray chunk(int(kMiB), 'x');
    const auto start = std::chrono::steady_clock::now();
    double holdFrom = -1;
    while (msSince(start) < kShapeDeadlineMs && (holdFrom < 0 || msSince(start) - holdFrom < 1000)) {
        std::vector<pollfd> fds;
        std::vector<Held*> owners;
        for (Held& one : all) {
            if (one.closed)
                continue;
            const short events = short(POLLIN | (one.left > 0 && !stop ? POLLOUT : 0));
            fds.push_back({ one.fd, events, 0 });
            owners.push_back(&one);
        }
        if (fds.empty())
            break;
        ::poll(fds.data(), nfds_t(fds.size()), 100);
        for (size_t i = 0; i < fds.size(); ++i) {
            Held& one = *owners[i];
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t got = ::recv(one.fd, buffer, sizeof(buffer), 0);
                if (got > 0)
                    one.answer.append(buffer, int(got));
                else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                    one.closed = true;
            }
            if (!one.closed && (fds[i].revents & POLLOUT) && one.left > 0) {
                const ssize_t sent
                    = ::send(one.fd, chunk.constData(), size_t(std::min<qint64>(chunk.size(), one.left)), MSG_NOSIGNAL);
                if (sent > 0)
                    one.left -= sent;
                else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    one.closed = true;
            }
        }
        const bool allSent = std::all_of(all.begin(), all.end(), [&stop](const Held& one) {
            return one.closed || one.left == 0 || !one.answer.isEmpty() || stop;
        });
        if (allSent && holdFrom < 0)
            holdFrom = msSince(start);
    }
    HeldOutcome outcome;
    for (Held& one : all) {
        if (one.answer.startsWith("HTTP/1.1 503") || one.answer.startsWith(QByteArray("\x88\x02\x03\xf1", 4)))
            ++outcome.refused;
        else if (!one.answer.isEmpty())
            ++outcome.otherAnswer;
        else if (one.closed)
            ++outcome.closed;
        else
            ++outcome.held;
        if (one.fd >= 0)
            ::close(one.fd);
    }
    return outcome;
}

// The request frame every link sends: kCommand with a text field of kFrameText.
QByteArray bigFrame()
{
    const VProtoMsgPtr message = VProtoBufMessage::createByTypeName(kCommand);
    message->setString(QStringLiteral("roomId"), QString(kFrameText, QLatin1Char('r')));
    VCommFrame frame;
    frame.kind = VCommFrame::Request;
    frame.seq = 1;
    frame.name = kCommand;
    frame.body = message->serialize();
    return frame.encode();
}

// kFrames frames over kLinks command links, each link sending its next one
// when the last one is answered. The frames answered; stops early when stop is set.
int sendFrames(const QString& wsUrl, const QByteArray& frame, const std::atomic<bool>& stop)
{
    int sent = 0;
    int answered = 0;
    int open = 0;
    std::vector<std::unique_ptr<QWebSocket>> links;
    const auto sendNext = [&](QWebSocket* link) {
        if (sent >= kFrames || stop)
            return;
        ++sent;
        link->sendBinaryMessage(frame);
    };
    for (int i = 0; i < kLinks; ++i) {
        links.push_back(std::make_unique<QWebSocket>());
        QWebSocket* link = links.back().get();
        QObject::connect(link, &QWebSocket::connected, link, [&, link] {
            ++open;
            sendNext(link);
        });
        QObject::connect(link, &QWebSocket::disconnected, link, [&] { --open; });
        QObject::connect(link, &QWebSocket::binaryMessageReceived, link, [&, link](const QByteArray&) {
            ++answered;
            sendNext(link);
        });
        link->open(QUrl(wsUrl));
    }
    QElapsedTimer elapsed;
    elapsed.start();
    while (answered < sent || (sent < kFrames && !stop)) {
        if (elapsed.elapsed() > kShapeDeadlineMs || (elapsed.elapsed() > 10000 && open == 0))
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    for (auto& link : links)
        link->abort();
    return answered;
}

// The settled size: sampled until it stops falling (two samples a second
// apart within 1 MB), at most 15 s after the load.
double settledMb(qint64 pid)
{
    double last = statusMb(pid, "VmRSS");
    for (int i = 0; i < 15; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double now = statusMb(pid, "VmRSS");
        if (std::abs(now - last) < 1.0)
            return now;
        last = now;
    }
    return last;
}

double percentile(QVector<double> values, double part)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(int(values.size() * part), int(values.size()) - 1));
}

struct ShapeFigures
{
    QString name;
    double peakMb = 0;
    double settledMb = 0;
    double healthMaxMs = 0;
    double healthP99Ms = 0;
    int probes = 0;
    bool overCeiling = false;
    QString notes;
};

struct ShapeRun
{
    qint64 pid = 0;
    quint16 port = 0;
    QString wsUrl;
    QByteArray frame;
};

ShapeFigures runShape(const ShapeRun& run, const QString& name, bool bodies, bool frames, bool heldFrames)
{
    ShapeFigures figures;
    figures.name = name;
    resetPeak(run.pid);
    HeldOutcome held;
    int answered = 0;
    {
        MemoryWatch watch(run.pid);
        HealthProbe probe(run.port);
        std::atomic<bool> over { false };
        std::atomic<bool> stopWatching { false };
        std::thread ceiling([&] {
            while (!stopWatching) {
                over = over || watch.over();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        std::thread http;
        if (bodies || heldFrames)
            http = std::thread([&] { held = holdBodies(run.port, heldFrames, over); });
        if (frames)
            answered = sendFrames(run.wsUrl, run.frame, over);
        if (!bodies && !frames && !heldFrames)
            std::this_thread::sleep_for(std::chrono::seconds(3));
        if (http.joinable())
            http.join();
        const QVector<double> times = probe.stop();
        stopWatching = true;
        ceiling.join();
        figures.peakMb = watch.peak();
        figures.overCeiling = over;
        figures.healthMaxMs = times.isEmpty() ? 0 : *std::max_element(times.begin(), times.end());
        figures.healthP99Ms = percentile(times, 0.99);
        figures.probes = int(times.size());
    }
    figures.settledMb = settledMb(run.pid);
    QStringList notes;
    if (bodies || heldFrames)
        notes << QStringLiteral("%1: %2 %3, %4 other answers, %5 closed, %6 held")
                     .arg(heldFrames ? QStringLiteral("held frames") : QStringLiteral("bodies"))
                     .arg(held.refused)
                     .arg(heldFrames ? QStringLiteral("closed as too big") : QStringLiteral("refused 503"))
                     .arg(held.otherAnswer)
                     .arg(held.closed)
                     .arg(held.held);
    if (frames)
        notes << QStringLiteral("frames: %1 of %2 answered").arg(answered).arg(kFrames);
    if (figures.overCeiling)
        notes << QStringLiteral("stopped at the %1 MB ceiling").arg(kCeilingMb);
    figures.notes = notes.join(QStringLiteral("; "));
    return figures;
}

void printTable(const QVector<ShapeFigures>& shapes)
{
    std::printf("%-24s | %9s | %11s | %10s | %10s | %s\n", "shape", "peak RSS", "settled RSS", "health max",
                "health p99", "what became of the load");
    for (const ShapeFigures& shape : shapes)
        std::printf("%-24s | %6.1f MB | %8.1f MB | %7.1f ms | %7.1f ms | %d probes; %s\n",
                    shape.name.toUtf8().constData(), shape.peakMb, shape.settledMb, shape.healthMaxMs,
                    shape.healthP99Ms, shape.probes, shape.notes.toUtf8().constData());
    std::fflush(stdout);
}

// Each shape's figures as rows against the idle ones.
void printRows(const QVector<ShapeFigures>& shapes)
{
    const ShapeFigures& idle = shapes.first();
    for (int i = 1; i < shapes.size(); ++i) {
        const ShapeFigures& shape = shapes.at(i);
        const QByteArray name = shape.name.toUtf8();
        BenchRounds::printRow(("server " + name + " peak RSS").constData(), { shape.peakMb }, { idle.peakMb }, "MB");
        BenchRounds::printRow(("server " + name + " settled").constData(), { shape.settledMb }, { idle.settledMb },
                              "MB");
        BenchRounds::printRow(("server " + name + " health").constData(), { shape.healthMaxMs }, { idle.healthMaxMs },
                              "ms");
    }
}

// Each shape against a server of its own, so that what one leaves does not count in the next.
bool runOnFreshServer(const QString& name, bool bodies, bool frames, bool heldFrames, const QByteArray& frame,
                      QVector<ShapeFigures>& shapes)
{
    QTemporaryDir folder;
    QProcess server;
    const QString base = BenchServer::start(server, folder.path());
    if (base.isEmpty()) {
        std::fprintf(stderr, "cvbench_serverload: cvdevserver did not start\n");
        return false;
    }
    ShapeRun run;
    run.pid = server.processId();
    run.port = quint16(QUrl(base).port());
    run.wsUrl = QString(base).replace(QStringLiteral("http://"), QStringLiteral("ws://")) + QStringLiteral("/cmd");
    run.frame = frame;
    shapes << runShape(run, name, bodies, frames, heldFrames);
    const bool alive = server.state() == QProcess::Running;
    server.terminate();
    server.waitForFinished(10000);
    if (!alive)
        std::fprintf(stderr, "cvbench_serverload: cvdevserver ended under the load of %s\n", qPrintable(name));
    return alive;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    initComlane();
    const QByteArray frame = bigFrame();
    if (frame.isEmpty() || frame.size() > VCommFrame::kMaxBytes) {
        std::fprintf(stderr, "cvbench_serverload: no frame of the command (%d bytes)\n", int(frame.size()));
        return 1;
    }
    // An argument picks the shapes whose names hold it (the idle one always runs).
    const QString only = QCoreApplication::arguments().value(1);
    struct Shape
    {
        QString name;
        bool bodies;
        bool frames;
        bool heldFrames;
    };
    const QList<Shape> all { { QStringLiteral("idle"), false, false, false },
                             { QStringLiteral("held 16 MiB bodies"), true, false, false },
                             { QStringLiteral("15 MiB frames"), false, true, false },
                             { QStringLiteral("bodies and frames"), true, true, false },
                             { QStringLiteral("held 15 MiB frames"), false, false, true } };
    QVector<ShapeFigures> shapes;
    bool alive = true;
    for (const Shape& shape : all) {
        if (shapes.isEmpty() || shape.name.contains(only))
            alive = runOnFreshServer(shape.name, shape.bodies, shape.frames, shape.heldFrames, frame, shapes) && alive;
    }
    std::printf("%d connections announcing %lld MiB, %d frames of %d MiB over %d links; ceiling %.0f MB\n",
                kConnections, kAnnouncedBody / kMiB, kFrames, int(kFrameText / kMiB), kLinks, kCeilingMb);
    printTable(shapes);
    printRows(shapes);
    return alive ? 0 : 1;
}
