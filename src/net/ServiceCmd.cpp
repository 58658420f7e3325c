#include "ServiceCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ServiceCmd_checkMatchSms(const QString& phoneNumber, const QString& code)
{
    const QString command = QStringLiteral("ServiceCmd.checkMatchSms");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
    msg.setString(QStringLiteral("code"), code);
    return sendCommand(msg, command);
}
