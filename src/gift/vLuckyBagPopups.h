#pragma once

#include "vCombinationLuckyBagWidget.h"
#include "vCommonLuckyBagWidget.h"
#include "vFairyLuckyBagWidget.h"
#include "vHonorComboWidget.h"
#include "vLuckyBagBase.h"
#include "vMagicSecretLuckyBag.h"
#include "vSunlightLuckyBagWidget.h"
#include "vTrumpGiftBarWidget.h"

// The gift panel's lucky-bag and gift-bar popups; the support-ticket panel
// is a shell that claims no gift yet.
class vSupportTicket : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};
