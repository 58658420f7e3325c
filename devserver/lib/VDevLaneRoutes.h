#pragma once

class VDevServer;
struct VDevModuleRows;

// What the room's entrance lanes and corner strip ask of the server: the car
// animations (VDevCarFlash) and "ActivityCmd.getSupserStarValue"
// (VDevSuperStarCommands). The entrance fields of the room-entry push come
// from VDevEntranceFields.
class VDevLaneRoutes
{
public:
    static VDevModuleRows rows(VDevServer& server);
};
