#pragma once

#include <QMetaType>

// How a room is entered; sent with the admission when not 0.
enum E_IntoRoomType
{
    E_IntoRoom_None = 0,
    // A row of the lobby search or its hot and recent searches.
    E_IntoRoom_Search = 1,
    E_IntoRoom_Lobby = 3,
};

Q_DECLARE_METATYPE(E_IntoRoomType)
