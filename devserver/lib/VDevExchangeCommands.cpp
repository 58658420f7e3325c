/*
 * Answers the diamond exchange: the amount is checked first, then VDevWallet::apply takes the
 * beans and adds the diamonds in one call, and its outcome picks the reply. The request counter
 * lives in an ExchangeState tied to the server, and requestCount() reads it on the server thread.
 */
#include "VDevExchangeCommands.h"

#include "VDevRechargeCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"

#include <QDebug>
#include <QObject>

namespace {
const char* const kExchangeTag = "devserver exchange:";

class ExchangeState : public QObject
{
public:
    using QObject::QObject;

    int requests = 0;
};

ExchangeState& exchangeStateOf(VDevServer& server)
{
    return serverState<ExchangeState>(server, QStringLiteral("VDevExchangeState"));
}

VDevReply exchangeDiamond(VDevServer& server, const VDevRequest& request)
{
    // Counted before the checks, so refused requests count too.
    ++exchangeStateOf(server).requests;
    const int diamond = requestInt(request, "diamond");
    const int rate = int(VDevRechargeCommands::kDiamondsPerUnit);
    qInfo().noquote() << kExchangeTag << "user" << request.userId << "asks for" << diamond << "diamonds";
    if (diamond <= 0 || diamond > VDevExchangeCommands::kMaxDiamonds)
        return refusalOf(VDevExchangeCommands::kBadAmount,
                         QStringLiteral("兑换数量须为1-%1钻石").arg(VDevExchangeCommands::kMaxDiamonds));
    // The range check comes first, as 0 would pass this one. With a rate of 10, 250 goes on and
    // 255 is refused.
    if (diamond % rate != 0)
        return refusalOf(VDevExchangeCommands::kNotWholeBeans, QStringLiteral("兑换数量须为%1的整数倍").arg(rate));
    // Integer division, exact because the remainder was just found to be 0.
    const double beans = diamond / rate;
    const VDevWallet::Outcome paid = VDevWallet::apply(server, request.userId, -beans, diamond,
                                                       { request.command, QLatin1String(VDevWallet::kPlatformParty) });
    // Short means the wallet holds too few beans, which the user can mend; Failed is answered as a
    // storage failure.
    if (paid == VDevWallet::Outcome::Short)
        return refusalOf(VDevExchangeCommands::kShortBeans, QStringLiteral("晶豆不足"));
    if (paid == VDevWallet::Outcome::Failed)
        return VDevWallet::notStored();
    qInfo().noquote() << kExchangeTag << "user" << request.userId << "paid" << beans << "晶豆 for" << diamond
                      << "diamonds";
    return replyOf(request, {});
}
} // namespace

int VDevExchangeCommands::requestCount(VDevServer& server)
{
    return server.serverThread().run([&] { return exchangeStateOf(server).requests; });
}

void VDevExchangeCommands::holdAnswers(VDevServer& server, int delayMs)
{
    server.setReplyDelay(QLatin1String(kCommand), delayMs);
}

VDevModuleRows VDevExchangeCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QLatin1String(kCommand), [self](const VDevRequest& r) { return exchangeDiamond(*self, r); });
    return rows;
}
