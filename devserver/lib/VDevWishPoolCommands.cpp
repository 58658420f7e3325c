/*
 * Answers the wish pool command from pools that are built out of room records on first use, and
 * raises their progress when gifts are sent in rooms. Pools are stored under the id asked with, so
 * one room can have several stored copies; a gift finds them all by their common roomId. Changes
 * go to the stored pools and not back to the room records. The answer mode shapes replies only,
 * while rows() connects both the command and the gift observer to a server.
 */
#include "VDevWishPoolCommands.h"

#include "VDevAccounts.h"
#include "VDevGiftCommands.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevSuperStarCommands.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>

#include <algorithm>

namespace {
const QString kPoolCommand = QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId");
const QString kPoolLiveRoomPrefix = QStringLiteral("LP");
const char kPoolTag[] = "devserver wish pool:";

// A pool as copied from a room record. An empty roomId means that no room was found, and such a
// pool takes no gifts. supporterNum comes from its own record field, so it need not equal the
// length of supporters.
struct WishPool
{
    QString roomId;
    QVariantList infos;
    QVariantList supporters;
    qint64 supporterNum = 0;
};

class WishPoolStore : public QObject
{
public:
    using QObject::QObject;
    // The key is the id exactly as asked: "LP1001" and "1001" are two entries, even when both come
    // from the same room.
    QHash<QString, WishPool> pools;
    VDevWishPoolCommands::Mode mode = VDevWishPoolCommands::Normal;
};

WishPoolStore& poolStoreOf(VDevServer& server)
{
    return serverState<WishPoolStore>(server, QStringLiteral("VDevWishPoolStore"));
}

QString poolAnchorOf(const QString& id)
{
    // "LP1001" gives "1001", an id without the prefix comes back unchanged, and a bare "LP" gives
    // an empty text.
    return id.startsWith(kPoolLiveRoomPrefix) ? id.mid(kPoolLiveRoomPrefix.size()) : id;
}

// The room record that holds the pool of an id: the room of that id, else
// the first room of that anchor with a pool.
QJsonObject poolRoomOf(VDevServer& server, const QString& id)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, id);
    if (room.contains(QStringLiteral("wishPool")))
        return room;
    const QString anchorId = poolAnchorOf(id);
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject record = value.toObject();
        if (record.value(QStringLiteral("anchorId")).toString() == anchorId
            && record.contains(QStringLiteral("wishPool")))
            return record;
    }
    // No room with wishes was found. The id's own room is still preferred, then the room recorded
    // under the anchor id, so the pool can have a roomId but no wishes. With neither, the result
    // is an empty object.
    return room.isEmpty() ? VDevRoomCommands::roomRecord(server, anchorId) : room;
}

bool poolIdIsKnown(VDevServer& server, const QString& id)
{
    if (id.isEmpty())
        return false;
    // A found account counts only when its userId is exactly the id without the prefix. The room
    // lookup beside it takes the full id, prefix included.
    const VDevAccounts::User* user = server.accounts().findAccount(poolAnchorOf(id));
    return (user && user->userId == poolAnchorOf(id)) || !VDevRoomCommands::roomRecord(server, id).isEmpty();
}

QVariantMap poolSupporter(VDevServer& server, const QString& userId)
{
    Q_UNUSED(server)
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("avatar"), QStringLiteral("/head/%1.png").arg(userId) } };
}

WishPool& poolOf(VDevServer& server, const QString& id)
{
    WishPoolStore& store = poolStoreOf(server);
    // A stored pool is returned as it is, so later changes to the room record do not reach it. The
    // reference points into the hash and may become invalid when a pool for a new id is inserted.
    auto it = store.pools.find(id);
    if (it != store.pools.end())
        return it.value();
    const QJsonObject room = poolRoomOf(server, id);
    WishPool pool;
    pool.roomId = room.value(QStringLiteral("roomId")).toString();
    for (const QJsonValue& info : room.value(QStringLiteral("wishPool")).toArray()) {
        QVariantMap fields = jsonFields(info.toObject());
        const QString giftId = fields.value(QStringLiteral("giftId")).toString();
        // The name is looked up once, when the pool is built, and replaces a "giftName" that the
        // record may carry.
        fields.insert(QStringLiteral("giftName"),
                      VDevGiftCommands::giftRow(server, giftId).value(QStringLiteral("name")).toString());
        pool.infos << fields;
    }
    for (const QJsonValue& userId : room.value(QStringLiteral("wishSupporters")).toArray())
        pool.supporters << poolSupporter(server, userId.toString());
    // Going through QVariant takes a number as well as a numeric string; a missing field gives 0.
    pool.supporterNum = room.value(QStringLiteral("wishSupporterNum")).toVariant().toLongLong();
    return store.pools.insert(id, pool).value();
}

qint64 poolTotalDiamond(const WishPool& pool)
{
    qint64 total = 0;
    for (const QVariant& info : pool.infos) {
        const QVariantMap fields = info.toMap();
        // Both factors are 64-bit before they are multiplied. Wishes of price 10 with 3 received
        // and price 5 with 2 received give 30 + 10 = 40.
        total += fields.value(QStringLiteral("price")).toLongLong()
            * fields.value(QStringLiteral("currentNum")).toLongLong();
    }
    return total;
}

QVariantMap poolFields(const QString& anchorId, const WishPool& pool)
{
    return { { QStringLiteral("anchorId"), anchorId },
             { QStringLiteral("status"), pool.infos.isEmpty() ? 0 : 1 },
             { QStringLiteral("infos"), pool.infos },
             { QStringLiteral("num"), pool.supporterNum },
             { QStringLiteral("totalDiamond"), poolTotalDiamond(pool) },
             { QStringLiteral("userInfos"), pool.supporters } };
}

// The pushes carry the anchor, the state and the wishes.
QVariantMap poolPushFields(const QString& anchorId, const WishPool& pool)
{
    QVariantMap fields = poolFields(anchorId, pool);
    fields.remove(QStringLiteral("num"));
    fields.remove(QStringLiteral("totalDiamond"));
    fields.remove(QStringLiteral("userInfos"));
    return fields;
}

VDevReply answerPool(VDevServer& server, const VDevRequest& request)
{
    const QString anchorId = requestText(request, "anchorId");
    const VDevWishPoolCommands::Mode mode = poolStoreOf(server).mode;
    // The mode is looked at before the id, so an unknown id is answered with kRefused in this
    // mode, not with kUnknownAnchor.
    if (mode == VDevWishPoolCommands::Refused)
        return refusalOf(VDevWishPoolCommands::kRefused, QStringLiteral("心愿池加载失败"));
    if (mode == VDevWishPoolCommands::NoMessage) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    // This check comes before poolOf, which would otherwise store an empty pool for each unknown
    // id asked with.
    if (!poolIdIsKnown(server, anchorId))
        return refusalOf(VDevWishPoolCommands::kUnknownAnchor, QStringLiteral("主播不存在"));
    QVariantMap fields = poolFields(anchorId, poolOf(server, anchorId));
    // infos is a copy, so the modes below change this answer and leave the stored pool alone.
    // "status" and "totalDiamond" were worked out before and still describe the stored wishes.
    QVariantList infos = fields.value(QStringLiteral("infos")).toList();
    if (mode == VDevWishPoolCommands::EmptyInfos)
        infos.clear();
    if (mode == VDevWishPoolCommands::DuplicateIndex && !infos.isEmpty()) {
        // The twin keeps the "index" of the first wish and differs in its progress: a first wish
        // at 3 is followed, at the end of the list, by the same wish at 4.
        QVariantMap twin = infos.first().toMap();
        twin.insert(QStringLiteral("currentNum"), twin.value(QStringLiteral("currentNum")).toInt() + 1);
        infos << twin;
    }
    fields.insert(QStringLiteral("infos"), infos);
    return replyOf(request, fields);
}

// A room send to a pool's anchor that an open wish of the gift wants.
void poolTakeSend(VDevServer& server, const QString& userId, const QString& giftId, const QStringList& receivers,
                  const QString& roomId, int each)
{
    for (const QString& receiver : receivers) {
        if (receiver.isEmpty() || receiver == userId)
            continue;
        // Besides finding the room, this builds the receiver's pool when it is not stored yet, so
        // that the loop over the stored pools has it to update.
        WishPool& own = poolOf(server, receiver);
        if (own.roomId.isEmpty())
            continue;
        const QString poolRoom = own.roomId;
        bool taken = false;
        qint64 price = 0;
        WishPoolStore& store = poolStoreOf(server);
        // All stored copies of the room's pool are raised, whether they were asked for by user id
        // or by room id, so that they stay in step.
        for (auto it = store.pools.begin(); it != store.pools.end(); ++it) {
            WishPool& pool = it.value();
            if (pool.roomId != poolRoom)
                continue;
            for (QVariant& info : pool.infos) {
                QVariantMap fields = info.toMap();
                // A wish without "putGreyStatus" reads as 0 and is open. The loop goes on after a
                // match, so several open wishes for the same gift are all raised.
                if (fields.value(QStringLiteral("giftId")).toString() != giftId
                    || fields.value(QStringLiteral("putGreyStatus")).toInt() != 0)
                    continue;
                // There is no upper limit here: 8 received and a send of 5 give 13, whatever the
                // wish aims for.
                fields.insert(QStringLiteral("currentNum"), fields.value(QStringLiteral("currentNum")).toInt() + each);
                price = fields.value(QStringLiteral("price")).toLongLong();
                // toMap() returned a copy, so the changed map has to be written back into the
                // list.
                info = fields;
                taken = true;
            }
            const bool known = std::any_of(pool.supporters.cbegin(), pool.supporters.cend(), [&](const QVariant& s) {
                return s.toMap().value(QStringLiteral("userId")).toString() == userId;
            });
            // A sender already listed raises the progress but not the number of supporters. A new
            // one goes to the front of the list.
            if (taken && !known) {
                pool.supporters.prepend(poolSupporter(server, userId));
                ++pool.supporterNum;
            }
        }
        if (!taken)
            continue;
        // The price counts as at least 1, so that a free gift still adds star value: price 0 sent
        // 3 times adds 3, price 10 adds 30.
        const qint64 star = VDevSuperStarCommands::addStarValue(server, receiver, std::max<qint64>(1, price) * each);
        qInfo().noquote() << kPoolTag << "wish gift" << giftId << "x" << each << "from" << userId << "to" << receiver;
        const QVariantMap push = poolPushFields(receiver, poolOf(server, receiver));
        // The pushes go to the room where the gift was sent, while setWishProgress tells the
        // pool's own room.
        server.sendRoomPush(roomId, QStringLiteral("WishPoolResult.WishPoolInfo"), push);
        server.sendRoomPush(roomId, QStringLiteral("WishPoolResult.WishPoolInfoBroadcast"), push);
        server.sendRoomPush(roomId, QStringLiteral("ActivityResult.SuperStarbroadcast"),
                            { { QStringLiteral("star"), star } });
    }
}
} // namespace

VDevModuleRows VDevWishPoolCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // Both lambdas keep this plain pointer, so the server must outlive the command row and the
    // observer.
    VDevServer* self = &server;
    rows.command(kPoolCommand, [self](const VDevRequest& r) { return answerPool(*self, r); });
    // Calling rows() therefore does more than return rows: it also registers the gift observer
    // with the server.
    VDevGiftCommands::observeRoomSends(
        server,
        [self](const QString& userId, const QString& giftId, const QStringList& receivers, const QString& roomId,
               int each) { poolTakeSend(*self, userId, giftId, receivers, roomId, each); });
    return rows;
}

void VDevWishPoolCommands::setMode(VDevServer& server, Mode mode)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, mode); });
    poolStoreOf(server).mode = mode;
    // The delay is set on every change of mode, so that leaving Slow takes it back to 0. Apart
    // from the delay, Slow answers like Normal.
    server.setReplyDelay(kPoolCommand, mode == Slow ? kSlowMs : 0);
}

QVariantMap VDevWishPoolCommands::wishPoolFields(VDevServer& server, const QString& anchorId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return wishPoolFields(server, anchorId); });
    // The id is not checked here, so asking for an unknown one stores an empty pool under it.
    const WishPool& pool = poolOf(server, anchorId);
    if (pool.infos.isEmpty())
        return {};
    return poolFields(anchorId, pool);
}

bool VDevWishPoolCommands::setWishProgress(VDevServer& server, const QString& anchorId, int index, int currentNum)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return setWishProgress(server, anchorId, index, currentNum); });
    WishPool& pool = poolOf(server, anchorId);
    // index is compared with the wish's own "index" field, not with its place in the list; a wish
    // without that field matches 0.
    const auto it = std::find_if(pool.infos.begin(), pool.infos.end(), [index](const QVariant& info) {
        return info.toMap().value(QStringLiteral("index")).toInt() == index;
    });
    if (it == pool.infos.end())
        return false;
    QVariantMap info = it->toMap();
    // The number replaces the old progress instead of adding to it, and is stored without a range
    // check.
    info.insert(QStringLiteral("currentNum"), currentNum);
    *it = info;
    // The result of the push is not looked at: true means that the wish was found and changed.
    server.sendRoomPush(pool.roomId, QStringLiteral("WishPoolResult.WishPoolInfoBroadcast"),
                        poolPushFields(anchorId, pool));
    return true;
}
