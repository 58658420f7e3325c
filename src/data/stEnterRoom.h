#pragma once

#include "E_IntoRoomType.h"

#include <QMetaType>
#include <QString>

// One room entry as the entry points fill it; copied by value everywhere.
struct stEnterRoom
{
    QString anchorId;
    QString roomId;
    QString unionId;
    QString videoUrl;
    bool bCheckFightRoom = false;
    // Ask before leaving the current room for another one.
    bool bConfirmLeave = false;
    // Refuse while the user is on the host's mic or live as an anchor.
    bool bCheckSelfLive = false;
    // Sent with the admission only when above 0.
    int source = 0;
    // Sent with the admission only when not 0.
    E_IntoRoomType intoRoomType = E_IntoRoom_None;
    // The page opened once the room is entered.
    QString webUrl;
};

Q_DECLARE_METATYPE(stEnterRoom)
