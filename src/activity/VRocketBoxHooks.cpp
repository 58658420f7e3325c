/*
 * Tests each std::function before calling it, because invoking an empty one throws
 * std::bad_function_call.
 */
#include "VRocketBoxHooks.h"

#include "VInstanceOwner.h"

VRocketBoxHooks* VRocketBoxHooks::getInstance()
{
    return VInstanceOwner::instance<VRocketBoxHooks>();
}

void VRocketBoxHooks::updateRocketBoxInfo() const
{
    if (updateInfoHook)
        updateInfoHook();
}

void VRocketBoxHooks::shareAnnualCeremonyRocketBox(const QString& boxId) const
{
    if (shareBoxHook)
        shareBoxHook(boxId);
}
