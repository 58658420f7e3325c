#include "UserDetailCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getChatUserInfoList(const QStringList& userIds)
{
    const QString command = QStringLiteral("UserDetailCmd.getChatUserInfoList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("userIds"), userIds);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getMuteMsg()
{
    return sendEmptyCommand(QStringLiteral("UserDetailCmd.getMuteMsg"));
}

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getUserChatInfo(const QStringList& userIds)
{
    const QString command = QStringLiteral("UserDetailCmd.getUserChatInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    for (const QString& value : userIds)
        msg.addString(QStringLiteral("userIds"), value);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getUserMatchCarteInfo(const QString& userId)
{
    const QString command = QStringLiteral("UserDetailCmd.getUserMatchCarteInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    return sendCommand(msg, command);
}
