#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

#include <functional>

class VProtoBufMessage;

// How a command's message goes out: as the command (command overload of
// requestKxServer) or under its own type name (message-only overload).
enum class SendAs
{
    Command,
    MessageOnly
};

// Sets the fields of a command's freshly made message.
using CommandFill = std::function<void(VProtoBufMessage&)>;

// Schema file of a command's family: "BagCmd.sendGiftNew" -> "BagCmd.proto".
QString commandProtoFile(const QString& command);

// Makes msg the request message of the command, from its family's schema.
bool makeCommandMessage(VProtoBufMessage& msg, const QString& command);

// Sends msg as the command (command overload of requestKxServer).
QtPromise::QPromise<KxServerResponse> sendCommand(VProtoBufMessage& msg, const QString& command);

// The one send of every command builder: makes the command's message, lets
// fill (when given) set its fields, and hands it to the command channel as
// `as` says with both flags false, giving back its promise as is. A failed
// make is not checked: the message goes out as make left it.
QtPromise::QPromise<KxServerResponse> buildAndSend(const QString& command, SendAs as, const CommandFill& fill = {});

// A command without fields, sent as the command.
QtPromise::QPromise<KxServerResponse> sendEmptyCommand(const QString& command);
