#pragma once

class VDevServer;
struct VDevModuleRows;

// What the lobby's friends and messages column asks of the server.
// "ActivityCmd.getShowConfigOpenLiveRoomId" ("configId"): the live room of a
// subscribed show. 4176 answers code 4176 (not on air yet), 4177 code 4177
// (over), 4178 code 1302, 4179 code 1 without "data", 0 or less code 1301;
// any other show is on air in room 880001. The anchor health page is ours,
// at "H5WebServer" + "/h5/anchorHealth/index.html".
class VDevMessagePanelCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    static constexpr int kNotOnAir = 4176;
    static constexpr int kOver = 4177;
    static constexpr int kRefused = 4178;
    static constexpr int kNoRoom = 4179;
    static const char kAnchorHealthPage[];
};
