#pragma once

// The gift panel's festival lucky-bag popups.
#include "vLoveSeasonLuckyBagWidget.h"
#include "vMidAutmnFestivalSpecialWidget.h"
#include "vMidAutumnFestivalLuckWidget.h"
#include "vTanabataLuckBagWidget.h"
