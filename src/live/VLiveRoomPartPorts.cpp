// The ports' members the room window's parts ask for: the fight record, the
// PK and joined-connection signals, the peer room.
#include "VLiveMgr.h"

#include <QDateTime>

// Thin members of VLiveMgr that return its state, join another room or emit one of its signals.
// The show, change, close and end members only emit, with their arguments unchanged, so the effect
// depends on what is connected. The evenWheat members mirror the PK ones with signals of their
// own, which lets the two sets be connected separately. fightRecord hands out a reference to the
// manager's own fightData, so a caller that keeps it sees later changes.
const stFightData& VLiveMgr::fightRecord()
{
    return fightData;
}

void VLiveMgr::connectPkPeerRoom(const QString& anchorId)
{
    connectOtherRoom(anchorId);
}

void VLiveMgr::markPkEnd()
{
    // Local wall-clock time of this call: a second call overwrites the first, and a change of the
    // system clock shifts any interval measured from it.
    pkEndTime = QDateTime::currentDateTime();
}

int VLiveMgr::currentSdkRoomId()
{
    // The order is fixed: the current room id first becomes a live group id, and toSdkRoomId takes
    // that, not the room id.
    return toSdkRoomId(toLiveGroupId(getCurrentRoomId()));
}

void VLiveMgr::closePkAllWidget()
{
    emit sigClosepkAllWidget();
}

void VLiveMgr::setPanelStatusInClosePk()
{
    emit sigSetPanelStatusInClosePk();
}

void VLiveMgr::endPKVideo()
{
    emit sigEndPKVideo();
}

void VLiveMgr::showRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther)
{
    emit sigShowRandomMatchingWidgetForAudience(waitFightDuration, bFailWait, bOther);
}

void VLiveMgr::showRandomMatchingResponseForAudience(bool bFail, bool bOther)
{
    emit sigShowRandomMatchingResponseForAudience(bFail, bOther);
}

void VLiveMgr::showWaitResponseWidgetForAudience(int waitFightDuration, int flag, const VFightInvite& invite,
                                                 bool bOther)
{
    // Over a queued connection Qt copies invite, which needs VFightInvite to be a known meta type;
    // a direct slot runs before this member returns.
    emit sigShowWaitResponseWidgetForAudience(waitFightDuration, flag, invite, bOther);
}

void VLiveMgr::changeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther)
{
    emit sigChangeWaitResponseWidgetForAudience(type, invite, bOther);
}

void VLiveMgr::closeEvenWheatAllWidget()
{
    emit sigCloseEvenWheatAllWidget();
}

void VLiveMgr::endEvenWheatVideo()
{
    emit sigEndEvenWheatVideo();
}

void VLiveMgr::evenWheatShowRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther)
{
    emit sigEvenWheatShowRandomMatchingWidgetForAudience(waitFightDuration, bFailWait, bOther);
}

void VLiveMgr::evenWheatShowRandomMatchingResponseForAudience(bool bFail, bool bOther)
{
    emit sigEvenWheatShowRandomMatchingResponseForAudience(bFail, bOther);
}

void VLiveMgr::evenWheatShowWaitResponseWidgetForAudience(int waitFightDuration, int flag, const VFightInvite& invite,
                                                          bool bOther)
{
    emit sigEvenWheatShowWaitResponseWidgetForAudience(waitFightDuration, flag, invite, bOther);
}

void VLiveMgr::evenWheatChangeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther)
{
    emit sigEvenWheatChangeWaitResponseWidgetForAudience(type, invite, bOther);
}
