/*
 * Answers the nobility commands and serves the god page. A purchase runs through refusals, a quote
 * from the price table and the level in force, one transaction for payment and nobility, and then
 * the record of the accepted beneficiary. The nobility itself lives in the economy store, while
 * prices, test modes and beneficiaries sit in one in-memory state object. The command handlers use
 * that state directly, and the public test helpers reach it through the server thread.
 */
#include "VDevNobleCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevEconomy.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomActionCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

struct NoblePrice
{
    qint64 openPrice = 0;
    qint64 openReturn = 0;
    // Rebates for moving up from this row's level, indexed by the target level's position in the
    // table, not by its id.
    QList<qint64> upgradeReturns;
    qint64 renewPrice = 0;
    qint64 renewReturn = 0;
    int validMinutes = 0;
};

// Gives an empty array when the file can't be opened, isn't valid JSON or lacks the key. Without a
// key the document itself has to be the array.
QJsonArray jsonArrayOf(const QString& path, const char* rowsKey = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return rowsKey ? doc.object().value(QLatin1String(rowsKey)).toArray() : doc.array();
}

// Reads the price table once, on construction. If the table can't be read, the price hash stays
// empty and buyNoble refuses each level as not for sale.
class NobleState : public QObject
{
public:
    explicit NobleState(QObject* parent)
        : QObject(parent)
    {
        load();
    }

    // Keyed by buyer. A later sale overwrites the entry, with "" when it had no accepted
    // beneficiary.
    QHash<QString, QString> beneficiaries;
    QHash<int, NoblePrice> prices;
    QList<int> levels; // table order
    VDevNobleCommands::BuyMode buyMode = VDevNobleCommands::BuyMode::Sell;
    bool renewRefused = false;

private:
    void load()
    {
        const QString table = QDir(VDevDataTables::defaultFolder()).filePath(QStringLiteral("NobleConsume.json"));
        for (const QJsonValue& value : jsonArrayOf(table, "rows")) {
            const QJsonObject row = value.toObject();
            NoblePrice price;
            // The table holds its amounts as strings; a plain JSON number here would read as 0.
            price.openPrice = row.value(QStringLiteral("openPrice")).toString().toLongLong();
            price.openReturn = row.value(QStringLiteral("openReturn")).toString().toLongLong();
            for (const QJsonValue& each : row.value(QStringLiteral("upgradeReturns")).toArray())
                price.upgradeReturns.append(each.toString().toLongLong());
            price.renewPrice = row.value(QStringLiteral("renewPrice")).toString().toLongLong();
            price.renewReturn = row.value(QStringLiteral("renewReturn")).toString().toLongLong();
            price.validMinutes = row.value(QStringLiteral("validMinutes")).toInt();
            const int id = row.value(QStringLiteral("id")).toInt();
            // Keeps the row order that the hash loses; the upgrade rebate is looked up by this
            // position.
            levels.append(id);
            prices.insert(id, price);
        }
    }
};

NobleState& nobleStateOf(VDevServer& server)
{
    return serverState<NobleState>(server, QStringLiteral("VDevNobleState"));
}

qint64 number(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toLongLong();
}

// The reply fields of a user's nobility; -1 god status for one who never saw the god page.
QVariantMap nobleFields(VDevServer& server, const QString& userId)
{
    // Defaults for a user with nothing stored; the stored fields then replace them key by key. The
    // expiry isn't checked here, so a level whose "overTime" has passed is still reported as
    // stored.
    QVariantMap fields { { QStringLiteral("nobleId"), 0 },
                         { QStringLiteral("overTime"), 0 },
                         { QStringLiteral("auto"), false },
                         { QStringLiteral("godNobleStatus"), -1 } };
    const QVariantMap noble = VDevEconomy::of(server).noble(userId);
    for (auto it = noble.constBegin(); it != noble.constEnd(); ++it)
        fields.insert(it.key(), it.value());
    // The client keeps the levels and head frame of "userBase": the user's own.
    QVariantMap base = fields.value(QStringLiteral("userBase")).toMap();
    const QVariantMap user = VDevUserDataCommands::userEntry(server, userId);
    for (const QString& key : { QStringLiteral("funLevel"), QStringLiteral("level"), QStringLiteral("headFrameId") }) {
        if (user.contains(key))
            base.insert(key, user.value(key));
    }
    // Set last, so that "userBase" carries the same level as the outer field whatever the stored
    // base held.
    base.insert(QStringLiteral("nobleId"), fields.value(QStringLiteral("nobleId")));
    fields.insert(QStringLiteral("userBase"), base);
    return fields;
}

// The level in force: a running trial, else the own level while it runs.
struct Held
{
    int level = 0;
    qint64 endMs = 0;
    bool trial = false;
};

// An end time equal to now counts as over. With now at 1000, a trial of level 3 ending at 1000 is
// skipped, and an own level 2 ending at 5000 gives level 2, end 5000, no trial. Level 0 means that
// nothing is in force.
Held heldOf(const QVariantMap& noble, qint64 nowMs)
{
    const int trial = int(number(noble, "experienceNobleId"));
    if (trial >= 1 && number(noble, "experienceOverTime") > nowMs)
        return { trial, number(noble, "experienceOverTime"), true };
    const int own = int(number(noble, "nobleId"));
    if (own >= 1 && number(noble, "overTime") > nowMs)
        return { own, number(noble, "overTime"), false };
    return {};
}

// The anchor of the room the session's user is counted in; "" when none or the buyer.
QString acceptedBeneficiary(VDevServer& server, const QString& buyer, const QString& anchorId)
{
    if (anchorId.isEmpty())
        return QString();
    // The room comes from the server's own count, not from the request. A buyer in no room gets an
    // empty anchor, which can't equal the non-empty id, so the test below refuses it.
    const QString room = server.accounts().roomOfUser(buyer);
    const QString anchor = room.isEmpty() ? QString() : VDevRoomActionCommands::anchorOf(server, room);
    if (anchorId == buyer || anchorId != anchor) {
        qInfo().noquote() << "devserver: buyNoble beneficiary" << anchorId << "refused for" << buyer << "in room"
                          << room;
        return QString();
    }
    return anchorId;
}

// The refusals come before the first write, so a refused purchase leaves balance, nobility and
// beneficiary as they were.
VDevReply buyNoble(VDevServer& server, const VDevRequest& request)
{
    NobleState& state = nobleStateOf(server);
    const QString buyer = request.userId;
    const int level = requestInt(request, "nobleId");
    // The range limits what is sold even if the table lists further levels; the lookup refuses a
    // level in range that has no row.
    if (level < 1 || level > 6 || !state.prices.contains(level))
        return refusalOf(VDevNobleCommands::kNotForSale, QStringLiteral("该贵族等级不能购买"));
    if (state.buyMode == VDevNobleCommands::BuyMode::SafeMode)
        return refusalOf(VDevNobleCommands::kSafeMode, QStringLiteral("您的账号处于安全模式，暂不能购买贵族"));
    // Read once, so that the level in force and the start of a new period are judged at the same
    // moment.
    const qint64 nowMs = server.serverTimeMs();
    VDevEconomy& economy = VDevEconomy::of(server);
    QVariantMap noble = economy.noble(buyer);
    const Held held = heldOf(noble, nowMs);
    // With nothing in force the held level is 0, so this can't refuse a first opening.
    if (level < held.level)
        return refusalOf(VDevNobleCommands::kBelowHeld, QStringLiteral("不能购买低于当前等级的贵族"));
    const NoblePrice target = state.prices.value(level);
    // These are the terms of a first opening, starting now; the two branches below replace them
    // for a renewal or an upgrade.
    qint64 price = target.openPrice;
    qint64 rebate = target.openReturn;
    qint64 startMs = nowMs;
    // A renewal adds to the time left. With 2 hours left and validMinutes 1440, the new end is 26
    // hours from now.
    if (level == held.level) {
        price = target.renewPrice;
        rebate = target.renewReturn;
        startMs = held.endMs;
    } else if (held.level > 0) {
        const NoblePrice current = state.prices.value(held.level);
        // An upgrade costs the difference of the opening prices: from 1000 to 3000 it is 2000. The
        // floor of 0 keeps a table with falling prices from paying the buyer.
        price = qMax<qint64>(0, target.openPrice - current.openPrice);
        // With levels 1 to 6 in order, going from 2 to 4 gives position 3, so the fourth entry of
        // level 2's returns is used. A missing entry means no rebate.
        const int position = state.levels.indexOf(level);
        rebate = position > 0 && position < current.upgradeReturns.size() ? current.upgradeReturns.at(position) : 0;
        // The time left isn't lost: the higher level applies at once and its period is added to
        // the old end.
        startMs = held.endMs;
    }
    const bool autoRenew = request.message && request.message->boolValue(QStringLiteral("auto"));
    noble.insert(QStringLiteral("nobleId"), level);
    noble.insert(QStringLiteral("overTime"), startMs + qint64(target.validMinutes) * kMinuteMs);
    noble.insert(QStringLiteral("auto"), autoRenew);
    // A running trial takes precedence in heldOf, so leaving it in place would hide the level just
    // bought.
    if (held.trial) {
        noble.insert(QStringLiteral("experienceNobleId"), 0);
        noble.insert(QStringLiteral("experienceOverTime"), 0);
        noble.insert(QStringLiteral("experienceAuto"), false);
    }
    QVariantList list = noble.value(QStringLiteral("nobleList")).toList();
    if (!list.contains(level))
        list.append(level);
    noble.insert(QStringLiteral("nobleList"), list);

    // The other party: the anchor in whose room it is bought, else the platform.
    const QString anchorId = requestText(request, "anchorId");
    const QString nobleParty = anchorId.isEmpty() ? QLatin1String(VDevWallet::kPlatformParty) : anchorId;
    // The payment and the nobility it buys are one change.
    VDevWallet::Outcome paid = VDevWallet::Outcome::Failed;
    VDevWallet::transaction(server, [&] {
        // The price goes in negated as a debit, the rebate as a credit in the same step.
        paid = VDevWallet::apply(server, buyer, -double(price), double(rebate), { request.command, nobleParty });
        if (paid != VDevWallet::Outcome::Done)
            return false;
        // The payment has already reported Done here, so the outcome is set back to Failed;
        // otherwise the code below would answer as if the sale had succeeded.
        if (!economy.setNoble(buyer, noble)) {
            paid = VDevWallet::Outcome::Failed;
            return false;
        }
        return true;
    });
    if (paid == VDevWallet::Outcome::Short)
        return refusalOf(VDevNobleCommands::kShortOfBeans, QStringLiteral("余额不足"));
    if (paid == VDevWallet::Outcome::Failed)
        return VDevWallet::notStored();
    // Reached only after a paid sale. A refused beneficiary doesn't undo the purchase, it is just
    // recorded as "".
    state.beneficiaries.insert(buyer, acceptedBeneficiary(server, buyer, requestText(request, "anchorId")));

    // Tested after the sale, so the beans are taken and the nobility is stored although the answer
    // has no message.
    if (state.buyMode == VDevNobleCommands::BuyMode::WithoutBody) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    // Read again from the economy, so the reply shows what was stored, with the defaults filled
    // in.
    return replyOf(request, nobleFields(server, buyer));
}

// Flips the stored flag and takes no wanted value from the request, so sending it twice restores
// the flag.
VDevReply setAutoRenew(VDevServer& server, const VDevRequest& request)
{
    if (nobleStateOf(server).renewRefused)
        return refusalOf(VDevNobleCommands::kRenewRefused, QStringLiteral("自动续费设置失败"));
    VDevEconomy& economy = VDevEconomy::of(server);
    QVariantMap noble = economy.noble(request.userId);
    const Held held = heldOf(noble, server.serverTimeMs());
    // With nothing in force there is no trial, so the plain "auto" flag is the one flipped.
    const QString key = held.trial ? QStringLiteral("experienceAuto") : QStringLiteral("auto");
    const QString other = held.trial ? QStringLiteral("auto") : QStringLiteral("experienceAuto");
    const bool on = !noble.value(key).toBool();
    noble.insert(key, on);
    // At most one flag is on after switching on. With a running trial, experienceAuto false and
    // auto true become true and false. Switching off leaves the other flag alone.
    if (on)
        noble.insert(other, false);
    if (!economy.setNoble(request.userId, noble))
        return VDevWallet::notStored();
    return replyOf(request, {});
}

VDevReply initGodNobleInfo(VDevServer& server, const VDevRequest& request)
{
    VDevEconomy& economy = VDevEconomy::of(server);
    QVariantMap noble = economy.noble(request.userId);
    // Asks the filled-in fields, so a missing status and a stored -1 are treated alike. What gets
    // saved is the raw record, which keeps the reply defaults and "userBase" out of the store.
    if (nobleFields(server, request.userId).value(QStringLiteral("godNobleStatus")).toInt() == -1) {
        noble.insert(QStringLiteral("godNobleStatus"), 0);
        if (!economy.setNoble(request.userId, noble))
            return VDevWallet::notStored();
    }
    return replyOf(request, {});
}

// The client's claims become fixed hint texts; nothing of the request is echoed.
VDevHttpReply godPage(const VDevHttpRequest& request)
{
    QFile file(QStringLiteral(":/devpages/noblegod.html"));
    if (!file.open(QIODevice::ReadOnly))
        return plainHttpReply(404, QByteArrayLiteral("no god page"));
    // Only the exact text "true" counts; "1", "TRUE" or a missing parameter is false.
    const auto claims
        = [&](const char* key) { return request.query.queryItemValue(QLatin1String(key)) == QLatin1String("true"); };
    QString page = QString::fromUtf8(file.readAll());
    page.replace(QStringLiteral("{{qualificationHint}}"),
                 claims("isQualification") ? QStringLiteral("提示：你可能已具备成神资格，快去完成成神之路吧")
                                           : QStringLiteral("提示：成为国王贵族或财富等级达到140级即可开启成神之路"));
    page.replace(QStringLiteral("{{animationHint}}"),
                 claims("isAnimation") ? QStringLiteral("欢迎首次来到神界") : QStringLiteral("欢迎回到神界"));
    page.replace(QStringLiteral("{{openingClass}}"), claims("isAnimation") ? QStringLiteral("opening") : QString());
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    reply.body = page.toUtf8();
    return reply;
}

// The deduced return type lets one helper serve jobs that return a value and jobs that return
// nothing.
template <typename Job> auto onServerThread(VDevServer& server, Job&& job)
{
    return server.serverThread().run(std::forward<Job>(job));
}

} // namespace

VDevModuleRows VDevNobleCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* target = &server;
    // This one answers for the user named in the request, while the three commands that write act
    // on the request's own user.
    rows.command(QStringLiteral("NobleCmd.getNobleInfo"), [target](const VDevRequest& request) {
        return replyOf(request, nobleFields(*target, requestText(request, "userId")));
    });
    rows.command(QStringLiteral("NobleCmd.buyNoble"), [target](const VDevRequest& r) { return buyNoble(*target, r); });
    rows.command(QStringLiteral("NobleCmd.setAutoRenew"),
                 [target](const VDevRequest& r) { return setAutoRenew(*target, r); });
    rows.command(QStringLiteral("ActivityCmd.initGodNobleInfo"),
                 [target](const VDevRequest& r) { return initGodNobleInfo(*target, r); });
    rows.http(QStringLiteral("GET"), QLatin1String(kGodPagePath), godPage);
    return rows;
}

// Gives the same fields as the getNobleInfo reply, defaults included, not the bare stored record.
QVariantMap VDevNobleCommands::nobleState(VDevServer& server, const QString& userId)
{
    return onServerThread(server, [&] { return nobleFields(server, userId); });
}

// Stores the map as given; none of the price, level or trial rules of a purchase apply.
void VDevNobleCommands::setNobleState(VDevServer& server, const QString& userId, const QVariantMap& noble)
{
    onServerThread(server, [&] { VDevEconomy::of(server).setNoble(userId, noble); });
}

// The mode applies to purchases by all users of this server until it is set again.
void VDevNobleCommands::setBuyMode(VDevServer& server, BuyMode mode)
{
    onServerThread(server, [&] { nobleStateOf(server).buyMode = mode; });
}

void VDevNobleCommands::setAutoRenewRefused(VDevServer& server, bool refused)
{
    onServerThread(server, [&] { nobleStateOf(server).renewRefused = refused; });
}

// "" can also mean that the user has bought nothing since the state was created.
QString VDevNobleCommands::lastBeneficiary(VDevServer& server, const QString& userId)
{
    return onServerThread(server, [&] { return nobleStateOf(server).beneficiaries.value(userId); });
}
