// The pushes of two anchors' joined rooms and of multi-anchor rooms: the
// bodies are the multi-mic part's; the playback guard stays here.
#include "VLivePanel.h"

#include "VLiveMgr.h"
#include "VRoomMultiMic.h"

#include <QDebug>

void VLivePanel::onInviteConnectMicBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onInviteConnectMicBroadcast";
    if (!VLiveMgr::getInstance()->playback)
        handleInviteConnectMicBroadcast(pbMsg);
}

void VLivePanel::handleInviteConnectMicBroadcast(VProtoMsgPtr pbMsg)
{
    m_multiMic->handleInviteConnectMicBroadcast(pbMsg);
}

void VLivePanel::onConnectMicBoxInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onConnectMicBoxInfo";
    if (!pbMsg)
        return;
    jointVideoWidgetUpdate(pbMsg, true);
    updateEvenWheatTimerLabByJointWidget();
}

void VLivePanel::onMultiConnectMicDataInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicDataInfo";
    m_multiMic->onMultiConnectMicDataInfo(pbMsg);
}

void VLivePanel::onInviteMultiConnectMicBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onInviteMultiConnectMicBroadcast";
    m_multiMic->onInviteMultiConnectMicBroadcast(pbMsg);
}

void VLivePanel::onMultiConnectMicScoreChangeBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicScoreChangeBroadcast";
    m_multiMic->onMultiConnectMicScoreChangeBroadcast(pbMsg);
}

void VLivePanel::onMultiConnectMicDrumFlowerBoomBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicDrumFlowerBoomBroadcast";
    m_multiMic->onMultiConnectMicDrumFlowerBoomBroadcast(pbMsg);
}

void VLivePanel::onMultiConnectMicDrumFlowerResultBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicDrumFlowerResultBroadcast";
    m_multiMic->onMultiConnectMicDrumFlowerResultBroadcast(pbMsg);
}
