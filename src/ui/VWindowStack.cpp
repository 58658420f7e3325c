/*
 * Tracks which top-level window was last put on top and keeps owned and modal windows above the
 * ones they belong over. An application-wide event filter feeds two lists: m_order, from lowest to
 * topmost, which isOnTop() reads, and m_pending, the windows shown or raised since the last
 * restack. Restacking is queued, not done inside the filter, so it runs after the current event
 * and handles a group of windows at once. install() must run once the application object exists;
 * before that it does nothing.
 */
#include "VWindowStack.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>

namespace {

// Menus, drop-downs and tips keep their own place.
bool stackedWindow(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

bool ownedBy(const QWidget* window, const QWidget* owner)
{
    // Climbs from window to owning window, so indirect owners count: a dialog opened from a dialog
    // of the main window is owned by the main window too.
    for (const QWidget* held = window; held->parentWidget();) {
        held = held->parentWidget()->window();
        if (held == owner)
            return true;
    }
    return false;
}

// Shown, raised or restored from minimised: on top, with or without a window
// manager (activation alone raises nothing without one).
bool goesOnTop(const QEvent* event, const QWidget* window)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ZOrderChange:
        return true;
    case QEvent::WindowStateChange:
        // True only for the change out of the minimised state; maximising a normal window does not
        // count.
        return (static_cast<const QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)
            && !window->isMinimized();
    default:
        return false;
    }
}

// Minimised and taken off the screen: without a window manager a minimised
// window stays where it is.
bool offScreen(const QWidget* window)
{
    return window->isMinimized() && !(window->windowHandle() && window->windowHandle()->isExposed());
}

QPointer<VWindowStack>& installedStack()
{
    static QPointer<VWindowStack> installed;
    return installed;
}

} // namespace

void VWindowStack::install()
{
    QPointer<VWindowStack>& installed = installedStack();
    // A second call changes nothing. The application owns the object, and the QPointer turns null
    // when it is destroyed.
    if (installed || !qApp)
        return;
    installed = new VWindowStack(qApp);
    qApp->installEventFilter(installed);
}

VWindowStack* VWindowStack::instance()
{
    return installedStack();
}

bool VWindowStack::isOnTop(const QWidget* window)
{
    const VWindowStack* stack = instance();
    // With no stack installed there is no order to consult, so every window counts as on top.
    if (!stack)
        return true;
    // Goes from the topmost window down. Visible windows above the given one cover it unless it
    // owns them, so a main window with only its own dialog over it is still on top. A window that
    // was never noted gets true only if nothing else covers it.
    for (auto it = stack->m_order.crbegin(); it != stack->m_order.crend(); ++it) {
        const QWidget* later = *it;
        if (later == window)
            return true;
        if (later && later->isVisible() && !offScreen(later) && !ownedBy(later, window))
            return false;
    }
    return true;
}

void VWindowStack::noteOnTop(QWidget* window)
{
    m_order.removeAll(window);
    // Drops the entries of windows deleted since the last call.
    m_order.removeAll(nullptr);
    m_order.append(window);
}

VWindowStack::VWindowStack(QObject* parent)
    : QObject(parent)
{
}

bool VWindowStack::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A window the window system takes off the screen uncovers what lay under it.
    if (type == QEvent::Expose && !watched->isWidgetType()) {
        const auto* shown = qobject_cast<QWindow*>(watched);
        // Expose events go to the QWindow, not the widget, and also report the loss of exposure;
        // only that loss is signalled.
        if (shown && !shown->isExposed())
            emit sigWindowHidden();
        return QObject::eventFilter(watched, event);
    }
    const bool watchedType = type == QEvent::Show || type == QEvent::ZOrderChange || type == QEvent::Hide
        || type == QEvent::WindowStateChange;
    if (!watchedType || !watched->isWidgetType() || !stackedWindow(static_cast<QWidget*>(watched)))
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    if (type == QEvent::Hide)
        emit sigWindowHidden();
    if (goesOnTop(event, window))
        noteOnTop(window);
    // raise() inside restack() can bring further ZOrderChange events. They still update m_order
    // above, but must not queue another restack, or the two would keep triggering each other.
    if ((type == QEvent::Show || type == QEvent::ZOrderChange) && !m_restacking) {
        // Only the first pending window queues the call; those that follow before it runs join the
        // same batch.
        if (m_pending.isEmpty())
            QMetaObject::invokeMethod(this, &VWindowStack::restack, Qt::QueuedConnection);
        m_pending.append(window);
    }
    return QObject::eventFilter(watched, event);
}

void VWindowStack::restack()
{
    // Emptying the list first lets windows that show after this run queue a new one.
    const QVector<QPointer<QWidget>> pending = std::exchange(m_pending, {});
    m_restacking = true;
    bool blocked = false;
    QWidget* modal = QApplication::activeModalWidget();
    for (const QPointer<QWidget>& window : pending) {
        // A window may have been deleted or hidden between the event and this queued call.
        if (!window || !window->isVisible())
            continue;
        raiseOwned(window);
        if (modal && modal != window && !modal->isAncestorOf(window))
            blocked = true;
    }
    // A pending window has gone over the modal one, which takes the input, so the modal one is
    // raised again and then its own windows over it.
    if (blocked && modal->isVisible()) {
        modal->raise();
        raiseOwned(modal);
    }
    m_restacking = false;
}

// The owned windows over their owner, a window-modal one over the others.
void VWindowStack::raiseOwned(QWidget* owner)
{
    QVector<QWidget*> owned;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWidget* parent = window->parentWidget();
        if (window->isVisible() && parent && parent->window() == owner && stackedWindow(window))
            owned.append(window);
    }
    // Whatever is raised last ends on top, so window-modal ones go to the end: A (modal), B, C
    // becomes B, C, A. The others keep their relative order.
    std::stable_partition(owned.begin(), owned.end(),
                          [](const QWidget* window) { return window->windowModality() != Qt::WindowModal; });
    for (QWidget* window : owned) {
        window->raise();
        // Each window is followed at once by the ones it owns, so a nested dialog stays over its
        // parent dialog.
        raiseOwned(window);
    }
}
