#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// SMS code commands.
// Each builder sends one "ServiceCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> ServiceCmd_checkMatchSms(const QString& phoneNumber, const QString& code);
