#include "SpecialLuckyBagCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_getProgressByLuckyBagId(const QString& luckyBagId)
{
    return buildAndSend(QStringLiteral("SpecialLuckyBagCmd.getProgressByLuckyBagId"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("luckyBagId"), luckyBagId); });
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listGiftByLuckBagId(const QString& luckBagId)
{
    return buildAndSend(QStringLiteral("SpecialLuckyBagCmd.listGiftByLuckBagId"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("luckBagId"), luckBagId); });
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listGiftDescByLuckyBagId(const QString& luckyBagId)
{
    return buildAndSend(QStringLiteral("SpecialLuckyBagCmd.listGiftDescByLuckyBagId"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("luckyBagId"), luckyBagId); });
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_listSpeciaLuckBagId()
{
    return buildAndSend(QStringLiteral("SpecialLuckyBagCmd.listSpeciaLuckBagId"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> SpecialLuckyBagCmd_luckBagSunWaterConfig(const QString& luckBagId, int sunValue,
                                                                               int waterValue)
{
    return buildAndSend(QStringLiteral("SpecialLuckyBagCmd.luckBagSunWaterConfig"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("luckBagId"), luckBagId);
                            msg.setInt32(QStringLiteral("sunValue"), sunValue);
                            msg.setInt32(QStringLiteral("waterValue"), waterValue);
                        });
}
