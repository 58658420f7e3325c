#include "VDevGiftCommands.h"

#include "VDevAccounts.h"
#include "VDevAnswers.h"
#include "VDevDataTables.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QJsonObject>
#include <QUrl>

namespace {
const QString kGiftTag = QStringLiteral("devserver:");

// Names travel percent-encoded, as the platform sends them.
QString giftWireName(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? QString::fromLatin1(QUrl::toPercentEncoding(user->nickname)) : QString();
}

int giftLiveLevel(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user && user->isSignAnchor ? 5 : 1;
}

QVariantMap giftPushFields(VDevServer& server, const VDevRequest& request, const QString& giftId, int total)
{
    const QString receiverId = requestText(request, "userId");
    const QVariantMap receiver{{QStringLiteral("toUserId"), receiverId},
                               {QStringLiteral("toNickName"), giftWireName(server, receiverId)},
                               {QStringLiteral("toFunlevel"), 1},
                               {QStringLiteral("toLiveLevel"), giftLiveLevel(server, receiverId)}};
    return {{QStringLiteral("roomId"), requestText(request, "roomId")},
            {QStringLiteral("type"), 1},
            {QStringLiteral("fromUserId"), request.userId},
            {QStringLiteral("fromNickName"), giftWireName(server, request.userId)},
            {QStringLiteral("fromFunlevel"), 1},
            {QStringLiteral("fromLiveLevel"), giftLiveLevel(server, request.userId)},
            {QStringLiteral("giftId"), giftId},
            {QStringLiteral("giftNum"), requestInt(request, "giftNum")},
            {QStringLiteral("groupNum"), requestInt(request, "groupNum")},
            {QStringLiteral("totalGiftDiamond"), total},
            {QStringLiteral("income"), total},
            {QStringLiteral("receiverInfos"), QVariantList{receiver}}};
}

VDevReply answerSendGift(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const int giftNum = requestInt(request, "giftNum");
    const QJsonObject gift = VDevGiftCommands::giftRow(server, requestText(request, "giftId"));
    if (gift.isEmpty() || giftNum <= 0)
        return refusalOf(VDevGiftCommands::kUnknownGift, QStringLiteral("礼物不存在"));
    if (requestText(request, "userId").isEmpty())
        return refusalOf(VDevGiftCommands::kNoReceiver, QStringLiteral("缺少目标用户"));
    if (roomId.isEmpty() || server.accounts().roomOfUser(request.userId) != roomId)
        return refusalOf(VDevGiftCommands::kNotInRoom, QStringLiteral("不在该房间"));
    const QString sentId = gift.value(QStringLiteral("id")).toString();
    const bool lucky = sentId == QLatin1String(VDevGiftCommands::kLuckyGift);
    // A lucky gift is worth what it opened.
    const QJsonObject prize = lucky ? VDevGiftCommands::giftRow(server, QLatin1String(VDevGiftCommands::kLuckyPrize))
                                    : QJsonObject();
    const QJsonObject shown = prize.isEmpty() ? gift : prize;
    const int total = shown.value(QStringLiteral("price")).toInt() * giftNum * qMax(1, requestInt(request, "groupNum"));
    qInfo().noquote() << kGiftTag << "user" << request.userId << "sent gift" << sentId << "in room" << roomId;
    QVariantMap fields = giftPushFields(server, request, shown.value(QStringLiteral("id")).toString(), total);
    if (lucky) {
        fields.insert(QStringLiteral("luckyGiftId"), sentId);
        fields.insert(QStringLiteral("spGiftType"), VDevGiftCommands::kLuckyKind);
    }
    const QString push = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
    server.sendRoomPush(roomId, push, fields);
    if (total >= VDevGiftCommands::kServerWideDiamonds) {
        fields.insert(QStringLiteral("type"), 0);
        server.sendRoomPush(roomId, push, fields);
    }
    return VDevReply();
}
} // namespace

QJsonObject VDevGiftCommands::giftRow(VDevServer& server, const QString& giftId)
{
    return server.dataTables().row(QStringLiteral("GiftList.json"), giftId);
}

void VDevGiftCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    installAnswers(server, {{QStringLiteral("BagCmd.sendGiftNew"), &answerSendGift}});
}
