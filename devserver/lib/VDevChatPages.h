#pragma once

class VDevServer;

// The room's chat page ("/h5/h5/csxChatList/index.html") and large banner
// page ("/h5/room/banner.html"), the bridge test page ("/h5/test/bridge.html"),
// each with the web channel script beside it, and the fans-club page.
class VDevChatPages
{
public:
    static void install(VDevServer& server);
};
