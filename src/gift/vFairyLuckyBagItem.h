#pragma once

#include "vSunlightLuckyBagItem.h"

// The fairy bag's gift cell: the sunlight cell's form and look.
class vFairyLuckyBagItem : public vSunlightLuckyBagItem
{
    Q_OBJECT
public:
    using vSunlightLuckyBagItem::vSunlightLuckyBagItem;
};
