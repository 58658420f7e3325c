#pragma once

#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The annual PK standing of the rooms and the warrior-cloak prop push.
// "ActivityCmd.getAnnualPKInfos" answers the room's mode (880003 a PK,
// 880002 a union PK with empty icons, every other room none) or the last
// "ActivityResult.AnnualPKInfos" pushed to the room; its "jumpUrl" is a page
// path of the H5 folder (kPkPage, query "roomId"), which shows the standing.
// A pushed "BroadcastResult.getWarriorCloakPropBroadcast" hands its user the
// cloak prop.
class VDevPkCloakCommands
{
public:
    enum class Mode
    {
        NoPk,
        Pk,
        UnionPk,
    };
    static constexpr const char* kPkPage = "/h5/2022/annualPk/index.html";

    static VDevModuleRows rows(VDevServer& server);
    // The room's standing from now on (a pushed one is forgotten).
    static void setMode(VDevServer& server, const QString& roomId, Mode mode);
    // The standing fields of a mode, as the command answers them.
    static QVariantMap standingOf(Mode mode, const QString& roomId);
    // Called for every admin push: keeps what the two pushes change.
    static void notePush(VDevServer& server, const QString& roomId, const QString& pushName, const QVariantMap& fields);
};
