#pragma once

#include <QColor>

class QPixmap;
class QRect;
class QSize;

// The picture scaled to cover rect's size (centre cut; rect's position is not
// used) with corners of `radius`: 0 = square, radius >= the shorter side / 2 =
// disc (ellipse). With rim and rimWidth > 0 an outline of that width and colour
// is drawn along the inside of the shape. Null for a null picture or empty rect.
QPixmap generatePixmap(const QPixmap& source, const QRect& rect, int radius, bool rim = false, int rimWidth = 0,
                       const QColor& rimColor = Qt::white);

// The picture scaled to cover `size` with only the two top corners rounded.
QPixmap generatePixmapTop(const QPixmap& source, const QSize& size, int radius);
