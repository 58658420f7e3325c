#pragma once

#include <QJsonObject>

class VDevServer;
struct VDevModuleRows;

// The side requests of the login chain with small demo data: mute texts,
// week stars; and the user data (VDevUserDataCommands).
class VDevUserCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // weekstar.json's title holders by gift id ("*": every other gift).
    static QJsonObject weekStarTable();

    // "type" bit of "MyCmd.getUserOptList" that asks for the recharge levels.
    static constexpr long long kEverChargeType = 268435456;
};
