#include "ConfirmWindowsCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ConfirmWindowsCmd_clickCancel(int type, const QString& serverParams)
{
    const QString command = QStringLiteral("ConfirmWindowsCmd.clickCancel");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("type"), type);
    msg.setString(QStringLiteral("serverParams"), serverParams);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ConfirmWindowsCmd_clickOk(int type, const QString& serverParams)
{
    const QString command = QStringLiteral("ConfirmWindowsCmd.clickOk");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("type"), type);
    msg.setString(QStringLiteral("serverParams"), serverParams);
    return sendCommand(msg, command);
}
