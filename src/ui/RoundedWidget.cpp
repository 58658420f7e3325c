#include "RoundedWidget.h"

#include <QPainter>
#include <QPainterPath>

RoundedWidget::RoundedWidget(QWidget* parent)
    : QWidget(parent)
{
}

void RoundedWidget::setPixmap(const QPixmap& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty()) {
        pixmap = QPixmap();
        update();
        return;
    }
    const QPixmap covered = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRect part(QPoint(0, 0), size);
    part.moveCenter(covered.rect().center());
    pixmap = covered.copy(part);
    update();
}

void RoundedWidget::setScaledPixmap(const QPixmap& picture, int width)
{
    pixmap = picture.isNull() || width <= 0 ? QPixmap() : picture.scaledToWidth(width, Qt::SmoothTransformation);
}

void RoundedWidget::setRotation(double degrees)
{
    rotation = degrees;
}

void RoundedWidget::setRadius(int value)
{
    if (value > 0)
        radius = value;
}

void RoundedWidget::setRimWidth(int value)
{
    rim = value;
}

void RoundedWidget::paintEvent(QPaintEvent*)
{
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(rotation);
    painter.translate(-centre);

    QRectF picture(QPointF(0, 0), QSizeF(pixmap.size()));
    picture.moveCenter(centre);
    const QRectF rimRect = picture.adjusted(-rim, -rim, rim, rim);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rimRect, radius, radius, Qt::AbsoluteSize);

    QPainterPath clip;
    clip.addRoundedRect(picture, radius, radius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    painter.drawPixmap(picture.topLeft(), pixmap);
}
