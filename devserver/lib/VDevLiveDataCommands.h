#pragma once

class VDevServer;
struct VDevModuleRows;

// The live data of a room: "LiveRoomCmd.getLiveRoomData" (the room's
// "liveData" of rooms.json; an "LP" room is live with its anchor on stage),
// "LiveRoomCmd.getLiveRoomFightData" (the fight pushed to the room, see
// VDevFightState; else the room's "fight": true, or an object of the fight's
// fields; else 3040) and
// "LiveRoomCmd.getMultiConnectMicDataInfo" (the room's connection of
// VDevMultiAnchorState, else 3201).
// "ActivityRainCmd.getRoomRainInfo" gives the rains announced by hand (see
// VDevRainBoxCommands), else the room's "activityRain" (the
// rocket boxes are VDevRocketBoxCommands').
class VDevLiveDataCommands
{
public:
    static constexpr int kNoFight = 3040;
    static constexpr int kNotMultiAnchor = 3201;

    static VDevModuleRows rows(VDevServer& server);
};
