#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

class VProtoBufMessage;

// The shared last step of every command builder: hand the filled message to
// the command channel with both flags false and give back its promise as is.

// Schema file of a command's family: "BagCmd.sendGiftNew" -> "BagCmd.proto".
QString commandProtoFile(const QString& command);

// Makes msg the request message of the command, from its family's schema.
bool makeCommandMessage(VProtoBufMessage& msg, const QString& command);

// Sends msg as the command (command overload of requestKxServer).
QtPromise::QPromise<KxServerResponse> sendCommand(VProtoBufMessage& msg, const QString& command);

// Sends msg under its own type name (message-only overload of requestKxServer).
QtPromise::QPromise<KxServerResponse> sendMessageOnly(VProtoBufMessage& msg);

// Commands without fields: make the empty message and send it.
QtPromise::QPromise<KxServerResponse> sendEmptyCommand(const QString& command);
QtPromise::QPromise<KxServerResponse> sendEmptyMessageOnly(const QString& command);
