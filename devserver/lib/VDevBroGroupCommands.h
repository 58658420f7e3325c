#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The brothers groups of the local server: the "broGroup" records of the IM
// groups in imgroups.json (their data and positions: leader 1, vice leader 2,
// a third role 4, ordinary members 8; a vacant position open (0), taken (1) or
// invited (2)), kept in the database (bro_groups, seeded from the file). "BroGroupCmd.getBroGroupBaseData"
// (the session user's group; code 1 without a reply message for none),
// "BroGroupCmd.getMyBroGroupInfo" (a group by id, the own one for an empty
// id), "BroGroupCmd.getFriendList" and "BroGroupCmd.inviteFriendJoinGroup"
// (only a member whose role is not 8: the inviter's friends of the contact
// lists who are in no group, into an open position of the role asked), the
// brothers-group fields of the user data and the ranking and level pages.
class VDevBroGroupCommands
{
public:
    static constexpr int kUnknownGroup = 1802;
    // The asking user is no member of the group, or an ordinary one.
    static constexpr int kNotInviter = 1803;
    // No open position of that role.
    static constexpr int kNoVacancy = 1804;
    // Not a friend, in a group already, or invited already.
    static constexpr int kNotInvitable = 1805;

    static const char kRankingPage[];
    static const char kLevelPage[];

    static VDevModuleRows rows(VDevServer& server);

    // The user data's group fields ("isBroUser", "broGroupName",
    // "broGroupLevel", "showBroMedal", "broMedalIcon"); only "isBroUser"
    // false for a user in no group. Server thread.
    static QVariantMap userFields(VDevServer& server, const QString& userId);
    // The id of the user's group, "" for none (any thread).
    static QString groupOfUser(VDevServer& server, const QString& userId);
    // The memberStatus of position index (from 0) of a group and the friend it
    // invited ("" when none); -1 for an unknown position (any thread).
    static int positionStatus(VDevServer& server, const QString& groupId, int index, QString* invited = nullptr);

    // Server thread. The group's name, "" for an unknown group.
    static QString groupName(VDevServer& server, const QString& groupId);
    // The members of a group by prestige, highest first: "userId",
    // "nickName", "headUrl", "memberType", "title", "exp".
    static QVariantList membersByExp(VDevServer& server, const QString& groupId);
    // Puts the user into the position invited for it, else an open ordinary
    // one, else any open one; false for an unknown group, a user in a group
    // already or no vacancy.
    static bool join(VDevServer& server, const QString& groupId, const QString& userId);
    // Reads the groups from the database again (after a rolled-back change).
    static void reload(VDevServer& server);
    // The taken positions of a group, each with the keys of its record and
    // memberType, exp, title and memberStatus; empty for an unknown group
    // (any thread).
    static QList<QVariantMap> memberPositions(VDevServer& server, const QString& groupId);
    // The group's record without its positions, plus "name"; empty for an
    // unknown group (any thread).
    static QVariantMap groupSummary(VDevServer& server, const QString& groupId);
};
