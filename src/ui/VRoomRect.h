#pragma once

#include "VGlobalConfig.h"

#include <QWidget>

// Moves a window to the centre of the room window's last screen rectangle
// (the one every layout pass writes into the global configuration).
inline void centreOnRoomRect(QWidget* widget)
{
    const PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    widget->move(pc.x + (pc.width - widget->width()) / 2, pc.y + (pc.height - widget->height()) / 2);
}
