#include "ActivityRainDataModel.h"

#include "VHookCheck.h"
#include "VInstanceOwner.h"

ActivityRainDataModel::ActivityRainDataModel() = default;

ActivityRainDataModel::~ActivityRainDataModel() = default;

void ActivityRainDataModel::appendData(const ActivityRainRankEntry& entry)
{
    appendId(entry.userId, entry);
}

VActivityRainHooks* VActivityRainHooks::getInstance()
{
    return VInstanceOwner::instance<VActivityRainHooks>();
}

ActivityRainDataModel* VActivityRainHooks::model(int n) const
{
    if ((n != 1 && n != 2) || !vHookIsSet(bool(modelHook), "VActivityRainHooks", "model"))
        return nullptr;
    return modelHook(n);
}

RedEnvelopeRainDataModel* VActivityRainHooks::redEnvelopeModel(int n) const
{
    if ((n != 1 && n != 2) || !vHookIsSet(bool(redEnvelopeModelHook), "VActivityRainHooks", "redEnvelopeModel"))
        return nullptr;
    return redEnvelopeModelHook(n);
}

void VActivityRainHooks::updateActivityRainInfo() const
{
    if (vHookIsSet(bool(updateInfoHook), "VActivityRainHooks", "updateActivityRainInfo"))
        updateInfoHook();
}
