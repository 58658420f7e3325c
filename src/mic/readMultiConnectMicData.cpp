/*
 * Turns server messages on multi-anchor mic rooms into plain records and passes the outcome of the
 * data request to the shared manager. The bomb and seat readers only build and return values;
 * readMultiConnectMicData and forgetMultiConnectMicData change the manager's state.
 */
#include "readMultiConnectMicData.h"

#include "KxServerResponse.h"
#include "vMultiAnchorMgr.h"
#include "VProtoBufMessage.h"
#include "VRoomMultiMic.h"

void readMultiConnectMicData(const KxServerResponse& reply)
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    if (reply.code != KxResultCode::Success || !reply.pbMsg) {
        manager->setState(0);
        return;
    }
    manager->setState(3);
    const QString field = QStringLiteral("boomInfo");
    // Without the block setBoomState is not called, so a missing bomb is not reported as one full
    // of zeros.
    if (reply.pbMsg->hasField(field))
        manager->setBoomState(readMultiMicBoom(*reply.pbMsg->getMutableMessage(field)));
}

void forgetMultiConnectMicData()
{
    vMultiAnchorMgr::instance()->setState(0);
}

MultiMicBoomInfo readMultiMicBoom(const VProtoBufMessage& boomInfo)
{
    MultiMicBoomInfo info;
    info.userId = boomInfo.stringValue(QStringLiteral("userId"));
    info.boom = int(boomInfo.intValue(QStringLiteral("boom")));
    info.leftTime = int(boomInfo.intValue(QStringLiteral("leftTime")));
    info.currScore = boomInfo.intValue(QStringLiteral("currScore"));
    info.scoreLimit = boomInfo.intValue(QStringLiteral("scoreLimit"));
    return info;
}

MultiMicRoomInfo readMultiMicRoom(const VProtoMsgPtr& message, MultiMicSeatSource source)
{
    MultiMicRoomInfo room;
    // Fills just the game part of the record through a base reference; the seats are added below,
    // and a null message ends with none.
    static_cast<MultiMicGameInfo&>(room) = VRoomMultiMic::parseMultiMicGameInfo(message);
    if (!message)
        return room;
    const bool push = source == MultiMicSeatSource::Push;
    for (const VProtoMsgPtr& entry : message->getMutableRepeatedPtrField(QStringLiteral("micInfos"))) {
        MultiMicSeatInfo seat;
        seat.userId = entry->stringValue(QStringLiteral("userId"));
        seat.userName = entry->stringValue(QStringLiteral("userName"));
        seat.userUrl = entry->stringValue(QStringLiteral("userUrl"));
        seat.score = entry->intValue(QStringLiteral("score"));
        seat.boomScore = entry->intValue(QStringLiteral("boomScore"));
        // In a push, -999 tells an absent number from a real seat 0; a reply can't make that
        // distinction.
        seat.micSeq = int(entry->intValue(QStringLiteral("micSeq"), push ? -999 : 0));
        // Replies keep the record's default here; in a push, -1 marks an absent outcome.
        if (push)
            seat.boomState = int(entry->intValue(QStringLiteral("boomState"), -1));
        room.micInfos.append(seat);
    }
    return room;
}
