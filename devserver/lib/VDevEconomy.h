#pragma once

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

class VDevDatabase;
class VDevServer;

// The economy of the local server, kept in its database: wallets (seeded
// from users.json "wallet") with one money_moves row per change, nobility
// (users.json "noble", replaced by noble.json's entry), package goods and
// cupid gifts (economy.json), the anonymous-sending state and the real-name
// hold. Members run on the server thread; the static ones may be called from
// any thread (tests).
class VDevEconomy : public QObject
{
public:
    struct Goods
    {
        QString goodsId;
        int goodsType = 0;
        int status = 1;
        int num = 0;
        qint64 remainTimeMs = 0;
        QString luckyBagScope;
        bool hasStatus = true;
    };

    // One row of money_moves.
    struct Move
    {
        QString userId;
        QString currency; // kBeans or kDiamonds
        double delta = 0;
        double balance = 0; // after the move
        QString reason;
        QString otherId;
        qint64 atMs = 0;
    };
    static constexpr const char* kBeans = "beans";
    static constexpr const char* kDiamonds = "diamonds";

    VDevEconomy(VDevDatabase& db, QObject* parent);

    // The one state of the server, made on first use (server thread).
    static VDevEconomy& of(VDevServer& server);

    // ---- wallet ----
    // The stored balances; changes go through VDevWallet, which pushes them.
    double diamond(const QString& userId) const;
    double blackBean(const QString& userId) const;
    // Both balances with one read.
    void wallet(const QString& userId, double& beans, double& diamonds) const;
    // Writes both balances and a move row per currency that changed, in one
    // transaction (joining a running one); false, nothing written, when a
    // statement fails.
    bool writeBalance(const QString& userId, double beans, double diamonds, const QString& reason,
                      const QString& otherId = QString());
    // One balance replaced (tests, admin; no push), its move kept as "set".
    bool setDiamond(const QString& userId, double diamonds);
    bool setBlackBean(const QString& userId, double beans);
    // The user's moves, oldest first.
    QList<Move> moves(const QString& userId) const;

    // ---- nobility ----
    // The level of the user's own nobility (0 none).
    int nobleId(const QString& userId) const;
    // Every stored field of the user's nobility ("nobleId", "overTime", ...); empty when none.
    QVariantMap noble(const QString& userId) const;
    bool setNoble(const QString& userId, const QVariantMap& noble);

    // ---- package ----
    QList<Goods> goods(const QString& userId) const;
    // All the user holds of that goods id, over its entries.
    int goodsNum(const QString& userId, const QString& goodsId) const;
    // Takes count from the entries of that id in list order; false, nothing
    // taken, when the user holds fewer.
    bool takeGoods(const QString& userId, const QString& goodsId, int count);
    bool setGoods(const QString& userId, const QList<Goods>& goods);
    // The cupid activity's "info" entries ("giftId", "type", "coolingTime",
    // "validTime" ms since the epoch, "status").
    QJsonArray cupid(const QString& userId) const;
    bool setCupid(const QString& userId, const QJsonArray& info);

    // ---- anonymous sending and the real-name hold ----
    bool anonymous(const QString& userId) const;
    bool setAnonymous(const QString& userId, bool on);
    bool realNameHeld(const QString& userId) const;
    // Stores the hold and pushes "BroadcastResult.consumeTipsBroadCast" type 2 to the user.
    void setRealNameHeld(VDevServer& server, const QString& userId, bool on);

    // Thread-safe forms for tests and the admin route.
    static double diamondOf(VDevServer& server, const QString& userId);
    // Test setter: no balance push (VDevWallet::setBalance pushes).
    static void setDiamondOf(VDevServer& server, const QString& userId, double diamonds);
    static int goodsNumOf(VDevServer& server, const QString& userId, const QString& goodsId);
    static void setGoodsOf(VDevServer& server, const QString& userId, const QList<Goods>& goods);
    static void setRealNameHeldOf(VDevServer& server, const QString& userId, bool on);
    static bool anonymousOf(VDevServer& server, const QString& userId);
    static QList<Move> movesOf(VDevServer& server, const QString& userId);

private:
    void seed();
    bool insertGoods(const QString& userId, const QList<Goods>& goods);
    bool setFlag(const QString& table, const QString& userId, bool on);
    bool hasFlag(const QString& table, const QString& userId) const;

    VDevDatabase& m_db;
};
