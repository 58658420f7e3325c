#pragma once

#include <QString>

#include <functional>

class VDevServer;
struct VDevReply;

// One wallet per user: 晶豆 and diamonds, as users.json "wallet" starts them,
// kept in the database by VDevEconomy; each change writes its money_moves
// rows in the same transaction. After the change committed it pushes
// "UserResult.UpdateAttributes" {attrIds [103, 108], attrValues [晶豆 x 100,
// diamonds]} to the user's sessions. Any thread.
class VDevWallet
{
public:
    static constexpr int kBeansAttr = 103;
    static constexpr int kDiamondAttr = 108;
    // The answer of a change whose write failed: the internal error.
    static constexpr int kNotStored = 9500;
    // The other party of a change made by the server's admin or a test.
    static constexpr const char* kAdminParty = "admin";
    // The other party of an exchange or a purchase from the platform itself.
    static constexpr const char* kPlatformParty = "platform";

    struct Balance
    {
        double beans = 0;
        double diamonds = 0;
    };

    // Why a wallet changed, kept with its moves: the command, and the other
    // party (a user, or the envelope, packet, room or order the money went
    // into or came out of).
    struct Cause
    {
        QString reason;
        QString otherId;
    };

    enum class Outcome
    {
        Done,
        Short, // a balance would go below 0 (or an amount is not finite); nothing changed
        Failed, // the write failed; nothing changed
    };

    static Balance balance(VDevServer& server, const QString& userId);
    // Adds both amounts; false, nothing changed, for a negative amount.
    static bool credit(VDevServer& server, const QString& userId, double beans, double diamonds,
                       const Cause& cause = {});
    // Takes both amounts; false, nothing taken, when the wallet holds less of either.
    static bool debit(VDevServer& server, const QString& userId, double beans, double diamonds,
                      const Cause& cause = {});
    // Both changes in one step (an exchange: beans down, diamonds up); false,
    // nothing changed, when a balance would go below 0.
    static bool change(VDevServer& server, const QString& userId, double beansDelta, double diamondsDelta,
                       const Cause& cause = {});
    // change() telling a short wallet from a failed write.
    static Outcome apply(VDevServer& server, const QString& userId, double beansDelta, double diamondsDelta,
                         const Cause& cause = {});
    // Runs body in one database transaction (server thread): every wallet
    // change in it commits or rolls back with it. In any transaction the
    // balance pushes go out after the commit, none after a rollback.
    static bool transaction(VDevServer& server, const std::function<bool()>& body);
    // Replaces the balance (tests, admin).
    static void setBalance(VDevServer& server, const QString& userId, const Balance& balance);
    // Sends the balance push without a change.
    static bool pushBalance(VDevServer& server, const QString& userId);
    // The reply of a failed write.
    static VDevReply notStored();
    // The answer of a change: code 1 when done, whenShort when a balance
    // would go below 0, notStored() when the write failed.
    static VDevReply answerOf(Outcome outcome, const VDevReply& whenShort);
};
