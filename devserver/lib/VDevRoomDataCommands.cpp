#include "VDevRoomDataCommands.h"

#include "VDevAccounts.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomActionCommands.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevTrtcPresence.h"
#include "VDevUserDataCommands.h"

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

// A user counted in the room: its listed entry when the data list it.
QJsonObject countedEntry(const QJsonArray& listed, const QString& userId)
{
    for (const QJsonValue& entry : listed) {
        if (entry.toObject().value(QStringLiteral("userId")).toString() == userId)
            return entry.toObject();
    }
    return QJsonObject { { QStringLiteral("userId"), userId } };
}

// The user entry's fields an online member carries.
const char* const kMemberUserFields[]
    = { "sex",     "age",         "level",      "funLevel",    "nobleId",        "liveLevel",        "vipLv",
        "vipType", "vipOverTime", "charmLevel", "anchorLevel", "isWarriorCloak", "achievementLevel", "medals" };

// A member entry carries the user's own fields (levels, noble, VIP, medals)
// under the room's listed ones.
QVariantMap listedMember(VDevServer& server, const QString& roomId, const QJsonObject& listed)
{
    const QString userId = listed.value(QStringLiteral("userId")).toString();
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    const QVariantMap own = user ? VDevUserDataCommands::userEntry(server, userId) : QVariantMap();
    QVariantMap member;
    for (const char* field : kMemberUserFields) {
        if (own.contains(QLatin1String(field)))
            member.insert(QLatin1String(field), own.value(QLatin1String(field)));
    }
    member.insert(jsonFields(listed));
    member.insert(QStringLiteral("memberId"), userId);
    member.insert(QStringLiteral("nickName"), user ? user->nickname : userId);
    member.insert(
        QStringLiteral("jobId"),
        VDevRoomActionCommands::jobOf(server, roomId, userId, listed.value(QStringLiteral("jobId")).toInt(30)));
    const QString icon = own.value(QStringLiteral("thirdIconurl")).toString();
    member.insert(QStringLiteral("thirdIconurl"),
                  icon.isEmpty() ? QStringLiteral("/app/logo/user/randomMale/M%1").arg(userId.right(3)) : icon);
    return member;
}

// Robots differ in wealth level; every fourth one holds a VIP plan.
QVariantMap robotMember(int robot)
{
    const QString userId = QString::number(VDevRoomDataCommands::kFirstRobotId + robot);
    QVariantMap member { { QStringLiteral("memberId"), userId },
                         { QStringLiteral("userId"), userId },
                         { QStringLiteral("jobId"), 30 },
                         { QStringLiteral("score"), 0 },
                         { QStringLiteral("nickName"), QStringLiteral("游客%1").arg(robot + 1) },
                         { QStringLiteral("funLevel"), 1 + (robot * 7) % 30 },
                         { QStringLiteral("thirdIconurl"), QStringLiteral("/app/logo/user/randomMale/M188") } };
    static const int kRobotVipTypes[] = { 30, 90, 180, 360 };
    if (robot % 4 == 1) {
        member.insert(QStringLiteral("vipLv"), 1);
        member.insert(QStringLiteral("vipType"), kRobotVipTypes[(robot / 4) % 4]);
        member.insert(QStringLiteral("vipOverTime"), qint64(4102444800000));
    }
    return member;
}

// The users counted in the room first, then the data's listed members that
// are counted nowhere else, then robots up to the online count.
QList<QJsonObject> memberRows(VDevServer& server, const QString& roomId)
{
    const QJsonArray listed
        = VDevRoomDataCommands::dataRecord(server, roomId).value(QStringLiteral("members")).toArray();
    QList<QJsonObject> rows;
    const QStringList counted = VDevRoomDataCommands::usersCountedIn(server, roomId);
    for (const QString& userId : counted)
        rows << countedEntry(listed, userId);
    for (const QJsonValue& entry : listed) {
        const QString userId = entry.toObject().value(QStringLiteral("userId")).toString();
        if (server.accounts().roomOfUser(userId).isEmpty())
            rows << entry.toObject();
    }
    return rows;
}

// Rows start to end - 1 (1-based), as the client pages them.
VDevReply memberPage(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QList<QJsonObject> rows = memberRows(server, roomId);
    const int online = qMax(VDevRoomDataCommands::onlineCount(server, roomId), int(rows.size()));
    const int first = qMax(requestInt(request, "start"), 1) - 1;
    const int last = qMin(requestInt(request, "end") - 1, online);
    QVariantList members;
    for (int row = first; row < last; ++row)
        members << (row < rows.size() ? listedMember(server, roomId, rows.at(row)) : robotMember(row - rows.size()));
    return replyOf(request, { { QStringLiteral("members"), members } });
}

VDevReply onlines(VDevServer& server, const VDevRequest& request)
{
    QVariantList datas;
    const QStringList roomIds = requestTexts(request, "roomIds");
    for (const QString& roomId : roomIds)
        datas << VDevRoomDataCommands::onlineCount(server, roomId);
    return replyOf(request, { { QStringLiteral("datas"), datas } });
}

// The anchor of a live room by its audio/video room id (the anchor's number
// under the live-room kind in the top bits, as clients of every server type
// write it), when the room data call the room live; else empty.
QString liveAnchorOfMediaRoom(VDevServer& server, quint32 sdkRoomId)
{
    const quint32 kind = sdkRoomId >> 28;
    if (kind < 1 || kind > 3)
        return QString();
    const QString anchorId = QString::number(sdkRoomId & 0x0FFFFFFFu);
    const QString roomId = QStringLiteral("LP") + anchorId;
    const QJsonObject record = VDevRoomDataCommands::dataRecord(server, roomId);
    const bool live = record.value(QStringLiteral("liveRoomId")).toString() == roomId
        && record.value(QStringLiteral("live")).toBool(true);
    return live ? anchorId : QString();
}

VDevReply heatCard(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevRoomDataCommands::dataRecord(server, requestText(request, "roomId"));
    return replyOf(request, { { QStringLiteral("data"), room.value(QStringLiteral("heatCardValue")).toDouble() } });
}

VDevReply unionCute(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = findRoom(server, QStringLiteral("unionId"), requestText(request, "unionId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("公会不存在"));
    return replyOf(request,
                   { { QStringLiteral("cuteNumber"), room.value(QStringLiteral("unionCuteNumber")).toString() },
                     { QStringLiteral("type"), room.value(QStringLiteral("unionCuteType")).toString() },
                     { QStringLiteral("icon"), room.value(QStringLiteral("unionCuteIcon")).toString() } });
}

VDevReply channelList(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = findRoom(server, QStringLiteral("unionId"), requestText(request, "unionId"));
    QVariantList channels;
    for (const QJsonValue& value : room.value(QStringLiteral("channels")).toArray()) {
        QVariantMap channel = jsonFields(value.toObject());
        channel.remove(QStringLiteral("passwordMd5"));
        const QString channelId = channel.value(QStringLiteral("roomId")).toString();
        channel.insert(QStringLiteral("online"), VDevRoomDataCommands::onlineCount(server, channelId));
        channels << channel;
    }
    return replyOf(request, { { QStringLiteral("channelInfo"), channels } });
}

} // namespace

QJsonObject VDevRoomDataCommands::dataRecord(VDevServer& server, const QString& roomId)
{
    if (roomId.isEmpty())
        return {};
    const QJsonObject named = findRoom(server, QStringLiteral("liveRoomId"), roomId);
    return named.isEmpty() ? VDevRoomCommands::roomRecord(server, roomId) : named;
}

QString VDevRoomDataCommands::recordRoomId(VDevServer& server, const QString& roomId)
{
    const QString recordId = dataRecord(server, roomId).value(QStringLiteral("roomId")).toString();
    return recordId.isEmpty() ? roomId : recordId;
}

QStringList VDevRoomDataCommands::usersCountedIn(VDevServer& server, const QString& roomId)
{
    QStringList users;
    if (roomId.isEmpty())
        return users;
    const VDevAccounts& accounts = server.accounts();
    for (const VDevAccounts::User& user : accounts.users()) {
        if (accounts.roomOfUser(user.userId) == roomId)
            users << user.userId;
    }
    return users;
}

int VDevRoomDataCommands::onlineCount(VDevServer& server, const QString& roomId)
{
    const QJsonObject record = dataRecord(server, roomId);
    const QJsonValue visitors = record.value(QStringLiteral("channel")).toBool()
        ? record.value(QStringLiteral("online"))
        : record.value(QStringLiteral("onlineCount"));
    const int listed = record.value(QStringLiteral("members")).toArray().size();
    return qMax(visitors.toInt(), listed) + int(usersCountedIn(server, roomId).size());
}

int VDevRoomDataCommands::memberJob(VDevServer& server, const QString& roomId, const QString& userId)
{
    const QJsonArray listed = dataRecord(server, roomId).value(QStringLiteral("members")).toArray();
    return countedEntry(listed, userId).value(QStringLiteral("jobId")).toInt(30);
}

qint64 VDevRoomDataCommands::memberScore(VDevServer& server, const QString& roomId, const QString& userId)
{
    const QJsonArray listed = dataRecord(server, roomId).value(QStringLiteral("members")).toArray();
    return qint64(countedEntry(listed, userId).value(QStringLiteral("score")).toDouble());
}

VDevModuleRows VDevRoomDataCommands::rows(VDevServer& server)
{
    VDevServer* target = &server;
    server.trtcPresence().setLiveAnchorOf(
        [target](quint32 sdkRoomId) { return liveAnchorOfMediaRoom(*target, sdkRoomId); });
    VDevModuleRows rows;
    rows.add({
        { QStringLiteral("RoomCmd.getOnlineMembers"), &memberPage },
        { QStringLiteral("RoomCmd.getOnlines"), &onlines },
        { QStringLiteral("LiveRoomCmd.getHeatCardValue"), &heatCard },
        { QStringLiteral("UnionCmd.getUnionCuteInfo"), &unionCute },
        { QStringLiteral("ChannelCmd.getFunUnionChannelList"), &channelList },
    });
    return rows;
}
