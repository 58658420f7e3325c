#pragma once

#include "BenchProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <functional>

// What the benchmarks that drive the real client share: the local server, the
// demo audience logged in by its options, the client's window report, the way
// from the hall into the demo anchor's live room.
namespace BenchSession {
constexpr int kStepTimeoutMs = 180000;
inline const QString kRoomGroup = QStringLiteral("LP10002");
inline const QString kAudience = QStringLiteral("10001");
inline const QString kAudiencePassword = QStringLiteral("demo1234");
inline const QString kAnchor = QStringLiteral("10002");

// Set on SIGINT/SIGTERM by the benchmark: the waits below return at once.
inline bool interrupted = false;

// Runs the event loop for ms (or until SIGINT/SIGTERM).
inline void runFor(int ms)
{
    if (interrupted || ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() or timeoutMs; done()'s last answer.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 250)
{
    QElapsedTimer waited;
    waited.start();
    while (!interrupted && waited.elapsed() < timeoutMs) {
        if (done())
            return true;
        runFor(pollMs);
    }
    return done();
}

// The client's window report (CV_TEST_HOOK).
class Hook
{
public:
    explicit Hook(QString path)
        : m_path(std::move(path))
    {
    }

    QJsonObject report()
    {
        if (m_socket.state() != QLocalSocket::ConnectedState) {
            m_socket.connectToServer(m_path);
            if (!m_socket.waitForConnected(1000))
                return QJsonObject();
        }
        m_socket.write("windows\n");
        QByteArray line;
        QElapsedTimer waited;
        waited.start();
        while (!m_buffer.contains('\n') && waited.elapsed() < 30000) {
            if (m_socket.waitForReadyRead(1000))
                m_buffer += m_socket.readAll();
            if (m_socket.state() != QLocalSocket::ConnectedState)
                return QJsonObject();
        }
        const int end = m_buffer.indexOf('\n');
        if (end < 0)
            return QJsonObject();
        line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        return QJsonDocument::fromJson(line).object();
    }

    static QJsonObject window(const QJsonObject& report, const QString& cls)
    {
        for (const QJsonValue& value : report.value(QStringLiteral("windows")).toArray()) {
            if (value.toObject().value(QStringLiteral("class")).toString() == cls)
                return value.toObject();
        }
        return QJsonObject();
    }

    // The first text entry of the window with that field's value.
    static QJsonObject entry(const QJsonObject& window, const QString& field, const QString& value)
    {
        for (const QJsonValue& text : window.value(QStringLiteral("texts")).toArray()) {
            if (text.toObject().value(field).toString() == value)
                return text.toObject();
        }
        return QJsonObject();
    }

private:
    QString m_path;
    QLocalSocket m_socket;
    QByteArray m_buffer;
};

// Reads the server's first lines: its HTTP base and admin token.
inline bool serverAddress(QProcess& server, QString* base, QByteArray* token)
{
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && !out.contains("cvdevserver admin token")) {
        server.waitForReadyRead(1000);
        out += server.readAllStandardOutput();
        if (server.state() == QProcess::NotRunning)
            return false;
    }
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("cvdevserver ready "))
            *base = QString::fromLatin1(line.mid(18).trimmed());
        if (line.startsWith("cvdevserver admin token "))
            *token = line.mid(24).trimmed();
    }
    return !base->isEmpty() && !token->isEmpty();
}

// A copy of the run folder `from` at `to`, without earlier logs.
inline bool copyRunFolder(const QString& from, const QString& to)
{
    if (QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), from, to }) != 0)
        return false;
    QDir(QDir(to).filePath(QStringLiteral("log"))).removeRecursively();
    return true;
}

// Starts cvdevserver on a free port, its address written into the run
// folder's configuration and its state in `scratch`, its stderr to `log`:
// its HTTP base and admin token.
inline bool startServer(QProcess& server, const QString& program, const QString& runDir, const QString& scratch,
                        const QString& log, QString* base, QByteArray* token)
{
    server.setStandardErrorFile(log);
    server.start(program,
                 { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-config"),
                   QDir(runDir).filePath(QStringLiteral("Config/GlobalConfig.json")), QStringLiteral("--state"),
                   QDir(scratch).filePath(QStringLiteral("state.sqlite")) });
    if (!server.waitForStarted(10000) || !serverAddress(server, base, token))
        return false;
    server.setStandardOutputFile(QProcess::nullDevice());
    return true;
}

// Starts the client in `runDir` logged in as the demo audience, its window
// report at `hookPath`, its output files in `scratch`; under the command
// `wrapper` when one is given (a tracer).
inline bool startAudience(QProcess& client, const QString& program, QProcessEnvironment env, const QString& runDir,
                          const QString& scratch, const QString& hookPath, const QStringList& wrapper = {})
{
    env.insert(QStringLiteral("CV_TEST_HOOK"), hookPath);
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(runDir);
    client.setStandardOutputFile(QDir(scratch).filePath(QStringLiteral("client.out")));
    client.setStandardErrorFile(QDir(scratch).filePath(QStringLiteral("client.err")));
    QStringList arguments { QStringLiteral("--username"), kAudience, QStringLiteral("--password-stdin") };
    if (wrapper.isEmpty()) {
        client.start(program, arguments);
    } else {
        arguments = wrapper.mid(1) + QStringList { program } + arguments;
        client.start(wrapper.first(), arguments);
    }
    if (!client.waitForStarted(10000))
        return false;
    client.write((kAudiencePassword + QLatin1Char('\n')).toUtf8());
    client.closeWriteChannel();
    return true;
}

// Clicks the middle of a window report's entry with xdotool.
inline bool click(const QString& display, const QJsonObject& entry)
{
    const QJsonArray geometry = entry.value(QStringLiteral("geometry")).toArray();
    if (geometry.size() != 4)
        return false;
    const int x = geometry.at(0).toInt() + geometry.at(2).toInt() / 2;
    const int y = geometry.at(1).toInt() + geometry.at(3).toInt() / 2;
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"),
                  { QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                    QStringLiteral("1") });
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

// The demo live room's card in the hall of the logged-in client; empty after the step's time-out.
// `lobbyWindow`, when given, gets the hall's window.
inline QJsonObject waitForRoomCard(Hook& hook, xcb_window_t* lobbyWindow = nullptr)
{
    QJsonObject card;
    QJsonObject lobby;
    if (!waitUntil(
            [&] {
                lobby = Hook::window(hook.report(), QStringLiteral("VAudiencePanel"));
                card = Hook::entry(lobby, QStringLiteral("text"), QStringLiteral("演示直播间"));
                return !card.isEmpty() && card.value(QStringLiteral("class")).toString() == QLatin1String("page");
            },
            kStepTimeoutMs, 1000)) {
        std::fprintf(stderr, "bench: the lobby did not show the room card\n");
        return QJsonObject();
    }
    if (lobbyWindow)
        *lobbyWindow = xcb_window_t(lobby.value(QStringLiteral("id")).toString().toUInt(nullptr, 16));
    return card;
}

// The client opens the demo live room from the hall's card: the room window, 0 after the step's time-out.
inline xcb_window_t enterRoom(Hook& hook, const QString& display, const QJsonObject& card)
{
    QJsonObject room;
    const bool entered = waitUntil(
        [&] {
            room = Hook::window(hook.report(), QStringLiteral("VLivePanel"));
            if (room.isEmpty()
                || Hook::entry(room, QStringLiteral("object"), QStringLiteral("SendTextEdit")).isEmpty()) {
                if (room.isEmpty())
                    click(display, card);
                return false;
            }
            return true;
        },
        kStepTimeoutMs, 3000);
    if (!entered) {
        std::fprintf(stderr, "bench: the room window did not show\n");
        return 0;
    }
    return xcb_window_t(room.value(QStringLiteral("id")).toString().toUInt(nullptr, 16));
}
} // namespace BenchSession
