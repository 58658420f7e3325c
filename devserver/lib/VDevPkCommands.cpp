#include "VDevPkCommands.h"

#include "VDevPkActionCommands.h"
#include "VDevPkBoxCommands.h"
#include "VDevPkLevelCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QStringList>
#include <QVariantMap>

namespace {

// The demo rooms' annual-PK standing.
VDevReply answerAnnualPkInfos(const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (roomId.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const bool union_ = roomId == QLatin1String("880002");
    if (!union_ && roomId != QLatin1String("880003"))
        return replyOf(request, {{QStringLiteral("isInPK"), false}});
    return replyOf(request, {{QStringLiteral("isInPK"), true},
                             {QStringLiteral("isUnionPK"), union_},
                             {QStringLiteral("memberIcon"), QStringLiteral("/res/pk/member.png")},
                             {QStringLiteral("targetIcon"), QStringLiteral("/res/pk/target.png")},
                             {QStringLiteral("highScoreRate"), QStringLiteral("62%")},
                             {QStringLiteral("scoreGap"), qint64(union_ ? 0 : 12000)},
                             {QStringLiteral("jumpUrl"), QStringLiteral("/pages/annualpk")},
                             {QStringLiteral("memberScore"), qint64(union_ ? 50000 : 152000)},
                             {QStringLiteral("targetScore"), qint64(union_ ? 50000 : 140000)}});
}

} // namespace

void VDevPkCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevPkBoxCommands::install(server);
    VDevPkActionCommands::install(server);
    server.setHandler(QStringLiteral("ActivityCmd.getAnnualPKInfos"), &answerAnnualPkInfos);
    VDevPkLevelCommands::install(server);
}

void VDevPkCommands::setSlowFightData(VDevServer& server, bool slow)
{
    server.setReplyDelay(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), slow ? kSlowFightDataMs : 0);
}
