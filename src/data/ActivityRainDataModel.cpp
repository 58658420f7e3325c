#include "ActivityRainDataModel.h"

ActivityRainDataModel::ActivityRainDataModel() = default;

ActivityRainDataModel::~ActivityRainDataModel() = default;

void ActivityRainDataModel::appendData(ActivityRainData record)
{
    appendId(record.userId, record);
}
