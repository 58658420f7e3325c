#include "VDevVideoRoutes.h"

#include "VDevHttpReply.h"
#include "VDevMovieWriter.h"
#include "VDevServer.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
constexpr int kStallMs = 24 * 60 * 60 * 1000;
} // namespace

QByteArray VDevVideoRoutes::demoMovie()
{
    static QByteArray movie;
    if (!movie.isEmpty())
        return movie;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("demo.mp4"));
    if (!folder.isValid() || !VDevMovieWriter::write(path))
        return QByteArray();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        movie = file.readAll();
    return movie;
}

void VDevVideoRoutes::install(VDevServer& server)
{
    server.setHttpRoute(QStringLiteral("GET"), QLatin1String(kDemoPath), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.body = demoMovie();
        reply.status = reply.body.isEmpty() ? 500 : 200;
        reply.contentType = QByteArrayLiteral("video/mp4");
        return reply;
    });
    server.setHttpRoute(QStringLiteral("GET"), QLatin1String(kStallPath), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("video/mp4");
        reply.delayMs = kStallMs;   // the connection's idle limit ends it first
        return reply;
    });
}
