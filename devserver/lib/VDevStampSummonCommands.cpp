#include "VDevStampSummonCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevGiftSendRules.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDebug>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include <atomic>

namespace {
const QString kStampTag = QStringLiteral("devserver:");
std::atomic<int> g_headStampValidSeconds { VDevStampSummonCommands::kHeadStampValidSeconds };

// Names travel percent-encoded, as the platform sends them.
// The pushes have no cloak flags: a cloaked user goes by the cloak's name.
QString stampWireName(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user
        ? QString::fromLatin1(QUrl::toPercentEncoding(VDevUserDataCommands::shownName(server, userId, user->nickname)))
        : QString();
}

bool stampActorInRoom(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    return !roomId.isEmpty() && server.accounts().roomOfUser(request.userId) == roomId;
}

// The stamp's price taken from the wallet for the stamped user; 2006 when short.
VDevReply stampCharge(VDevServer& server, const VDevRequest& request, const QJsonObject& row, const QString& userId)
{
    const VDevReply low = refusalOf(VDevGiftSendRules::kLowBalance, QStringLiteral("钻石不足"));
    const double price = row.value(QStringLiteral("price")).toDouble();
    if (price < 0)
        return low;
    return VDevWallet::answerOf(VDevWallet::apply(server, request.userId, 0, -price, { request.command, userId }), low);
}

// The forced answer, the real-name hold, then a known receiver other than the sender.
VDevReply stampRefusal(VDevServer& server, const VDevRequest& request, const QString& userId, const QJsonObject& row)
{
    const VDevReply first = VDevGiftSendRules::precheck(server, request);
    if (first.code != 1)
        return first;
    if (row.isEmpty())
        return refusalOf(VDevStampSummonCommands::kUnknownStamp, QStringLiteral("印章不存在"));
    if (!server.accounts().findAccount(userId))
        return refusalOf(VDevUserDataCommands::kUnknownUser, QStringLiteral("用户不存在"));
    return VDevGiftSendRules::checkNotSelf(request, { userId });
}

VDevReply answerSendStamp(VDevServer& server, const VDevRequest& request)
{
    const QString userId = requestText(request, "userId");
    const int stampId = requestInt(request, "stampId");
    const QJsonObject row = VDevStampSummonCommands::stampRow(server, QString::number(stampId));
    const VDevReply refusal = stampRefusal(server, request, userId, row);
    if (refusal.code != 1)
        return refusal;
    if (!stampActorInRoom(server, request))
        return refusalOf(VDevStampSummonCommands::kNotInRoom, QStringLiteral("不在该房间"));
    const VDevReply charge = stampCharge(server, request, row, userId);
    if (charge.code != 1)
        return charge;
    const QString roomId = requestText(request, "roomId");
    qInfo().noquote() << kStampTag << "user" << request.userId << "stamped" << userId << "with" << stampId << "in room"
                      << roomId;
    server.sendRoomPush(roomId, QStringLiteral("UserResult.stampBroadcast"),
                        { { QStringLiteral("userId"), userId },
                          { QStringLiteral("stampId"), stampId },
                          { QStringLiteral("stampActionType"), requestInt(request, "stampActionType") },
                          { QStringLiteral("nickName"), stampWireName(server, userId) },
                          { QStringLiteral("sendUserId"), request.userId },
                          { QStringLiteral("sendNickName"), stampWireName(server, request.userId) } });
    return VDevReply();
}

// Names of the head-stamp pushes travel as plain text.
QString stampPlainName(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? VDevUserDataCommands::shownName(server, userId, user->nickname) : QString();
}

// A head-stamp push to the sender's room, and to the stamped user's and the
// sender's sessions when they are in no room or in another one.
void sendHeadStampPush(VDevServer& server, const QString& roomId, const QVariantMap& fields)
{
    const QString push = QStringLiteral("HeadStampResult.HeadStampBroadcast");
    if (!roomId.isEmpty())
        server.sendRoomPush(roomId, push, fields);
    QStringList users { fields.value(QStringLiteral("beStampUserId")).toString() };
    if (roomId.isEmpty())
        users.append(fields.value(QStringLiteral("senderId")).toString());
    users.removeDuplicates();
    for (const QString& userId : users) {
        if (roomId.isEmpty() || server.accounts().roomOfUser(userId) != roomId)
            server.sendUserPush(userId, push, fields);
    }
}

// A fun stamp outside its "start" to "end" window (server seconds) is not on offer.
VDevReply headStampOfferRefusal(VDevServer& server, const QJsonObject& row)
{
    const qint64 now = server.serverTimeMs() / 1000;
    const qint64 start = qint64(row.value(QStringLiteral("start")).toDouble());
    const qint64 end = qint64(row.value(QStringLiteral("end")).toDouble());
    if (start > 0 && now < start)
        return refusalOf(VDevStampSummonCommands::kUnknownStamp, QStringLiteral("印章未上架"));
    if (end > 0 && now > end)
        return refusalOf(VDevStampSummonCommands::kUnknownStamp, QStringLiteral("印章已过期"));
    return VDevReply();
}

// A fun head stamp of the served FunStamp table on a known user.
VDevReply answerSendHeadStamp(VDevServer& server, const VDevRequest& request)
{
    const QString userId = requestText(request, "beStampUserId");
    const QJsonObject row = server.dataTables().row(QStringLiteral("FunStamp.json"), requestText(request, "stampId"));
    VDevReply refusal = stampRefusal(server, request, userId, row);
    if (refusal.code == 1)
        refusal = headStampOfferRefusal(server, row);
    if (refusal.code != 1)
        return refusal;
    const VDevReply charge = stampCharge(server, request, row, userId);
    if (charge.code != 1)
        return charge;
    const QString stampId = requestText(request, "stampId");
    qInfo().noquote() << kStampTag << "user" << request.userId << "head-stamped" << userId << "with" << stampId;
    const int validSeconds = g_headStampValidSeconds.load();
    QVariantMap fields { { QStringLiteral("senderId"), request.userId },
                         { QStringLiteral("senderName"), stampPlainName(server, request.userId) },
                         { QStringLiteral("beStampUserId"), userId },
                         { QStringLiteral("beStampUserName"), stampPlainName(server, userId) },
                         { QStringLiteral("stampId"), stampId },
                         { QStringLiteral("stampName"), row.value(QStringLiteral("name")).toString() },
                         { QStringLiteral("stampType"), 1 },
                         { QStringLiteral("validTime"), validSeconds },
                         { QStringLiteral("headStampId"), stampId },
                         { QStringLiteral("headStampName"), row.value(QStringLiteral("name")).toString() } };
    const QString roomId = server.accounts().roomOfUser(request.userId);
    sendHeadStampPush(server, roomId, fields);
    // The stamp ends after its valid time: the same record, type 2, without the picture.
    fields.insert(QStringLiteral("stampType"), 2);
    fields.insert(QStringLiteral("headStampId"), QString());
    VDevServer* target = &server;
    QTimer::singleShot(validSeconds * 1000, server.serverThread().context(),
                       [target, roomId, fields] { sendHeadStampPush(*target, roomId, fields); });
    return VDevReply();
}

} // namespace

QJsonObject VDevStampSummonCommands::stampRow(VDevServer& server, const QString& stampId)
{
    return server.dataTables().row(QStringLiteral("UserStamp.json"), stampId);
}

void VDevStampSummonCommands::setHeadStampValidSeconds(int seconds)
{
    g_headStampValidSeconds.store(seconds);
}

VDevModuleRows VDevStampSummonCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("MyCmd.sendStamp"), &answerSendStamp },
               { QStringLiteral("HeadStampCmd.sendHeadStamp"), &answerSendHeadStamp } });
    return rows;
}
