#include "BagCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> BagCmd_confirmGiftByChat(const QString& receiverId, const QString& giftId,
                                                               int giftNum, const QString& orderId,
                                                               const QString& msgId, const QString& msgDate,
                                                               const QString& roomId)
{
    return buildAndSend(QStringLiteral("BagCmd.confirmGiftByChat"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("receiverId"), receiverId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("giftNum"), giftNum);
        msg.setString(QStringLiteral("orderId"), orderId);
        msg.setString(QStringLiteral("msgId"), msgId);
        msg.setString(QStringLiteral("msgDate"), msgDate);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_getBoxTaskNum()
{
    return buildAndSend(QStringLiteral("BagCmd.getBoxTaskNum"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getComboByGiftId(const QString& giftId)
{
    return buildAndSend(QStringLiteral("BagCmd.getComboByGiftId"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("giftId"), giftId); });
}

QtPromise::QPromise<KxServerResponse> BagCmd_getComboGiftList()
{
    return buildAndSend(QStringLiteral("BagCmd.getComboGiftList"), SendAs::MessageOnly);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getFreeGiftData()
{
    return buildAndSend(QStringLiteral("BagCmd.getFreeGiftData"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getTrumpByGiftId(const QString& giftId)
{
    return buildAndSend(QStringLiteral("BagCmd.getTrumpByGiftId"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("giftId"), giftId); });
}

QtPromise::QPromise<KxServerResponse> BagCmd_getTrumpGiftList()
{
    return buildAndSend(QStringLiteral("BagCmd.getTrumpGiftList"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getWallet()
{
    return buildAndSend(QStringLiteral("BagCmd.getWallet"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_getWeekStarByGiftId(const QString& giftId)
{
    return buildAndSend(QStringLiteral("BagCmd.getWeekStarByGiftId"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("giftId"), giftId); });
}

QtPromise::QPromise<KxServerResponse> BagCmd_getWeekStarGiftList()
{
    return buildAndSend(QStringLiteral("BagCmd.getWeekStarGiftList"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_handleGiftComboEnd(const QString& roomId, const QString& userId,
                                                                const QString& giftId, int giftNum, int groupNum)
{
    return buildAndSend(QStringLiteral("BagCmd.handleGiftComboEnd"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("giftNum"), giftNum);
        msg.setInt32(QStringLiteral("groupNum"), groupNum);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_listProp()
{
    return buildAndSend(QStringLiteral("BagCmd.listProp"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_openBox()
{
    return buildAndSend(QStringLiteral("BagCmd.openBox"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftByChat(const QString& receiverId, const QString& giftId,
                                                            int giftNum, int sendType)
{
    return buildAndSend(QStringLiteral("BagCmd.sendGiftByChat"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("receiverId"), receiverId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("giftNum"), giftNum);
        msg.setInt32(QStringLiteral("sendType"), sendType);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftByRoomChat(const QString& roomId, const QString& receiverId,
                                                                const QString& giftId, int giftNum, int sendType)
{
    return buildAndSend(QStringLiteral("BagCmd.sendGiftByRoomChat"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("receiverId"), receiverId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("giftNum"), giftNum);
        msg.setInt32(QStringLiteral("sendType"), sendType);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftNew(const QString& userId, const QString& giftId, int giftNum,
                                                         const QString& roomId, int groupNum, const QString& prankId)
{
    return buildAndSend(QStringLiteral("BagCmd.sendGiftNew"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("giftNum"), giftNum);
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("groupNum"), groupNum);
        if (!prankId.isEmpty())
            msg.setString(QStringLiteral("prankId"), prankId);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendGifts(const QStringList& userId, const QString& giftId, int giftNum,
                                                       const QString& roomId, int groupNum)
{
    return buildAndSend(QStringLiteral("BagCmd.sendGifts"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.addString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("giftNum"), giftNum);
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("groupNum"), groupNum);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendPackageGift(const QString& userId, const QString& giftId, int groupNum,
                                                             const QString& roomId)
{
    return buildAndSend(QStringLiteral("BagCmd.sendPackageGift"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("num"), 1);
        msg.setInt32(QStringLiteral("groupNum"), groupNum);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_sendPackageGifts(const QStringList& userIds, const QString& giftId,
                                                              int groupNum, const QString& roomId)
{
    return buildAndSend(QStringLiteral("BagCmd.sendPackageGifts"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.addString(QStringLiteral("userIds"), userIds);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("num"), 1);
        msg.setInt32(QStringLiteral("groupNum"), groupNum);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> BagCmd_useExpCard(const QString& cardId)
{
    return buildAndSend(QStringLiteral("BagCmd.useExpCard"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("cardId"), cardId); });
}

QtPromise::QPromise<KxServerResponse> BagCmd_useLuckBagHelpBox()
{
    return buildAndSend(QStringLiteral("BagCmd.useLuckBagHelpBox"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BagCmd_useNobleTrialCard(const QString& cardId)
{
    return buildAndSend(QStringLiteral("BagCmd.useNobleTrialCard"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("cardId"), cardId); });
}

QtPromise::QPromise<KxServerResponse> BagCmd_useNobleVipCard(const QString& cardId)
{
    return buildAndSend(QStringLiteral("BagCmd.useNobleVipCard"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("cardId"), cardId); });
}
