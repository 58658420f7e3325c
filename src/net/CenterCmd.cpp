#include "CenterCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> CenterCmd_getLiveRoomList(const QString& userId, int type, int start, int end)
{
    return buildAndSend(QStringLiteral("CenterCmd.getLiveRoomList"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setInt32(QStringLiteral("type"), type);
        msg.setInt32(QStringLiteral("start"), start);
        msg.setInt32(QStringLiteral("end"), end);
    });
}
