/*
 * Gives out the shared hook table and logs the name of a hook found empty.
 */
#include "VBroGroupHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

VBroGroupHooks* VBroGroupHooks::getInstance()
{
    return VInstanceOwner::instance<VBroGroupHooks>();
}

bool VBroGroupHooks::isSet(bool set, const char* name)
{
    if (!set)
        qInfo() << "VBroGroupHooks: no hook for" << name;
    return set;
}
