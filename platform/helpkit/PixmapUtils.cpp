/*
 * Cuts pictures to a square-cornered, rounded or elliptic shape. Both public functions first use
 * coverScaled to get a picture of exactly the wanted size, then fillShape paints it through a path
 * on a transparent pixmap. generatePixmap can add an outline on top with drawRim, which builds its
 * path with the same shapePath as the fill.
 */
#include "PixmapUtils.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {
QPixmap coverScaled(const QPixmap& source, const QSize& size)
{
    // Expanding makes the scaled picture at least as large as size on both sides. A 200x100 source
    // for 50x50 becomes 100x50, and the cut starts at x = 25.
    const QPixmap scaled = source.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const int x = (scaled.width() - size.width()) / 2;
    const int y = (scaled.height() - size.height()) / 2;
    return scaled.copy(x, y, size.width(), size.height());
}

QPainterPath shapePath(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal shorter = std::min(rect.width(), rect.height());
    // Rounding half the side down lets a whole-number radius reach the disc on odd sizes: for a
    // side of 25, radius 12 is enough.
    if (radius <= 0)
        path.addRect(rect);
    else if (radius >= std::floor(shorter / 2))
        path.addEllipse(rect);
    else
        path.addRoundedRect(rect, radius, radius);
    return path;
}

QPixmap fillShape(const QPixmap& content, const QPainterPath& path, const QSize& size)
{
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The picture is the brush, not a clipped image, so antialiasing also smooths the edge. The
    // texture starts at the origin, so content must have the size of out.
    painter.setBrush(QBrush(content));
    painter.drawPath(path);
    return out;
}

void drawRim(QPixmap& target, int radius, int rimWidth, const QColor& rimColor)
{
    const qreal half = rimWidth / 2.0;
    // A pen paints half its width on each side of the path; moving the path inwards by that half
    // keeps the whole rim inside the picture.
    const QRectF inner = QRectF(QPointF(0, 0), QSizeF(target.size())).adjusted(half, half, -half, -half);
    const qreal shorter = std::min(target.width(), target.height());
    // Keep the same kind of shape as the fill: a disc stays a disc.
    const qreal innerRadius = radius >= std::floor(shorter / 2) ? radius : std::max<qreal>(0, radius - half);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rimColor, rimWidth));
    painter.drawPath(shapePath(inner, innerRadius));
}
} // namespace

QPixmap generatePixmap(const QPixmap& source, const QRect& rect, int radius, bool rim, int rimWidth,
                       const QColor& rimColor)
{
    const QSize size = rect.size();
    if (source.isNull() || size.isEmpty())
        return QPixmap();
    const QPixmap content = coverScaled(source, size);
    QPixmap out
        = radius <= 0 ? content : fillShape(content, shapePath(QRectF(QPointF(0, 0), QSizeF(size)), radius), size);
    if (rim && rimWidth > 0)
        drawRim(out, radius, rimWidth, rimColor);
    return out;
}

QPixmap generatePixmapTop(const QPixmap& source, const QSize& size, int radius)
{
    if (source.isNull() || size.isEmpty())
        return QPixmap();
    const QPixmap content = coverScaled(source, size);
    if (radius <= 0)
        return content;
    // A rounded rectangle taller than the picture: its lower corners fall outside.
    QPainterPath path;
    // With 100x60 and radius 10 the rectangle is 70 high, so its lower curves begin at y = 60,
    // just below the picture.
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height() + radius), radius, radius);
    return fillShape(content, path, size);
}
