#include "ActivityRainCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ActivityRainCmd_getRainAwardDetail(const QString& rainId, bool awarded)
{
    const QString command = QStringLiteral("ActivityRainCmd.getRainAwardDetail");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("rainId"), rainId);
    msg.setBool(QStringLiteral("awarded"), awarded);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityRainCmd_getRoomRainInfo(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityRainCmd.getRoomRainInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}
