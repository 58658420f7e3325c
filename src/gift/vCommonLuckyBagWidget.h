#pragma once

#include "vLuckyBagBase.h"

// An ingredient lucky-bag popup (a shell: it claims no gift yet).
class vCommonLuckyBagWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};
