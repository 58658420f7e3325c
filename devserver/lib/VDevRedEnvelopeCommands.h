#pragma once

#include <QList>
#include <QString>

#include <functional>

class VDevServer;
struct VDevModuleRows;

// Brothers-group red envelopes of the local server, for group members only. The kinds are 1 members
// (level 1), 2 show-off (level 3) and 3 whole world (level 5), each locked
// below its level for the caller's group; kinds 1 and 2 have at most one share
// per member. "BroGroupCmd.sendRedEnvelope" is checked here: the sender is a
// member of the group, the kind is unlocked, 1 <= count <= the kind's maximum,
// 1 <= total <= kMaxTotal and the wallet holds the total (3306, "晶豆余额不足");
// the envelope is stored and the 晶豆 taken in one transaction, and its card
// "22#{orderId, userId, type}" goes to the group's IM conversation as the sender.
// The total (x 100 blue diamonds) is cut into count shares when sent; in kinds
// 2 and 3 every third share is a gift of that value. "…openRedEnvelope" gives
// each user one share (credited to the wallet's diamonds; a second open
// answers state 3 with the same share; the share and its credit are one
// transaction): kinds 1 and 2 only to members of the
// group (kNotEntitled), none when empty (state 2) or older than kValidMs by
// the server's clock (state 4); "…getRedEnvelopeInfo", "…getRedEnvelopeDetail"
// and "…getRedEnvelopeStatus" answer with the caller's state (3 got a share,
// 2 gone, 4 expired, 1 open). An unknown id is refused (kUnknownEnvelope).
// Envelopes and shares are kept in the server's database.
class VDevRedEnvelopeCommands
{
public:
    static constexpr int kNotMember = 1850;
    static constexpr int kLockedKind = 1851;
    static constexpr int kBadCount = 1852;
    static constexpr int kBadTotal = 1853;
    static constexpr int kLowBalance = 3306;
    static constexpr int kUnknownEnvelope = 1854;
    static constexpr int kNotEntitled = 1855;
    // The envelope could not be stored: nothing was sent or taken.
    static constexpr int kNotSent = 1856;
    static constexpr qint64 kValidMs = 24LL * 3600 * 1000;
    // The share count of the whole-world kind.
    static constexpr int kWorldShares = 100;
    // The largest total of one envelope (public configuration 442 says the same).
    static constexpr int kMaxTotal = 100000;

    struct Envelope
    {
        QString id;
        QString groupId;
        QString senderId;
        QString moral;
        int type = 0;
        int total = 0;
        int count = 0;
        qint64 createdMs = 0;
    };

    // One share taken.
    struct Grab
    {
        QString userId;
        int amount = 0;
        bool gift = false;
        qint64 logTimeMs = 0;
    };

    static VDevModuleRows rows(VDevServer& server);
    // The envelopes sent so far, oldest first (any thread).
    static QList<Envelope> envelopes(VDevServer& server);
    // The shares taken of an envelope, oldest first (any thread).
    static QList<Grab> grabs(VDevServer& server, const QString& envelopeId);
    // The clock of sends, shares and the expiry (milliseconds since the
    // epoch); an empty function restores the wall clock. Any thread.
    static void setClock(VDevServer& server, std::function<qint64()> nowMs);
};
