#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Answers to the server's confirmation windows.
// Each builder sends one "ConfirmWindowsCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> ConfirmWindowsCmd_clickCancel(int type, const QString& serverParams);
QtPromise::QPromise<KxServerResponse> ConfirmWindowsCmd_clickOk(int type, const QString& serverParams);
