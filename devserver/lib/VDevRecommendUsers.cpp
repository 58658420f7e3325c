/*
 * Searches two sources in turn, the demo accounts and then a computed crowd, joins the matches in
 * one list and cuts the asked rows out of it. The crowd is not stored: each of its users is
 * derived from an index, so repeated searches give the same entries. The refusal flag is kept per
 * server and is read before any search work.
 */
#include "VDevRecommendUsers.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

const QString VDevRecommendUsers::kCrowdKeyword = QStringLiteral("星河");
const QString VDevRecommendUsers::kNoneKeyword = QStringLiteral("查无此人");

namespace {
// The generated users' names around the crowd keyword, some with it inside.
const QStringList kRecommendCrowdNames {
    QStringLiteral("星河漫步者"), QStringLiteral("星河小鹿"),   QStringLiteral("听星河"),
    QStringLiteral("星河旅人"),   QStringLiteral("星河追光"),   QStringLiteral("晚风星河"),
    QStringLiteral("星河拾贝"),   QStringLiteral("星河少年"),   QStringLiteral("星河月光"),
    QStringLiteral("星河微笑"),   QStringLiteral("星河知更鸟"), QStringLiteral("蓝鲸与星河"),
    QStringLiteral("星河白桦"),   QStringLiteral("星河小满"),   QStringLiteral("初夏的星河"),
    QStringLiteral("星河橘子"),   QStringLiteral("星河糖果"),   QStringLiteral("星河清欢"),
    QStringLiteral("远山星河"),   QStringLiteral("星河如歌"),   QStringLiteral("星河青柠"),
    QStringLiteral("星河鹿鸣"),   QStringLiteral("云朵星河"),   QStringLiteral("星河拾光"),
    QStringLiteral("星河长明")
};

VDevRecommendUsers& recommendState(VDevServer& server)
{
    return serverState<VDevRecommendUsers>(server, QStringLiteral("VDevRecommendUsers"));
}

// The customer-service account (system configuration 146) is never recommended.
bool recommendIsServiceAccount(VDevServer& server, const QString& userId)
{
    // Read from the table at each call. A missing row gives an empty text, which equals no real
    // user id.
    const QJsonObject define = server.dataTables().row(QStringLiteral("SystemConfig.json"), QStringLiteral("146"));
    return userId == define.value(QStringLiteral("value")).toString();
}

QVariantMap recommendDemoEntry(VDevServer& server, const VDevAccounts::User& user)
{
    // Without a stored age one is derived from the id, so it stays the same between searches and
    // lies within 18 to 30: id 100 gives 18 + 100 % 13 = 27. An id that is not a number counts as
    // 0 and gives 18.
    const QVariantMap data = VDevUserDataCommands::userEntry(server, user.userId);
    const int age = data.contains(QStringLiteral("age")) ? data.value(QStringLiteral("age")).toInt()
                                                         : 18 + user.userId.toInt() % 13;
    return { { QStringLiteral("userId"), user.userId },
             { QStringLiteral("userIdCute"), data.value(QStringLiteral("userIdCute")).toString() },
             { QStringLiteral("nickname"), user.nickname },
             { QStringLiteral("headUrl"), data.value(QStringLiteral("thirdIconurl")).toString() },
             { QStringLiteral("sex"), data.value(QStringLiteral("sex"), 1).toInt() },
             { QStringLiteral("age"), age } };
}

// A plain, case-sensitive substring test. The pretty number in userIdCute is not searched.
bool recommendMatches(const QVariantMap& entry, const QString& keyword)
{
    return entry.value(QStringLiteral("userId")).toString().contains(keyword)
        || entry.value(QStringLiteral("nickname")).toString().contains(keyword);
}
} // namespace

VDevRecommendUsers::VDevRecommendUsers(QObject* parent)
    : QObject(parent)
{
}

QVariantMap VDevRecommendUsers::crowdUser(int index)
{
    // Odd indexes are male. Index 5, for example, gives user 20105 with the pretty number 6665, a
    // male picture ending in S005 and age 23. Names are counted from 0, hence index - 1 below; an
    // index past the list gets an empty name.
    const bool male = index % 2 == 1;
    const QString picture
        = male ? QStringLiteral("/app/logo/user/randomMale/S%1") : QStringLiteral("/app/logo/user/randomFemale/S%1");
    return { { QStringLiteral("userId"), QString::number(20100 + index) },
             // Every fifth one has a pretty number.
             { QStringLiteral("userIdCute"), index % 5 == 0 ? QString::number(6660 + index) : QString() },
             { QStringLiteral("nickname"), kRecommendCrowdNames.value(index - 1) },
             { QStringLiteral("headUrl"), picture.arg(index, 3, 10, QLatin1Char('0')) },
             { QStringLiteral("sex"), male ? 1 : 2 },
             { QStringLiteral("age"), 18 + index % 12 } };
}

VDevReply VDevRecommendUsers::answer(VDevServer& server, const VDevRequest& request)
{
    if (recommendState(server).refused)
        return refusalOf(kRefused, QStringLiteral("搜索失败，请稍后再试"));
    const QString keyword = requestText(request, "keyword");
    const QString overLook = requestText(request, "overLookUserId");
    QVariantList found;
    for (const VDevAccounts::User& user : server.accounts().users()) {
        // Users are left out before the rows are cut, so they take no place in the numbering of
        // start and end.
        if (user.userId == overLook || recommendIsServiceAccount(server, user.userId))
            continue;
        const QVariantMap entry = recommendDemoEntry(server, user);
        if (keyword.isEmpty() || recommendMatches(entry, keyword))
            found << entry;
    }
    // The crowd joins only a search with a keyword, and its ids count too: "201" matches all of
    // 20101 to 20125.
    for (int index = 1; index <= kCrowdSize && !keyword.isEmpty(); ++index) {
        const QVariantMap entry = crowdUser(index);
        if (recommendMatches(entry, keyword) && entry.value(QStringLiteral("userId")).toString() != overLook)
            found << entry;
    }
    // A start below 1 counts as 1. Both ends are included, so 11 to 20 becomes mid(10, 10). The
    // length is held at 0 or more because mid() reads -1 as "all the rest", which would turn an
    // end before the start into a full answer.
    const int start = qMax(requestInt(request, "start"), 1);
    const int end = requestInt(request, "end");
    const QVariantList rows = end > 0 ? found.mid(start - 1, qMax(end - start + 1, 0)) : found;
    return replyOf(request, { { QStringLiteral("list"), rows } });
}

void VDevRecommendUsers::setRefused(VDevServer& server, bool refused)
{
    // Set on the server thread, where answer() reads the flag.
    server.serverThread().run([&] { recommendState(server).refused = refused; });
}
