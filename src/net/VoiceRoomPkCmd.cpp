#include "VoiceRoomPkCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_getVoicePkBox(const QString& roomId)
{
    return buildAndSend(QStringLiteral("VoiceRoomPkCmd.getVoicePkBox"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_openPkBox(const QString& pkId, const QString& boxLogId,
                                                               const QString& roomId, int boxLevel)
{
    return buildAndSend(QStringLiteral("VoiceRoomPkCmd.openPkBox"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("pkId"), pkId);
        msg.setString(QStringLiteral("boxLogId"), boxLogId);
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("boxLevel"), boxLevel);
    });
}

QtPromise::QPromise<KxServerResponse> VoiceRoomPkCmd_usePkProp(const QString& roomId, const QString& propId,
                                                               const QString& userId)
{
    return buildAndSend(QStringLiteral("VoiceRoomPkCmd.usePkProp"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("propId"), propId);
        msg.setString(QStringLiteral("userId"), userId);
    });
}
