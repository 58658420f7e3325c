/*
 * Answers the bag and gift catalogue commands from three sources: goods, cupid gifts and noble
 * level from VDevEconomy, the lists from giftcatalogue.json, and the free-gift allowance from the
 * database. A request first passes bagAnswer, which lets a fault set by a test replace the real
 * answer. BagState holds the loaded catalogue, the faults and the database reference shared by the
 * handlers and the public methods. Those public methods that touch this state directly move to the
 * server thread first, so the state needs no lock.
 */
#include "VDevBagCommands.h"

#include "VDevDatabase.h"
#include "VDevDataTables.h"
#include "VDevEconomy.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace {
const char* const kBagTag = "devserver bag:";
// Shared by the handler table and setSlowCupid, so that the delay lands on the command that is
// really served.
const QString kBagCupid = QStringLiteral("ActivityCmd.getCupidByUserId");

// Today's free sends of one user and when they renew (server ms).
struct BagFreeGift
{
    int left = 0;
    // Zero marks an allowance that is already over, so a user without a row gets a full one on the
    // first read.
    qint64 renewAtMs = 0;
};

// giftcatalogue.json and the faults tests set; the free-gift allowances in the database.
class BagState : public QObject
{
public:
    // Loads the catalogue once. If the file cannot be opened the object stays empty: the lists are
    // then answered empty and the daily allowance is 0. The table is created here so that it
    // exists before the first allowance query.
    BagState(VDevDatabase& db, QObject* parent)
        : QObject(parent)
        , db(db)
    {
        QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("giftcatalogue.json")));
        if (!file.open(QIODevice::ReadOnly))
            qWarning() << "devserver: giftcatalogue.json missing";
        catalogue = QJsonDocument::fromJson(file.readAll()).object();
        // Kept apart from the catalogue because setTrumpGifts replaces this list while the loaded
        // file stays as it was.
        trumpGifts = catalogue.value(QStringLiteral("trumpGifts")).toArray();
        db.ensureSchema({ QStringLiteral("CREATE TABLE IF NOT EXISTS free_gifts (user_id TEXT PRIMARY KEY, "
                                         "gifts_left INTEGER NOT NULL, renew_at_ms INTEGER NOT NULL)") });
    }

    // Gives 0 when "freeGift" or "dailyNum" is absent.
    int dailyFreeGifts() const
    {
        return catalogue.value(QStringLiteral("freeGift")).toObject().value(QStringLiteral("dailyNum")).toInt();
    }

    VDevDatabase& db;
    QJsonObject catalogue;
    QJsonArray trumpGifts;
    QHash<QString, VDevBagCommands::Fault> faults;
};

// The handlers and helpers reach the state through here and have to run on the server thread; the
// public methods switch threads before they call it.
BagState& bagStateOf(VDevServer& server)
{
    return serverStore<BagState>(server, QStringLiteral("VDevBagState"));
}

// The coming midnight after nowMs, local time.
qint64 bagNextMidnightMs(qint64 nowMs)
{
    // Goes by calendar date instead of adding 24 hours, so days changed by daylight saving still
    // end at their real start of day. At 23:30 on the 5th it gives 00:00 on the 6th; at exactly
    // 00:00 on the 6th it gives the 7th.
    return QDateTime::fromMSecsSinceEpoch(nowMs).date().addDays(1).startOfDay().toMSecsSinceEpoch();
}

// The user's allowance, renewed once its day is over.
BagFreeGift bagFreeGiftOf(VDevServer& server, const QString& userId)
{
    BagState& state = bagStateOf(server);
    const QList<QVariantList> found
        = state.db.rows(QStringLiteral("SELECT gifts_left, renew_at_ms FROM free_gifts WHERE user_id = ?"), { userId });
    BagFreeGift gift;
    if (!found.isEmpty())
        gift = { found.first().value(0).toInt(), found.first().value(1).toLongLong() };
    const qint64 nowMs = server.serverTimeMs();
    // The renewal is only worked out here, not written. Until something is stored, later reads on
    // the same day arrive at the same count and the same midnight. Unused gifts do not carry over,
    // since the count is replaced and not added to.
    if (nowMs >= gift.renewAtMs) {
        gift.left = state.dailyFreeGifts();
        gift.renewAtMs = bagNextMidnightMs(nowMs);
    }
    return gift;
}

// Writes count and deadline together, inserting the row or overwriting the one the user has.
// Storing the count alone would leave an old deadline behind, and the next read would renew the
// allowance again.
bool bagStoreFreeGift(VDevServer& server, const QString& userId, const BagFreeGift& gift)
{
    return bagStateOf(server).db.exec(QStringLiteral("INSERT INTO free_gifts (user_id, gifts_left, renew_at_ms) "
                                                     "VALUES (?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET "
                                                     "gifts_left = excluded.gifts_left, "
                                                     "renew_at_ms = excluded.renew_at_ms"),
                                      { userId, gift.left, gift.renewAtMs });
}

// "status" and "luckyBagScope" are left out when the goods have none, so a receiver can tell a
// missing value from a zero or empty one.
QVariantMap bagGoodsFields(const VDevEconomy::Goods& goods)
{
    QVariantMap fields { { QStringLiteral("goodsId"), goods.goodsId },
                         { QStringLiteral("num"), goods.num },
                         { QStringLiteral("remainTime"), goods.remainTimeMs },
                         { QStringLiteral("goodsType"), goods.goodsType } };
    if (goods.hasStatus)
        fields.insert(QStringLiteral("status"), goods.status);
    if (!goods.luckyBagScope.isEmpty())
        fields.insert(QStringLiteral("luckyBagScope"), goods.luckyBagScope);
    return fields;
}

VDevReply bagListProp(VDevServer& server, const VDevRequest& request)
{
    QVariantList goods;
    for (const VDevEconomy::Goods& entry : VDevEconomy::of(server).goods(request.userId))
        goods << bagGoodsFields(entry);
    return replyOf(request, { { QStringLiteral("goods"), goods } });
}

QVariantMap bagCupidFields(const QJsonObject& entry)
{
    QVariantMap fields { { QStringLiteral("giftId"), entry.value(QStringLiteral("giftId")).toString() },
                         { QStringLiteral("type"), entry.value(QStringLiteral("type")).toInt() },
                         { QStringLiteral("coolingTime"),
                           qint64(entry.value(QStringLiteral("coolingTime")).toDouble()) },
                         { QStringLiteral("validTime"), qint64(entry.value(QStringLiteral("validTime")).toDouble()) } };
    if (entry.contains(QStringLiteral("status")))
        fields.insert(QStringLiteral("status"), entry.value(QStringLiteral("status")).toInt());
    // The texts are copied only when the entry has them, so an absent name is not sent as an empty
    // one.
    for (const char* text : { "giftName", "icon", "desc" }) {
        if (entry.contains(QLatin1String(text)))
            fields.insert(QLatin1String(text), entry.value(QLatin1String(text)).toString());
    }
    return fields;
}

VDevReply bagCupid(VDevServer& server, const VDevRequest& request)
{
    // The user id in the request has to match the session's user; a request without a matching id
    // is refused before any gift is read.
    if (requestText(request, "userId") != request.userId)
        return refusalOf(VDevBagCommands::kNotOwnUser, QStringLiteral("只能查看自己的礼物"));
    QVariantList info;
    for (const QJsonValue& entry : VDevEconomy::of(server).cupid(request.userId))
        info << bagCupidFields(entry.toObject());
    return replyOf(request, { { QStringLiteral("info"), info } });
}

VDevReply bagFreeGiftData(VDevServer& server, const VDevRequest& request)
{
    // Reading the allowance takes nothing from it. Count and renewal time come from one read, so
    // they belong to the same day.
    const BagFreeGift gift = bagFreeGiftOf(server, request.userId);
    return replyOf(request,
                   { { QStringLiteral("freeGiftId"), VDevBagCommands::freeGiftId(server) },
                     { QStringLiteral("freeGiftNum"), gift.left },
                     { QStringLiteral("freeGiftOverTime"), gift.renewAtMs } });
}

VDevReply bagTrumpGifts(VDevServer& server, const VDevRequest& request)
{
    QVariantList gifts;
    for (const QJsonValue& gift : bagStateOf(server).trumpGifts)
        gifts << QVariantMap { { QStringLiteral("giftId"), gift.toObject().value(QStringLiteral("giftId")).toString() },
                               { QStringLiteral("isTitle"),
                                 gift.toObject().value(QStringLiteral("isTitle")).toBool() } };
    return replyOf(request, { { QStringLiteral("trumpGifts"), gifts } });
}

// A noble gift is locked for users below its noble level.
QVariantMap bagAuthorityFields(const QJsonObject& gift, int nobleId)
{
    // The lock compares strictly: with a release level of 3, noble level 2 is locked and 3 is
    // open. A gift without the field has level 0 and so is open to users with noble level 0.
    const int releaseNobleId = gift.value(QStringLiteral("releaseLockNobleId")).toInt();
    return { { QStringLiteral("giftId"), gift.value(QStringLiteral("giftId")).toString() },
             { QStringLiteral("isLock"), nobleId < releaseNobleId },
             { QStringLiteral("levelType"), gift.value(QStringLiteral("levelType")).toInt() },
             { QStringLiteral("levelLimit"), gift.value(QStringLiteral("levelLimit")).toInt() },
             { QStringLiteral("giftRadio"), gift.value(QStringLiteral("giftRadio")).toDouble() },
             { QStringLiteral("releaseLockNobleId"), releaseNobleId },
             { QStringLiteral("tagName"), gift.value(QStringLiteral("tagName")).toString() } };
}

VDevReply bagAuthorityGifts(VDevServer& server, const VDevRequest& request)
{
    // Read once, so the whole list is judged by the same noble level.
    const int nobleId = VDevEconomy::of(server).nobleId(request.userId);
    QVariantList gifts;
    for (const QJsonValue& gift : bagStateOf(server).catalogue.value(QStringLiteral("authorityGifts")).toArray())
        gifts << bagAuthorityFields(gift.toObject(), nobleId);
    return replyOf(request, { { QStringLiteral("list"), gifts } });
}

VDevReply bagGiftListByType(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject lists = bagStateOf(server).catalogue.value(QStringLiteral("giftListsByType")).toObject();
    QVariantList gifts;
    // JSON object keys are text, so the requested number is turned into a string: type 2 looks up
    // "2". A type without a list gives an empty answer, not a refusal.
    for (const QJsonValue& gift : lists.value(QString::number(requestInt(request, "type"))).toArray())
        gifts << QVariantMap { { QStringLiteral("giftId"), gift.toObject().value(QStringLiteral("giftId")).toString() },
                               { QStringLiteral("showUp"), gift.toObject().value(QStringLiteral("showUp")).toBool() } };
    return replyOf(request, { { QStringLiteral("giftLists"), gifts } });
}

// The answer, or the fault a test set for the command.
template <VDevReply (*Answer)(VDevServer&, const VDevRequest&)>
VDevReply bagAnswer(VDevServer& server, const VDevRequest& request)
{
    // The fault is looked up first, so the real handler does not run when one is set. The handler
    // is a template argument because that makes each instance a plain function whose address can
    // stand in the table in rows().
    VDevReply reply;
    return VDevBagCommands::faultReply(server, request, reply) ? reply : Answer(server, request);
}
} // namespace

bool VDevBagCommands::faultReply(VDevServer& server, const VDevRequest& request, VDevReply& reply)
{
    // A command without an entry counts as NoFault. In that case reply is left untouched, and the
    // caller has to build the answer itself.
    switch (bagStateOf(server).faults.value(request.command, NoFault)) {
    case NoFault:
        return false;
    case Refused:
        reply = refusalOf(kCatalogueRefused, QStringLiteral("数据加载失败，请稍后再试"));
        break;
    case NoMessage:
        reply = VDevReply();
        reply.withoutMessage = true;
        break;
    case Empty:
        // A normal reply with no fields, unlike NoMessage, which carries no message at all.
        reply = replyOf(request, {});
        break;
    }
    qInfo().noquote() << kBagTag << request.command << "answered with a fault set by a test";
    return true;
}

void VDevBagCommands::setFault(VDevServer& server, const QString& command, Fault fault)
{
    // Off the server thread the method runs itself again there, where the check passes and the
    // work is done. The lambda captures by reference, so run() must not return before the call has
    // finished. The other methods with this check work the same way.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFault(server, command, fault); });
    // Setting NoFault overwrites the earlier entry, which ends the fault for this command only.
    bagStateOf(server).faults.insert(command, fault);
}

void VDevBagCommands::setSlowCupid(VDevServer& server, bool slow)
{
    // A delay of 0 ends the slow mode. The delay belongs to the command, so it is the same for all
    // users.
    server.setReplyDelay(kBagCupid, slow ? kSlowCupidMs : 0);
}

QString VDevBagCommands::freeGiftId(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return freeGiftId(server); });
    const QJsonObject define = server.dataTables().row(QStringLiteral("PublicConfig.json"), QStringLiteral("191"));
    const QString served = define.value(QStringLiteral("value")).toString();
    // A missing row, a missing value and a value that is not a JSON string all read as empty text
    // and lead to the fallback id.
    return served.isEmpty() ? QString::fromLatin1(kFallbackFreeGift) : served;
}

// Check, subtraction and storing run in one go on the server thread, so two callers cannot both
// spend the last gift. With 3 left, taking 2 succeeds and leaves 1; taking 2 again returns false
// and writes nothing.
bool VDevBagCommands::takeFreeGift(VDevServer& server, const QString& userId, int count)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return takeFreeGift(server, userId, count); });
    BagFreeGift gift = bagFreeGiftOf(server, userId);
    if (count < 1 || gift.left < count)
        return false;
    gift.left -= count;
    // The new count exists only in the local copy until this succeeds, so a failed write reports
    // false and leaves the stored allowance as it was.
    if (!bagStoreFreeGift(server, userId, gift))
        return false;
    qInfo().noquote() << kBagTag << "user" << userId << "used" << count << "free gifts," << gift.left << "left today";
    return true;
}

int VDevBagCommands::freeGiftLeft(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return freeGiftLeft(server, userId); });
    return bagFreeGiftOf(server, userId).left;
}

void VDevBagCommands::setFreeGiftLeft(VDevServer& server, const QString& userId, int left)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFreeGiftLeft(server, userId, left); });
    // The allowance is read first to obtain a valid deadline. With the default deadline of 0 the
    // next read would renew the allowance and discard the count set here. The count therefore
    // holds until the coming midnight.
    BagFreeGift gift = bagFreeGiftOf(server, userId);
    gift.left = left;
    bagStoreFreeGift(server, userId, gift);
}

QList<int> VDevBagCommands::extraGroupCounts(VDevServer& server, const QString& giftId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return extraGroupCounts(server, giftId); });
    QList<int> counts;
    const QJsonObject all = bagStateOf(server).catalogue.value(QStringLiteral("groupCounts")).toObject();
    // A gift that is not listed yields an empty list.
    for (const QJsonValue& count : all.value(giftId).toArray())
        counts.append(count.toInt());
    return counts;
}

void VDevBagCommands::setCupid(VDevServer& server, const QString& userId, const QJsonArray& info)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setCupid(server, userId, info); });
    // The gifts are held by VDevEconomy, where bagCupid reads them on each request, so the next
    // answer shows the change.
    VDevEconomy::of(server).setCupid(userId, info);
}

void VDevBagCommands::setTrumpGifts(VDevServer& server, const QJsonArray& gifts)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setTrumpGifts(server, gifts); });
    // Changes memory only; the file and the loaded catalogue keep their own list.
    bagStateOf(server).trumpGifts = gifts;
}

VDevModuleRows VDevBagCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    // A new command has to be wrapped in bagAnswer as well, or setFault has no effect on it.
    rows.add({ { QStringLiteral("BagCmd.listProp"), &bagAnswer<bagListProp> },
               { kBagCupid, &bagAnswer<bagCupid> },
               { QStringLiteral("BagCmd.getFreeGiftData"), &bagAnswer<bagFreeGiftData> },
               { QStringLiteral("BagCmd.getTrumpGiftList"), &bagAnswer<bagTrumpGifts> },
               { QStringLiteral("ResourceCmd.getAuthorityGiftList"), &bagAnswer<bagAuthorityGifts> },
               { QStringLiteral("MyCmd.getGiftListByType"), &bagAnswer<bagGiftListByType> } });
    return rows;
}
