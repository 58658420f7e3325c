#include "FansClubCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> FansClubCmd_getFanIconInfo()
{
    return buildAndSend(QStringLiteral("FansClubCmd.getFanIconInfo"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> FansClubCmd_getFansTopList(const QString& anchorId, int limit)
{
    return buildAndSend(QStringLiteral("FansClubCmd.getFansTopList"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("anchorId"), anchorId);
        msg.setInt32(QStringLiteral("limit"), limit);
    });
}
