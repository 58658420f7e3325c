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

void VLiveMgr::changeWaitResponseForAudience(int type, const VFightInvite& invite, bool bOther)
{
    emit sigEvenWheatChangeWaitResponseWidgetForAudience(type, invite, bOther);
}

void VLiveMgr::showWaitResponseForAudience(int waitFightDuration, int flag, const VFightInvite& invite, bool bOther)
{
    emit sigEvenWheatShowWaitResponseWidgetForAudience(waitFightDuration, flag, invite, bOther);
}
