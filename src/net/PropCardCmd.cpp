#include "PropCardCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> PropCardCmd_useInvisibleCard(const QString& invisibleCardId)
{
    const QString command = QStringLiteral("PropCardCmd.useInvisibleCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("invisibleCardId"), invisibleCardId);
    return sendCommand(msg, command);
}
