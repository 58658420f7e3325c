/*
 * Answers the gift panel's questions from one state object per server, holding the users who have
 * looked at their package and the locked gift ids. A user is new until he is in the seen set:
 * opening the tip puts him in, new goods take him out. The setters move to the server thread
 * before touching that state.
 */
#include "VDevGiftPanelCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QVariantMap>

namespace {
VDevReply answerGetTipsData(VDevServer& server, const VDevRequest& request)
{
    const qint64 type = requestInt(request, "type");
    const bool fresh = !VDevGiftPanelCommands::of(server).seenUsers.contains(request.userId);
    // Only the package bit is ever answered: type 0x4001 gives 0x4000 for a fresh user, type 1
    // gives 0. Asking changes nothing, so the tip stays until openNewTips.
    const qint64 data = (type & VDevGiftPanelCommands::kPackageTips) && fresh ? VDevGiftPanelCommands::kPackageTips : 0;
    return replyOf(request, { { QStringLiteral("data"), data } });
}

VDevReply answerOpenNewTips(VDevServer& server, const VDevRequest& request)
{
    if (requestInt(request, "type") & VDevGiftPanelCommands::kPackageTips)
        VDevGiftPanelCommands::of(server).seenUsers.insert(request.userId);
    return VDevReply();
}

VDevReply answerLockGiftIds(VDevServer& server, const VDevRequest& request)
{
    return replyOf(request, { { QStringLiteral("giftId"), VDevGiftPanelCommands::of(server).lockedGifts } });
}
} // namespace

VDevGiftPanelCommands& VDevGiftPanelCommands::of(VDevServer& server)
{
    return serverState<VDevGiftPanelCommands>(server, QStringLiteral("VDevGiftPanelCommands"));
}

void VDevGiftPanelCommands::markNewGoods(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { markNewGoods(server, userId); });
    // Removing a user who is not in the set does nothing, so repeated calls are harmless.
    of(server).seenUsers.remove(userId);
}

void VDevGiftPanelCommands::setLockedGifts(VDevServer& server, const QStringList& giftIds)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setLockedGifts(server, giftIds); });
    // Replaces the whole list; an empty one unlocks all gifts.
    of(server).lockedGifts = giftIds;
}

VDevModuleRows VDevGiftPanelCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("MyCmd.getTipsData"), &answerGetTipsData },
               { QStringLiteral("MyCmd.openNewTips"), &answerOpenNewTips },
               { QStringLiteral("ActivityCmd.getLockGiftIdList"), &answerLockGiftIds } });
    return rows;
}
