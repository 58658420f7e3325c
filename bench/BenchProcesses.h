#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <xcb/xcb.h>

#include <poll.h>

// What the benchmarks that run whole programs share: an Xvfb of their own,
// the client's environment, the memory figures of a process.
namespace BenchProcesses {
// Starts Xvfb on a free display (-displayfd): its name (":n"), empty when it did not start.
inline QString startXvfb(QProcess& xvfb)
{
    xvfb.start(QStringLiteral("Xvfb"),
               { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                 QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    QByteArray out;
    while (xvfb.waitForReadyRead(10000)) {
        out += xvfb.readAllStandardOutput();
        if (out.contains('\n'))
            return QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    }
    return QString();
}

// The display of CV_BENCH_DISPLAY, else an Xvfb of its own: a connection
// to it (null when none) and its name in *display.
inline xcb_connection_t* connectDisplay(QProcess& xvfb, QString* display)
{
    *display = qEnvironmentVariable("CV_BENCH_DISPLAY");
    if (display->isEmpty())
        *display = startXvfb(xvfb);
    xcb_connection_t* x = display->isEmpty() ? nullptr : xcb_connect(display->toLatin1().constData(), nullptr);
    if (x && xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        return nullptr;
    }
    return x;
}

// A field of /proc/<pid>/smaps_rollup ("Rss", "Pss", "Private_Dirty" ...) in MB; 0 where unknown.
inline double smapsMb(qint64 pid, const char* key)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression re(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(key)),
                                QRegularExpression::MultilineOption);
    const auto match = re.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

// Private memory (USS: Private_Clean + Private_Dirty) in MB: what the process alone holds.
inline double privateMb(qint64 pid)
{
    return smapsMb(pid, "Private_Clean") + smapsMb(pid, "Private_Dirty");
}

// Has the X server report the windows mapped on the root window (for waitForMap).
inline void watchMaps(xcb_connection_t* x)
{
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
}

// Waits for a window to be mapped (after watchMaps); false after timeoutMs.
inline bool waitForMap(xcb_connection_t* x, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    pollfd fd { xcb_get_file_descriptor(x), POLLIN, 0 };
    while (waited.elapsed() < timeoutMs) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            free(event);
            if (mapped)
                return true;
        }
        ::poll(&fd, 1, 50);
    }
    return false;
}

// The environment of a client program on `display`, its XDG folders under `xdgRoot`.
inline QProcessEnvironment clientEnvironment(const QString& display, const QString& xdgRoot)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    for (const char* name : { "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME" }) {
        const QString dir = QDir(xdgRoot).filePath(QString::fromLatin1(name));
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QString::fromLatin1(name), dir);
    }
    return env;
}

// Ends a child: SIGTERM, then SIGKILL after 10 s.
inline void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
} // namespace BenchProcesses
