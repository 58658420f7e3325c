#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Voice-room PK commands.
// Each builder sends one "VoiceRoomPkCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_getVoicePkBox(const QString& roomId);
QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_openPkBox(const QString& pkId, const QString& boxLogId,
                                                               const QString& roomId, int boxLevel);
QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_usePkProp(const QString& roomId, const QString& propId,
                                                               const QString& userId);
