#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Sensitive-word check and filter commands.
// Each builder sends one "SensitiveWordCmd" command and returns the reply promise.

// "sourceType" only when above 0; "fakerChat" is always true.
QtPromise::QPromise<KxServerResponse> SensitiveWordCmd_checkSensitiveWord(const QString& checkContent, int sourceType);
// Sender and receiver only when not empty, the two types only when above 0;
// "fakerChat" is always true.
QtPromise::QPromise<KxServerResponse> SensitiveWordCmd_sensitiveWordFilter(const QString& checkContent,
                                                                           const QString& senderId,
                                                                           const QString& receiverId, int sensitiveType,
                                                                           int sourceType);
