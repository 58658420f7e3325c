#include "GroupCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> GroupCmd_getGroupInfo(const QString& unionId, const QString& roomId)
{
    return buildAndSend(QStringLiteral("GroupCmd.getGroupInfo"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getGroupPage(const QString& unionId, const QString& roomId)
{
    return buildAndSend(QStringLiteral("GroupCmd.getGroupPage"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getMyGroupList()
{
    return buildAndSend(QStringLiteral("GroupCmd.getMyGroupList"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getUnionLiveingList(const QString& unionId, int index)
{
    return buildAndSend(QStringLiteral("GroupCmd.getUnionLiveingList"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setInt32(QStringLiteral("index"), index);
    });
}

QtPromise::QPromise<KxServerResponse> GroupCmd_getUnionLiveingListNoArgs()
{
    return buildAndSend(QStringLiteral("GroupCmd.getUnionLiveingList"), SendAs::Command);
}
