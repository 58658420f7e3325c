#include "RoomCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RoomCmd_enter(const QString& roomId, int pcType, const QString& password,
                                                    int intoRoomType, int source)
{
    return buildAndSend(QStringLiteral("RoomCmd.enter"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("password"), password);
        msg.setInt32(QStringLiteral("pcType"), pcType);
        if (intoRoomType != 0)
            msg.setInt32(QStringLiteral("intoRoomType"), intoRoomType);
        if (source > 0)
            msg.setInt32(QStringLiteral("source"), source);
    });
}

QtPromise::QPromise<KxServerResponse> RoomCmd_freeTicketVote(const QString& roomId, const QString& optionId,
                                                             int ticketNum)
{
    return buildAndSend(QStringLiteral("RoomCmd.freeTicketVote"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("optionId"), optionId);
        msg.setInt32(QStringLiteral("ticketNum"), ticketNum);
    });
}

QtPromise::QPromise<KxServerResponse> RoomCmd_getBanStatus(const QString& roomId)
{
    return buildAndSend(QStringLiteral("RoomCmd.getBanStatus"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> RoomCmd_getOnlineMembers(const QString& roomId, int start, int end)
{
    return buildAndSend(QStringLiteral("RoomCmd.getOnlineMembers"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("start"), start);
        msg.setInt32(QStringLiteral("end"), end);
    });
}

QtPromise::QPromise<KxServerResponse> RoomCmd_getOnlines(const QString& roomId, int type)
{
    return buildAndSend(QStringLiteral("RoomCmd.getOnlines"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.addString(QStringLiteral("roomIds"), roomId);
        msg.setInt32(QStringLiteral("type"), type);
    });
}

QtPromise::QPromise<KxServerResponse> RoomCmd_setRoomMember(const QString& roomId, const QString& targetId, int jobId)
{
    return buildAndSend(QStringLiteral("RoomCmd.setRoomMember"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("targetId"), targetId);
        msg.setInt32(QStringLiteral("jobId"), jobId);
    });
}
