#include "VDevHeadlineResultCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QVariantList>

namespace {

class HeadlineWinners : public QObject
{
public:
    explicit HeadlineWinners(QObject* parent)
        : QObject(parent)
    {
    }
    QStringList userIds { QStringLiteral("10001"), QStringLiteral("10010") };
};

HeadlineWinners& headlineWinnersOf(VDevServer& server)
{
    return serverState<HeadlineWinners>(server, QStringLiteral("VDevHeadlineWinners"));
}

bool headlineKnownTarget(VDevServer& server, const QString& targetId)
{
    if (targetId.isEmpty())
        return false;
    const QString bare = targetId.startsWith(QLatin1String("LP")) ? targetId.mid(2) : targetId;
    if (!VDevRoomCommands::roomRecord(server, targetId).isEmpty()
        || !VDevRoomCommands::roomRecord(server, bare).isEmpty())
        return true;
    const VDevAccounts::User* user = server.accounts().findAccount(bare);
    return user && user->userId == bare;
}

VDevReply headlineResult(VDevServer& server, const VDevRequest& request)
{
    if (!headlineKnownTarget(server, requestText(request, "targetId")))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const bool awarded = request.message && request.message->boolValue(QStringLiteral("awarded"));
    QVariantList ranks;
    for (const QString& entry : headlineWinnersOf(server).userIds) {
        const bool withHead = !entry.endsWith(QLatin1Char('!'));
        const QString userId = withHead ? entry : entry.chopped(1);
        const VDevAccounts::User* user = server.accounts().findAccount(userId);
        // The row has no cloak flag: a cloaked winner goes by the cloak, without a picture.
        const bool hidden = VDevUserDataCommands::hiddenFrom(server, userId, request.userId);
        QVariantMap rank { { QStringLiteral("userId"), userId },
                           { QStringLiteral("nickName"),
                             hidden ? VDevUserDataCommands::cloakedName() : (user ? user->nickname : QString()) } };
        if (withHead && !hidden)
            rank.insert(QStringLiteral("headUrl"), QStringLiteral("/head/%1.png").arg(userId));
        ranks << rank;
    }
    return replyOf(request,
                   { { QStringLiteral("image"), QStringLiteral("headline_award.png") },
                     { QStringLiteral("text"),
                       awarded ? QStringLiteral("恭喜获得本轮头条奖励") : QStringLiteral("本轮头条获奖名单") },
                     { QStringLiteral("rankList"), ranks } });
}

} // namespace

VDevModuleRows VDevHeadlineResultCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("HeadLineCmd.getParticipateResultInfo"),
                 [self](const VDevRequest& r) { return headlineResult(*self, r); });
    return rows;
}

void VDevHeadlineResultCommands::setWinners(VDevServer& server, const QStringList& userIds)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setWinners(server, userIds); });
    headlineWinnersOf(server).userIds = userIds;
}
