#pragma once

#include <QString>

class VDevServer;
struct VDevModuleRows;

// The friend chat cards' commands over the server's own notices in the IM
// store: "BagCmd.confirmGiftByChat" accepts a gift notice (16 or 29) that
// its sender gave the caller, once per message and order;
// "MessageCmd.getMsgConfirmStatus" lists the caller's accepted ones among
// the asked ids; "MessageCmd.getImMessageStatus" answers per uuId whether
// the caller collected that medal notice (21) and
// "MessageCmd.sendImMessageReward" collects one of the caller's, once;
// The accepted gifts and collected medals are kept in the database.
// "UserDetailCmd.getUserMatchCarteInfo" answers the match card of the
// caller and a user (url-encoded lines, type 1 the room of a user who is live).
class VDevChatCardCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    static constexpr int kUnknownNotice = 1860;
    static constexpr int kAlreadyConfirmed = 1861;
    static constexpr int kNotYours = 1862;
    static constexpr int kUnknownUser = 1863;

    // How many gifts the caller accepted (any thread).
    static int confirmedCount(VDevServer& server, const QString& userId);
};
