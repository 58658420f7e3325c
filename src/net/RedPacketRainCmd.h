#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Red-packet rain commands.
// Each builder sends one "RedPacketRainCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfo(const QString& roomId);
QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfoList(const QString& roomId);
QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainResult(const QString& rainId);
