#include "HeadStampCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> HeadStampCmd_sendHeadStamp(const QString& stampId, const QString& beStampUserId)
{
    return buildAndSend(QStringLiteral("HeadStampCmd.sendHeadStamp"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("stampId"), stampId);
        msg.setString(QStringLiteral("beStampUserId"), beStampUserId);
    });
}
