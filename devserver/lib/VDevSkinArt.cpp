#include "VDevSkinArt.h"

#include "VDevPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace VDevSkinArt {

namespace {
const QColor kCrimson(142, 27, 43, 235);
const QColor kGold(232, 195, 106);
const QColor kDeepGold(168, 122, 40);
const QColor kGem(214, 40, 57);

// A five-petalled gold flower with a red heart.
void drawFlower(QPainter& painter, const QPointF& centre, qreal radius)
{
    painter.save();
    painter.translate(centre);
    painter.setPen(QPen(kDeepGold, 1.2));
    for (int i = 0; i < 5; ++i) {
        painter.save();
        painter.rotate(i * 72.0 - 90.0);
        QRadialGradient petal(QPointF(radius * 0.55, 0), radius * 0.5);
        petal.setColorAt(0, kGold.lighter(120));
        petal.setColorAt(1, kGold);
        painter.setBrush(petal);
        painter.drawEllipse(QPointF(radius * 0.55, 0), radius * 0.45, radius * 0.3);
        painter.restore();
    }
    QRadialGradient heart(QPointF(-radius * 0.1, -radius * 0.1), radius * 0.35);
    heart.setColorAt(0, kGem.lighter(160));
    heart.setColorAt(1, kGem.darker(130));
    painter.setBrush(heart);
    painter.drawEllipse(QPointF(0, 0), radius * 0.3, radius * 0.3);
    painter.restore();
}
} // namespace

QImage frame()
{
    QImage image(kFrameSide, kFrameSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(0.5, 0.5, kFrameSide - 1.0, kFrameSide - 1.0);
    const QRectF window(kBandLeft, kBandTop, kFrameSide - kBandLeft - kBandRight, kFrameSide - kBandTop - kBandBottom);

    // The band: one colour along each side, so that stretching the edges
    // keeps it whole.
    QPainterPath band;
    band.addRoundedRect(outer, 14, 14);
    band.addRect(window);
    band.setFillRule(Qt::OddEvenFill);
    painter.setClipPath(band);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCrimson);
    painter.drawPath(band);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kDeepGold, 2));
    painter.drawRoundedRect(outer.adjusted(1, 1, -1, -1), 13, 13);
    painter.setPen(QPen(kGold, 1.5));
    painter.drawRoundedRect(outer.adjusted(5, 5, -5, -5), 10, 10);
    painter.setPen(QPen(kGold, 2));
    painter.drawRect(window.adjusted(-1, -1, 1, 1));

    // A flower in each corner of the band.
    const qreal radius = 15;
    drawFlower(painter, QPointF(kBandLeft / 2.0 + 2, kBandTop / 2.0 + 2), radius);
    drawFlower(painter, QPointF(kFrameSide - kBandRight / 2.0 - 2, kBandTop / 2.0 + 2), radius);
    drawFlower(painter, QPointF(kBandLeft / 2.0, kFrameSide - kBandLeft / 2.0), radius);
    drawFlower(painter, QPointF(kFrameSide - kBandRight / 2.0, kFrameSide - kBandRight / 2.0), radius);
    painter.end();
    return image;
}

QImage topOrnament()
{
    QImage image(kOrnamentWidth, kOrnamentHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal mid = kOrnamentWidth / 2.0;
    // A ribbon across, with swallow-tailed ends.
    QPainterPath ribbon;
    ribbon.moveTo(8, 14);
    ribbon.lineTo(kOrnamentWidth - 8, 14);
    ribbon.lineTo(kOrnamentWidth - 20, 24);
    ribbon.lineTo(kOrnamentWidth - 8, 34);
    ribbon.lineTo(8, 34);
    ribbon.lineTo(20, 24);
    ribbon.closeSubpath();
    QLinearGradient cloth(0, 14, 0, 34);
    cloth.setColorAt(0, kCrimson.lighter(130));
    cloth.setColorAt(1, kCrimson.darker(120));
    painter.setPen(QPen(kGold, 1.5));
    painter.setBrush(cloth);
    painter.drawPath(ribbon);
    // The medallion in the middle.
    QRadialGradient medal(QPointF(mid - 6, 20), 26);
    medal.setColorAt(0, kGold.lighter(130));
    medal.setColorAt(1, kDeepGold);
    painter.setPen(QPen(kDeepGold.darker(130), 2));
    painter.setBrush(medal);
    painter.drawEllipse(QPointF(mid, 26), 24, 24);
    drawFlower(painter, QPointF(mid, 26), 17);
    painter.end();
    return image;
}

QByteArray png(const QString& fileName)
{
    return VDevPictures::pngBytes(fileName.startsWith(QLatin1String("skin_overlay")) ? topOrnament() : frame());
}

} // namespace VDevSkinArt
