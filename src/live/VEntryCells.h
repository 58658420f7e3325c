#pragma once

#include "stEnterRoom.h"

#include <QString>

// What one live room entry carries from step to step, and what it has done
// so far (so that a failed or overtaken entry undoes just that).
struct VEntryCells
{
    int generation = 0;
    QString requestedRoomId; // as the caller asked: stream and multi-anchor data
    QString roomId; // as admitted (a bound union live room)
    QString unionId;
    bool playback = false;
    stEnterRoom record;
    bool admitted = false; // the server counts the user in roomId
    bool mediaJoined = false; // IM group and audio/video room asked for
};
