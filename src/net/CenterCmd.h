#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Live-room lists, rankings and search.
// Each builder sends one "CenterCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> CenterCmd_getLiveRoomList(const QString& userId, int type, int start, int end);
