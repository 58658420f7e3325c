#include "RedPacketRainCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfo(const QString& roomId)
{
    const QString command = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfoList(const QString& roomId)
{
    const QString command = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainResult(const QString& rainId)
{
    const QString command = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("rainId"), rainId);
    return sendCommand(msg, command);
}
