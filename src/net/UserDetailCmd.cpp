#include "UserDetailCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getChatUserInfoList(const QStringList& userIds)
{
    return buildAndSend(QStringLiteral("UserDetailCmd.getChatUserInfoList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.addString(QStringLiteral("userIds"), userIds); });
}

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getMuteMsg()
{
    return buildAndSend(QStringLiteral("UserDetailCmd.getMuteMsg"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getUserChatInfo(const QStringList& userIds)
{
    return buildAndSend(QStringLiteral("UserDetailCmd.getUserChatInfo"), SendAs::Command, [&](VProtoBufMessage& msg) {
        for (const QString& value : userIds)
            msg.addString(QStringLiteral("userIds"), value);
    });
}

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getUserMatchCarteInfo(const QString& userId)
{
    return buildAndSend(QStringLiteral("UserDetailCmd.getUserMatchCarteInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), userId); });
}
