/*
 * Chooses by substrings of the path which prize pictures exist and paints them on demand, so the
 * same file name gives the same picture in whichever folder it is asked for.
 */
#include "VDevAwardPictures.h"

#include "VDevPictures.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kAwardSide = 96;

// Hashes only the file name, so the folder does not affect the colour. The first MD5 byte is
// scaled to a hue of 0 to 358, for example 128 gives 180. The uchar cast keeps bytes above 127
// from turning into negative hues.
QColor awardHue(const QString& path)
{
    const QByteArray hash
        = QCryptographicHash::hash(path.section(QLatin1Char('/'), -1).toUtf8(), QCryptographicHash::Md5);
    return QColor::fromHsv(uchar(hash.at(0)) * 360 / 256, 170, 235);
}

} // namespace

bool VDevAwardPictures::covers(const QString& path)
{
    if (!path.startsWith(QLatin1String("/res/")))
        return false;
    return path.contains(QLatin1String("/activity/award/")) || path.contains(QLatin1String("/miaomiaowu/award/"))
        || path.contains(QLatin1String("/activity/logo/")) || path.contains(QLatin1String("/activity/firstrecharge/"));
}

// covers() is true for this path as well, so a caller that wants the 404 has to ask here too.
bool VDevAwardPictures::isMissing(const QString& path)
{
    return path.startsWith(QLatin1String("/res/")) && path.contains(QLatin1String("/activity/firstrecharge/"))
        && path.section(QLatin1Char('/'), -1) == QLatin1String(kMissingAward) + QLatin1String(".png");
}

QByteArray VDevAwardPictures::png(const QString& path)
{
    QImage image(kAwardSide, kAwardSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor hue = awardHue(path);
    QRadialGradient plate(QPointF(48, 40), 52);
    plate.setColorAt(0, QColor(255, 246, 214));
    plate.setColorAt(1, QColor(255, 196, 92));
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate);
    painter.drawEllipse(QRectF(2, 2, 92, 92));
    // The box, its lid and the ribbon.
    painter.setBrush(hue);
    painter.drawRoundedRect(QRectF(24, 44, 48, 34), 4, 4);
    painter.setBrush(hue.lighter(125));
    painter.drawRoundedRect(QRectF(19, 34, 58, 13), 4, 4);
    painter.setBrush(QColor(255, 226, 90));
    painter.drawRect(QRectF(44, 34, 8, 44));
    QPainterPath bow;
    // Two closed loops, left and right, that both start and end at the knot (48, 34).
    bow.moveTo(48, 34);
    bow.cubicTo(30, 14, 22, 32, 48, 34);
    bow.moveTo(48, 34);
    bow.cubicTo(66, 14, 74, 32, 48, 34);
    painter.setPen(QPen(QColor(230, 170, 40), 3));
    painter.setBrush(QColor(255, 226, 90));
    painter.drawPath(bow);
    // Painting has to be finished before the image is encoded.
    painter.end();
    return VDevPictures::pngBytes(image);
}
