/*
 * Splits ranked records by rank: up to 3 they go into a map for separate display, below that they
 * become list rows. Each record is also stored by user id for getRecord, whichever way it goes.
 */
#include "VTyrantRankModel.h"

namespace {

constexpr int kTopRanks = 3;

} // namespace

VTyrantRankModel::VTyrantRankModel() = default;

VTyrantRankModel::~VTyrantRankModel() = default;

void VTyrantRankModel::appendData(TyrantRankInfo info)
{
    m_index.insert(info.userId, info);
    if (info.rank <= kTopRanks) {
        m_topThree.insert(info.rank, info);
        return;
    }
    // The first record keeps a lower rank's row, while a later one for a top rank replaces the
    // earlier.
    if (m_rankIndex.contains(info.rank))
        return;
    m_rankIndex.insert(info.rank, info.userId);
    appendRow(info);
}

QHash<int, TyrantRankInfo>& VTyrantRankModel::getTopMap()
{
    return m_topThree;
}

QString VTyrantRankModel::getTopUserId(int rank) const
{
    // A rank without a record yields a default record, so no check is needed.
    return m_topThree.value(rank).userId;
}

bool VTyrantRankModel::isTopAnonymous(int rank) const
{
    return m_topThree.value(rank).isAnonymous;
}

int VTyrantRankModel::getCount() const
{
    return m_count;
}

void VTyrantRankModel::setCount(int count)
{
    m_count = count;
}

TyrantRankInfo VTyrantRankModel::getRecord(const QString& userId) const
{
    return m_index.value(userId);
}

void VTyrantRankModel::clear()
{
    clearRows();
    m_index.clear();
    m_topThree.clear();
    m_rankIndex.clear();
}
