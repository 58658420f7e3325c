/*
 * Keeps a total and a remaining time and paints the elapsed share as an arc over the label's own
 * content.
 */
#include "VArcLabel.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

VArcLabel::VArcLabel(QWidget* parent)
    : QLabel(parent)
{
}

void VArcLabel::setTotal(int total)
{
    m_total = total;
}

void VArcLabel::setProgress(qint64 remaining, const QRect& rect)
{
    m_remaining = remaining;
    m_arcRect = rect;
    update();
}

// A full circle is 360 * 16 = 5760. Total 10 and remaining 4 give 0.6 elapsed and -3456, or 216
// degrees clockwise. A remaining time above the total counts as nothing elapsed.
int VArcLabel::spanAngle() const
{
    if (m_total <= 0 || m_remaining <= 0)
        return 0;
    const qint64 shown = std::min<qint64>(m_remaining, m_total);
    const double elapsed = double(m_total - shown) / double(m_total);
    return -int(std::floor(elapsed * 5760.0 + 0.5));
}

void VArcLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (m_total <= 0 || m_remaining <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 245, 23), 2, Qt::SolidLine));
    painter.drawArc(m_arcRect, 90 * 16, spanAngle());
}
