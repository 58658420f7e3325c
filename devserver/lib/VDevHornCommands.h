#pragma once

#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// Horn props of the local server. "ActivityCmd.getHornDefaultContent" gives
// the five default texts of a horn (kUnknownHorn for another gift id);
// "ActivityCmd.useHornGift" uses one horn of the caller in the room the
// caller is counted in (kNotInRoom otherwise, kEmptyContent without a text,
// kNoHornLeft once the caller's horns are used up, kRefusedWord for a text
// with a refused word of sensitivewords.json) and sends
// "ActivityResult.HornBroadcast" with the sender from the session and the
// percent-encoded content as it came (masked words starred) to every push
// connection: a horn is heard in all rooms. Every user starts with
// kStartCount horns of each kind.
class VDevHornCommands
{
public:
    static constexpr const char* kCheerHorn = "CheerHorn";
    static constexpr const char* kConfessionHorn = "ConfessionsHorn";
    static constexpr int kStartCount = 3;
    static constexpr int kNotInRoom = 53;
    static constexpr int kUnknownHorn = 3301;
    static constexpr int kNoHornLeft = 3302;
    static constexpr int kEmptyContent = 3303;
    static constexpr int kRefusedWord = 4008;

    static VDevModuleRows rows(VDevServer& server);

    // The default texts of a horn; empty for an unknown gift id.
    static QStringList defaultTexts(const QString& giftId);
    // Horns of a kind the user still holds.
    static int hornCount(VDevServer& server, const QString& userId, const QString& giftId);
    static void setHornCount(VDevServer& server, const QString& userId, const QString& giftId, int count);
    // A mode: every use is refused with code and text (code 0 or 1 ends it).
    static void setRefusal(VDevServer& server, int code, const QString& text);
};
