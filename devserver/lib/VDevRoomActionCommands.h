#pragma once

#include <QString>

#include <optional>

class VDevServer;
struct VDevModuleRows;

// Room actions of the local server ("RoomCmd.action", "RoomCmd.setRoomMember")
// with the rights of the actor's job in the room, each room's mic list and
// live list, the mutes, the host seat (its holder starts as the room's
// "micAdminId", which the live data answers then follow), and the mic-list,
// open-mic and connect-mic commands. Applying for the mic (3) needs the user
// in the room and the room's open-mic switch on; a video application needs
// the real-name verification.
class VDevRoomActionCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    // Result codes of a refusal.
    static constexpr int kNoRight = 386;
    static constexpr int kBadAction = 1099;
    static constexpr int kAlreadyQueued = 3036;
    static constexpr int kAlreadyOnMic = 3045;
    static constexpr int kUnknownUser = 1104;
    static constexpr int kNotAsked = 3046; // going up on the mic unasked
    static constexpr int kNotOnMicList = 3047; // a mic step on a user not in the mic list
    static constexpr int kNotUnionAnchor = 3048; // queueing (19) in a union room without a job in the union
    static constexpr int kNoHost = 3049; // queueing (19) in a mode-6 room while no one holds the host seat
    static constexpr int kHostSeatTaken = 3050; // taking the host seat (30, position 1) held by another user
    static constexpr int kVideoNotVerified = 3042; // a video application (3, position 2) without real-name verification
    static constexpr int kNotInRoom = 3051; // applying (3) in a room the user is not counted in
    static constexpr int kMicApplyClosed = 3052; // applying (3) while the room takes no applications

    // The room takes connect-mic applications (3) or not, over the room's
    // "openMic" of rooms.json (default true); "LiveRoomCmd.getLiveRoomIsOpenMic"
    // answers the switch.
    static void setOpenMic(VDevServer& server, const QString& roomId, bool open);
    // The user has passed the real-name verification that a video
    // application needs (every user has, unless set false here).
    static void setVideoVerified(VDevServer& server, const QString& userId, bool verified);

    // The anchor of "LP<id>" is id, of a rooms.json room its "anchorId".
    static QString anchorOf(VDevServer& server, const QString& roomId);
    // Who holds the room's host seat now; empty when no one does.
    static QString hostOf(VDevServer& server, const QString& roomId);
    // The host seat's holder once the room's actions read it; none before.
    static std::optional<QString> heldHostSeat(VDevServer& server, const QString& roomId);
    // The user's job in the room as "RoomCmd.setRoomMember" or roomjobs.json
    // gave it; fallback when neither did.
    static int jobOf(VDevServer& server, const QString& roomId, const QString& userId, int fallback);
};
