#pragma once

// The gift panel's lucky-bag and gift-bar popups.
#include "vCombinationLuckyBagWidget.h"
#include "vCommonLuckyBagWidget.h"
#include "vFairyLuckyBagWidget.h"
#include "vHonorComboWidget.h"
#include "vLuckyBagBase.h"
#include "vMagicSecretLuckyBag.h"
#include "vSunlightLuckyBagWidget.h"
#include "vSupportTicket.h"
#include "vTrumpGiftBarWidget.h"
