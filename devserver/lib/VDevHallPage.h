#pragma once

class VDevServer;

// The lobby's hall page ("GET /h5/hall.html"): a static page of the local server.
class VDevHallPage
{
public:
    static void install(VDevServer& server);
};
