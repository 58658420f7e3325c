#include "vUserListModel.h"

#include "sortFriendUserIds.h"

vUserListModel::vUserListModel(QObject* parent) : QAbstractListModel(parent) {}

vUserListModel::~vUserListModel() = default;

void vUserListModel::addUser(const QString& userId)
{
    if (userId.isEmpty() || m_ids.contains(userId))
        return;
    const int row = m_ids.size();
    beginInsertRows(QModelIndex(), row, row);
    m_ids.append(userId);
    endInsertRows();
    emit sigUserListChanged();
}

void vUserListModel::removeUser(const QString& userId)
{
    const int row = userId.isEmpty() ? -1 : m_ids.indexOf(userId);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_ids.remove(row);
    endRemoveRows();
    emit sigUserListChanged();
}

void vUserListModel::clear()
{
    beginResetModel();
    m_ids.clear();
    endResetModel();
    emit sigUserListChanged();
}

bool vUserListModel::contains(const QString& userId) const
{
    return m_ids.contains(userId);
}

QModelIndex vUserListModel::indexOfUser(const QString& userId) const
{
    const int row = m_ids.indexOf(userId);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QVector<QString>& vUserListModel::getUserIds()
{
    return m_ids;
}

void vUserListModel::sortFriends()
{
    if (m_ids.size() < 2)
        return;
    emit layoutAboutToBeChanged();
    const QVector<QString> before = m_ids;
    sortFriendUserIds(m_ids);
    const QModelIndexList moved = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& old : moved)
        after << index(m_ids.indexOf(before.at(old.row())), 0);
    changePersistentIndexList(moved, after);
    emit layoutChanged();
}

int vUserListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_ids.size();
}

QVariant vUserListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size() || role != Qt::DisplayRole)
        return {};
    return m_ids.at(index.row());
}
