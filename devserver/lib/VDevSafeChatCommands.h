#pragma once

#include <QString>

#include <functional>

class VDevServer;
struct VDevModuleRows;

// The chat safe mode of the local server and its three unlocks, always for
// the session's own account (users.json: "chatSafeMode", "phoneNumber",
// "certificationStatus", "idCard", "orderDates"):
// - "UserCertificationCmd.getUserCertification": the account's status as
//   VDevRealNameCommands keeps it (0 under review, 1 none, -1 refused, 2
//   certified);
// - "UserCmd.sendUnlockChatSafeModeSms": a four-digit code to the account's
//   bound number only, at most one a minute per number, valid 5 minutes and
//   used once by "UserCmd.unlockChatSafeMode";
// - "UserCmd.unlockChatSafeModeByIdCard": the last four characters of the
//   stored number of a certified account ("x" matches "X");
// - "UserCmd.unlockChatSafeModeByOrderTime": three dates that match three
//   distinct orders of the account.
// Each way locks for kLockMs after kMaxTries wrong answers. A success clears
// the account's chat safe mode; while it is on, the word filter answers
// kChatSafeMode and the IM endpoint refuses the account's sends.
// "GET /admin/sms?phone=…" (admin token) shows the last codes sent to a number.
class VDevSafeChatCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    static bool isInChatSafeMode(VDevServer& server, const QString& userId);
    static void setChatSafeMode(VDevServer& server, const QString& userId, bool on);
    // The refusal text of a send while chat safe mode is on.
    static QString safeModeText();
    // The last unlock code sent to a number ("" for none).
    static QString sentUnlockCode(VDevServer& server, const QString& phone);

    // Modes: the status reply without its field; a refusal of the status
    // request (code 0 or 1 ends it).
    static void setStatusOmitted(VDevServer& server, bool omitted);
    static void setStatusRefusal(VDevServer& server, int code, const QString& text);
    // The clock of codes, send gaps and locks (milliseconds since the epoch);
    // an empty function restores the wall clock. Any thread.
    static void setClock(VDevServer& server, std::function<qint64()> nowMs);

    static constexpr const char* kSmsPath = "/admin/sms";
    static constexpr int kChatSafeMode = 4013;
    static constexpr int kWrongPhone = 4101;
    static constexpr int kTooSoon = 4102;
    static constexpr int kWrongCode = 4103;
    static constexpr int kLocked = 4104;
    static constexpr int kNotCertified = 4105;
    static constexpr int kWrongIdCard = 4106;
    static constexpr int kWrongOrders = 4107;
    static constexpr int kNoSession = 4108;
    static constexpr int kMaxTries = 5;
    static constexpr qint64 kCodeValidMs = 5 * 60 * 1000;
    static constexpr qint64 kSendGapMs = 60 * 1000;
    static constexpr qint64 kLockMs = 30 * 60 * 1000;
};
