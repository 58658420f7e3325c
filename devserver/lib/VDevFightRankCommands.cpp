/*
 * Answers an anchor's fight statistics and a rain's rank from two hashes held in one state object
 * per server. The setters fill the hashes and the two command handlers read them, so a value set
 * before a request shows in its reply. The hashes have no lock, which is why each setter first
 * moves itself to the server thread. rows() looks the state up once and its handlers keep the
 * pointer.
 */
#include "VDevFightRankCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QHash>
#include <QObject>
#include <QVariantList>

namespace {
struct RainRow
{
    QString userId;
    QString nickName;
    QString headUrl;
    int gotNum = 0;
};

// The server-side state, a child of the server thread's context so that it lives as long.
class FightRankState : public QObject
{
public:
    using QObject::QObject;

    // Keyed by anchor id. An entry here hides the demo statistics of that anchor completely.
    QHash<QString, QVariantMap> fightStats;
    // Keyed by rain id, with the rows in the order they were added.
    QHash<QString, QList<RainRow>> rainRanks;
};

FightRankState* fightRankStateOf(VDevServer& server)
{
    return &serverState<FightRankState>(server, QStringLiteral("VDevFightRankState"));
}

// The demo anchor's month: 10 fights with 7 wins, a streak of 3, third in
// its last ranking, 21st of the week.
QVariantMap demoFightStats(const QString& anchorId)
{
    if (anchorId != QLatin1String("10002"))
        return {};
    return { { QStringLiteral("dayCount"), 2 },        { QStringLiteral("monthWinCount"), 7 },
             { QStringLiteral("monthCount"), 10 },     { QStringLiteral("anchorStreakCount"), 3 },
             { QStringLiteral("fightMonthLevel"), 5 }, { QStringLiteral("fightMonthScore"), 5600 },
             { QStringLiteral("fightMonthRank"), 8 },  { QStringLiteral("fightWeekScore"), 1200 },
             { QStringLiteral("fightWeekRank"), 21 },  { QStringLiteral("lastFightRank"), 3 } };
}

// A stored record is taken whole and not merged with the demo one: after setFightStats, 10002
// answers just its month level, day count and id. An anchor with neither gets a reply with its id
// alone. The id is inserted last, so it wins over an "anchorId" in a stored record.
VDevReply fightInfo(FightRankState* state, const VDevRequest& request)
{
    const QString anchorId = requestText(request, "anchorId");
    QVariantMap fields
        = state->fightStats.contains(anchorId) ? state->fightStats.value(anchorId) : demoFightStats(anchorId);
    fields.insert(QStringLiteral("anchorId"), anchorId);
    return replyOf(request, fields);
}

// The rows go out in the order of addRainRank, without sorting, so the caller has to add them by
// rank.
VDevReply rainRank(FightRankState* state, const VDevRequest& request)
{
    const auto found = state->rainRanks.constFind(requestText(request, "hongbaoId"));
    if (found == state->rainRanks.constEnd())
        return refusalOf(VDevFightRankCommands::kNoSuchRain, QStringLiteral("红包雨不存在"));
    QVariantList rows;
    for (const RainRow& row : *found) {
        rows << QVariantMap { { QStringLiteral("userId"), row.userId },
                              { QStringLiteral("nickName"), row.nickName },
                              { QStringLiteral("headUrl"), row.headUrl },
                              { QStringLiteral("gotNum"), row.gotNum } };
    }
    return replyOf(request, { { QStringLiteral("rankList"), rows } });
}
} // namespace

void VDevFightRankCommands::setFightStats(VDevServer& server, const QString& anchorId, int monthLevel, int dayCount)
{
    // Off the server thread the call repeats itself there, where isCurrent() holds and the
    // recursion ends. The lambda captures by reference, so it relies on run() finishing it before
    // returning.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFightStats(server, anchorId, monthLevel, dayCount); });
    fightRankStateOf(server)->fightStats.insert(
        anchorId, { { QStringLiteral("fightMonthLevel"), monthLevel }, { QStringLiteral("dayCount"), dayCount } });
}

void VDevFightRankCommands::setFightRecord(VDevServer& server, const QString& anchorId, const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFightRecord(server, anchorId, fields); });
    // The base is the demo record and not the stored one, so a second call drops the fields of the
    // first. For 10002, a given monthWinCount of 9 still leaves monthCount at 10.
    QVariantMap record = demoFightStats(anchorId);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        record.insert(it.key(), it.value());
    fightRankStateOf(server)->fightStats.insert(anchorId, record);
}

void VDevFightRankCommands::addRainRank(VDevServer& server, const QString& hongbaoId, const QString& userId,
                                        const QString& nickName, const QString& headUrl, int gotNum)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { addRainRank(server, hongbaoId, userId, nickName, headUrl, gotNum); });
    // The first row of a rain creates its list, which makes the rain known to rainRank. A user
    // added twice gets two rows.
    fightRankStateOf(server)->rainRanks[hongbaoId].append(RainRow { userId, nickName, headUrl, gotNum });
}

VDevModuleRows VDevFightRankCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    FightRankState* state = fightRankStateOf(server);
    rows.command(QStringLiteral("LiveRoomCmd.getAnchorFightInfo"),
                 [state](const VDevRequest& r) { return fightInfo(state, r); });
    rows.command(QStringLiteral("HongBaoRainCmd.getHongBaoRainRank"),
                 [state](const VDevRequest& r) { return rainRank(state, r); });
    return rows;
}
