#pragma once

// Room actions and mic lists asked of the in-process local server straight
// on its thread, as another user's client would.
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VProtoBufMessage.h"

#include <QList>
#include <QString>

// "RoomCmd.action" by userId in roomId; the reply's code.
inline int micRoomAction(VDevServer& server, const QString& roomId, const QString& userId, int actType,
                         const QString& target, int position)
{
    VDevRequest act;
    act.command = QStringLiteral("RoomCmd.action");
    act.userId = userId;
    act.message = VProtoBufMessage::createByTypeName(act.command);
    act.message->setString(QStringLiteral("roomId"), roomId);
    act.message->setInt32(QStringLiteral("actType"), actType);
    if (!target.isEmpty())
        act.message->setString(QStringLiteral("targetId"), target);
    act.message->setInt32(QStringLiteral("position"), position);
    return server.serverThread().run([&server, &act] { return server.handler(act.command)(act).code; });
}

// The "list" entries of the room's "LiveRoomCmd.getLiveRoomMicList" answer.
inline QList<VProtoMsgPtr> micListEntries(VDevServer& server, const QString& roomId, const QString& userId)
{
    VDevRequest request;
    request.command = QStringLiteral("LiveRoomCmd.getLiveRoomMicList");
    request.userId = userId;
    request.message = VProtoBufMessage::createByTypeName(request.command);
    request.message->setString(QStringLiteral("roomId"), roomId);
    return server.serverThread().run([&] {
        const VDevReply reply = server.handler(request.command)(request);
        return reply.message->getMutableRepeatedPtrField(QStringLiteral("list"));
    });
}
