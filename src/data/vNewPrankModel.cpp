#include "vNewPrankModel.h"

#include <algorithm>

vNewPrankModel::vNewPrankModel() = default;

vNewPrankModel::~vNewPrankModel() = default;

void vNewPrankModel::insertPrank(NewPrankInfo info, const QString& beforeId)
{
    if (info.id.isEmpty())
        return;
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                    [&beforeId](const NewPrankInfo& row) { return row.id == beforeId; });
    const int row = beforeId.isEmpty() ? m_rows.size() : int(found - m_rows.cbegin());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, info);
    endInsertRows();
    emit ItemChanged();
}

void vNewPrankModel::addPopular(NewPrankInfo info)
{
    m_popular.append(info);
}

void vNewPrankModel::addRecommend(NewPrankInfo info)
{
    m_recommend.append(info);
}

void vNewPrankModel::clear()
{
    clearRows();
    m_popular.clear();
    m_recommend.clear();
}
