#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Special lucky bag commands.
// Each builder sends one "SpecialLuckyBagCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_getProgressByLuckyBagId(const QString& luckyBagId);
QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listGiftByLuckBagId(const QString& luckBagId);
QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listGiftDescByLuckyBagId(const QString& luckyBagId);
QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listSpeciaLuckBagId();
QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_luckBagSunWaterConfig(const QString& luckBagId, int sunValue,
                                                                               int waterValue);
