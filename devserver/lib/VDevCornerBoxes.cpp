/*
 * Paints single frames of two looping countdown ribbons with QPainter. clockFrame picks the ribbon
 * by name, then paints from back to front on a transparent image: the ribbon with its moving
 * light, the dark digit cells, and last the small icons. Frames depend only on the name and the
 * frame number; nothing is kept between calls, so they can be made in any order.
 */
#include "VDevCornerBoxes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

// The digit labels' left edges in each box (10 px wide, at y 12).
const int kLoveDigitX[] = { 31, 51, 71 };
const int kCountDownDigitX[] = { 37, 57, 78, 98 };

void drawRibbon(QPainter& painter, const QSize& size, const QColor& from, const QColor& to, int i)
{
    QLinearGradient cloth(0, 0, size.width(), 0);
    cloth.setColorAt(0, from);
    cloth.setColorAt(1, to);
    painter.setPen(QPen(QColor(0xFF, 0xE1, 0x8A), 1.5));
    painter.setBrush(cloth);
    painter.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 17, 17);
    // A light that sweeps across the ribbon.
    const qreal x = std::fmod(i * size.width() / 4.0, size.width() + 40.0) - 20;
    // x starts 20 px left of the ribbon and wraps at width + 40. At width 110, frame 0 gives -20,
    // frame 5 gives 117.5, and frame 6 wraps to -5.
    QLinearGradient shine(x - 16, 0, x + 16, 0);
    // A linear gradient extends its end colours past its stops, so both ends are fully
    // transparent; otherwise the light would tint the whole ribbon.
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 16, 16);
}

// N comes from the array, so one function serves three or four digits. A cell leaves 2 px on both
// sides of its digit: the digit at 31 to 41 gets a cell from 29 to 43.
template <std::size_t N> void drawDigitCells(QPainter& painter, const int (&xs)[N])
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    for (int x : xs)
        painter.drawRoundedRect(QRectF(x - 2, 10, 14, 18), 3, 3);
}

// Two mirrored curves run from the bottom tip to the notch and back. y grows downwards, so the tip
// is at +0.45 of side.
void drawHeart(QPainter& painter, const QPointF& centre, qreal side)
{
    QPainterPath heart;
    heart.moveTo(centre.x(), centre.y() + side * 0.45);
    heart.cubicTo(centre.x() - side * 0.9, centre.y() - side * 0.1, centre.x() - side * 0.35, centre.y() - side * 0.75,
                  centre.x(), centre.y() - side * 0.25);
    heart.cubicTo(centre.x() + side * 0.35, centre.y() - side * 0.75, centre.x() + side * 0.9, centre.y() - side * 0.1,
                  centre.x(), centre.y() + side * 0.45);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0xFF, 0x3D, 0x7F));
    painter.drawPath(heart);
}

void drawClock(QPainter& painter, const QPointF& centre, int i)
{
    painter.setPen(QPen(QColor(0xFF, 0xE1, 0x8A), 2));
    painter.setBrush(QColor(0x2A, 0x1A, 0x5E));
    painter.drawEllipse(centre, 12, 12);
    // Frame 0 points up and a step is 45 degrees: frame 2 gives sin 1 and cos 0, so the long hand
    // points right. The short hand stays still.
    const qreal angle = i * 2 * M_PI / VDevCornerBoxes::kClockFrames;
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(std::sin(angle) * 9, -std::cos(angle) * 9));
    painter.drawLine(centre, centre + QPointF(0, -5));
}

} // namespace

QStringList VDevCornerBoxes::animationNames()
{
    return { QLatin1String(kLoveClock), QLatin1String(kCountDownClock) };
}

bool VDevCornerBoxes::isClockAnimation(const QString& name)
{
    return animationNames().contains(name);
}

QImage VDevCornerBoxes::clockFrame(const QString& name, int i)
{
    // A name other than kLoveClock gets the countdown ribbon, so a caller that must refuse unknown
    // names asks isClockAnimation first.
    const bool love = name == QLatin1String(kLoveClock);
    const QSize size = love ? QSize(110, 36) : QSize(138, 36);
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (love) {
        drawRibbon(painter, size, QColor(0xE8, 0x3E, 0x8C), QColor(0xA0, 0x1E, 0x6A), i);
        drawDigitCells(painter, kLoveDigitX);
        // The heart's side swings between 11 and 15: 13 at frame 0, 15 at frame 2, 11 at frame 6.
        drawHeart(painter, QPointF(15, 19), 13 + 2 * std::sin(i * 2 * M_PI / kClockFrames));
        // drawHeart leaves its own pen and brush on the painter, so both are set again for the
        // dot.
        painter.setBrush(QColor(0xFF, 0xE1, 0x8A));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(95, 18), 3, 3);
    } else {
        drawRibbon(painter, size, QColor(0x6C, 0x3B, 0xE0), QColor(0x3A, 0x1F, 0x8E), i);
        drawDigitCells(painter, kCountDownDigitX);
        drawClock(painter, QPointF(19, 18), i);
        // A small hourglass after the digits (no text: the program has no fonts).
        const QPolygonF glass(QVector<QPointF> { QPointF(117, 10), QPointF(129, 10), QPointF(123, 18), QPointF(129, 26),
                                                 QPointF(117, 26), QPointF(123, 18) });
        painter.setPen(QPen(QColor(0xFF, 0xE1, 0x8A), 1.5));
        painter.setBrush(QColor(0xFF, 0xE1, 0x8A, 90));
        painter.drawPolygon(glass);
    }
    painter.end();
    return image;
}
