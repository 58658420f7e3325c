#include "UserCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UserCmd_checkCustomUser(const QStringList& userIds)
{
    return buildAndSend(QStringLiteral("UserCmd.checkCustomUser"), SendAs::Command, [&](VProtoBufMessage& msg) {
        for (const QString& value : userIds)
            msg.addString(QStringLiteral("userIds"), value);
    });
}

QtPromise::QPromise<KxServerResponse> UserCmd_getAnonymousStatus()
{
    return buildAndSend(QStringLiteral("UserCmd.getAnonymousStatus"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_getWarriorCloak()
{
    return buildAndSend(QStringLiteral("UserCmd.getWarriorCloak"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_isMutualBrush(const QStringList& receiveId)
{
    return buildAndSend(QStringLiteral("UserCmd.isMutualBrush"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.addString(QStringLiteral("receiveId"), receiveId); });
}

QtPromise::QPromise<KxServerResponse> UserCmd_sendUnlockChatSafeModeSms(const QString& phoneNumber)
{
    return buildAndSend(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("phoneNumber"), phoneNumber); });
}

QtPromise::QPromise<KxServerResponse> UserCmd_sendUnlockSafeModeSms(const QString& phoneNumber)
{
    return buildAndSend(QStringLiteral("UserCmd.sendUnlockSafeModeSms"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("phoneNumber"), phoneNumber); });
}

QtPromise::QPromise<KxServerResponse> UserCmd_todayNotTipsConsumeLimit()
{
    return buildAndSend(QStringLiteral("UserCmd.todayNotTipsConsumeLimit"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeMode(const QString& phoneNumber, const QString& msgCode)
{
    return buildAndSend(QStringLiteral("UserCmd.unlockChatSafeMode"), SendAs::MessageOnly, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
        msg.setString(QStringLiteral("msgCode"), msgCode);
    });
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeModeByIdCard(const QString& idCard)
{
    return buildAndSend(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("idCard"), idCard); });
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeModeByOrderTime(const QStringList& createTime)
{
    return buildAndSend(QStringLiteral("UserCmd.unlockChatSafeModeByOrderTime"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) {
                            for (const QString& value : createTime)
                                msg.addString(QStringLiteral("createTime"), value);
                        });
}

QtPromise::QPromise<KxServerResponse> UserCmd_unlockSafeMode(const QString& phoneNumber, const QString& msgCode)
{
    return buildAndSend(QStringLiteral("UserCmd.unlockSafeMode"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
        msg.setString(QStringLiteral("msgCode"), msgCode);
    });
}

QtPromise::QPromise<KxServerResponse> UserCmd_updateAnonymous(bool anonymous)
{
    return buildAndSend(QStringLiteral("UserCmd.updateAnonymous"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setBool(QStringLiteral("anonymous"), anonymous); });
}

QtPromise::QPromise<KxServerResponse> UserCmd_updateWarriorCloak(bool warriorCloak)
{
    return buildAndSend(QStringLiteral("UserCmd.updateWarriorCloak"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setBool(QStringLiteral("warriorCloak"), warriorCloak); });
}

QtPromise::QPromise<KxServerResponse> UserCmd_useCuteNumberCard()
{
    return buildAndSend(QStringLiteral("UserCmd.useCuteNumberCard"), SendAs::Command);
}
