#pragma once

#include <QString>

#include <functional>

class VDevServer;
struct VDevModuleRows;

// Brothers-group invitations, level contributors and greetings of the local
// server. Invitations (broinvites.json, and those tests add) are addressed to
// one user: "BroGroupCmd.getBroGroupInvitation" answers only its invitee
// (inviteType -1 pending, 0 agreed and since left, 1 joined, 2 refused by
// the review, 3 older than 24 hours by the server's clock);
// "BroGroupCmd.agreeJoinBroGroup" takes a pending one of the session's user
// into the group (IM membership included) and pushes
// "BroadcastResult.BroGroupUpdateDataBroadCast" to the group's members;
// "BroGroupCmd.getBroGroupContributingList" lists the members by prestige
// and "BroGroupCmd.sendBroGroupGreeting" is taken, both for members only.
class VDevBroInviteCommands
{
public:
    static constexpr int kUnknownInvitation = 1806;
    // The invitation is addressed to another user.
    static constexpr int kNotInvitee = 1807;
    static constexpr int kExpired = 1808;
    // Agreed or refused already.
    static constexpr int kSettled = 1809;
    static constexpr int kNotMember = 1810;
    // No vacancy, or the invitee is in a group already.
    static constexpr int kCannotJoin = 1811;
    static constexpr qint64 kValidMs = 24LL * 3600 * 1000;

    struct Invitation
    {
        QString uuid;
        QString groupId;
        QString inviter;
        QString invitee;
        // Server clock at the invitation; 0: when added.
        qint64 createdMs = 0;
        bool refused = false;
        bool agreed = false;
    };

    static VDevModuleRows rows(VDevServer& server);
    // Any thread.
    static void addInvitation(VDevServer& server, const Invitation& invitation);
    // The clock the expiry is measured with (milliseconds since the epoch);
    // an empty function restores the wall clock. Any thread.
    static void setClock(VDevServer& server, std::function<qint64()> nowMs);
    // The greetings taken for a group (any thread).
    static int greetings(VDevServer& server, const QString& groupId);
};
