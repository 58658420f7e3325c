#pragma once

class QString;
class VDevServer;
struct VDevModuleRows;

// Two anchors' joined rooms ("连麦") on the local server, decided from the
// session's user: "LiveRoomCmd.inviteConnectMic" ("inviteeId") and
// "LiveRoomCmd.randomInviteConnectMic" only from a live anchor (a signed
// anchor counted in its own "LP" room) to another live anchor, neither of
// them connected or in an open invitation (random: the first such anchor,
// else kNotFoundFightObject); "LiveRoomCmd.agreeConnectMic" ("inviterId")
// only for an open invitation to the user; "LiveRoomCmd.cancelConnectMic"
// ("inviteeId") only for the user's own open invitation;
// "LiveRoomCmd.exitConnectMic" only from a party of a running connection;
// "LiveRoomCmd.checkConnectMicRoom" ("roomId") answers 1 while the room's
// anchor is connected. Each change goes to both anchors' rooms (the "LP"
// room and the rooms.json record naming it) as
// "LiveResult.InviteConnectMicBroadcast": type 0 invited, 1 cancelled, 2
// agreed and 5 started, 7 ended. The rooms.json record's "connectMic"
// ("inviterId", "inviteeId") is a connection running from the start.
class VDevConnectMicCommands
{
public:
    static constexpr int kNotFoundFightObject = 3063;
    static constexpr int kNotConnected = 3064;
    static constexpr int kNoInvitation = 3065;
    static constexpr int kNotLiveAnchor = 3066;
    static constexpr int kBusy = 3067;
    // The seconds an invitation stays open, as its pushes say.
    static constexpr int kWaitSeconds = 15;

    static VDevModuleRows rows(VDevServer& server);
    // An open invitation as the invite commands make it (the same checks
    // are not made), with its push; waitSeconds 0 makes one already run out.
    static void invite(VDevServer& server, const QString& inviterId, const QString& inviteeId, bool isRandom,
                       int waitSeconds = kWaitSeconds);
    // The other anchor of the anchor's running connection; empty when none.
    static QString peerOf(VDevServer& server, const QString& anchorId);
};
