#include "ConfirmWindowsCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ConfirmWindowsCmd_clickCancel(int type, const QString& serverParams)
{
    return buildAndSend(QStringLiteral("ConfirmWindowsCmd.clickCancel"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("type"), type);
        msg.setString(QStringLiteral("serverParams"), serverParams);
    });
}

QtPromise::QPromise<KxServerResponse> ConfirmWindowsCmd_clickOk(int type, const QString& serverParams)
{
    return buildAndSend(QStringLiteral("ConfirmWindowsCmd.clickOk"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("type"), type);
        msg.setString(QStringLiteral("serverParams"), serverParams);
    });
}
