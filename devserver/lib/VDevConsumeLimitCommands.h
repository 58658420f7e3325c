#pragma once

#include <QString>

class VDevServer;
struct VDevHook;
struct VDevModuleRows;

// The daily consumption limit of the local server. Every user has the demo
// limit kDemoDailyLimit (diamonds a day, by the server's clock); each gift
// send that leaves the day's spending at or above it pushes
// "BroadcastResult.consumeTipsBroadCast" {type 1} to the sender's sessions,
// unless "UserCmd.todayNotTipsConsumeLimit" recorded that day for the user.
// "POST /admin/push" still sends the push by hand. The agreement page of the
// recharge window is served at kAgreementPage (any query).
class VDevConsumeLimitCommands
{
public:
    static constexpr double kDemoDailyLimit = 1000;
    static constexpr const char* kAgreementPage = "/h5/recharge/agreement.html";

    static VDevModuleRows rows(VDevServer& server);
    // The wallet before and after an accepted gift send gives its spending.
    static VDevHook spendingHook(VDevServer& server);

    // Adds a spending of the day; pushes the notice when due. True when it pushed.
    static bool addSpending(VDevServer& server, const QString& userId, double diamonds);
    // Pushes the notice unless the user silenced it today; true when it pushed.
    static bool notify(VDevServer& server, const QString& userId);
    static double spentToday(VDevServer& server, const QString& userId);
    static bool silencedToday(VDevServer& server, const QString& userId);
    // Type-1 notices pushed to the user so far.
    static int noticeCount(VDevServer& server, const QString& userId);
    // A mode: "UserCmd.todayNotTipsConsumeLimit" is refused with code and text
    // and records nothing (code 0 or 1 ends it).
    static void setRefusal(VDevServer& server, int code, const QString& text);
};
