#pragma once

class VDevServer;
struct VDevModuleRows;

// "RechargeCmd.exchangeDiamond" ("diamond", "rechargeId" ignored): the
// session's user buys diamonds with 晶豆 at the server's rate,
// VDevRechargeCommands::kDiamondsPerUnit diamonds a 晶豆. "diamond" must be
// 1 to kMaxDiamonds (kBadAmount) and a whole number of 晶豆's worth
// (kNotWholeBeans: nothing is rounded); a wallet holding fewer 晶豆 gets
// kShortBeans "晶豆不足". Both balances change in one step with one balance
// push (VDevWallet::change). holdAnswers() delays its answers, the change
// being made at once (double-click tests).
class VDevExchangeCommands
{
public:
    static constexpr const char* kCommand = "RechargeCmd.exchangeDiamond";
    static constexpr int kMaxDiamonds = 10000000;
    static constexpr int kShortBeans = 2006;
    static constexpr int kBadAmount = 2011;
    static constexpr int kNotWholeBeans = 2012;

    static VDevModuleRows rows(VDevServer& server);
    // Exchanges asked so far (answered or not); any thread.
    static int requestCount(VDevServer& server);
    // Its answers leave delayMs after the request (0: at once); any thread.
    static void holdAnswers(VDevServer& server, int delayMs);
};
