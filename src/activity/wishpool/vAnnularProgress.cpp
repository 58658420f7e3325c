/*
 * Paints a ring progress whose sizes are worked out from the widget's current size and three
 * factors at each paint. The setters store values; setValue and setText also schedule a repaint.
 * paintEvent draws the outer disc, the inner disc, the optional track, the value arc and the text
 * in that order, each over the ones before. Track and arc share one pen, whose brush is swapped
 * during the paint.
 */
#include "vAnnularProgress.h"

#include <QPainter>

#include <algorithm>

namespace {
// Qt counts arc angles in sixteenths of a degree, counter-clockwise from 3 o'clock: 90 * 16 = 1440
// is the top, and -360 * 16 = -5760 is one clockwise turn.
constexpr int kTwelveOClock = 1440;
constexpr int kFullTurn = -5760;

double ringRadius(const QSize& size)
{
    return std::min(size.width(), size.height()) * 0.5;
}
} // namespace

vAnnularProgress::vAnnularProgress(QWidget* parent)
    : QWidget(parent)
    , m_arcPen(QBrush(QColor(0x00, 0x8C, 0xFE)), 1.0, Qt::SolidLine, Qt::FlatCap)
{
}

void vAnnularProgress::setValue(double percent)
{
    m_value = percent;
    update();
}

// Schedules no repaint, so new factors show at the next one, for example after setValue.
void vAnnularProgress::setFactors(double widthFactor, double outerFactor, double innerFactor)
{
    m_widthFactor = widthFactor;
    m_outerFactor = outerFactor;
    m_innerFactor = innerFactor;
}

void vAnnularProgress::setGradient(const QConicalGradient& gradient, bool use)
{
    m_gradient = gradient;
    m_useGradient = use;
}

void vAnnularProgress::setText(const QString& text)
{
    m_text = text;
    update();
}

void vAnnularProgress::setTextStyle(const QColor& colour, const QFont& font)
{
    m_textColour = colour;
    m_font = font;
}

void vAnnularProgress::setCircleBrushes(const QBrush& outer, const QBrush& inner)
{
    m_outerBrush = outer;
    m_innerBrush = inner;
}

void vAnnularProgress::setCirclePens(const QPen& outer, const QPen& inner)
{
    m_outerPen = outer;
    m_innerPen = inner;
}

void vAnnularProgress::setArcBrush(const QBrush& brush)
{
    m_arcPen.setCapStyle(Qt::FlatCap);
    m_arcPen.setBrush(brush);
}

void vAnnularProgress::setDashAndTrack(const QVector<qreal>& dashes, const QBrush& track)
{
    // Dash lengths count in pen widths, so the pattern grows with the ring. It applies to the
    // track as well as to the arc.
    m_arcPen.setDashPattern(dashes);
    m_trackBrush = track;
}

// A pen paints evenly to both sides of its path, so the path runs midway between the discs' edges.
// For 100 x 60 with the default factors the radius is 30, the discs 24 and 18 and the path 21,
// which gives the square (29, 9, 42, 42).
QRectF vAnnularProgress::arcRect(const QSize& size) const
{
    const double radius = ringRadius(size);
    const double outer = m_outerFactor * radius;
    const double inner = m_innerFactor * radius;
    const double arc = inner + (outer - inner) * 0.5;
    const QPointF centre(size.width() * 0.5, size.height() * 0.5);
    return QRectF(centre.x() - arc, centre.y() - arc, 2 * arc, 2 * arc);
}

// A width factor of 1 fills the ring exactly: in the 100 x 60 case the pen is 24 - 18 = 6 wide and
// covers 18 to 24. A smaller factor leaves a gap on both sides.
double vAnnularProgress::arcWidth(const QSize& size) const
{
    const double radius = ringRadius(size);
    return m_widthFactor * (m_outerFactor * radius - m_innerFactor * radius);
}

void vAnnularProgress::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    m_centre = QPointF(width() * 0.5, height() * 0.5);
    m_radius = ringRadius(size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double outer = m_outerFactor * m_radius;
    const double inner = m_innerFactor * m_radius;
    const QRectF arc = arcRect(size());
    painter.setPen(m_outerPen);
    painter.setBrush(m_outerBrush);
    painter.drawEllipse(m_centre, outer, outer);
    painter.setPen(m_innerPen);
    painter.setBrush(m_innerBrush);
    painter.drawEllipse(m_centre, inner, inner);
    painter.setBrush(Qt::NoBrush);
    m_arcPen.setWidthF(arcWidth(size()));
    if (m_track) {
        // The arc's own brush is kept and put back, or the value arc would be drawn in the track's
        // brush when no gradient is used.
        const QBrush former = m_arcPen.brush();
        m_arcPen.setBrush(m_trackBrush);
        painter.setPen(m_arcPen);
        painter.drawArc(arc, kTwelveOClock, kFullTurn);
        m_arcPen.setBrush(former);
    }
    if (m_useGradient) {
        // The centre is in widget coordinates, so it has to be set again after each resize. The
        // gradient then replaces the brush given to setArcBrush.
        m_gradient.setCenter(m_centre);
        m_arcPen.setBrush(QBrush(m_gradient));
    }
    painter.setPen(m_arcPen);
    // A value of 25 gives 25 * -57.6 = -1440, a quarter turn clockwise from the top.
    painter.drawArc(arc, kTwelveOClock, arcSpan());
    painter.setPen(m_textColour);
    painter.setFont(m_font);
    painter.drawText(arc, Qt::AlignCenter, m_text);
}
