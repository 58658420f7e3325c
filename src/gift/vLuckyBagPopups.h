#pragma once

#include "vCommonLuckyBagWidget.h"
#include "vFairyLuckyBagWidget.h"
#include "vLuckyBagBase.h"
#include "vMagicSecretLuckyBag.h"
#include "vSunlightLuckyBagWidget.h"
#include "vTrumpGiftBarWidget.h"

// The gift panel's lucky-bag and gift-bar popups (shells: they claim no gift
// until their data comes with them).
class vHonorComboWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};

class vSupportTicket : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};

class vCombinationLuckyBagWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};
