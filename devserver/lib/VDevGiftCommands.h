#pragma once

#include <functional>

class QJsonObject;
class QString;
class QStringList;
class VDevServer;
struct VDevModuleRows;
struct VDevReply;

// Gift sends of the local server ("BagCmd.sendGiftNew", "sendGifts",
// "sendPackageGift", "sendPackageGifts", "sendGiftByChat",
// "sendGiftByRoomChat"): a gift of the served gift table from the session's
// user, after the rules of VDevGiftSendRules, paid from the wallet (price x
// giftNum x groupNum x receivers in 64 bits, 2006 when short) or from the
// package goods (kNotEnoughGoods when fewer are owned), with the day's free
// gifts in one transaction (VDevWallet::kNotStored when a write fails,
// nothing taken). Counts are what the
// catalogue offers, else kBadCount: 1 to kMostGifts gifts; a group count of 1
// (also when absent) up to the gift's "maxGroup" (1 when not set) or one of
// VDevBagCommands::extraGroupCounts (a prank order: the prank's count); the
// gifts, the charge and the pushed total each within 32 bits. A room send
// needs the sender in the room, a whole-mic send anchors of that room as
// receivers; it is followed by the room's
// "LiveResult.LiveRoomSendGiftsBroadcast" (type 1; "isAnonymous" the sender's
// stored state) and, for a total of kServerWideDiamonds or more, the
// server-wide one (type 0). Chat sends go to a known user, without a push.
// What the catalogue does not offer at the server's time is refused with
// kUnknownGift: a withdrawn gift ("displayState" 1) or one before its sale
// window "礼物已下架", one after it "礼物已过期".
// The lucky gift kLuckyGift opens kLuckyPrize. The daily free gift
// (VDevBagCommands::freeGiftId) is refused with kFreeGiftUsedUp once the day's
// allowance is sent (each gift of a send takes one); a gift with a
// "sendInterval" (seconds) with kTooSoon until that time has passed since the
// sender's last send of it.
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
    static constexpr int kFreeGiftUsedUp = 3806;
    static constexpr int kTooSoon = 3807;
    // "礼物数量错误", the code of the vote gift's count refusal too.
    static constexpr int kBadCount = 3256;
    // The most gifts of one group: the largest count the gift pages offer.
    static constexpr int kMostGifts = 8888;

    static VDevModuleRows rows(VDevServer& server);
    // The gift's row of the served gift table; empty when the table lacks it.
    static QJsonObject giftRow(VDevServer& server, const QString& giftId);
    // The refusal of a gift row the catalogue does not offer now; code 1 when it does.
    static VDevReply offerRefusal(VDevServer& server, const QJsonObject& gift);
    // The diamonds one gift is worth to its room (the lucky gift: its prize);
    // 0 for an unknown gift. Server thread.
    static qint64 giftWorth(VDevServer& server, const QString& giftId);
    // Forgets the send times of the interval gifts (tests), any thread.
    static void clearSendTimes(VDevServer& server);

    // Told of every accepted send on the server thread: sender, gift id and
    // the number of gifts (giftNum x groupNum x receivers).
    using SendObserver = std::function<void(const QString& userId, const QString& giftId, int count)>;
    // Adds an observer for the server's life (server thread).
    static void observeSends(VDevServer& server, SendObserver observer);
    // Told of every accepted room send (server thread): sender, gift id,
    // receivers, room and the number of gifts each receiver got.
    using RoomSendObserver = std::function<void(const QString& userId, const QString& giftId,
                                                const QStringList& receivers, const QString& roomId, int each)>;
    static void observeRoomSends(VDevServer& server, RoomSendObserver observer);
};
