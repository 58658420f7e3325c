#pragma once

#include <QList>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// The PKs the local server runs itself: two signed anchors, each side their
// live room ("LP" + id) and score, and a phase clock of whole seconds.
// Started by start() or "POST /admin/pk" (the admin token of "POST
// /admin/push"; its body names the fields of Setup). Every push goes to both rooms and
// into VDevFightState, so "LiveRoomCmd.getLiveRoomFightData" answers the PK in
// either room:
// - the start: "LiveResult.InviteActionBroadcast" type 2, both sides' ranks
//   and a heartbeat;
// - each second of the fight "LiveResult.FightHeartBeatBroadcast" type 5 with
//   the seconds left, its last killSeconds the kill moment;
// - a room gift accepted during the fight adds its worth
//   (VDevGiftCommands::giftWorth x gifts) to the side of each receiver that is
//   one of the anchors, and to its sender's contribution there, then both
//   sides' "LiveResult.FightRankInfo": "total" the side's score,
//   "targetPkValue" the other side's, "pkLeadValue" the kill lead (the lead
//   that kills), "killMomentStatus" 0 (with "remainSecondToEnterKillMoment")
//   before the kill moment, 1 (with "remainSecondToSuccessKill") in it, at the
//   end 2 when a side leads by the kill lead, else 3; "userInfos" the side's
//   top three contributors;
// - at the end of the fight "LiveResult.FightWinInfoBroadcast" type 6 to each
//   room with its anchor as "userId", its score as "total", the peer's as
//   "fightId" and "fightTotal", "pkKillMomentEnd" 1 after a kill and
//   "countDown" punishSeconds; heartbeats type 6 through the punishment, then
//   the result type 7, which ends the PK.
class VDevPkFights
{
public:
    static constexpr const char* kAdminPath = "/admin/pk";
    static constexpr int kClockMs = 1000;

    struct Setup
    {
        QString inviterId;
        QString inviteeId;
        int seconds = 300;
        int punishSeconds = 60;
        int killSeconds = 60;
        int killLead = 5000;
    };
    struct Side
    {
        QString anchorId;
        QString roomId;
        qint64 score = 0;
    };

    static VDevModuleRows rows(VDevServer& server);
    // Any thread. Empty when the PK runs, else why it does not: an anchor
    // unknown or not signed, twice the same one, one already in a PK, no
    // fight time or a negative time or lead.
    static QString start(VDevServer& server, const Setup& spec);
    // Both sides of the PK the room is in, inviter first; empty when none runs.
    static QList<Side> sides(VDevServer& server, const QString& roomId);
    // While manual the clock moves only by step() (tests). Any thread.
    static void setManualClock(VDevServer& server, bool manual);
    static void step(VDevServer& server, int seconds);
};
