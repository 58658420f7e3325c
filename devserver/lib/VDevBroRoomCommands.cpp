#include "VDevBroRoomCommands.h"

#include "VDevAccounts.h"
#include "VDevBroGroupCommands.h"
#include "VDevGiftSendRules.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDebug>

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

namespace {
const QString kBroRoomTag = QStringLiteral("devserver:");
// Whether a member's room entry announces the arrival.
bool& broArrivalOnEntry(VDevServer& server)
{
    return serverValue<bool>(server, QStringLiteral("VDevBroArrivalOnEntry"), false);
}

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
        members.append(QVariantMap { { QStringLiteral("userId"), userId },
                                     { QStringLiteral("nickName"), member.value(QStringLiteral("nickName")) },
                                     { QStringLiteral("headUrl"), member.value(QStringLiteral("headUrl")) },
                                     { QStringLiteral("position"), member.value(QStringLiteral("memberType")).toInt() },
                                     { QStringLiteral("nobleId"), position.value(QStringLiteral("nobleId")).toInt() },
                                     { QStringLiteral("warriorCloak"),
                                       position.value(QStringLiteral("warriorCloak")).toBool()
                                           || VDevUserDataCommands::isWarriorCloak(server, userId) } });
    }
    return members;
}

VDevReply answerOnlineGroups(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (VDevRoomCommands::roomRecord(server, roomId).isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(request, { { QStringLiteral("list"), VDevBroRoomCommands::onlineGroups(server, roomId) } });
}

// The sender and the summoner carry no cloak flag: a cloaked one goes by the cloak's name.
QString broRoomNickName(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? VDevUserDataCommands::shownName(server, userId, user->nickname) : QString();
}

// The group's arrival in the room with the members present there.
void sendArrival(VDevServer& server, const QString& groupId, const QString& roomId, const QString& senderId,
                 int summonCount, bool isSummon)
{
    const QVariantMap group = VDevBroGroupCommands::groupSummary(server, groupId);
    const QStringList users = VDevBroRoomCommands::usersPresent(server, roomId);
    const QVariantList brothers = presentMembers(server, groupId, QSet<QString>(users.begin(), users.end()));
    qInfo().noquote() << kBroRoomTag << "group" << groupId << "arrives in room" << roomId << "with" << brothers.size()
                      << "members" << (isSummon ? "summoned" : "");
    server.sendRoomPush(roomId, QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast"),
                        { { QStringLiteral("groupName"), group.value(QStringLiteral("name")).toString() },
                          { QStringLiteral("roomId"), roomId },
                          { QStringLiteral("level"), group.value(QStringLiteral("level")).toInt() },
                          { QStringLiteral("senderName"), broRoomNickName(server, senderId) },
                          { QStringLiteral("summonCount"), summonCount },
                          { QStringLiteral("isSummon"), isSummon },
                          { QStringLiteral("flagEffect"), group.value(QStringLiteral("arrivalEffect")).toString() },
                          { QStringLiteral("brotherList"), brothers } });
}

// The summon notice to every online member outside the room; the count of them.
int sendSummons(VDevServer& server, const QString& groupId, const QString& roomId, const QString& summonerId)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
    const QVariantMap fields { { QStringLiteral("userId"), summonerId },
                               { QStringLiteral("userHead"), QStringLiteral("/head/%1.png").arg(summonerId) },
                               { QStringLiteral("groupName"), VDevBroGroupCommands::groupName(server, groupId) },
                               { QStringLiteral("nickName"), broRoomNickName(server, summonerId) },
                               { QStringLiteral("anchorId"), room.value(QStringLiteral("anchorId")).toString() },
                               { QStringLiteral("roomId"), roomId },
                               { QStringLiteral("anchorName"), room.value(QStringLiteral("anchorName")).toString() } };
    int called = 0;
    for (const QVariant& entry : VDevBroGroupCommands::membersByExp(server, groupId)) {
        const QString userId = entry.toMap().value(QStringLiteral("userId")).toString();
        if (userId == summonerId || !server.accounts().isOnline(userId)
            || server.accounts().roomOfUser(userId) == roomId)
            continue;
        server.sendUserPush(userId, QStringLiteral("BrotherGroupResult.summerBroBroadcast"), fields);
        ++called;
    }
    return called;
}

VDevReply answerSummonBro(VDevServer& server, const VDevRequest& request)
{
    const VDevReply forced = VDevGiftSendRules::forcedAnswer(server, request);
    if (forced.code != 1)
        return forced;
    const QString groupId = VDevBroGroupCommands::groupOfUser(server, request.userId);
    if (groupId.isEmpty())
        return refusalOf(VDevUserDataCommands::kNoBroGroup, QStringLiteral("你还没有加入兄弟团"));
    const QString roomId = requestText(request, "roomId");
    if (roomId.isEmpty() || server.accounts().roomOfUser(request.userId) != roomId)
        return refusalOf(VDevBroRoomCommands::kNotInRoom, QStringLiteral("不在该房间"));
    qInfo().noquote() << kBroRoomTag << "user" << request.userId << "summoned the brothers in room" << roomId;
    const int called = sendSummons(server, groupId, roomId, request.userId);
    const QVariantMap profile = VDevUserDataCommands::userEntry(server, request.userId);
    server.sendRoomPush(
        roomId, QStringLiteral("BrotherGroupResult.useSummonBroadcast"),
        { { QStringLiteral("optUserId"), request.userId },
          { QStringLiteral("nickName"),
            QUrl::fromPercentEncoding(profile.value(QStringLiteral("broGroupName")).toString().toUtf8()) },
          { QStringLiteral("iconLevel"), profile.value(QStringLiteral("broGroupLevel")).toInt() },
          { QStringLiteral("medalIcon"), profile.value(QStringLiteral("broMedalIcon")).toString() } });
    sendArrival(server, groupId, roomId, request.userId, called, true);
    return VDevReply();
}

} // namespace

void VDevBroRoomCommands::setArrivalOnEntry(VDevServer& server, bool on)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setArrivalOnEntry(server, on); });
    broArrivalOnEntry(server) = on;
}

void VDevBroRoomCommands::noteEntry(VDevServer& server, const QString& userId, const QString& roomId)
{
    if (!broArrivalOnEntry(server))
        return;
    const QString groupId = VDevBroGroupCommands::groupOfUser(server, userId);
    if (groupId.isEmpty())
        return;
    const QVariantList rooms
        = VDevBroGroupCommands::groupSummary(server, groupId).value(QStringLiteral("arrivalRooms")).toList();
    if (rooms.contains(roomId))
        sendArrival(server, groupId, roomId, userId, 0, false);
}

VDevModuleRows VDevBroRoomCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.command(QStringLiteral("BroGroupCmd.getOnlineBroGroupList"),
                 [s](const VDevRequest& r) { return answerOnlineGroups(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.summonBro"), [s](const VDevRequest& r) { return answerSummonBro(*s, r); });
    return rows;
}

QStringList VDevBroRoomCommands::usersPresent(VDevServer& server, const QString& roomId)
{
    QStringList users;
    QJsonArray members = VDevRoomCommands::roomRecord(server, roomId).value(QStringLiteral("members")).toArray();
    // An anchor's live room holds the members listed for the rooms it is the live room of.
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        if (!roomId.isEmpty() && room.value(QStringLiteral("liveRoomId")).toString() == roomId) {
            for (const QJsonValue& member : room.value(QStringLiteral("members")).toArray())
                members.append(member);
        }
    }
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
        list.append(QVariantMap {
            { QStringLiteral("broGroupName"), VDevBroGroupCommands::groupName(server, groupId) },
            { QStringLiteral("broId"), groupId },
            { QStringLiteral("level"),
              VDevBroGroupCommands::groupSummary(server, groupId).value(QStringLiteral("level")).toInt() },
            { QStringLiteral("info"), presentMembers(server, groupId, present) } });
    }
    return list;
}
