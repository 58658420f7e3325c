#pragma once

#include <QString>

#include <functional>

class VDevServer;
struct VDevModuleRows;

// Phone codes, phone binding and the password change of the local server,
// always for the session's own account:
// - "ServiceCmd.sendGetMsgCode": a four-digit code of type 5 (binding) to a
//   number bound to no other account, or of type 16 (password change) to the
//   account's bound number whatever number the request names; at most one a
//   minute per number and kSessionSends per session in kSessionWindowMs;
//   valid kCodeValidMs, voided after kMaxTries wrong answers;
// - "MyCmd.bindMobile": a type-5 code of this account for that number, used
//   once; the number becomes the account's, read by the next login;
// - "ServiceCmd.checkMatchSms": checks a type-16 code of the bound number
//   without using it;
// - "MyCmd.changePwd": the bound number, a type-16 code (used there) and a
//   password of 32 upper-case hex digits, which the next login needs.
// Codes go to no log: the SMS dev page of VDevSafeChatCommands shows them.
// The phone gates: SystemConfig defines 36, 83, 84, 87; while one is "0" the
// server refuses its action to an account without a bound number.
class VDevPhoneCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    // The user's bound number; "" for none.
    static QString mobileOf(VDevServer& server, const QString& userId);
    // Binds ("" unbinds) the number of a user.
    static void setMobile(VDevServer& server, const QString& userId, const QString& phone);
    // The unused code of a type last sent to a number ("" for none).
    static QString sentCode(VDevServer& server, const QString& phone, int type);
    // The latest unused code of either type sent to a number, and its type (0 for none).
    static QString latestCode(VDevServer& server, const QString& phone, int* type = nullptr);
    // True while the served define is "0" and the user has no bound number.
    static bool needsPhone(VDevServer& server, const QString& userId, int define);
    // Serves the system configuration with the four phone gates set to value
    // ("0" or "1") under a newer table version.
    static void setPhoneGates(VDevServer& server, const QString& value);
    // The clock of codes and rate limits (milliseconds since the epoch); an
    // empty function restores the wall clock. Any thread.
    static void setClock(VDevServer& server, std::function<qint64()> nowMs);

    static constexpr int kBindType = 5;
    static constexpr int kPasswordType = 16;
    static constexpr int kPrivateChatDefine = 36;
    static constexpr int kPublicChatDefine = 83;
    static constexpr int kPrankDefine = 84;
    static constexpr int kMicDefine = 87;

    static constexpr int kBadPhone = 4201;
    static constexpr int kBadType = 4202;
    static constexpr int kTooSoon = 4203;
    static constexpr int kWrongCode = 4204;
    static constexpr int kBoundElsewhere = 4205;
    static constexpr int kNotBound = 4206;
    static constexpr int kBadPassword = 4207;
    static constexpr int kNoSession = 4208;
    static constexpr int kMaxTries = 5;
    static constexpr int kSessionSends = 5;
    static constexpr qint64 kCodeValidMs = 5 * 60 * 1000;
    static constexpr qint64 kSendGapMs = 60 * 1000;
    static constexpr qint64 kSessionWindowMs = 10 * 60 * 1000;
};
