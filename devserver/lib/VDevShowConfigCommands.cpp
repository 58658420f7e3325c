#include "VDevShowConfigCommands.h"

#include "VDevAnswers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QVariantMap>

namespace {
VDevReply answerShowRoom(VDevServer&, const VDevRequest& request)
{
    const int configId = requestInt(request, "configId");
    switch (configId) {
    case VDevShowConfigCommands::kNotOnAir:
        return refusalOf(4176, QStringLiteral("节目还未开播，先看看节目预告吧"));
    case VDevShowConfigCommands::kOver:
        return refusalOf(4177, QStringLiteral("节目已结束"));
    case VDevShowConfigCommands::kRefused:
        return refusalOf(1302, QStringLiteral("节目暂不可观看"));
    case VDevShowConfigCommands::kNoRoom:
        return replyOf(request, {});
    default:
        break;
    }
    if (configId <= 0)
        return refusalOf(1301, QStringLiteral("节目不存在"));
    return replyOf(request, {{QStringLiteral("data"), QStringLiteral("880001")}});
}
} // namespace

void VDevShowConfigCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    installAnswers(server, {{QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"), &answerShowRoom}});
}
