/*
 * Logs each rain or envelope push and passes its message on unchanged. The macro below writes the
 * handlers that the push table points to; five of them go through a handle method of the window,
 * the rest call a part directly. The parts are used without a null test, so they must exist before
 * pushes are dispatched.
 */
#include "VLivePanel.h"

#include "vAnnualBox.h"
#include "vBonusBox.h"
#include "VRoomActivities.h"

#include <QDebug>

// The rain and red-envelope pushes: the bodies live in the activity part,
// the envelope box and the annual box take their pushes themselves. Each
// handler logs its name.

#define CV_RAIN_PUSH(handler, body)                                                                                    \
    void VLivePanel::handler(VProtoMsgPtr pbMsg)                                                                       \
    {                                                                                                                  \
        qInfo() << "VLivePanel::" #handler;                                                                            \
        body(pbMsg);                                                                                                   \
    }

// The second argument is pasted in front of (pbMsg), so it may be a method of the window or a call
// on a part. This line becomes a handler that logs "VLivePanel::onRoomRainInfo", the two literals
// being joined, and then calls handleRoomRainInfo(pbMsg).
CV_RAIN_PUSH(onRoomRainInfo, handleRoomRainInfo)
CV_RAIN_PUSH(onRoomCornerRainInfo, handleRoomCornerRainInfo)
CV_RAIN_PUSH(onRainStartBroadcast, m_activities->onRainStartBroadcast)
CV_RAIN_PUSH(onHongBaoRainStartBroadcast, m_activities->onHongBaoRainStartBroadcast)
CV_RAIN_PUSH(onRainAwardBroadcast, handleRainAwardBroadcast)
CV_RAIN_PUSH(onHongBaoRainAwardBroadcast, m_activities->onHongBaoRainAwardBroadcast)
CV_RAIN_PUSH(onHongBaoRainOpenResultBroadcast, m_activities->onHongBaoRainOpenResultBroadcast)
CV_RAIN_PUSH(onRainPublishBroadcast, handleRainPublishBroadcast)
CV_RAIN_PUSH(onRoomRedPacketRainResult, handleRoomRedPacketRainResult)
CV_RAIN_PUSH(onRoomRedPacketInfo, m_bonusBox->updateFromBroadcast)
CV_RAIN_PUSH(onRoomRedPacketRainInfo, m_annualBox->applyRainInfo)
CV_RAIN_PUSH(onRoomRedPacketRainResultNotice, m_activities->onRoomRedPacketRainResultNotice)

void VLivePanel::handleRoomRainInfo(VProtoMsgPtr pbMsg)
{
    // Calling this method directly gives the same effect as the push, without the log line.
    m_activities->handleRoomRainInfo(pbMsg);
}
void VLivePanel::handleRoomCornerRainInfo(VProtoMsgPtr pbMsg)
{
    m_activities->handleRoomCornerRainInfo(pbMsg);
}
void VLivePanel::handleRainAwardBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleRainAwardBroadcast(pbMsg);
}
void VLivePanel::handleRainPublishBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleRainPublishBroadcast(pbMsg);
}
void VLivePanel::handleRoomRedPacketRainResult(VProtoMsgPtr pbMsg)
{
    m_activities->handleRoomRedPacketRainResult(pbMsg);
}

#undef CV_RAIN_PUSH
