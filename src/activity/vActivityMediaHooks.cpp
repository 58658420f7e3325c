/*
 * Gives WidgetFlash the two static functions that locate activity animations, by path and by
 * address.
 */
#include "vActivityMediaHooks.h"

#include "WidgetFlash.h"
#include "vActivityWebResultManager.h"

void registerActivityMediaHooks()
{
    WidgetFlash::setActivityFlashSource(&vActivityWebResultManager::activityFlashPath,
                                        &vActivityWebResultManager::activityFlashUrl);
}
