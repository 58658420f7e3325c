#pragma once

class VDevServer;

// The PK side of the rooms: "ActivityCmd.getAnnualPKInfos" (roomId: 880003
// is in an annual PK, 880002 in a union one, every other room in none),
// the PK level page and peak-PK choice (VDevPkLevelCommands), and a slow mode
// of "LiveRoomCmd.getLiveRoomFightData" whose answers come after
// kSlowFightDataMs, past the client's poll time-out.
class VDevPkCommands
{
public:
    static constexpr int kSlowFightDataMs = 5000;

    static void install(VDevServer& server);
    static void setSlowFightData(VDevServer& server, bool slow);
};
