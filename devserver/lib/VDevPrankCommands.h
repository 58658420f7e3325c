#pragma once

#include <QString>

class VDevServer;
struct VDevModuleRows;
struct VDevReply;
struct VDevRequest;

// The anchors' prank menus of the local server and the rules of a prank
// order. "PrankCmd.getPrankList" answers the asked anchor's menu (the demo
// anchor 10002 a full one with popular and recommended pranks, 10006 an
// empty one, other anchors a short one); a prank order ("BagCmd.sendGiftNew"
// with "prankId") is priced from that table: the prank of the receiver's
// menu, one gift of its gift id and its count as group number, refused for
// another gift or count, an own menu, or without a bound phone while system
// define 84 is "0".
class VDevPrankCommands
{
public:
    static constexpr int kListRefused = 3901;
    static constexpr int kNoSuchPrank = 3902;
    static constexpr int kPrankMismatch = 3903;
    static constexpr int kOwnPrank = 3904;
    static constexpr int kPhoneRequired = 3905;

    static VDevModuleRows rows(VDevServer& server);
    // Tests: every list request is refused while on.
    static void setListRefused(VDevServer& server, bool refused);

    // Server thread: 1 for a send without "prankId" or a valid order, else the refusal.
    static VDevReply orderRefusal(VDevServer& server, const VDevRequest& request);
};
