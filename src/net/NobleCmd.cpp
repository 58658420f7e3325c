#include "NobleCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> NobleCmd_buyNoble(int nobleId, const QString& anchorId, bool isAuto,
                                                        const QString& roomId)
{
    return buildAndSend(QStringLiteral("NobleCmd.buyNoble"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("nobleId"), nobleId);
        msg.setString(QStringLiteral("anchorId"), anchorId);
        msg.setBool(QStringLiteral("auto"), isAuto);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> NobleCmd_getCurrExpNobleInfo(const QString& userId, const QString& cardId)
{
    return buildAndSend(QStringLiteral("NobleCmd.getCurrExpNobleInfo"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("cardId"), cardId);
    });
}

QtPromise::QPromise<KxServerResponse> NobleCmd_getNobleInfo(const QString& userId)
{
    return buildAndSend(QStringLiteral("NobleCmd.getNobleInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), userId); });
}

QtPromise::QPromise<KxServerResponse> NobleCmd_setAutoRenew()
{
    return buildAndSend(QStringLiteral("NobleCmd.setAutoRenew"), SendAs::Command);
}
