#include "VDevSnowTaskCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevGiftCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <iterator>

namespace {
const char* const kSnowTag = "devserver snow task:";
const QString kSnowDemoAnchor = QStringLiteral("10002");
const qint64 kSnowLimits[] = { 300, 1000, 3000, 10000, 30000, 80000 };

class SnowTaskState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, qint64> scores;
    VDevSnowTaskCommands::Mode mode = VDevSnowTaskCommands::Mode::Normal;
};

SnowTaskState& snowStateOf(VDevServer& server)
{
    return serverState<SnowTaskState>(server, QStringLiteral("VDevSnowTaskState"));
}

qint64 snowScoreOf(VDevServer& server, const QString& userId)
{
    const SnowTaskState& state = snowStateOf(server);
    const qint64 seeded = userId == kSnowDemoAnchor ? VDevSnowTaskCommands::kDemoAnchorScore : 0;
    return state.scores.value(userId, seeded);
}

bool isSnowGift(VDevServer& server, const QString& giftId)
{
    const QJsonObject define = server.dataTables().row(QStringLiteral("PublicConfig.json"), QStringLiteral("379"));
    return !giftId.isEmpty()
        && define.value(QStringLiteral("value")).toString().split(QLatin1Char(',')).contains(giftId);
}

VDevReply taskDetail(VDevServer& server, const VDevRequest& request)
{
    const SnowTaskState& state = snowStateOf(server);
    if (state.mode == VDevSnowTaskCommands::Mode::Refused)
        return refusalOf(VDevSnowTaskCommands::kRefused, QStringLiteral("下雪啦进度暂时无法查询"));
    const QString userId = requestText(request, "userId");
    if (state.mode == VDevSnowTaskCommands::Mode::NoMessage || userId.isEmpty()) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    if (!server.accounts().findAccount(userId))
        return refusalOf(VDevSnowTaskCommands::kUnknownUser, QStringLiteral("用户不存在"));
    // Past every step the task is complete: the bar shows it full.
    const qint64 score = snowScoreOf(server, userId);
    const qint64 limit = VDevSnowTaskCommands::nextLimit(score);
    return replyOf(request,
                   { { QStringLiteral("score"), qMin(score, limit) }, { QStringLiteral("nextLimit"), limit } });
}

void countSnowSend(VDevServer& server, const QString& giftId, const QStringList& receivers, int each)
{
    if (!isSnowGift(server, giftId))
        return;
    const qint64 worth
        = qint64(VDevGiftCommands::giftRow(server, giftId).value(QStringLiteral("price")).toInt()) * each;
    for (const QString& receiver : receivers) {
        const qint64 score = snowScoreOf(server, receiver) + worth;
        snowStateOf(server).scores.insert(receiver, score);
        qInfo().noquote() << kSnowTag << receiver << "now" << score << "of" << VDevSnowTaskCommands::nextLimit(score);
    }
}
} // namespace

qint64 VDevSnowTaskCommands::nextLimit(qint64 score)
{
    for (const qint64 limit : kSnowLimits) {
        if (score < limit)
            return limit;
    }
    return kSnowLimits[std::size(kSnowLimits) - 1];
}

VDevModuleRows VDevSnowTaskCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail"),
                 [self](const VDevRequest& r) { return taskDetail(*self, r); });
    VDevGiftCommands::observeRoomSends(
        server, [self](const QString&, const QString& giftId, const QStringList& receivers, const QString&, int each) {
            countSnowSend(*self, giftId, receivers, each);
        });
    return rows;
}

void VDevSnowTaskCommands::setMode(VDevServer& server, Mode mode)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, mode); });
    snowStateOf(server).mode = mode;
}

void VDevSnowTaskCommands::setScore(VDevServer& server, const QString& userId, qint64 score)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setScore(server, userId, score); });
    snowStateOf(server).scores.insert(userId, score);
}

qint64 VDevSnowTaskCommands::score(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return score(server, userId); });
    return snowScoreOf(server, userId);
}
