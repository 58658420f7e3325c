#pragma once

class QString;
class VDevServer;
struct VDevModuleRows;

// Going live and the own-room data of the local server:
// "LiveRoomCmd.canOpenLive" and "LiveRoomCmd.openLiveRoom" (signed anchors
// only), "CenterCmd.getLiveRoomList", "LiveRoomCmd.getNameAndLogo" and
// "ActivityCmd.getRoomAngelInfo" (known rooms only). An anchor is live while counted in the
// own room "LP<id>"; leaving it (or logging off) ends the live.
class VDevGoLiveCommands
{
public:
    static constexpr int kAlreadyLive = 52;
    static constexpr int kNotSignedAnchor = 3057;
    static constexpr int kNoRoomTitle = 3020;

    static VDevModuleRows rows(VDevServer& server);
    static QString liveRoomOf(const QString& userId);
    // A signed anchor counted in the own live room.
    static bool isLive(VDevServer& server, const QString& userId);
};
