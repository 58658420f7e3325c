#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Head stamps put on users.
// Each builder sends one "HeadStampCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> HeadStampCmd_sendHeadStamp(const QString& stampId, const QString& beStampUserId);
