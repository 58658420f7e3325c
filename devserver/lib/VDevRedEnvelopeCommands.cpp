/*
 * Carries red envelopes from the send to the last grab, with the database as the record of both. A
 * send is checked, cut into shares, stored together with its payment and then announced to the
 * group; an open hands out the next share in order together with its credit. Each of the two runs
 * in one transaction, so shares and wallets cannot drift apart. What a user sees is worked out at
 * each request from the stored shares and the clock, so nothing has to run when an envelope
 * expires. Handlers work on copies, which have to be read again after a change.
 */
#include "VDevRedEnvelopeCommands.h"

#include "VDevAccounts.h"
#include "VDevBroGroupCommands.h"
#include "VDevDatabase.h"
#include "VDevImServer.h"
#include "VDevRechargeCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVector>

#include <iterator>

namespace {

const char kEnvelopeTag[] = "devserver red envelopes:";
// Blue diamonds of the shares per 晶豆 of the total: the exchange's rate.
constexpr int kEnvelopeRate = int(VDevRechargeCommands::kDiamondsPerUnit);

// One kind of envelope. answerTypeList() shows its level limit and checkSend() enforces the same
// one, so a change here reaches both.
struct EnvelopeKind
{
    int type;
    int levelLimit;
    // A path only; the server's own address is put in front when it is answered.
    const char* background;
};

// A group of level 4, for example, has kinds 1 and 2 unlocked and kind 3 still locked.
const EnvelopeKind kEnvelopeKinds[] = {
    { 1, 1, "/res/app/images/bro/envelope_member.png" },
    { 2, 3, "/res/app/images/bro/envelope_show.png" },
    { 3, 5, "/res/app/images/bro/envelope_world.png" },
};

const QStringList& envelopeMorals()
{
    static const QStringList morals = { QStringLiteral("兄弟同心，红包拿来"), QStringLiteral("手快有，手慢无"),
                                        QStringLiteral("恭喜发财，大吉大利"), QStringLiteral("祝大家今日欧气up+") };
    return morals;
}

// The gifts of gift shares: name and cover below the image server.
const char* const kShareGifts[][2] = {
    { "棒棒糖", "app/images/gift/G01.png" },
    { "玫瑰", "app/images/gift/G02.png" },
    { "啤酒", "app/images/gift/G03.png" },
};

using Grab = VDevRedEnvelopeCommands::Grab;

// An envelope with its shares (diamonds each, by the gift flags) and grabs,
// as the database holds it.
struct StoredEnvelope
{
    VDevRedEnvelopeCommands::Envelope envelope;
    // Diamonds by position, taken shares included.
    QVector<int> shares;
    // As long as shares, with the same indexes.
    QVector<bool> giftShares;
    // Shares are handed out by position, so grab i belongs to share i and the size is the position
    // of the next free share.
    QList<Grab> grabs;
};

// Envelopes and their shares live in the database: "envelopes" one row per
// envelope, "envelope_shares" one row per share, its taker once grabbed (at
// most one share of an envelope per user). Only the clock and the turn of
// the greetings stay in memory.
class EnvelopeStore : public QObject
{
public:
    using QObject::QObject;

    // Null until envelopeStateOf() opens the store.
    VDevDatabase* db = nullptr;
    // Counts on without a reset and is brought into range where it is used.
    int nextMoral = 0;
    // Milliseconds since the epoch; empty means the system's time.
    std::function<qint64()> clock;

    void open(VDevDatabase& database)
    {
        db = &database;
        // Safe to repeat, since existing tables and indexes are kept. A unique index treats NULL
        // users as different from each other, so an envelope can have many free shares while a
        // second share for the same user fails.
        db->ensureSchema(
            { QStringLiteral("CREATE TABLE IF NOT EXISTS envelopes(id TEXT PRIMARY KEY, group_id TEXT NOT NULL, "
                             "sender TEXT NOT NULL, moral TEXT, type INTEGER NOT NULL, "
                             "total INTEGER NOT NULL, count INTEGER NOT NULL, created INTEGER NOT NULL)"),
              QStringLiteral("CREATE INDEX IF NOT EXISTS envelopes_sender ON envelopes(sender)"),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS envelope_shares(envelope TEXT NOT NULL REFERENCES envelopes(id), "
                  "position INTEGER NOT NULL, amount INTEGER NOT NULL, gift INTEGER NOT NULL, "
                  "user TEXT, taken INTEGER, PRIMARY KEY(envelope, position))"),
              QStringLiteral(
                  "CREATE UNIQUE INDEX IF NOT EXISTS envelope_shares_user ON envelope_shares(envelope, user)") });
    }

    qint64 now() const { return clock ? clock() : QDateTime::currentMSecsSinceEpoch(); }

    // The envelope with its shares; false when there is none of that id (a
    // copy: the caller may pass stored's own).
    bool find(const QString id, StoredEnvelope& stored)
    {
        const QList<QVariantList> head = db->rows(
            QStringLiteral("SELECT group_id, sender, moral, type, total, count, created FROM envelopes WHERE id = ?"),
            { id });
        if (head.isEmpty())
            return false;
        const QVariantList& row = head.first();
        // Starts from a blank envelope: the shares below are appended, so one that was filled
        // before would otherwise hold them twice.
        stored = StoredEnvelope();
        // Filled by place, so the order has to fit both the columns selected above and the fields
        // of Envelope.
        stored.envelope = { id,
                            row.at(0).toString(),
                            row.at(1).toString(),
                            row.at(2).toString(),
                            row.at(3).toInt(),
                            row.at(4).toInt(),
                            row.at(5).toInt(),
                            row.at(6).toLongLong() };
        // The order by position is what lets the rest of the code use indexes as positions.
        const QList<QVariantList> shares = db->rows(
            QStringLiteral(
                "SELECT amount, gift, user, taken FROM envelope_shares WHERE envelope = ? ORDER BY position"),
            { id });
        for (const QVariantList& share : shares) {
            stored.shares.append(share.at(0).toInt());
            stored.giftShares.append(share.at(1).toBool());
            // Shares go in their order: the taken ones are the first.
            if (!share.at(2).isNull())
                stored.grabs.append(
                    { share.at(2).toString(), share.at(0).toInt(), share.at(1).toBool(), share.at(3).toLongLong() });
        }
        return true;
    }

    int sentCount() { return db->value(QStringLiteral("SELECT count(*) FROM envelopes"), {}, 0).toInt(); }

    // Writes the envelope and its shares (inside the caller's transaction).
    bool insert(const StoredEnvelope& stored)
    {
        // Returns false at the first failed write and undoes nothing itself; the caller's
        // transaction has to do that.
        const VDevRedEnvelopeCommands::Envelope& e = stored.envelope;
        if (!db->exec(QStringLiteral("INSERT INTO envelopes(id, group_id, sender, moral, type, total, count, created) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      { e.id, e.groupId, e.senderId, e.moral, e.type, e.total, e.count, e.createdMs }))
            return false;
        // user and taken are not named, so they stay NULL, which marks the share as free.
        for (int i = 0; i < stored.shares.size(); ++i) {
            if (!db->exec(
                    QStringLiteral("INSERT INTO envelope_shares(envelope, position, amount, gift) VALUES (?, ?, ?, ?)"),
                    { e.id, i, stored.shares.at(i), stored.giftShares.at(i) ? 1 : 0 }))
                return false;
        }
        return true;
    }

    // Gives the free share at position to the user (inside the caller's
    // transaction); false when it is taken or the user holds one already.
    bool take(const QString& id, int position, const QString& userId, qint64 nowMs)
    {
        // An update that matches no row still succeeds, so the changed rows are counted as well. A
        // share already taken gives 0 rows, and a user who holds another share makes the statement
        // itself fail on the unique index.
        return db->exec(QStringLiteral("UPDATE envelope_shares SET user = ?, taken = ? "
                                       "WHERE envelope = ? AND position = ? AND user IS NULL"),
                        { userId, nowMs, id, position })
            && db->changedRows() == 1;
    }
};

EnvelopeStore& envelopeStateOf(VDevServer& server)
{
    EnvelopeStore& store = serverState<EnvelopeStore>(server, QStringLiteral("VDevRedEnvelopeState"));
    // The database is attached and its tables made at the first use for a server; later calls find
    // db set.
    if (!store.db)
        store.open(server.database());
    return store;
}

// diamonds cut into count shares of at least 1 each; uneven but fixed by the seed.
QVector<int> cutShares(int diamonds, int count, int seed)
{
    // Each share starts with its guaranteed 1 and only the rest is drawn for. Needs a count of at
    // least 1 and no fewer diamonds than shares.
    QVector<int> shares(count, 1);
    int left = diamonds - count;
    // Unsigned, so overflow wraps in a defined way and a seed gives the same cut each time.
    quint32 draw = quint32(seed) * 2654435761u + 12345u;
    for (int i = 0; i < count - 1 && left > 0; ++i) {
        // The draw below drops the lowest 8 bits, which repeat quickly in a generator of this
        // form.
        draw = draw * 1103515245u + 12345u;
        // Up to twice an even part of what is left.
        const int even = left / (count - i);
        // With 100 diamonds in 4 shares 96 are left, an even part is 24, and the first share draws
        // 0 to 48 on top of its 1. When less than one diamond per open share is left, even is 0
        // and nothing is drawn.
        const int part = even > 0 ? int((draw >> 8) % quint32(2 * even + 1)) : 0;
        shares[i] += qMin(part, left);
        left -= qMin(part, left);
    }
    // The last share takes what nobody drew, which makes the shares add up to diamonds exactly.
    shares[count - 1] += left;
    return shares;
}

int groupLevel(VDevServer& server, const QString& groupId)
{
    // A summary without a level reads as 0, which is below the limit of every kind.
    return VDevBroGroupCommands::groupSummary(server, groupId).value(QStringLiteral("level")).toInt();
}

int maxShares(VDevServer& server, const QString& groupId, int type)
{
    // Kind 3 is not bound to the group, so it has a fixed limit; for the others the limit is one
    // share per member.
    return type == 3 ? VDevRedEnvelopeCommands::kWorldShares
                     : VDevBroGroupCommands::membersByExp(server, groupId).size();
}

// Null for an unknown type. The pointer leads into the static table and stays valid.
const EnvelopeKind* kindOf(int type)
{
    for (const EnvelopeKind& kind : kEnvelopeKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

VDevReply answerTypeList(VDevServer& server, const VDevRequest& request)
{
    const QString groupId = VDevBroGroupCommands::groupOfUser(server, request.userId);
    if (request.userId.isEmpty() || groupId.isEmpty())
        return refusalOf(VDevRedEnvelopeCommands::kNotMember, QStringLiteral("你不是兄弟团成员"));
    const int level = groupLevel(server, groupId);
    QVariantList info;
    for (const EnvelopeKind& kind : kEnvelopeKinds) {
        // Locked kinds are listed too, marked by isLock, rather than left out.
        info.append(
            QVariantMap { { QStringLiteral("id"), QStringLiteral("RT%1").arg(kind.type) },
                          { QStringLiteral("backgroundUrl"), server.httpBase() + QLatin1String(kind.background) },
                          { QStringLiteral("levelLimit"), kind.levelLimit },
                          { QStringLiteral("type"), kind.type },
                          { QStringLiteral("maxSendCount"), maxShares(server, groupId, kind.type) },
                          { QStringLiteral("isLock"), level < kind.levelLimit } });
    }
    return replyOf(request, { { QStringLiteral("info"), info } });
}

VDevReply answerUsedType(VDevServer& server, const VDevRequest& request)
{
    // Rows are added in the order of sending, so the highest rowid is the user's latest envelope.
    const QVariant type = envelopeStateOf(server).db->value(
        QStringLiteral("SELECT type FROM envelopes WHERE sender = ? ORDER BY rowid DESC LIMIT 1"), { request.userId });
    // Nothing sent yet: the reply goes out without a type instead of with an invented one.
    if (!type.isValid())
        return VDevReply();
    return replyOf(request, { { QStringLiteral("type"), type.toInt() } });
}

VDevReply answerMoral(VDevServer& server, const VDevRequest& request)
{
    EnvelopeStore& state = envelopeStateOf(server);
    const QStringList& morals = envelopeMorals();
    // The greetings go round for all users together: with four of them the fifth request gets the
    // first again.
    const QString moral = morals.at(state.nextMoral++ % morals.size());
    return replyOf(request, { { QStringLiteral("moral"), moral } });
}

// The refusal of a send, or an empty reply with code 1 when it may go.
VDevReply checkSend(VDevServer& server, const VDevRequest& request, const QString& groupId, int type, int total,
                    int count)
{
    // The checks run from the caller to the amounts and the first that fails decides the refusal.
    // The group has to be the caller's own, not merely one that exists.
    if (request.userId.isEmpty() || VDevBroGroupCommands::groupOfUser(server, request.userId) != groupId)
        return refusalOf(VDevRedEnvelopeCommands::kNotMember, QStringLiteral("你不是该兄弟团成员"));
    const EnvelopeKind* kind = kindOf(type);
    // An unknown kind and a locked one share this refusal. The null test comes first because the
    // limit is read through the pointer.
    if (!kind || groupLevel(server, groupId) < kind->levelLimit)
        return refusalOf(VDevRedEnvelopeCommands::kLockedKind, QStringLiteral("兄弟团等级不足，未解锁该红包"));
    if (count < 1 || count > maxShares(server, groupId, type))
        return refusalOf(VDevRedEnvelopeCommands::kBadCount, QStringLiteral("红包个数不合理"));
    // total is in 晶豆, not in the diamonds of the shares.
    if (total < 1 || total > VDevRedEnvelopeCommands::kMaxTotal)
        return refusalOf(VDevRedEnvelopeCommands::kBadTotal, QStringLiteral("红包金额不合理"));
    return VDevReply();
}

VDevReply answerSend(VDevServer& server, const VDevRequest& request)
{
    const QString groupId = requestText(request, "broGroupId");
    bool typeOk = false;
    // Text that is not a number is passed on as type 0 below, which no kind has, so it ends in the
    // refusal for locked kinds.
    const int type = requestText(request, "bagId").toInt(&typeOk);
    const int total = requestInt(request, "moneyAmount");
    const int count = requestInt(request, "count");
    const VDevReply refusal = checkSend(server, request, groupId, typeOk ? type : 0, total, count);
    if (refusal.code != 1)
        return refusal;
    EnvelopeStore& state = envelopeStateOf(server);
    // Numbering by count relies on envelopes never being deleted: after a deletion the next id
    // could repeat one in use, and the insert would fail on the primary key.
    const int number = state.sentCount() + 1;
    StoredEnvelope stored;
    VDevRedEnvelopeCommands::Envelope& envelope = stored.envelope;
    envelope.id = QStringLiteral("RE%1").arg(number);
    envelope.groupId = groupId;
    envelope.senderId = request.userId;
    envelope.moral = requestText(request, "moral");
    envelope.type = type;
    envelope.total = total;
    envelope.count = count;
    envelope.createdMs = state.now();
    // A total of 5 is cut as 500 diamonds. The envelope's number goes into the seed, so equal
    // envelopes sent one after the other are cut differently.
    stored.shares = cutShares(total * kEnvelopeRate, count, number + 1);
    // Kind 1 has no gifts. In the others every third share is one, at positions 2, 5, 8 and so on:
    // 7 shares hold 2 gifts. grabFields() counts on this pattern.
    for (int i = 0; i < count; ++i)
        stored.giftShares.append(type != 1 && i % 3 == 2);
    // The envelope and the 晶豆 it takes, together or not at all.
    VDevWallet::Outcome paid = VDevWallet::Outcome::Failed;
    // paid starts as Failed, so an insert that fails is reported as a storage failure and not as a
    // low balance.
    const bool sent = state.db->transaction([&] {
        if (!state.insert(stored))
            return false;
        // Takes the total in 晶豆 and leaves the diamonds alone. Any outcome but Done returns false,
        // which also undoes the envelope just written.
        paid = VDevWallet::apply(server, request.userId, -double(total), 0, { request.command, envelope.id });
        return paid == VDevWallet::Outcome::Done;
    });
    // When the payment went through but the transaction as a whole did not, paid still says Done;
    // it is turned into Failed so that the sender is not told of a success.
    if (!sent)
        return VDevWallet::answerOf(paid == VDevWallet::Outcome::Done ? VDevWallet::Outcome::Failed : paid,
                                    refusalOf(VDevRedEnvelopeCommands::kLowBalance, QStringLiteral("晶豆余额不足")));
    // Built and sent only after the transaction, so the group never gets a card for an envelope
    // that was not stored. It names the envelope, its sender and its kind; amounts are left to the
    // other commands.
    const QJsonObject card { { QStringLiteral("orderId"), envelope.id },
                             { QStringLiteral("userId"), envelope.senderId },
                             { QStringLiteral("type"), type } };
    const QJsonObject elem { { QStringLiteral("elem_type"), 3 },
                             { QStringLiteral("custom_elem_data"),
                               QStringLiteral("22#")
                                   + QString::fromUtf8(QJsonDocument(card).toJson(QJsonDocument::Compact)) },
                             { QStringLiteral("custom_elem_desc"), QStringLiteral("[红包]") } };
    server.im().sendToGroup(request.userId, groupId, QJsonArray { elem });
    qInfo().noquote() << kEnvelopeTag << request.userId << "sent" << envelope.id << "to" << groupId;
    return replyOf(request, { { QStringLiteral("redEnvelopeId"), envelope.id } });
}

// Null when the user has no share. The pointer leads into stored.grabs and is lost once find()
// fills stored again.
const Grab* grabOf(const StoredEnvelope& stored, const QString& userId)
{
    for (const Grab& grab : stored.grabs) {
        if (grab.userId == userId)
            return &grab;
    }
    return nullptr;
}

// The caller's state: 3 got a share, 4 expired, 2 none left, 1 open.
int stateFor(const EnvelopeStore& state, const StoredEnvelope& stored, const QString& userId)
{
    // Asked first, so a user who got a share keeps seeing 3 after the envelope has expired or run
    // empty.
    if (grabOf(stored, userId))
        return 3;
    // The limit itself already counts as expired. This comes before the count, so an old envelope
    // reports 4 even when none of its shares is left.
    if (state.now() - stored.envelope.createdMs >= VDevRedEnvelopeCommands::kValidMs)
        return 4;
    return stored.grabs.size() >= stored.shares.size() ? 2 : 1;
}

// Kinds 1 and 2 are for members of the envelope's group only.
bool mayOpen(VDevServer& server, const StoredEnvelope& stored, const QString& userId)
{
    // Without this a request without a user would pass for kind 3, which asks for no group.
    if (userId.isEmpty())
        return false;
    return stored.envelope.type == 3 || VDevBroGroupCommands::groupOfUser(server, userId) == stored.envelope.groupId;
}

int largestGrab(const StoredEnvelope& stored)
{
    // -1 stands for no grabs.
    int best = -1;
    for (int i = 0; i < stored.grabs.size(); ++i) {
        // Strictly greater, so the earlier of two equal grabs wins: 30, 50, 50 gives index 1. Gift
        // shares compete by their diamond value.
        if (best < 0 || stored.grabs.at(i).amount > stored.grabs.at(best).amount)
            best = i;
    }
    return best;
}

QVariantMap grabFields(VDevServer& server, const StoredEnvelope& stored, int index)
{
    // Gifts sit at positions 2, 5, 8 and 11, so dividing by 3 numbers them 0, 1, 2 and 3, and the
    // last is back at the first gift. This needs index to be the share's position, as it is in
    // grabs.
    const Grab& grab = stored.grabs.at(index);
    // Gift shares take the gifts in turn.
    const int gift = (index / 3) % int(std::size(kShareGifts));
    const VDevAccounts::User* user = server.accounts().findAccount(grab.userId);
    // isOptimum compares the grabs made so far, so it can pass to a later grab while shares are
    // left. The gift fields stay empty for a plain diamond share.
    return { { QStringLiteral("userHead"), QStringLiteral("avatar/") + grab.userId },
             { QStringLiteral("userId"), grab.userId },
             { QStringLiteral("amount"), grab.amount },
             { QStringLiteral("logTime"), grab.logTimeMs },
             { QStringLiteral("isOptimum"), index == largestGrab(stored) },
             { QStringLiteral("type"), grab.gift ? 2 : 1 },
             { QStringLiteral("giftCover"), grab.gift ? QLatin1String(kShareGifts[gift][1]) : QString() },
             { QStringLiteral("nickName"), user ? user->nickname : QString() },
             { QStringLiteral("giftName"), grab.gift ? QString::fromUtf8(kShareGifts[gift][0]) : QString() } };
}

QString senderName(VDevServer& server, const StoredEnvelope& stored)
{
    const VDevAccounts::User* user = server.accounts().findAccount(stored.envelope.senderId);
    return user ? user->nickname : QString();
}

// The envelope of the request's "redEnvelopeId" for a session's user into
// stored; false with the refusal in refusal.
bool envelopeOf(VDevServer& server, const VDevRequest& request, StoredEnvelope& stored, VDevReply& refusal)
{
    // A request without a user is turned away before the database is asked, with the same refusal
    // as an unknown id.
    if (!request.userId.isEmpty() && envelopeStateOf(server).find(requestText(request, "redEnvelopeId"), stored))
        return true;
    refusal = refusalOf(VDevRedEnvelopeCommands::kUnknownEnvelope, QStringLiteral("红包不存在"));
    return false;
}

VDevReply answerDetail(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    StoredEnvelope stored;
    if (!envelopeOf(server, request, stored, refusal))
        return refusal;
    // Only looks and takes nothing. canOpen and state are independent: a stranger to the group can
    // see state 1, still open, together with canOpen false.
    return replyOf(request,
                   { { QStringLiteral("sender"), senderName(server, stored) },
                     { QStringLiteral("headUrl"), QStringLiteral("avatar/") + stored.envelope.senderId },
                     { QStringLiteral("moral"), stored.envelope.moral },
                     { QStringLiteral("canOpen"), mayOpen(server, stored, request.userId) },
                     { QStringLiteral("state"), stateFor(envelopeStateOf(server), stored, request.userId) } });
}
QVariantMap resultFields(VDevServer& server, const StoredEnvelope& stored)
{
    int received = 0;
    int gifts = 0;
    for (const Grab& grab : stored.grabs)
        received += grab.amount;
    for (bool gift : stored.giftShares)
        gifts += gift ? 1 : 0;
    // Counts expired but untaken shares as left too.
    const int left = stored.shares.size() - stored.grabs.size();
    // Grabs are in the order they were made, so the last one has the latest time.
    const qint64 lastMs = stored.grabs.isEmpty() ? 0 : stored.grabs.last().logTimeMs;
    const VDevRedEnvelopeCommands::Envelope& envelope = stored.envelope;
    // grabTime is how long the envelope took to run empty, in whole seconds, and 0 while shares
    // are left: 4500 ms give 4. The plain and the gift count add up to totalCount.
    return { { QStringLiteral("grabTime"), left == 0 ? int((lastMs - envelope.createdMs) / 1000) : 0 },
             { QStringLiteral("senderId"), envelope.senderId },
             { QStringLiteral("userHead"), QStringLiteral("avatar/") + envelope.senderId },
             { QStringLiteral("totalAmount"), double(envelope.total) },
             { QStringLiteral("diamondAmount"), envelope.total * kEnvelopeRate },
             { QStringLiteral("redEnvelopeCount"), stored.shares.size() - gifts },
             { QStringLiteral("giftCount"), gifts },
             { QStringLiteral("unReceiveCount"), left },
             { QStringLiteral("totalCount"), stored.shares.size() },
             { QStringLiteral("receiveAmount"), received },
             { QStringLiteral("nickName"), senderName(server, stored) },
             { QStringLiteral("type"), envelope.type },
             { QStringLiteral("moral"), envelope.moral } };
}

VDevReply answerInfo(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    StoredEnvelope stored;
    if (!envelopeOf(server, request, stored, refusal))
        return refusal;
    QVariantList detail;
    // Listed in the order of the grabs, the index also choosing the gift of a gift share.
    for (int i = 0; i < stored.grabs.size(); ++i)
        detail.append(grabFields(server, stored, i));
    return replyOf(request,
                   { { QStringLiteral("state"), stateFor(envelopeStateOf(server), stored, request.userId) },
                     { QStringLiteral("info"), resultFields(server, stored) },
                     { QStringLiteral("detail"), detail } });
}

VDevReply answerStatus(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return refusalOf(VDevRedEnvelopeCommands::kUnknownEnvelope, QStringLiteral("红包不存在"));
    VDevDatabase& db = *envelopeStateOf(server).db;
    QStringList opened;
    // Answers which of the asked envelopes the user holds a share of, in the order asked. A
    // repeated id is listed once, and an unknown one simply drops out.
    for (const QString& id : requestTexts(request, "redEnvelopeId")) {
        if (!opened.contains(id)
            && db.value(QStringLiteral("SELECT 1 FROM envelope_shares WHERE envelope = ? AND user = ?"),
                        { id, request.userId })
                   .isValid())
            opened.append(id);
    }
    return replyOf(request, { { QStringLiteral("datas"), opened } });
}

VDevReply answerOpen(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    StoredEnvelope stored;
    if (!envelopeOf(server, request, stored, refusal))
        return refusal;
    // Comes before the state, so a user who is not entitled learns nothing about what is left.
    if (!mayOpen(server, stored, request.userId))
        return refusalOf(VDevRedEnvelopeCommands::kNotEntitled, QStringLiteral("仅限本兄弟群成员可领取"));
    EnvelopeStore& state = envelopeStateOf(server);
    QVariantMap fields { { QStringLiteral("moral"), stored.envelope.moral } };
    // Expired, empty and already opened are not refusals: the reply succeeds and carries the
    // state.
    int userState = stateFor(state, stored, request.userId);
    if (userState == 1) {
        // State 1 means that fewer shares are taken than exist, so this index is within shares.
        const int index = stored.grabs.size();
        const int amount = stored.shares.at(index);
        // The share and its credit (a gift share by its value), together or not at all.
        const bool taken = state.db->transaction([&] {
            // The credit is tried only once the share is the user's. If either fails, the
            // transaction takes back both, and no share is marked as taken without its diamonds.
            return state.take(stored.envelope.id, index, request.userId, state.now())
                && VDevWallet::credit(server, request.userId, 0, amount, { request.command, stored.envelope.id });
        });
        // Reads the envelope again because the copy from before lacks the new grab, which the loop
        // below looks for.
        if (!taken || !state.find(stored.envelope.id, stored))
            return VDevWallet::notStored();
        qInfo().noquote() << kEnvelopeTag << request.userId << "took" << amount << "of" << stored.envelope.id;
        userState = 3;
    }
    fields.insert(QStringLiteral("state"), userState);
    // Adds the caller's own grab, whether new or from an earlier open; without one the reply has
    // no "detail". There is at most one match, as the unique index allows one share per user.
    for (int i = 0; i < stored.grabs.size(); ++i) {
        if (stored.grabs.at(i).userId == request.userId)
            fields.insert(QStringLiteral("detail"), grabFields(server, stored, i));
    }
    return replyOf(request, fields);
}

} // namespace

VDevModuleRows VDevRedEnvelopeCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // Copied into each handler as a pointer, so the server has to outlive the rows.
    VDevServer* s = &server;
    rows.command(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList"),
                 [s](const VDevRequest& r) { return answerTypeList(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getUsedRedEnvelopeType"),
                 [s](const VDevRequest& r) { return answerUsedType(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getBroGroupRedPacketText"),
                 [s](const VDevRequest& r) { return answerMoral(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.sendRedEnvelope"),
                 [s](const VDevRequest& r) { return answerSend(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getRedEnvelopeDetail"),
                 [s](const VDevRequest& r) { return answerDetail(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getRedEnvelopeInfo"),
                 [s](const VDevRequest& r) { return answerInfo(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus"),
                 [s](const VDevRequest& r) { return answerStatus(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.openRedEnvelope"),
                 [s](const VDevRequest& r) { return answerOpen(*s, r); });
    return rows;
}

QList<VDevRedEnvelopeCommands::Envelope> VDevRedEnvelopeCommands::envelopes(VDevServer& server)
{
    // The store is used on the server thread only, so a call from elsewhere runs itself there and
    // waits for the result.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return envelopes(server); });
    EnvelopeStore& state = envelopeStateOf(server);
    QList<Envelope> sent;
    // In the order of sending, each envelope then loaded in full by its id.
    for (const QVariantList& row : state.db->rows(QStringLiteral("SELECT id FROM envelopes ORDER BY rowid"))) {
        StoredEnvelope stored;
        if (state.find(row.first().toString(), stored))
            sent.append(stored.envelope);
    }
    return sent;
}

QList<VDevRedEnvelopeCommands::Grab> VDevRedEnvelopeCommands::grabs(VDevServer& server, const QString& envelopeId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return grabs(server, envelopeId); });
    StoredEnvelope stored;
    // An unknown id and an envelope nobody has opened both give an empty list.
    return envelopeStateOf(server).find(envelopeId, stored) ? stored.grabs : QList<Grab>();
}

void VDevRedEnvelopeCommands::setClock(VDevServer& server, std::function<qint64()> nowMs)
{
    // The function is moved out of this call's own parameter, which stays alive because run()
    // waits.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setClock(server, std::move(nowMs)); });
    // Decides creation times, grab times and expiry from here on; an empty function brings back
    // the system's time.
    envelopeStateOf(server).clock = std::move(nowMs);
}
