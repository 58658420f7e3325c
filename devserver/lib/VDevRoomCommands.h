#pragma once

class QString;
class VDevServer;

// Room entry and leave of the local server ("RoomCmd.enter", "RoomCmd.leave"):
// the room presence of each user and the room's enter and leave pushes.
class VDevRoomCommands
{
public:
    static void install(VDevServer& server);

    // Rooms of rooms.json and "LP" followed by a demo user id.
    static bool isKnownRoom(VDevServer& server, const QString& roomId);
};
