#include "NobleCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> NobleCmd_buyNoble(int nobleId, const QString& anchorId, bool isAuto,
                                                        const QString& roomId)
{
    const QString command = QStringLiteral("NobleCmd.buyNoble");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("nobleId"), nobleId);
    msg.setString(QStringLiteral("anchorId"), anchorId);
    msg.setBool(QStringLiteral("auto"), isAuto);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> NobleCmd_getCurrExpNobleInfo(const QString& userId, const QString& cardId)
{
    const QString command = QStringLiteral("NobleCmd.getCurrExpNobleInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setString(QStringLiteral("cardId"), cardId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> NobleCmd_getNobleInfo(const QString& userId)
{
    const QString command = QStringLiteral("NobleCmd.getNobleInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> NobleCmd_setAutoRenew()
{
    return sendEmptyCommand(QStringLiteral("NobleCmd.setAutoRenew"));
}
