#pragma once

class QString;
class VDevServer;
struct VDevModuleRows;

// The PK level page and the peak-PK prank choice of the local server.
// "LiveRoomCmd.getAllFightRoomList": the running PKs ("list", each with both
// anchors' room, id, name, avatar and month level); the demo one is
// LP10002 against LP10006.
// "LiveRoomCmd.getPeakedPkPrankInfo": the chosen prank of the PK, the offered
// ones ("prankList") and whether the viewer may choose ("selectable").
// "LiveRoomCmd.choosePeakedPkPrank" ("prank"): accepted only for an offered
// text while choosing is open; the choice becomes the PK's prank and the
// user's room hears "LiveResult.ChoosePeakedPkPrankBroadcast".
class VDevPkLevelCommands
{
public:
    static constexpr int kFightListRefused = 3311;
    static constexpr int kPeakRefused = 3312;
    static constexpr int kNotOffered = 3313;

    enum class FightListMode
    {
        Demo,
        OneWithoutInvitee,
        EscapedNames,
        WithoutAvatars,
        Empty,
        Refused
    };
    enum class PeakMode
    {
        Open,
        Closed,
        NoSelectable,
        EmptyList,
        NoPayload,
        Refused
    };

    static VDevModuleRows rows(VDevServer& server);
    static void setFightListMode(VDevServer& server, FightListMode mode);
    static void setPeakMode(VDevServer& server, PeakMode mode);
    // The prank already chosen for the PK (empty: none yet).
    static void setChosenPrank(VDevServer& server, const QString& prank);
};
