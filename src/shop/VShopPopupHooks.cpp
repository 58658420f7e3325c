#include "VShopPopupHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

VShopPopupHooks* VShopPopupHooks::getInstance()
{
    return VInstanceOwner::instance<VShopPopupHooks>();
}

// The popups call their hooks on user actions only: every miss is logged.
bool VShopPopupHooks::isSet(bool set, const char* name)
{
    if (!set)
        qInfo() << "VShopPopupHooks: no hook for" << name;
    return set;
}
