#pragma once

#include "KxServerResponse.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QString>

// Code 1 with a decoded message. Any other code throws a KxPromiseError; a
// code-1 reply without message throws the plain text, which the chains that
// show a box for local faults tell apart from a server refusal.
inline VProtoBufMessage& liveVettedOrText(const KxServerResponse& reply,
                                          const char* emptyText = "ProtoMessage is null, state = %1")
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        throw QString::fromUtf8(emptyText).arg(reply.code);
    return *reply.pbMsg;
}
