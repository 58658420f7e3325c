#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class VDevServer;

// The demo economy the gift commands keep for the server's life: wallets
// (users.json "wallet"), nobility (users.json "noble"), package goods and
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

    explicit VDevEconomy(QObject* parent);

    // The one state of the server, loaded on first use (server thread).
    static VDevEconomy& of(VDevServer& server);

    // ---- wallet ----
    // The stored balances; changes go through VDevWallet, which pushes them.
    double diamond(const QString& userId) const;
    double blackBean(const QString& userId) const;
    void setDiamond(const QString& userId, double diamonds);
    void setBlackBean(const QString& userId, double beans);

    // ---- nobility ----
    int nobleId(const QString& userId) const;

    // ---- package ----
    QList<Goods> goods(const QString& userId) const;
    // All the user holds of that goods id, over its entries.
    int goodsNum(const QString& userId, const QString& goodsId) const;
    // Takes count from the entries of that id in list order; false, nothing
    // taken, when the user holds fewer.
    bool takeGoods(const QString& userId, const QString& goodsId, int count);
    void setGoods(const QString& userId, const QList<Goods>& goods);
    // The cupid activity's "info" entries ("giftId", "type", "coolingTime",
    // "validTime" ms since the epoch, "status").
    QJsonArray cupid(const QString& userId) const;
    void setCupid(const QString& userId, const QJsonArray& info);

    // ---- anonymous sending and the real-name hold ----
    bool anonymous(const QString& userId) const;
    void setAnonymous(const QString& userId, bool on);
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

private:
    void load(const QString& folder);

    QHash<QString, double> m_diamond;
    QHash<QString, double> m_blackBean;
    QHash<QString, int> m_noble;
    QHash<QString, QList<Goods>> m_goods;
    QHash<QString, QJsonArray> m_cupid;
    QSet<QString> m_anonymous;
    QSet<QString> m_realNameHeld;
};
