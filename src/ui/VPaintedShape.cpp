/*
 * Masks a window to what its children paint: they are rendered onto a transparent image, whose
 * alpha becomes the window's region. VShapeOnShow repeats this at each Show event.
 */
#include "VPaintedShape.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QLayout>
#include <QRegion>
#include <QWidget>

namespace {

// Owned by the window it watches, so it needs no cleanup of its own.
class VShapeOnShow : public QObject
{
public:
    explicit VShapeOnShow(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The children are shown before the window gets its Show event.
        if (event->type() == QEvent::Show && watched == parent())
            vShapeToPainted(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void vShapeToPainted(QWidget* window, const QList<QWidget*>& wholeParts)
{
    if (!window || window->size().isEmpty())
        return;
    // Style and layout may still be pending, and rendering too early would capture old positions.
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    // The content as painted, not as the last shape clips it.
    window->clearMask();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Drawing only the children leaves out the window's own background, which could otherwise fill
    // the whole shape.
    window->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QRegion painted(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
    for (QWidget* part : wholeParts) {
        // Adds the part's full rectangle, transparent pixels included.
        if (part)
            painted |= QRect(part->mapTo(window, QPoint(0, 0)), part->size());
    }
    // If nothing was painted, the window stays unmasked.
    if (!painted.isEmpty())
        window->setMask(painted);
}

void vShapeToPaintedOnShow(QWidget* window)
{
    if (window)
        new VShapeOnShow(window);
}
