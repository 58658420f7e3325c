#pragma once

#include "E_IntoRoomType.h"

#include <QString>

// The entry the room window starts once the current room is closed.
struct stPendingEnterRoom
{
    bool valid = false;
    QString anchorId;
    QString roomId;
    QString unionId;
    QString videoUrl;
    bool bCheckFightRoom = false;
    QString reserved1;
    QString reserved2;
    QString password;
    int source = 0;
    E_IntoRoomType intoRoomType = E_IntoRoom_None;
    QString openUrl;
};
