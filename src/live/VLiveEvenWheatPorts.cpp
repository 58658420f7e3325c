// The anchor-to-anchor connect-mic widgets' requests of the live manager.
#include "VLiveMgr.h"
#include "VPKActionPrompt.h"

QWidget* VLiveMgr::makeCheckRoomPrompt()
{
    return new VPKActionPrompt;
}

void VLiveMgr::setPanelStatusInCloseEvenWheat()
{
    emit sigSetPanelStatusInCloseEvenWheat();
}
