#include "RedPacketCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRedPacketConfig()
{
    return sendEmptyCommand(QStringLiteral("RedPacketCmd.getRedPacketConfig"));
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRedPacketDetail(const QString& redPacketId)
{
    const QString command = QStringLiteral("RedPacketCmd.getRedPacketDetail");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("redPacketId"), redPacketId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRoomRedPacketInfo(const QString& roomId)
{
    const QString command = QStringLiteral("RedPacketCmd.getRoomRedPacketInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_openRedPacket(const QString& redPacketId)
{
    const QString command = QStringLiteral("RedPacketCmd.openRedPacket");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("redPacketId"), redPacketId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_sendRedPacket(const QString& id, bool needFocus, int after,
                                                                 const QString& anchorId)
{
    const QString command = QStringLiteral("RedPacketCmd.sendRedPacket");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("id"), id);
    msg.setBool(QStringLiteral("needFocus"), needFocus);
    msg.setInt32(QStringLiteral("after"), after);
    msg.setString(QStringLiteral("anchorId"), anchorId);
    return sendCommand(msg, command);
}
