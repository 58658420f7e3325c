/*
 * Tests each record's id against m_ids before handing it to the base's appendId, so a repeated hit
 * leaves the first record in place.
 */
#include "VSearchUserInfoModel.h"

VSearchUserInfoModel::VSearchUserInfoModel() = default;

VSearchUserInfoModel::~VSearchUserInfoModel() = default;

void VSearchUserInfoModel::appendData(VSearchUserInfo record)
{
    if (record.userId.isEmpty() || m_ids.contains(record.userId))
        return;
    appendId(record.userId, record);
}
