#include "RechargeCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RechargeCmd_exchangeDiamond(int diamond)
{
    const QString command = QStringLiteral("RechargeCmd.exchangeDiamond");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("diamond"), diamond);
    msg.setString(QStringLiteral("rechargeId"), QStringLiteral("0"));
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> RechargeCmd_getRechargeData(int os, int type, bool oepe, const QString& appId)
{
    const QString command = QStringLiteral("RechargeCmd.getRechargeData");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("os"), os);
    msg.setInt32(QStringLiteral("type"), type);
    msg.setBool(QStringLiteral("oepe"), oepe);
    msg.setString(QStringLiteral("appId"), appId);
    return sendCommand(msg, command);
}
