#include "VDevHongBaoRainResultCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QUrl>
#include <QVariantList>

namespace {

const char kWonHongBaoRain[] = "HB1001";
const char kNoMessageHongBaoRain[] = "HB1002";

// The row has no cloak flag: a cloaked winner goes by the cloak, without a picture.
QVariantMap hongBaoRankRow(VDevServer& server, const VDevRequest& request, const QString& userId, int gotNum,
                           bool withPicture)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    const bool hidden = VDevUserDataCommands::hiddenFrom(server, userId, request.userId);
    QVariantMap row { { QStringLiteral("userId"), userId },
                      { QStringLiteral("nickName"),
                        hidden ? VDevUserDataCommands::cloakedName() : (user ? user->nickname : userId) },
                      { QStringLiteral("gotNum"), gotNum } };
    if (withPicture && !hidden)
        row.insert(QStringLiteral("headUrl"), QStringLiteral("app/logo/user/%1.png").arg(userId));
    return row;
}

QString nicknameOf(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? user->nickname : userId;
}

VDevReply hongBaoRainResult(VDevServer& server, const VDevRequest& request)
{
    const QString hongbaoId = requestText(request, "hongbaoId");
    if (hongbaoId == QLatin1String(kNoMessageHongBaoRain)) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    if (hongbaoId != QLatin1String(kWonHongBaoRain))
        return refusalOf(VDevHongBaoRainResultCommands::kUnknownRain, QStringLiteral("红包雨不存在"));
    const QString winner = request.userId.isEmpty() ? QStringLiteral("10001") : request.userId;
    QVariantList ranks;
    ranks << hongBaoRankRow(server, request, QStringLiteral("10010"), 88, true)
          << hongBaoRankRow(server, request, winner, 66, true)
          << hongBaoRankRow(server, request, QStringLiteral("10003"), 52, true)
          << hongBaoRankRow(server, request, QStringLiteral("10009"), 18, false);
    const QString winnerName = QString::fromLatin1(QUrl::toPercentEncoding(nicknameOf(server, winner)));
    return replyOf(request,
                   { { QStringLiteral("hongbaoId"), hongbaoId },
                     { QStringLiteral("level"), 2 },
                     { QStringLiteral("userId"), winner },
                     { QStringLiteral("anchorId"), QStringLiteral("10002") },
                     { QStringLiteral("userName"), winnerName },
                     { QStringLiteral("anchorName"), nicknameOf(server, QStringLiteral("10002")) },
                     { QStringLiteral("image"), QLatin1String(VDevHongBaoRainResultCommands::kAwardImage) },
                     { QStringLiteral("text"), QStringLiteral("恭喜抢到66个红包，感谢主播的红包雨") },
                     { QStringLiteral("rankList"), ranks } });
}

} // namespace

VDevModuleRows VDevHongBaoRainResultCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo"),
                 [self](const VDevRequest& r) { return hongBaoRainResult(*self, r); });
    return rows;
}
