#include "vUiKitRelay.h"

#include "VInstanceOwner.h"

vUiKitRelay* vUiKitRelay::getInstance()
{
    return VInstanceOwner::instance<vUiKitRelay>();
}
