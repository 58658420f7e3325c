#include "vWidgetMover.h"

#include <QMouseEvent>
#include <QWidget>

namespace {
constexpr int kStripHeight = 34;
}

vWidgetMover::vWidgetMover(QWidget* moved, QObject* parent)
    : QObject(parent)
    , widget(moved)
{
    if (moved)
        moved->installEventFilter(this);
}

bool vWidgetMover::eventFilter(QObject* watched, QEvent* event)
{
    if (!widget || watched != widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int y = mouse->pos().y();
        if (mouse->button() == Qt::LeftButton && y > 0 && y < kStripHeight) {
            dragging = true;
            dragOffset = mouse->globalPos() - widget->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragging && (mouse->buttons() & Qt::LeftButton))
            widget->move(mouse->globalPos() - dragOffset);
        break;
    }
    case QEvent::MouseButtonRelease:
        dragging = false;
        break;
    default:
        break;
    }
    return false;
}
