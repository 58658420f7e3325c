/*
 * Handles the "RedPacketCmd" commands with which users in a live room send, look at and open red
 * envelopes, and ends an envelope once it is empty or its time is up. A send cuts the value into
 * shares, stores them and takes the price; each open claims the first free share; finishPacket
 * then closes the envelope, refunds what is left and tells the room. Handlers work on a
 * RedPacketRecord that find() copied out of the database, so a change counts only once an SQL
 * statement writes it. RedPacketState carries the database pointer, the test knobs and the timer
 * without a lock, which is why the public setters hop to the server thread before they touch it.
 */
#include "VDevRedPacketCommands.h"

#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevGiftSendRules.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomActionCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// The key under which redPacketState() looks the state up; a second key would give the handlers
// and the test knobs different states.
const char* const kRedPacketStateName = "redPacketState";
// The cause of the rest going back to the sender when an envelope ends.
const QString kPacketRefund = QStringLiteral("RedPacket.refund");
// Below "ImageResServer" ("/res/").
const char* const kRedPacketAwardPicture = "pc/image/redpacket_award.png";
// The diamonds' prize picture: the client has no table that shows them.
const char* const kRedPacketDiamondPicture = "pc/image/redpacket_diamond.png";

// One slice of an envelope, with its prize fixed when the envelope is sent, not when it is opened.
struct RedPacketShare
{
    // Counts towards the totals and the refund whatever the prize is, but is paid to the taker
    // only when the prize's giftType is 2.
    int value = 0;
    VDevRedPacketCommands::Prize prize;
    QString userId; // "" while nobody took it
    // 0 while the share is free, because a NULL column reads as 0.
    qint64 takenMs = 0;
};

// A snapshot of one envelope and its shares. It does not follow the database, so code that acts on
// it later must guard its UPDATE against rows that changed meanwhile.
struct RedPacketRecord
{
    QString id;
    QString roomId;
    QString senderId;
    QString anchorId;
    QString moral;
    // Set only together with a non-empty anchorId; otherwise there would be nobody to follow and
    // mayOpen would turn callers away.
    bool needFocus = false;
    // Taken from the sender's wallet (seeded envelopes are not).
    bool paid = false;
    // The sum of the share values, as cutShares loses nothing in the division.
    int value = 0;
    qint64 createdMs = 0;
    // The grab window counts from this moment, not from createdMs.
    qint64 openMs = 0;
    // Once set, the envelope no longer shows in waiting() and its free shares cannot be taken; the
    // row itself stays and can still be looked up.
    bool over = false;
    // Ordered by position, so that the index in this list is the share's position column.
    QList<RedPacketShare> shares;
};

// Room envelopes live in the database: "room_packets" one row per envelope,
// "room_packet_shares" one row per share with its taker (at most one share of
// an envelope per user). What stays in memory are the test knobs and the
// clock that ends envelopes.
class RedPacketState : public QObject
{
public:
    RedPacketState(VDevDatabase& database, QObject* parent)
        : QObject(parent)
        , clock(this)
    {
        // Opened here so that db is set and the tables exist before a handler can use the state.
        open(database);
    }
    // Borrowed from the server; this class never deletes it.
    VDevDatabase* db = nullptr;
    // Empty means that each kind uses the plan read from its own description.
    QList<VDevRedPacketCommands::Prize> prizePlan;
    int grabWindowMs = VDevRedPacketCommands::kGrabWindowMs;
    bool awardUrls = false;
    // Ends the envelopes whose time is up.
    QTimer clock;

    // Each statement has IF NOT EXISTS, so opening a database that already holds envelopes keeps
    // them. The unique index on packet and user lets many free shares stand side by side because
    // SQLite treats NULLs as distinct, while a second share for the same user is refused.
    void open(VDevDatabase& database)
    {
        db = &database;
        db->ensureSchema(
            { QStringLiteral("CREATE TABLE IF NOT EXISTS room_packets(id TEXT PRIMARY KEY, room TEXT NOT NULL, "
                             "sender TEXT NOT NULL, anchor TEXT, moral TEXT, need_focus INTEGER NOT NULL, "
                             "paid INTEGER NOT NULL, value INTEGER NOT NULL, created INTEGER NOT NULL, "
                             "opens INTEGER NOT NULL, over INTEGER NOT NULL DEFAULT 0)"),
              QStringLiteral("CREATE INDEX IF NOT EXISTS room_packets_waiting ON room_packets(room, over)"),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS room_packet_shares(packet TEXT NOT NULL REFERENCES room_packets(id), "
                  "position INTEGER NOT NULL, value INTEGER NOT NULL, gift_type INTEGER NOT NULL, "
                  "gift_id TEXT, gift_name TEXT, user TEXT, taken INTEGER, "
                  "PRIMARY KEY(packet, position))"),
              QStringLiteral(
                  "CREATE UNIQUE INDEX IF NOT EXISTS room_packet_shares_user ON room_packet_shares(packet, user)") });
    }

    // The envelope of that id with its shares; false when there is none (id
    // is a copy: the caller may pass packet's own).
    bool find(const QString id, RedPacketRecord& packet)
    {
        const QList<QVariantList> head = db->rows(
            QStringLiteral("SELECT room, sender, anchor, moral, need_focus, paid, value, created, opens, over "
                           "FROM room_packets WHERE id = ?"),
            { id });
        if (head.isEmpty())
            return false;
        const QVariantList& row = head.first();
        // Resets the whole record first, so that shares from an earlier use of the caller's
        // variable cannot mix with the ones appended below.
        packet = RedPacketRecord();
        packet.id = id;
        packet.roomId = row.at(0).toString();
        packet.senderId = row.at(1).toString();
        packet.anchorId = row.at(2).toString();
        packet.moral = row.at(3).toString();
        packet.needFocus = row.at(4).toBool();
        packet.paid = row.at(5).toBool();
        packet.value = row.at(6).toInt();
        packet.createdMs = row.at(7).toLongLong();
        packet.openMs = row.at(8).toLongLong();
        packet.over = row.at(9).toBool();
        // The ORDER BY is needed: openRedPacket turns a list index back into a position when it
        // claims a share.
        const QList<QVariantList> shares = db->rows(
            QStringLiteral("SELECT value, gift_type, gift_id, gift_name, user, taken FROM room_packet_shares "
                           "WHERE packet = ? ORDER BY position"),
            { id });
        for (const QVariantList& share : shares) {
            RedPacketShare taken;
            taken.value = share.at(0).toInt();
            taken.prize = { share.at(1).toInt(), share.at(2).toString(), share.at(3).toString() };
            // A NULL user becomes an empty string, which is the test for a free share throughout
            // this code.
            taken.userId = share.at(4).toString();
            taken.takenMs = share.at(5).toLongLong();
            packet.shares.append(taken);
        }
        return true;
    }

    // The room's waiting envelopes, oldest first.
    QStringList waiting(const QString& roomId)
    {
        QStringList ids;
        for (const QVariantList& row : db->rows(
                 QStringLiteral("SELECT id FROM room_packets WHERE room = ? AND over = 0 ORDER BY rowid"), { roomId }))
            ids.append(row.first().toString());
        return ids;
    }

    // Writes the envelope and its shares (inside the caller's transaction).
    bool insert(const RedPacketRecord& packet)
    {
        // The over column is left out and takes its default 0, so a new envelope is waiting at
        // once.
        if (!db->exec(
                QStringLiteral("INSERT INTO room_packets(id, room, sender, anchor, moral, need_focus, paid, value, "
                               "created, opens) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { packet.id, packet.roomId, packet.senderId, packet.anchorId, packet.moral, packet.needFocus ? 1 : 0,
                  packet.paid ? 1 : 0, packet.value, packet.createdMs, packet.openMs }))
            return false;
        for (int i = 0; i < packet.shares.size(); ++i) {
            const RedPacketShare& share = packet.shares.at(i);
            // The user column is left out on purpose: it must be NULL, not an empty string, for
            // the claim's "user IS NULL" to match. On a failure the caller has to return false
            // from its transaction, or an envelope with too few shares would remain.
            if (!db->exec(
                    QStringLiteral("INSERT INTO room_packet_shares(packet, position, value, gift_type, gift_id, "
                                   "gift_name) VALUES (?, ?, ?, ?, ?, ?)"),
                    { packet.id, i, share.value, share.prize.giftType, share.prize.giftId, share.prize.giftName }))
                return false;
        }
        return true;
    }
};

RedPacketState& redPacketState(VDevServer& server)
{
    return serverStore<RedPacketState>(server, QLatin1String(kRedPacketStateName));
}

// Read once per process, at the first use, so edits to the file show only after a restart. If it
// cannot be opened the table is an empty object: the configuration then lists no kinds or delays,
// and a send is refused as an unknown kind.
const QJsonObject& redPacketTable()
{
    static const QJsonObject table = [] {
        QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("redpackets.json")));
        if (!file.open(QIODevice::ReadOnly))
            qWarning() << "devserver: redpackets.json missing";
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return table;
}

// An empty object means that there is no such kind; callers test isEmpty() before they use it.
QJsonObject redPacketKind(const QString& id)
{
    for (const QJsonValue& kind : redPacketTable().value(QStringLiteral("kinds")).toArray())
        if (kind.toObject().value(QStringLiteral("id")).toString() == id)
            return kind.toObject();
    return {};
}

// The default of -1 keeps an entry without a "time" from passing as a delay of 0 seconds.
bool isOfferedDelay(int seconds)
{
    for (const QJsonValue& delay : redPacketTable().value(QStringLiteral("delays")).toArray())
        if (delay.toObject().value(QStringLiteral("time")).toInt(-1) == seconds)
            return true;
    return false;
}

// Falls back to the id, so that a sender or taker without an account still has a name in the
// messages.
QString nicknameOrId(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? user->nickname : userId;
}

// Senders and winners as others see them: the messages have no cloak flag.
QString shownNameOrId(VDevServer& server, const QString& userId)
{
    return VDevUserDataCommands::shownName(server, userId, nicknameOrId(server, userId));
}

// A path built from the id alone, with no check that a picture exists. It ignores the cloak; use
// shownHeadOf for senders and winners.
QString headOf(const QString& userId)
{
    return QStringLiteral("head/%1.png").arg(userId);
}

// No picture of a user who wears the cloak.
QString shownHeadOf(VDevServer& server, const QString& userId)
{
    return VDevUserDataCommands::isWarriorCloak(server, userId) ? QString() : headOf(userId);
}

// An empty room gives an empty anchor without asking the room commands.
QString anchorOfRoom(VDevServer& server, const QString& roomId)
{
    return roomId.isEmpty() ? QString() : VDevRoomActionCommands::anchorOf(server, roomId);
}

// The prizes a kind's shares hold, in turn: diamonds, then gifts and props
// as its description names them.
QList<VDevRedPacketCommands::Prize> kindPrizePlan(const QString& contentDesc)
{
    // Diamonds are in the plan whatever the description says, so the plan is never empty and
    // cutShares can divide by its size.
    QList<VDevRedPacketCommands::Prize> plan { { 2, QString(), QStringLiteral("蓝钻") } };
    if (contentDesc.contains(QStringLiteral("礼物")))
        plan.append({ 4, QStringLiteral("A172G01"), QStringLiteral("爱心礼物") });
    // Naming props adds four entries. With gifts as well the plan has 1 + 1 + 4 = 6 prizes, so
    // shares 0, 6 and 12 hold diamonds.
    if (contentDesc.contains(QStringLiteral("道具")))
        plan.append({ { 1, QStringLiteral("102"), QStringLiteral("炫彩跑车") },
                      { 5, QStringLiteral("5"), QStringLiteral("红包气泡") },
                      { 8, QStringLiteral("7"), QStringLiteral("红包勋章") },
                      { 9, QStringLiteral("3"), QStringLiteral("红包头像框") } });
    return plan;
}

// The kind's value cut into its shares, the first ones taking the remainder.
QList<RedPacketShare> cutShares(const QJsonObject& kind, const QList<VDevRedPacketCommands::Prize>& override)
{
    // At least one share: a kind without "num" puts its whole value into a single share, and the
    // divisions below never divide by zero.
    const int count = qMax(1, kind.value(QStringLiteral("num")).toInt());
    const int value = kind.value(QStringLiteral("value")).toInt();
    const QList<VDevRedPacketCommands::Prize> plan
        = override.isEmpty() ? kindPrizePlan(kind.value(QStringLiteral("contentDesc")).toString()) : override;
    QList<RedPacketShare> shares;
    for (int i = 0; i < count; ++i) {
        RedPacketShare share;
        // For a value of 100 and 7 shares, 100 / 7 is 14 with 2 left over: shares 0 and 1 get 15,
        // the other five get 14, and 30 + 70 is 100 again.
        share.value = value / count + (i < value % count ? 1 : 0);
        share.prize = plan.at(i % plan.size());
        shares.append(share);
    }
    return shares;
}

// Gives the envelope its id, greeting and shares and writes it (inside the
// caller's transaction); its id, or "" when it could not be written.
QString storePacket(RedPacketState& state, RedPacketRecord packet, const QJsonObject& kind)
{
    // With 7 envelopes stored the next one is "RP8". This holds because ended envelopes are marked
    // and not deleted; after a deletion the number could repeat and the primary key would refuse
    // the row. Counting inside the transaction also sees rows just added there, so seeding several
    // envelopes gives them consecutive ids.
    const int number = state.db->value(QStringLiteral("SELECT count(*) FROM room_packets"), {}, 0).toInt() + 1;
    packet.id = QStringLiteral("RP%1").arg(number);
    packet.moral = kind.value(QStringLiteral("moral")).toString();
    packet.value = kind.value(QStringLiteral("value")).toInt();
    packet.shares = cutShares(kind, state.prizePlan);
    return state.insert(packet) ? packet.id : QString();
}

// Describes the oldest waiting envelope and how many wait in all. With none waiting only "num" 0
// is sent, without an id or a time.
QVariantMap roomInfoFields(VDevServer& server, const QString& roomId)
{
    RedPacketState& state = redPacketState(server);
    const QStringList waiting = state.waiting(roomId);
    RedPacketRecord head;
    if (waiting.isEmpty() || !state.find(waiting.first(), head))
        return { { QStringLiteral("num"), 0 } };
    // Seconds until the opening, rounded up so that the count does not reach 0 early: 1500 ms left
    // gives 2. The value is not clamped, so 1500 ms after the opening it is -1 while the envelope
    // still waits.
    const qint64 leftMs = head.openMs - QDateTime::currentMSecsSinceEpoch();
    return { { QStringLiteral("num"), waiting.size() },
             { QStringLiteral("redPacketId"), head.id },
             { QStringLiteral("endTime"), int(std::ceil(leftMs / 1000.0)) } };
}

// To be called after the change is committed, since the fields are read afresh from the database.
void pushRoomInfo(VDevServer& server, const QString& roomId)
{
    server.sendRoomPush(roomId, QStringLiteral("RedPacketResult.RoomRedPacketInfo"), roomInfoFields(server, roomId));
}

// Sums up an ended envelope from the given snapshot: how much was taken, by whom and how fast. The
// totals run over every taken share, while the named list stops at kListedWinners.
QVariantMap noticeFields(VDevServer& server, const RedPacketRecord& packet)
{
    int taken = 0;
    int takenValue = 0;
    // Starts at the opening time, so an envelope that nobody touched reports 0 minutes.
    qint64 lastMs = packet.openMs;
    QVariantList winners;
    for (const RedPacketShare& share : packet.shares) {
        if (share.userId.isEmpty())
            continue;
        ++taken;
        takenValue += share.value;
        lastMs = qMax(lastMs, share.takenMs);
        if (winners.size() < VDevRedPacketCommands::kListedWinners)
            winners.append(
                QVariantMap { { QStringLiteral("userId"), share.userId },
                              { QStringLiteral("name"), shownNameOrId(server, share.userId) },
                              { QStringLiteral("headUrl"), shownHeadOf(server, share.userId) },
                              { QStringLiteral("value"), share.value },
                              { QStringLiteral("createTime"),
                                QDateTime::fromMSecsSinceEpoch(share.takenMs).toString(QStringLiteral("HH:mm:ss")) } });
    }
    // Type 1 says that all shares were taken, type 2 that the envelope ended with some left.
    // "time" is the span from the opening to the last grab in minutes, rounded up: 61 seconds give
    // 2. "userNum" counts the takers who did not fit into the list.
    const bool all = taken == packet.shares.size();
    return { { QStringLiteral("type"), all ? 1 : 2 },
             { QStringLiteral("totalNum"), packet.shares.size() },
             { QStringLiteral("totalValue"), packet.value },
             { QStringLiteral("num"), taken },
             { QStringLiteral("value"), takenValue },
             { QStringLiteral("time"), int(std::ceil(qMax<qint64>(0, lastMs - packet.openMs) / 60000.0)) },
             { QStringLiteral("userNum"), taken - winners.size() },
             { QStringLiteral("sender"), shownNameOrId(server, packet.senderId) },
             { QStringLiteral("headUrl"), shownHeadOf(server, packet.senderId) },
             { QStringLiteral("moral"), packet.moral },
             { QStringLiteral("userList"), winners } };
}

// The envelope leaves its room's queue: the notice, the refund, the new state.
void finishPacket(VDevServer& server, const QString& id)
{
    RedPacketState& state = redPacketState(server);
    RedPacketRecord packet;
    if (!state.find(id, packet) || packet.over)
        return;
    // What nobody took, gifts and props included at their share value. For shares of 34, 33 and 33
    // with only the first taken, 66 goes back.
    int rest = 0;
    for (const RedPacketShare& share : packet.shares)
        rest += share.userId.isEmpty() ? share.value : 0;
    // The end and the refund, together or not at all.
    const bool ended = state.db->transaction([&] {
        // The condition "over = 0" together with the row count decides who ends the envelope. The
        // count must be read right after this UPDATE, before the wallet runs statements of its
        // own. With nothing left, or for an unpaid envelope, the wallet is not touched.
        return state.db->exec(QStringLiteral("UPDATE room_packets SET over = 1 WHERE id = ? AND over = 0"), { id })
            && state.db->changedRows() == 1
            && (rest == 0 || !packet.paid
                || VDevWallet::credit(server, packet.senderId, 0, rest, { kPacketRefund, packet.id }));
    });
    // Neither the notice nor the new state goes out unless the end is stored; an envelope that is
    // past its window stays due and is tried again at the next tick.
    if (!ended)
        return;
    server.sendRoomPush(packet.roomId, QStringLiteral("RedPacketResult.RedPacketNotice"), noticeFields(server, packet));
    // Sent after the notice; the ended envelope is gone from the queue by now, so this announces
    // the next one or "num" 0.
    pushRoomInfo(server, packet.roomId);
}

void redPacketClockTick(VDevServer& server)
{
    RedPacketState& state = redPacketState(server);
    // An envelope is due when its opening plus the window has passed: opened at 10000 with a
    // window of 60000, it ends at the first tick from 70000 on. The ids are collected before the
    // first one is finished, as finishing changes the rows this query selects.
    const QList<QVariantList> due
        = state.db->rows(QStringLiteral("SELECT id FROM room_packets WHERE over = 0 AND opens + ? <= ? ORDER BY rowid"),
                         { state.grabWindowMs, QDateTime::currentMSecsSinceEpoch() });
    for (const QVariantList& row : due)
        finishPacket(server, row.first().toString());
}

// Passes the kinds and delays on as the table has them. The anchor's fields are added only when
// the caller's room has an anchor with an account; sendRedPacket later compares the anchorId with
// the one the client returns.
VDevReply redPacketConfig(VDevServer& server, const VDevRequest& request)
{
    const VDevReply forced = VDevGiftSendRules::forcedAnswer(server, request);
    // Code 1 means that no answer is forced and the command goes on; other codes are returned as
    // they are, before anything is read or changed.
    if (forced.code != 1)
        return forced;
    QVariantList kinds;
    for (const QJsonValue& kind : redPacketTable().value(QStringLiteral("kinds")).toArray())
        kinds.append(kind.toObject().toVariantMap());
    QVariantList delays;
    for (const QJsonValue& delay : redPacketTable().value(QStringLiteral("delays")).toArray())
        delays.append(delay.toObject().toVariantMap());
    QVariantMap fields { { QStringLiteral("list"), kinds }, { QStringLiteral("timeList"), delays } };
    const QString anchorId = anchorOfRoom(server, server.accounts().roomOfUser(request.userId));
    if (const VDevAccounts::User* anchor = server.accounts().findAccount(anchorId)) {
        fields.insert(QStringLiteral("anchor"), anchor->nickname);
        fields.insert(QStringLiteral("anchorId"), anchorId);
    }
    return replyOf(request, fields);
}

// Everything that can be refused without the wallet is checked first; the balance is tested only
// by the payment itself, inside the transaction that stores the envelope.
VDevReply sendRedPacket(VDevServer& server, const VDevRequest& request)
{
    const VDevReply forced = VDevGiftSendRules::forcedAnswer(server, request);
    if (forced.code != 1)
        return forced;
    const QString roomId = request.userId.isEmpty() ? QString() : server.accounts().roomOfUser(request.userId);
    if (roomId.isEmpty())
        return refusalOf(VDevRedPacketCommands::kNotInRoom, QStringLiteral("请先进入直播间"));
    const QJsonObject kind = redPacketKind(requestText(request, "id"));
    if (kind.isEmpty())
        return refusalOf(VDevRedPacketCommands::kUnknownKind, QStringLiteral("该红包已下架"));
    const int after = requestInt(request, "after");
    if (!isOfferedDelay(after))
        return refusalOf(VDevRedPacketCommands::kBadDelay, QStringLiteral("请选择抢红包时间"));
    const QString anchorId = anchorOfRoom(server, roomId);
    // The anchor may have changed since the client asked for the configuration, and the follow
    // condition would then point at somebody else. In a room without an anchor the request has to
    // carry an empty anchorId.
    if (requestText(request, "anchorId") != anchorId)
        return refusalOf(VDevRedPacketCommands::kWrongAnchor, QStringLiteral("主播信息已变化，请重新打开"));
    RedPacketRecord packet;
    packet.roomId = roomId;
    packet.senderId = request.userId;
    packet.anchorId = anchorId;
    packet.paid = true;
    // The wish for followers is dropped when the room has no anchor.
    packet.needFocus
        = request.message && request.message->boolValue(QStringLiteral("needFocus")) && !anchorId.isEmpty();
    packet.createdMs = QDateTime::currentMSecsSinceEpoch();
    // Widened before the multiplication, so that a long delay cannot overflow an int.
    packet.openMs = packet.createdMs + qint64(after) * 1000;
    // The envelope and its price, together or not at all.
    RedPacketState& state = redPacketState(server);
    // Starts as Failed so that an envelope which could not be stored is answered as a failure of
    // the store and not as a low balance.
    VDevWallet::Outcome paid = VDevWallet::Outcome::Failed;
    const bool sent = state.db->transaction([&] {
        // Stored before the payment because the wallet entry names the envelope's id. A payment
        // that is not Done returns false, which takes the envelope back as well.
        const QString id = storePacket(state, packet, kind);
        if (id.isEmpty())
            return false;
        paid = VDevWallet::apply(server, request.userId, 0, -kind.value(QStringLiteral("value")).toDouble(),
                                 { request.command, id });
        return paid == VDevWallet::Outcome::Done;
    });
    // If the payment was Done and the transaction still failed, nothing was kept, so Done must not
    // reach the answer and is turned into Failed.
    if (!sent)
        return VDevWallet::answerOf(paid == VDevWallet::Outcome::Done ? VDevWallet::Outcome::Failed : paid,
                                    refusalOf(VDevRedPacketCommands::kLowBalance, QStringLiteral("钻石不足")));
    pushRoomInfo(server, roomId);
    return replyOf(request, {});
}

VDevReply roomRedPacketInfo(VDevServer& server, const VDevRequest& request)
{
    const VDevReply forced = VDevGiftSendRules::forcedAnswer(server, request);
    if (forced.code != 1)
        return forced;
    return replyOf(request, roomInfoFields(server, requestText(request, "roomId")));
}

// May the caller take a share: the follow the envelope asks for, if any.
bool mayOpen(VDevServer& server, const RedPacketRecord& packet, const QString& userId)
{
    return !packet.needFocus || userId == packet.anchorId || server.accounts().isFollowing(userId, packet.anchorId);
}

// Answers for ended envelopes too, and from outside the room, since find() looks at the id alone.
// "canOpen" is sent only when it is false, and it reflects the follow condition only, not the time
// or the shares left.
VDevReply redPacketDetail(VDevServer& server, const VDevRequest& request)
{
    const VDevReply forced = VDevGiftSendRules::forcedAnswer(server, request);
    if (forced.code != 1)
        return forced;
    RedPacketRecord packet;
    if (!redPacketState(server).find(requestText(request, "redPacketId"), packet))
        return refusalOf(VDevRedPacketCommands::kUnknownPacket, QStringLiteral("红包不存在"));
    const RedPacketRecord* found = &packet;
    QVariantMap fields { { QStringLiteral("id"), found->id },
                         { QStringLiteral("sender"), shownNameOrId(server, found->senderId) },
                         { QStringLiteral("headUrl"), shownHeadOf(server, found->senderId) },
                         { QStringLiteral("moral"), found->moral } };
    if (!found->anchorId.isEmpty()) {
        fields.insert(QStringLiteral("anchorId"), found->anchorId);
        fields.insert(QStringLiteral("anchor"), nicknameOrId(server, found->anchorId));
        fields.insert(QStringLiteral("anchorHeadUrl"), headOf(found->anchorId));
    }
    if (!mayOpen(server, *found, request.userId))
        fields.insert(QStringLiteral("canOpen"), false);
    return replyOf(request, fields);
}

// Expects a share that has been taken from this envelope; the answer always reports success.
QVariantMap prizeFields(VDevServer& server, const RedPacketRecord& packet, const RedPacketShare& share)
{
    const QString sender = shownNameOrId(server, packet.senderId);
    // The two-argument arg() fills both places in one pass, so a nickname that contains "%2" is
    // not replaced by the prize's name.
    QVariantMap fields { { QStringLiteral("succeed"), true },
                         { QStringLiteral("sender"), sender },
                         { QStringLiteral("headUrl"), shownHeadOf(server, packet.senderId) },
                         { QStringLiteral("senderId"), packet.senderId },
                         { QStringLiteral("giftName"), share.prize.giftName },
                         { QStringLiteral("giftId"), share.prize.giftId },
                         { QStringLiteral("giftType"), share.prize.giftType },
                         { QStringLiteral("value"), share.value },
                         { QStringLiteral("text"),
                           QStringLiteral("感谢%1的红包，抢到了%2！").arg(sender, share.prize.giftName) } };
    // The award mode shows the envelope picture for each prize. Without it only diamonds get a
    // picture, and for other prizes the field is absent.
    if (redPacketState(server).awardUrls)
        fields.insert(QStringLiteral("awardUrl"), QLatin1String(kRedPacketAwardPicture));
    else if (share.prize.giftType == 2)
        fields.insert(QStringLiteral("awardUrl"), QLatin1String(kRedPacketDiamondPicture));
    return fields;
}

// The order of the checks decides the answer. A user who already has a share hears so even after
// the end; an emptied envelope answers "succeed" false whether or not it is over; only one that
// ended with shares left is refused as expired. The follow condition comes last, so nobody is
// asked to follow for nothing.
VDevReply openRedPacket(VDevServer& server, const VDevRequest& request)
{
    const VDevReply forced = VDevGiftSendRules::forcedAnswer(server, request);
    if (forced.code != 1)
        return forced;
    RedPacketState& state = redPacketState(server);
    RedPacketRecord packet;
    if (!state.find(requestText(request, "redPacketId"), packet))
        return refusalOf(VDevRedPacketCommands::kUnknownPacket, QStringLiteral("红包不存在"));
    // The empty user must be turned away before the loop below, where it would equal the userId of
    // a free share and be told that it had grabbed already.
    if (request.userId.isEmpty() || server.accounts().roomOfUser(request.userId) != packet.roomId)
        return refusalOf(VDevRedPacketCommands::kOtherRoom, QStringLiteral("请在发红包的直播间内领取"));
    for (const RedPacketShare& share : packet.shares)
        if (share.userId == request.userId)
            return refusalOf(VDevRedPacketCommands::kAlreadyGrabbed, QStringLiteral("你已经抢过这个红包了"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now < packet.openMs)
        return refusalOf(VDevRedPacketCommands::kNotOpenYet, QStringLiteral("红包还未开抢"));
    // The lowest free position wins, so the prizes go out in the plan's order. The iterator is
    // written through after the transaction, so the list must not be resized in between.
    auto free = std::find_if(packet.shares.begin(), packet.shares.end(),
                             [](const RedPacketShare& share) { return share.userId.isEmpty(); });
    if (free == packet.shares.end())
        return replyOf(request, { { QStringLiteral("succeed"), false } });
    if (packet.over)
        return refusalOf(VDevRedPacketCommands::kPacketOver, QStringLiteral("红包已过期"));
    if (!mayOpen(server, packet, request.userId))
        return refusalOf(VDevRedPacketCommands::kFollowFirst, QStringLiteral("关注主播后才能领取"));
    // Equals the stored position, because insert() numbers the shares from 0 and find() returns
    // them in that order.
    const int position = int(free - packet.shares.begin());
    // The share and its diamonds, together or not at all.
    bool gone = false; // taken meanwhile: no failure of the store
    const bool taken = state.db->transaction([&] {
        // "user IS NULL" makes the claim conditional: a share taken since find() changes no row
        // instead of replacing its taker. A statement that fails, for example at the unique index,
        // leaves gone false and is answered as not stored.
        if (!state.db->exec(QStringLiteral("UPDATE room_packet_shares SET user = ?, taken = ? "
                                           "WHERE packet = ? AND position = ? AND user IS NULL"),
                            { request.userId, now, packet.id, position }))
            return false;
        // Read before the credit, whose own statements would change the count.
        gone = state.db->changedRows() != 1;
        // Only prizes of giftType 2 are paid into the wallet; for the others recording the taker
        // is enough. If the credit fails, the claim is undone and the share is free again.
        return !gone
            && (free->prize.giftType != 2
                || VDevWallet::credit(server, request.userId, 0, free->value, { request.command, packet.id }));
    });
    if (!taken)
        return gone ? replyOf(request, { { QStringLiteral("succeed"), false } }) : VDevWallet::notStored();
    // Brings the snapshot in line with the database, so that the prize and the test for the last
    // share see this grab.
    free->userId = request.userId;
    free->takenMs = now;
    const QVariantMap fields = prizeFields(server, packet, *free);
    const bool last = std::none_of(packet.shares.cbegin(), packet.shares.cend(),
                                   [](const RedPacketShare& share) { return share.userId.isEmpty(); });
    const VDevReply reply = replyOf(request, fields);
    if (last) {
        // The id is copied because packet is gone when the timer fires. Should the clock end the
        // envelope first, finishPacket finds it over and does nothing.
        const QString id = packet.id;
        // The notice follows the grab's own answer.
        QTimer::singleShot(0, server.serverThread().context(), [&server, id] { finishPacket(server, id); });
    }
    return reply;
}

VDevHttpReply pngReply(const QImage& image)
{
    VDevHttpReply reply;
    reply.body = VDevPictures::pngBytes(image);
    reply.contentType = "image/png";
    return reply;
}

// The prize picture of the award mode: a red envelope with a gold coin.
VDevHttpReply redPacketAwardPicture(const VDevHttpRequest&)
{
    // A transparent canvas on which the envelope spans x 24 to 96 and y 10 to 110.
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE8, 0x2C, 0x2C));
    painter.drawRoundedRect(QRectF(24, 10, 72, 100), 10, 10);
    // The flap follows the body's upper corners, rounded by the same 10 pixels, and its lower edge
    // curves down to y 46 in the middle. It is drawn after the body and before the coin that
    // covers its tip.
    QPainterPath flap;
    flap.moveTo(24, 30);
    flap.quadTo(60, 62, 96, 30);
    flap.lineTo(96, 20);
    flap.quadTo(96, 10, 86, 10);
    flap.lineTo(34, 10);
    flap.quadTo(24, 10, 24, 20);
    flap.closeSubpath();
    painter.setBrush(QColor(0xC8, 0x1E, 0x22));
    painter.drawPath(flap);
    painter.setBrush(QColor(0xFF, 0xD2, 0x5A));
    painter.drawEllipse(QPointF(60, 52), 15, 15);
    painter.setPen(QPen(QColor(0xC8, 0x8A, 0x1E), 3));
    painter.drawLine(QPointF(60, 44), QPointF(60, 60));
    // The painter has to let go of the image before it is encoded.
    painter.end();
    return pngReply(image);
}

// Lets the callers write points as nested braces.
QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// The diamonds' prize: a cut blue diamond with its facets.
VDevHttpReply redPacketDiamondPicture(const VDevHttpRequest&)
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1F, 0x5F, 0xC8), 2));
    painter.setBrush(QColor(0x4F, 0xA8, 0xFF));
    // The outline clockwise from the left corner; the facet lines below reuse its corners, so a
    // changed point must be changed there too.
    const QPolygonF stone = polygon({ { 24, 44 }, { 40, 24 }, { 80, 24 }, { 96, 44 }, { 60, 100 } });
    painter.drawPolygon(stone);
    painter.setPen(QPen(QColor(0xD8, 0xEE, 0xFF), 2));
    painter.drawLine(QPointF(24, 44), QPointF(96, 44));
    painter.drawPolyline(polygon({ { 40, 24 }, { 50, 44 }, { 60, 24 }, { 70, 44 }, { 80, 24 } }));
    painter.drawPolyline(polygon({ { 50, 44 }, { 60, 100 }, { 70, 44 } }));
    painter.setPen(Qt::NoPen);
    // Partly transparent white, so the blue of the stone shows through the highlight.
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawPolygon(polygon({ { 40, 24 }, { 50, 44 }, { 24, 44 } }));
    painter.end();
    return pngReply(image);
}

} // namespace

// Builds the table of commands and pictures and also starts the clock that ends envelopes. Each
// call connects the clock once more, so it is meant to be called once per server.
VDevModuleRows VDevRedPacketCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers keep this pointer, so the server must outlive the returned rows and the clock.
    VDevServer* s = &server;
    rows.command(QStringLiteral("RedPacketCmd.getRedPacketConfig"),
                 [s](const VDevRequest& r) { return redPacketConfig(*s, r); });
    rows.command(QStringLiteral("RedPacketCmd.sendRedPacket"),
                 [s](const VDevRequest& r) { return sendRedPacket(*s, r); });
    rows.command(QStringLiteral("RedPacketCmd.getRoomRedPacketInfo"),
                 [s](const VDevRequest& r) { return roomRedPacketInfo(*s, r); });
    rows.command(QStringLiteral("RedPacketCmd.getRedPacketDetail"),
                 [s](const VDevRequest& r) { return redPacketDetail(*s, r); });
    rows.command(QStringLiteral("RedPacketCmd.openRedPacket"),
                 [s](const VDevRequest& r) { return openRedPacket(*s, r); });
    rows.http(QStringLiteral("GET"), QStringLiteral("/res/") + QLatin1String(kRedPacketAwardPicture),
              &redPacketAwardPicture);
    rows.http(QStringLiteral("GET"), QStringLiteral("/res/") + QLatin1String(kRedPacketDiamondPicture),
              &redPacketDiamondPicture);
    RedPacketState& state = redPacketState(server);
    state.clock.setInterval(kClockMs);
    // With the state as the receiver, the connection ends when the state is destroyed.
    QObject::connect(&state.clock, &QTimer::timeout, &state, [s] { redPacketClockTick(*s); });
    state.clock.start();
    return rows;
}

// Also applies to envelopes that already wait, as the clock reads the window at each tick.
void VDevRedPacketCommands::setGrabWindowMs(VDevServer& server, int ms)
{
    // Off the server thread the call repeats itself there and then passes this test. The lambda
    // captures by reference, so run() must not return before it is done.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setGrabWindowMs(server, ms); });
    redPacketState(server).grabWindowMs = ms;
}

// Changes only envelopes stored afterwards, because the prizes are saved with the shares. An empty
// plan brings back the kinds' own.
void VDevRedPacketCommands::setPrizePlan(VDevServer& server, const QList<Prize>& plan)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setPrizePlan(server, plan); });
    redPacketState(server).prizePlan = plan;
}

void VDevRedPacketCommands::setAwardUrls(VDevServer& server, bool on)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setAwardUrls(server, on); });
    redPacketState(server).awardUrls = on;
}

// Replaces the room's waiting envelopes by count new ones and returns their ids, oldest first. An
// unknown kind only clears the room and gives an empty list; a failed write leaves the room as it
// was and gives an empty list too. No message is pushed to the room.
QStringList VDevRedPacketCommands::seedRoom(VDevServer& server, const QString& roomId, int count, int endTime,
                                            const QString& senderId, const QString& kindId, bool needFocus)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run(
            [&] { return seedRoom(server, roomId, count, endTime, senderId, kindId, needFocus); });
    RedPacketState& state = redPacketState(server);
    const QJsonObject kind = redPacketKind(kindId);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QStringList ids;
    const bool seeded = state.db->transaction([&] {
        // The old envelopes are only marked, with neither a notice nor a refund, unlike in
        // finishPacket.
        if (!state.db->exec(QStringLiteral("UPDATE room_packets SET over = 1 WHERE room = ? AND over = 0"), { roomId }))
            return false;
        for (int i = 0; i < count && !kind.isEmpty(); ++i) {
            RedPacketRecord packet;
            packet.roomId = roomId;
            packet.senderId = senderId;
            packet.anchorId = anchorOfRoom(server, roomId);
            packet.needFocus = needFocus && !packet.anchorId.isEmpty();
            // One millisecond apart, so that the creation times keep the order of the ids.
            packet.createdMs = now + i;
            // The openings are a minute apart: an endTime of 10 with three envelopes opens them
            // after 10, 70 and 130 seconds. A negative endTime gives a first envelope that is open
            // already.
            packet.openMs = now + qint64(endTime) * 1000 + qint64(i) * 60000;
            // paid stays false, so finishPacket refunds nothing for these to a sender who never
            // paid.
            ids.append(storePacket(state, packet, kind));
            if (ids.last().isEmpty())
                return false;
        }
        return true;
    });
    return seeded ? ids : QStringList();
}

// Ends the envelope at once, without regard to its opening time or window, with the same notice
// and refund as a regular end.
void VDevRedPacketCommands::finish(VDevServer& server, const QString& redPacketId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { finish(server, redPacketId); });
    finishPacket(server, redPacketId);
}

QStringList VDevRedPacketCommands::animationNames()
{
    return { QStringLiteral("app_icon_hbdd01"), QStringLiteral("hb_cj") };
}

bool VDevRedPacketCommands::isEnvelopeAnimation(const QString& name)
{
    return animationNames().contains(name);
}

// A red envelope that bobs and sways under a pulsing glow; the second skin's
// envelope wears gold stripes and a tiger-eyed seal.
QImage VDevRedPacketCommands::envelopeFrame(const QString& name, int i)
{
    const bool striped = name == QLatin1String("hb_cj");
    const qreal phase = 2 * M_PI * i / kAnimationFrames;
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(64, 64), 60);
    // The glow's opacity swings between 50 and 170, which stays inside the 0 to 255 that a colour
    // accepts.
    glow.setColorAt(0, QColor(255, 210, 90, int(110 + 60 * std::sin(phase))));
    glow.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(64, 64), 60, 60);
    // The glow is already drawn and stays in place. From here on the origin is the envelope's
    // centre, so the rotation turns it about itself; rotating first would swing the centre around
    // the image's corner.
    painter.translate(64, 66 + 5 * std::sin(phase));
    // A quarter turn ahead of the bobbing: at phase 0 the envelope is at mid height and tilted by
    // 6 degrees, a quarter of the loop later it is upright and 5 pixels lower.
    painter.rotate(6 * std::sin(phase + M_PI / 2));
    painter.setBrush(QColor(0xE8, 0x2C, 0x2C));
    painter.drawRoundedRect(QRectF(-30, -40, 60, 80), 8, 8);
    QPainterPath flap;
    flap.moveTo(-30, -22);
    flap.quadTo(0, 6, 30, -22);
    flap.lineTo(30, -32);
    flap.quadTo(30, -40, 22, -40);
    flap.lineTo(-22, -40);
    flap.quadTo(-30, -40, -30, -32);
    flap.closeSubpath();
    painter.setBrush(QColor(0xC8, 0x1E, 0x22));
    painter.drawPath(flap);
    const QColor gold(0xFF, 0xD2, 0x5A);
    if (striped) {
        painter.setPen(QPen(gold, 3.5, Qt::SolidLine, Qt::RoundCap));
        // Three pairs of stripes, starting at y 4, 14 and 24 on the side edges and running 12
        // pixels inwards and 4 down, mirrored left and right.
        for (int k = -1; k <= 1; ++k) {
            painter.drawLine(QPointF(-30, 14 + 10 * k), QPointF(-18, 18 + 10 * k));
            painter.drawLine(QPointF(30, 14 + 10 * k), QPointF(18, 18 + 10 * k));
        }
        // Without this the seal and its eyes would get a thick gold outline.
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(gold);
    painter.drawEllipse(QPointF(0, -6), 11, 11);
    painter.setBrush(QColor(0xC8, 0x8A, 0x1E));
    if (striped) {
        painter.drawEllipse(QPointF(-4, -8), 2.2, 2.2);
        painter.drawEllipse(QPointF(4, -8), 2.2, 2.2);
    } else {
        painter.drawRect(QRectF(-1.5, -12, 3, 12));
    }
    return image;
}
