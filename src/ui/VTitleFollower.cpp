/*
 * Moves the target widget along with the pointer while the left button is held on this strip. The
 * press stores the global pointer position, and each move adds the difference to the target's own
 * position and stores the new one.
 */
#include "VTitleFollower.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

VTitleFollower::VTitleFollower(QWidget* parent)
    : QWidget(parent)
{
}

void VTitleFollower::setFollowTarget(QWidget* widget)
{
    target = widget;
}

void VTitleFollower::mousePressEvent(QMouseEvent* event)
{
    if (!isMaximized() && event->button() == Qt::LeftButton) {
        pressed = true;
        lastPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void VTitleFollower::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed) {
        // The QPointer turns null when the target is destroyed, so a drag still in progress then
        // moves nothing.
        if (!target)
            return;
        target->move(target->pos() + (event->globalPos() - lastPos));
        // The difference is per event; without this update, earlier steps would be added again on
        // each move.
        lastPos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void VTitleFollower::mouseReleaseEvent(QMouseEvent* event)
{
    pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void VTitleFollower::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
