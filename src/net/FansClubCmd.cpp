#include "FansClubCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> FansClubCmd_getFanIconInfo()
{
    return sendEmptyCommand(QStringLiteral("FansClubCmd.getFanIconInfo"));
}

QtPromise::QPromise<KxServerResponse> FansClubCmd_getFansTopList(const QString& anchorId, int limit)
{
    const QString command = QStringLiteral("FansClubCmd.getFansTopList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("anchorId"), anchorId);
    msg.setInt32(QStringLiteral("limit"), limit);
    return sendCommand(msg, command);
}
