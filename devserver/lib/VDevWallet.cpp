/*
 * Keeps a user's two balances within bounds and tells the user's sessions about changes. credit(),
 * debit() and change() all end in apply(), which reads the held amounts, checks the result, writes
 * it through VDevEconomy and then queues the push. setBalance() writes a given balance directly
 * and shares only the push.
 */
#include "VDevWallet.h"

#include "VDevDatabase.h"
#include "VDevEconomy.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <utility>

namespace {
const char* const kWalletTag = "devserver wallet:";

// The push goes out now, or after the wallet transaction that runs commits.
void walletPushAfterCommit(VDevServer& server, const QString& userId)
{
    VDevServer* target = &server;
    // The callback may run after this function has returned, so it owns a copy of userId.
    // pushBalance() reads the balance when it runs, so it sends what is held then, not what was
    // held when it was queued.
    server.database().afterCommit(QStringLiteral("balance ") + userId,
                                  [target, userId] { VDevWallet::pushBalance(*target, userId); });
}
} // namespace

VDevWallet::Balance VDevWallet::balance(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return balance(server, userId); });
    Balance held;
    VDevEconomy::of(server).wallet(userId, held.beans, held.diamonds);
    return held;
}

bool VDevWallet::credit(VDevServer& server, const QString& userId, double beans, double diamonds, const Cause& cause)
{
    // Keeps a credit from taking money. NaN passes this comparison and is caught by the isfinite()
    // test in apply().
    if (beans < 0 || diamonds < 0)
        return false;
    return change(server, userId, beans, diamonds, cause);
}

bool VDevWallet::debit(VDevServer& server, const QString& userId, double beans, double diamonds, const Cause& cause)
{
    // Needed because the amounts are negated below: a negative debit would add to the wallet.
    if (beans < 0 || diamonds < 0)
        return false;
    return change(server, userId, -beans, -diamonds, cause);
}

bool VDevWallet::change(VDevServer& server, const QString& userId, double beansDelta, double diamondsDelta,
                        const Cause& cause)
{
    return apply(server, userId, beansDelta, diamondsDelta, cause) == Outcome::Done;
}

VDevWallet::Outcome VDevWallet::apply(VDevServer& server, const QString& userId, double beansDelta,
                                      double diamondsDelta, const Cause& cause)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return apply(server, userId, beansDelta, diamondsDelta, cause); });
    const Balance held = balance(server, userId);
    const Balance next { held.beans + beansDelta, held.diamonds + diamondsDelta };
    // Both balances must pass before either is written. Holding 5 beans and 2 diamonds, a change
    // of -3 and -3 gives 2 and -1, so it is Short and the beans stay at 5 too.
    if (!std::isfinite(next.beans) || !std::isfinite(next.diamonds) || next.beans < 0 || next.diamonds < 0) {
        qInfo().noquote() << kWalletTag << "user" << userId << "cannot change by" << beansDelta << diamondsDelta;
        return Outcome::Short;
    }
    const bool written = transaction(server, [&] {
        return VDevEconomy::of(server).writeBalance(userId, next.beans, next.diamonds, cause.reason, cause.otherId);
    });
    if (!written) {
        qWarning().noquote() << kWalletTag << "user" << userId << "change by" << beansDelta << diamondsDelta
                             << "not stored";
        return Outcome::Failed;
    }
    qInfo().noquote() << kWalletTag << "user" << userId << "holds" << next.beans << "晶豆" << next.diamonds
                      << "diamonds";
    walletPushAfterCommit(server, userId);
    return Outcome::Done;
}

bool VDevWallet::transaction(VDevServer& server, const std::function<bool()>& body)
{
    return server.database().transaction(body);
}

void VDevWallet::setBalance(VDevServer& server, const QString& userId, const Balance& balance)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBalance(server, userId, balance); });
    // A failed write ends here without a log line or a push, and the caller gets no sign of it.
    if (!VDevEconomy::of(server).writeBalance(userId, balance.beans, balance.diamonds, QStringLiteral("set"),
                                              QLatin1String(kAdminParty)))
        return;
    qInfo().noquote() << kWalletTag << "user" << userId << "holds" << balance.beans << "晶豆" << balance.diamonds
                      << "diamonds";
    walletPushAfterCommit(server, userId);
}

bool VDevWallet::pushBalance(VDevServer& server, const QString& userId)
{
    const Balance held = balance(server, userId);
    // Beans go out in rounded hundredths: 1.15 * 100 is slightly under 115 as a double, and
    // truncating would send 114. Diamonds are rounded down, so 7.9 shows as 7. The order must
    // match attrIds below.
    const QVariantList values { qint64(std::llround(held.beans * 100)), qint64(std::floor(held.diamonds)) };
    return server.sendUserPush(userId, QStringLiteral("UserResult.UpdateAttributes"),
                               { { QStringLiteral("attrIds"), QVariantList { kBeansAttr, kDiamondAttr } },
                                 { QStringLiteral("attrValues"), values } });
}

VDevReply VDevWallet::notStored()
{
    return internalErrorReply();
}

VDevReply VDevWallet::answerOf(Outcome outcome, const VDevReply& whenShort)
{
    // Failed leaves the switch and shares the last return, so a value outside the enum is also
    // answered as not stored.
    switch (outcome) {
    case Outcome::Done:
        return VDevReply();
    case Outcome::Short:
        return whenShort;
    case Outcome::Failed:
        break;
    }
    return notStored();
}
