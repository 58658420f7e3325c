#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// The built cvdevserver as a child of a benchmark.
namespace BenchServer {
// Starts it on a state of its own in folder (extra: more options) and
// returns its "http://127.0.0.1:<port>" base, or "".
inline QString start(QProcess& server, const QString& folder, const QStringList& extra = {})
{
    server.setProgram(QStringLiteral(CV_BENCH_DEVSERVER));
    server.setArguments(QStringList { QStringLiteral("--state"), QDir(folder).filePath(QStringLiteral("state.sqlite")) }
                        + extra);
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start();
    const QByteArray marker("cvdevserver ready ");
    QByteArray output;
    while (server.waitForReadyRead(10000)) {
        output += server.readAllStandardOutput();
        const int at = output.indexOf(marker);
        const int end = output.indexOf('\n', at);
        if (at >= 0 && end > at)
            return QString::fromUtf8(output.mid(at + marker.size(), end - at - marker.size())).trimmed();
    }
    return QString();
}
} // namespace BenchServer
