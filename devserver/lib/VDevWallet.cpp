#include "VDevWallet.h"

#include "VDevEconomy.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace {
const char* const kWalletTag = "devserver wallet:";
} // namespace

VDevWallet::Balance VDevWallet::balance(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return balance(server, userId); });
    const VDevEconomy& economy = VDevEconomy::of(server);
    return {economy.blackBean(userId), economy.diamond(userId)};
}

bool VDevWallet::credit(VDevServer& server, const QString& userId, double beans, double diamonds)
{
    if (beans < 0 || diamonds < 0)
        return false;
    return change(server, userId, beans, diamonds);
}

bool VDevWallet::debit(VDevServer& server, const QString& userId, double beans, double diamonds)
{
    if (beans < 0 || diamonds < 0)
        return false;
    return change(server, userId, -beans, -diamonds);
}

bool VDevWallet::change(VDevServer& server, const QString& userId, double beansDelta, double diamondsDelta)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return change(server, userId, beansDelta, diamondsDelta); });
    const Balance held = balance(server, userId);
    const Balance next{held.beans + beansDelta, held.diamonds + diamondsDelta};
    if (!std::isfinite(next.beans) || !std::isfinite(next.diamonds) || next.beans < 0 || next.diamonds < 0) {
        qInfo().noquote() << kWalletTag << "user" << userId << "cannot change by" << beansDelta << diamondsDelta;
        return false;
    }
    setBalance(server, userId, next);
    return true;
}

void VDevWallet::setBalance(VDevServer& server, const QString& userId, const Balance& balance)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBalance(server, userId, balance); });
    VDevEconomy& economy = VDevEconomy::of(server);
    economy.setBlackBean(userId, balance.beans);
    economy.setDiamond(userId, balance.diamonds);
    qInfo().noquote() << kWalletTag << "user" << userId << "holds" << balance.beans << "晶豆" << balance.diamonds
                      << "diamonds";
    pushBalance(server, userId);
}

bool VDevWallet::pushBalance(VDevServer& server, const QString& userId)
{
    const Balance held = balance(server, userId);
    const QVariantList values{qint64(std::llround(held.beans * 100)), qint64(std::floor(held.diamonds))};
    return server.sendUserPush(userId, QStringLiteral("UserResult.UpdateAttributes"),
                               {{QStringLiteral("attrIds"), QVariantList{kBeansAttr, kDiamondAttr}},
                                {QStringLiteral("attrValues"), values}});
}
