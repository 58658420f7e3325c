#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The nobility of the local server: one state per user, kept by VDevEconomy
// in the database, answered by "NobleCmd.getNobleInfo" and
// written by "NobleCmd.buyNoble", which prices the purchase itself from
// NobleConsume.json (first opening, upgrade or renewal of the level in force,
// a running trial included), sells only levels 1-6 and never below the level
// held, takes the 晶豆, credits the rebate and stores the nobility in one
// transaction (the balance pushed after it),
// and accepts a beneficiary only when it is the anchor of the room the
// buyer's session is counted in. "NobleCmd.setAutoRenew" toggles the flag of
// the nobility in force, "ActivityCmd.initGodNobleInfo" turns a status -1
// into 0 (once; a second call changes nothing). The god page (H5 define 56)
// shows the address's "isQualification" and "isAnimation" as hints only.
class VDevNobleCommands
{
public:
    static constexpr int kShortOfBeans = 2006;
    static constexpr int kNotForSale = 2041; // a level other than 1-6
    static constexpr int kBelowHeld = 2042; // a level below the one in force
    static constexpr int kSafeMode = 2043; // the account is in safe mode
    static constexpr int kRenewRefused = 2044; // setAutoRenew refusal mode
    static constexpr char kGodPagePath[] = "/h5/noble/god.html";

    enum class BuyMode
    {
        Sell,
        SafeMode, // refused with a "处于安全模式" text
        WithoutBody, // sold, answered with code 1 and no reply message
    };

    static VDevModuleRows rows(VDevServer& server);

    // Thread-safe forms for tests.
    static QVariantMap nobleState(VDevServer& server, const QString& userId);
    static void setNobleState(VDevServer& server, const QString& userId, const QVariantMap& state);
    static void setBuyMode(VDevServer& server, BuyMode mode);
    static void setAutoRenewRefused(VDevServer& server, bool refused);
    // The beneficiary the last sale of the user accepted ("" none).
    static QString lastBeneficiary(VDevServer& server, const QString& userId);
};
