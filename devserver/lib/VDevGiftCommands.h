#pragma once

class QJsonObject;
class QString;
class VDevServer;

// Gift sends of the local server ("BagCmd.sendGiftNew"): a gift of the served
// gift table sent in the room the sender is counted in, followed by the
// room's "LiveResult.LiveRoomSendGiftsBroadcast" (type 1) and, for a total of
// kServerWideDiamonds or more, the server-wide one (type 0). The lucky gift
// kLuckyGift opens kLuckyPrize.
class VDevGiftCommands
{
public:
    static constexpr int kUnknownGift = 1301;
    static constexpr int kNotInRoom = 53;
    static constexpr int kNoReceiver = 1099;
    static constexpr int kServerWideDiamonds = 10000;
    static constexpr const char* kLuckyGift = "L01";
    static constexpr const char* kLuckyPrize = "G09";
    static constexpr int kLuckyKind = 1;

    static void install(VDevServer& server);
    // The gift's row of the served gift table; empty when the table lacks it.
    static QJsonObject giftRow(VDevServer& server, const QString& giftId);
};
