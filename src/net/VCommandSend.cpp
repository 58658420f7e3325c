#include "VCommandSend.h"

#include "KxServerComm.h"
#include "VProtoBufMessage.h"

QString commandProtoFile(const QString& command)
{
    return command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto");
}

bool makeCommandMessage(VProtoBufMessage& msg, const QString& command)
{
    return msg.make(commandProtoFile(command), command);
}

QtPromise::QPromise<KxServerResponse> sendCommand(VProtoBufMessage& msg, const QString& command)
{
    return KxServerComm::getInstance()->requestKxServer(command, msg, false, false);
}

QtPromise::QPromise<KxServerResponse> sendMessageOnly(VProtoBufMessage& msg)
{
    return KxServerComm::getInstance()->requestKxServer(msg, false, false);
}

QtPromise::QPromise<KxServerResponse> sendEmptyCommand(const QString& command)
{
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> sendEmptyMessageOnly(const QString& command)
{
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    return sendMessageOnly(msg);
}
