#pragma once

#include "VoteRecordData.h"
#include "VRecordListModel.h"

// The room's vote history: vote ids in row order, records by id.
class VoteRecordDataModel : public VIdRowsModel<VoteRecordData>
{
    Q_OBJECT
public:
    VoteRecordDataModel();
    ~VoteRecordDataModel() override;

    void appendData(VoteRecordData record);
    // The last vote id; empty when there are no rows.
    QString lastId() const;
};
