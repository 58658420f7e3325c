// Going live: the room window's members of this name forward to the
// going-live part; the part's host members that are the window's own.
#include "VLivePanel.h"

#include "vPKBox.h"
#include "VRoomGoLive.h"
#include "VRoomPk.h"

void VLivePanel::sltOpenAnchorOptionPanel()
{
    m_goLive->sltOpenAnchorOptionPanel();
}

void VLivePanel::sltOpenHosterOptionPanel()
{
    m_goLive->sltOpenHosterOptionPanel();
}

void VLivePanel::sltOpenLive()
{
    m_goLive->sltOpenLive();
}

void VLivePanel::sltOpenUnionLive()
{
    m_goLive->sltOpenUnionLive();
}

void VLivePanel::sltOpenUnionLiveExt(stOpenUnionLive openUnionLive)
{
    m_goLive->sltOpenUnionLiveExt(openUnionLive);
}

void VLivePanel::sltHosterJoinRoom()
{
    m_goLive->sltHosterJoinRoom();
}

void VLivePanel::sltHosterJoinRoomExt(stOpenUnionLive openUnionLive)
{
    m_goLive->sltHosterJoinRoomExt(openUnionLive);
}

void VLivePanel::chooseImageFile()
{
    m_goLive->chooseImageFile();
}

void VLivePanel::openUnionLiveCore(stOpenUnionLive openUnionLive)
{
    m_goLive->openUnionLiveCore(openUnionLive);
}

void VLivePanel::hosterJoinRoomCore(stOpenUnionLive openUnionLive)
{
    m_goLive->hosterJoinRoomCore(openUnionLive);
}

void VLivePanel::setRoomIds(const QString& roomId, const QString& unionId)
{
    m_roomId = roomId;
    m_unionId = unionId;
}

void VLivePanel::requestPkBoxInfo(const QString& groupId)
{
    m_pk->pkBox()->requestBoxInfo(groupId);
}

void VLivePanel::showOpenLiveStatus()
{
    sltSetPanelStatusInOpenLive(false, false);
}

void VLivePanel::setMicMuted(bool muted)
{
    m_micMuted = muted;
}
