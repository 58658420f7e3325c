#pragma once

#include "VGlobalConfig.h"

#include <QString>

// The logged-in user's id (global configuration "userId").
inline QString liveOwnUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}
