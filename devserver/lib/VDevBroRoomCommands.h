#pragma once

#include <QStringList>
#include <QVariantList>

class VDevServer;

// The brothers groups in a live room: "BroGroupCmd.getOnlineBroGroupList"
// ("roomId"; 1201 for an unknown room) lists, in the order their first member
// is met, the groups of the users present (the room's "members" of rooms.json,
// then the users whose session entered it), each with "broGroupName", "broId",
// "level" and its present members ("userId", "nickName", "headUrl",
// "position" = the member's role, "nobleId", "warriorCloak").
class VDevBroRoomCommands
{
public:
    static void install(VDevServer& server);

    // Server thread. The users present in the room, without repeats.
    static QStringList usersPresent(VDevServer& server, const QString& roomId);
    // Server thread. The "list" above.
    static QVariantList onlineGroups(VDevServer& server, const QString& roomId);
};
