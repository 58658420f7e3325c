/*
 * Keeps the prank menu's main list as model rows and two plain vectors beside it. Row edits find
 * their row by id through indexOfPrank and sit between the begin and end calls that attached views
 * rely on; ItemChanged follows once an insert, removal or swap is complete. updatePrank reports
 * through dataChanged alone, and the side lists change without a signal.
 */
#include "vNewPrankModel.h"

#include <algorithm>
#include <utility>

vNewPrankModel::vNewPrankModel(QObject* parent)
{
    setParent(parent);
}

vNewPrankModel::~vNewPrankModel() = default;

QVariant vNewPrankModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return VRecordRowsModel::data(index, role);
}

void vNewPrankModel::insertPrank(NewPrankInfo info, const QString& beforeId)
{
    if (info.id.isEmpty())
        return;
    // An empty or unknown beforeId gives -1, which the next test turns into an append. An id
    // already present is not rejected, so several rows can share one.
    int row = indexOfPrank(beforeId);
    if (row < 0 || row > m_rows.size())
        row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, info);
    endInsertRows();
    emit ItemChanged();
}

void vNewPrankModel::appendPopular(NewPrankInfo info)
{
    m_popular.append(info);
}

void vNewPrankModel::appendRecommend(NewPrankInfo info)
{
    m_recommend.append(info);
}

void vNewPrankModel::clear()
{
    clearRows();
    // Keeps the capacity: a refill is about as large.
    m_popular.resize(0);
    m_recommend.resize(0);
}

NewPrankInfo vNewPrankModel::getPrankAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : NewPrankInfo();
}

NewPrankInfo vNewPrankModel::getPrankById(const QString& id) const
{
    // An unknown id arrives as row -1, which getPrankAt answers with a default record.
    return getPrankAt(indexOfPrank(id));
}

int vNewPrankModel::indexOfPrank(const QString& id) const
{
    if (id.isEmpty())
        return -1;
    const auto found
        = std::find_if(m_rows.cbegin(), m_rows.cend(), [&id](const NewPrankInfo& row) { return row.id == id; });
    return found == m_rows.cend() ? -1 : int(found - m_rows.cbegin());
}

void vNewPrankModel::updatePrank(const NewPrankInfo& info)
{
    if (info.id.isEmpty())
        return;
    int first = -1;
    int last = -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        // Goes on after a match because ids may repeat; other fields of the stored record stay as
        // they are.
        NewPrankInfo& stored = m_rows[row];
        if (stored.id != info.id)
            continue;
        stored.prankContent = info.prankContent;
        stored.giftId = info.giftId;
        stored.giftNum = info.giftNum;
        first = first < 0 ? row : first;
        last = row;
    }
    // One signal spans the first to the last match: hits in rows 1 and 4 announce 1 to 4,
    // including the unchanged rows between.
    if (first >= 0)
        emit dataChanged(index(first), index(last), {});
}

void vNewPrankModel::removePrank(const QString& id)
{
    // Removes the first match only; a further row with the same id stays.
    const int row = indexOfPrank(id);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    endRemoveRows();
    emit ItemChanged();
}

bool vNewPrankModel::swapPranks(const QString& id1, const QString& id2)
{
    if (id1.isEmpty() || id2.isEmpty())
        return false;
    const int a = indexOfPrank(id1);
    const int b = indexOfPrank(id2);
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // lo is -1 as soon as either id is unknown.
    if (lo < 0 || lo >= m_rows.size() || hi >= m_rows.size())
        return false;
    // Announced as two moves: row lo before row hi, then row hi before row lo.
    if (beginMoveRows(QModelIndex(), lo, lo, QModelIndex(), hi)) {
        const NewPrankInfo moved = m_rows.takeAt(lo);
        // Taking row lo out shifts row hi down by one, hence hi - 1. With A B C D, lo 1 and hi 3,
        // B goes to index 2: A C B D.
        m_rows.insert(hi - 1, moved);
        endMoveRows();
    }
    // Row hi still has its old index, so moving D to 1 completes the swap: A D C B. For neighbours
    // beginMoveRows refuses the first move as no change, and this one alone exchanges them.
    if (beginMoveRows(QModelIndex(), hi, hi, QModelIndex(), lo)) {
        const NewPrankInfo moved = m_rows.takeAt(hi);
        m_rows.insert(lo, moved);
        endMoveRows();
    }
    emit ItemChanged();
    return true;
}
