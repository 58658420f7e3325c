#pragma once

#include "ActivityRainRankEntry.h"
#include "VRecordListModel.h"

// Activity-rain ranking: user ids in the reply's order, entries by id. An id
// that comes twice takes two rows, both showing the later entry.
class ActivityRainDataModel : public VIdRowsModel<ActivityRainRankEntry>
{
    Q_OBJECT
public:
    ActivityRainDataModel();
    ~ActivityRainDataModel() override;

    void appendData(const ActivityRainRankEntry& entry);
    // The entry stored under the id, an empty one when there is none.
    ActivityRainRankEntry entry(const QString& userId) const { return getRecord(userId); }
};
