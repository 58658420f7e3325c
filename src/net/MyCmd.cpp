#include "MyCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> MyCmd_canSendMsg(int type, const QString& targetId, const QString& roomId)
{
    return buildAndSend(QStringLiteral("MyCmd.canSendMsg"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("type"), type);
        msg.setString(QStringLiteral("targetId"), targetId);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> MyCmd_changePwd(const QString& phoneNumber, const QString& msgCode,
                                                      const QString& password)
{
    return buildAndSend(QStringLiteral("MyCmd.changePwd"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
        msg.setString(QStringLiteral("msgCode"), msgCode);
        msg.setString(QStringLiteral("password"), password);
    });
}

QtPromise::QPromise<KxServerResponse> MyCmd_checkIsCanDisturb(const QString& toUserId)
{
    return buildAndSend(QStringLiteral("MyCmd.checkIsCanDisturb"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("toUserId"), toUserId); });
}

QtPromise::QPromise<KxServerResponse> MyCmd_checkSimplePwd()
{
    return buildAndSend(QStringLiteral("MyCmd.checkSimplePwd"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getClientParam(const QStringList& keys)
{
    return buildAndSend(QStringLiteral("MyCmd.getClientParam"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.addString(QStringLiteral("keys"), keys); });
}

QtPromise::QPromise<KxServerResponse> MyCmd_getFirstCustomerService(int index)
{
    return buildAndSend(QStringLiteral("MyCmd.getFirstCustomerService"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("index"), QString::number(index)); });
}

QtPromise::QPromise<KxServerResponse> MyCmd_getGiftBoxTabInfo()
{
    return buildAndSend(QStringLiteral("MyCmd.getGiftBoxTabInfo"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getGiftListByType(int type)
{
    return buildAndSend(QStringLiteral("MyCmd.getGiftListByType"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("type"), type); });
}

QtPromise::QPromise<KxServerResponse> MyCmd_getIsCustomerServiceVip()
{
    return buildAndSend(QStringLiteral("MyCmd.getIsCustomerServiceVip"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getLuckyBagInfo(const QString& luckyBagId)
{
    return buildAndSend(QStringLiteral("MyCmd.getLuckyBagInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("luckyBagId"), luckyBagId); });
}

QtPromise::QPromise<KxServerResponse> MyCmd_getTipsData(qint64 type)
{
    return buildAndSend(QStringLiteral("MyCmd.getTipsData"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt64(QStringLiteral("type"), type); });
}

QtPromise::QPromise<KxServerResponse> MyCmd_getUserDetail(const QString& userId, bool detail)
{
    return buildAndSend(QStringLiteral("MyCmd.getUserDetail"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setBool(QStringLiteral("detail"), detail);
    });
}

QtPromise::QPromise<KxServerResponse> MyCmd_getUserOptList(const QStringList& userIds, qint64 type)
{
    return buildAndSend(QStringLiteral("MyCmd.getUserOptList"), SendAs::Command, [&](VProtoBufMessage& msg) {
        for (const QString& value : userIds)
            msg.addString(QStringLiteral("userIds"), value);
        msg.setInt64(QStringLiteral("type"), type);
    });
}

QtPromise::QPromise<KxServerResponse> MyCmd_openNewTips(qint64 type)
{
    return buildAndSend(QStringLiteral("MyCmd.openNewTips"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt64(QStringLiteral("type"), type); });
}

QtPromise::QPromise<KxServerResponse> MyCmd_sendStamp(const QString& userId, const QString& stampId,
                                                      int stampActionType, const QString& roomId)
{
    return buildAndSend(QStringLiteral("MyCmd.sendStamp"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        // 0 when the text is no decimal number.
        msg.setInt32(QStringLiteral("stampId"), stampId.toInt(nullptr, 10));
        msg.setInt32(QStringLiteral("stampActionType"), stampActionType);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> MyCmd_setClientParam(const QStringList& keys, const QStringList& values)
{
    return buildAndSend(QStringLiteral("MyCmd.setClientParam"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.addString(QStringLiteral("keys"), keys);
        msg.addString(QStringLiteral("values"), values);
    });
}
