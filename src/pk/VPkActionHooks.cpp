/*
 * Fetches the hooks through VInstanceOwner and logs the name of a hook that is not set.
 */
#include "VPkActionHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

VPkActionHooks* VPkActionHooks::getInstance()
{
    return VInstanceOwner::instance<VPkActionHooks>();
}

bool VPkActionHooks::isSet(bool set, const char* name)
{
    if (!set)
        qInfo() << "VPkActionHooks: no hook for" << name;
    return set;
}
