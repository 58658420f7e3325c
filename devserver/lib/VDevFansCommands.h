#pragma once

#include <QList>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// Anchors' guard groups of the local server: "LiveRoomCmd.getFansGroupData"
// (name, member count, the caller's membership end), "LiveRoomCmd.getFansGroupList"
// (members by contribution, rows start..end counted from 1, with their guard
// days and both cloak flags), "ShopCmd.buyFansGroup" (a guard duration "1"-"4"
// priced and timed by the served FansConfig.json, for a signed anchor other
// than the buyer; the phone rule of system configuration 36; the diamonds
// taken from the wallet, the membership extended from its own end, a new
// guard's welcome pushed to the buyer's room), "LiveRoomCmd.setFansGroupName" (the
// caller's own group; 2000 for an empty name or one above 2 characters, 4008
// for a listed word) and "BroGroupCmd.audit4JoinGroup"
// (only the group's owner audits; a claim must be pending).
// The groups and guards are kept in the database (tables guard_groups and
// guards); a new database takes the demo guards of guards.json (named guards
// and numbered fillers per anchor) and the demo users' "fansList"
// memberships. A purchase's diamonds and membership are one transaction. The group of an id
// that is neither a demo user nor given members by a test is refused with
// kUnknownAnchor.
class VDevFansCommands
{
public:
    static constexpr int kUnknownAnchor = 1104;
    static constexpr int kBadGroupName = 2000;
    static constexpr int kNotGroupOwner = 2001;
    static constexpr int kNoSuchClaim = 2002;
    static constexpr int kLackDiamond = 2006;
    static constexpr int kNoSuchGuard = 2101; // a duration id other than "1"-"4"
    static constexpr int kNoAnchor = 2102; // empty, unknown or not a signed anchor
    static constexpr int kOwnGroup = 2103; // the buyer's own group
    static constexpr int kPhoneRequired = 2104; // configuration 36 "0" and no bound phone
    static constexpr int kListedName = 4008; // a rename holding a listed word
    static constexpr int kGroupNameLength = 2;

    static VDevModuleRows rows(VDevServer& server);

    // Adds a member to anchorId's group (creating it under name when new),
    // as a 30-day guard without the cloak.
    static void addMember(VDevServer& server, const QString& anchorId, const QString& name, const QString& userId,
                          const QString& nickName, int contribute, qint64 overtime);
    static QString groupName(VDevServer& server, const QString& anchorId);
    static int memberCount(VDevServer& server, const QString& anchorId);
    struct Guard
    {
        QString userId;
        QString nickName;
        int contribute = 0;
        qint64 overtime = 0;
    };
    // The group's members by contribution, as the member list orders them.
    static QList<Guard> membersByContribution(VDevServer& server, const QString& anchorId);
    // The member's end in ms (0: no member).
    static qint64 overtimeOf(VDevServer& server, const QString& anchorId, const QString& userId);
    // A pending claim of userId to join ownerId's brothers group broGroupId.
    static void addClaim(VDevServer& server, const QString& broGroupId, const QString& ownerId, const QString& userId);
};
