#include "WishPoolCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getAnchorWishPoolByAnchorId(const QString& anchorId)
{
    const QString command = QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("anchorId"), anchorId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getLuckyBagGiftIds()
{
    return sendEmptyCommand(QStringLiteral("WishPoolCmd.getLuckyBagGiftIds"));
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getWishPool()
{
    return sendEmptyCommand(QStringLiteral("WishPoolCmd.getWishPool"));
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getWishedGiftIds()
{
    return sendEmptyCommand(QStringLiteral("WishPoolCmd.getWishedGiftIds"));
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_makeWish(const QString& giftId, int completeNum, int index)
{
    const QString command = QStringLiteral("WishPoolCmd.makeWish");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setInt32(QStringLiteral("completeNum"), completeNum);
    msg.setInt32(QStringLiteral("index"), index);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_openWishPool(int status)
{
    const QString command = QStringLiteral("WishPoolCmd.openWishPool");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("status"), status);
    return sendCommand(msg, command);
}
