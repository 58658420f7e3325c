#pragma once

class VDevServer;
struct VDevModuleRows;

// The room's chat page ("/h5/h5/csxChatList/index.html") and large banner
// page ("/h5/room/banner.html"), the bridge test page ("/h5/test/bridge.html"),
// each with the web channel script beside it, the fans-club page, the anchor
// level help page ("/h5/anchorLevel/index.html") and the
// activity pages ("/h5/activity/headline/index.html",
// "/h5/activity/blindbox/index.html", the rains' game, award and rank pages
// under "/h5/activity/rain/" and the popup test hook's two).
class VDevChatPages
{
public:
    static VDevModuleRows rows(VDevServer& server);
};
