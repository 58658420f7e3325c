#pragma once

class VDevServer;

// The live data of a room: "LiveRoomCmd.getLiveRoomData" (the room's
// "liveData" of rooms.json; an "LP" room is live with its anchor on stage),
// "LiveRoomCmd.getLiveRoomFightData" (the fight pushed to the room, see
// VDevFightState; else the room's "fight": true, or an object of the fight's
// fields; else 3040) and
// "LiveRoomCmd.getMultiConnectMicDataInfo" (the room's connection of
// VDevMultiAnchorState, else 3201).
// "ActivityRainCmd.getRoomRainInfo" gives the room's "activityRain";
// "ActivityCmd.shareAnnualCeremonyRocketBox" opens the room's "rocketBox" once
// per user for its own "boxId" (3401 another box, 3402 opened) with its "award".
class VDevLiveDataCommands
{
public:
    static constexpr int kNoFight = 3040;
    static constexpr int kNotMultiAnchor = 3201;
    static constexpr int kNoSuchBox = 3401;
    static constexpr int kBoxOpened = 3402;

    static void install(VDevServer& server);
};
