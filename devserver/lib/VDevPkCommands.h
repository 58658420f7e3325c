#pragma once

class VDevServer;
struct VDevModuleRows;

// The PK side of the rooms: the annual PK standing (VDevPkCloakCommands),
// the PK level page and peak-PK choice (VDevPkLevelCommands), the PKs the
// server runs (VDevPkFights), and a slow mode
// of "LiveRoomCmd.getLiveRoomFightData" whose answers come after
// kSlowFightDataMs, past the client's poll time-out.
class VDevPkCommands
{
public:
    static constexpr int kSlowFightDataMs = 5000;

    static VDevModuleRows rows(VDevServer& server);
    static void setSlowFightData(VDevServer& server, bool slow);
};
