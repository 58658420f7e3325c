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

QtPromise::QPromise<KxServerResponse> buildAndSend(const QString& command, SendAs as, const CommandFill& fill)
{
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    if (fill)
        fill(msg);
    if (as == SendAs::MessageOnly)
        return KxServerComm::getInstance()->requestKxServer(msg, false, false);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> sendEmptyCommand(const QString& command)
{
    return buildAndSend(command, SendAs::Command);
}
