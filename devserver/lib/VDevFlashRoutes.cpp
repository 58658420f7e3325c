#include "VDevFlashRoutes.h"

#include "VDevEffectMovies.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VZipWriter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const char* const kTableFlashPrefix = "/res/app/flash/";
const char* const kLogoFlashPrefixes[] = {"/res//app/logo/flash/", "/res/app/logo/flash/",
                                          "/res//app/logo/giftanimation/", "/res/app/logo/giftanimation/"};

bool isPlainFlashName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.\\-]+$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

// Frame i of an animation: a disc that walks across the picture.
QImage frameImage(int i)
{
    QImage image(VDevFlashRoutes::kSide, VDevFlashRoutes::kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(i * 360 / VDevFlashRoutes::kFrames, 200, 230));
    painter.setPen(Qt::NoPen);
    const int step = VDevFlashRoutes::kSide / (2 * VDevFlashRoutes::kFrames);
    painter.drawEllipse(QPoint(VDevFlashRoutes::kSide / 4 + i * step, VDevFlashRoutes::kSide / 2), 14, 14);
    painter.end();
    return image;
}

// The PK treasure box of a level: a chest that bobs and shines, drawn at
// 128 pixels (the box shows its animation at a third).
constexpr int kPkBoxFrameSide = 128;

QColor pkBoxColour(const QString& name)
{
    if (name == QLatin1String("yypkzzbx"))
        return QColor(0x9A, 0x5C, 0xF2);
    if (name == QLatin1String("yypkwzbx"))
        return QColor(0xF3, 0xA4, 0x2A);
    return QColor(0x5A, 0x8D, 0xF0);
}

QImage pkBoxFrame(const QColor& colour, int i)
{
    QImage image(kPkBoxFrameSide, kPkBoxFrameSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int lift = (i % 3) * 4;
    QRadialGradient glow(64, 64, 60);
    glow.setColorAt(0, QColor(255, 240, 180, 60 + 30 * (i % 3)));
    glow.setColorAt(1, QColor(255, 240, 180, 0));
    painter.setBrush(glow);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(64, 64), 60, 60);
    painter.setPen(QPen(QColor(0xFF, 0xE8, 0xA0), 5));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRect(22, 58 - lift, 84, 50), 8, 8);
    painter.setBrush(colour.lighter(130));
    painter.drawChord(QRect(18, 22 - lift, 92, 72), 0, 180 * 16);
    painter.fillRect(QRect(58, 26 - lift, 12, 82), QColor(0xFF, 0xE8, 0xA0));
    painter.setBrush(QColor(0xFF, 0x3B, 0x3B));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(QRect(52, 52 - lift, 24, 22), 5, 5);
    painter.end();
    return image;
}

VDevHttpReply flashReply(const QByteArray& body, const QByteArray& type)
{
    VDevHttpReply reply;
    if (body.isEmpty()) {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "not found";
        return reply;
    }
    reply.contentType = type;
    reply.body = body;
    return reply;
}

// The name after the route's prefix; empty for another path.
QString nameAfterPrefix(const QString& path)
{
    if (path.startsWith(QLatin1String(kTableFlashPrefix)))
        return path.mid(int(qstrlen(kTableFlashPrefix)));
    for (const char* prefix : kLogoFlashPrefixes) {
        if (path.startsWith(QLatin1String(prefix)))
            return path.mid(int(qstrlen(prefix)));
    }
    return QString();
}

} // namespace

void VDevFlashRoutes::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    server.setHttpPrefixRoute(QStringLiteral("GET"), QLatin1String(kTableFlashPrefix), &VDevFlashRoutes::answer);
    for (const char* prefix : kLogoFlashPrefixes)
        server.setHttpPrefixRoute(QStringLiteral("GET"), QLatin1String(prefix), &VDevFlashRoutes::answer);
}

QByteArray VDevFlashRoutes::frameAnimationZip(const QString& name)
{
    if (name.startsWith(QLatin1String("yypk")) && name.endsWith(QLatin1String("bx"))) {
        const QColor colour = pkBoxColour(name);
        return framesZip(name, kFrames, [colour](int n) { return pkBoxFrame(colour, n - 1); });
    }
    return framesZip(name, kFrames, [](int n) { return frameImage(n - 1); });
}

QByteArray VDevFlashRoutes::framesZip(const QString& name, int frames, const std::function<QImage(int n)>& frame)
{
    if (!isPlainFlashName(name))
        return QByteArray();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("animation.zip"));
    VZipWriter zip;
    bool ok = dir.isValid() && zip.create(path);
    for (int n = 1; ok && n <= frames; ++n)
        ok = zip.addEntry(QStringLiteral("%1/%1_%2.png").arg(name).arg(n), VDevPictures::pngBytes(frame(n)));
    if (!ok || !zip.close())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

VDevHttpReply VDevFlashRoutes::answer(const VDevHttpRequest& request)
{
    QString name = nameAfterPrefix(request.path);
    if (!isPlainFlashName(name))
        return flashReply(QByteArray(), QByteArray());
    const bool tableRoute = request.path.startsWith(QLatin1String(kTableFlashPrefix));
    if (name.endsWith(QLatin1String(".mp4")) && !tableRoute)
        return flashReply(VDevEffectMovies::mp4(kFrames * 2, kSide, kSide), "video/mp4");
    if (name.endsWith(QLatin1String(".webp")) && !tableRoute)
        return flashReply(VDevEffectMovies::webp(kFrames * 2, kSide, kSide), "image/webp");
    if (name.endsWith(QLatin1String(".zip")))
        name.chop(4);
    else if (tableRoute)
        return flashReply(QByteArray(), QByteArray());
    return flashReply(frameAnimationZip(name), "application/zip");
}
