#include "UserCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UserCmd_checkCustomUser(const QStringList& userIds)
{
    const QString command = QStringLiteral("UserCmd.checkCustomUser");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    for (const QString& value : userIds)
        msg.addString(QStringLiteral("userIds"), value);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_getAnonymousStatus()
{
    return sendEmptyCommand(QStringLiteral("UserCmd.getAnonymousStatus"));
}

QtPromise::QPromise<KxServerResponse> UserCmd_getWarriorCloak()
{
    return sendEmptyCommand(QStringLiteral("UserCmd.getWarriorCloak"));
}

QtPromise::QPromise<KxServerResponse> UserCmd_isMutualBrush(const QStringList& receiveId)
{
    const QString command = QStringLiteral("UserCmd.isMutualBrush");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("receiveId"), receiveId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_sendUnlockChatSafeModeSms(const QString& phoneNumber)
{
    const QString command = QStringLiteral("UserCmd.sendUnlockChatSafeModeSms");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> UserCmd_sendUnlockSafeModeSms(const QString& phoneNumber)
{
    const QString command = QStringLiteral("UserCmd.sendUnlockSafeModeSms");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_todayNotTipsConsumeLimit()
{
    return sendEmptyCommand(QStringLiteral("UserCmd.todayNotTipsConsumeLimit"));
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeMode(const QString& phoneNumber, const QString& msgCode)
{
    const QString command = QStringLiteral("UserCmd.unlockChatSafeMode");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
    msg.setString(QStringLiteral("msgCode"), msgCode);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeModeByIdCard(const QString& idCard)
{
    const QString command = QStringLiteral("UserCmd.unlockChatSafeModeByIdCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("idCard"), idCard);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeModeByOrderTime(const QStringList& createTime)
{
    const QString command = QStringLiteral("UserCmd.unlockChatSafeModeByOrderTime");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    for (const QString& value : createTime)
        msg.addString(QStringLiteral("createTime"), value);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockSafeMode(const QString& phoneNumber, const QString& msgCode)
{
    const QString command = QStringLiteral("UserCmd.unlockSafeMode");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
    msg.setString(QStringLiteral("msgCode"), msgCode);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_updateAnonymous(bool anonymous)
{
    const QString command = QStringLiteral("UserCmd.updateAnonymous");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setBool(QStringLiteral("anonymous"), anonymous);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_updateWarriorCloak(bool warriorCloak)
{
    const QString command = QStringLiteral("UserCmd.updateWarriorCloak");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setBool(QStringLiteral("warriorCloak"), warriorCloak);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_useCuteNumberCard()
{
    return sendEmptyCommand(QStringLiteral("UserCmd.useCuteNumberCard"));
}
