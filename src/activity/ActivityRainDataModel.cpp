/*
 * Files each ranking entry under its userId in the id-keyed row model.
 */
#include "ActivityRainDataModel.h"

ActivityRainDataModel::ActivityRainDataModel() = default;

ActivityRainDataModel::~ActivityRainDataModel() = default;

void ActivityRainDataModel::appendData(const ActivityRainRankEntry& entry)
{
    appendId(entry.userId, entry);
}
