#include "readMultiConnectMicData.h"

#include "KxServerResponse.h"
#include "VProtoBufMessage.h"
#include "VRoomMultiMic.h"
#include "vMultiAnchorMgr.h"

void readMultiConnectMicData(const KxServerResponse& reply)
{
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    if (reply.code != KxResultCode::Success || !reply.pbMsg) {
        manager->setState(0);
        return;
    }
    manager->setState(3);
    const QString field = QStringLiteral("boomInfo");
    if (!reply.pbMsg->hasField(field))
        return;
    const VProtoMsgPtr boom = reply.pbMsg->getMutableMessage(field);
    stBoomInfo info;
    info.userId = boom->stringValue(QStringLiteral("userId"));
    info.boom = int(boom->intValue(QStringLiteral("boom")));
    info.leftTime = int(boom->intValue(QStringLiteral("leftTime")));
    info.currScore = boom->intValue(QStringLiteral("currScore"));
    info.scoreLimit = boom->intValue(QStringLiteral("scoreLimit"));
    manager->setBoomState(info);
}

void forgetMultiConnectMicData()
{
    vMultiAnchorMgr::instance()->setState(0);
}

MultiMicRoomInfo readMultiMicRoom(const VProtoMsgPtr& message)
{
    MultiMicRoomInfo room;
    static_cast<MultiMicGameInfo&>(room) = VRoomMultiMic::parseMultiMicGameInfo(message);
    if (!message)
        return room;
    for (const VProtoMsgPtr& entry : message->getMutableRepeatedPtrField(QStringLiteral("micInfos"))) {
        MultiMicSeatInfo seat;
        seat.userId = entry->stringValue(QStringLiteral("userId"));
        seat.userName = entry->stringValue(QStringLiteral("userName"));
        seat.userUrl = entry->stringValue(QStringLiteral("userUrl"));
        seat.score = entry->intValue(QStringLiteral("score"));
        seat.boomScore = entry->intValue(QStringLiteral("boomScore"));
        seat.micSeq = int(entry->intValue(QStringLiteral("micSeq"), -999));
        seat.boomState = int(entry->intValue(QStringLiteral("boomState"), -1));
        room.micInfos.append(seat);
    }
    return room;
}
