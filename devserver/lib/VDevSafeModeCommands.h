#pragma once

#include <QString>

#include <functional>

class VDevServer;
struct VDevGuard;
struct VDevModuleRows;

// The account safe mode of the local server (users.json "safeMode"), always
// for the session's own account:
// - while it is on, the spending commands (gift sends, envelopes, nobility)
//   are refused with kSpendingRefused;
// - "UserCmd.sendUnlockSafeModeSms": a six-digit code for the bound number of
//   the account (the request's number is ignored), at most one a minute,
//   valid 5 minutes, printed on the server's output and never in a reply;
// - "UserCmd.unlockSafeMode": kWrongCode for a wrong code, kExpiredCode for
//   none, an expired one or one spent by kMaxTries wrong answers; the right
//   code clears the account's safe mode.
// "POST /admin/safemode" (admin token) {"userId", "on" (default true)} sets
// the flag and, when on, pushes "BroadcastResult.SafeModeNoticeBroadcast" to
// the user; the same push sent to a user through "POST /admin/push" sets it too.
class VDevSafeModeCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // Refuses the spending commands while the account is in safe mode.
    static VDevGuard spendingGuard(VDevServer& server);

    static bool isInSafeMode(VDevServer& server, const QString& userId);
    static void setSafeMode(VDevServer& server, const QString& userId, bool on);
    // The user's valid unlock code ("" for none).
    static QString sentCode(VDevServer& server, const QString& userId);
    // A push the admin route sent: the safe-mode notice to a user sets the flag.
    static void notePush(VDevServer& server, const QString& userId, const QString& pushName);
    // The clock of codes and send gaps (milliseconds since the epoch); an
    // empty function restores the wall clock. Any thread.
    static void setClock(VDevServer& server, std::function<qint64()> nowMs);

    static constexpr const char* kAdminPath = "/admin/safemode";
    static constexpr const char* kNoticePush = "BroadcastResult.SafeModeNoticeBroadcast";
    static constexpr int kWrongCode = 1006;
    static constexpr int kExpiredCode = 1007;
    static constexpr int kTooSoon = 1008;
    static constexpr int kNoMobile = 1009;
    static constexpr int kNotInSafeMode = 1010;
    static constexpr int kSpendingRefused = 1011;
    static constexpr int kNoSession = 1012;
    static constexpr int kMaxTries = 5;
    static constexpr qint64 kCodeValidMs = 5 * 60 * 1000;
    static constexpr qint64 kSendGapMs = 60 * 1000;
};
