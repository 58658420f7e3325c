/*
 * Serves a generated demo movie over HTTP, whole or by byte range, and a second path that holds
 * its request open. The movie route gets its bytes from demoMovie(), which makes them once and
 * keeps them, and passes them with the Range header to movieReply(), which works on its arguments
 * alone.
 */
#include "VDevVideoRoutes.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevMovieWriter.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// 86,400,000 ms still fits an int; 25 days or more would overflow it.
constexpr int kStallMs = 24 * 60 * 60 * 1000;
} // namespace

// The whole movie, or the part a "Range: bytes=first-[last]" header asks
// for (players seek with it); a range outside the movie gets 416.
VDevHttpReply VDevVideoRoutes::movieReply(const QByteArray& movie, const QByteArray& range)
{
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("video/mp4");
    reply.headers.append({ QByteArrayLiteral("Accept-Ranges"), QByteArrayLiteral("bytes") });
    // Takes one range with a first byte. Other forms, such as "bytes=-500" or "bytes=0-1,5-6", do
    // not match and get the whole movie.
    static const QRegularExpression pattern(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(range.trimmed()));
    if (range.isEmpty() || !match.hasMatch()) {
        reply.body = movie;
        return reply;
    }
    const qint64 size = movie.size();
    const qint64 first = match.captured(1).toLongLong();
    // Both ends are inclusive and the last is cut to the movie. For 1000 bytes, "900-" and
    // "900-5000" both give 900 to 999, which is 100 bytes, while "1000-" and "5-2" get 416.
    const qint64 last = match.captured(2).isEmpty() ? size - 1 : qMin(size - 1, match.captured(2).toLongLong());
    if (first >= size || last < first) {
        reply.status = 416;
        reply.headers.append({ QByteArrayLiteral("Content-Range"), "bytes */" + QByteArray::number(size) });
        return reply;
    }
    reply.status = 206;
    reply.body = movie.mid(int(first), int(last - first + 1));
    reply.headers.append(
        { QByteArrayLiteral("Content-Range"),
          "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' + QByteArray::number(size) });
    return reply;
}

QByteArray VDevVideoRoutes::demoMovie()
{
    static QByteArray movie;
    // A failed attempt leaves the movie empty, so the next request tries again.
    if (!movie.isEmpty())
        return movie;
    // The folder is deleted on return, so the bytes are read into memory before that.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("demo.mp4"));
    if (!folder.isValid() || !VDevMovieWriter::write(path))
        return QByteArray();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        movie = file.readAll();
    return movie;
}

VDevModuleRows VDevVideoRoutes::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.http(QStringLiteral("GET"), QLatin1String(kDemoPath), [](const VDevHttpRequest& request) {
        const QByteArray movie = demoMovie();
        if (movie.isEmpty()) {
            VDevHttpReply failed;
            failed.status = 500;
            return failed;
        }
        return movieReply(movie, request.header(QByteArrayLiteral("range")));
    });
    rows.held(QStringLiteral("GET"), QLatin1String(kStallPath), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("video/mp4");
        reply.delayMs = kStallMs; // the connection's idle limit ends it first
        return reply;
    });
    return rows;
}
