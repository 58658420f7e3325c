#include "VDevCarFlash.h"

#include "VDevFlashRoutes.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

QImage carFrame(const QString& name, int index)
{
    QImage image(150, 150, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor body = QColor::fromHsv(int(qHash(name) % 360), 200, 230);
    const int x = 10 + index * 8;
    painter.setBrush(body);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(x, 70, 90, 34, 10, 10);
    painter.drawRoundedRect(x + 20, 50, 50, 26, 8, 8);
    painter.setBrush(QColor(40, 40, 48));
    painter.drawEllipse(x + 12, 96, 22, 22);
    painter.drawEllipse(x + 58, 96, 22, 22);
    painter.end();
    return image;
}

} // namespace

QByteArray VDevCarFlash::makeZip(const QString& name)
{
    return VDevFlashRoutes::framesZip(name, kFrames, [name](int n) { return carFrame(name, n); });
}

VDevHttpReply VDevCarFlash::answer(const VDevHttpRequest& request)
{
    static const QRegularExpression safe(QStringLiteral("^([A-Za-z0-9_]+)\\.zip$"));
    VDevHttpReply reply;
    const QRegularExpressionMatch match = safe.match(request.path.mid(int(sizeof(kRoutePrefix)) - 1));
    reply.body = match.hasMatch() ? makeZip(match.captured(1)) : QByteArray();
    if (reply.body.isEmpty()) {
        reply.status = 404;
        reply.body = QByteArrayLiteral("not found");
        reply.contentType = QByteArrayLiteral("text/plain");
        return reply;
    }
    reply.contentType = QByteArrayLiteral("application/zip");
    return reply;
}
