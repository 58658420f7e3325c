#include "VDevRoomDataCommands.h"

#include "VDevAccounts.h"
#include "VDevAnswers.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>

namespace {

QJsonObject findRoom(VDevServer& server, const QString& key, const QString& value)
{
    const QJsonArray rooms = server.rooms();
    for (const QJsonValue& room : rooms) {
        if (!value.isEmpty() && room.toObject().value(key).toString() == value)
            return room.toObject();
    }
    return {};
}

QVariantMap listedMember(VDevServer& server, const QJsonObject& listed)
{
    QVariantMap member = jsonFields(listed);
    const QString userId = listed.value(QStringLiteral("userId")).toString();
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    member.insert(QStringLiteral("memberId"), userId);
    member.insert(QStringLiteral("nickName"), user ? user->nickname : userId);
    member.insert(QStringLiteral("thirdIconurl"), QStringLiteral("/app/logo/user/randomMale/M%1").arg(userId.right(3)));
    return member;
}

QVariantMap robotMember(int robot)
{
    const QString userId = QString::number(VDevRoomDataCommands::kFirstRobotId + robot);
    return {{QStringLiteral("memberId"), userId},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("jobId"), 30},
            {QStringLiteral("score"), 0},
            {QStringLiteral("nickName"), QStringLiteral("游客%1").arg(robot + 1)},
            {QStringLiteral("thirdIconurl"), QStringLiteral("/app/logo/user/randomMale/M188")}};
}

// Rows start to end - 1 (1-based), as the client pages them.
VDevReply memberPage(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = findRoom(server, QStringLiteral("roomId"), requestText(request, "roomId"));
    const QJsonArray listed = room.value(QStringLiteral("members")).toArray();
    const int online = qMax(room.value(QStringLiteral("onlineCount")).toInt(), listed.size());
    const int first = qMax(requestInt(request, "start"), 1) - 1;
    const int last = qMin(requestInt(request, "end") - 1, online);
    QVariantList members;
    for (int row = first; row < last; ++row) {
        members << (row < listed.size() ? listedMember(server, listed.at(row).toObject())
                                        : robotMember(row - listed.size()));
    }
    return replyOf(request, {{QStringLiteral("members"), members}});
}

VDevReply onlines(VDevServer& server, const VDevRequest& request)
{
    QVariantList datas;
    const QStringList roomIds = requestTexts(request, "roomIds");
    for (const QString& roomId : roomIds)
        datas << findRoom(server, QStringLiteral("roomId"), roomId).value(QStringLiteral("onlineCount")).toInt();
    return replyOf(request, {{QStringLiteral("datas"), datas}});
}

VDevReply heatCard(VDevServer& server, const VDevRequest& request)
{
    // An anchor's live room ("LP" + the anchor id) reads the record that names it.
    const QString roomId = requestText(request, "roomId");
    QJsonObject room = findRoom(server, QStringLiteral("roomId"), roomId);
    if (room.isEmpty())
        room = findRoom(server, QStringLiteral("liveRoomId"), roomId);
    return replyOf(request, {{QStringLiteral("data"), room.value(QStringLiteral("heatCardValue")).toDouble()}});
}

VDevReply unionCute(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = findRoom(server, QStringLiteral("unionId"), requestText(request, "unionId"));
    if (room.isEmpty())
        return replyOf(request, {});
    return replyOf(request, {{QStringLiteral("cuteNumber"), room.value(QStringLiteral("unionCuteNumber")).toString()},
                             {QStringLiteral("type"), room.value(QStringLiteral("unionCuteType")).toString()},
                             {QStringLiteral("icon"), room.value(QStringLiteral("unionCuteIcon")).toString()}});
}

VDevReply channelList(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = findRoom(server, QStringLiteral("unionId"), requestText(request, "unionId"));
    QVariantList channels;
    for (const QJsonValue& channel : room.value(QStringLiteral("channels")).toArray())
        channels << jsonFields(channel.toObject());
    return replyOf(request, {{QStringLiteral("channelInfo"), channels}});
}

} // namespace

void VDevRoomDataCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    installAnswers(server, {
        {QStringLiteral("RoomCmd.getOnlineMembers"), &memberPage},
        {QStringLiteral("RoomCmd.getOnlines"), &onlines},
        {QStringLiteral("LiveRoomCmd.getHeatCardValue"), &heatCard},
        {QStringLiteral("UnionCmd.getUnionCuteInfo"), &unionCute},
        {QStringLiteral("ChannelCmd.getFunUnionChannelList"), &channelList},
    });
}
