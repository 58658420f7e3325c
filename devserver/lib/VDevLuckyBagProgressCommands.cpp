/*
 * Serves the lucky bags on offer, their contents, and each user's progress towards a bag's
 * guaranteed gift. Progress comes from gift sends: rows() registers an observer that passes them
 * to countSend, and answerProgress reads the value back for the requesting user. All three
 * handlers ask luckyProgressFault first, so a fault set for a command replaces its normal answer.
 * The static setters and progressOf reach the shared state through the server thread.
 */
#include "VDevLuckyBagProgressCommands.h"

#include "VDevGiftCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

using Bag = VDevLuckyBagProgressCommands::Bag;

// The demo bags: the love-season bags, the mid-autumn collection bags and
// three Qixi bags, with contents of 0, 3, 4 and 5 gifts.
QHash<QString, Bag> luckyProgressDemoBags()
{
    const QStringList three { "A173C01", "A173C02", "A173C03" };
    QHash<QString, Bag> bags;
    // Gives A173G01 to A173G08 the same three gifts, threshold 0 and no guaranteed gift; arg()
    // pads the number to two digits, so 1 becomes "01". The lines below rely on these entries:
    // assigning contents keeps the other fields, while insert() replaces the whole bag.
    for (int n = 1; n <= 8; ++n)
        bags.insert(QStringLiteral("A173G%1").arg(n, 2, 10, QLatin1Char('0')), { three, 0, QString() });
    bags[QStringLiteral("A173G02")].contents = QStringList { "A173C01", "A173C02", "A173C03", "A173C04" };
    bags[QStringLiteral("A173G03")].contents = QStringList { "A173C01", "A173C02", "A173C03", "A173C04", "A173C05" };
    bags[QStringLiteral("A173G05")].contents.clear();
    bags.insert(QStringLiteral("A173G04"), { { "A173C01", "A173C02", "A173C06" }, 1000, QStringLiteral("A173C06") });
    bags.insert(QStringLiteral("A173G08"), { { "A173C01", "A173C06" }, 1000, QStringLiteral("A173C06") });
    bags.insert(QStringLiteral("A172G04"), { { "A172C01", "A172C02", "A172C09" }, 5400, QStringLiteral("A172C09") });
    bags.insert(QStringLiteral("A172G08"), { { "A172C09" }, 0, QStringLiteral("A172C09") });
    bags.insert(QStringLiteral("A176G01"), { { "A176C01", "A176C02", "A176C06" }, 1000, QStringLiteral("A176C06") });
    bags.insert(QStringLiteral("A176G02"),
                { { "A176C01", "A176C02", "A176C03", "A176C06" }, 1000, QStringLiteral("A176C06") });
    bags.insert(QStringLiteral("A176G03"),
                { { "A176C01", "A176C02", "A176C03", "A176C05", "A176C06" }, 0, QStringLiteral("A176C06") });
    return bags;
}

// The ids are the same as those in luckyProgressDemoBags, so each bag offered at the start has an
// entry there.
QStringList luckyProgressDemoOffer()
{
    QStringList ids;
    for (int n = 1; n <= 8; ++n)
        ids << QStringLiteral("A173G%1").arg(n, 2, 10, QLatin1Char('0'));
    return ids << QStringLiteral("A172G04") << QStringLiteral("A172G08") << QStringLiteral("A176G01")
               << QStringLiteral("A176G02") << QStringLiteral("A176G03");
}

// True with the fault's answer in reply when the command is set to fail.
bool luckyProgressFault(VDevServer& server, const VDevRequest& request, VDevReply& reply)
{
    // Faults are looked up by the request's command name, so one command can fail while the others
    // still answer.
    switch (VDevLuckyBagProgressCommands::of(server).faults.value(request.command)) {
    case VDevLuckyBagProgressCommands::Refused:
        reply = refusalOf(VDevLuckyBagProgressCommands::kRefused, QStringLiteral("福袋活动未开启"));
        return true;
    case VDevLuckyBagProgressCommands::NoMessage:
        reply = VDevReply();
        reply.withoutMessage = true;
        return true;
    case VDevLuckyBagProgressCommands::NoFault:
        break;
    }
    return false;
}

VDevReply answerLuckyBagGiftIds(VDevServer& server, const VDevRequest& request)
{
    VDevReply reply;
    if (luckyProgressFault(server, request, reply))
        return reply;
    return replyOf(request, { { QStringLiteral("giftIds"), VDevLuckyBagProgressCommands::of(server).offered } });
}

// A bag without contents, such as A173G05, or one that is unknown gives an empty infos list, not a
// refusal.
VDevReply answerGiftDesc(VDevServer& server, const VDevRequest& request)
{
    VDevReply reply;
    if (luckyProgressFault(server, request, reply))
        return reply;
    const QString bagId = requestText(request, "luckyBagId");
    QVariantList infos;
    for (const QString& giftId : VDevLuckyBagProgressCommands::of(server).bags.value(bagId).contents)
        infos.append(QVariantMap { { QStringLiteral("giftId"), giftId } });
    return replyOf(request, { { QStringLiteral("infos"), infos } });
}

VDevReply answerProgress(VDevServer& server, const VDevRequest& request)
{
    VDevReply reply;
    if (luckyProgressFault(server, request, reply))
        return reply;
    VDevLuckyBagProgressCommands& state = VDevLuckyBagProgressCommands::of(server);
    const QString bagId = requestText(request, "luckyBagId");
    const Bag bag = state.bags.value(bagId);
    // Progress is kept per user and bag, and reads as 0 until that user has sent the bag or a
    // value was set.
    return replyOf(request,
                   { { QStringLiteral("thresholdValue"), bag.threshold },
                     { QStringLiteral("progress"), state.progress.value({ request.userId, bagId }) },
                     { QStringLiteral("openGiftId"), bag.openGiftId } });
}

} // namespace

VDevLuckyBagProgressCommands::VDevLuckyBagProgressCommands(QObject* parent)
    : QObject(parent)
    , offered(luckyProgressDemoOffer())
    , bags(luckyProgressDemoBags())
{
}

VDevLuckyBagProgressCommands& VDevLuckyBagProgressCommands::of(VDevServer& server)
{
    return serverState<VDevLuckyBagProgressCommands>(server, QStringLiteral("VDevLuckyBagProgressCommands"));
}

// Ignores gifts that are not bags and counts of zero or less. It uses the state directly, without
// switching threads as the setters do, so it has to be called on the server thread.
void VDevLuckyBagProgressCommands::countSend(const QString& userId, const QString& giftId, int count)
{
    if (!bags.contains(giftId) || count <= 0)
        return;
    const qint64 threshold = bags.value(giftId).threshold;
    // The reference adds a zero entry on the user's first send of the bag, and the change below is
    // written through it.
    qint64& value = progress[{ userId, giftId }];
    // A full value opens the guaranteed gift with this send.
    if (threshold > 0 && value >= threshold + 100)
        value = 0;
    else
        value += count;
}

// Changes the offer but not the bags, so a bag taken off it still answers its contents and still
// counts sends.
void VDevLuckyBagProgressCommands::setOfferedBags(VDevServer& server, const QStringList& bagIds)
{
    server.serverThread().run([&] { of(server).offered = bagIds; });
}

void VDevLuckyBagProgressCommands::setContents(VDevServer& server, const QString& bagId, const QStringList& giftIds)
{
    // operator[] creates an unknown bag, and from then on countSend counts sends of that id too.
    server.serverThread().run([&] { of(server).bags[bagId].contents = giftIds; });
}

// Progress already gathered stays as it is; the new threshold is applied at the next send. A value
// of 0 turns the reset off.
void VDevLuckyBagProgressCommands::setThreshold(VDevServer& server, const QString& bagId, qint64 threshold)
{
    server.serverThread().run([&] { of(server).bags[bagId].threshold = threshold; });
}

// Spares a test the many sends: with threshold 1000, setting 1100 makes the next send reset the
// value to 0.
void VDevLuckyBagProgressCommands::setProgress(VDevServer& server, const QString& userId, const QString& bagId,
                                               qint64 value)
{
    server.serverThread().run([&] { of(server).progress[{ userId, bagId }] = value; });
}

qint64 VDevLuckyBagProgressCommands::progressOf(VDevServer& server, const QString& userId, const QString& bagId)
{
    qint64 value = 0;
    // value() reads without creating an entry. The result is written to a local by reference, so
    // run() must finish before the return.
    server.serverThread().run([&] { value = of(server).progress.value({ userId, bagId }); });
    return value;
}

// The command must be the full name registered in rows(), and NoFault brings back its normal
// answers.
void VDevLuckyBagProgressCommands::setFault(VDevServer& server, const QString& command, Fault fault)
{
    server.serverThread().run([&] { of(server).faults[command] = fault; });
}

VDevModuleRows VDevLuckyBagProgressCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("WishPoolCmd.getLuckyBagGiftIds"), &answerLuckyBagGiftIds },
               { QStringLiteral("SpecialLuckyBagCmd.listGiftDescByLuckyBagId"), &answerGiftDesc },
               { QStringLiteral("SpecialLuckyBagCmd.getProgressByLuckyBagId"), &answerProgress } });
    VDevServer* target = &server;
    // This observer is what feeds countSend; without it progress would change through setProgress
    // alone. It holds a plain pointer, so the server must outlive it.
    VDevGiftCommands::observeSends(server, [target](const QString& userId, const QString& giftId, int count) {
        of(*target).countSend(userId, giftId, count);
    });
    return rows;
}
