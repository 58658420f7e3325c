#pragma once

#include <QMetaType>
#include <QString>

// One member of a union who is live now, with the room.
struct UnionLiveInfo
{
    QString nickName;
    qint32 logoTime = 0;
    QString headUrl;
    qint32 sex = 0;
    qint32 age = 0;
    QString userId;
    QString position;
    qint32 nobleId = 0;
    qint32 level = 0;
    qint32 funLevel = 0;
    QString headFrameId;
    QString headStampId;
    // The live room.
    QString roomId;
    QString roomName;
};

Q_DECLARE_METATYPE(UnionLiveInfo)
