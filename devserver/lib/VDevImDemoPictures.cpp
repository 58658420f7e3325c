/*
 * Paints small landscapes in code and returns them as PNG bytes. A name picks a PhotoLook of
 * colours and two switches, and photo() paints from back to front: sky, sun, far hills, then near
 * hills or towers, then water. The order matters, since each layer covers part of the one before.
 * Nothing is random, so a name gives the same picture each time.
 */
#include "VDevImDemoPictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
struct PhotoLook
{
    QColor skyTop;
    QColor skyBottom;
    QColor sun;
    QColor farHills;
    QColor nearHills;
    bool water = false;
    bool towers = false;
};

PhotoLook lookOf(const QString& name)
{
    if (name == QLatin1String("lake"))
        return { QColor(0x6f, 0xb6, 0xf0),
                 QColor(0xd8, 0xee, 0xfb),
                 QColor(0xff, 0xfb, 0xe6),
                 QColor(0x7c, 0x9c, 0xb8),
                 QColor(0x3f, 0x7a, 0x4c),
                 true,
                 false };
    if (name == QLatin1String("city"))
        return { QColor(0x1d, 0x24, 0x4d),
                 QColor(0xb0, 0x5c, 0x8a),
                 QColor(0xff, 0xe0, 0x9a),
                 QColor(0x3a, 0x34, 0x5e),
                 QColor(0x21, 0x1f, 0x38),
                 false,
                 true };
    return { QColor(0xf6, 0x8b, 0x4f),
             QColor(0xfd, 0xd8, 0x8c),
             QColor(0xff, 0xf4, 0xc2),
             QColor(0xc0, 0x6c, 0x5a),
             QColor(0x6a, 0x3b, 0x4a),
             false,
             false };
}

// Builds a closed shape of six curved hills, high and low in turn; the phase decides which comes
// first. The peak is a control point, so the curve rises only half as far: with base 198 and
// amplitude 60 the control points lie at 138 and 178, and the hill tops at 168 and 188.
QPainterPath hillsPath(int width, int height, int base, int amplitude, int phase)
{
    QPainterPath path(QPointF(0, height));
    path.lineTo(0, base);
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        const qreal x0 = width * i / qreal(steps);
        const qreal x1 = width * (i + 1) / qreal(steps);
        const qreal peak = ((i + phase) % 2 == 0) ? base - amplitude : base - amplitude / 3;
        path.quadTo((x0 + x1) / 2, peak, x1, base);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

void drawTowers(QPainter& p, const PhotoLook& look, int width, int height)
{
    const int widths[] = { 46, 30, 58, 38, 50, 34, 44, 60, 36, 42 };
    const int heights[] = { 120, 90, 160, 110, 140, 80, 130, 170, 100, 120 };
    int x = 0;
    // The ten widths add up to 438, so at 480 pixels an eleventh tower reuses the first size and
    // the loop ends at x = 484.
    for (int i = 0; x < width; ++i) {
        const int w = widths[i % 10];
        const int h = heights[i % 10];
        const QRect block(x, height - h, w - 4, h);
        p.fillRect(block, look.nearHills);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xd8, 0x70, 200));
        for (int wy = block.top() + 10; wy < block.bottom() - 8; wy += 16) {
            for (int wx = block.left() + 6; wx < block.right() - 6; wx += 12) {
                // One window in three stays dark. Stepping right by 12 or down by 16 raises the
                // sum by one, so the dark ones shift from row to row.
                if ((wx / 12 + wy / 16 + i) % 3 != 0)
                    p.drawRect(wx, wy, 5, 7);
            }
        }
        x += w;
    }
}
} // namespace

QByteArray VDevImDemoPictures::photo(const QString& name)
{
    const PhotoLook look = lookOf(name);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, look.skyTop);
    sky.setColorAt(0.75, look.skyBottom);
    p.fillRect(image.rect(), sky);
    QRadialGradient glow(QPointF(kWidth * 0.68, kHeight * 0.42), 70);
    glow.setColorAt(0, look.sun);
    glow.setColorAt(0.45, look.sun);
    // The edge keeps the sun's colour with alpha 0, so the glow fades out without a tint of
    // another colour.
    glow.setColorAt(1, QColor(look.sun.red(), look.sun.green(), look.sun.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(kWidth * 0.68, kHeight * 0.42), 70, 70);
    p.setBrush(look.farHills);
    p.drawPath(hillsPath(kWidth, kHeight, kHeight * 62 / 100, 60, 0));
    if (look.towers) {
        drawTowers(p, look, kWidth, kHeight);
    } else {
        p.setBrush(look.nearHills);
        p.drawPath(hillsPath(kWidth, kHeight, kHeight * 78 / 100, 40, 1));
    }
    if (look.water) {
        QLinearGradient water(0, kHeight * 0.8, 0, kHeight);
        water.setColorAt(0, QColor(0x5a, 0x9f, 0xd6));
        water.setColorAt(1, QColor(0x2d, 0x64, 0xa0));
        // Starts at y = 262 and covers the foot of the near hills; the part of the rectangle below
        // the image is clipped.
        p.fillRect(QRect(0, kHeight * 82 / 100, kWidth, kHeight), water);
        p.setPen(QPen(QColor(255, 255, 255, 120), 2));
        // The glints narrow downwards: the first runs from x = 264 to 384, the fifth from 296 to
        // 352.
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(kWidth * 0.55 + i * 8, kHeight * 0.86 + i * 7),
                       QPointF(kWidth * 0.8 - i * 8, kHeight * 0.86 + i * 7));
    }
    // Painting has to end before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
