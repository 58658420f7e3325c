#include "VDevBroRoomCommands.h"

#include "VDevAccounts.h"
#include "VDevBroGroupCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

// The present members of one group, by prestige, with their position records.
QVariantList presentMembers(VDevServer& server, const QString& groupId, const QSet<QString>& present)
{
    QHash<QString, QVariantMap> positions;
    for (const QVariantMap& position : VDevBroGroupCommands::memberPositions(server, groupId))
        positions.insert(position.value(QStringLiteral("userId")).toString(), position);
    QVariantList members;
    for (const QVariant& entry : VDevBroGroupCommands::membersByExp(server, groupId)) {
        const QVariantMap member = entry.toMap();
        const QString userId = member.value(QStringLiteral("userId")).toString();
        if (!present.contains(userId))
            continue;
        const QVariantMap position = positions.value(userId);
        members.append(QVariantMap{{QStringLiteral("userId"), userId},
                                   {QStringLiteral("nickName"), member.value(QStringLiteral("nickName"))},
                                   {QStringLiteral("headUrl"), member.value(QStringLiteral("headUrl"))},
                                   {QStringLiteral("position"), member.value(QStringLiteral("memberType")).toInt()},
                                   {QStringLiteral("nobleId"), position.value(QStringLiteral("nobleId")).toInt()},
                                   {QStringLiteral("warriorCloak"),
                                    position.value(QStringLiteral("warriorCloak")).toBool()}});
    }
    return members;
}

VDevReply answerOnlineGroups(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (VDevRoomCommands::roomRecord(server, roomId).isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(request, {{QStringLiteral("list"), VDevBroRoomCommands::onlineGroups(server, roomId)}});
}

} // namespace

void VDevBroRoomCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevServer* s = &server;
    server.setHandler(QStringLiteral("BroGroupCmd.getOnlineBroGroupList"),
                      [s](const VDevRequest& r) { return answerOnlineGroups(*s, r); });
}

QStringList VDevBroRoomCommands::usersPresent(VDevServer& server, const QString& roomId)
{
    QStringList users;
    const QJsonArray members = VDevRoomCommands::roomRecord(server, roomId).value(QStringLiteral("members")).toArray();
    for (const QJsonValue& member : members)
        users.append(member.toObject().value(QStringLiteral("userId")).toString());
    for (const VDevAccounts::User& user : server.accounts().users()) {
        if (server.accounts().isOnline(user.userId) && server.accounts().roomOfUser(user.userId) == roomId)
            users.append(user.userId);
    }
    users.removeAll(QString());
    users.removeDuplicates();
    return users;
}

QVariantList VDevBroRoomCommands::onlineGroups(VDevServer& server, const QString& roomId)
{
    const QStringList users = usersPresent(server, roomId);
    const QSet<QString> present(users.begin(), users.end());
    QStringList groups;
    for (const QString& userId : users) {
        const QString groupId = VDevBroGroupCommands::groupOfUser(server, userId);
        if (!groupId.isEmpty() && !groups.contains(groupId))
            groups.append(groupId);
    }
    QVariantList list;
    for (const QString& groupId : groups) {
        list.append(QVariantMap{
            {QStringLiteral("broGroupName"), VDevBroGroupCommands::groupName(server, groupId)},
            {QStringLiteral("broId"), groupId},
            {QStringLiteral("level"), VDevBroGroupCommands::groupSummary(server, groupId).value(QStringLiteral("level")).toInt()},
            {QStringLiteral("info"), presentMembers(server, groupId, present)}});
    }
    return list;
}
