#include "MessageCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> MessageCmd_getBreakIceEmoticons()
{
    return buildAndSend(QStringLiteral("MessageCmd.getBreakIceEmoticons"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> MessageCmd_getImMessageStatus(const QStringList& msgId)
{
    return buildAndSend(QStringLiteral("MessageCmd.getImMessageStatus"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.addString(QStringLiteral("msgId"), msgId); });
}

QtPromise::QPromise<KxServerResponse> MessageCmd_getMsgConfirmStatus(const QStringList& msgIdList,
                                                                     const QStringList& msgDateList)
{
    return buildAndSend(QStringLiteral("MessageCmd.getMsgConfirmStatus"), SendAs::Command, [&](VProtoBufMessage& msg) {
        for (const QString& value : msgIdList)
            msg.addString(QStringLiteral("msgIdList"), value);
        for (const QString& value : msgDateList)
            msg.addString(QStringLiteral("msgDateList"), value);
    });
}

QtPromise::QPromise<KxServerResponse> MessageCmd_listTriggerEffectText(int type)
{
    return buildAndSend(QStringLiteral("MessageCmd.listTriggerEffectText"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("type"), type); });
}

QtPromise::QPromise<KxServerResponse> MessageCmd_sendImMessageReward(const QString& msgId, int msgType, int rewardType,
                                                                     const QString& anchorId)
{
    return buildAndSend(QStringLiteral("MessageCmd.sendImMessageReward"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("msgId"), msgId);
        msg.setInt32(QStringLiteral("msgType"), msgType);
        msg.setInt32(QStringLiteral("rewardType"), rewardType);
        msg.setString(QStringLiteral("anchorId"), anchorId);
    });
}

QtPromise::QPromise<KxServerResponse> MessageCmd_sendRandomPrivateMsg(const QString& toUserId)
{
    return buildAndSend(QStringLiteral("MessageCmd.sendRandomPrivateMsg"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("toUserId"), toUserId); });
}
