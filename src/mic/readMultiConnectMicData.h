#pragma once

#include "MultiMicGameInfo.h"

#include <QSharedPointer>

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

struct KxServerResponse;

// The live manager's own "LiveRoomCmd.getMultiConnectMicDataInfo" reply into
// the multi-anchor manager: code 1 with a message sets state 3 and the bomb
// of "boomInfo", anything else state 0.
void readMultiConnectMicData(const KxServerResponse& reply);
// A request that failed before any reply: state 0.
void forgetMultiConnectMicData();

// The "boomInfo" block of a data reply (userId, boom, leftTime, currScore,
// scoreLimit; the others stay zero).
MultiMicBoomInfo readMultiMicBoom(const VProtoBufMessage& boomInfo);

// Where a seat list comes from: a data reply reads absent seat numbers as 0
// and no outcomes, a room-data push absent seat numbers as -999 and its
// "boomState" outcomes.
enum class MultiMicSeatSource
{
    Reply,
    Push
};

// The game record of a reply or push with every "micInfos" seat appended in
// message order.
MultiMicRoomInfo readMultiMicRoom(const VProtoMsgPtr& message, MultiMicSeatSource source);
