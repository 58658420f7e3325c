#pragma once

class VDevServer;
struct VDevModuleRows;

// The room's chat page ("/h5/h5/csxChatList/index.html") and large banner
// page ("/h5/room/banner.html"), the bridge test page ("/h5/test/bridge.html"),
// each with the web channel script beside it, the anchor level help page
// ("/h5//h5/anchorLevel/index.html"), the rains' game page and the pages' close
// control ("/h5/pageclose.js"). The pages drawn from the server's state are
// VDevActivityPages'.
class VDevChatPages
{
public:
    static VDevModuleRows rows(VDevServer& server);
};
