#pragma once

#include <QMetaType>
#include <QString>

// One noble of a room.
struct NobleUserInfo
{
    QString userId;
    QString nickName;
    int funLevel = 0;
    int nobleId = 0;
    QString headUrl;
    QString headPath;
    QString headFrameId;
    bool isWarriorCloak = false;
};

Q_DECLARE_METATYPE(NobleUserInfo)
