#include "MoveWidget.h"

#include <QMouseEvent>

MoveWidget::MoveWidget(QWidget* parent)
    : QWidget(parent)
{
}

void MoveWidget::mousePressEvent(QMouseEvent* event)
{
    if (!isMaximized() && event->button() == Qt::LeftButton) {
        dragging = true;
        dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void MoveWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton && dragging)
        move(keptInParent(event->globalPos() - dragOffset));
    QWidget::mouseMoveEvent(event);
}

void MoveWidget::mouseReleaseEvent(QMouseEvent* event)
{
    dragging = false;
    QWidget::mouseReleaseEvent(event);
}

// Not past the parent's left or top edge, then not past its right or bottom
// edge (a widget larger than its parent ends at a negative position).
QPoint MoveWidget::keptInParent(QPoint pos) const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return pos;
    pos.setX(qMax(pos.x(), 0));
    pos.setY(qMax(pos.y(), 0));
    if (pos.x() + width() > parent->width())
        pos.setX(parent->width() - width());
    if (pos.y() + height() > parent->height())
        pos.setY(parent->height() - height());
    return pos;
}
