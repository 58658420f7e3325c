#pragma once

class QString;
class VDevServer;

// Room actions of the local server ("RoomCmd.action", "RoomCmd.setRoomMember")
// with the rights of the actor's job in the room, each room's mic list and
// live list, the mutes, the host seat (its holder starts as the room's
// "micAdminId", which the live data answers then follow), and the mic-list,
// open-mic and connect-mic commands.
class VDevRoomActionCommands
{
public:
    static void install(VDevServer& server);

    // Result codes of a refusal.
    static constexpr int kNoRight = 386;
    static constexpr int kBadAction = 1099;
    static constexpr int kAlreadyQueued = 3036;
    static constexpr int kAlreadyOnMic = 3045;
    static constexpr int kUnknownUser = 1104;
    static constexpr int kNotAsked = 3046;     // going up on the mic unasked
    static constexpr int kNotOnMicList = 3047; // a mic step on a user not in the mic list
    static constexpr int kNotUnionAnchor = 3048; // queueing (19) in a union room without a job in the union
    static constexpr int kNoHost = 3049;         // queueing (19) in a mode-6 room while no one holds the host seat
    static constexpr int kHostSeatTaken = 3050;  // taking the host seat (30, position 1) held by another user

    // The anchor of "LP<id>" is id, of a rooms.json room its "anchorId".
    static QString anchorOf(VDevServer& server, const QString& roomId);
};
