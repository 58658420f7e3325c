/*
 * Keeps what users own in the server's database: wallet balances with a log of each change, noble
 * records, goods, cupid data and two per-user flags. The constructor makes the tables and, once
 * per database, fills them from the JSON files of the data folder. After that each getter is a
 * fresh query and each setter a write, with no copy held in memory, so a rolled back transaction
 * leaves nothing stale here. Writes of several statements run in a transaction and join an outer
 * one when there is one. The plain methods belong on the server's thread; the static ones ending
 * in Of take a server and hop onto that thread first.
 */
#include "VDevEconomy.h"

#include "VDevDatabase.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A file that is missing or does not parse gives a null document, whose array() and object() are
// empty. The loops in seed() then run zero times for that file and the other files still load.
QJsonDocument readJson(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
}

// A missing status reads as 1, and hasStatus remembers that it was missing, so an entry without a
// status can be told from one that says 1. The other missing fields become 0 or an empty string.
VDevEconomy::Goods goodsOf(const QJsonObject& row)
{
    VDevEconomy::Goods goods;
    goods.goodsId = row.value(QStringLiteral("goodsId")).toString();
    goods.goodsType = row.value(QStringLiteral("goodsType")).toInt();
    goods.hasStatus = row.contains(QStringLiteral("status"));
    goods.status = row.value(QStringLiteral("status")).toInt(1);
    goods.num = row.value(QStringLiteral("num")).toInt();
    // Read as a double because QJsonValue::toInt() is limited to int; milliseconds pass that range
    // after about 24 days.
    goods.remainTimeMs = qint64(row.value(QStringLiteral("remainTime")).toDouble());
    goods.luckyBagScope = row.value(QStringLiteral("luckyBagScope")).toString();
    return goods;
}

QString jsonText(const QJsonDocument& doc)
{
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

// Readers take the columns by index: beans are 0 and diamonds 1. Changing the order here swaps the
// two currencies in diamond(), blackBean() and wallet().
const QString kWalletOf = QStringLiteral("SELECT beans, diamonds FROM wallets WHERE user_id = ?");
// goods() reads these by index too, so a new column has to go after the ones it uses. The position
// is selected last and serves only the ordering.
const QString kGoodsOf = QStringLiteral("SELECT goods_id, goods_type, status, has_status, num, remain_ms, "
                                        "lucky_bag_scope, position FROM goods WHERE user_id = ? ORDER BY position");
// These names go into the SQL text of setFlag() and hasFlag(), so they must match the CREATE TABLE
// statements in the constructor.
const QString kAnonymousTable = QStringLiteral("anonymous_senders");
const QString kHoldTable = QStringLiteral("real_name_holds");

} // namespace

VDevEconomy::VDevEconomy(VDevDatabase& db, QObject* parent)
    : QObject(parent)
    , m_db(db)
{
    // The tables must exist before the seed below writes to them. Goods are keyed by user and
    // position, not by goods id, so one user may hold the same goods in several rows.
    m_db.ensureSchema(
        { QStringLiteral("CREATE TABLE IF NOT EXISTS wallets (user_id TEXT PRIMARY KEY, beans REAL NOT NULL, "
                         "diamonds REAL NOT NULL)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS money_moves (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "user_id TEXT NOT NULL, currency TEXT NOT NULL, delta REAL NOT NULL, balance REAL NOT NULL, "
                         "reason TEXT NOT NULL, other_id TEXT NOT NULL, at_ms INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS money_moves_user ON money_moves (user_id)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS nobles (user_id TEXT PRIMARY KEY, noble_id INTEGER NOT NULL, "
                         "over_time INTEGER NOT NULL, fields TEXT NOT NULL)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS goods (user_id TEXT NOT NULL, position INTEGER NOT NULL, "
                         "goods_id TEXT NOT NULL, goods_type INTEGER NOT NULL, status INTEGER NOT NULL, "
                         "has_status INTEGER NOT NULL, num INTEGER NOT NULL, remain_ms INTEGER NOT NULL, "
                         "lucky_bag_scope TEXT NOT NULL, PRIMARY KEY (user_id, position))"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS cupids (user_id TEXT PRIMARY KEY, info TEXT NOT NULL)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS anonymous_senders (user_id TEXT PRIMARY KEY)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS real_name_holds (user_id TEXT PRIMARY KEY)") });
    // The seed mark and the seeded rows share one transaction. The results inside seed() need no
    // check, since a failed statement rolls the whole transaction back, mark included, and the
    // next start seeds again.
    m_db.transaction([this] {
        if (m_db.takeSeed(QStringLiteral("economy")))
            seed();
        return true;
    });
}

VDevEconomy& VDevEconomy::of(VDevServer& server)
{
    return serverStore<VDevEconomy>(server, QStringLiteral("VDevEconomy"));
}

// Runs inside the constructor's transaction. Wallets are written directly instead of through
// writeBalance(), so opening balances leave no rows in money_moves.
void VDevEconomy::seed()
{
    const QString folder = VDevServer::defaultDataFolder();
    for (const QJsonValue& value : readJson(folder, QStringLiteral("users.json")).array()) {
        const QJsonObject user = value.toObject();
        // Through QVariant, so an id written as a number works like a string: 10001 and "10001"
        // both give "10001".
        const QString userId = user.value(QStringLiteral("userId")).toVariant().toString();
        const QJsonObject wallet = user.value(QStringLiteral("wallet")).toObject();
        m_db.exec(QStringLiteral("INSERT OR REPLACE INTO wallets (user_id, beans, diamonds) VALUES (?, ?, ?)"),
                  { userId, wallet.value(QStringLiteral("blackBean")).toDouble(),
                    wallet.value(QStringLiteral("diamond")).toDouble() });
        const QJsonObject noble = user.value(QStringLiteral("noble")).toObject();
        if (!noble.isEmpty())
            setNoble(userId, noble.toVariantMap());
    }
    // Comes after users.json on purpose: setNoble() overwrites, so for a user named in both files
    // the record from noble.json wins.
    const QJsonObject nobles = readJson(folder, QStringLiteral("noble.json")).object();
    for (auto it = nobles.constBegin(); it != nobles.constEnd(); ++it)
        setNoble(it.key(), it.value().toObject().toVariantMap());
    const QJsonObject users
        = readJson(folder, QStringLiteral("economy.json")).object().value(QStringLiteral("users")).toObject();
    for (auto it = users.begin(); it != users.end(); ++it) {
        const QJsonObject user = it.value().toObject();
        QList<Goods> goods;
        for (const QJsonValue& row : user.value(QStringLiteral("goods")).toArray())
            goods.append(goodsOf(row.toObject()));
        // A plain insert is enough because an object's keys are unique: each user's positions are
        // written once in this loop.
        insertGoods(it.key(), goods);
        setCupid(it.key(), user.value(QStringLiteral("cupid")).toArray());
    }
}

double VDevEconomy::diamond(const QString& userId) const
{
    const QList<QVariantList> found = m_db.rows(kWalletOf, { userId });
    return found.isEmpty() ? 0 : found.first().value(1).toDouble();
}

double VDevEconomy::blackBean(const QString& userId) const
{
    const QList<QVariantList> found = m_db.rows(kWalletOf, { userId });
    return found.isEmpty() ? 0 : found.first().value(0).toDouble();
}

// Both amounts come from one query. A user without a wallet row has 0 of each, the same answer
// diamond() and blackBean() give.
void VDevEconomy::wallet(const QString& userId, double& beans, double& diamonds) const
{
    const QList<QVariantList> found = m_db.rows(kWalletOf, { userId });
    beans = found.isEmpty() ? 0 : found.first().value(0).toDouble();
    diamonds = found.isEmpty() ? 0 : found.first().value(1).toDouble();
}

// Takes the new balances, not the change, and logs the difference per currency. Going from 100
// beans and 5 diamonds to 70 and 5 logs one row: beans, delta -30, balance 70. The balance and its
// log rows are stored together or not at all. No range is checked here, so a caller that must not
// go below zero has to check first.
bool VDevEconomy::writeBalance(const QString& userId, double beans, double diamonds, const QString& reason,
                               const QString& otherId)
{
    return m_db.transaction([&] {
        double oldBeans = 0;
        double oldDiamonds = 0;
        // Must be read before the upsert below, or both deltas would come out as 0. A new user
        // starts from 0, so the whole first balance is logged as a gain.
        wallet(userId, oldBeans, oldDiamonds);
        if (!m_db.exec(QStringLiteral("INSERT INTO wallets (user_id, beans, diamonds) VALUES (?, ?, ?) "
                                      "ON CONFLICT(user_id) DO UPDATE SET beans = excluded.beans, "
                                      "diamonds = excluded.diamonds"),
                       { userId, beans, diamonds }))
            return false;
        // Taken once, so the two rows of a write that changes both currencies carry the same time.
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        const auto move = [&](const char* currency, double delta, double balance) {
            // An unchanged currency counts as success without a row.
            return delta == 0
                || m_db.exec(QStringLiteral("INSERT INTO money_moves (user_id, currency, delta, balance, reason, "
                                            "other_id, at_ms) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             { userId, QLatin1String(currency), delta, balance, reason, otherId, nowMs });
        };
        return move(kBeans, beans - oldBeans, beans) && move(kDiamonds, diamonds - oldDiamonds, diamonds);
    });
}

// The other currency is read and written back unchanged, so its delta is 0 and at most one log row
// results. The read before the transaction is sound because the database is used from one thread
// only. Setting the balance a user already has logs nothing.
bool VDevEconomy::setDiamond(const QString& userId, double diamonds)
{
    return writeBalance(userId, blackBean(userId), diamonds, QStringLiteral("set"),
                        QLatin1String(VDevWallet::kAdminParty));
}

bool VDevEconomy::setBlackBean(const QString& userId, double beans)
{
    return writeBalance(userId, beans, diamond(userId), QStringLiteral("set"), QLatin1String(VDevWallet::kAdminParty));
}

// Oldest first. Ordered by id and not by time, because rows of one write share their time and the
// clock may be set back.
QList<VDevEconomy::Move> VDevEconomy::moves(const QString& userId) const
{
    QList<Move> moves;
    for (const QVariantList& row :
         m_db.rows(QStringLiteral("SELECT currency, delta, balance, reason, other_id, at_ms FROM money_moves "
                                  "WHERE user_id = ? ORDER BY id"),
                   { userId }))
        moves.append({ userId, row.value(0).toString(), row.value(1).toDouble(), row.value(2).toDouble(),
                       row.value(3).toString(), row.value(4).toString(), row.value(5).toLongLong() });
    return moves;
}

// Reads the column that setNoble() copies out of the map, so no JSON is parsed; 0 when the user
// has no record.
int VDevEconomy::nobleId(const QString& userId) const
{
    return m_db.value(QStringLiteral("SELECT noble_id FROM nobles WHERE user_id = ?"), { userId }, 0).toInt();
}

// The whole map as it was given to setNoble(), rebuilt from its JSON text; empty when there is no
// record. Values come back as JSON types, so a 64-bit number may not keep its exact variant type.
QVariantMap VDevEconomy::noble(const QString& userId) const
{
    const QString fields
        = m_db.value(QStringLiteral("SELECT fields FROM nobles WHERE user_id = ?"), { userId }).toString();
    return fields.isEmpty() ? QVariantMap() : QJsonDocument::fromJson(fields.toUtf8()).object().toVariantMap();
}

// Replaces the whole record: a key left out of the map is gone afterwards, not kept from the
// earlier one. Columns noble_id and over_time repeat two keys of the map and are 0 when those are
// missing; writing all three together keeps them in step.
bool VDevEconomy::setNoble(const QString& userId, const QVariantMap& noble)
{
    return m_db.exec(QStringLiteral("INSERT INTO nobles (user_id, noble_id, over_time, fields) VALUES (?, ?, ?, ?) "
                                    "ON CONFLICT(user_id) DO UPDATE SET noble_id = excluded.noble_id, "
                                    "over_time = excluded.over_time, fields = excluded.fields"),
                     { userId, noble.value(QStringLiteral("nobleId")).toInt(),
                       noble.value(QStringLiteral("overTime")).toLongLong(),
                       jsonText(QJsonDocument(QJsonObject::fromVariantMap(noble))) });
}

QList<VDevEconomy::Goods> VDevEconomy::goods(const QString& userId) const
{
    QList<Goods> list;
    for (const QVariantList& row : m_db.rows(kGoodsOf, { userId })) {
        Goods goods;
        goods.goodsId = row.value(0).toString();
        goods.goodsType = row.value(1).toInt();
        goods.status = row.value(2).toInt();
        goods.hasStatus = row.value(3).toBool();
        goods.num = row.value(4).toInt();
        goods.remainTimeMs = row.value(5).toLongLong();
        goods.luckyBagScope = row.value(6).toString();
        list.append(goods);
    }
    return list;
}

// Adds up all rows of the goods id. SUM over no rows is NULL in SQL, which COALESCE turns into 0.
int VDevEconomy::goodsNum(const QString& userId, const QString& goodsId) const
{
    return m_db
        .value(QStringLiteral("SELECT COALESCE(SUM(num), 0) FROM goods WHERE user_id = ? AND goods_id = ?"),
               { userId, goodsId }, 0)
        .toInt();
}

// All or nothing: takes exactly count pieces, in order of position, or leaves the goods as they
// are. With rows of 3 and 4 and count 5, the first row gives 3 and the second 2, leaving 0 and 2.
// A row that reaches 0 is kept, so the positions of the others do not move.
bool VDevEconomy::takeGoods(const QString& userId, const QString& goodsId, int count)
{
    // Checked outside: a refusal inside would roll back a transaction this one joins.
    if (count <= 0 || goodsNum(userId, goodsId) < count)
        return false;
    return m_db.transaction([&] {
        // rows() returns a finished list, so the updates in the loop do not disturb what is being
        // walked. The row is updated by position, since the goods id may match several rows.
        for (const QVariantList& row :
             m_db.rows(QStringLiteral("SELECT position, num FROM goods WHERE user_id = ? AND goods_id = ? "
                                      "ORDER BY position"),
                       { userId, goodsId })) {
            if (count == 0)
                break;
            const int taken = qMin(row.value(1).toInt(), count);
            // count is this call's own copy and now means what is still to be taken; the loop ends
            // when it reaches 0.
            count -= taken;
            if (taken > 0
                && !m_db.exec(QStringLiteral("UPDATE goods SET num = num - ? WHERE user_id = ? AND position = ?"),
                              { taken, userId, row.value(0) }))
                return false;
        }
        return true;
    });
}

// The index in the list becomes the position, which keeps the order for goods(). The user must
// have no rows at these positions, or the primary key refuses the insert; setGoods() deletes them
// first. It opens no transaction itself, so callers provide one to avoid a half-written list. An
// unset luckyBagScope is bound as "", which satisfies NOT NULL.
bool VDevEconomy::insertGoods(const QString& userId, const QList<Goods>& goods)
{
    for (int i = 0; i < goods.size(); ++i) {
        const Goods& entry = goods.at(i);
        if (!m_db.exec(QStringLiteral("INSERT INTO goods (user_id, position, goods_id, goods_type, status, has_status, "
                                      "num, remain_ms, lucky_bag_scope) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       { userId, i, entry.goodsId, entry.goodsType, entry.status, entry.hasStatus, entry.num,
                         entry.remainTimeMs, entry.luckyBagScope }))
            return false;
    }
    return true;
}

// Replaces the whole list; an empty one just removes the user's goods. When an insert fails, the
// rollback brings the deleted rows back.
bool VDevEconomy::setGoods(const QString& userId, const QList<Goods>& goods)
{
    return m_db.transaction([&] {
        return m_db.exec(QStringLiteral("DELETE FROM goods WHERE user_id = ?"), { userId })
            && insertGoods(userId, goods);
    });
}

// No row gives an empty text, which parses to a null document and so to an empty array. A stored
// empty array reads the same.
QJsonArray VDevEconomy::cupid(const QString& userId) const
{
    const QString info = m_db.value(QStringLiteral("SELECT info FROM cupids WHERE user_id = ?"), { userId }).toString();
    return QJsonDocument::fromJson(info.toUtf8()).array();
}

bool VDevEconomy::setCupid(const QString& userId, const QJsonArray& info)
{
    return m_db.exec(QStringLiteral("INSERT INTO cupids (user_id, info) VALUES (?, ?) "
                                    "ON CONFLICT(user_id) DO UPDATE SET info = excluded.info"),
                     { userId, jsonText(QJsonDocument(info)) });
}

// table is one of the two flag tables above, never outside input.
bool VDevEconomy::setFlag(const QString& table, const QString& userId, bool on)
{
    // The flag is the presence of a row. Setting it twice or clearing one that is not set changes
    // nothing and still returns true. The table name is put into the text because SQL takes bound
    // values only, not names; the user id stays bound.
    return on ? m_db.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (user_id) VALUES (?)").arg(table), { userId })
              : m_db.exec(QStringLiteral("DELETE FROM %1 WHERE user_id = ?").arg(table), { userId });
}

bool VDevEconomy::hasFlag(const QString& table, const QString& userId) const
{
    // A found row gives the value 1; without one the default fallback comes back, an invalid
    // QVariant.
    return m_db.value(QStringLiteral("SELECT 1 FROM %1 WHERE user_id = ?").arg(table), { userId }).isValid();
}

bool VDevEconomy::anonymous(const QString& userId) const
{
    return hasFlag(kAnonymousTable, userId);
}

bool VDevEconomy::setAnonymous(const QString& userId, bool on)
{
    return setFlag(kAnonymousTable, userId, on);
}

bool VDevEconomy::realNameHeld(const QString& userId) const
{
    return hasFlag(kHoldTable, userId);
}

// Stores first and pushes after, so a failed write tells the user nothing. The push also goes out
// when the flag already had this value, because setFlag() reports success then too.
void VDevEconomy::setRealNameHeld(VDevServer& server, const QString& userId, bool on)
{
    if (!setFlag(kHoldTable, userId, on))
        return;
    server.sendUserPush(userId, QStringLiteral("BroadcastResult.consumeTipsBroadCast"),
                        { { QStringLiteral("type"), 2 }, { QStringLiteral("status"), on } });
}

// From here on, the calls for code on other threads, such as tests. The lookup of the store
// happens inside run() as well, since the store and its database belong to the server's thread.
// The bodies capture by reference, so they depend on run() finishing them before it returns.
double VDevEconomy::diamondOf(VDevServer& server, const QString& userId)
{
    return server.serverThread().run([&] { return of(server).diamond(userId); });
}

// The result of the write is dropped here; a caller that must know reads the balance back with
// diamondOf().
void VDevEconomy::setDiamondOf(VDevServer& server, const QString& userId, double diamonds)
{
    server.serverThread().run([&] { of(server).setDiamond(userId, diamonds); });
}

int VDevEconomy::goodsNumOf(VDevServer& server, const QString& userId, const QString& goodsId)
{
    return server.serverThread().run([&] { return of(server).goodsNum(userId, goodsId); });
}

void VDevEconomy::setGoodsOf(VDevServer& server, const QString& userId, const QList<Goods>& goods)
{
    server.serverThread().run([&] { of(server).setGoods(userId, goods); });
}

void VDevEconomy::setRealNameHeldOf(VDevServer& server, const QString& userId, bool on)
{
    server.serverThread().run([&] { of(server).setRealNameHeld(server, userId, on); });
}

bool VDevEconomy::anonymousOf(VDevServer& server, const QString& userId)
{
    return server.serverThread().run([&] { return of(server).anonymous(userId); });
}

QList<VDevEconomy::Move> VDevEconomy::movesOf(VDevServer& server, const QString& userId)
{
    return server.serverThread().run([&] { return of(server).moves(userId); });
}
