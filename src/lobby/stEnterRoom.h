#pragma once

#include "E_IntoRoomType.h"

#include <QMetaType>
#include <QString>

// One room entry as the entry points fill it.
struct stEnterRoom
{
    QString anchorId;
    QString roomId;
    QString unionId;
    QString videoUrl;
    bool bCheckFightRoom = false;
    bool bConfirm = false;
    bool bCheckLive = false;
    int source = 0;
    E_IntoRoomType intoRoomType = E_IntoRoom_None;
    QString extraText;
};

Q_DECLARE_METATYPE(stEnterRoom)
