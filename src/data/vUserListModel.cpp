/*
 * Keeps user ids in insertion order in a vector, with a set beside it for quick membership tests,
 * and shows them as a flat list. Adding, removing and clearing change both containers between the
 * model's begin and end calls, then emit sigUserListChanged. Sorting emits the layout signals
 * instead, and needs at least two ids to do so.
 */
#include "vUserListModel.h"

#include "sortFriendUserIds.h"

#include <QHash>

vUserListModel::vUserListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

vUserListModel::~vUserListModel() = default;

void vUserListModel::addUser(const QString& userId)
{
    if (userId.isEmpty() || m_idSet.contains(userId))
        return;
    const int row = m_ids.size();
    beginInsertRows(QModelIndex(), row, row);
    m_ids.append(userId);
    m_idSet.insert(userId);
    endInsertRows();
    emit sigUserListChanged();
}

void vUserListModel::removeUser(const QString& userId)
{
    if (userId.isEmpty() || !m_idSet.contains(userId))
        return;
    const int row = m_ids.indexOf(userId);
    beginRemoveRows(QModelIndex(), row, row);
    m_ids.remove(row);
    m_idSet.remove(userId);
    endRemoveRows();
    emit sigUserListChanged();
}

void vUserListModel::clear()
{
    beginResetModel();
    m_ids.clear();
    m_idSet.clear();
    endResetModel();
    emit sigUserListChanged();
}

bool vUserListModel::contains(const QString& userId) const
{
    return m_idSet.contains(userId);
}

QModelIndex vUserListModel::indexOfUser(const QString& userId) const
{
    // The set is asked first, so an absent id costs no walk through the vector.
    const int row = contains(userId) ? m_ids.indexOf(userId) : -1;
    return row < 0 ? QModelIndex() : index(row, 0);
}

QVector<QString>& vUserListModel::getUserIds()
{
    return m_ids;
}

void vUserListModel::sortUserIds(const std::function<void(QVector<QString>&)>& sorter)
{
    // Nothing can move: the sorter still runs (and logs), views are not told.
    if (m_ids.size() < 2) {
        sorter(m_ids);
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList moved = persistentIndexList();
    // The ids must be noted before the sorter runs, while the old rows still match the vector.
    QVector<QString> movedIds;
    for (const QModelIndex& old : moved)
        movedIds << m_ids.at(old.row());
    sorter(m_ids);
    // New row of each id. If [a, b, c] is sorted to [c, a, b], a persistent index on a moves from
    // row 0 to row 1.
    QHash<QString, int> rows;
    for (int row = 0; row < m_ids.size(); ++row)
        rows.insert(m_ids.at(row), row);
    QModelIndexList after;
    for (const QString& id : movedIds)
        after << index(rows.value(id), 0);
    changePersistentIndexList(moved, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void vUserListModel::sortFriends()
{
    sortUserIds(sortFriendUserIds);
}

int vUserListModel::rowCount(const QModelIndex& parent) const
{
    // Rows of a flat list have no children, so a valid parent counts 0.
    return parent.isValid() ? 0 : m_ids.size();
}

QVariant vUserListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size() || role != Qt::DisplayRole)
        return {};
    return m_ids.at(index.row());
}
