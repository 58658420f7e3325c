/*
 * Swaps a grade list in under a model reset, then signals the first row's figures. The signal
 * follows endResetModel, so listeners that read the model already find the new rows.
 */
#include "VUnionGradeModel.h"

VUnionGradeModel::VUnionGradeModel() = default;

VUnionGradeModel::~VUnionGradeModel() = default;

void VUnionGradeModel::setGradeList(QVector<UnionGradeInfo>& list, bool bReset)
{
    beginResetModel();
    m_rows.swap(list);
    endResetModel();
    if (m_rows.isEmpty()) {
        emit sigUpdateUnionGrade(0, true, 0, 0);
        return;
    }
    const UnionGradeInfo& first = m_rows.first();
    emit sigUpdateUnionGrade(first.level, bReset, first.receivedMoney, first.requireMoney);
}

void VUnionGradeModel::clear()
{
    clearRows();
    emit sigUpdateUnionGrade(0, true, 0, 0);
}
