#pragma once

#include "vFestivalLuckyBagBase.h"

// A festival lucky-bag popup (a shell: its ids come with its data).
class vMidAutmnFestivalSpecialWidget : public vFestivalLuckyBagBase
{
    Q_OBJECT
public:
    using vFestivalLuckyBagBase::vFestivalLuckyBagBase;
};
