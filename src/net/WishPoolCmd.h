#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Wish pool commands.
// Each builder sends one "WishPoolCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getAnchorWishPoolByAnchorId(const QString& anchorId);
QtPromise::QPromise<KxServerResponse> WishPoolCmd_getLuckyBagGiftIds();
QtPromise::QPromise<KxServerResponse> WishPoolCmd_getWishPool();
QtPromise::QPromise<KxServerResponse> WishPoolCmd_getWishedGiftIds();
QtPromise::QPromise<KxServerResponse> WishPoolCmd_makeWish(const QString& giftId, int completeNum, int index);
QtPromise::QPromise<KxServerResponse> WishPoolCmd_openWishPool(int status);
