#include "ResourceCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ResourceCmd_createLogoUploadInfo(int type, const QString& target)
{
    const QString command = QStringLiteral("ResourceCmd.createLogoUploadInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("type"), type);
    msg.setString(QStringLiteral("target"), target);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ResourceCmd_getAuthorityGiftList()
{
    return sendEmptyCommand(QStringLiteral("ResourceCmd.getAuthorityGiftList"));
}

QtPromise::QPromise<KxServerResponse> ResourceCmd_reportNewRoomLogoUrl(const QString& userId, const QString& newUrl)
{
    const QString command = QStringLiteral("ResourceCmd.reportNewRoomLogoUrl");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setString(QStringLiteral("newUrl"), newUrl);
    return sendCommand(msg, command);
}
