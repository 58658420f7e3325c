#include "RedPacketCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRedPacketConfig()
{
    return buildAndSend(QStringLiteral("RedPacketCmd.getRedPacketConfig"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRedPacketDetail(const QString& redPacketId)
{
    return buildAndSend(QStringLiteral("RedPacketCmd.getRedPacketDetail"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("redPacketId"), redPacketId); });
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_getRoomRedPacketInfo(const QString& roomId)
{
    return buildAndSend(QStringLiteral("RedPacketCmd.getRoomRedPacketInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_openRedPacket(const QString& redPacketId)
{
    return buildAndSend(QStringLiteral("RedPacketCmd.openRedPacket"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("redPacketId"), redPacketId); });
}

QtPromise::QPromise<KxServerResponse> RedPacketCmd_sendRedPacket(const QString& id, bool needFocus, int after,
                                                                 const QString& anchorId)
{
    return buildAndSend(QStringLiteral("RedPacketCmd.sendRedPacket"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("id"), id);
        msg.setBool(QStringLiteral("needFocus"), needFocus);
        msg.setInt32(QStringLiteral("after"), after);
        msg.setString(QStringLiteral("anchorId"), anchorId);
    });
}
