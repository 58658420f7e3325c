/*
 * Paints a grey capsule and over it a gradient fill whose outline depends on how far it reaches.
 */
#include "vProgressBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

vProgressBar::vProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
}

// Three cases keep the fill inside the capsule: a slice of the left end circle, a body with a flat
// right edge, and near the end a body with a rounded right edge.
QPainterPath vProgressBar::fillShape(double fill, int radius) const
{
    QPainterPath shape;
    const double h = height();
    if (fill <= radius) {
        // The part of the left end circle left of x = fill.
        const int degrees = static_cast<int>(qRadiansToDegrees(qAcos((radius - fill) / radius)));
        const QRectF circle(0, 0, 2.0 * radius, 2.0 * radius);
        // With radius 10 and fill 5 the angle is 60 degrees, so the arc runs from 120 to 240 and
        // the closing chord stands at x = 5.
        shape.arcMoveTo(circle, 180 - degrees);
        shape.arcTo(circle, 180 - degrees, 2 * degrees);
        shape.closeSubpath();
    } else if (fill <= width() - radius) {
        shape.addRoundedRect(QRectF(0, 0, fill, h), radius, radius);
        QPainterPath square;
        // Covers the rounded right corners to make the edge flat.
        square.addRect(QRectF(fill - radius, 0, radius, h));
        shape = shape.united(square);
    } else {
        shape.addRoundedRect(QRectF(0, 0, fill, h), radius, radius);
    }
    return shape;
}

void vProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const int radius = height() / 2;
    painter.setBrush(QColor(73, 73, 75));
    painter.drawRoundedRect(rect(), radius, radius);

    // Avoids dividing by zero here and in fillShape.
    if (maximum() <= 0 || radius <= 0)
        return;
    // Value 30 of 120 on a width of 200 fills 50 pixels; the minimum plays no part.
    const double fill = static_cast<double>(value()) / maximum() * width();
    if (fill <= 0)
        return;

    QLinearGradient gradient(0, 0, fill, 0);
    gradient.setColorAt(0, QColor(43, 74, 255));
    gradient.setColorAt(1, QColor(255, 66, 213));
    painter.setBrush(gradient);
    painter.drawPath(fillShape(fill, radius));
}
