#include "HongBaoRainCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getHongBaoRainResultInfo(const QString& hongbaoId)
{
    const QString command = QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("hongbaoId"), hongbaoId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getRoomHongBaoList(const QString& roomId, int before)
{
    const QString command = QStringLiteral("HongBaoRainCmd.getRoomHongBaoList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setInt32(QStringLiteral("before"), before);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getUserHongbaoTaskDetail(const QString& userId)
{
    const QString command = QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    return sendCommand(msg, command);
}
