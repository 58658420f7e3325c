#include "VDevRoomCommands.h"

#include "VDevAccounts.h"
#include "VDevBanCommands.h"
#include "VDevBroRoomCommands.h"
#include "VDevEntranceFields.h"
#include "VDevGiftCommands.h"
#include "VDevGoLiveCommands.h"
#include "VDevLiveDataCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRocketBoxCommands.h"
#include "VDevRoomActionCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevRoomMessages.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUnionCommands.h"
#include "VDevUserDataCommands.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace {
const QString kRoomTag = QStringLiteral("devserver:");
const QString kLivePrefix = QStringLiteral("LP");

// The user and the room's online count: the data's visitors and the users in it.
QVariantMap roomPresenceFields(VDevServer& server, const QString& userId, const QString& roomId)
{
    return QVariantMap { { QStringLiteral("userId"), userId },
                         { QStringLiteral("roomId"), roomId },
                         { QStringLiteral("onlineNum"), VDevRoomDataCommands::onlineCount(server, roomId) } };
}

// What the room's members learn of a user entering: its name, levels, job and score.
QVariantMap enterPushFields(VDevServer& server, const QString& userId, const QString& roomId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    QVariantMap fields = roomPresenceFields(server, userId, roomId);
    fields.insert(QStringLiteral("nickName"), user ? user->nickname : QString());
    fields.insert(QStringLiteral("sex"), 1);
    fields.insert(QStringLiteral("funLevel"), 1);
    fields.insert(QStringLiteral("liveLevel"), user && user->isSignAnchor ? 5 : 1);
    const QString anchorId = VDevRoomCommands::roomRecord(server, roomId).value(QStringLiteral("anchorId")).toString();
    if (!anchorId.isEmpty())
        fields.insert(QStringLiteral("anchorId"), anchorId);
    // Ranked in the members' online lists as the room's member list ranks the user.
    fields.insert(
        QStringLiteral("jobId"),
        VDevRoomActionCommands::jobOf(server, roomId, userId, VDevRoomDataCommands::memberJob(server, roomId, userId)));
    fields.insert(QStringLiteral("score"), VDevRoomDataCommands::memberScore(server, roomId, userId));
    return fields;
}

QJsonObject unionChannelRecord(const QJsonObject& room, const QString& roomId)
{
    for (const QJsonValue& value : room.value(QStringLiteral("channels")).toArray()) {
        QJsonObject channel = value.toObject();
        if (channel.value(QStringLiteral("roomId")).toString() != roomId)
            continue;
        channel.insert(QStringLiteral("unionId"), room.value(QStringLiteral("unionId")));
        channel.insert(QStringLiteral("channel"), true);
        return channel;
    }
    return {};
}

// The test passwords (upper-hex MD5 by room) and the times of each session's
// wrong passwords (ms, oldest first).
class RoomPasswords : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, QString> md5;
    QHash<QString, QList<qint64>> wrong;
};

RoomPasswords& roomPasswordsOf(VDevServer& server)
{
    return serverState<RoomPasswords>(server, QStringLiteral("VDevRoomPasswords"));
}

QString roomPasswordHash(VDevServer& server, const QJsonObject& room)
{
    const QString own = roomPasswordsOf(server).md5.value(room.value(QStringLiteral("roomId")).toString());
    return own.isEmpty() ? room.value(QStringLiteral("passwordMd5")).toString().toUpper() : own;
}

// A room password, a channel that asks for one or a closed channel.
bool roomIsLocked(VDevServer& server, const QJsonObject& room)
{
    return !roomPasswordHash(server, room).isEmpty() || room.value(QStringLiteral("needPwd")).toBool()
        || !room.value(QStringLiteral("open")).toBool(true);
}

QString roomPasswordMd5(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

bool roomPasswordFits(VDevServer& server, const QJsonObject& room, const QString& password)
{
    const QString hash = roomPasswordHash(server, room);
    return !hash.isEmpty() && !password.isEmpty() && roomPasswordMd5(password) == hash;
}

// The session's wrong passwords of the last minute on the server clock.
QList<qint64> recentWrongPasswords(VDevServer& server, const QString& session)
{
    const qint64 since = server.serverTimeMs() - VDevRoomCommands::kPasswordWindowMs;
    QList<qint64> recent;
    for (const qint64 at : roomPasswordsOf(server).wrong.value(session)) {
        if (at > since)
            recent.append(at);
    }
    return recent;
}

bool passwordAttemptsSpent(VDevServer& server, const VDevRequest& request)
{
    return recentWrongPasswords(server, request.session).size() >= VDevRoomCommands::kMaxWrongPasswords;
}

void noteWrongPassword(VDevServer& server, const VDevRequest& request)
{
    QList<qint64> recent = recentWrongPasswords(server, request.session);
    recent.append(server.serverTimeMs());
    roomPasswordsOf(server).wrong.insert(request.session, recent);
    qInfo().noquote() << kRoomTag << "wrong room password" << recent.size() << "of user" << request.userId;
}

VDevReply tooManyPasswords()
{
    return refusalOf(VDevRoomCommands::kTooManyPasswords, QStringLiteral("密码错误次数过多，请稍后再试"));
}

QVariantMap enterReplyFields(VDevServer& server, const QJsonObject& room)
{
    QVariantMap fields;
    if (!room.value(QStringLiteral("live")).toBool(true)) {
        fields.insert(QStringLiteral("status"), VDevRoomCommands::kPlaybackStatus);
        fields.insert(QStringLiteral("videoUrl"), room.value(QStringLiteral("videoUrl")).toString());
    }
    const QString bound = room.value(QStringLiteral("bindUnionLiveRoomId")).toString();
    const QJsonObject unionRoom = bound.isEmpty() ? room : VDevRoomCommands::roomRecord(server, bound);
    if (!bound.isEmpty())
        fields.insert(QStringLiteral("bindUnionLiveRoomId"), bound);
    const QString unionId = unionRoom.value(QStringLiteral("unionId")).toString();
    if (!unionId.isEmpty())
        fields.insert(QStringLiteral("unionId"), unionId);
    return fields;
}

// The user is counted in the room entered (the bound union room when the
// room names one); a host or anchor entering a room it is counted in again
// gets 52.
VDevReply answerEnter(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const bool channel = room.value(QStringLiteral("channel")).toBool();
    const bool waived = channel && room.value(QStringLiteral("open")).toBool(true)
        && VDevUnionCommands::waivesChannelPassword(server, room.value(QStringLiteral("unionId")).toString(),
                                                    request.userId);
    if (roomIsLocked(server, room) && !waived) {
        const QString password = requestText(request, "password");
        if (!password.isEmpty() && passwordAttemptsSpent(server, request))
            return tooManyPasswords();
        if (!roomPasswordFits(server, room, password)) {
            if (!password.isEmpty())
                noteWrongPassword(server, request);
            return refusalOf(channel ? VDevRoomCommands::kChannelLocked : VDevRoomCommands::kRoomLocked,
                             QStringLiteral("该房间已加锁，请输入密码"));
        }
    }
    const QString bound = room.value(QStringLiteral("bindUnionLiveRoomId")).toString();
    const QString counted = bound.isEmpty() ? roomId : bound;
    VDevAccounts& accounts = server.accounts();
    const bool again = accounts.roomOfUser(request.userId) == counted;
    const int pcType = requestInt(request, "pcType");
    VDevReply reply = replyOf(request, enterReplyFields(server, room));
    if (reply.code != 1)
        return reply;
    if (again && (pcType == 1 || pcType == 2))
        reply.code = VDevRoomCommands::kHostAgain;
    if (again)
        return reply;
    accounts.setUserRoom(request.userId, counted);
    qInfo().noquote() << kRoomTag << "user" << request.userId << "entered room" << counted;
    QVariantMap fields = enterPushFields(server, request.userId, counted);
    VDevEntranceFields::fill(request.userId, fields);
    fields.insert(QStringLiteral("isWarriorCloak"), VDevUserDataCommands::isWarriorCloak(server, request.userId));
    server.sendRoomPush(counted, QStringLiteral("RoomResult.EnterRoomBroadcast"), fields);
    VDevBroRoomCommands::noteEntry(server, request.userId, counted);
    return reply;
}

VDevReply answerCheckPwd(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    if (!roomIsLocked(server, room))
        return VDevReply();
    if (passwordAttemptsSpent(server, request))
        return tooManyPasswords();
    if (roomPasswordFits(server, room, requestText(request, "password")))
        return VDevReply();
    noteWrongPassword(server, request);
    return refusalOf(VDevRoomCommands::kWrongPassword, QStringLiteral("房间密码错误"));
}

VDevReply answerLeave(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    VDevAccounts& accounts = server.accounts();
    if (roomId.isEmpty() || accounts.roomOfUser(request.userId) != roomId)
        return refusalOf(VDevRoomCommands::kNotInRoom, QStringLiteral("不在该房间"));
    accounts.setUserRoom(request.userId, QString());
    qInfo().noquote() << kRoomTag << "user" << request.userId << "left room" << roomId;
    server.sendRoomPush(roomId, QStringLiteral("RoomResult.LeaveRoomBroadcast"),
                        roomPresenceFields(server, request.userId, roomId));
    return VDevReply();
}
} // namespace

QJsonObject VDevRoomCommands::roomRecord(VDevServer& server, const QString& roomId)
{
    if (roomId.isEmpty())
        return {};
    if (roomId.startsWith(kLivePrefix)) {
        const QString anchorId = roomId.mid(kLivePrefix.size());
        const VDevAccounts::User* anchor = server.accounts().findAccount(anchorId);
        if (!anchor || anchor->userId != anchorId)
            return {};
        return QJsonObject { { QStringLiteral("roomId"), roomId }, { QStringLiteral("anchorId"), anchorId } };
    }
    const QJsonArray rooms = server.rooms();
    for (const QJsonValue& value : rooms) {
        const QJsonObject room = value.toObject();
        if (room.value(QStringLiteral("roomId")).toString() == roomId)
            return room;
        const QJsonObject channel = unionChannelRecord(room, roomId);
        if (!channel.isEmpty())
            return channel;
    }
    return {};
}

bool VDevRoomCommands::isKnownRoom(VDevServer& server, const QString& roomId)
{
    return !roomRecord(server, roomId).isEmpty();
}

void VDevRoomCommands::setRoomPassword(VDevServer& server, const QString& roomId, const QString& password)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRoomPassword(server, roomId, password); });
    QHash<QString, QString>& md5 = roomPasswordsOf(server).md5;
    if (password.isEmpty())
        md5.remove(roomId);
    else
        md5.insert(roomId, roomPasswordMd5(password));
}

VDevModuleRows VDevRoomCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({
        { QStringLiteral("RoomCmd.enter"), &answerEnter },
        { QStringLiteral("RoomCmd.checkPwd"), &answerCheckPwd },
        { QStringLiteral("RoomCmd.leave"), &answerLeave },
    });
    return rows;
}
