/*
 * Holds a node's children twice: a vector of ids gives the row order, and a map from id to item
 * gives the lookup. Adding, removing and clearing change both, while sorting reorders just the
 * ids, so child(row) goes through the id to reach its item.
 */
#include "vUserTreeItem.h"

#include "sortOnlineUserIds.h"

vUserTreeItem::vUserTreeItem(const QString& id, vUserTreeItem* parent)
    : QObject(parent)
    , m_id(id)
    , m_parent(parent)
{
}

vUserTreeItem::~vUserTreeItem() = default;

vUserTreeItem* vUserTreeItem::child(int row) const
{
    if (row < 0 || row >= m_childIds.size())
        return nullptr;
    return m_children.value(m_childIds.at(row));
}

vUserTreeItem* vUserTreeItem::childById(const QString& id) const
{
    return m_children.value(id);
}

int vUserTreeItem::indexOfChild(const QString& id) const
{
    return m_children.contains(id) ? m_childIds.indexOf(id) : -1;
}

bool vUserTreeItem::containsChild(const QString& id) const
{
    return m_children.contains(id);
}

bool vUserTreeItem::addChild(const QString& id)
{
    if (id.isEmpty() || m_children.contains(id))
        return false;
    m_childIds.append(id);
    m_children.insert(id, new vUserTreeItem(id, this));
    return true;
}

bool vUserTreeItem::removeChild(const QString& id)
{
    if (!m_children.contains(id))
        return false;
    m_childIds.removeAll(id);
    // Deleting the item also takes it out of this node's QObject children and deletes its own
    // subtree.
    delete m_children.take(id);
    return true;
}

void vUserTreeItem::clearChildren()
{
    m_childIds.clear();
    qDeleteAll(m_children);
    m_children.clear();
}

void vUserTreeItem::sortChildren()
{
    if (!m_childIds.isEmpty())
        sortOnlineUserIds(m_childIds, m_id, QString());
}
