#include "VDevPayRoutes.h"

#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevDatabase.h"
#include "VDevEconomy.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPayPages.h"
#include "VDevRechargeCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace {
const char* const kPayTag = "devserver pay:";
const QByteArray kPaySignMark = QByteArrayLiteral("&sign=");
const QString kPayUnsafeLink = QStringLiteral("file:///etc/passwd");

const QString kPayOrderColumns
    = QStringLiteral("order_id, user_id, kind, money, channel, product_id, beans, diamonds, paid");

// The orders as the database holds them (the queries are counted here only)
// and the modes tests set.
class PayState : public QObject
{
public:
    PayState(VDevDatabase& db, QObject* parent)
        : QObject(parent)
        , db(db)
    {
        db.ensureSchema({ QStringLiteral("CREATE TABLE IF NOT EXISTS orders (order_id TEXT PRIMARY KEY, user_id TEXT "
                                         "NOT NULL, kind INTEGER NOT NULL, money INTEGER NOT NULL, channel TEXT NOT "
                                         "NULL, product_id TEXT NOT NULL, beans REAL NOT NULL, diamonds REAL NOT NULL, "
                                         "paid INTEGER NOT NULL)") });
        for (const QVariantList& row :
             db.rows(QStringLiteral("SELECT %1 FROM orders ORDER BY rowid").arg(kPayOrderColumns))) {
            VDevPayRoutes::Order order;
            order.orderId = row.value(0).toString();
            order.userId = row.value(1).toString();
            order.kind = row.value(2).toInt();
            order.money = row.value(3).toLongLong();
            order.channel = row.value(4).toString();
            order.productId = row.value(5).toString();
            order.beans = row.value(6).toDouble();
            order.diamonds = row.value(7).toDouble();
            order.paid = row.value(8).toBool();
            orders.insert(order.orderId, order);
            ids.append(order.orderId);
        }
    }

    VDevDatabase& db;
    QHash<QString, VDevPayRoutes::Order> orders;
    QStringList ids; // oldest first
    int queries = 0;
    VDevPayRoutes::OrderMode orderMode = VDevPayRoutes::OrderNormal;
    VDevPayRoutes::QueryMode queryMode = VDevPayRoutes::QueryNormal;
    VDevPayRoutes::LinkMode linkMode = VDevPayRoutes::LinkNormal;
};

PayState& payStateOf(VDevServer& server)
{
    return serverStore<PayState>(server, QStringLiteral("VDevPayState"));
}

// Runs job on the server's thread.
template <class Job> auto payOnServer(VDevServer& server, Job&& job)
{
    return server.serverThread().run(std::forward<Job>(job));
}

QJsonObject payAnswer(int code, const QString& msg)
{
    return { { QStringLiteral("code"), code }, { QStringLiteral("msg"), msg } };
}

VDevHttpReply payRefusal(const char* route, int code, const QString& msg)
{
    qInfo().noquote() << kPayTag << route << "refused" << code << msg;
    return jsonHttpReply(200, payAnswer(code, msg));
}

VDevHttpReply paySuccess(const QJsonObject& data)
{
    QJsonObject body = payAnswer(1, QString());
    body.insert(QStringLiteral("data"), data);
    return jsonHttpReply(200, body);
}

// 200 with a JSON type and no body.
VDevHttpReply payEmptyReply()
{
    VDevHttpReply reply = jsonHttpReply(200, {});
    reply.body.clear();
    return reply;
}

QString payFormValue(const QByteArray& body, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(body)).queryItemValue(key, QUrl::FullyDecoded);
}

// The pairs of a form; false for a key given twice.
bool payFormPairs(const QByteArray& text, QHash<QString, QString>& pairs)
{
    const auto items = QUrlQuery(QString::fromUtf8(text)).queryItems(QUrl::FullyDecoded);
    for (const auto& item : items) {
        if (pairs.contains(item.first))
            return false;
        pairs.insert(item.first, item.second);
    }
    return true;
}

const QStringList& payOrderKeys()
{
    static const QStringList keys { "appId",      "appName",     "appPackage", "appVersion", "deviceId",
                                    "deviceType", "extension",   "money",      "payChannel", "product",
                                    "productId",  "productName", "userId" };
    return keys;
}

// "<kind>_<n>": false unless both are positive whole numbers.
bool payExtension(const QString& extension, int& kind, qint64& n)
{
    const QStringList parts = extension.split(QLatin1Char('_'));
    if (parts.size() != 2)
        return false;
    bool kindOk = false;
    bool nOk = false;
    kind = parts.at(0).toInt(&kindOk);
    n = parts.at(1).toLongLong(&nOk);
    return kindOk && nOk && n > 0;
}

bool payExtensionAgrees(int kind, qint64 n, qint64 money)
{
    if (kind == VDevRechargeCommands::kBeanType)
        return money % 100 == 0 && money / 100 == n;
    return kind == VDevRechargeCommands::kDiamondType && n == money;
}

// The refusal of the form's fields other than the sign; code 1 when they make an order.
int payOrderFieldsCode(VDevServer& server, const QHash<QString, QString>& form, VDevPayRoutes::Order& order,
                       QString& msg)
{
    for (const QString& key : payOrderKeys()) {
        if (!form.contains(key)) {
            msg = QStringLiteral("参数错误: %1").arg(key);
            return VDevPayRoutes::kBadParams;
        }
    }
    order.channel = form.value(QStringLiteral("payChannel"));
    order.userId = form.value(QStringLiteral("userId"));
    order.productId = form.value(QStringLiteral("productId"));
    bool moneyOk = false;
    order.money = form.value(QStringLiteral("money")).toLongLong(&moneyOk);
    qint64 n = 0;
    if (form.value(QStringLiteral("appId")) != QLatin1String(VDevPayRoutes::kAppId)) {
        msg = QStringLiteral("应用不存在");
        return VDevPayRoutes::kUnknownApp;
    }
    if (order.channel != QLatin1String(VDevPayRoutes::kWeChat)
        && order.channel != QLatin1String(VDevPayRoutes::kAlipay)) {
        msg = QStringLiteral("不支持的支付方式");
        return VDevPayRoutes::kBadChannel;
    }
    const VDevAccounts::User* user = server.accounts().findAccount(order.userId);
    if (!user || user->userId != order.userId) {
        msg = QStringLiteral("用户不存在");
        return VDevPayRoutes::kUnknownUser;
    }
    if (!moneyOk || order.money <= 0 || !payExtension(form.value(QStringLiteral("extension")), order.kind, n)
        || !payExtensionAgrees(order.kind, n, order.money)) {
        msg = QStringLiteral("订单信息错误");
        return VDevPayRoutes::kBadExtension;
    }
    const int code = VDevPayRoutes::creditOf(order.kind, order.productId, order.money, order.beans, order.diamonds);
    if (code == VDevPayRoutes::kUnknownProduct)
        msg = QStringLiteral("商品不存在");
    else if (code == VDevPayRoutes::kWrongMoney)
        msg = QStringLiteral("金额与商品不符");
    else if (code == VDevPayRoutes::kBadCustomAmount)
        msg = QStringLiteral("自定义金额须为%1-%2元的整数")
                  .arg(VDevPayRoutes::kCustomMinYuan)
                  .arg(VDevPayRoutes::kCustomMaxYuan);
    return code;
}

// The order is stored, the oldest beyond kMaxOrders forgotten; false when the write failed.
bool payKeepOrder(PayState& state, const VDevPayRoutes::Order& order)
{
    QStringList ids = state.ids;
    ids.append(order.orderId);
    QStringList dropped;
    while (ids.size() > VDevPayRoutes::kMaxOrders)
        dropped.append(ids.takeFirst());
    const bool stored = state.db.transaction([&] {
        if (!state.db.exec(
                QStringLiteral("INSERT INTO orders (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kPayOrderColumns),
                { order.orderId, order.userId, order.kind, order.money, order.channel, order.productId, order.beans,
                  order.diamonds, order.paid }))
            return false;
        for (const QString& id : dropped) {
            if (!state.db.exec(QStringLiteral("DELETE FROM orders WHERE order_id = ?"), { id }))
                return false;
        }
        return true;
    });
    if (!stored)
        return false;
    state.orders.insert(order.orderId, order);
    state.ids = ids;
    for (const QString& id : dropped)
        state.orders.remove(id);
    return true;
}

QString paySimulatorAddress(VDevServer& server, const QString& orderId)
{
    return server.httpBase() + QLatin1String(VDevPayRoutes::kSimulatePath) + QStringLiteral("?orderId=") + orderId;
}

// The answer in the mode: held back, empty or inside a call.
VDevHttpReply payInOrderMode(VDevHttpReply reply, VDevPayRoutes::OrderMode mode)
{
    if (mode == VDevPayRoutes::OrderNoAnswer)
        reply.delayMs = VDevPayRoutes::kNoAnswerMs;
    else if (mode == VDevPayRoutes::OrderWrappedJson)
        reply.body = "callback(" + reply.body + ");";
    return reply;
}

VDevHttpReply payOrder(VDevServer& server, const VDevHttpRequest& request)
{
    PayState& state = payStateOf(server);
    if (state.orderMode == VDevPayRoutes::OrderEmptyBody) {
        qInfo().noquote() << kPayTag << "order answered empty (test mode)";
        return payEmptyReply();
    }
    if (state.orderMode == VDevPayRoutes::OrderEmptyObject) {
        qInfo().noquote() << kPayTag << "order answered {} (test mode)";
        return jsonHttpReply(200, {});
    }
    if (!VDevPayRoutes::verifySign(request.body, server.appKey()))
        return payRefusal("order", VDevPayRoutes::kBadSign, QStringLiteral("签名错误"));
    QHash<QString, QString> form;
    if (!payFormPairs(request.body.left(request.body.lastIndexOf(kPaySignMark)), form))
        return payRefusal("order", VDevPayRoutes::kBadParams, QStringLiteral("参数重复"));
    VDevPayRoutes::Order order;
    QString msg;
    const int code = payOrderFieldsCode(server, form, order, msg);
    if (code != 1)
        return payRefusal("order", code, msg);

    order.orderId = VDevAccounts::randomToken();
    if (!payKeepOrder(state, order))
        return payRefusal("order", VDevWallet::kNotStored, QStringLiteral("服务器内部错误"));
    const bool form9
        = state.orderMode == VDevPayRoutes::AlipayForm && order.channel == QLatin1String(VDevPayRoutes::kAlipay);
    const QString payData = form9 ? VDevPayPages::autoSubmitForm(server.httpBase(), order.orderId)
                                  : paySimulatorAddress(server, order.orderId);
    qInfo().noquote() << kPayTag << "order" << order.orderId << "of user" << order.userId << "kind" << order.kind
                      << "money" << order.money << "channel" << order.channel;
    return payInOrderMode(
        paySuccess({ { QStringLiteral("orderId"), order.orderId }, { QStringLiteral("payData"), payData } }),
        state.orderMode);
}

QJsonValue payStateValue(bool paid, VDevPayRoutes::QueryMode mode)
{
    if (mode == VDevPayRoutes::PayStateString)
        return paid ? QStringLiteral("true") : QStringLiteral("false");
    if (mode == VDevPayRoutes::PayStateNumber)
        return paid ? 1 : 0;
    return paid;
}

VDevHttpReply payQueryOrder(VDevServer& server, const VDevHttpRequest& request)
{
    PayState& state = payStateOf(server);
    const QString orderId = payFormValue(request.body, QStringLiteral("orderId"));
    ++state.queries;
    auto found = state.orders.find(orderId);
    if (found != state.orders.end())
        ++found->queries;
    qInfo().noquote() << kPayTag << "query of order" << orderId;
    if (state.queryMode == VDevPayRoutes::QueryEmptyBody)
        return payEmptyReply();
    VDevHttpReply reply = found == state.orders.end()
        ? payRefusal("query", VDevPayRoutes::kUnknownOrder, QStringLiteral("订单不存在"))
        : paySuccess({ { QStringLiteral("payState"), payStateValue(found->paid, state.queryMode) } });
    if (state.queryMode == VDevPayRoutes::QueryNoAnswer)
        reply.delayMs = VDevPayRoutes::kNoAnswerMs;
    return reply;
}

VDevHttpReply payAdminPay(VDevServer& server, const VDevHttpRequest& request)
{
    if (!VDevAdminPush::sameToken(request.header(VDevAdminPush::kTokenHeader), server.adminToken().toUtf8())) {
        qInfo().noquote() << kPayTag << "admin pay without the admin token";
        return jsonHttpReply(403, { { QStringLiteral("error"), QStringLiteral("admin token missing or wrong") } });
    }
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    const QString orderId = doc.object().value(QStringLiteral("orderId")).toString();
    if (!doc.isObject() || orderId.isEmpty())
        return jsonHttpReply(400, { { QStringLiteral("error"), QStringLiteral("\"orderId\" missing") } });
    const VDevPayRoutes::PayResult result = VDevPayRoutes::pay(server, orderId);
    if (result == VDevPayRoutes::UnknownOrder)
        return jsonHttpReply(404, { { QStringLiteral("error"), QStringLiteral("no such order") } });
    if (result == VDevPayRoutes::CreditFailed)
        return jsonHttpReply(500, { { QStringLiteral("error"), QStringLiteral("the wallet refused the credit") } });
    return jsonHttpReply(
        200,
        { { QStringLiteral("orderId"), orderId },
          { QStringLiteral("result"),
            result == VDevPayRoutes::Paid ? QStringLiteral("paid") : QStringLiteral("alreadyPaid") } });
}

VDevHttpReply paySimulatorPage(VDevServer& server, const QString& orderId)
{
    qInfo().noquote() << kPayTag << "simulator page of order" << orderId;
    return VDevPayPages::simulator(VDevPayRoutes::order(server, orderId));
}

VDevHttpReply payConfirmPage(VDevServer& server, const VDevHttpRequest& request)
{
    qInfo().noquote() << kPayTag << "simulator confirms";
    return VDevPayPages::confirmed(VDevPayRoutes::pay(server, payFormValue(request.body, QStringLiteral("orderId"))));
}

// "platformId" 1 or 2, "rechargeType" 1 (diamonds) or 2 (晶豆), "rechargeValue"
// whole yuan: the shop address of our kind numbering; empty when one is wrong.
QString payShopLink(VDevServer& server, const QUrlQuery& query)
{
    const QString platform = query.queryItemValue(QStringLiteral("platformId"), QUrl::FullyDecoded);
    const QString type = query.queryItemValue(QStringLiteral("rechargeType"), QUrl::FullyDecoded);
    bool valueOk = false;
    const int value = query.queryItemValue(QStringLiteral("rechargeValue"), QUrl::FullyDecoded).toInt(&valueOk);
    const QSet<QString> sides { QStringLiteral("1"), QStringLiteral("2") };
    if (!sides.contains(platform) || !sides.contains(type) || !valueOk || value < VDevPayRoutes::kCustomMinYuan
        || value > VDevPayRoutes::kCustomMaxYuan)
        return QString();
    const int kind = type == QLatin1String("1") ? VDevRechargeCommands::kDiamondType : VDevRechargeCommands::kBeanType;
    return server.httpBase() + QLatin1String(VDevPayRoutes::kShopPage)
        + QStringLiteral("?platform=%1&type=%2&value=%3").arg(platform).arg(kind).arg(value);
}

VDevHttpReply payRechargeLink(VDevServer& server, const VDevHttpRequest& request)
{
    const VDevPayRoutes::LinkMode mode = payStateOf(server).linkMode;
    qInfo().noquote() << kPayTag << "recharge link" << request.rawQuery;
    if (mode == VDevPayRoutes::LinkRefused)
        return payRefusal("link", VDevPayRoutes::kLinkRefused, QStringLiteral("店铺链接暂不可用"));
    if (mode == VDevPayRoutes::NoLink || mode == VDevPayRoutes::UnsafeLink)
        return paySuccess(
            { { QStringLiteral("linkInfo"), mode == VDevPayRoutes::UnsafeLink ? kPayUnsafeLink : QString() } });
    const QString link = payShopLink(server, request.query);
    if (link.isEmpty())
        return payRefusal("link", VDevPayRoutes::kBadLinkParams, QStringLiteral("参数错误"));
    return paySuccess({ { QStringLiteral("linkInfo"), link } });
}
} // namespace

bool VDevPayRoutes::verifySign(const QByteArray& body, const QString& appKey)
{
    const int mark = body.lastIndexOf(kPaySignMark);
    if (mark < 0 || appKey.isEmpty())
        return false;
    const QByteArray sign = body.mid(mark + kPaySignMark.size());
    const QByteArray expected
        = QCryptographicHash::hash(body.left(mark) + appKey.toUtf8(), QCryptographicHash::Md5).toHex();
    return VDevAdminPush::sameToken(sign, expected);
}

int VDevPayRoutes::creditOf(int kind, const QString& productId, qint64 money, double& beans, double& diamonds)
{
    beans = 0;
    diamonds = 0;
    if (productId == QLatin1String(kCustomProduct)) {
        const qint64 yuan = money / 100;
        if (money % 100 != 0 || yuan < kCustomMinYuan || yuan > kCustomMaxYuan)
            return kBadCustomAmount;
        (kind == VDevRechargeCommands::kBeanType ? beans : diamonds) = double(yuan)
            * (kind == VDevRechargeCommands::kBeanType ? kBeansPerYuan : VDevRechargeCommands::kDiamondsPerUnit);
        return 1;
    }
    for (const VDevRechargeCommands::Gear& gear : VDevRechargeCommands::gears(kind)) {
        if (gear.productId != productId)
            continue;
        if (qint64(gear.price) * 100 != money)
            return kWrongMoney;
        beans = gear.blackBean + gear.addBlackBean;
        diamonds = kind == VDevRechargeCommands::kDiamondType ? gear.price * VDevRechargeCommands::kDiamondsPerUnit : 0;
        return 1;
    }
    return kUnknownProduct;
}

VDevPayRoutes::PayResult VDevPayRoutes::pay(VDevServer& server, const QString& orderId)
{
    if (!server.serverThread().isCurrent())
        return payOnServer(server, [&] { return pay(server, orderId); });
    auto found = payStateOf(server).orders.find(orderId);
    if (found == payStateOf(server).orders.end()) {
        qInfo().noquote() << kPayTag << "pay of unknown order" << orderId;
        return UnknownOrder;
    }
    if (found->paid) {
        qInfo().noquote() << kPayTag << "order" << orderId << "already paid";
        return AlreadyPaid;
    }
    // The credit and the paid mark are one change.
    const bool credited = VDevWallet::transaction(server, [&] {
        return VDevWallet::credit(server, found->userId, found->beans, found->diamonds,
                                  { QStringLiteral("pay"), orderId })
            && payStateOf(server).db.exec(QStringLiteral("UPDATE orders SET paid = 1 WHERE order_id = ?"), { orderId });
    });
    if (!credited) {
        qWarning().noquote() << kPayTag << "order" << orderId << "not credited";
        return CreditFailed;
    }
    found->paid = true;
    qInfo().noquote() << kPayTag << "order" << orderId << "paid:" << found->beans << "晶豆" << found->diamonds
                      << "diamonds to user" << found->userId;
    return Paid;
}

VDevPayRoutes::Order VDevPayRoutes::order(VDevServer& server, const QString& orderId)
{
    return payOnServer(server, [&] { return payStateOf(server).orders.value(orderId); });
}

QStringList VDevPayRoutes::orderIds(VDevServer& server)
{
    return payOnServer(server, [&] { return payStateOf(server).ids; });
}

int VDevPayRoutes::queryCount(VDevServer& server, const QString& orderId)
{
    return payOnServer(server, [&] {
        const PayState& state = payStateOf(server);
        return orderId.isEmpty() ? state.queries : state.orders.value(orderId).queries;
    });
}

void VDevPayRoutes::setOrderMode(VDevServer& server, OrderMode mode)
{
    payOnServer(server, [&] { payStateOf(server).orderMode = mode; });
}

void VDevPayRoutes::setQueryMode(VDevServer& server, QueryMode mode)
{
    payOnServer(server, [&] { payStateOf(server).queryMode = mode; });
}

void VDevPayRoutes::setLinkMode(VDevServer& server, LinkMode mode)
{
    payOnServer(server, [&] { payStateOf(server).linkMode = mode; });
}

VDevModuleRows VDevPayRoutes::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    const QString post = QStringLiteral("POST");
    const QString get = QStringLiteral("GET");
    rows.http(post, QLatin1String(kOrderPath), [self](const VDevHttpRequest& r) { return payOrder(*self, r); });
    rows.http(post, QLatin1String(kQueryPath), [self](const VDevHttpRequest& r) { return payQueryOrder(*self, r); });
    rows.http(post, QLatin1String(kAdminPayPath), [self](const VDevHttpRequest& r) { return payAdminPay(*self, r); });
    rows.http(get, QLatin1String(kSimulatePath), [self](const VDevHttpRequest& r) {
        return paySimulatorPage(*self, r.query.queryItemValue(QStringLiteral("orderId"), QUrl::FullyDecoded));
    });
    rows.http(post, QLatin1String(kSimulatePath), [self](const VDevHttpRequest& r) {
        return paySimulatorPage(*self, payFormValue(r.body, QStringLiteral("orderId")));
    });
    rows.http(post, QLatin1String(kConfirmPath), [self](const VDevHttpRequest& r) { return payConfirmPage(*self, r); });
    rows.http(get, QLatin1String(kLinkPath), [self](const VDevHttpRequest& r) { return payRechargeLink(*self, r); });
    rows.http(get, QLatin1String(kShopPage), [](const VDevHttpRequest& r) {
        qInfo().noquote() << kPayTag << "shop page" << r.rawQuery;
        return VDevPayPages::shop(r.query);
    });
    rows.http(get, QLatin1String(kActivityPage), [](const VDevHttpRequest&) {
        qInfo().noquote() << kPayTag << "recharge activity page";
        return VDevPayPages::activity();
    });
    return rows;
}
