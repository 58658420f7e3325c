#pragma once

#include "ActivityRainData.h"
#include "VRecordListModel.h"

// Activity-rain ranking: user ids in row order, records by id.
class ActivityRainDataModel : public VIdRowsModel<ActivityRainData>
{
    Q_OBJECT
public:
    ActivityRainDataModel();
    ~ActivityRainDataModel() override;

    void appendData(ActivityRainData record);
};
