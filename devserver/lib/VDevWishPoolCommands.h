#pragma once

#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The anchors' wish pools ("WishPoolCmd.getAnchorWishPoolByAnchorId"): the
// wishes of a room record's "wishPool" with the gift names of the served
// gift table, the supporters of its "wishSupporters" and their number
// "wishSupporterNum", kept per id asked with (a user or a room id). A gift
// sent in a room to the anchor of a pool whose open wish wants that gift
// raises the wish's "currentNum", adds the sender to the supporters, raises
// the anchor's star value and is followed by "WishPoolResult.WishPoolInfo",
// "WishPoolResult.WishPoolInfoBroadcast" and "ActivityResult.SuperStarbroadcast"
// to the room. Answer modes for tests: a duplicate index, no wishes, a
// refusal, a success without a message, a slow answer.
class VDevWishPoolCommands
{
public:
    static constexpr int kUnknownAnchor = 1104;
    static constexpr int kRefused = 3901;
    static constexpr int kSlowMs = 1500;
    enum Mode
    {
        Normal,
        DuplicateIndex,
        EmptyInfos,
        Refused,
        NoMessage,
        Slow
    };

    static VDevModuleRows rows(VDevServer& server);
    // Any thread.
    static void setMode(VDevServer& server, Mode mode);
    // The pool asked with anchorId as reply fields; empty without a pool.
    static QVariantMap wishPoolFields(VDevServer& server, const QString& anchorId);
    // Sets the progress of the pool's wish at index and tells the pool's
    // room with "WishPoolResult.WishPoolInfoBroadcast"; false when the pool
    // has no such wish. Other ids of the same room keep theirs.
    static bool setWishProgress(VDevServer& server, const QString& anchorId, int index, int currentNum);
};
