#pragma once

#include "VProtoBufMessage.h"

#include <QString>

// The answer of a command handler. A null message sends an empty body of
// type "<command>Reply".
struct VDevReply
{
    int code = 1;
    QString text;
    VProtoMsgPtr message;
    // Code and text only: the frame names no reply type (a reply without a message).
    bool withoutMessage = false;
};
