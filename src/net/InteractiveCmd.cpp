#include "InteractiveCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> InteractiveCmd_getIntimateNumber(const QString& toUserId)
{
    return buildAndSend(QStringLiteral("InteractiveCmd.getIntimateNumber"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("toUserId"), toUserId); });
}

QtPromise::QPromise<KxServerResponse> InteractiveCmd_interactiveHeartBeat(const QString& toUserId)
{
    return buildAndSend(QStringLiteral("InteractiveCmd.interactiveHeartBeat"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("toUserId"), toUserId); });
}

QtPromise::QPromise<KxServerResponse> InteractiveCmd_sendIntimate(const QString& toUserId)
{
    return buildAndSend(QStringLiteral("InteractiveCmd.sendIntimate"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("toUserId"), toUserId); });
}

QtPromise::QPromise<KxServerResponse> InteractiveCmd_sendIntimateNoticBroadcast(const QString& toUserId)
{
    return buildAndSend(QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("toUserId"), toUserId); });
}
