#include "RoomCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RoomCmd_enter(const QString& roomId, int pcType, const QString& password,
                                                    int intoRoomType, int source)
{
    const QString command = QStringLiteral("RoomCmd.enter");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("password"), password);
    msg.setInt32(QStringLiteral("pcType"), pcType);
    if (intoRoomType != 0)
        msg.setInt32(QStringLiteral("intoRoomType"), intoRoomType);
    if (source > 0)
        msg.setInt32(QStringLiteral("source"), source);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RoomCmd_freeTicketVote(const QString& roomId, const QString& optionId,
                                                             int ticketNum)
{
    const QString command = QStringLiteral("RoomCmd.freeTicketVote");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("optionId"), optionId);
    msg.setInt32(QStringLiteral("ticketNum"), ticketNum);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RoomCmd_getBanStatus(const QString& roomId)
{
    const QString command = QStringLiteral("RoomCmd.getBanStatus");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RoomCmd_getOnlineMembers(const QString& roomId, int start, int end)
{
    const QString command = QStringLiteral("RoomCmd.getOnlineMembers");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setInt32(QStringLiteral("start"), start);
    msg.setInt32(QStringLiteral("end"), end);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RoomCmd_getOnlines(const QString& roomId, int type)
{
    const QString command = QStringLiteral("RoomCmd.getOnlines");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("roomIds"), roomId);
    msg.setInt32(QStringLiteral("type"), type);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RoomCmd_setRoomMember(const QString& roomId, const QString& targetId, int jobId)
{
    const QString command = QStringLiteral("RoomCmd.setRoomMember");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("targetId"), targetId);
    msg.setInt32(QStringLiteral("jobId"), jobId);
    return sendCommand(msg, command);
}
