#include "VGuardLiveHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

VGuardLiveHooks* VGuardLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VGuardLiveHooks>();
}

// The guard widgets call their hooks on user actions and updates: every miss is logged.
bool VGuardLiveHooks::isSet(bool set, const char* name)
{
    if (!set)
        qInfo() << "VGuardLiveHooks: no hook for" << name;
    return set;
}

FansGroupData VGuardLiveHooks::currentGuardData()
{
    VGuardLiveHooks* hooks = getInstance();
    return hooks->guardData ? hooks->guardData() : FansGroupData();
}

QString VGuardLiveHooks::currentAnchor(bool* isSelf)
{
    VGuardLiveHooks* hooks = getInstance();
    if (hooks->currentAnchorId)
        return hooks->currentAnchorId(isSelf);
    if (isSelf)
        *isSelf = false;
    return QString();
}
