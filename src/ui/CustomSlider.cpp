/*
 * Passes each mouse event to the base slider, then emits a signal whose receivers read the
 * position last stored by a press or move.
 */
#include "CustomSlider.h"

#include <QMouseEvent>

CustomSlider::CustomSlider(QWidget* parent)
    : QSlider(parent)
{
    // With a page step of 0 the base class's groove click moves nothing, leaving the jump to
    // mousePressEvent.
    setPageStep(0);
}

void CustomSlider::remember(const QPoint& pos)
{
    if (orientation() == Qt::Horizontal)
        m_lastX = pos.x();
    else
        m_lastY = pos.y();
}

void CustomSlider::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    remember(event->pos());
    // With a range of 0 to 100 and a length of 200, position 50 gives 25 horizontally but 75
    // vertically, as y grows downwards.
    const double range = maximum() - minimum();
    if (orientation() == Qt::Horizontal && width() > 0)
        setValue(static_cast<int>(minimum() + range * m_lastX / width()));
    else if (orientation() == Qt::Vertical && height() > 0)
        setValue(static_cast<int>(maximum() - range * m_lastY / height()));
    emit costomSliderClicked();
}

void CustomSlider::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
    remember(event->pos());
    emit costomSliderMove();
}

void CustomSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit costomSliderRelease();
}
