#pragma once

#include <QList>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// "RechargeCmd.getRechargeData": the gear table of the asked type (1 晶豆
// gears with their 晶豆 and bonus, 2 diamond gears with their display text),
// for the desktop application "PC004" (kUnknownApp otherwise), with the
// server's rate as "vb_exchange_diamond". A type other than 1 and 2 is
// refused with kUnknownType. Each type's answers can be given a fault for
// tests.
class VDevRechargeCommands
{
public:
    static constexpr const char* kCommand = "RechargeCmd.getRechargeData";
    static constexpr const char* kAppId = "PC004";
    // Diamonds per unit of price, one 晶豆 being one unit: the rate of every
    // exchange of the demo economy (a red envelope's shares too).
    static constexpr double kDiamondsPerUnit = 100;
    static constexpr int kBeanType = 1;
    static constexpr int kDiamondType = 2;
    static constexpr int kUnknownType = 2201;
    static constexpr int kUnknownApp = 2202;
    // The refusal of Refused.
    static constexpr int kGearsRefused = 2203;

    enum Mode
    {
        Gears, // the table
        Refused, // kGearsRefused with a text
        NoMessage, // code 1 without a reply message
        EmptyList, // the rate, no gears
        EmptyIds, // every gear without an id
        DuplicateIds, // two gears with one id around one without
        SparseItems, // gears with an id and nothing else
    };

    struct Gear
    {
        QString id;
        QString productId;
        double blackBean = 0;
        double addBlackBean = 0;
        int price = 0;
        QString showTips;
    };

    static VDevModuleRows rows(VDevServer& server);
    // The table of the type; empty for any other type.
    static QList<Gear> gears(int type);
    // The type's answers take the mode until Gears; any thread.
    static void setMode(VDevServer& server, int type, Mode mode);
};
