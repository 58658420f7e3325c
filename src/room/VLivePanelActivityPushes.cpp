// Activity notices and award pushes: the bodies live in the activity part;
// the live manager's playback flag, award ranks and fans-icon signal stay here.
#include "VLivePanel.h"

#include "VLiveMgr.h"
#include "VRoomActivities.h"

#include <QDebug>

void VLivePanel::onActivityNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    if (!VLiveMgr::getInstance()->playback)
        handleActivityNotifyBroadcast(pbMsg);
}
void VLivePanel::onActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg) { handleActivityAwardNotifyBroadcast(pbMsg); }
void VLivePanel::onActivityEndResultList(VProtoMsgPtr pbMsg)
{
    if (!VLiveMgr::getInstance()->playback)
        handleActivityEndResultList(pbMsg);
}
void VLivePanel::onActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg) { handleActivityHeadFrameBroadcat(pbMsg); }
void VLivePanel::onActivityAwardResultBroadcast(VProtoMsgPtr pbMsg) { handleActivityAwardResultBroadcast(pbMsg); }
void VLivePanel::onActivityAwardResultInfo(VProtoMsgPtr pbMsg) { handleActivityAwardResultInfo(pbMsg); }
void VLivePanel::onLuckyBagDoubleTipsBroadcast(VProtoMsgPtr pbMsg) { m_activities->onLuckyBagDoubleTipsBroadcast(pbMsg); }
void VLivePanel::onSuperStarbroadcast(VProtoMsgPtr pbMsg) { m_activities->onSuperStarbroadcast(pbMsg); }
void VLivePanel::onFansIconInfo(VProtoMsgPtr)
{
    qInfo() << "VLivePanel::onFansIconInfo";
    emit VLiveMgr::getInstance()->sigUpdateFansIcon();
}

void VLivePanel::handleActivityNotifyBroadcast(VProtoMsgPtr pbMsg) { m_activities->handleActivityNotifyBroadcast(pbMsg); }
void VLivePanel::handleActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityAwardNotifyBroadcast(pbMsg);
}
void VLivePanel::handleActivityEndResultList(VProtoMsgPtr pbMsg) { m_activities->handleActivityEndResultList(pbMsg); }
void VLivePanel::handleActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityHeadFrameBroadcat(pbMsg);
}
void VLivePanel::handleActivityAwardResultBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityAwardResultBroadcast(pbMsg);
}
void VLivePanel::handleActivityAwardResultInfo(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityAwardResultInfo(pbMsg, VLiveMgr::getInstance()->getRedEnvelopeRainModel());
}
bool VLivePanel::checkNoticeLevel() { return VRoomActivities::checkNoticeLevel(); }
