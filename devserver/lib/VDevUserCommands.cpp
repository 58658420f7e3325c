#include "VDevUserCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

namespace {
constexpr int kWeekStarGifts = 2;

// Users muted all over the platform: the client refuses their chat with
// these texts. The other demo users may chat.
const QStringList kPlatformMutedUsers { QStringLiteral("10005") };

VDevReply muteMsg(const VDevRequest& request)
{
    const bool muted = kPlatformMutedUsers.contains(request.userId);
    return replyOf(request,
                   { { QStringLiteral("muteMsg"), muted ? QStringLiteral("你已被禁言，暂时不能发言") : QString() },
                     { QStringLiteral("publicMuteMsg"), muted ? QStringLiteral("房间已开启全员禁言") : QString() } });
}

// The first gifts of the served gift table; the first one carries the title.
VDevReply weekStarGifts(VDevServer& server, const VDevRequest& request)
{
    const QJsonArray rows = server.dataTables().rows(QStringLiteral("GiftList.json"));
    QVariantList gifts;
    for (int i = 0; i < rows.size() && gifts.size() < kWeekStarGifts; ++i) {
        const QString giftId = rows.at(i).toObject().value(QStringLiteral("id")).toString();
        if (!giftId.isEmpty())
            gifts.append(
                QVariantMap { { QStringLiteral("giftId"), giftId }, { QStringLiteral("isTitle"), gifts.isEmpty() } });
    }
    return replyOf(request, { { QStringLiteral("weekStarGifts"), gifts } });
}
// Last week's title holders of a gift (weekstar.json, "*" for any other
// gift); the avatars are paths under the client's "ImageResServer".
VDevReply weekStarHolders(const VDevRequest& request)
{
    const QJsonObject holders = VDevUserCommands::weekStarTable();
    const QString giftId = request.message ? request.message->stringValue(QStringLiteral("giftId")) : QString();
    if (giftId.isEmpty())
        return refusalOf(2, QStringLiteral("礼物不存在"));
    const QJsonObject entry = holders.value(holders.contains(giftId) ? giftId : QStringLiteral("*")).toObject();
    QVariantMap fields = entry.toVariantMap();
    fields.insert(QStringLiteral("giftId"), giftId);
    fields.insert(QStringLiteral("score"), qint64(entry.value(QStringLiteral("score")).toDouble()));
    return replyOf(request, fields);
}
} // namespace

QJsonObject VDevUserCommands::weekStarTable()
{
    static const QJsonObject holders = [] {
        QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("weekstar.json")));
        if (!file.open(QIODevice::ReadOnly))
            qWarning() << "devserver: weekstar.json missing";
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("holders")).toObject();
    }();
    return holders;
}

VDevModuleRows VDevUserCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* target = &server;
    rows.command(QStringLiteral("UserDetailCmd.getMuteMsg"), muteMsg);
    rows.command(QStringLiteral("BagCmd.getWeekStarGiftList"),
                 [target](const VDevRequest& request) { return weekStarGifts(*target, request); });
    rows.command(QStringLiteral("BagCmd.getWeekStarByGiftId"), weekStarHolders);
    return rows;
}
