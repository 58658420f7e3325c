// Where the activity animations are kept and fetched from.
#include "vActivityWebResultManager.h"

#include "VFlashExtFolder.h"

QString vActivityWebResultManager::activityFlashPath(const QString& name)
{
    return VFlashExtFolder::activityFlashPath(name);
}

QString vActivityWebResultManager::activityFlashUrl(const QString& name)
{
    return VFlashExtFolder::activityFlashUrl(name);
}
