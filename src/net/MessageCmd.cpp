#include "MessageCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> MessageCmd_getBreakIceEmoticons()
{
    return sendEmptyCommand(QStringLiteral("MessageCmd.getBreakIceEmoticons"));
}

QtPromise::QPromise<KxServerResponse> MessageCmd_getImMessageStatus(const QStringList& msgId)
{
    const QString command = QStringLiteral("MessageCmd.getImMessageStatus");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("msgId"), msgId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MessageCmd_getMsgConfirmStatus(const QStringList& msgIdList,
                                                                     const QStringList& msgDateList)
{
    const QString command = QStringLiteral("MessageCmd.getMsgConfirmStatus");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    for (const QString& value : msgIdList)
        msg.addString(QStringLiteral("msgIdList"), value);
    for (const QString& value : msgDateList)
        msg.addString(QStringLiteral("msgDateList"), value);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MessageCmd_listTriggerEffectText(int type)
{
    const QString command = QStringLiteral("MessageCmd.listTriggerEffectText");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("type"), type);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MessageCmd_sendImMessageReward(const QString& msgId, int msgType, int rewardType,
                                                                     const QString& anchorId)
{
    const QString command = QStringLiteral("MessageCmd.sendImMessageReward");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("msgId"), msgId);
    msg.setInt32(QStringLiteral("msgType"), msgType);
    msg.setInt32(QStringLiteral("rewardType"), rewardType);
    msg.setString(QStringLiteral("anchorId"), anchorId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> MessageCmd_sendRandomPrivateMsg(const QString& toUserId)
{
    const QString command = QStringLiteral("MessageCmd.sendRandomPrivateMsg");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("toUserId"), toUserId);
    return sendCommand(msg, command);
}
