#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Room entry, vote and member commands.
// Each builder sends one "RoomCmd" command and returns the reply promise.

// "intoRoomType" only when not 0, "source" only when above 0.
QtPromise::QPromise<KxServerResponse> RoomCmd_enter(const QString& roomId, int pcType, const QString& password,
                                                    int intoRoomType, int source);
QtPromise::QPromise<KxServerResponse> RoomCmd_freeTicketVote(const QString& roomId, const QString& optionId,
                                                             int ticketNum);
QtPromise::QPromise<KxServerResponse> RoomCmd_getBanStatus(const QString& roomId);
QtPromise::QPromise<KxServerResponse> RoomCmd_getOnlineMembers(const QString& roomId, int start, int end);
// roomId goes out as the one element of "roomIds".
QtPromise::QPromise<KxServerResponse> RoomCmd_getOnlines(const QString& roomId, int type);
QtPromise::QPromise<KxServerResponse> RoomCmd_setRoomMember(const QString& roomId, const QString& targetId, int jobId);
