#include "vUiKitRelay.h"

vUiKitRelay* vUiKitRelay::getInstance()
{
    static vUiKitRelay instance;
    return &instance;
}
