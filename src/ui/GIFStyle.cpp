/*
 * Paints a white rounded plate, then the pixmap stretched over the plate's inset area whatever the
 * alignment; a new radius or width shows only at the next repaint, which the caller requests.
 */
#include "GIFStyle.h"

#include <QPainter>
#include <QPainterPath>

void GIFStyle::setRadius(int radius)
{
    if (radius >= 0)
        m_radius = radius;
}

void GIFStyle::setFrameWidth(int frameWidth)
{
    if (frameWidth >= 0)
        m_frameWidth = frameWidth;
}

void GIFStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int, const QPixmap& pixmap) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect), m_radius, m_radius);
    painter->setPen(Qt::transparent);
    painter->fillPath(outer, Qt::white);

    // With edges at 0 and 99 and a frame width of 4, inner spans 4 to 95, 92 pixels.
    const QRect inner(QPoint(rect.left() + m_frameWidth, rect.top() + m_frameWidth),
                      QPoint(rect.right() - m_frameWidth, rect.bottom() - m_frameWidth));
    QPainterPath clip;
    clip.addRoundedRect(QRectF(inner), m_radius, m_radius);
    painter->setClipPath(clip);
    painter->drawPixmap(inner, pixmap);
    // Also drops the clip, so later drawing with this painter is not cut.
    painter->restore();
}
