/*
 * Presents channels and their users as a two-level tree in which an index carries a pointer to its
 * vUserTreeItem and the root has no index. The changing calls find the channel by id under the
 * root, announce the row change, then let the item alter its children. Sorting is announced as a
 * layout change of one channel, clearing as a model reset. The overrides that views call read the
 * same items back through itemOf.
 */
#include "vUserTreeModel.h"

#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vUserTreeItem.h"

#include <QDebug>
#include <QHash>

namespace {

const QString kRootItemId = QStringLiteral("root item");

} // namespace

vUserTreeModel::vUserTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<vUserTreeItem>(kRootItemId, nullptr))
{
}

vUserTreeModel::~vUserTreeModel() = default;

vUserTreeItem* vUserTreeModel::itemOf(const QModelIndex& index) const
{
    // An invalid index stands for the root, so callers can pass a top-level parent without a
    // special case.
    return index.isValid() ? static_cast<vUserTreeItem*>(index.internalPointer()) : m_root.get();
}

QModelIndex vUserTreeModel::channelIndex(const QString& channelId) const
{
    const int row = m_root->indexOfChild(channelId);
    return row < 0 ? QModelIndex() : createIndex(row, 0, m_root->child(row));
}

void vUserTreeModel::addUser(const QString& channelId, const QString& userId)
{
    if (channelId.isEmpty())
        return;
    // The channel row is inserted and announced by itself first, so that a valid parent index
    // exists when the user row is announced.
    if (!m_root->containsChild(channelId)) {
        const int row = m_root->childCount();
        beginInsertRows(QModelIndex(), row, row);
        m_root->addChild(channelId);
        endInsertRows();
    }
    vUserTreeItem* channel = m_root->childById(channelId);
    if (userId.isEmpty() || !channel || channel->containsChild(userId))
        return;
    // New users go last: with three users present, the announced row is 3.
    const int row = channel->childCount();
    beginInsertRows(channelIndex(channelId), row, row);
    channel->addChild(userId);
    endInsertRows();
}

void vUserTreeModel::removeUser(const QString& channelId, const QString& userId)
{
    vUserTreeItem* channel = channelId.isEmpty() ? nullptr : m_root->childById(channelId);
    if (!channel)
        return;
    const QModelIndex parent = channelIndex(channelId);
    if (!userId.isEmpty()) {
        const int row = channel->indexOfChild(userId);
        if (row < 0)
            return;
        beginRemoveRows(parent, row, row);
        channel->removeChild(userId);
        endRemoveRows();
        return;
    }
    const int count = channel->childCount();
    if (count == 0)
        return;
    // Both ends are inclusive, so five users give rows 0 to 4. The return on a count of 0 keeps
    // the range from becoming 0 to -1.
    beginRemoveRows(parent, 0, count - 1);
    channel->clearChildren();
    endRemoveRows();
}

void vUserTreeModel::clear()
{
    if (m_root->childCount() == 0)
        return;
    qInfo() << "user tree clear begin";
    beginResetModel();
    // Replacing the root deletes the old one with its channels and users. Item pointers taken
    // earlier, also from rootItem(), must not be used after this.
    m_root = std::make_unique<vUserTreeItem>(kRootItemId, nullptr);
    endResetModel();
    qInfo() << "user tree clear end";
}

void vUserTreeModel::sort(const QString& channelId)
{
    vUserTreeItem* channel = channelId.isEmpty() ? nullptr : m_root->childById(channelId);
    if (!channel)
        return;
    qInfo() << "user tree sort begin";
    if (channel->childCount() > 0) {
        const QPersistentModelIndex parent = channelIndex(channelId);
        emit layoutAboutToBeChanged({ parent }, QAbstractItemModel::VerticalSortHint);
        QModelIndexList moved;
        for (const QModelIndex& old : persistentIndexList()) {
            // Only this channel's users move. The persistent index held on the channel itself is
            // in the list too, but its parent is invalid, so it is passed over.
            if (old.parent() == parent)
                moved << old;
        }
        // The items are collected before sorting. Their pointers stay good through it, as
        // sortChildren reorders the id vector and leaves the items alone; only the rows must be
        // worked out again.
        QVector<vUserTreeItem*> movedItems;
        for (const QModelIndex& old : moved)
            movedItems << itemOf(old);
        channel->sortChildren();
        QModelIndexList after;
        // A user sorted from row 2 to row 0 gets an index with row 0 and the same item pointer.
        // The order of movedItems is kept because moved and after are paired by position.
        for (vUserTreeItem* item : movedItems)
            after << createIndex(channel->indexOfChild(item->id()), 0, item);
        changePersistentIndexList(moved, after);
        emit layoutChanged({ parent }, QAbstractItemModel::VerticalSortHint);
    }
    qInfo() << "user tree sort end";
}

bool vUserTreeModel::containsUser(const QString& channelId, const QString& userId) const
{
    if (channelId.isEmpty() || userId.isEmpty())
        return false;
    const vUserTreeItem* channel = m_root->childById(channelId);
    return channel && channel->containsChild(userId);
}

QModelIndex vUserTreeModel::indexOfUser(const QString& channelId, const QString& userId) const
{
    if (channelId.isEmpty())
        return {};
    const QModelIndex parent = channelIndex(channelId);
    // One return covers two cases: an unknown channel gives the invalid index, and an empty user
    // id gives the channel's own index.
    if (!parent.isValid() || userId.isEmpty())
        return parent;
    const vUserTreeItem* channel = itemOf(parent);
    const int row = channel->indexOfChild(userId);
    return row < 0 ? QModelIndex() : createIndex(row, 0, channel->child(row));
}

QModelIndex vUserTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks against rowCount and columnCount, so negative and too large positions end
    // here.
    if (!hasIndex(row, column, parent))
        return {};
    vUserTreeItem* child = itemOf(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex vUserTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    vUserTreeItem* parentItem = itemOf(index)->parentItem();
    // Channels sit directly under the root, which has no index, so they report an invalid parent.
    if (!parentItem || parentItem == m_root.get())
        return {};
    // The parent is a channel here, so its row is its place under the root.
    return createIndex(m_root->indexOfChild(parentItem->id()), 0, parentItem);
}

int vUserTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const vUserTreeItem* item = itemOf(parent);
    return item ? item->childCount() : 0;
}

int vUserTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant vUserTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const vUserTreeItem* item = itemOf(index);
    if (role == Qt::DisplayRole)
        return item->id();
    if (role == Qt::ToolTipRole)
        return toolTipOf(item);
    return {};
}

QString vUserTreeModel::toolTipOf(const vUserTreeItem* item) const
{
    // Only channel rows are rooms: a user row makes no record under its id.
    if (item->parentItem() != m_root.get())
        return QString();
    const auto room = vRoomInfoManager::getInstance()->getRoomInfo(item->id());
    if (!room)
        return item->id();
    const QString name = room->getRoomName();
    // A room without a name gives an empty tip, whereas a missing room record falls back to the id
    // above.
    return name.isEmpty() ? QString() : QStringLiteral("  %1  ").arg(name);
}
