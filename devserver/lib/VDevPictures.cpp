#include "VDevPictures.h"

#include "VDevRealNameCommands.h"

#include "VDevAwardPictures.h"
#include "VDevGifWriter.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevSkinArt.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace {
constexpr int kPictureSide = 48;

// A 2 x 2 GIF of one colour (the palette's first entry is patched in).
QByteArray solidGif(const QColor& colour)
{
    QByteArray gif = QByteArray::fromHex("47494638396102000200800000ffffff00000021f90401000000002c000000000200020000"
                                         "0202844f003b");
    gif[13] = char(colour.red());
    gif[14] = char(colour.green());
    gif[15] = char(colour.blue());
    return gif;
}

QColor colourOf(const QString& path)
{
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    return QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 140, 220);
}

QByteArray pngOf(const QColor& colour)
{
    QImage image(kPictureSide, kPictureSide, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(colour.darker(150), 3));
    painter.drawEllipse(image.rect().adjusted(6, 6, -6, -6));
    painter.end();
    return VDevPictures::pngBytes(image);
}
// The banner backgrounds the notice pushes name: wide strips of the banner's
// size rather than avatar discs.
struct PictureBannerArt
{
    const char* prefix;
    int width;
    int height;
};

const PictureBannerArt kPictureBannerArt[] = {
    { "/res/app/logo/gift/bc", 320, 40 }, // server-wide notices
    { "/res/app/images/nobility/", 350, 120 }, // nobility notices
    { "/res/app/images/activity/effect/", 320, 60 }, // general notices
    { "/res/app/love/", 320, 60 }, // love-declaration prizes
    { "/res/pc/bubble/", 160, 48 }, // chat bubbles
    { "/res/pc/noble/noble_preview_", 295, 300 }, // nobility privilege previews
};

QByteArray pictureBannerPng(const QString& path, const PictureBannerArt& art)
{
    const QColor colour = colourOf(path);
    QImage image(art.width, art.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, art.width, 0);
    fill.setColorAt(0, colour.darker(160));
    fill.setColorAt(0.5, colour);
    fill.setColorAt(1, colour.darker(160));
    painter.setBrush(fill);
    painter.setPen(QPen(colour.lighter(140), 2));
    const qreal radius = art.height / 2.0;
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), radius, radius);
    painter.end();
    return VDevPictures::pngBytes(image);
}

const PictureBannerArt* pictureBannerArtOf(const QString& path)
{
    for (const PictureBannerArt& art : kPictureBannerArt) {
        if (path.startsWith(QLatin1String(art.prefix)))
            return &art;
    }
    return nullptr;
}

// The room header's pictures drawn as they are used: a head frame is a ring
// around the logo, a head stamp a badge on the logo's lower right (both
// transparent elsewhere), a pretty-number icon a small wide red tag.
// A five-pointed star centred on centre, its tips at outer and its inner
// corners at inner.
QPainterPath starPath(const QPointF& centre, qreal outer, qreal inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = 3.14159265 * (i / 5.0 - 0.5);
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    return star;
}

QByteArray headerArtOf(const QString& path)
{
    const QColor colour = colourOf(path);
    QImage image;
    if (path.contains(QLatin1String("/app/images/frame/"))) {
        image = QImage(120, 120, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 10));
        painter.drawEllipse(QRectF(image.rect()).adjusted(6, 6, -6, -6));
    } else if (path.contains(QLatin1String("/app/images/activity/headstamp/"))) {
        image = QImage(120, 120, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 4));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(70, 70, 36, 36)); // inside the round clip of the logo
    } else if (path.contains(QLatin1String("/app/images/activity/tags/medal_"))) {
        // An activity medal: a wide ribbon tag with a star (shown 18 px high).
        image = QImage(72, 36, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 72, 0);
        fill.setColorAt(0, colour.lighter(130));
        fill.setColorAt(1, colour.darker(130));
        painter.setPen(QPen(QColor(255, 215, 107), 3));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(2, 2, 68, 32), 16, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 236, 150));
        painter.drawPath(starPath(QPointF(18, 18), 11, 5));
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawRoundedRect(QRectF(34, 14, 28, 8), 4, 4);
    } else if (path.contains(QLatin1String("/cute/")) || path.contains(QLatin1String("/cute_"))) {
        image = QImage(44, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 30, 68));
        painter.drawRoundedRect(QRectF(image.rect()), 4, 4);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(4, 4, 8, 8));
        // The pretty-number mark beside the dot: a white star (drawn, no font:
        // the server may run without a GUI application).
        painter.drawPath(starPath(QPointF(28, 8.5), 7, 3));
    } else {
        return QByteArray();
    }
    return VDevPictures::pngBytes(image);
}

// The guard-group medals ("shouhu_<id>.png" of Medal.json): a heart in the
// medal's colours with a white rim and a small crown, 40 x 36 (shown at 20 x 18).
struct MedalColours
{
    const char* id;
    QColor start;
    QColor end;
    QColor rim;
};

const MedalColours kGuardMedals[] = {
    { "201", QColor(84, 74, 255), QColor(140, 5, 255), Qt::white },
    { "202", QColor(126, 0, 255), QColor(252, 72, 171), Qt::white },
    { "203", QColor(255, 5, 107), QColor(255, 104, 198), Qt::white },
    { "480", QColor(138, 15, 174), QColor(234, 13, 86), QColor(250, 212, 2) },
};

QString guardMedalName(const MedalColours& medal)
{
    return QStringLiteral("shouhu_%1.png").arg(QLatin1String(medal.id));
}

QByteArray guardMedalPng(const QString& path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    for (const MedalColours& medal : kGuardMedals) {
        if (name != guardMedalName(medal))
            continue;
        QImage image(40, 36, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath heart;
        heart.moveTo(20, 33);
        heart.cubicTo(4, 22, 1, 12, 8, 7);
        heart.cubicTo(13, 3, 18, 6, 20, 10);
        heart.cubicTo(22, 6, 27, 3, 32, 7);
        heart.cubicTo(39, 12, 36, 22, 20, 33);
        QLinearGradient fill(0, 0, 40, 36);
        fill.setColorAt(0, medal.start);
        fill.setColorAt(1, medal.end);
        painter.setPen(QPen(medal.rim, 2.5));
        painter.setBrush(fill);
        painter.drawPath(heart);
        QPainterPath crown;
        crown.moveTo(13, 21);
        crown.lineTo(13, 13);
        crown.lineTo(16.5, 16.5);
        crown.lineTo(20, 11);
        crown.lineTo(23.5, 16.5);
        crown.lineTo(27, 13);
        crown.lineTo(27, 21);
        crown.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(medal.rim);
        painter.drawPath(crown);
        painter.end();
        return VDevPictures::pngBytes(image);
    }
    return QByteArray();
}

// The recharge window's banner (system configuration 110): a 420 x 123 red
// strip with a gift box, coins and "充值有礼".
QByteArray rechargeBannerPng()
{
    QImage image(420, 123, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, image.width(), image.height());
    fill.setColorAt(0, QColor(255, 77, 106));
    fill.setColorAt(1, QColor(255, 150, 60));
    painter.fillRect(image.rect(), fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 214, 90));
    for (const QPointF& coin : { QPointF(250, 30), QPointF(280, 88), QPointF(395, 24) })
        painter.drawEllipse(coin, 11, 11);
    painter.setBrush(QColor(255, 240, 200));
    painter.drawRoundedRect(QRectF(315, 45, 64, 56), 6, 6);
    painter.setBrush(QColor(220, 40, 60));
    painter.drawRect(QRectF(342, 45, 10, 56));
    painter.drawRect(QRectF(315, 62, 64, 9));
    QFont font;
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(24, 0, 240, image.height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("充值有礼"));
    painter.end();
    return VDevPictures::pngBytes(image);
}

bool hasNoSuffix(const QString& path)
{
    return !path.section(QLatin1Char('/'), -1).contains(QLatin1Char('.'));
}

// The failure picture a path names: the rest of a "/res/test/" path, or the
// last part of a "/kxres/test/" path (the resource server's addresses put
// their own folders before the name); empty for other paths.
QString failureName(const QString& path)
{
    // A head stamp whose picture is no picture.
    if (path.endsWith(QLatin1String("/app/images/activity/headstamp/notimage.png")))
        return QStringLiteral("notimage.png");
    if (path.startsWith(QLatin1String("/res/test/")))
        return path.mid(QLatin1String("/res/test/").size());
    if (path.startsWith(QLatin1String("/kxres/test/")))
        return path.section(QLatin1Char('/'), -1);
    return QString();
}

const char* const kFailureNames[] = { "missing.png", "empty.png", "notimage.png", "huge.png", "cut.png" };

// The failure pictures; false for other paths.
bool failureCase(const QString& path, VDevHttpReply& reply)
{
    QString name = failureName(path);
    if (name.isEmpty())
        return false;
    if (name.contains(QLatin1Char('/')))
        name = name.section(QLatin1Char('/'), 0, 0) + QLatin1String(".png");
    reply.contentType = "image/png";
    if (name == QLatin1String("missing.png")) {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "not found";
    } else if (name == QLatin1String("empty.png")) {
        reply.body.clear();
    } else if (name == QLatin1String("notimage.png")) {
        reply.body = "this is not a picture";
    } else if (name == QLatin1String("huge.png")) {
        reply.body = pngOf(colourOf(path));
        reply.body.append(QByteArray(VDevPictures::kHugeBytes - reply.body.size(), '\0'));
    } else if (name == QLatin1String("cut.png")) {
        reply.body = pngOf(colourOf(path));
        reply.declaredLength = reply.body.size() * 4;
    } else {
        return false;
    }
    return true;
}

// A room's share cover: a stage in the room's colour with spotlights and a
// play sign, square (the share card shows it at 195 pixels).
QByteArray roomCoverPng(const QString& path)
{
    const int side = 390;
    const QColor colour = colourOf(path);
    QImage image(side, side, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient stage(0, 0, 0, side);
    stage.setColorAt(0, colour.darker(260));
    stage.setColorAt(1, colour.darker(120));
    painter.fillRect(image.rect(), stage);
    for (int i = 0; i < 3; ++i) {
        QRadialGradient light(QPointF(side * (i + 1) / 4.0, 0), side * 0.7);
        light.setColorAt(0, QColor(255, 255, 255, 90));
        light.setColorAt(1, Qt::transparent);
        painter.setBrush(light);
        painter.setPen(Qt::NoPen);
        const QPointF top(side * (i + 1) / 4.0, 0);
        painter.drawPolygon(
            QPolygonF(QVector<QPointF> { top, QPointF(top.x() - 70, side * 0.8), QPointF(top.x() + 70, side * 0.8) }));
    }
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawEllipse(QPointF(side / 2.0, side * 0.55), 60, 60);
    painter.setBrush(colour.darker(150));
    painter.drawPolygon(QPolygonF(QVector<QPointF> { QPointF(side / 2.0 - 20, side * 0.55 - 32),
                                                     QPointF(side / 2.0 - 20, side * 0.55 + 32),
                                                     QPointF(side / 2.0 + 34, side * 0.55) }));
    painter.end();
    return VDevPictures::pngBytes(image);
}

// A sticker of the chat's sticker groups: a round face whose look follows
// the sticker's number, nodding over six frames.
QByteArray stickerGif(const QString& path)
{
    const int side = 96;
    const int look = path.section(QLatin1Char('_'), -1).section(QLatin1Char('.'), 0, 0).toInt() % 5;
    const QColor face = colourOf(path).lighter(115);
    QList<QImage> frames;
    for (int f = 0; f < 6; ++f) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal lift = std::sin(f * M_PI / 3) * 5;
        const QRectF head(10, 12 - lift, 76, 76);
        painter.setPen(QPen(face.darker(160), 3));
        painter.setBrush(face);
        painter.drawEllipse(head);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x33, 0x22, 0x22));
        const qreal eyeY = head.top() + 30;
        if (look == 1) { // laughing: closed eyes
            painter.setPen(QPen(QColor(0x33, 0x22, 0x22), 4, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(QRectF(head.left() + 16, eyeY - 4, 14, 10), 0, 180 * 16);
            painter.drawArc(QRectF(head.right() - 30, eyeY - 4, 14, 10), 0, 180 * 16);
        } else {
            painter.drawEllipse(QPointF(head.left() + 24, eyeY), 5, look == 2 ? 3 : 6);
            painter.drawEllipse(QPointF(head.right() - 24, eyeY), 5, look == 2 ? 3 : 6);
        }
        painter.setPen(QPen(QColor(0x99, 0x22, 0x33), 4, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const QRectF mouth(head.left() + 22, head.top() + 40, 32, 20);
        if (look == 2 || look == 3) // sad or cross
            painter.drawArc(mouth.translated(0, 10), 20 * 16, 140 * 16);
        else
            painter.drawArc(mouth, 200 * 16, 140 * 16);
        if (look == 4) { // a heart that beats
            const qreal r = 9 + (f % 3) * 2;
            QPainterPath heart;
            const QPointF c(head.right() - 4, head.top() + 8);
            heart.moveTo(c + QPointF(0, r));
            heart.cubicTo(c + QPointF(-2 * r, -r / 2), c + QPointF(-r / 2, -1.6 * r), c);
            heart.cubicTo(c + QPointF(r / 2, -1.6 * r), c + QPointF(2 * r, -r / 2), c + QPointF(0, r));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xFF, 0x3B, 0x6B));
            painter.drawPath(heart);
        }
        painter.end();
        frames.append(image);
    }
    return VDevGifWriter::encode(frames, 12);
}
} // namespace

VDevHttpReply VDevPictures::siteIcon(const VDevHttpRequest&)
{
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0x4f, 0x7b));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 8, 8);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({ QPointF(12, 9), QPointF(24, 16), QPointF(12, 23) }));
    painter.end();
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("image/png");
    reply.body = pngBytes(icon);
    return reply;
}

QByteArray VDevPictures::pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QStringList VDevPictures::addresses(const QString& base)
{
    QStringList paths;
    for (const char* name : kFailureNames)
        paths << QStringLiteral("test/") + QLatin1String(name);
    paths << QStringLiteral("test/notimage/app/a.png");
    const QString res = QStringLiteral("/res/");
    const auto below = [&res](const char* prefix) { return QString::fromLatin1(prefix).mid(res.size()); };
    paths << below(VDevSkinArt::kRoutePrefix) + QStringLiteral("skin_border.png")
          << below(VDevSkinArt::kRoutePrefix) + QStringLiteral("skin_overlay.png")
          << below(VDevRealNameCommands::kRewardIconPrefix) + QStringLiteral("r1.png")
          << below(VDevRealNameCommands::kRewardIconPrefix) + QStringLiteral("medal1.png")
          << QStringLiteral("app/images/activity/award/award_1.png") << QStringLiteral("miaomiaowu/award/award_2.png")
          << QStringLiteral("app/images/activity/logo/A172")
          << QStringLiteral("app/images/activity/firstrecharge/award_3.png")
          << QStringLiteral("app/images/activity/firstrecharge/") + QLatin1String(VDevAwardPictures::kMissingAward)
            + QStringLiteral(".png")
          << below(kRechargeBanner);
    for (const MedalColours& medal : kGuardMedals)
        paths << QStringLiteral("app/images/medal/") + guardMedalName(medal);
    paths << QStringLiteral("app/images/medal/shouhu_4.png") << QStringLiteral("app/logo/room/880001.png")
          << QStringLiteral("app/images/frame/frame_1001.png")
          << QStringLiteral("app/images/activity/headstamp/stamp_1.png")
          << QStringLiteral("app/images/activity/headstamp/notimage.png")
          << QStringLiteral("app/images/activity/tags/medal_1.png") << QStringLiteral("app/images/cute/cute_1.png");
    for (const PictureBannerArt& art : kPictureBannerArt)
        paths << below(art.prefix) + QStringLiteral("1.png") << below(art.prefix) + QStringLiteral("2");
    paths << QStringLiteral("app/images/doutu/doutu_1_1.gif") << QStringLiteral("app/images/doutu/doutu_2_4.gif")
          << QStringLiteral("app/logo/gift/G01.gif") << QStringLiteral("app/logo/gift/G01.png")
          << QStringLiteral("app/images/photo.jpg") << QStringLiteral("app/images/photo.jpeg")
          << QStringLiteral("app/images/photo.webp") << QStringLiteral("head/10002");
    for (QString& path : paths)
        path.prepend(base);
    return paths;
}

VDevHttpReply VDevPictures::answer(const VDevHttpRequest& request)
{
    const QString path = QDir::cleanPath(request.path).toLower();
    VDevHttpReply reply;
    if (failureCase(path, reply))
        return reply;
    if (path.startsWith(QLatin1String(VDevSkinArt::kRoutePrefix)) && path.endsWith(QLatin1String(".png"))) {
        reply.contentType = "image/png";
        reply.body = VDevSkinArt::png(path.section(QLatin1Char('/'), -1));
        return reply;
    }
    if (path.startsWith(QLatin1String(VDevRealNameCommands::kRewardIconPrefix))) {
        reply.contentType = "image/png";
        reply.body = VDevRealNameCommands::rewardIconPng(path);
        return reply;
    }
    if (VDevAwardPictures::isMissing(path)) {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "not found";
        return reply;
    }
    if (VDevAwardPictures::covers(path) && (path.endsWith(QLatin1String(".png")) || hasNoSuffix(path))) {
        reply.contentType = "image/png";
        reply.body = VDevAwardPictures::png(path);
        return reply;
    }
    if (path == QLatin1String(VDevPictures::kRechargeBanner)) {
        reply.contentType = "image/png";
        reply.body = rechargeBannerPng();
        return reply;
    }
    const QByteArray medalArt
        = path.startsWith(QLatin1String("/res/app/images/medal/")) ? guardMedalPng(path) : QByteArray();
    if (!medalArt.isEmpty()) {
        reply.contentType = "image/png";
        reply.body = medalArt;
        return reply;
    }
    if (path.startsWith(QLatin1String("/res/app/logo/room/"))) {
        reply.contentType = "image/png";
        reply.body = roomCoverPng(request.path);
        return reply;
    }
    const QByteArray headerArt = path.endsWith(QLatin1String(".png")) ? headerArtOf(path) : QByteArray();
    if (!headerArt.isEmpty()) {
        reply.contentType = "image/png";
        reply.body = headerArt;
        return reply;
    }
    const PictureBannerArt* art = pictureBannerArtOf(path);
    if (art && (path.endsWith(QLatin1String(".png")) || hasNoSuffix(path))) {
        reply.contentType = "image/png";
        reply.body = pictureBannerPng(request.path, *art);
        return reply;
    }
    if (path.startsWith(QLatin1String("/res/app/images/doutu/")) && path.endsWith(QLatin1String(".gif"))) {
        reply.contentType = "image/gif";
        reply.body = stickerGif(path);
    } else if (path.endsWith(QLatin1String(".gif"))) {
        reply.contentType = "image/gif";
        reply.body = solidGif(colourOf(request.path));
    } else if (path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg"))
               || path.endsWith(QLatin1String(".jpeg")) || path.endsWith(QLatin1String(".webp")) || hasNoSuffix(path)) {
        reply.contentType = "image/png";
        reply.body = pngOf(colourOf(request.path));
    } else {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "not found";
    }
    return reply;
}
