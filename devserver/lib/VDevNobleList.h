#pragma once

class VDevServer;
struct VDevModuleRows;

// "RoomCmd.getNobleList": the "nobles" of a room of rooms.json (found by
// "roomId" or "liveRoomId"), kPageSize entries from "index" on, with
// "nobleSizeNew" = the number of listed nobles. A room without nobles
// answers an empty list; an unknown room is refused with VDevServer::kUnknownRoom.
class VDevNobleList
{
public:
    static VDevModuleRows rows(VDevServer& server);
    static constexpr int kPageSize = 10;
};
