#include "HeadStampCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> HeadStampCmd_sendHeadStamp(const QString& stampId,
                                                                 const QString& beStampUserId)
{
    const QString command = QStringLiteral("HeadStampCmd.sendHeadStamp");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("stampId"), stampId);
    msg.setString(QStringLiteral("beStampUserId"), beStampUserId);
    return sendCommand(msg, command);
}
