#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Nobility commands.
// Each builder sends one "NobleCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> NobleCmd_buyNoble(int nobleId, const QString& anchorId, bool isAuto,
                                                        const QString& roomId);
QtPromise::QPromise<KxServerResponse> NobleCmd_getCurrExpNobleInfo(const QString& userId, const QString& cardId);
QtPromise::QPromise<KxServerResponse> NobleCmd_getNobleInfo(const QString& userId);
QtPromise::QPromise<KxServerResponse> NobleCmd_setAutoRenew();
