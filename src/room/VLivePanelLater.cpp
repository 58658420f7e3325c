#include "VLivePanel.h"

#include <QDebug>

// Members whose behaviour comes with the room's entry, push, video, chat,
// going-live, mic, activity and gift parts: logged until then.

#define CV_PANEL_PENDING(name) qInfo() << "VLivePanel::" name


// Push handlers of the room.
#define CV_PANEL_PUSH_PENDING(handler) \
    void VLivePanel::handler(VProtoMsgPtr) { CV_PANEL_PENDING(#handler); }

CV_PANEL_PUSH_PENDING(onRoomVoteBroadcast)
CV_PANEL_PUSH_PENDING(onJoinVoteTicketBroadcast)
CV_PANEL_PUSH_PENDING(onDragonTempleJoinBroadcast)
CV_PANEL_PUSH_PENDING(onDragonResultBroadcast)
CV_PANEL_PUSH_PENDING(onDragonTempleRankBroadcast)
CV_PANEL_PUSH_PENDING(onDragonRankTopOneBroadcast)
CV_PANEL_PUSH_PENDING(onHeadLineRoomComponent)
CV_PANEL_PUSH_PENDING(onParticipateUserBroadcast)
CV_PANEL_PUSH_PENDING(onParticipateResultBroadcast)

// Parts of a room's entry and leave.
void VLivePanel::closeRoomPopups() { CV_PANEL_PENDING("closeRoomPopups"); }
