#include "VoiceRoomPkCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_getVoicePkBox(const QString& roomId)
{
    const QString command = QStringLiteral("VoiceRoomPkCmd.getVoicePkBox");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_openPkBox(const QString& pkId, const QString& boxLogId,
                                                               const QString& roomId, int boxLevel)
{
    const QString command = QStringLiteral("VoiceRoomPkCmd.openPkBox");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("pkId"), pkId);
    msg.setString(QStringLiteral("boxLogId"), boxLogId);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setInt32(QStringLiteral("boxLevel"), boxLevel);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_usePkProp(const QString& roomId, const QString& propId,
                                                               const QString& userId)
{
    const QString command = QStringLiteral("VoiceRoomPkCmd.usePkProp");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("propId"), propId);
    msg.setString(QStringLiteral("userId"), userId);
    return sendCommand(msg, command);
}
