#include "VFansModel.h"

VFansModel::VFansModel() = default;

VFansModel::~VFansModel() = default;

void VFansModel::appendData(FansInfo info)
{
    insertIndex(info.userId, info);
    m_rowIds.insert(info.userId);
    appendRow(info);
}

void VFansModel::insertIndex(const QString& id, FansInfo info)
{
    m_idSet.insert(id);
    m_index.insert(id, info);
}

bool VFansModel::contains(const QString& id) const
{
    return m_idSet.contains(id);
}

bool VFansModel::holdsRow(const QString& id) const
{
    return m_rowIds.contains(id);
}

QHash<QString, FansInfo>& VFansModel::getIndex()
{
    return m_index;
}

void VFansModel::sortData()
{
    sortRows([](const FansInfo& a, const FansInfo& b) {
        if (a.contribute != b.contribute)
            return a.contribute > b.contribute;
        return a.buyFansMaxDay > b.buyFansMaxDay;
    });
}

void VFansModel::clear()
{
    clearRows();
    m_idSet.clear();
    m_rowIds.clear();
    m_index.clear();
    m_anchorId.clear();
    ++m_generation;
}
