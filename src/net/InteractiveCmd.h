#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Intimacy between two users.
// Each builder sends one "InteractiveCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> InteractiveCmd_getIntimateNumber(const QString& toUserId);
QtPromise::QPromise<KxServerResponse> InteractiveCmd_interactiveHeartBeat(const QString& toUserId);
QtPromise::QPromise<KxServerResponse> InteractiveCmd_sendIntimate(const QString& toUserId);
QtPromise::QPromise<KxServerResponse> InteractiveCmd_sendIntimateNoticBroadcast(const QString& toUserId);
