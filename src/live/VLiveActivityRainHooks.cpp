// The rankings the live manager owns and its rain-data request, lent to the activity area.
#include "ActivityRainDataModel.h"
#include "VLiveMgr.h"

void registerActivityRainHooks()
{
    VActivityRainHooks::getInstance()->modelHook = [](int n) {
        VLiveMgr* live = VLiveMgr::getInstance();
        return n == 1 ? live->getActivityRainModel() : live->getActivityRainModel2();
    };
    VActivityRainHooks::getInstance()->redEnvelopeModelHook = [](int n) {
        VLiveMgr* live = VLiveMgr::getInstance();
        return n == 1 ? live->getRedEnvelopeRainModel() : live->getRedEnvelopeRainModel2();
    };
    VActivityRainHooks::getInstance()->updateInfoHook = [] { VLiveMgr::getInstance()->updateActivityRainInfo(); };
}
