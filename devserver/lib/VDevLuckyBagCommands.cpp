/*
 * Answers three lucky bag commands and a GET prefix for skin files from one state object kept on
 * the server. Handlers reach that state through of(), which loads the demo data on first use. The
 * two counts a user stores under a bag come back in the gift list, where they decide which gifts
 * are marked up. The static setters move to the server thread before they touch the state, so a
 * change shows in the answers that follow it.
 */
#include "VDevLuckyBagCommands.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

namespace {

// Order matters in both lists: answerListGifts ties a gift to the left or right count by its
// position.
const QStringList kLuckyBagSunlightGifts { "A68G33", "A140G07", "A163G07", "A163G08", "A98G05", "A163G09" };
const QStringList kLuckyBagFairyGifts { "A125G07", "A181G08", "A125G09", "A181G10", "A125G10", "A176G11" };

QHash<QString, QStringList> luckyBagDemoGifts()
{
    QHash<QString, QStringList> gifts;
    gifts.insert(QStringLiteral("A172G01"), { "A163G07", "A163G08", "A163G09" });
    gifts.insert(QStringLiteral("A172G02"), kLuckyBagSunlightGifts.mid(0, 5));
    // A172G04 gets gifts here although demoBagIds() leaves it out, so a request that names it is
    // answered with gifts while the default listing doesn't offer it.
    for (const char* id : { "A172G03", "A172G04", "A172G05", "A172G06", "A172G07" })
        gifts.insert(QLatin1String(id), kLuckyBagSunlightGifts);
    gifts.insert(QStringLiteral("A176G01"), kLuckyBagFairyGifts.mid(0, 5));
    gifts.insert(QStringLiteral("A177G01"), { "A68G33", "A98G05" });
    gifts.insert(QStringLiteral("A178G01"), kLuckyBagFairyGifts.mid(0, 4));
    return gifts;
}

// Readers and writers of the stored counts must both build their key here, or a stored pair would
// not be found again.
QString luckyBagCountKey(const QString& userId, const QString& bagId)
{
    return userId + QLatin1Char('/') + bagId;
}

// Looks for the user's stored pair, then the bag's demo pair, then falls back to 5 and 5. With
// nothing stored, A178G01 gives 12 and -1, and A172G01 gives 5 and 5.
VDevLuckyBagCommands::Counts luckyBagCountsOf(VDevLuckyBagCommands& bags, const QString& userId, const QString& bagId)
{
    return bags.stored.value(luckyBagCountKey(userId, bagId), bags.demoCounts.value(bagId, { 5, 5 }));
}

VDevReply answerListSpecialIds(VDevServer& server, const VDevRequest& request)
{
    return replyOf(request, { { QStringLiteral("luckBagId"), VDevLuckyBagCommands::of(server).listed } });
}

// A bag without an entry in gifts is not refused: it gets its counts and an empty infos list.
VDevReply answerListGifts(VDevServer& server, const VDevRequest& request)
{
    VDevLuckyBagCommands& bags = VDevLuckyBagCommands::of(server);
    if (bags.listFault != 0)
        return refusalOf(bags.listFault, QStringLiteral("福袋礼物获取失败"));
    const QString bagId = requestText(request, "luckBagId");
    const VDevLuckyBagCommands::Counts counts = luckyBagCountsOf(bags, request.userId, bagId);
    QVariantList infos;
    const QStringList gifts = bags.gifts.value(bagId);
    for (int i = 0; i < gifts.size(); ++i) {
        const bool likesLeft = i % 2 == 0;
        // The comparison is strict, so equal counts such as the default 5 and 5 mark no gift up.
        // With 12 and -1, A178G01 has positions 0 and 2 up and positions 1 and 3 down.
        const bool up = likesLeft ? counts.first > counts.second : counts.second > counts.first;
        infos << QVariantMap { { QStringLiteral("giftId"), gifts.at(i) }, { QStringLiteral("showUp"), up } };
    }
    return replyOf(request,
                   { { QStringLiteral("sunValue"), counts.first },
                     { QStringLiteral("waterValue"), counts.second },
                     { QStringLiteral("infos"), infos } });
}

// Stores the pair for the requesting user, replacing an earlier one; the next answerListGifts for
// that user and bag reads it. Both ids are required because together they form the key.
VDevReply answerSunWaterConfig(VDevServer& server, const VDevRequest& request)
{
    const QString bagId = requestText(request, "luckBagId");
    if (bagId.isEmpty() || request.userId.isEmpty())
        return refusalOf(2, QStringLiteral("参数错误"));
    VDevLuckyBagCommands::of(server).stored.insert(
        luckyBagCountKey(request.userId, bagId),
        { requestInt(request, "sunValue"), requestInt(request, "waterValue") });
    return replyOf(request, {});
}

VDevHttpReply answerSkinFile(VDevServer& server, const VDevHttpRequest& request)
{
    // The path must start with kSkinPrefix, as its length is cut off unchecked.
    // "/res/pc/luckyBag/A172G01/tip" leaves key "A172G01" and name "tip"; further slashes stay
    // part of the name.
    const QString rest = request.path.mid(int(qstrlen(VDevLuckyBagCommands::kSkinPrefix)));
    const QString key = rest.section(QLatin1Char('/'), 0, 0);
    const QString name = rest.section(QLatin1Char('/'), 1);
    const VDevLuckyBagCommands& bags = VDevLuckyBagCommands::of(server);
    const QSet<QString> missing = bags.missing.value(key);
    if (missing.contains(name) || missing.contains(QStringLiteral("*")))
        return plainHttpReply(404, "not found");
    if (name != QLatin1String("tip"))
        return VDevPictures::answer(request);
    // A key without a tip of its own gets default texts that contain the key, so the answers for
    // two keys can be told apart.
    const QPair<QString, QString> tip = bags.tips.value(
        key, { QStringLiteral("点击礼物看看%1").arg(key), QStringLiteral("调整左右数量试试%1").arg(key) });
    return jsonHttpReply(
        200, QJsonObject { { QStringLiteral("autoTip"), tip.first }, { QStringLiteral("btnTip"), tip.second } });
}

} // namespace

// An empty gifts map stands for first use. The setters also come through here, so the demo data is
// loaded before their change and cannot overwrite it later.
VDevLuckyBagCommands& VDevLuckyBagCommands::of(VDevServer& server)
{
    auto& bags = serverState<VDevLuckyBagCommands>(server, QStringLiteral("VDevLuckyBagCommands"));
    if (bags.gifts.isEmpty()) {
        bags.gifts = luckyBagDemoGifts();
        bags.demoCounts.insert(QStringLiteral("A178G01"), { 12, -1 });
    }
    return bags;
}

QStringList VDevLuckyBagCommands::demoBagIds()
{
    return { "A172G01", "A172G02", "A172G03", "A172G05", "A172G06", "A172G07", "A176G01", "A177G01", "A178G01" };
}

// Called from another thread, it calls itself again through run(), where the check passes and the
// write happens. The lambda captures the arguments by reference, so run() has to finish before
// this returns. The other setters work the same way.
void VDevLuckyBagCommands::setListedBags(VDevServer& server, const QStringList& bagIds)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setListedBags(server, bagIds); });
    of(server).listed = bagIds;
}

void VDevLuckyBagCommands::setBagGifts(VDevServer& server, const QString& bagId, const QStringList& giftIds)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBagGifts(server, bagId, giftIds); });
    of(server).gifts.insert(bagId, giftIds);
}

void VDevLuckyBagCommands::setListFault(VDevServer& server, int code)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setListFault(server, code); });
    of(server).listFault = code;
}

// Uses the same fallback as the answers, so a user who stored nothing gets the demo or default
// pair.
VDevLuckyBagCommands::Counts VDevLuckyBagCommands::storedCounts(VDevServer& server, const QString& userId,
                                                                const QString& bagId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return storedCounts(server, userId, bagId); });
    return luckyBagCountsOf(of(server), userId, bagId);
}

// Writes the same entry as answerSunWaterConfig, but without its check for empty ids.
void VDevLuckyBagCommands::setStoredCounts(VDevServer& server, const QString& userId, const QString& bagId,
                                           Counts counts)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setStoredCounts(server, userId, bagId, counts); });
    of(server).stored.insert(luckyBagCountKey(userId, bagId), counts);
}

void VDevLuckyBagCommands::setSkinTip(VDevServer& server, const QString& key, const QString& autoTip,
                                      const QString& btnTip)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setSkinTip(server, key, autoTip, btnTip); });
    of(server).tips.insert(key, { autoTip, btnTip });
}

// Replaces the key's earlier set, so an empty list makes its files available again.
void VDevLuckyBagCommands::setMissingSkinFiles(VDevServer& server, const QString& key, const QStringList& names)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMissingSkinFiles(server, key, names); });
    of(server).missing.insert(key, QSet<QString>(names.begin(), names.end()));
}

VDevModuleRows VDevLuckyBagCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("SpecialLuckyBagCmd.listSpeciaLuckBagId"), &answerListSpecialIds },
               { QStringLiteral("SpecialLuckyBagCmd.listGiftByLuckBagId"), &answerListGifts },
               { QStringLiteral("SpecialLuckyBagCmd.luckBagSunWaterConfig"), &answerSunWaterConfig } });
    VDevServer* target = &server;
    // Each demo bag's tip and a skin picture.
    rows.prefix(
        QStringLiteral("GET"), QLatin1String(kSkinPrefix),
        [target](const VDevHttpRequest& request) { return answerSkinFile(*target, request); },
        [] {
            QStringList paths;
            // Follows the fixed demo bags, so setListedBags doesn't change these paths.
            for (const QString& bagId : demoBagIds())
                paths << QLatin1String(kSkinPrefix) + bagId + QStringLiteral("/tip")
                      << QLatin1String(kSkinPrefix) + bagId + QStringLiteral("/luckyBagBg.png");
            return paths;
        });
    return rows;
}
