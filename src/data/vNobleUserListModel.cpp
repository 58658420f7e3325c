/*
 * Keeps a hash by user id beside the rows, so duplicates and membership are checked without
 * scanning the list. Rows and hash have to change together, as appendData and clear do; a stale
 * hash entry would block that user from being added again.
 */
#include "vNobleUserListModel.h"

vNobleUserListModel::vNobleUserListModel() = default;

vNobleUserListModel::~vNobleUserListModel() = default;

QVariant vNobleUserListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return VRecordRowsModel<NobleUserInfo, &NobleUserInfo::userId>::data(index, role);
}

void vNobleUserListModel::appendData(NobleUserInfo info)
{
    if (m_ids.contains(info.userId))
        return;
    m_ids.insert(info.userId, info);
    appendRow(info);
}

bool vNobleUserListModel::contains(const QString& userId) const
{
    return m_ids.contains(userId);
}

void vNobleUserListModel::clear()
{
    clearRows();
    m_ids.clear();
}
