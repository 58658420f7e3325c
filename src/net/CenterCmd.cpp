#include "CenterCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> CenterCmd_getLiveRoomList(const QString& userId, int type, int start,
                                                                int end)
{
    const QString command = QStringLiteral("CenterCmd.getLiveRoomList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setInt32(QStringLiteral("type"), type);
    msg.setInt32(QStringLiteral("start"), start);
    msg.setInt32(QStringLiteral("end"), end);
    return sendCommand(msg, command);
}
