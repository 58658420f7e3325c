#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// The red-envelope rain: results, the room's rains and the task progress.
// Each builder sends one "HongBaoRainCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getHongBaoRainResultInfo(const QString& hongbaoId);
QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getRoomHongBaoList(const QString& roomId, int before);
QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getUserHongbaoTaskDetail(const QString& userId);
