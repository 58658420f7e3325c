#include "GroupCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> GroupCmd_getGroupInfo(const QString& unionId, const QString& roomId)
{
    const QString command = QStringLiteral("GroupCmd.getGroupInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getGroupPage(const QString& unionId, const QString& roomId)
{
    const QString command = QStringLiteral("GroupCmd.getGroupPage");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getMyGroupList()
{
    return sendEmptyCommand(QStringLiteral("GroupCmd.getMyGroupList"));
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getUnionLiveingList(const QString& unionId, int index)
{
    const QString command = QStringLiteral("GroupCmd.getUnionLiveingList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    msg.setInt32(QStringLiteral("index"), index);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getUnionLiveingListNoArgs()
{
    return sendEmptyCommand(QStringLiteral("GroupCmd.getUnionLiveingList"));
}
