#include "ActivityRainCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ActivityRainCmd_getRainAwardDetail(const QString& rainId, bool awarded)
{
    return buildAndSend(QStringLiteral("ActivityRainCmd.getRainAwardDetail"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("rainId"), rainId);
                            msg.setBool(QStringLiteral("awarded"), awarded);
                        });
}

QtPromise::QPromise<KxServerResponse> ActivityRainCmd_getRoomRainInfo(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityRainCmd.getRoomRainInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}
