#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// User item commands.
// Each builder sends one "UserItemsCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> UserItemsCmd_getIsExistRewardSettings(int rewardType);
QtPromise::QPromise<KxServerResponse> UserItemsCmd_getNobleVipMedalShowTips(int nobleId);
QtPromise::QPromise<KxServerResponse> UserItemsCmd_getRewardSettings(int rewardType);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> UserItemsCmd_useCarExchangeCard(const QString& giftId);
