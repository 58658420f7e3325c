#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// The headline race of a room.
// Each builder sends one "HeadLineCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getBufferProcess(const QString& roomId, const QString& giftId);
QtPromise::QPromise<KxServerResponse> HeadLineCmd_getParticipateResultInfo(const QString& targetId, bool awarded);
QtPromise::QPromise<KxServerResponse> HeadLineCmd_getRoomComponent(const QString& roomId);
QtPromise::QPromise<KxServerResponse> HeadLineCmd_getUserParticipateData(const QString& roomId);
QtPromise::QPromise<KxServerResponse> HeadLineCmd_participate(const QString& roomId);
