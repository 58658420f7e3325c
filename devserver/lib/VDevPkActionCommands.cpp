#include "VDevPkActionCommands.h"

#include "VDevAccounts.h"
#include "VDevFightState.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"

#include <QDebug>

namespace {

VDevReply noRunningFight()
{
    return refusalOf(VDevPkActionCommands::kNoRunningFight, QStringLiteral("该直播间当前不在PK中"));
}

VDevReply answerSendInquire(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (roomId.isEmpty() || VDevRoomCommands::roomRecord(server, roomId).isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    if (server.accounts().roomOfUser(request.userId) != roomId)
        return refusalOf(VDevPkActionCommands::kNotInRoom, QStringLiteral("不在该房间"));
    if (!VDevPkActionCommands::fightRuns(server, roomId))
        return noRunningFight();
    const VDevReply paid = VDevWallet::answerOf(
        VDevWallet::apply(server, request.userId, 0, -double(VDevPkActionCommands::kInquirePrice),
                          { request.command, roomId }),
        refusalOf(VDevPkActionCommands::kLackDiamond, QStringLiteral("蓝钻不足")));
    if (paid.code != 1)
        return paid;
    qInfo().noquote() << "devserver: inquiry of" << request.userId << "in" << roomId;
    return replyOf(request, {});
}

VDevReply answerCheckFightRoom(VDevServer& server, const VDevRequest& request)
{
    if (!VDevPkActionCommands::fightRuns(server, requestText(request, "roomId")))
        return noRunningFight();
    return replyOf(request, {});
}

} // namespace

bool VDevPkActionCommands::fightRuns(VDevServer& server, const QString& roomId)
{
    if (roomId.isEmpty())
        return false;
    if (!VDevFightState::fight(server, roomId).isEmpty())
        return true;
    const QJsonValue fight = VDevRoomCommands::roomRecord(server, roomId).value(QStringLiteral("fight"));
    return fight.toBool() || fight.isObject();
}

VDevModuleRows VDevPkActionCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.command(QStringLiteral("BagCmd.sendInquire"),
                 [&server](const VDevRequest& request) { return answerSendInquire(server, request); });
    rows.command(QStringLiteral("LiveRoomCmd.checkFightRoom"),
                 [&server](const VDevRequest& request) { return answerCheckFightRoom(server, request); });
    return rows;
}
