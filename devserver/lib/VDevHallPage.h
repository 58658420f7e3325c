#pragma once

#include <QByteArray>

class VDevServer;
struct VDevModuleRows;

// The lobby's hall page ("GET /h5/h5/pcVideoList/index.html") with its script,
// the web channel script and the live rooms it lists ("rooms.json").
class VDevHallPage
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // One entry per anchor of a live room of rooms.json (room type 1, live):
    // anchorId, anchorName, title, onlineCount.
    static QByteArray liveRooms(VDevServer& server);
};
