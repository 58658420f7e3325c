#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Recharge commands.
// Each builder sends one "RechargeCmd" command and returns the reply promise.

// "rechargeId" is always "0".
QtPromise::QPromise<KxServerResponse> RechargeCmd_exchangeDiamond(int diamond);
QtPromise::QPromise<KxServerResponse> RechargeCmd_getRechargeData(int os, int type, bool oepe, const QString& appId);
