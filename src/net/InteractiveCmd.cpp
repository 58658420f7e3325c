#include "InteractiveCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> InteractiveCmd_getIntimateNumber(const QString& toUserId)
{
    const QString command = QStringLiteral("InteractiveCmd.getIntimateNumber");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("toUserId"), toUserId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> InteractiveCmd_interactiveHeartBeat(const QString& toUserId)
{
    const QString command = QStringLiteral("InteractiveCmd.interactiveHeartBeat");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("toUserId"), toUserId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> InteractiveCmd_sendIntimate(const QString& toUserId)
{
    const QString command = QStringLiteral("InteractiveCmd.sendIntimate");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("toUserId"), toUserId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> InteractiveCmd_sendIntimateNoticBroadcast(const QString& toUserId)
{
    const QString command = QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("toUserId"), toUserId);
    return sendCommand(msg, command);
}
