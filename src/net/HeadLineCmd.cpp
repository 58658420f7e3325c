#include "HeadLineCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getBufferProcess(const QString& roomId,
                                                                   const QString& giftId)
{
    const QString command = QStringLiteral("HeadLineCmd.getBufferProcess");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("giftId"), giftId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getParticipateResultInfo(const QString& targetId,
                                                                           bool awarded)
{
    const QString command = QStringLiteral("HeadLineCmd.getParticipateResultInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("targetId"), targetId);
    msg.setBool(QStringLiteral("awarded"), awarded);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getRoomComponent(const QString& roomId)
{
    const QString command = QStringLiteral("HeadLineCmd.getRoomComponent");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getUserParticipateData(const QString& roomId)
{
    const QString command = QStringLiteral("HeadLineCmd.getUserParticipateData");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_participate(const QString& roomId)
{
    const QString command = QStringLiteral("HeadLineCmd.participate");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}
