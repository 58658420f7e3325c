#include "VSearchUserInfoModel.h"

VSearchUserInfoModel::VSearchUserInfoModel() = default;

VSearchUserInfoModel::~VSearchUserInfoModel() = default;

void VSearchUserInfoModel::appendData(VSearchUserInfo record)
{
    if (record.userId.isEmpty() || m_ids.contains(record.userId))
        return;
    appendId(record.userId, record);
}

void VSearchUserInfoModel::updateFriends(const std::function<bool(const QString& userId)>& isFriend)
{
    for (int row = 0; row < m_ids.size(); ++row) {
        VSearchUserInfo& record = m_records[m_ids.at(row)];
        const bool now = isFriend(record.userId);
        if (record.isFriend == now)
            continue;
        record.isFriend = now;
        emit dataChanged(index(row), index(row));
    }
}
