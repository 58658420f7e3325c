#pragma once

#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// Use of package goods, cards and room props on the local server. Every use
// takes the goods from the session user's package (VDevEconomy::takeGoods)
// and is refused with kNotOwned when the user holds none:
// "BagCmd.openBox" opens one kChargeBox and adds kChargeBoxPrize to the
// package; "BagCmd.useExpCard", "BagCmd.useNobleVipCard",
// "UserCmd.useCuteNumberCard", "PropCardCmd.useInvisibleCard" take their card;
// "NobleCmd.getCurrExpNobleInfo" names the card's trial and answers
// "callNextApi" false while the user has a running trial, which
// "BagCmd.useNobleTrialCard" starts; "BagCmd.useLuckBagHelpBox" answers the
// helper's gift and tab. The room props ("VoiceRoomPkCmd.usePkProp",
// "LiveRoomCmd.UseVideoPkProp", "LiveRoomCmd.usePrankCard",
// "LiveRoomCmd.useHeatCard") are refused with kNotInRoom outside the room the
// user is counted in; the video PK prop also outside a running PK of the room
// (kNoPk) and pushes "LiveResult.PkPropMessageBroadcast" and
// "VoiceRoomPkResult.PkPropUseBroadcast" (the effect) to the room; the
// prank card works only in the prank rooms, elsewhere it is answered
// kPrankElsewhere with "errorValues" naming the first prank room ("" when
// there is none).
class VDevUseCommands
{
public:
    static constexpr int kNotOwned = 3401;
    static constexpr int kNotInRoom = 53;
    static constexpr int kNoPk = 3402;
    static constexpr int kPrankElsewhere = 3358;
    static constexpr const char* kChargeBox = "charge_box";
    static constexpr const char* kChargeBoxPrize = "G05";
    static constexpr const char* kCuteNumberCard = "cute_number_card";
    static constexpr const char* kLuckyBagHelper = "luckybag_helper";
    static constexpr const char* kPrankCard = "prank_card";
    static constexpr const char* kHeatCard = "heat_card";
    static constexpr const char* kHelperGift = "L01";
    static constexpr int kHelperTab = 2;
    static constexpr const char* kPrankRoom = "880001";

    static VDevModuleRows rows(VDevServer& server);

    // A mode: the command is answered with code and text before anything is
    // used (code 1 or 0 ends the mode).
    static void setRefusal(VDevServer& server, const QString& command, int code, const QString& text);
    // The user's running noble trial ("" none), as "currExpNobleName" names it.
    static QString nobleTrial(VDevServer& server, const QString& userId);
    static void setNobleTrial(VDevServer& server, const QString& userId, const QString& nobleName);
    // The noble name of a trial card "noble_trial_<id>" ("" for another id).
    static QString trialNobleName(const QString& cardId);
    // The lucky-bag helper's answer; an empty gift id leaves both fields out.
    static void setHelperGift(VDevServer& server, const QString& giftId, int tab);
    // The rooms where the prank card works (kPrankRoom at start).
    static void setPrankRooms(VDevServer& server, const QStringList& rooms);
    // Whether a used video PK prop is pushed to the room (on at start).
    static void setPkPropPush(VDevServer& server, bool on);
};
