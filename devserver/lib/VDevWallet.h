#pragma once

#include <QString>

class VDevServer;

// One wallet per user: 晶豆 and diamonds, as users.json "wallet" starts them,
// kept for the server's life (stored by VDevEconomy). Every change pushes
// "UserResult.UpdateAttributes" {attrIds [103, 108], attrValues [晶豆 x 100,
// diamonds]} to the user's sessions. Any thread.
class VDevWallet
{
public:
    static constexpr int kBeansAttr = 103;
    static constexpr int kDiamondAttr = 108;

    struct Balance
    {
        double beans = 0;
        double diamonds = 0;
    };

    static Balance balance(VDevServer& server, const QString& userId);
    // Adds both amounts; false, nothing changed, for a negative amount.
    static bool credit(VDevServer& server, const QString& userId, double beans, double diamonds);
    // Takes both amounts; false, nothing taken, when the wallet holds less of either.
    static bool debit(VDevServer& server, const QString& userId, double beans, double diamonds);
    // Both changes in one step (an exchange: beans down, diamonds up); false,
    // nothing changed, when a balance would go below 0.
    static bool change(VDevServer& server, const QString& userId, double beansDelta, double diamondsDelta);
    // Replaces the balance (tests, admin).
    static void setBalance(VDevServer& server, const QString& userId, const Balance& balance);
    // Sends the balance push without a change.
    static bool pushBalance(VDevServer& server, const QString& userId);
};
