#pragma once

class VDevServer;

// What the room's entrance lanes and corner strip ask of the server: the car
// animations (VDevCarFlash) and "ActivityCmd.getSupserStarValue"
// (VDevSuperStarCommands). The entrance fields of the room-entry push come
// from VDevEntranceFields.
class VDevLaneRoutes
{
public:
    static void install(VDevServer& server);
};
