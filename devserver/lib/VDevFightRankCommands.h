#pragma once

#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// Anchors' PK statistics and red-envelope rain ranks of the local server:
// "LiveRoomCmd.getAnchorFightInfo" gives the anchor's statistics (zeros for
// an anchor without PKs; the demo anchor 10002 has a month of 10 fights with
// 7 wins and a streak of 3) and "HongBaoRainCmd.getHongBaoRainRank" a rain's
// rank (3250 unknown).
class VDevFightRankCommands
{
public:
    static constexpr int kNoSuchRain = 3250;

    static VDevModuleRows rows(VDevServer& server);

    static void setFightStats(VDevServer& server, const QString& anchorId, int monthLevel, int dayCount);
    // The anchor's statistics: the given fields over the demo ones.
    static void setFightRecord(VDevServer& server, const QString& anchorId, const QVariantMap& fields);
    static void addRainRank(VDevServer& server, const QString& hongbaoId, const QString& userId,
                            const QString& nickName, const QString& headUrl, int gotNum);
};
