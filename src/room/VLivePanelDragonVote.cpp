// The lucky-dragon, headline and vote pushes: their bodies live in the
// activity part; the window keeps the handlers, the playback guard and the
// large banner.

#include "VLivePanel.h"

#include "ui_VLivePanel.h"
#include "vHeadLineBanner.h"
#include "VLiveMgr.h"
#include "VRoomActivities.h"

#include <QDebug>

namespace {

// A recording shown: its vote pushes have no effect.
bool dragonVotePlayback()
{
    // The flag is read again for each vote push, so a change of the playback state applies from
    // the next push on.
    const bool playback = VLiveMgr::getInstance()->playback;
    if (playback)
        qInfo() << "vote push skipped in playback";
    return playback;
}

} // namespace

// Logs the arrival, then hands the same message to the handle method, which can also be called on
// its own without the log line. The pushes below follow this split unless noted. The pointer is
// not checked here, so a null push reaches the activity part as it is.
void VLivePanel::onDragonTempleRankBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onDragonTempleRankBroadcast";
    handleDragonTempleRankBroadcast(pbMsg);
}
void VLivePanel::handleDragonTempleRankBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleDragonTempleRankBroadcast(pbMsg);
}

// No handle method stands between: the push goes straight to the activity part.
void VLivePanel::onDragonRankTopOneBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onDragonRankTopOneBroadcast";
    m_activities->handleDragonRankTopOneBroadcast(pbMsg);
}

void VLivePanel::onDragonTempleJoinBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onDragonTempleJoinBroadcast";
    handleDragonTempleJoinBroadcast(pbMsg);
}
void VLivePanel::handleDragonTempleJoinBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleDragonTempleJoinBroadcast(pbMsg);
}

void VLivePanel::onDragonResultBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onDragonResultBroadcast";
    handleDragonResultBroadcast(pbMsg);
}
void VLivePanel::handleDragonResultBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleDragonResultBroadcast(pbMsg);
}

// Bypasses m_activities: the headline widget of the window's own form takes the message itself.
void VLivePanel::onHeadLineRoomComponent(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onHeadLineRoomComponent";
    ui.widget_headLine->updateHeadLineInfo(pbMsg);
}

void VLivePanel::onParticipateResultBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onParticipateResultBroadcast";
    handleParticipateResultBroadcast(pbMsg);
}
void VLivePanel::handleParticipateResultBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleParticipateResultBroadcast(pbMsg);
}

void VLivePanel::onParticipateUserBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onParticipateUserBroadcast";
    handleParticipateUserBroadcast(pbMsg);
}
void VLivePanel::handleParticipateUserBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleParticipateUserBroadcast(pbMsg);
}

// The playback test sits here and not in handleRoomVoteBroadcast, so a direct call to the handle
// method takes effect during playback too.
void VLivePanel::onRoomVoteBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onRoomVoteBroadcast";
    if (!dragonVotePlayback())
        handleRoomVoteBroadcast(pbMsg);
}
void VLivePanel::handleRoomVoteBroadcast(VProtoMsgPtr pbMsg)
{
    // A true result from the part makes the window reload its large banner page; on false the
    // loaded page stays.
    if (m_activities->handleRoomVoteBroadcast(pbMsg))
        loadLargeBanner();
}

// Guarded like the vote push, but the ticket never reloads the large banner.
void VLivePanel::onJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onJoinVoteTicketBroadcast";
    if (!dragonVotePlayback())
        handleJoinVoteTicketBroadcast(pbMsg);
}
void VLivePanel::handleJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleJoinVoteTicketBroadcast(pbMsg);
}
