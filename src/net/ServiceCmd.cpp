#include "ServiceCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ServiceCmd_checkMatchSms(const QString& phoneNumber, const QString& code)
{
    return buildAndSend(QStringLiteral("ServiceCmd.checkMatchSms"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
        msg.setString(QStringLiteral("code"), code);
    });
}
