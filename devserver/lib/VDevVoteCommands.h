#pragma once

#include <QString>
#include <QStringList>

class VDevServer;

// Room votes, anchors' PK statistics, the prank menu and red-envelope rain
// ranks of the local server. "RoomCmd.getRoomVoteSubjectInfo" answers 3246
// without a running vote; "RoomCmd.subjectVote" counts one ticket for an
// option of the running free vote (3246 without one, 3247 for an unknown
// option, 3248 for a second vote of the same user); "RoomCmd.subjectGiftVote"
// counts giftNum tickets for a gift vote; each cast ticket is pushed to the
// room ("RoomResult.JoinVoteTicketBroadcast"); finished votes page from newest to
// oldest after lastId. "LiveRoomCmd.getAnchorFightInfo" gives the anchor's
// statistics (zeros for an anchor without PKs), "PrankCmd.getPrankList" the
// menu and "HongBaoRainCmd.getHongBaoRainRank" a rain's rank (3250 unknown).
class VDevVoteCommands
{
public:
    static constexpr int kNoVote = 3246;
    static constexpr int kNoSuchOption = 3247;
    static constexpr int kAlreadyVoted = 3248;
    static constexpr int kNoSuchRain = 3250;

    static void install(VDevServer& server);

    // Starts a vote in roomId with one option per content; returns the vote id.
    static QString startVote(VDevServer& server, const QString& roomId, const QString& title, int subjectType,
                             int votingType, const QStringList& contents);
    // Ends the room's running vote into its history.
    static void endVote(VDevServer& server, const QString& roomId);
    // Option ids of the running vote, in order.
    static QStringList optionIds(VDevServer& server, const QString& roomId);
    static qint64 optionTickets(VDevServer& server, const QString& roomId, const QString& optionId);
    static void setFightStats(VDevServer& server, const QString& anchorId, int monthLevel, int dayCount);
    static void addRainRank(VDevServer& server, const QString& hongbaoId, const QString& userId,
                            const QString& nickName, const QString& headUrl, int gotNum);
};
