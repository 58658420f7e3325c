/*
 * Draws gift animations on request and serves them as zips of numbered PNG frames. A request path
 * is cut down to an animation name, the name is looked up in the served gift table, and only a
 * name found there gets its frames drawn; the rest end in a 404. The drawing depends on nothing
 * but the name and the frame index, so the same address gives the same pictures each time. The
 * address lists come from the same table columns the lookups search, with the same trimming, so
 * the two must be changed together.
 */
#include "VDevGiftFlash.h"

#include "VDevDataTables.h"
#include "VDevFlashRoutes.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

const QString kGiftTable = QStringLiteral("GiftList.json");
// A background name may stand in either field; lookup and address list both read this array, so a
// field added here reaches both.
const char* const kBackgroundFields[] = { "bgAnimation", "bgAndAnimation" };

// The first MD5 byte picks the hue, so a name keeps its colour across runs, which a seeded hash
// would not promise. Byte 128 gives 128 * 359 / 255 = hue 180.
QColor colourOf(const QString& name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The cast matters where char is signed: a byte above 127 would otherwise give a negative hue.
    return QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 190, 235);
}

qreal clamp01(qreal value)
{
    return qBound<qreal>(0.0, value, 1.0);
}

// A five-pointed star around centre.
QPainterPath star(const QPointF& centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
        const qreal radius = k % 2 == 0 ? outer : inner;
        // Starts at -90 degrees, straight up as y grows downwards, and steps 36 degrees, so even k
        // are the tips and odd k the notches.
        const qreal angle = M_PI * (k / 5.0 - 0.5);
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        k == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// The present: a box with a gold ribbon; its lid lifted by `open` (0 shut, 1 off).
void drawPresent(QPainter& painter, const QPointF& base, const QColor& colour, qreal open)
{
    const QColor gold(0xFF, 0xD4, 0x5A);
    const QRectF box(base.x() - 56, base.y() - 84, 112, 84);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour.darker(140));
    painter.setPen(QPen(colour.darker(170), 3));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawRect(QRectF(base.x() - 10, box.top(), 20, box.height()));
    // The lid moves in its own coordinates; without the save and restore pair the ribbon the
    // caller draws next would be turned and shifted too.
    painter.save();
    // The origin becomes the lid's right end, 6 beyond the box edge, so the lid turns about that
    // end. The second shift follows the rotation and so runs along the tilted axes; swapping the
    // two changes the flight path.
    painter.translate(base.x() + 62, box.top());
    painter.rotate(-35 * open);
    painter.translate(-open * 40, -open * 70);
    // 124 wide against the box's 112, so a shut lid overhangs 6 on each side and its ribbon, from
    // -72 to -52, lines up with the one on the box.
    const QRectF lid(-124, -26, 124, 28);
    painter.setPen(QPen(colour.darker(170), 3));
    painter.setBrush(colour.lighter(140));
    painter.drawRoundedRect(lid, 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawRect(QRectF(-72, -26, 20, 28));
    // The bow on top of the lid.
    painter.drawEllipse(QRectF(-92, -50, 30, 26));
    painter.drawEllipse(QRectF(-62, -50, 30, 26));
    painter.restore();
}

// Frame i (0-based) of a gift's animation.
QImage giftImage(const QString& animation, int i)
{
    const int side = VDevGiftFlash::kGiftSide;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colourOf(animation);
    // Runs from 0 on the first frame to exactly 1 on the last. Frame 10 of 20 gives t = 10 / 19 =
    // 0.53: fallen, fully open, shine about 0.14.
    const qreal t = qreal(i) / (VDevGiftFlash::kGiftFrames - 1);
    // Drops in with a bounce (to 0.35), opens (to 0.5), then shines.
    const qreal fall = clamp01(t / 0.35);
    // The factor (1 - fall) makes the bounce die out, so the box comes to rest at y = 210 without
    // a jump.
    const qreal bounce = std::abs(std::sin(fall * M_PI * 1.5)) * (1 - fall) * 40;
    const QPointF base(side / 2.0, 60 + fall * 150 - bounce);
    const qreal open = clamp01((t - 0.35) / 0.15);
    // Starts at 0.45, before the lid is fully off at 0.5, so the light appears while the box is
    // still opening.
    const qreal shine = clamp01((t - 0.45) / 0.55);
    if (shine > 0) {
        // Painted before the present, so that the box covers the middle of the glow and the sparks
        // seem to come from behind its rim.
        QRadialGradient glow(QPointF(side / 2.0, base.y() - 90), side / 2.0);
        glow.setColorAt(0, QColor(255, 240, 190, int(170 * shine)));
        glow.setColorAt(1, QColor(255, 240, 190, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(side / 2.0, base.y() - 90), side / 2.0, side / 2.0);
        // Sparks flying out of the open box.
        for (int k = 0; k < 8; ++k) {
            // Eight sparks 45 degrees apart, the ring turning 6 degrees a frame while its radius
            // grows from 30 towards 125; the factor 0.7 below flattens it to an ellipse.
            const qreal angle = (k * 45 + i * 6) * M_PI / 180.0;
            const qreal reach = 30 + shine * 95;
            const QPointF at(side / 2.0 + std::cos(angle) * reach, base.y() - 100 + std::sin(angle) * reach * 0.7);
            painter.setBrush(k % 2 == 0 ? QColor(255, 236, 140) : colour.lighter(160));
            painter.drawPath(star(at, 9 - 3 * shine, 4));
        }
    }
    drawPresent(painter, base, colour, open);
    // A ribbon unrolls above the box (drawn, no text: the server thread
    // draws no fonts while a client of the same process does).
    if (shine > 0) {
        // Half the ribbon's width: it grows from 20 to 110, so the full band of 220 still fits the
        // 280 wide image.
        const qreal half = 20 + 90 * shine;
        const QRectF band(side / 2.0 - half, 26, 2 * half, 34);
        painter.setPen(QPen(QColor(0xFF, 0xE8, 0xA0), 3));
        painter.setBrush(colour.darker(120));
        painter.drawRoundedRect(band, 10, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 236, 140, int(255 * shine)));
        for (int k = -1; k <= 1; ++k)
            painter.drawPath(star(QPointF(side / 2.0 + k * half * 0.55, band.center().y()), 9, 4));
    }
    // Painting must end before the image is handed on, as a QImage should not be copied while a
    // painter is active on it.
    painter.end();
    return image;
}

// Frame i (0-based) of a background. The frames form a loop: pulse and rotation at i = 12 would
// equal those at i = 0.
QImage backgroundImage(const QString& animation, int i)
{
    const int width = VDevGiftFlash::kBackgroundWidth;
    const int height = VDevGiftFlash::kBackgroundHeight;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colourOf(animation);
    const QPointF centre(width / 2.0, height / 2.0);
    // Swings between 0 and 1 once per loop: 0.5 at frame 0, 1 at frame 3, 0 at frame 9.
    const qreal pulse = 0.5 + 0.5 * std::sin(i * 2 * M_PI / VDevGiftFlash::kBackgroundFrames);
    // Rays that turn one step a frame.
    painter.translate(centre);
    // 5 degrees a frame, 60 over the loop. That is two gaps between the 30 degree rays, so the
    // last frame leads into the first without a jerk; another ray count needs another divisor.
    painter.rotate(i * 360.0 / VDevGiftFlash::kBackgroundFrames / 6);
    painter.setPen(Qt::NoPen);
    QColor ray = colour.lighter(130);
    ray.setAlpha(int(60 + 50 * pulse));
    painter.setBrush(ray);
    for (int k = 0; k < 12; ++k) {
        // Each ray is as long as the image is wide, so its blunt end lies outside the picture and
        // is clipped.
        painter.drawPolygon(QPolygonF({ QPointF(0, 0), QPointF(width, -28), QPointF(width, 28) }));
        painter.rotate(30);
    }
    // The glow is placed in image coordinates; with the rays' translation left on, it would land
    // off centre.
    painter.resetTransform();
    QRadialGradient glow(centre, height * 0.6);
    glow.setColorAt(0, QColor(255, 250, 220, int(150 + 80 * pulse)));
    glow.setColorAt(0.4, QColor(colour.red(), colour.green(), colour.blue(), 120));
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, height * 0.6, height * 0.6);
    painter.end();
    return image;
}

// The row of the gift table whose field is name; empty when none.
QJsonObject giftRowNaming(VDevServer& server, const QString& name, const QStringList& fields)
{
    // The first matching row wins. An empty name is refused, since a row without the field reads
    // as an empty string and would match it.
    for (const QJsonValue& value : server.dataTables().rows(kGiftTable)) {
        const QJsonObject row = value.toObject();
        for (const QString& field : fields) {
            if (!name.isEmpty() && row.value(field).toString().trimmed() == name)
                return row;
        }
    }
    return QJsonObject();
}

QStringList backgroundFields()
{
    QStringList fields;
    for (const char* field : kBackgroundFields)
        fields << QLatin1String(field);
    return fields;
}

// An empty zip stands for failure, so an unknown name and a zip that could not be built both end
// as 404.
VDevHttpReply zipReply(const QByteArray& zip)
{
    if (zip.isEmpty())
        return plainHttpReply(404, QByteArrayLiteral("动画不存在"));
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("application/zip");
    reply.body = zip;
    return reply;
}

// The animation name of a request below prefix ("<name>.zip"); empty otherwise.
QString animationName(const VDevHttpRequest& request, const char* prefix)
{
    // Expects a path that starts with prefix: "/res/app/flash/gift/rose.zip" gives "rose". A
    // further slash or another ending gives an empty name, which giftRowNaming finds in no row.
    const QString file = request.path.mid(int(qstrlen(prefix)));
    return file.endsWith(QLatin1String(".zip")) && !file.contains(QLatin1Char('/')) ? file.chopped(4) : QString();
}

// The table is asked first, so that no frames are drawn for a name it lacks. The callback
// subtracts 1 because giftImage counts from 0.
VDevHttpReply giftAnswer(VDevServer& server, const VDevHttpRequest& request)
{
    const QString name = animationName(request, VDevGiftFlash::kGiftPrefix);
    if (giftRowNaming(server, name, { QStringLiteral("animation") }).isEmpty())
        return zipReply(QByteArray());
    return zipReply(
        VDevFlashRoutes::framesZip(name, VDevGiftFlash::kGiftFrames, [name](int n) { return giftImage(name, n - 1); }));
}

VDevHttpReply backgroundAnswer(VDevServer& server, const VDevHttpRequest& request)
{
    const QString name = animationName(request, VDevGiftFlash::kBackgroundPrefix);
    if (giftRowNaming(server, name, backgroundFields()).isEmpty())
        return zipReply(QByteArray());
    return zipReply(VDevFlashRoutes::framesZip(name, VDevGiftFlash::kBackgroundFrames,
                                               [name](int n) { return backgroundImage(name, n - 1); }));
}

// Every address of the table's animations below prefix.
QStringList addressesOf(VDevServer& server, const char* prefix, const QStringList& fields)
{
    QStringList paths;
    for (const QString& field : fields) {
        for (const QString& name : server.dataTables().column(kGiftTable, field)) {
            if (!name.trimmed().isEmpty())
                paths << QLatin1String(prefix) + name.trimmed() + QStringLiteral(".zip");
        }
    }
    // Several gifts, or both background fields of one gift, may name the same animation.
    paths.removeDuplicates();
    return paths;
}

} // namespace

VDevModuleRows VDevGiftFlash::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers keep this pointer, so the server must outlive the rows. The address lists are
    // callbacks too and read the table when called, not here.
    VDevServer* s = &server;
    rows.prefix(
        QStringLiteral("GET"), QLatin1String(kGiftPrefix), [s](const VDevHttpRequest& r) { return giftAnswer(*s, r); },
        [s] { return addressesOf(*s, kGiftPrefix, { QStringLiteral("animation") }); });
    rows.prefix(
        QStringLiteral("GET"), QLatin1String(kBackgroundPrefix),
        [s](const VDevHttpRequest& r) { return backgroundAnswer(*s, r); },
        [s] { return addressesOf(*s, kBackgroundPrefix, backgroundFields()); });
    return rows;
}
