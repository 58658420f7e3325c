#pragma once

#include <QStringList>
#include <QVariantList>

class VDevServer;
struct VDevModuleRows;

// The brothers groups in a live room: "BroGroupCmd.getOnlineBroGroupList"
// ("roomId"; 1201 for an unknown room) lists, in the order their first member
// is met, the groups of the users present (the room's "members" of rooms.json,
// for an anchor's live room those of the rooms naming it as "liveRoomId",
// then the users whose session entered it), each with "broGroupName", "broId",
// "level" and its present members ("userId", "nickName", "headUrl",
// "position" = the member's role, "nobleId", "warriorCloak").
// "BroGroupCmd.summonBro" ("roomId"; a forced answer of
// VDevGiftSendRules::setAnswer first, kNoBroGroup for a user in no group,
// kNotInRoom outside that room) sends "BrotherGroupResult.summerBroBroadcast"
// to the group's online members outside the room, then to the room
// "BrotherGroupResult.useSummonBroadcast" and the group's
// "BrotherGroupResult.broGroupArrivalBroadcast" (isSummon, summonCount = the
// members called). With arrivals on entry, a member entering one of the
// group record's "arrivalRooms" (imgroups.json) brings the same arrival push,
// not summoned, to that room.
class VDevBroRoomCommands
{
public:
    static constexpr int kNotInRoom = 53;

    static VDevModuleRows rows(VDevServer& server);
    // The arrival push on entering a room (off unless set; cvdevserver sets it).
    static void setArrivalOnEntry(VDevServer& server, bool on);
    // Server thread. After userId was counted in roomId.
    static void noteEntry(VDevServer& server, const QString& userId, const QString& roomId);

    // Server thread. The users present in the room, without repeats.
    static QStringList usersPresent(VDevServer& server, const QString& roomId);
    // Server thread. The "list" above.
    static QVariantList onlineGroups(VDevServer& server, const QString& roomId);
};
