#include "VRoomActivities.h"

#include "VRoomHost.h"

#include <QPushButton>

VRoomActivities::VRoomActivities(VRoomHost& host)
    : m_host(host)
    , m_buttonFlashTimer(this)
{
}

VRoomActivities::~VRoomActivities() = default;
