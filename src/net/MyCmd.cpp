#include "MyCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> MyCmd_canSendMsg(int type, const QString& targetId, const QString& roomId)
{
    const QString command = QStringLiteral("MyCmd.canSendMsg");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("type"), type);
    msg.setString(QStringLiteral("targetId"), targetId);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_changePwd(const QString& phoneNumber, const QString& msgCode,
                                                      const QString& password)
{
    const QString command = QStringLiteral("MyCmd.changePwd");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
    msg.setString(QStringLiteral("msgCode"), msgCode);
    msg.setString(QStringLiteral("password"), password);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_checkIsCanDisturb(const QString& toUserId)
{
    const QString command = QStringLiteral("MyCmd.checkIsCanDisturb");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("toUserId"), toUserId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_checkSimplePwd()
{
    return sendEmptyCommand(QStringLiteral("MyCmd.checkSimplePwd"));
}

QtPromise::QPromise<KxServerResponse> MyCmd_getClientParam(const QStringList& keys)
{
    const QString command = QStringLiteral("MyCmd.getClientParam");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("keys"), keys);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getFirstCustomerService(int index)
{
    const QString command = QStringLiteral("MyCmd.getFirstCustomerService");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("index"), QString::number(index));
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getGiftBoxTabInfo()
{
    return sendEmptyCommand(QStringLiteral("MyCmd.getGiftBoxTabInfo"));
}

QtPromise::QPromise<KxServerResponse> MyCmd_getGiftListByType(int type)
{
    const QString command = QStringLiteral("MyCmd.getGiftListByType");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("type"), type);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getIsCustomerServiceVip()
{
    return sendEmptyCommand(QStringLiteral("MyCmd.getIsCustomerServiceVip"));
}

QtPromise::QPromise<KxServerResponse> MyCmd_getLuckyBagInfo(const QString& luckyBagId)
{
    const QString command = QStringLiteral("MyCmd.getLuckyBagInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("luckyBagId"), luckyBagId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getTipsData(qint64 type)
{
    const QString command = QStringLiteral("MyCmd.getTipsData");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt64(QStringLiteral("type"), type);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getUserDetail(const QString& userId, bool detail)
{
    const QString command = QStringLiteral("MyCmd.getUserDetail");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setBool(QStringLiteral("detail"), detail);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_getUserOptList(const QStringList& userIds, qint64 type)
{
    const QString command = QStringLiteral("MyCmd.getUserOptList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    for (const QString& value : userIds)
        msg.addString(QStringLiteral("userIds"), value);
    msg.setInt64(QStringLiteral("type"), type);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_openNewTips(qint64 type)
{
    const QString command = QStringLiteral("MyCmd.openNewTips");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt64(QStringLiteral("type"), type);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_sendStamp(const QString& userId, const QString& stampId,
                                                      int stampActionType, const QString& roomId)
{
    const QString command = QStringLiteral("MyCmd.sendStamp");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    // 0 when the text is no decimal number.
    msg.setInt32(QStringLiteral("stampId"), stampId.toInt(nullptr, 10));
    msg.setInt32(QStringLiteral("stampActionType"), stampActionType);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MyCmd_setClientParam(const QStringList& keys, const QStringList& values)
{
    const QString command = QStringLiteral("MyCmd.setClientParam");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("keys"), keys);
    msg.addString(QStringLiteral("values"), values);
    return sendCommand(msg, command);
}
