#include "VOwnerFollow.h"

#include "VDefaultPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

VOwnerFollow::VOwnerFollow(QWidget* popup, QWidget* owner)
    : QObject(popup)
    , m_popup(popup)
    , m_owner(owner)
    , m_ownerAt(owner->pos())
{
}

void VOwnerFollow::follow(QWidget* popup, QWidget* owner)
{
    if (!popup || !owner)
        return;
    // A pop-up that outlives its owner window follows the next one.
    if (auto* former = popup->findChild<VOwnerFollow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (former->m_owner == owner)
            return;
        delete former;
    }
    owner->installEventFilter(new VOwnerFollow(popup, owner));
}

// The owner's place is its own: a move event of a window may come after its
// place was already taken over.
bool VOwnerFollow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Move || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const QPoint ownerAt = static_cast<QWidget*>(watched)->pos();
    const QPoint step = ownerAt - m_ownerAt;
    m_ownerAt = ownerAt;
    if (step.isNull() || !m_popup->isVisible())
        return QObject::eventFilter(watched, event);
    QRect rect = m_popup->frameGeometry().translated(step);
    if (const QScreen* screen = m_popup->screen())
        rect = VDefaultPlacement::keptInside(rect, screen->availableGeometry());
    m_popup->move(rect.topLeft());
    return QObject::eventFilter(watched, event);
}
