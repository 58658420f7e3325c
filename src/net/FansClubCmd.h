#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Fans club: the chat icon and an anchor's top fans.
// Each builder sends one "FansClubCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> FansClubCmd_getFanIconInfo();
QtPromise::QPromise<KxServerResponse> FansClubCmd_getFansTopList(const QString& anchorId, int limit);
