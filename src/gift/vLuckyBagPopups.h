#pragma once

#include "vCombinationLuckyBagWidget.h"
#include "vCommonLuckyBagWidget.h"
#include "vFairyLuckyBagWidget.h"
#include "vHonorComboWidget.h"
#include "vLuckyBagBase.h"
#include "vMagicSecretLuckyBag.h"
#include "vSunlightLuckyBagWidget.h"

// The gift panel's lucky-bag and gift-bar popups (shells: they claim no gift
// until their data comes with them).
class vSupportTicket : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};

class vTrumpGiftBarWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};
