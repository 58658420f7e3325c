#pragma once

#include "VGlobalConfig.h"

#include <QString>

// The own user id and the room on screen, as the global configuration holds them.
inline QString liveOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

inline QString liveShownRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}
