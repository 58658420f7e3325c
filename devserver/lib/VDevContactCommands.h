#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class VDevServer;

// Friends, close friends, follows and the room lists of the local server,
// seeded with the demo accounts. A user changes only their own lists.
class VDevContactCommands
{
public:
    static void install(VDevServer& server);
    // The user's friends as the lists stand now (any thread).
    static QSet<QString> friendsOf(VDevServer& server, const QString& userId);
    // The users userId blocked, as "MyCmd.getBlackFriendList" answers them
    // (a test mode: nobody blocks anybody in the demo data).
    static void setBlackList(VDevServer& server, const QString& userId, const QStringList& blocked);
    static QStringList blackListOf(VDevServer& server, const QString& userId);

    static constexpr int kAlreadyApplied = 134;
    static constexpr int kAlreadyFollowed = 1016;
    static constexpr int kNotAllowed = 9403;
    // The longest remark "MyCmd.setFriendRemark" keeps, in characters.
    static constexpr int kRemarkLength = 10;
};
