#pragma once

#include <QVariantMap>

class QString;
class VDevServer;
struct VDevModuleRows;
struct VDevHttpReply;
struct VDevHttpRequest;

// The room's message history ("GET /reception/getMessage?roomId=<id>"): the
// last public lines of the room's IM group and the room's accepted gift
// sends (at most 100 together), oldest first, as {"code": 1, "data":
// [{"type": 1, "content": {"msgContent": {"desc", "data"}}}, {"type": 2,
// "content": {gift line}}]}.
// "desc" is the text the IM endpoint let through; "data" names the sender
// and its decorations from the server's own user data, never from what the
// sending client wrote, under the cloak the sender wore when sending. A gift
// line is kept as its push told it, with the run count of equal gifts
// ("giftCombo"). A missing, repeated or malformed roomId answers 400,
// a room the server does not know 404, each with {"code", "msg"}.
class VDevRoomMessages
{
public:
    // Answers a test may choose for a room instead of its lines: a body that
    // is no JSON, "data" that is no array, elements of the wrong JSON types,
    // or the sample lines (both prank markers, custom medal levels 7 and 12,
    // medal ids 386 and 310, a blank brothers-group icon, a mention of 10001,
    // markup in the text and sender pictures off our hosts).
    enum class Mode
    {
        Lines,
        InvalidJson,
        DataNotArray,
        WrongTypes,
        Samples
    };

    static constexpr const char* kRoute = "/reception/getMessage";
    static constexpr int kAnswered = 1;
    static constexpr int kBadRoomId = 1001;
    static constexpr int kChatLine = 1;
    static constexpr int kGiftLine = 2;
    static constexpr int kKeptLines = 100;

    static VDevModuleRows rows(VDevServer& server);
    static VDevHttpReply answer(VDevServer& server, const VDevHttpRequest& request);
    // Any thread: the room's answer mode and a delay of its answers in ms.
    static void setMode(VDevServer& server, const QString& roomId, Mode mode, int delayMs = 0);
    // Server thread: an accepted send of the room, from its room push's fields.
    static void noteGift(VDevServer& server, const QString& roomId, const QVariantMap& pushFields);
};
