#include "HeadLineCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getBufferProcess(const QString& roomId, const QString& giftId)
{
    return buildAndSend(QStringLiteral("HeadLineCmd.getBufferProcess"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("giftId"), giftId);
    });
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getParticipateResultInfo(const QString& targetId, bool awarded)
{
    return buildAndSend(QStringLiteral("HeadLineCmd.getParticipateResultInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("targetId"), targetId);
                            msg.setBool(QStringLiteral("awarded"), awarded);
                        });
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getRoomComponent(const QString& roomId)
{
    return buildAndSend(QStringLiteral("HeadLineCmd.getRoomComponent"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_getUserParticipateData(const QString& roomId)
{
    return buildAndSend(QStringLiteral("HeadLineCmd.getUserParticipateData"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> HeadLineCmd_participate(const QString& roomId)
{
    return buildAndSend(QStringLiteral("HeadLineCmd.participate"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}
