#pragma once

#include "VGlobalConfig.h"

#include <QString>

// Global configuration values the lobby widgets read.
inline QString lobbyConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

inline QString lobbyUserId()
{
    return lobbyConfig("userId");
}

inline QString lobbyRoomId()
{
    return lobbyConfig("roomId");
}
