#include "RechargeCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> RechargeCmd_exchangeDiamond(int diamond)
{
    return buildAndSend(QStringLiteral("RechargeCmd.exchangeDiamond"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("diamond"), diamond);
        msg.setString(QStringLiteral("rechargeId"), QStringLiteral("0"));
    });
}

QtPromise::QPromise<KxServerResponse> RechargeCmd_getRechargeData(int os, int type, bool oepe, const QString& appId)
{
    return buildAndSend(QStringLiteral("RechargeCmd.getRechargeData"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("os"), os);
        msg.setInt32(QStringLiteral("type"), type);
        msg.setBool(QStringLiteral("oepe"), oepe);
        msg.setString(QStringLiteral("appId"), appId);
    });
}
