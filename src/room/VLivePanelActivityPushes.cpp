// Activity notices and award pushes: the bodies live in the activity part;
// the live manager's playback flag, award ranks and fans-icon signal stay here.
#include "VLivePanel.h"

#include "VLiveMgr.h"
#include "VRoomActivities.h"

#include <QDebug>

// Each push entry here logs its name first and then passes the message on unread. Most go through
// a handle method, which forwards to m_activities; the lucky-bag and super-star pushes go to
// m_activities directly, and the fans-icon push becomes a signal of the live manager. Messages are
// not null-checked on the way, so a null pointer reaches the activity part as it came.
void VLivePanel::onActivityNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityNotifyBroadcast";
    if (!VLiveMgr::getInstance()->playback)
        handleActivityNotifyBroadcast(pbMsg);
}

void VLivePanel::onActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityAwardNotifyBroadcast";
    handleActivityAwardNotifyBroadcast(pbMsg);
}

void VLivePanel::onActivityEndResultList(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityEndResultList";
    // The playback test sits in the push entry, not in handleActivityEndResultList, so a direct
    // call of the handle method skips it. The log line above is written even when the push is
    // dropped.
    if (!VLiveMgr::getInstance()->playback)
        handleActivityEndResultList(pbMsg);
}

void VLivePanel::onActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityHeadFrameBroadcat";
    handleActivityHeadFrameBroadcat(pbMsg);
}

void VLivePanel::onActivityAwardResultBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityAwardResultBroadcast";
    handleActivityAwardResultBroadcast(pbMsg);
}

void VLivePanel::onActivityAwardResultInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityAwardResultInfo";
    handleActivityAwardResultInfo(pbMsg);
}

void VLivePanel::onLuckyBagDoubleTipsBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onLuckyBagDoubleTipsBroadcast";
    m_activities->onLuckyBagDoubleTipsBroadcast(pbMsg);
}

void VLivePanel::onSuperStarbroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onSuperStarbroadcast";
    m_activities->onSuperStarbroadcast(pbMsg);
}

// The push serves only as a trigger: its message stays unnamed and the signal carries no data.
void VLivePanel::onFansIconInfo(VProtoMsgPtr)
{
    qInfo() << "VLivePanel::onFansIconInfo";
    emit VLiveMgr::getInstance()->sigUpdateFansIcon();
}

void VLivePanel::handleActivityNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityNotifyBroadcast(pbMsg);
}
void VLivePanel::handleActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityAwardNotifyBroadcast(pbMsg);
}
void VLivePanel::handleActivityEndResultList(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityEndResultList(pbMsg);
}
void VLivePanel::handleActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityHeadFrameBroadcat(pbMsg);
}
void VLivePanel::handleActivityAwardResultBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityAwardResultBroadcast(pbMsg);
}
// The rain model is fetched from the live manager on each call rather than kept in the panel.
void VLivePanel::handleActivityAwardResultInfo(VProtoMsgPtr pbMsg)
{
    m_activities->handleActivityAwardResultInfo(pbMsg, VLiveMgr::getInstance()->getRedEnvelopeRainModel());
}
// Asked of the class, not of m_activities, so the panel's own part object is not involved.
bool VLivePanel::checkNoticeLevel()
{
    return VRoomActivities::checkNoticeLevel();
}
