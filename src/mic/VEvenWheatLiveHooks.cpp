#include "VEvenWheatLiveHooks.h"

#include "VInstanceOwner.h"

VEvenWheatLiveHooks* VEvenWheatLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VEvenWheatLiveHooks>();
}
