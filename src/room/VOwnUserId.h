#pragma once

#include "VGlobalConfig.h"

#include <QString>

// The logged-in user's id.
inline QString ownUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}
