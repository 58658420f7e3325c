// The rain rankings the live manager owns, lent to the activity area.
#include "VLiveMgr.h"

ActivityRainDataModel* VLiveMgr::activityRainModel(int n)
{
    if (n == 1)
        return getActivityRainModel();
    return n == 2 ? getActivityRainModel2() : nullptr;
}

RedEnvelopeRainDataModel* VLiveMgr::redEnvelopeRainModel(int n)
{
    if (n == 1)
        return getRedEnvelopeRainModel();
    return n == 2 ? getRedEnvelopeRainModel2() : nullptr;
}
