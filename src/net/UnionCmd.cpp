#include "UnionCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UnionCmd_getGroupSessionInfoList(const QStringList& groupIds,
                                                                       const QStringList& userIds)
{
    return buildAndSend(QStringLiteral("UnionCmd.getGroupSessionInfoList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.addString(QStringLiteral("groupIds"), groupIds);
                            msg.addString(QStringLiteral("userIds"), userIds);
                        });
}

QtPromise::QPromise<KxServerResponse> UnionCmd_getUnionCuteInfo(const QString& unionId)
{
    return buildAndSend(QStringLiteral("UnionCmd.getUnionCuteInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("unionId"), unionId); });
}
