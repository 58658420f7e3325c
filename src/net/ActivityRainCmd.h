#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// The activity rain of a room and its awards.
// Each builder sends one "ActivityRainCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> ActivityRainCmd_getRainAwardDetail(const QString& rainId, bool awarded);
QtPromise::QPromise<KxServerResponse> ActivityRainCmd_getRoomRainInfo(const QString& roomId);
