#include "UnionCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UnionCmd_getGroupSessionInfoList(const QStringList& groupIds,
                                                                       const QStringList& userIds)
{
    const QString command = QStringLiteral("UnionCmd.getGroupSessionInfoList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("groupIds"), groupIds);
    msg.addString(QStringLiteral("userIds"), userIds);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UnionCmd_getUnionCuteInfo(const QString& unionId)
{
    const QString command = QStringLiteral("UnionCmd.getUnionCuteInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    return sendCommand(msg, command);
}
