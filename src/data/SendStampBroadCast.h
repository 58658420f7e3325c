#pragma once

#include <QMetaType>
#include <QString>

// One stamp sent in a room.
struct SendStampBroadCast
{
    QString roomId;
    QString stampId;
    QString fromUserId;
    QString fromNickName;
    QString toUserId;
    QString toNickName;
};
Q_DECLARE_METATYPE(SendStampBroadCast)
