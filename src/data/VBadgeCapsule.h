#pragma once

#include <QPainterPath>
#include <QRectF>

// The capsule outline of the painted badges: quarter circles of radius 7 in
// the corners, from the right side 7 above the bottom, upwards and then
// counter-clockwise.
namespace VBadgeCapsule {
inline QPainterPath path(const QRectF& rect)
{
    const qreal d = 14;
    QPainterPath path;
    path.moveTo(rect.right(), rect.bottom() - d / 2);
    path.lineTo(rect.right(), rect.top() + d / 2);
    path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 0, 90);
    path.lineTo(rect.left() + d / 2, rect.top());
    path.arcTo(QRectF(rect.left(), rect.top(), d, d), 90, 90);
    path.lineTo(rect.left(), rect.bottom() - d / 2);
    path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 180, 90);
    path.lineTo(rect.right() - d / 2, rect.bottom());
    path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 270, 90);
    path.closeSubpath();
    return path;
}
} // namespace VBadgeCapsule
