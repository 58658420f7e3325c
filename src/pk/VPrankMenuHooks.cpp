/*
 * Fetches the shared hooks from VInstanceOwner, the friend allowed to construct them.
 */
#include "VPrankMenuHooks.h"

#include "VInstanceOwner.h"

VPrankMenuHooks* VPrankMenuHooks::getInstance()
{
    return VInstanceOwner::instance<VPrankMenuHooks>();
}
