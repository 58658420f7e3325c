#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// Friends, close friends, follows and the room lists of the local server,
// seeded with the demo accounts. A user changes only their own lists.
class VDevContactCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // The user's friends as the lists stand now (any thread).
    static QSet<QString> friendsOf(VDevServer& server, const QString& userId);
    // The users userId blocked, as "MyCmd.getBlackFriendList" answers them
    // (a test mode: nobody blocks anybody in the demo data).
    static void setBlackList(VDevServer& server, const QString& userId, const QStringList& blocked);
    static QStringList blackListOf(VDevServer& server, const QString& userId);
    // Where otherId stands to userId: friends, strangers, asked by userId,
    // asking userId; no standing with oneself or an unknown user (any thread).
    enum FriendStanding
    {
        kNoStanding = 0,
        kFriends = 1,
        kStrangers = 2,
        kApplied = 3,
        kAppliedToMe = 4
    };
    static int friendStanding(VDevServer& server, const QString& userId, const QString& otherId);
    // A pending friend request fromId -> toId with its "1001" notice for toId,
    // as "MyCmd.addFriend" makes it; returns the notice id ("" for an unknown user).
    static QString applyFriend(VDevServer& server, const QString& fromId, const QString& toId);
    // otherId is marked among userId's close friends (any thread).
    static bool isCloseFriend(VDevServer& server, const QString& userId, const QString& otherId);
    // A pending friend request of fromId to toId, as "MyCmd.addFriend" leaves it
    // (nothing when they are friends already; any thread).
    static void addFriendRequest(VDevServer& server, const QString& fromId, const QString& toId);

    static constexpr int kAlreadyApplied = 134;
    static constexpr int kAlreadyFollowed = 1016;
    static constexpr int kNotAllowed = 9403;
    // The longest remark "MyCmd.setFriendRemark" keeps, in characters.
    static constexpr int kRemarkLength = 10;
};
