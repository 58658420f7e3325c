#pragma once

#include "MultiMicGameInfo.h"

#include <QSharedPointer>

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

struct KxServerResponse;

// A "LiveRoomCmd.getMultiConnectMicDataInfo" reply into the multi-anchor
// manager: code 1 with a message sets state 3 and the bomb of "boomInfo",
// anything else state 0.
void readMultiConnectMicData(const KxServerResponse& reply);
// A request that failed before any reply: state 0.
void forgetMultiConnectMicData();

// The game record of a reply or push with every "micInfos" seat appended
// (absent seat numbers -999, absent bomb outcomes -1).
MultiMicRoomInfo readMultiMicRoom(const VProtoMsgPtr& message);
