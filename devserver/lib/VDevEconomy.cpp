#include "VDevEconomy.h"

#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonDocument readJson(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
}

VDevEconomy::Goods goodsOf(const QJsonObject& row)
{
    VDevEconomy::Goods goods;
    goods.goodsId = row.value(QStringLiteral("goodsId")).toString();
    goods.goodsType = row.value(QStringLiteral("goodsType")).toInt();
    goods.hasStatus = row.contains(QStringLiteral("status"));
    goods.status = row.value(QStringLiteral("status")).toInt(1);
    goods.num = row.value(QStringLiteral("num")).toInt();
    goods.remainTimeMs = qint64(row.value(QStringLiteral("remainTime")).toDouble());
    goods.luckyBagScope = row.value(QStringLiteral("luckyBagScope")).toString();
    return goods;
}

} // namespace

VDevEconomy::VDevEconomy(QObject* parent) : QObject(parent)
{
    load(VDevServer::defaultDataFolder());
}

VDevEconomy& VDevEconomy::of(VDevServer& server)
{
    return serverState<VDevEconomy>(server, QStringLiteral("VDevEconomy"));
}

void VDevEconomy::load(const QString& folder)
{
    for (const QJsonValue& value : readJson(folder, QStringLiteral("users.json")).array()) {
        const QJsonObject user = value.toObject();
        const QString userId = user.value(QStringLiteral("userId")).toVariant().toString();
        const QJsonObject wallet = user.value(QStringLiteral("wallet")).toObject();
        m_diamond.insert(userId, wallet.value(QStringLiteral("diamond")).toDouble());
        m_blackBean.insert(userId, wallet.value(QStringLiteral("blackBean")).toDouble());
        m_noble.insert(userId, user.value(QStringLiteral("noble")).toObject().value(QStringLiteral("nobleId")).toInt());
    }
    const QJsonObject users = readJson(folder, QStringLiteral("economy.json")).object().value(QStringLiteral("users")).toObject();
    for (auto it = users.begin(); it != users.end(); ++it) {
        const QJsonObject user = it.value().toObject();
        QList<Goods> goods;
        for (const QJsonValue& row : user.value(QStringLiteral("goods")).toArray())
            goods.append(goodsOf(row.toObject()));
        m_goods.insert(it.key(), goods);
        m_cupid.insert(it.key(), user.value(QStringLiteral("cupid")).toArray());
    }
}

double VDevEconomy::diamond(const QString& userId) const
{
    return m_diamond.value(userId);
}

double VDevEconomy::blackBean(const QString& userId) const
{
    return m_blackBean.value(userId);
}

void VDevEconomy::setDiamond(const QString& userId, double diamonds)
{
    m_diamond.insert(userId, diamonds);
}

void VDevEconomy::setBlackBean(const QString& userId, double beans)
{
    m_blackBean.insert(userId, beans);
}

int VDevEconomy::nobleId(const QString& userId) const
{
    return m_noble.value(userId);
}

QList<VDevEconomy::Goods> VDevEconomy::goods(const QString& userId) const
{
    return m_goods.value(userId);
}

int VDevEconomy::goodsNum(const QString& userId, const QString& goodsId) const
{
    int total = 0;
    for (const Goods& goods : m_goods.value(userId))
        if (goods.goodsId == goodsId)
            total += goods.num;
    return total;
}

bool VDevEconomy::takeGoods(const QString& userId, const QString& goodsId, int count)
{
    if (count <= 0 || goodsNum(userId, goodsId) < count)
        return false;
    QList<Goods>& list = m_goods[userId];
    for (Goods& goods : list) {
        if (goods.goodsId != goodsId || count == 0)
            continue;
        const int taken = qMin(goods.num, count);
        goods.num -= taken;
        count -= taken;
    }
    return true;
}

void VDevEconomy::setGoods(const QString& userId, const QList<Goods>& goods)
{
    m_goods.insert(userId, goods);
}

QJsonArray VDevEconomy::cupid(const QString& userId) const
{
    return m_cupid.value(userId);
}

void VDevEconomy::setCupid(const QString& userId, const QJsonArray& info)
{
    m_cupid.insert(userId, info);
}

bool VDevEconomy::anonymous(const QString& userId) const
{
    return m_anonymous.contains(userId);
}

void VDevEconomy::setAnonymous(const QString& userId, bool on)
{
    if (on)
        m_anonymous.insert(userId);
    else
        m_anonymous.remove(userId);
}

bool VDevEconomy::realNameHeld(const QString& userId) const
{
    return m_realNameHeld.contains(userId);
}

void VDevEconomy::setRealNameHeld(VDevServer& server, const QString& userId, bool on)
{
    if (on)
        m_realNameHeld.insert(userId);
    else
        m_realNameHeld.remove(userId);
    server.sendUserPush(userId, QStringLiteral("BroadcastResult.consumeTipsBroadCast"),
                        {{QStringLiteral("type"), 2}, {QStringLiteral("status"), on}});
}

double VDevEconomy::diamondOf(VDevServer& server, const QString& userId)
{
    return server.serverThread().run([&] { return of(server).diamond(userId); });
}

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
