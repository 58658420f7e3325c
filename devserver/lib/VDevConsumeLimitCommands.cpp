/*
 * Adds up the diamonds a user spends in one server day and pushes a notice once the total reaches
 * the limit. Around a gift send, the hook reads the wallet before and after and hands the
 * difference to addSpending, which updates the total and calls notify; notify drops the push when
 * the user's silenced day is today. The command handler records that silenced day unless a refusal
 * is set. These parts share one state object found through the server, so the public methods that
 * touch it move to the server's thread first.
 */
#include "VDevConsumeLimitCommands.h"

#include "VDevEconomy.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QObject>
#include <QStringList>

namespace {
const char* const kConsumeLimitTag = "devserver consume limit:";

// The day's spending and the silenced day of each user.
class ConsumeLimitState : public QObject
{
public:
    using QObject::QObject;

    // The day the amount in spent belongs to. An amount stamped with another day reads as zero, so
    // nothing has to be reset at midnight.
    QHash<QString, QDate> spendingDay;
    QHash<QString, double> spent;
    // The last day the user asked for silence; it lapses by itself once the date moves on.
    QHash<QString, QDate> silenced;
    // Runs on across days, unlike spent.
    QHash<QString, int> notices;
    int refusalCode = 0;
    QString refusalText;
};

ConsumeLimitState& consumeLimitStateOf(VDevServer& server)
{
    return serverState<ConsumeLimitState>(server, QStringLiteral("VDevConsumeLimitState"));
}

QDate consumeLimitToday(VDevServer& server)
{
    // The server's clock is turned into local time, so the day changes at midnight in the
    // machine's time zone.
    return QDateTime::fromMSecsSinceEpoch(server.serverTimeMs()).date();
}

double consumeLimitSpent(VDevServer& server, const QString& userId)
{
    ConsumeLimitState& state = consumeLimitStateOf(server);
    // With 600 stored for yesterday this gives 0 today. An unknown user has a null date, which
    // equals no real day, and so gives 0 too.
    return state.spendingDay.value(userId) == consumeLimitToday(server) ? state.spent.value(userId) : 0;
}

bool consumeLimitSilenced(VDevServer& server, const QString& userId)
{
    return consumeLimitStateOf(server).silenced.value(userId) == consumeLimitToday(server);
}

VDevReply consumeLimitSilence(VDevServer& server, const VDevRequest& request)
{
    ConsumeLimitState& state = consumeLimitStateOf(server);
    if (state.refusalCode != 0)
        return refusalOf(state.refusalCode, state.refusalText);
    state.silenced.insert(request.userId, consumeLimitToday(server));
    qInfo().noquote() << kConsumeLimitTag << "user" << request.userId << "silenced for"
                      << consumeLimitToday(server).toString(Qt::ISODate);
    return replyOf(request, {});
}

// The gift sends that take diamonds: the wallet before and after each answer
// gives the spending.
const QStringList& consumeLimitSendCommands()
{
    static const QStringList commands { QStringLiteral("BagCmd.sendGiftNew"), QStringLiteral("BagCmd.sendGifts"),
                                        QStringLiteral("BagCmd.sendGiftByChat"),
                                        QStringLiteral("BagCmd.sendGiftByRoomChat") };
    return commands;
}

const QByteArray& consumeLimitAgreementBody()
{
    static const QByteArray body
        = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>用户充值服务协议</title>"
                         "<style>body{font-family:sans-serif;font-size:13px;color:#1D1E31;margin:16px;line-height:1.7}"
                         "h1{font-size:15px;text-align:center}</style></head><body>"
                         "<h1>用户充值服务协议</h1>"
                         "<p>一、充值所得的钻石与晶豆仅限在本平台内使用，不能兑换为现金，也不能转让给其他账号。</p>"
                         "<p>二、请在充值前确认充值账号与金额；付款完成后，余额以服务器到账为准。</p>"
                         "<p>三、未成年人应在监护人同意后充值；请理性消费，可在手机应用中设置每日消费额度。</p>"
                         "<p>四、充值遇到问题时，请联系24小时在线客服。</p>"
                         "</body></html>")
              .toUtf8();
    return body;
}
} // namespace

VDevHook VDevConsumeLimitCommands::spendingHook(VDevServer& server)
{
    // Both lambdas run after this method has returned, so they hold the server by pointer and it
    // must outlive the hook.
    VDevServer* self = &server;
    const QStringList& sends = consumeLimitSendCommands();
    return { QStringLiteral("consume limit"), QSet<QString>(sends.cbegin(), sends.cend()),
             [self](const VDevRequest& request) { return QVariant(VDevEconomy::of(*self).diamond(request.userId)); },
             [self](const VDevRequest& request, const VDevReply&, const QVariant& before) {
                 // A wallet going from 500 to 440 gives 60. An unchanged or grown wallet gives
                 // zero or less and is not recorded.
                 const double spent = before.toDouble() - VDevEconomy::of(*self).diamond(request.userId);
                 if (spent > 0)
                     VDevConsumeLimitCommands::addSpending(*self, request.userId, spent);
             } };
}

bool VDevConsumeLimitCommands::addSpending(VDevServer& server, const QString& userId, double diamonds)
{
    // Off the server's thread the method calls itself there; run returns the inner result, so the
    // captured references stay valid meanwhile.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return addSpending(server, userId, diamonds); });
    ConsumeLimitState& state = consumeLimitStateOf(server);
    // The old total must be read before the day is stamped below. With 900 from yesterday and 150
    // now, the total is 150; stamping first would make the 900 count as today's and give 1050.
    const double total = consumeLimitSpent(server, userId) + diamonds;
    state.spendingDay.insert(userId, consumeLimitToday(server));
    state.spent.insert(userId, total);
    // Reaching the limit exactly counts: 950 plus 50 notifies, and so does each later spending
    // that day. Below the limit notify is not called.
    return total >= kDemoDailyLimit && notify(server, userId);
}

bool VDevConsumeLimitCommands::notify(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return notify(server, userId); });
    if (consumeLimitSilenced(server, userId)) {
        qInfo().noquote() << kConsumeLimitTag << "user" << userId << "silenced today, no notice";
        return false;
    }
    ++consumeLimitStateOf(server).notices[userId];
    qInfo().noquote() << kConsumeLimitTag << "notice to user" << userId;
    server.sendUserPush(userId, QStringLiteral("BroadcastResult.consumeTipsBroadCast"),
                        { { QStringLiteral("type"), 1 } });
    return true;
}

double VDevConsumeLimitCommands::spentToday(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return spentToday(server, userId); });
    return consumeLimitSpent(server, userId);
}

bool VDevConsumeLimitCommands::silencedToday(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return silencedToday(server, userId); });
    return consumeLimitSilenced(server, userId);
}

int VDevConsumeLimitCommands::noticeCount(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return noticeCount(server, userId); });
    return consumeLimitStateOf(server).notices.value(userId);
}

void VDevConsumeLimitCommands::setRefusal(VDevServer& server, int code, const QString& text)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRefusal(server, code, text); });
    ConsumeLimitState& state = consumeLimitStateOf(server);
    // Code 1 is stored as 0, so consumeLimitSilence needs just one test.
    state.refusalCode = code == 1 ? 0 : code;
    state.refusalText = text;
}

VDevModuleRows VDevConsumeLimitCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("UserCmd.todayNotTipsConsumeLimit"),
                 [self](const VDevRequest& r) { return consumeLimitSilence(*self, r); });
    rows.http(QStringLiteral("GET"), QLatin1String(kAgreementPage), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = consumeLimitAgreementBody();
        return reply;
    });
    return rows;
}
