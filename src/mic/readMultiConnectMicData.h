#pragma once

struct KxServerResponse;

// A "LiveRoomCmd.getMultiConnectMicDataInfo" reply into the multi-anchor
// manager: code 1 with a message sets state 3 and the bomb of "boomInfo",
// anything else state 0.
void readMultiConnectMicData(const KxServerResponse& reply);
// A request that failed before any reply: state 0.
void forgetMultiConnectMicData();
