#pragma once

class VDevServer;

// The room data of the local server: online numbers and member pages
// ("RoomCmd.getOnlines", "RoomCmd.getOnlineMembers"), heat cards, union
// pretty numbers and channel lists, from rooms.json. A room's members are
// its listed "members" followed by robots (ids from 100000000) up to its
// "onlineCount".
class VDevRoomDataCommands
{
public:
    static constexpr int kFirstRobotId = 100000000;

    static void install(VDevServer& server);
};
