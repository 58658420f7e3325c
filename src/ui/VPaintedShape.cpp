#include "VPaintedShape.h"

#include <QBitmap>
#include <QImage>
#include <QLayout>
#include <QRegion>
#include <QWidget>

void vShapeToPainted(QWidget* window)
{
    if (!window || window->size().isEmpty())
        return;
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    // The content as painted, not as the last shape clips it.
    window->clearMask();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRegion painted(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
    if (!painted.isEmpty())
        window->setMask(painted);
}
