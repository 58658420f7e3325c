#include "UserItemsCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UserItemsCmd_getIsExistRewardSettings(int rewardType)
{
    return buildAndSend(QStringLiteral("UserItemsCmd.getIsExistRewardSettings"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("rewardType"), rewardType); });
}

QtPromise::QPromise<KxServerResponse> UserItemsCmd_getNobleVipMedalShowTips(int nobleId)
{
    return buildAndSend(QStringLiteral("UserItemsCmd.getNobleVipMedalShowTips"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("nobleId"), nobleId); });
}

QtPromise::QPromise<KxServerResponse> UserItemsCmd_getRewardSettings(int rewardType)
{
    return buildAndSend(QStringLiteral("UserItemsCmd.getRewardSettings"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("rewardType"), rewardType); });
}

QtPromise::QPromise<KxServerResponse> UserItemsCmd_useCarExchangeCard(const QString& giftId)
{
    return buildAndSend(QStringLiteral("UserItemsCmd.useCarExchangeCard"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("giftId"), giftId); });
}
