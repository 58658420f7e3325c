#pragma once

#include "vLuckyBagBase.h"

// The gift panel's lucky-bag and gift-bar popups (shells: they claim no gift
// until their data comes with them).
class vCommonLuckyBagWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};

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

class vFairyLuckyBagWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};

class vMagicSecretLuckyBag : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;
};

class vSunlightLuckyBagWidget : public vLuckyBagBase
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
