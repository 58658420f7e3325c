#pragma once

#include <QMetaType>
#include <QString>

// One accepted head stamp, as the head-stamp manager forwards it to the room.
struct stHeadStampBroadcast
{
    QString senderId;
    QString senderName;
    QString beStampUserId;
    QString beStampUserName;
    QString stampId;
    QString stampName;
    int stampType = 0;
    int validTime = 0;
    QString headStampId;
    QString headStampName;
};

Q_DECLARE_METATYPE(stHeadStampBroadcast)
