#include "VDevPayPages.h"

#include "VDevRechargeCommands.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
VDevHttpReply payPage(int status, const QString& title, const QString& body)
{
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    reply.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                "<style>body{font-family:sans-serif;font-size:14px;color:#1D1E31;margin:24px;"
                                "line-height:1.7;text-align:center}h1{font-size:18px}"
                                "button{font-size:15px;padding:8px 32px;color:#fff;background:#FF4D6A;"
                                "border:0;border-radius:4px}.note{color:#888;font-size:12px}</style></head>"
                                "<body><h1>%1</h1>%2</body></html>")
                     .arg(title.toHtmlEscaped(), body)
                     .toUtf8();
    return reply;
}

QString payAmountText(const VDevPayRoutes::Order& order)
{
    return order.kind == VDevRechargeCommands::kDiamondType ? QStringLiteral("%1钻石").arg(order.diamonds)
                                                            : QStringLiteral("%1晶豆").arg(order.beans);
}

QString payShopName(const QString& platform)
{
    if (platform == QLatin1String("1"))
        return QStringLiteral("京东店铺");
    if (platform == QLatin1String("2"))
        return QStringLiteral("淘宝店铺");
    return QStringLiteral("官方店铺");
}

// "600钻石" for type 2 and 6 yuan; the value as given when it is no whole number.
QString payShopProduct(const QString& type, const QString& value)
{
    bool ok = false;
    const int yuan = value.toInt(&ok);
    if (!ok || yuan <= 0)
        return value;
    if (type == QLatin1String("2"))
        return QStringLiteral("%1钻石").arg(yuan * VDevRechargeCommands::kDiamondsPerUnit);
    return QStringLiteral("%1晶豆").arg(yuan * VDevPayRoutes::kBeansPerYuan);
}
} // namespace

QString VDevPayPages::autoSubmitForm(const QString& httpBase, const QString& orderId)
{
    const QString action = httpBase + QLatin1String(VDevPayRoutes::kSimulatePath);
    return QStringLiteral("<form id=\"cvpayform\" method=\"post\" action=\"%1\">"
                          "<input type=\"hidden\" name=\"orderId\" value=\"%2\"></form>"
                          "<script>document.getElementById(\"cvpayform\").submit();</script>")
        .arg(action.toHtmlEscaped(), orderId.toHtmlEscaped());
}

VDevHttpReply VDevPayPages::simulator(const VDevPayRoutes::Order& order)
{
    if (order.orderId.isEmpty())
        return payPage(404, QStringLiteral("模拟支付"), QStringLiteral("<p>订单不存在</p>"));
    if (order.paid)
        return payPage(200, QStringLiteral("模拟支付"), QStringLiteral("<p>该订单已支付</p>"));
    const QString body
        = QStringLiteral("<p>订单号：%1</p><p>金额：¥%2</p><p>到账：%3</p>"
                         "<form method=\"post\" action=\"%4\"><input type=\"hidden\" name=\"orderId\" value=\"%1\">"
                         "<button type=\"submit\">确认支付</button></form>"
                         "<p class=\"note\">本地演示支付，不会真实扣款。</p>")
              .arg(order.orderId.toHtmlEscaped(), QString::number(order.money / 100.0, 'f', 2),
                   payAmountText(order).toHtmlEscaped(), QLatin1String(VDevPayRoutes::kConfirmPath));
    return payPage(200, QStringLiteral("模拟支付"), body);
}

VDevHttpReply VDevPayPages::confirmed(VDevPayRoutes::PayResult result)
{
    switch (result) {
    case VDevPayRoutes::Paid:
        return payPage(200, QStringLiteral("支付成功"), QStringLiteral("<p>支付成功，请返回客户端查看余额。</p>"));
    case VDevPayRoutes::AlreadyPaid:
        return payPage(200, QStringLiteral("支付成功"), QStringLiteral("<p>该订单已支付</p>"));
    case VDevPayRoutes::UnknownOrder:
        return payPage(404, QStringLiteral("支付失败"), QStringLiteral("<p>订单不存在</p>"));
    case VDevPayRoutes::CreditFailed:
        break;
    }
    return payPage(500, QStringLiteral("支付失败"), QStringLiteral("<p>到账失败，请稍后再试</p>"));
}

VDevHttpReply VDevPayPages::shop(const QUrlQuery& query)
{
    const QString platform = query.queryItemValue(QStringLiteral("platform"), QUrl::FullyDecoded);
    const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
    const QString value = query.queryItemValue(QStringLiteral("value"), QUrl::FullyDecoded);
    const QString body = QStringLiteral("<h2>%1</h2><p>商品：%2</p><p>价格：¥%3</p>"
                                        "<p class=\"note\">这是本地演示店铺，不会真实下单。</p>")
                             .arg(payShopName(platform).toHtmlEscaped(), payShopProduct(type, value).toHtmlEscaped(),
                                  value.toHtmlEscaped());
    return payPage(200, QStringLiteral("官方店铺"), body);
}

VDevHttpReply VDevPayPages::activity()
{
    return payPage(200, QStringLiteral("充值活动"),
                   QStringLiteral("<p>活动期间单笔充值满98元，额外赠送5晶豆。</p>"
                                  "<p>单笔充值满498元，额外赠送36晶豆。</p>"
                                  "<p class=\"note\">本地演示活动，奖励以到账为准。</p>"));
}
