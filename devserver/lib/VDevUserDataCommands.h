#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The user-data commands of the demo users (users.json: "profile", the user
// entry's fields; "noble", "wallet", "bubbles", "warriorCloakProp",
// "customerServiceVip", "detailRefusal"): user lists and details, nobility,
// levels, wallet, chat bubbles, warrior cloak, fans groups, noble tips,
// customer-service flag and push-stream ids.
class VDevUserDataCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    // The user entry that "MyCmd.getUserDetail" answers for a demo user (the
    // profile's fields, the warrior cloak as switched); empty for another id.
    static QVariantMap userEntry(VDevServer& server, const QString& userId);
    // The user's object of users.json; empty for another id.
    static QJsonObject userRecord(VDevServer& server, const QString& userId);
    // Sets a field of a demo user's object for the server's run (the account
    // states the server changes); false for another id.
    static bool setUserField(VDevServer& server, const QString& userId, const QString& key, const QJsonValue& value);
    // Whether the user wears the warrior cloak now (as switched, else the profile's).
    static bool isWarriorCloak(VDevServer& server, const QString& userId);
    // The name others see where a message has no cloak flag for the user:
    // the cloak's name while the user wears it, else name.
    static QString shownName(VDevServer& server, const QString& userId, const QString& name);
    static QString cloakedName();
    // Whether the user wears the cloak and the asker is someone else: an
    // answer without a cloak flag then names the cloak, without a picture.
    static bool hiddenFrom(VDevServer& server, const QString& userId, const QString& askerId);
    // The user owns the warrior-cloak prop from now on (its prop push).
    static void grantWarriorCloakProp(VDevServer& server, const QString& userId);
    // The chat bubble the user has in use ("" or "0": none).
    static QString bubbleInUse(VDevServer& server, const QString& userId);

    // "MyCmd.getUserDetail" for a user with "detailRefusal".
    static constexpr int kDetailRefused = 4062;
    // "UserItemsCmd.getRewardSettings" for a user without "rewardSettings"
    // (answered by VDevRealNameCommands).
    static constexpr int kNoRewards = 3501;
    // "UserCmd.updateWarriorCloak" without the cloak prop.
    static constexpr int kNoCloakProp = 1911;
    // "MyCmd.setUseBubble" with a bubble the user does not own.
    static constexpr int kBubbleNotOwned = 1521;
    // "MyCmd.getUserDetail" for an unknown user.
    static constexpr int kUnknownUser = 1104;
    // A brothers-group command of a user in no brothers group (the summon).
    static constexpr int kNoBroGroup = 1801;
};
