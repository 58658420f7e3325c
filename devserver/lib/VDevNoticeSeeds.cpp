/*
 * Builds the demo notices of one user, sorted from oldest to newest. It first picks three other
 * users as senders, then fills a fixed table and a generated run of system messages with them. At
 * the end it walks the sorted list and files the pending friend requests and group claims with the
 * contact and fans modules, so that those notices have a real request behind them.
 */
#include "VDevNoticeSeeds.h"

#include "VDevAccounts.h"
#include "VDevContactCommands.h"
#include "VDevFansCommands.h"
#include "VDevServer.h"

#include <algorithm>
#include <iterator>

namespace {
// Ages are in seconds, unlike the millisecond times used elsewhere on the server.
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 86400;

// Demo users that ask the user for something: the first three that are
// neither the user nor one of their friends.
QStringList askersOf(VDevServer& server, const QString& userId)
{
    const QSet<QString> friends = VDevContactCommands::friendsOf(server, userId);
    QStringList askers;
    // The order is the priority. For user 10010 with 10006 as a friend, the askers are 10009,
    // 10003 and 10002, provided that they have accounts.
    for (const char* id : { "10010", "10006", "10009", "10003", "10002", "10005", "10001" }) {
        const QString candidate = QLatin1String(id);
        if (candidate != userId && !friends.contains(candidate) && server.accounts().findAccount(candidate))
            askers << candidate;
    }
    // Repeats the first asker until there are three, so seedsFor can read positions 0 to 2: x, y
    // becomes x, y, x. An empty list stays empty, as there is nothing to repeat.
    while (!askers.isEmpty() && askers.size() < 3)
        askers << askers.first();
    return askers.mid(0, 3);
}

QString nickOf(VDevServer& server, const QString& userId)
{
    // A user without an account is shown by id.
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? user->nickname : userId;
}
} // namespace

QString VDevNoticeSeeds::broGroupOf(const QString& userId)
{
    return QStringLiteral("BG") + userId;
}

QList<VDevNoticeSeed> VDevNoticeSeeds::seedsFor(VDevServer& server, const QString& userId)
{
    const QStringList askers = askersOf(server, userId);
    // Without an asker there are no seeds at all, not even the system ones.
    if (askers.isEmpty())
        return {};
    const QString a = askers.at(0);
    const QString b = askers.at(1);
    const QString c = askers.at(2);
    const QString sys = QLatin1String(kSystemSender);
    const QString broGroup = broGroupOf(userId);
    // In each row the fifth value is the status, 0 for one not yet answered, and the last is the
    // age. The rows are grouped by tab; the sort below puts them in time order.
    const QList<VDevNoticeSeed> seeds = {
        // Friend requests: an older refused and expired one before the pending ones.
        { 2, "1001", a, {}, 2, {}, 9 * kDay },
        { 2, "1001", b, {}, 4, {}, 8 * kDay },
        { 2, "44", c, { nickOf(server, c) }, 0, {}, 7 * kDay },
        { 2, "110", c, { nickOf(server, c), "3", "玫瑰" }, 0, {}, 3 * kDay },
        { 2, "1001", c, {}, 3, {}, 2 * kDay },
        { 2, "46", sys, { "5" }, 0, {}, 20 * kHour },
        { 2, "1001", a, {}, 0, {}, 5 * kHour },
        { 2, "1001", b, {}, 0, {}, 40 * kMinute },
        // Union: applications of one user, answered and pending, and two bans.
        { 5, "1004", b, { nickOf(server, b), "演示公会" }, 1, kUnionId, 4 * kDay },
        { 5, "1103", sys, { "警告" }, 0, {}, 2 * kDay },
        { 5, "1104", sys, { "暂停直播一天" }, 0, {}, kHour },
        { 5, "1004", a, { nickOf(server, a), "演示公会" }, 0, kUnionId, 10 * kMinute },
        // Group: an application, a live start and a follow.
        { 6, "101", "10002", { nickOf(server, "10002") }, 0, "10002", 6 * kDay },
        { 6, "102", c, { nickOf(server, c) }, 0, c, 3 * kHour },
        { 6, "1007", b, { nickOf(server, b), "演示公会群" }, 0, kGroupId, 2 * kMinute },
        // Brothers group: the two kinds of claims and an activity.
        { 20, "108", sys, { "兄弟团" }, 0, {}, 12 * kDay },
        { 20, "12024", c, { nickOf(server, c), "演示兄弟团" }, 0, broGroup, 2 * kHour },
        { 20, "12017", a, { nickOf(server, a), "演示兄弟团" }, 0, broGroup, 30 },
        // User safety.
        { 21, "12028", sys, {}, 0, {}, 3 * kDay },
        { 21, "109", sys, { "账号安全问题已处理" }, 0, {}, 5 * kHour },
        { 21, "12029", sys, { nickOf(server, c) }, 0, {}, 15 },
        // Noble butler and subscriptions.
        { 17, "105", sys, { "1000" }, 0, {}, 10 * kDay },
        { 17, "106", sys, { "5000" }, 0, {}, kDay },
        { 17, "105", sys, { "300" }, 0, {}, 20 * kMinute },
        { 18, "107", sys, { "深夜电台", "周五 22:00" }, 0, kShowConfigId, 2 * kDay },
        { 18, "107", sys, { "新人歌会", "今晚 20:00" }, 0, kShowConfigId, 25 * kMinute },
    };
    QList<VDevNoticeSeed> all = seeds;
    // System messages: more than one page, noble openings and expiries alternating.
    static const char* const kNobles[] = { "骑士", "子爵", "伯爵", "侯爵", "公爵", "国王" };
    static const qint64 kAges[]
        = { 40 * kDay, 30 * kDay, 21 * kDay,    14 * kDay,   9 * kDay, 6 * kDay + kHour, 5 * kDay, 3 * kDay,
            kDay,      5 * kHour, 50 * kMinute, 3 * kMinute, 20 };
    // Thirteen messages over six names, so the last one wraps round to the first name. As six is
    // even, a name keeps its kind: the first, third and fifth appear only as "103", the others
    // only as "104".
    for (int i = 0; i < int(std::size(kAges)); ++i) {
        const QString noble = QString::fromUtf8(kNobles[i % 6]);
        if (i % 2 == 0)
            all.append({ 16, "103", sys, { noble }, 0, {}, kAges[i] });
        else
            all.append({ 16, "104", sys, { noble, "2027-01-01" }, 0, {}, kAges[i] });
    }
    // The largest age comes first. Several rows share an age, such as 3 days, and the stable sort
    // keeps them in the order they were added.
    std::stable_sort(all.begin(), all.end(),
                     [](const VDevNoticeSeed& x, const VDevNoticeSeed& y) { return x.secondsAgo > y.secondsAgo; });
    // Runs after the sort, so the requests are filed in the order of their notices, oldest first.
    for (const VDevNoticeSeed& seed : qAsConst(all)) {
        // Answered rows are history and must not open a new request.
        if (seed.status != 0)
            continue;
        // Both parts of the claim test count: "108" in tab 20 is no claim, and "12028" and "12029"
        // begin with "120" too but belong to tab 21.
        if (seed.msgId == QLatin1String("1001"))
            VDevContactCommands::addFriendRequest(server, seed.senderId, userId);
        else if (seed.tabType == 20 && seed.msgId.startsWith(QLatin1String("120")))
            VDevFansCommands::addClaim(server, broGroup, userId, seed.senderId);
    }
    return all;
}
