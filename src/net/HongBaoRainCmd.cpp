#include "HongBaoRainCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getHongBaoRainResultInfo(const QString& hongbaoId)
{
    return buildAndSend(QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("hongbaoId"), hongbaoId); });
}

QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getRoomHongBaoList(const QString& roomId, int before)
{
    return buildAndSend(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("roomId"), roomId);
                            msg.setInt32(QStringLiteral("before"), before);
                        });
}

QtPromise::QPromise<KxServerResponse> HongBaoRainCmd_getUserHongbaoTaskDetail(const QString& userId)
{
    return buildAndSend(QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), userId); });
}
