#include "WishPoolCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getAnchorWishPoolByAnchorId(const QString& anchorId)
{
    return buildAndSend(QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("anchorId"), anchorId); });
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getLuckyBagGiftIds()
{
    return buildAndSend(QStringLiteral("WishPoolCmd.getLuckyBagGiftIds"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getWishPool()
{
    return buildAndSend(QStringLiteral("WishPoolCmd.getWishPool"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_getWishedGiftIds()
{
    return buildAndSend(QStringLiteral("WishPoolCmd.getWishedGiftIds"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_makeWish(const QString& giftId, int completeNum, int index)
{
    return buildAndSend(QStringLiteral("WishPoolCmd.makeWish"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("completeNum"), completeNum);
        msg.setInt32(QStringLiteral("index"), index);
    });
}

QtPromise::QPromise<KxServerResponse> WishPoolCmd_openWishPool(int status)
{
    return buildAndSend(QStringLiteral("WishPoolCmd.openWishPool"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("status"), status); });
}
