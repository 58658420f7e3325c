#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Room red envelope commands.
// Each builder sends one "RedPacketCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRedPacketConfig();
QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRedPacketDetail(const QString& redPacketId);
QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRoomRedPacketInfo(const QString& roomId);
QtPromise::QPromise<KxServerResponse> RedPacketCmd_openRedPacket(const QString& redPacketId);
QtPromise::QPromise<KxServerResponse> RedPacketCmd_sendRedPacket(const QString& id, bool needFocus, int after,
                                                                 const QString& anchorId);
