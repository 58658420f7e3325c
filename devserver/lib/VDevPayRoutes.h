#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// Paying for a recharge over HTTP. "POST /pay/order" takes the client's
// signed form (sign = lower-hex MD5 of the body text before "&sign=" and the
// app key, the last pair) for a gear of VDevRechargeCommands or a custom
// amount of whole yuan and answers an order id and the pay address (our
// simulator page, or for Alipay in AlipayForm mode an auto-submit form to
// it). "POST /pay/queryOrder" answers whether the order is paid. An order is
// paid by "POST /admin/pay" (admin token) or the simulator's "POST
// /pay/confirm"; either credits the wallet once (the orders are kept in the
// database; the credit and the paid mark are one transaction). "GET
// /cms/rechargeLink/rechargeGear" answers the address of our demo shop page.
// Refusals are {"code", "msg"} without "data". Test modes and state: any
// thread.
class VDevPayRoutes
{
public:
    static constexpr const char* kOrderPath = "/pay/order";
    static constexpr const char* kQueryPath = "/pay/queryOrder";
    static constexpr const char* kSimulatePath = "/pay/simulate";
    static constexpr const char* kConfirmPath = "/pay/confirm";
    static constexpr const char* kAdminPayPath = "/admin/pay";
    static constexpr const char* kLinkPath = "/cms/rechargeLink/rechargeGear";
    static constexpr const char* kShopPage = "/shop/index.html";
    static constexpr const char* kActivityPage = "/h5/recharge/activity.html";

    static constexpr const char* kAppId = "PC004";
    static constexpr const char* kWeChat = "8";
    static constexpr const char* kAlipay = "9";
    // productId of an amount the user typed: whole yuan in this range.
    static constexpr const char* kCustomProduct = "0";
    static constexpr int kCustomMinYuan = 1;
    static constexpr int kCustomMaxYuan = 50000;
    // 晶豆 per yuan of a custom amount (the gears give their price plus a bonus).
    static constexpr int kBeansPerYuan = 1;
    // How long the no-answer modes hold the answer back.
    static constexpr int kNoAnswerMs = 15000;
    // Orders kept; the oldest go first.
    static constexpr int kMaxOrders = 1000;

    // Refusal codes.
    static constexpr int kBadSign = 3101;
    static constexpr int kBadParams = 3102;
    static constexpr int kUnknownApp = 3103;
    static constexpr int kBadChannel = 3104;
    static constexpr int kUnknownUser = 3105;
    static constexpr int kBadExtension = 3106;
    static constexpr int kUnknownProduct = 3107;
    static constexpr int kWrongMoney = 3108;
    static constexpr int kBadCustomAmount = 3109;
    static constexpr int kUnknownOrder = 3110;
    static constexpr int kBadLinkParams = 3111;
    static constexpr int kLinkRefused = 3112;

    enum OrderMode
    {
        OrderNormal,
        OrderNoAnswer, // the answer leaves after kNoAnswerMs (the order is made)
        OrderEmptyBody, // 200 without a body (no order)
        OrderWrappedJson, // the answer inside "callback(" ... ")"
        AlipayForm, // payData of "9" is an HTML form that submits itself to the simulator
        OrderEmptyObject, // 200 with "{}" (no order)
    };
    enum QueryMode
    {
        QueryNormal,
        QueryNoAnswer,
        QueryEmptyBody,
        PayStateString, // "payState" "true" / "false"
        PayStateNumber, // "payState" 1 / 0
    };
    enum LinkMode
    {
        LinkNormal,
        LinkRefused, // kLinkRefused with a text
        NoLink, // code 1, empty "linkInfo"
        UnsafeLink, // "linkInfo" "file:///etc/passwd"
    };

    enum PayResult
    {
        Paid,
        AlreadyPaid,
        UnknownOrder,
        CreditFailed, // the wallet refused the credit; the order stays unpaid
    };

    struct Order
    {
        QString orderId; // empty: no such order
        QString userId;
        int kind = 0; // 1 晶豆, 2 diamonds
        qint64 money = 0; // fen
        QString channel;
        QString productId;
        double beans = 0; // credited when paid
        double diamonds = 0;
        bool paid = false;
        int queries = 0;
    };

    static VDevModuleRows rows(VDevServer& server);

    static void setOrderMode(VDevServer& server, OrderMode mode);
    static void setQueryMode(VDevServer& server, QueryMode mode);
    static void setLinkMode(VDevServer& server, LinkMode mode);

    // The order; an empty orderId when unknown.
    static Order order(VDevServer& server, const QString& orderId);
    // Kept order ids, oldest first.
    static QStringList orderIds(VDevServer& server);
    // Marks the order paid and credits its amount once.
    static PayResult pay(VDevServer& server, const QString& orderId);
    // "/pay/queryOrder" requests so far, for one order or ("") all.
    static int queryCount(VDevServer& server, const QString& orderId = QString());

    // True when body ends in "&sign=<lower-hex MD5 of the text before it and appKey>".
    static bool verifySign(const QByteArray& body, const QString& appKey);
    // What a paid order of the kind, product and money (fen) credits: 1, or
    // kUnknownProduct, kWrongMoney or kBadCustomAmount. A gear credits its
    // 晶豆 and bonus (kind 1) or price x kDiamondsPerUnit diamonds (kind 2);
    // a custom amount yuan x kBeansPerYuan or yuan x kDiamondsPerUnit.
    static int creditOf(int kind, const QString& productId, qint64 money, double& beans, double& diamonds);
};
