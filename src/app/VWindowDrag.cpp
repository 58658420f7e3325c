#include "VWindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

void VWindowDrag::press(QWidget* window, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    const QPoint offset = event->globalPos() - window->frameGeometry().topLeft();
    m_offsetX = offset.x();
    m_offsetY = offset.y();
}

void VWindowDrag::move(QWidget* window, QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        window->move(event->globalPos() - QPoint(m_offsetX, m_offsetY));
}
