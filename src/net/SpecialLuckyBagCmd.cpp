#include "SpecialLuckyBagCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_getProgressByLuckyBagId(const QString& luckyBagId)
{
    const QString command = QStringLiteral("SpecialLuckyBagCmd.getProgressByLuckyBagId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("luckyBagId"), luckyBagId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listGiftByLuckBagId(const QString& luckBagId)
{
    const QString command = QStringLiteral("SpecialLuckyBagCmd.listGiftByLuckBagId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("luckBagId"), luckBagId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listGiftDescByLuckyBagId(const QString& luckyBagId)
{
    const QString command = QStringLiteral("SpecialLuckyBagCmd.listGiftDescByLuckyBagId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("luckyBagId"), luckyBagId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listSpeciaLuckBagId()
{
    return sendEmptyCommand(QStringLiteral("SpecialLuckyBagCmd.listSpeciaLuckBagId"));
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_luckBagSunWaterConfig(const QString& luckBagId, int sunValue,
                                                                               int waterValue)
{
    const QString command = QStringLiteral("SpecialLuckyBagCmd.luckBagSunWaterConfig");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("luckBagId"), luckBagId);
    msg.setInt32(QStringLiteral("sunValue"), sunValue);
    msg.setInt32(QStringLiteral("waterValue"), waterValue);
    return sendCommand(msg, command);
}
