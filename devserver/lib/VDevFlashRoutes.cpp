/*
 * Serves flash animations that are drawn anew for each request instead of being read from stored
 * files. rows() binds the flash prefixes to answer(), which cuts the prefix, checks the name and
 * picks a movie, an animated picture or a zip. For a zip, frameAnimationZip chooses the drawing
 * function by name and framesZip packs its frames as numbered PNG files. Entries count from 1 and
 * the drawing functions from 0, hence the n - 1 in each lambda. Failures travel as an empty byte
 * array, which flashReply turns into a 404.
 */
#include "VDevFlashRoutes.h"

#include "VDevAnnualBoxCommands.h"
#include "VDevCornerBoxes.h"
#include "VDevDataTables.h"
#include "VDevEffectMovies.h"
#include "VDevGiftFlash.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevRainBoxCommands.h"
#include "VDevRedPacketCommands.h"
#include "VDevRocketBoxCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VZipWriter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

const char* const kTableFlashPrefix = "/res/app/flash/";
// Paths are compared as plain text, so the spelling with the double slash needs its own entries.
const char* const kLogoFlashPrefixes[] = { "/res//app/logo/flash/", "/res/app/logo/flash/",
                                           "/res//app/logo/giftanimation/", "/res/app/logo/giftanimation/" };

// The PK treasure boxes of the three levels.
const char* const kPkBoxAnimations[] = { "yypkysbx", "yypkzzbx", "yypkwzbx" };
const char kSummonCardAnimation[] = "app_148xdt_01";
const char kBroFlagAnimation[] = "broflag";

// The name becomes a folder and file name inside the zip, so slashes and ".." are refused.
// "ptjz11.zip" passes; "a/b", "a..b" and the empty name do not.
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
    // The hue goes once round the colour circle over the animation and stays below 360, since i is
    // below kFrames.
    painter.setBrush(QColor::fromHsv(i * 360 / VDevFlashRoutes::kFrames, 200, 230));
    painter.setPen(Qt::NoPen);
    // The disc starts at a quarter of the width and covers at most half of it in kFrames steps, so
    // it stays short of three quarters.
    const int step = VDevFlashRoutes::kSide / (2 * VDevFlashRoutes::kFrames);
    painter.drawEllipse(QPoint(VDevFlashRoutes::kSide / 4 + i * step, VDevFlashRoutes::kSide / 2), 14, 14);
    // Painting ends before the image is returned, so no painter is still active on it when it is
    // handed on.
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
    // Blue is the colour of "yypkysbx" and also of any other name that frameAnimationZip takes for
    // a treasure box.
    return QColor(0x5A, 0x8D, 0xF0);
}

QImage pkBoxFrame(const QColor& colour, int i)
{
    QImage image(kPkBoxFrameSide, kPkBoxFrameSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chest rises by 0, 4 and 8 pixels in turn, and the glow's alpha follows with 60, 90 and
    // 120. The movement repeats every three frames, so a frame count divisible by three loops
    // without a jump.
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
    // Chord angles are in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse.
    // Its flat side lies at 22 + 36 = 58, less the lift, right on the top edge of the body.
    painter.drawChord(QRect(18, 22 - lift, 92, 72), 0, 180 * 16);
    painter.fillRect(QRect(58, 26 - lift, 12, 82), QColor(0xFF, 0xE8, 0xA0));
    painter.setBrush(QColor(0xFF, 0x3B, 0x3B));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(QRect(52, 52 - lift, 24, 22), 5, 5);
    painter.end();
    return image;
}

// The guard prop's effect ("pkdjshfdx", played at full scale over the
// room): a blue shield with a gold rim that grows in, and rings that spread
// from it.
constexpr int kGuardShieldFrames = 12;
constexpr int kGuardShieldSide = 320;
const char kGuardShieldAnimation[] = "pkdjshfdx";

QImage guardShieldFrame(int i)
{
    QImage image(kGuardShieldSide, kGuardShieldSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal centre = kGuardShieldSide / 2.0;
    // The shield starts at 0.4 of its size and gains 0.2 a frame: 0.4, 0.6, 0.8, then full size
    // from frame 3 on.
    const qreal grown = qMin(1.0, 0.4 + i / 5.0);
    for (int ring = 0; ring < 2; ++ring) {
        // The second ring runs half a cycle behind the first, and each fades as it spreads. In
        // frame 3 the spreads are 0.25 and 0.75, giving radii of 90 and 130 and alphas of 150 and
        // 50. The radius stays below 150, which keeps the rings inside the half side of 160.
        const qreal spread = std::fmod(i / qreal(kGuardShieldFrames) + ring * 0.5, 1.0);
        painter.setPen(QPen(QColor(0x7F, 0xD8, 0xFF, int(200 * (1.0 - spread))), 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(centre, centre), 70 + 80 * spread, 70 + 80 * spread);
    }
    // The origin moves to the centre only after the rings are drawn, so the growth scales the
    // shield and its tick but not the rings. The shield's points below are relative to that
    // centre.
    painter.translate(centre, centre);
    painter.scale(grown, grown);
    QPainterPath shield;
    shield.moveTo(0, -100);
    shield.cubicTo(40, -80, 70, -78, 84, -76);
    shield.cubicTo(84, 10, 50, 70, 0, 104);
    shield.cubicTo(-50, 70, -84, 10, -84, -76);
    shield.cubicTo(-70, -78, -40, -80, 0, -100);
    QLinearGradient steel(0, -100, 0, 104);
    steel.setColorAt(0, QColor(0x4F, 0xA8, 0xFF));
    steel.setColorAt(1, QColor(0x1B, 0x3C, 0xA8));
    painter.setPen(QPen(QColor(0xFF, 0xD8, 0x6A), 9));
    painter.setBrush(steel);
    painter.drawPath(shield);
    painter.setPen(QPen(QColor(0xFF, 0xF1, 0xC4), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({ QPointF(-34, 0), QPointF(-8, 28), QPointF(38, -30) }));
    painter.end();
    return image;
}

// A brothers group's arrival flag: a red and gold banner that unrolls from
// its middle, then shines, over four seconds of frames (the overlay shows
// it at half size around the group's "%1降临" line).
constexpr int kBroFlagFrames = 100;
constexpr int kBroFlagWidth = 480;
constexpr int kBroFlagHeight = 240;

QImage broFlagFrame(int i)
{
    QImage image(kBroFlagWidth, kBroFlagHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The width grows by 0.04 of the whole per frame from 0.15, so the banner is fully open from
    // frame 22 on.
    const qreal unrolled = qMin(1.0, 0.15 + i / 25.0);
    // The 20 pixels kept free on each side leave room for the rolls, which reach 12 pixels beyond
    // the banner's ends. Open, the banner is 440 wide and starts at 20.
    const qreal half = (kBroFlagWidth / 2 - 20) * unrolled;
    const QRectF banner(kBroFlagWidth / 2 - half, 70, 2 * half, 100);
    QRadialGradient glow(kBroFlagWidth / 2, kBroFlagHeight / 2, kBroFlagWidth / 2);
    glow.setColorAt(0, QColor(255, 220, 120, 90));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(kBroFlagWidth / 2, kBroFlagHeight / 2), kBroFlagWidth / 2, kBroFlagHeight / 2);
    QLinearGradient cloth(banner.topLeft(), banner.bottomLeft());
    cloth.setColorAt(0, QColor(0xD9, 0x2B, 0x2B));
    cloth.setColorAt(1, QColor(0x7A, 0x10, 0x10));
    painter.setBrush(cloth);
    painter.setPen(QPen(QColor(0xFF, 0xD8, 0x7A), 5));
    painter.drawRoundedRect(banner, 14, 14);
    // The light that sweeps across once the banner is open.
    if (unrolled >= 1.0) {
        // The light moves 14 pixels a frame over 440 + 120 = 560 pixels, so one sweep takes 40
        // frames. The extra 120 let it enter and leave outside the banner. In frames 22 to 24 the
        // product is negative and std::fmod keeps the sign, so the light just waits further left.
        const qreal x = banner.left() + std::fmod((i - 25) * 14.0, banner.width() + 120) - 60;
        QLinearGradient shine(x - 40, 0, x + 40, 0);
        shine.setColorAt(0, QColor(255, 255, 255, 0));
        shine.setColorAt(0.5, QColor(255, 255, 255, 110));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shine);
        // The inset of 4 keeps the light off the gold rim.
        painter.drawRoundedRect(banner.adjusted(4, 4, -4, -4), 12, 12);
    }
    // The rolls at both ends.
    painter.setPen(Qt::NoPen);
    // The rolls are drawn after the cloth and cover its ends. They take their place from the
    // banner's current edges, so they move apart as it unrolls.
    painter.setBrush(QColor(0xE8, 0xB0, 0x4A));
    painter.drawRoundedRect(QRectF(banner.left() - 12, 58, 22, 124), 10, 10);
    painter.drawRoundedRect(QRectF(banner.right() - 10, 58, 22, 124), 10, 10);
    painter.setBrush(QColor(0xFF, 0xF1, 0xC4));
    for (int k = 0; k < 6; ++k) {
        // Six sparks stand 60 degrees apart on an ellipse and move 9 degrees a frame, one turn in
        // 40 frames. Their radius steps through 3, 4 and 5 pixels, which makes them twinkle.
        const qreal angle = (i * 9 + k * 60) * M_PI / 180.0;
        const QPointF spark(kBroFlagWidth / 2 + std::cos(angle) * 215, kBroFlagHeight / 2 + std::sin(angle) * 100);
        painter.drawEllipse(spark, 3 + (i + k) % 3, 3 + (i + k) % 3);
    }
    painter.end();
    return image;
}

// The brothers summon card ("app_148xdt_01", shown at half size as the
// notice's 375 x 500 picture): a red card with a gold rim, a ring for the
// summoner's avatar, a plate under "遵命" and a glow that pulses as it loops.
constexpr int kSummonCardFrames = 12;
constexpr int kSummonCardWidth = 750;
constexpr int kSummonCardHeight = 1000;

QImage summonCardFrame(int i)
{
    QImage image(kSummonCardWidth, kSummonCardHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One sine period spans the 12 frames, so the last frame leads back to the first without a
    // jump. The pulse is 0.5 in frame 0, 1 in frame 3 and 0 in frame 9, which moves the glow's
    // alpha between 70 and 150.
    const qreal pulse = 0.5 + 0.5 * std::sin(i * 2 * M_PI / kSummonCardFrames);
    QRadialGradient glow(375, 250, 300);
    glow.setColorAt(0, QColor(255, 214, 120, int(70 + 80 * pulse)));
    glow.setColorAt(1, QColor(255, 214, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(375, 250), 300, 300);
    const QRectF card(60, 240, 630, 720);
    QLinearGradient cloth(card.topLeft(), card.bottomLeft());
    cloth.setColorAt(0, QColor(0xB8, 0x22, 0x22));
    cloth.setColorAt(1, QColor(0x5E, 0x0C, 0x0C));
    painter.setBrush(cloth);
    painter.setPen(QPen(QColor(0xF2, 0xC9, 0x6B), 8));
    painter.drawRoundedRect(card, 36, 36);
    painter.setPen(QPen(QColor(0xF2, 0xC9, 0x6B, 140), 3, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(22, 22, -22, -22), 24, 24);
    // The avatar's ring (the avatar sits at 160, 85, 55 x 55 of the notice).
    painter.setPen(QPen(QColor(0xFF, 0xE3, 0x9A), 10));
    painter.setBrush(QColor(0x6A, 0x1E, 0x14));
    // The card is drawn at twice the notice's size: (160 + 27.5) * 2 = 375 and (85 + 27.5) * 2 =
    // 225. The radius of 72 is larger than the avatar's half width of 55 at this scale, so the
    // ring stays visible around it.
    painter.drawEllipse(QPointF(375, 225), 72, 72);
    // The plate under "遵命" (113, 332, 150 x 42 of the notice).
    QLinearGradient gold(0, 664, 0, 748);
    gold.setColorAt(0, QColor(0xFF, 0xC8, 0x4A));
    gold.setColorAt(1, QColor(0xC7, 0x7A, 0x16));
    painter.setPen(QPen(QColor(0xFF, 0xF1, 0xC4), 4));
    painter.setBrush(gold);
    // These are the notice's numbers doubled, and the corner radius of half the height makes the
    // ends round. The gradient above runs over the same 664 to 748, so moving the plate means
    // changing both.
    painter.drawRoundedRect(QRectF(226, 664, 300, 84), 42, 42);
    painter.end();
    return image;
}

VDevHttpReply flashReply(const QByteArray& body, const QByteArray& type)
{
    VDevHttpReply reply;
    // An empty body means that the animation could not be made or the path was refused. The given
    // type is then ignored, which lets callers pass an empty one.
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
    // A path that is just the prefix also gives an empty name, and answer() refuses it like a
    // foreign path. None of the prefixes begins with another, so the order of the tests does not
    // matter.
    if (path.startsWith(QLatin1String(kTableFlashPrefix)))
        return path.mid(int(qstrlen(kTableFlashPrefix)));
    for (const char* prefix : kLogoFlashPrefixes) {
        if (path.startsWith(QLatin1String(prefix)))
            return path.mid(int(qstrlen(prefix)));
    }
    return QString();
}

} // namespace

QStringList VDevFlashRoutes::drawnAnimations()
{
    QStringList names;
    for (const char* name : kPkBoxAnimations)
        names << QLatin1String(name);
    // The flag is listed with "01" as one example, because frameAnimationZip accepts any name that
    // begins with "broflag".
    names << VDevAnnualBoxCommands::animationNames() << VDevCornerBoxes::animationNames()
          << VDevRedPacketCommands::animationNames() << VDevRainBoxCommands::animationNames()
          << VDevRocketBoxCommands::animationNames() << QLatin1String(kSummonCardAnimation)
          << QLatin1String(kBroFlagAnimation) + QStringLiteral("01");
    return names;
}

VDevModuleRows VDevFlashRoutes::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The lambda below keeps this pointer, so the server has to outlive the rows.
    VDevServer* s = &server;
    // The flash table's animations and every drawn one.
    rows.prefix(QStringLiteral("GET"), QLatin1String(kTableFlashPrefix), &VDevFlashRoutes::answer, [s] {
        // The table is read when the lambda is called and not when the row is registered. A drawn
        // name that the table also holds is listed twice.
        QStringList paths;
        for (const QString& url : s->dataTables().column(QStringLiteral("FlashConfig.json"), QStringLiteral("url")))
            paths << QStringLiteral("/res/") + url;
        for (const QString& name : drawnAnimations())
            paths << QLatin1String(kTableFlashPrefix) + name + QStringLiteral(".zip");
        return paths;
    });
    // The gift table's animations in their folders below it.
    // Each kind of answer: a zip named with and without ".zip", a movie, an animated picture.
    for (const char* prefix : kLogoFlashPrefixes) {
        // The prefix is captured by value because the loop variable is gone when the lambda runs;
        // the text it points to is static.
        rows.prefix(QStringLiteral("GET"), QLatin1String(prefix), &VDevFlashRoutes::answer, [prefix] {
            const QString base = QLatin1String(prefix);
            return QStringList { base + QStringLiteral("djsdjs1"), base + QStringLiteral("ptjz11.zip"),
                                 base + QStringLiteral("effect.mp4"), base + QStringLiteral("effect.webp") };
        });
    }
    return rows;
}

// The first matching test wins, and the drawing functions take the frame number from 0. A name
// that no test knows still gets a zip with the walking disc, so an unknown animation is not a 404
// as long as its name is plain.
QByteArray VDevFlashRoutes::frameAnimationZip(const QString& name)
{
    if (name.startsWith(QLatin1String("yypk")) && name.endsWith(QLatin1String("bx"))) {
        const QColor colour = pkBoxColour(name);
        return framesZip(name, kFrames, [colour](int n) { return pkBoxFrame(colour, n - 1); });
    }
    if (VDevAnnualBoxCommands::isAnnualBoxAnimation(name))
        return framesZip(name, VDevAnnualBoxCommands::kAnimationFrames,
                         [name](int n) { return VDevAnnualBoxCommands::annualBoxFrame(name, n - 1); });
    if (VDevCornerBoxes::isClockAnimation(name))
        return framesZip(name, VDevCornerBoxes::kClockFrames,
                         [name](int n) { return VDevCornerBoxes::clockFrame(name, n - 1); });
    if (VDevRedPacketCommands::isEnvelopeAnimation(name))
        return framesZip(name, VDevRedPacketCommands::kAnimationFrames,
                         [name](int n) { return VDevRedPacketCommands::envelopeFrame(name, n - 1); });
    if (VDevRainBoxCommands::isRainBoxAnimation(name))
        return framesZip(name, VDevRainBoxCommands::kAnimationFrames,
                         [](int n) { return VDevRainBoxCommands::rainBoxFrame(n - 1); });
    if (VDevRocketBoxCommands::isRocketBoxAnimation(name))
        return framesZip(name, VDevRocketBoxCommands::kAnimationFrames,
                         [](int n) { return VDevRocketBoxCommands::rocketBoxFrame(n - 1); });
    if (name == QLatin1String(kSummonCardAnimation))
        return framesZip(name, kSummonCardFrames, [](int n) { return summonCardFrame(n - 1); });
    if (name == QLatin1String(kGuardShieldAnimation))
        return framesZip(name, kGuardShieldFrames, [](int n) { return guardShieldFrame(n - 1); });
    // Matched by its beginning, unlike the two exact names above, so that numbered flags such as
    // "broflag01" share one drawing.
    if (name.startsWith(QLatin1String(kBroFlagAnimation)))
        return framesZip(name, kBroFlagFrames, [](int n) { return broFlagFrame(n - 1); });
    return framesZip(name, kFrames, [](int n) { return frameImage(n - 1); });
}

QByteArray VDevFlashRoutes::framesZip(const QString& name, int frames, const std::function<QImage(int n)>& frame)
{
    // answer() checks the name before it cuts ".zip", so the check is needed again here: a request
    // for just ".zip" passes there, arrives empty and is refused. It also keeps "%" out of the
    // name, which the chained arg() calls below would otherwise take for a place marker.
    if (!isPlainFlashName(name))
        return QByteArray();
    // The folder and its archive are removed when dir goes out of scope, so the bytes must be read
    // before the return.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("animation.zip"));
    VZipWriter zip;
    bool ok = dir.isValid() && zip.create(path);
    // The loop stops at the first entry that fails, and no partial archive is returned. For
    // "yypkysbx" the first entry is "yypkysbx/yypkysbx_1.png".
    for (int n = 1; ok && n <= frames; ++n)
        ok = zip.addEntry(QStringLiteral("%1/%1_%2.png").arg(name).arg(n), VDevPictures::pngBytes(frame(n)));
    // The archive is closed before it is read back, and a failed close counts as a failure of the
    // whole zip.
    if (!ok || !zip.close())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

VDevHttpReply VDevFlashRoutes::answer(const VDevHttpRequest& request)
{
    QString name = nameAfterPrefix(request.path);
    // This refuses an empty name and one with a further folder in it, before anything is drawn.
    if (!isPlainFlashName(name))
        return flashReply(QByteArray(), QByteArray());
    const bool tableRoute = request.path.startsWith(QLatin1String(kTableFlashPrefix));
    // Movies and animated pictures exist only below the logo prefixes, and their content does not
    // depend on the name. Below the table prefix, "effect.mp4" falls through to the 404 for names
    // without ".zip".
    if (name.endsWith(QLatin1String(".mp4")) && !tableRoute)
        return flashReply(VDevEffectMovies::mp4(kFrames * 2, kSide, kSide), "video/mp4");
    if (name.endsWith(QLatin1String(".webp")) && !tableRoute)
        return flashReply(VDevEffectMovies::webp(kFrames * 2, kSide, kSide), "image/webp");
    // The logo prefixes take a zip's name with or without its ending: "djsdjs1" and "djsdjs1.zip"
    // give the same archive. The table prefix insists on ".zip". The ending is cut because the
    // entries inside are named after the bare animation.
    if (name.endsWith(QLatin1String(".zip")))
        name.chop(4);
    else if (tableRoute)
        return flashReply(QByteArray(), QByteArray());
    return flashReply(frameAnimationZip(name), "application/zip");
}
