/*
 * Builds the demo data of the dragon activity: the routes that serve its pages and the field maps
 * of its pushes. Nothing is kept between calls and nothing is sent from here; a caller takes a map
 * and hands it to the push path. User entries go through one helper, so id, nickname and avatar
 * have the same shape in each map, while scores and gaps are fixed numbers.
 */
#include "VDevDragonCommands.h"

#include "VDevHttpReply.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QVariantList>

namespace {

struct DragonDemoUser
{
    const char* userId;
    const char* nickName;
};

const DragonDemoUser kDragonAnchor { "10002", "演示主播" };
const DragonDemoUser kDragonChief { "10010", "贵族小王子" };
// The third has a name longer than the popup shows.
const DragonDemoUser kDragonLucky[]
    = { { "10001", "演示观众" }, { "10003", "小红" }, { "10005", "神秘的斗篷贵族大人" } };

// An empty userId means the user's own id. A given one replaces the id and the avatar path built
// from it, but the nickname stays: kDragonAnchor with "10003" gives avatar
// "/app/logo/user/dragon/10003.png" under the anchor's name.
QVariantMap dragonUserFields(const DragonDemoUser& user, const QString& userId = QString())
{
    const QString id = userId.isEmpty() ? QLatin1String(user.userId) : userId;
    return { { QStringLiteral("userId"), id },
             { QStringLiteral("nickName"), QString::fromUtf8(user.nickName) },
             { QStringLiteral("avatar"), QStringLiteral("/app/logo/user/dragon/%1.png").arg(id) } };
}

} // namespace

VDevModuleRows VDevDragonCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    // Both addresses answer with the same resource, whatever the request holds.
    for (const char* page : { kPage, kJoinPage }) {
        rows.http(QStringLiteral("GET"), QStringLiteral("/h5/") + QLatin1String(page),
                  [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/dragon.html")); });
    }
    return rows;
}

QVariantMap VDevDragonCommands::rankFields(int remainSecond, const QString& anchorId)
{
    return { { QStringLiteral("remainSecond"), remainSecond },
             { QStringLiteral("differ"), 12340 },
             { QStringLiteral("score"), 875000 },
             { QStringLiteral("subScore"), 325000 },
             { QStringLiteral("url"), QLatin1String(kPage) },
             { QStringLiteral("userInfo"), dragonUserFields(kDragonAnchor, anchorId) },
             { QStringLiteral("subUserInfo"), dragonUserFields(kDragonChief) } };
}

QVariantMap VDevDragonCommands::topOneFields(int remainSecond, bool isTopOne)
{
    return { { QStringLiteral("remainSecond"), remainSecond },
             { QStringLiteral("differ"), 15000 },
             { QStringLiteral("isTopOne"), isTopOne },
             { QStringLiteral("url"), QLatin1String(kPage) } };
}

QVariantMap VDevDragonCommands::joinFields(const QString& url)
{
    return { { QStringLiteral("url"), url } };
}

QVariantMap VDevDragonCommands::resultFields(int luckyCount, const QString& winnerId)
{
    QVariantList lucky;
    // Clamped to the three entries of kDragonLucky, so the index stays inside the array: -1 gives
    // an empty list, 5 gives three users.
    for (int i = 0; i < qBound(0, luckyCount, 3); ++i)
        lucky << dragonUserFields(kDragonLucky[i]);
    return { { QStringLiteral("hadAward"), true },
             { QStringLiteral("dragonScore"), 50000 },
             { QStringLiteral("userInfo"), dragonUserFields(kDragonAnchor, winnerId) },
             { QStringLiteral("subUserInfo"), dragonUserFields(kDragonChief) },
             { QStringLiteral("userList"), lucky } };
}
