#pragma once

#include <QtGlobal>

class QString;
class VDevServer;
struct VDevModuleRows;

// Video bans of the local server ("RoomCmd.getBanStatus"): the bans still
// running in a room, each with its seconds left.
class VDevBanCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    // Bans userId's video in roomId for seconds (0 or less lifts the ban).
    static void banUser(VDevServer& server, const QString& roomId, const QString& userId, qint64 seconds);
};
