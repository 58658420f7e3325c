#pragma once

class VDevServer;

// The room's chat page ("/h5/h5/csxChatList/index.html") and large banner
// page ("/h5/room/banner.html"), each with the web channel script beside it.
class VDevChatPages
{
public:
    static void install(VDevServer& server);
};
