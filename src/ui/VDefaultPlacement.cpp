#include "VDefaultPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

VDefaultPlacement::VDefaultPlacement(QObject* parent) : QObject(parent) {}

void VDefaultPlacement::install()
{
    if (!qApp || qApp->findChild<VDefaultPlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new VDefaultPlacement(qApp));
}

QPoint VDefaultPlacement::centred(const QSize& size, const QRect& area)
{
    return QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QRect VDefaultPlacement::keptInside(const QRect& rect, const QRect& area)
{
    QRect kept = rect;
    kept.moveLeft(qMax(area.left(), qMin(rect.left(), area.right() + 1 - rect.width())));
    kept.moveTop(qMax(area.top(), qMin(rect.top(), area.bottom() + 1 - rect.height())));
    return kept;
}

bool VDefaultPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is mapped.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType type = window->windowType();
    if (window->isWindow() && !window->parentWidget() && !window->testAttribute(Qt::WA_Moved)
        && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && window->screen())
        window->move(centred(window->frameGeometry().size(), window->screen()->availableGeometry()));
    return QObject::eventFilter(watched, event);
}
