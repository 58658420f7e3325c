#include "VRoomActivities.h"

#include "VRoomHost.h"
#include "WidgetFlash.h"
#include "vActivityWeb.h"
#include "vBannerResuilt.h"
#include "vBonusResult.h"
#include "vBonusResultTigger.h"
#include "vHeadlinePartake.h"

#include <QPushButton>

VRoomActivities::VRoomActivities(VRoomHost& host)
    : m_host(host)
    , m_buttonFlashTimer(this)
{
}

VRoomActivities::~VRoomActivities() = default;
