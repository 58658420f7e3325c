#include "RedPacketRainCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfo(const QString& roomId)
{
    return buildAndSend(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfoList(const QString& roomId)
{
    return buildAndSend(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> RedPacketRainCmd_getRoomRedPacketRainResult(const QString& rainId)
{
    return buildAndSend(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("rainId"), rainId); });
}
