#pragma once

#include "VProtoBufMessage.h"

#include <QMetaType>
#include <QString>

// One command the local server received, with its decoded fields.
struct VDevRequest
{
    QString command;
    quint64 seq = 0;
    QString session;
    // User of the session; "" when the session is unknown or expired.
    QString userId;
    bool flag1 = false;
    bool flag2 = false;
    // Body decoded as the command's type; null when no schema has it.
    VProtoMsgPtr message;
};

Q_DECLARE_METATYPE(VDevRequest)
