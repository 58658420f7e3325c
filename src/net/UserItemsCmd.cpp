#include "UserItemsCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UserItemsCmd_getIsExistRewardSettings(int rewardType)
{
    const QString command = QStringLiteral("UserItemsCmd.getIsExistRewardSettings");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("rewardType"), rewardType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserItemsCmd_getNobleVipMedalShowTips(int nobleId)
{
    const QString command = QStringLiteral("UserItemsCmd.getNobleVipMedalShowTips");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("nobleId"), nobleId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserItemsCmd_getRewardSettings(int rewardType)
{
    const QString command = QStringLiteral("UserItemsCmd.getRewardSettings");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("rewardType"), rewardType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserItemsCmd_useCarExchangeCard(const QString& giftId)
{
    const QString command = QStringLiteral("UserItemsCmd.useCarExchangeCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    return sendMessageOnly(msg);
}
