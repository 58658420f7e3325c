#pragma once

#include <QString>

class VDevServer;

// Anchors' PK statistics and red-envelope rain ranks of the local server:
// "LiveRoomCmd.getAnchorFightInfo" gives the anchor's statistics (zeros for
// an anchor without PKs) and "HongBaoRainCmd.getHongBaoRainRank" a rain's
// rank (3250 unknown).
class VDevFightRankCommands
{
public:
    static constexpr int kNoSuchRain = 3250;

    static void install(VDevServer& server);

    static void setFightStats(VDevServer& server, const QString& anchorId, int monthLevel, int dayCount);
    static void addRainRank(VDevServer& server, const QString& hongbaoId, const QString& userId,
                            const QString& nickName, const QString& headUrl, int gotNum);
};
