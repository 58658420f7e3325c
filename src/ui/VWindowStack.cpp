#include "VWindowStack.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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

} // namespace

void VWindowStack::install()
{
    static QPointer<VWindowStack> installed;
    if (installed || !qApp)
        return;
    installed = new VWindowStack(qApp);
    qApp->installEventFilter(installed);
}

VWindowStack::VWindowStack(QObject* parent)
    : QObject(parent)
{
}

bool VWindowStack::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::ZOrderChange) && !m_restacking && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (stackedWindow(window)) {
            if (m_pending.isEmpty())
                QMetaObject::invokeMethod(this, &VWindowStack::restack, Qt::QueuedConnection);
            m_pending.append(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

void VWindowStack::restack()
{
    const QVector<QPointer<QWidget>> pending = std::exchange(m_pending, {});
    m_restacking = true;
    bool blocked = false;
    QWidget* modal = QApplication::activeModalWidget();
    for (const QPointer<QWidget>& window : pending) {
        if (!window || !window->isVisible())
            continue;
        raiseOwned(window);
        if (modal && modal != window && !modal->isAncestorOf(window))
            blocked = true;
    }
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
    std::stable_partition(owned.begin(), owned.end(),
                          [](const QWidget* window) { return window->windowModality() != Qt::WindowModal; });
    for (QWidget* window : owned) {
        window->raise();
        raiseOwned(window);
    }
}
