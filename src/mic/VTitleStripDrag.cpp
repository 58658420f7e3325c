/*
 * Watches a window from outside as an event filter and hands its mouse presses, moves and releases
 * to a VDialogDrag, which does the moving. The filter returns false throughout, so the window
 * still receives each event itself.
 */
#include "VTitleStripDrag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

VTitleStripDrag::VTitleStripDrag(QWidget* window, int top, int bottom)
    : QObject(window)
    , m_window(window)
    , m_top(top)
    , m_bottom(bottom)
{
    window->installEventFilter(this);
}

bool VTitleStripDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && mouse->pos().y() >= m_top && mouse->pos().y() <= m_bottom)
            m_drag.press(m_window, mouse);
        break;
    case QEvent::MouseMove:
        m_drag.move(m_window, mouse);
        // Moves are passed on unchecked; whether a press in the strip came before is known only to
        // m_drag.
        break;
    case QEvent::MouseButtonRelease:
        m_drag.release();
        break;
    default:
        break;
    }
    return false;
}
