#include "VDevHonorComboCommands.h"

#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

namespace {

VDevReply honorComboRefusal()
{
    return refusalOf(VDevHonorComboCommands::kRefused, QStringLiteral("连击活动未开启"));
}

VDevReply answerComboGiftList(VDevServer& server, const VDevRequest& request)
{
    VDevHonorComboCommands& state = VDevHonorComboCommands::of(server);
    ++state.listCount;
    if (state.refused)
        return honorComboRefusal();
    return replyOf(request, { { QStringLiteral("giftId"), state.giftIds } });
}

VDevReply answerComboByGiftId(VDevServer& server, const VDevRequest& request)
{
    VDevHonorComboCommands& state = VDevHonorComboCommands::of(server);
    ++state.progressCount;
    if (state.refused)
        return honorComboRefusal();
    return replyOf(request,
                   { { QStringLiteral("status"), state.status },
                     { QStringLiteral("comboCount"), state.comboCount },
                     { QStringLiteral("percentage"), state.percentage } });
}

} // namespace

VDevHonorComboCommands::VDevHonorComboCommands(QObject* parent)
    : QObject(parent)
    , giftIds { QStringLiteral("A184G016") }
{
}

VDevHonorComboCommands& VDevHonorComboCommands::of(VDevServer& server)
{
    return serverState<VDevHonorComboCommands>(server, QStringLiteral("VDevHonorComboCommands"));
}

void VDevHonorComboCommands::setGiftIds(VDevServer& server, const QStringList& ids)
{
    server.serverThread().run([&] { of(server).giftIds = ids; });
}

void VDevHonorComboCommands::setProgress(VDevServer& server, int status, double percentage, qint64 comboCount)
{
    server.serverThread().run([&] {
        VDevHonorComboCommands& state = of(server);
        state.status = status;
        state.percentage = percentage;
        state.comboCount = comboCount;
    });
}

void VDevHonorComboCommands::setRefused(VDevServer& server, bool refused)
{
    server.serverThread().run([&] { of(server).refused = refused; });
}

int VDevHonorComboCommands::listRequests(VDevServer& server)
{
    int count = 0;
    server.serverThread().run([&] { count = of(server).listCount; });
    return count;
}

int VDevHonorComboCommands::progressRequests(VDevServer& server)
{
    int count = 0;
    server.serverThread().run([&] { count = of(server).progressCount; });
    return count;
}

void VDevHonorComboCommands::resetRequestCounts(VDevServer& server)
{
    server.serverThread().run([&] {
        of(server).listCount = 0;
        of(server).progressCount = 0;
    });
}

VDevModuleRows VDevHonorComboCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("BagCmd.getComboGiftList"), &answerComboGiftList },
               { QStringLiteral("BagCmd.getComboByGiftId"), &answerComboByGiftId } });
    return rows;
}
