#include "BagCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> BagCmd_confirmGiftByChat(const QString& receiverId,
                                                               const QString& giftId, int giftNum,
                                                               const QString& orderId, const QString& msgId,
                                                               const QString& msgDate, const QString& roomId)
{
    const QString command = QStringLiteral("BagCmd.confirmGiftByChat");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("receiverId"), receiverId);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("giftNum"), giftNum);
    msg.setString(QStringLiteral("orderId"), orderId);
    msg.setString(QStringLiteral("msgId"), msgId);
    msg.setString(QStringLiteral("msgDate"), msgDate);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getBoxTaskNum()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.getBoxTaskNum"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_getComboByGiftId(const QString& giftId)
{
    const QString command = QStringLiteral("BagCmd.getComboByGiftId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getComboGiftList()
{
    return sendEmptyMessageOnly(QStringLiteral("BagCmd.getComboGiftList"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_getFreeGiftData()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.getFreeGiftData"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_getTrumpByGiftId(const QString& giftId)
{
    const QString command = QStringLiteral("BagCmd.getTrumpByGiftId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getTrumpGiftList()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.getTrumpGiftList"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_getWallet()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.getWallet"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_getWeekStarByGiftId(const QString& giftId)
{
    const QString command = QStringLiteral("BagCmd.getWeekStarByGiftId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getWeekStarGiftList()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.getWeekStarGiftList"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_handleGiftComboEnd(const QString& roomId, const QString& userId,
                                                                const QString& giftId, int giftNum,
                                                                int groupNum)
{
    const QString command = QStringLiteral("BagCmd.handleGiftComboEnd");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("giftNum"), giftNum);
    msg.setInt32(QStringLiteral("groupNum"), groupNum);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_listProp()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.listProp"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_openBox()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.openBox"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftByChat(const QString& receiverId, const QString& giftId,
                                                            int giftNum, int sendType)
{
    const QString command = QStringLiteral("BagCmd.sendGiftByChat");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("receiverId"), receiverId);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("giftNum"), giftNum);
    msg.setInt32(QStringLiteral("sendType"), sendType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftByRoomChat(const QString& roomId,
                                                                const QString& receiverId,
                                                                const QString& giftId, int giftNum,
                                                                int sendType)
{
    const QString command = QStringLiteral("BagCmd.sendGiftByRoomChat");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("receiverId"), receiverId);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("giftNum"), giftNum);
    msg.setInt32(QStringLiteral("sendType"), sendType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftNew(const QString& userId, const QString& giftId,
                                                         int giftNum, const QString& roomId, int groupNum,
                                                         const QString& prankId)
{
    const QString command = QStringLiteral("BagCmd.sendGiftNew");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("giftNum"), giftNum);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setInt32(QStringLiteral("groupNum"), groupNum);
    if (!prankId.isEmpty())
        msg.setString(QStringLiteral("prankId"), prankId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGifts(const QStringList& userId, const QString& giftId,
                                                       int giftNum, const QString& roomId, int groupNum)
{
    const QString command = QStringLiteral("BagCmd.sendGifts");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("userId"), userId);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("giftNum"), giftNum);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setInt32(QStringLiteral("groupNum"), groupNum);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendPackageGift(const QString& userId, const QString& giftId,
                                                             int groupNum, const QString& roomId)
{
    const QString command = QStringLiteral("BagCmd.sendPackageGift");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("num"), 1);
    msg.setInt32(QStringLiteral("groupNum"), groupNum);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendPackageGifts(const QStringList& userIds,
                                                              const QString& giftId, int groupNum,
                                                              const QString& roomId)
{
    const QString command = QStringLiteral("BagCmd.sendPackageGifts");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("userIds"), userIds);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("num"), 1);
    msg.setInt32(QStringLiteral("groupNum"), groupNum);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_useExpCard(const QString& cardId)
{
    const QString command = QStringLiteral("BagCmd.useExpCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("cardId"), cardId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_useLuckBagHelpBox()
{
    return sendEmptyCommand(QStringLiteral("BagCmd.useLuckBagHelpBox"));
}

QtPromise::QPromise<KxServerResponse> BagCmd_useNobleTrialCard(const QString& cardId)
{
    const QString command = QStringLiteral("BagCmd.useNobleTrialCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("cardId"), cardId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_useNobleVipCard(const QString& cardId)
{
    const QString command = QStringLiteral("BagCmd.useNobleVipCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("cardId"), cardId);
    return sendCommand(msg, command);
}
