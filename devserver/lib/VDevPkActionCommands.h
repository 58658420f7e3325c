#pragma once

#include <QString>

class VDevServer;
struct VDevModuleRows;

// The PK action bar's commands. "BagCmd.sendInquire" ("roomId"): the session
// user pays kInquirePrice diamonds for an inquiry in the room it is counted in
// while that room's PK runs (kNotInRoom, kNoRunningFight otherwise; 2006 when
// the wallet holds less; the price is the server's). "LiveRoomCmd.checkFightRoom"
// ("roomId"): 1 while that room's PK runs, else kNoRunningFight.
class VDevPkActionCommands
{
public:
    static constexpr int kInquirePrice = 10000;
    static constexpr int kLackDiamond = 2006;
    static constexpr int kNotInRoom = 53;
    static constexpr int kNoRunningFight = 3720;

    static VDevModuleRows rows(VDevServer& server);
    // A PK pushed to the room, or the fight of its rooms.json record.
    static bool fightRuns(VDevServer& server, const QString& roomId);
};
