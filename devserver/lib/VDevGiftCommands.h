#pragma once

class VDevServer;

// Gift sends of the local server ("BagCmd.sendGiftNew"): a gift of the served
// gift table sent in the room the sender is counted in, followed by the
// room's "LiveResult.LiveRoomSendGiftsBroadcast".
class VDevGiftCommands
{
public:
    static constexpr int kUnknownGift = 1301;
    static constexpr int kNotInRoom = 53;
    static constexpr int kNoReceiver = 1099;

    static void install(VDevServer& server);
};
