#include "VDevServiceDeskPages.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

const char kDeskPrefix[] = "/kchat/";

const char kDeskStyle[]
    = "body{margin:0;background:#f4f6fb;color:#222324;font-family:sans-serif}"
      "header{background:linear-gradient(90deg,#3355ff,#19b2ff);color:#fff;padding:14px 18px;font-size:17px}"
      ".card{margin:12px 14px;padding:12px 14px;border-radius:10px;background:#fff;font-size:13px;line-height:1.7}"
      ".card h2{font-size:14px;margin:0 0 6px;color:#3355ff}"
      "table{border-collapse:collapse;width:100%}td{padding:3px 4px;border-bottom:1px solid "
      "#eef0f5;word-break:break-all}"
      "td:first-child{color:#8e8e93;width:34%}.bubble{display:inline-block;background:#e9f0ff;border-radius:10px;"
      "padding:8px 12px;margin:4px 0}";

QString deskRow(const QString& name, const QString& value)
{
    return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(name.toHtmlEscaped(), value.toHtmlEscaped());
}

// Every query item as text, the metadata array as a table of its own.
VDevHttpReply deskPage(const VDevHttpRequest& request)
{
    const QString deskId = request.path.mid(int(qstrlen(kDeskPrefix)));
    QString items;
    QString facts;
    for (const auto& item : request.query.queryItems(QUrl::FullyDecoded)) {
        items += deskRow(item.first, item.second);
        if (item.first != QLatin1String("metadata"))
            continue;
        for (const QJsonValue& fact : QJsonDocument::fromJson(item.second.toUtf8()).array())
            facts += deskRow(fact.toObject().value(QStringLiteral("name")).toString(),
                             fact.toObject().value(QStringLiteral("value")).toString());
    }
    const QString from = request.query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded);
    const QString body
        = QStringLiteral(
              "<!DOCTYPE html><html lang=\"zh\"><head><meta charset=\"utf-8\"><title>在线客服</title><style>%1"
              "</style></head><body><header>%2 · 客服台 %3</header>"
              "<div class=\"card\"><span class=\"bubble\">您好，这里是在线客服，请问有什么可以帮您？</span></div>"
              "<div class=\"card\"><h2>用户资料</h2><table>%4</table></div>"
              "<div class=\"card\"><h2>请求参数</h2><table>%5</table></div></body></html>")
              .arg(QLatin1String(kDeskStyle), from.toHtmlEscaped(), deskId.toHtmlEscaped(), facts, items);
    VDevHttpReply reply;
    reply.status = deskId.isEmpty() ? 404 : 200;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    reply.body = body.toUtf8();
    return reply;
}

struct RulePage
{
    const char* path;
    const char* title;
    const char* lines[3];
};

const RulePage kRulePages[] = {
    { "/h5/rules/live.html",
      "直播规范",
      { "主播须遵守法律法规，不得传播违法违规内容。", "直播间禁止引导观众私下交易或转账。",
        "违规直播间将被警告、限流或关闭。" } },
    { "/h5/rules/union.html",
      "公会规范",
      { "公会须如实登记成员信息并对旗下主播负责。", "禁止公会以任何名义向主播收取押金。",
        "公会违规将被扣分直至解约。" } },
    { "/h5/safety/antiFraudClass.html",
      "防骗课堂",
      { "第一课：平台客服不会私下联系你要求转账。", "第二课：“刷单返利”“低价代充”都是骗局。",
        "第三课：遇到可疑情况请保留记录并联系客服。" } },
    { "/h5/rules/user.html",
      "用户规范",
      { "请文明发言，尊重主播和其他用户。", "禁止发布广告、色情、暴力及诈骗信息。",
        "多次违规的账号将被禁言或封禁。" } },
};

VDevHttpReply rulePage(const RulePage& page)
{
    QString cards;
    for (const char* line : page.lines)
        cards += QStringLiteral("<div class=\"card\">%1</div>").arg(QString::fromUtf8(line));
    const QString title = QString::fromUtf8(page.title);
    const QString body
        = QStringLiteral("<!DOCTYPE html><html lang=\"zh\"><head><meta charset=\"utf-8\"><title>%1</title>"
                         "<style>%2</style></head><body><header>%1</header>%3</body></html>")
              .arg(title, QLatin1String(kDeskStyle), cards);
    VDevHttpReply reply;
    reply.status = 200;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    reply.body = body.toUtf8();
    return reply;
}

} // namespace

VDevModuleRows VDevServiceDeskPages::rows(VDevServer&)
{
    VDevModuleRows rows;
    // The client's two desks, one with the user's facts.
    rows.prefix(QStringLiteral("GET"), QLatin1String(kDeskPrefix), &deskPage, [] {
        const QString facts = QString::fromLatin1(
            QUrl::toPercentEncoding(QStringLiteral("[{\"name\":\"userId\",\"value\":\"10001\"}]")));
        return QStringList { QLatin1String(kDeskPrefix) + QStringLiteral("1041062"),
                             QLatin1String(kDeskPrefix) + QStringLiteral("1041061?from=vip&metadata=") + facts };
    });
    for (const RulePage& page : kRulePages)
        rows.http(QStringLiteral("GET"), QLatin1String(page.path),
                  [&page](const VDevHttpRequest&) { return rulePage(page); });
    return rows;
}
