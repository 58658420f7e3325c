#include "ChannelCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ChannelCmd_getChannelDetail(const QString& unionId,
                                                                  const QString& roomId)
{
    const QString command = QStringLiteral("ChannelCmd.getChannelDetail");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ChannelCmd_getFunUnionChannelList(const QString& unionId, int type,
                                                                        int top)
{
    const QString command = QStringLiteral("ChannelCmd.getFunUnionChannelList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    msg.setInt32(QStringLiteral("type"), type);
    msg.setInt32(QStringLiteral("top"), top);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ChannelCmd_modifyChannel(const QString& unionId, const QString& roomId,
                                                               const QStringList& keys,
                                                               const QStringList& values)
{
    const QString command = QStringLiteral("ChannelCmd.modifyChannel");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    msg.setString(QStringLiteral("roomId"), roomId);
    for (const QString& key : keys)
        msg.addString(QStringLiteral("keys"), key);
    for (const QString& value : values)
        msg.addString(QStringLiteral("values"), value);
    return sendCommand(msg, command);
}
