// The entry and leave pushes and the entrance lanes: forwards to VRoomEntrance,
// and what the part asks of the window as its host.

#include "VLivePanel.h"

#include "ScrollBannerItem.h"
#include "VRoomEntrance.h"
#include "VScrollAnimation.h"

// This and the next six methods only pass their arguments to m_entrance, which must exist before
// the first push arrives. Neither a null message nor an empty car ID is checked here.
void VLivePanel::onEnterRoomBroadcast(VProtoMsgPtr pbMsg)
{
    m_entrance->onEnterRoomBroadcast(pbMsg);
}

void VLivePanel::onLeaveRoomBroadcast(VProtoMsgPtr pbMsg)
{
    m_entrance->onLeaveRoomBroadcast(pbMsg);
}

void VLivePanel::showEnterAwardEffect(VProtoMsgPtr msg)
{
    m_entrance->showEnterAwardEffect(msg);
}

void VLivePanel::showEnterFunLevelEffect(VProtoMsgPtr msg)
{
    m_entrance->showEnterFunLevelEffect(msg);
}

void VLivePanel::insertEnterRoomLine(VProtoMsgPtr msg)
{
    m_entrance->insertEnterRoomLine(msg);
}

void VLivePanel::showEnterEffect(VProtoMsgPtr msg)
{
    m_entrance->showEnterEffect(msg);
}

void VLivePanel::showEnterCar(const QString& carId, EnterEffectInfo info)
{
    m_entrance->showEnterCar(carId, info);
}

// From here on the direction turns: these are plain calls to window methods and do not touch
// m_entrance.
void VLivePanel::setOnlineCount(int count)
{
    setRoomOnlineCount(count);
}

// Ends in the activity part, since updateHeadlinePartake forwards to m_activities. An entry thus
// passes through the window on its way between the two parts.
void VLivePanel::showHeadlineEntry(int source, const QString& nickName, const QString& roomId, bool own)
{
    updateHeadlinePartake(source, nickName, roomId, own);
}

void VLivePanel::showSummonedBrother(const QString& userId, const QString& userName, int order, int groupLevel,
                                     const QString& groupName, bool showMedal, const QString& medalIcon)
{
    sltSummonEnterRoomHandle(userId, userName, order, groupLevel, groupName, showMedal, medalIcon);
}
