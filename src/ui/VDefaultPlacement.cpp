/*
 * Watches the application's events and moves a window while its show event is handled. eventFilter
 * asks ownerOf for the window to open over, centres the new one on it and then keeps it inside the
 * screen. Activations fill m_activated, the history that ownerOf and workingWindow fall back on
 * when no active window suits. install needs an existing QApplication; the geometry helpers work
 * without it.
 */
#include "VDefaultPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

VDefaultPlacement::VDefaultPlacement(QObject* parent)
    : QObject(parent)
{
}

void VDefaultPlacement::install()
{
    // The instance is a direct child of qApp, so a second call finds it and adds no second filter.
    if (!qApp || qApp->findChild<VDefaultPlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new VDefaultPlacement(qApp));
}

QPoint VDefaultPlacement::centred(const QSize& size, const QRect& area)
{
    // A 400 x 300 window on a 1920 x 1080 area at 0, 0 lands at 760, 390. One larger than the area
    // gets a corner outside it, which keptInside can correct.
    return QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QRect VDefaultPlacement::keptInside(const QRect& rect, const QRect& area)
{
    QRect kept = rect;
    // right() is the last column inside, hence the + 1: in an area 0 to 799, a rect 200 wide at
    // 700 moves to 600. The outer qMax wins for a rect that is too wide, so its left edge stays
    // visible.
    kept.moveLeft(qMax(area.left(), qMin(rect.left(), area.right() + 1 - rect.width())));
    kept.moveTop(qMax(area.top(), qMin(rect.top(), area.bottom() + 1 - rect.height())));
    return kept;
}

QPoint VDefaultPlacement::keptOver(const QRect& rect, const QWidget* owner)
{
    // The screen is applied last and so wins when the owner hangs over the screen's edge.
    QRect kept = keptInside(rect, owner->frameGeometry());
    if (const QScreen* screen = owner->screen())
        kept = keptInside(kept, screen->availableGeometry());
    return kept.topLeft();
}

namespace {
constexpr int kActivatedKept = 8;
}

// A small window floating on its parent's window (a search field over the
// lobby) stands for that window when a larger one opens from it.
QWidget* VDefaultPlacement::floatedOn(QWidget* active, const QWidget* window)
{
    QWidget* parent = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    const QSize part = active->frameGeometry().size();
    const QSize size = window->frameGeometry().size();
    // The active window stays the owner if it is at least as large both ways, or has no visible
    // parent window. A 300 x 40 field gives way to its parent when a 600 x 400 window opens.
    if (!parent || !parent->isVisible() || (part.width() >= size.width() && part.height() >= size.height()))
        return active;
    return parent;
}

// The window a new one opens over: its parent's window, else the window
// active when it opens or the one active last that still shows; none while
// the parent's window is hidden.
QWidget* VDefaultPlacement::ownerOf(QWidget* window) const
{
    if (QWidget* parent = window->parentWidget())
        return parent->window()->isVisible() ? parent->window() : nullptr;
    QWidget* active = QApplication::activeWindow();
    if (active && active != window && active->isVisible())
        return floatedOn(active, window);
    for (const QPointer<QWidget>& last : m_activated) {
        if (last && last != window && last->isVisible())
            return last;
    }
    return nullptr;
}

QWidget* VDefaultPlacement::workingWindow(const QWidget* except)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != except && active->isVisible())
        return active;
    auto* placement = qApp ? qApp->findChild<VDefaultPlacement*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!placement)
        return nullptr;
    // Entries of deleted windows have turned null and are passed over, as are hidden ones.
    for (const QPointer<QWidget>& last : placement->m_activated) {
        if (last && last != except && last->isVisible())
            return last;
    }
    return nullptr;
}

void VDefaultPlacement::noteActivated(QWidget* window)
{
    // Removing the old entry first keeps each window in the list once; the null entries of deleted
    // windows go as well.
    m_activated.removeAll(QPointer<QWidget>(window));
    m_activated.removeAll(QPointer<QWidget>());
    m_activated.prepend(window);
    while (m_activated.size() > kActivatedKept)
        m_activated.removeLast();
}

bool VDefaultPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type kind = event->type();
    // A filter on qApp also receives events of objects that are no widgets; the cast below relies
    // on this test.
    if ((kind != QEvent::Show && kind != QEvent::WindowActivate) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    // The windows shown with the active one (its tool windows) hear it too.
    if (kind == QEvent::WindowActivate) {
        if (window == QApplication::activeWindow())
            noteActivated(window);
        return QObject::eventFilter(watched, event);
    }
    // The show event comes before the window is mapped.
    const Qt::WindowType type = window->windowType();
    // move() sets WA_Moved, so the move below also marks the window as placed: later shows leave
    // it where the user put it.
    if (!window->isWindow() || window->testAttribute(Qt::WA_Moved) || type == Qt::Popup || type == Qt::ToolTip
        || type == Qt::Desktop)
        return QObject::eventFilter(watched, event);
    const QWidget* owner = ownerOf(window);
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return QObject::eventFilter(watched, event);
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    const QRect centredRect(centred(size, owner ? owner->frameGeometry() : area), size);
    // On a 1920 wide screen, a 400 wide window over an owner 200 wide at x 1700 is centred at
    // 1600, then pulled back to 1520.
    window->move(keptInside(centredRect, area).topLeft());
    return QObject::eventFilter(watched, event);
}
