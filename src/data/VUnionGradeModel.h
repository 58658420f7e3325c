#pragma once

#include "UnionGradeInfo.h"
#include "VRecordListModel.h"

// Anchor grades of a union room.
class VUnionGradeModel : public VRecordRowsModel<UnionGradeInfo, &UnionGradeInfo::userId>
{
    Q_OBJECT
public:
    VUnionGradeModel();
    ~VUnionGradeModel() override;

    // Replaces the rows with list (which gets the old rows) and announces the
    // first row's grade; an empty list announces (0, true, 0, 0).
    void setGradeList(QVector<UnionGradeInfo>& list, bool bReset);
    void clear();

signals:
    void sigUpdateUnionGrade(int grade, bool bReset, int receivedMoney, int requireMoney);
};
