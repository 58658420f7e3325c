#include "VFollowAnchorInfoModel.h"

VFollowAnchorInfoModel::VFollowAnchorInfoModel() = default;

VFollowAnchorInfoModel::~VFollowAnchorInfoModel() = default;

void VFollowAnchorInfoModel::appendData(VFollowAnchorInfo info)
{
    m_idSet.insert(info.anchorId);
    appendRow(info);
}

bool VFollowAnchorInfoModel::contains(const QString& anchorId) const
{
    return m_idSet.contains(anchorId);
}

void VFollowAnchorInfoModel::clear()
{
    clearRows();
    m_idSet.clear();
}
