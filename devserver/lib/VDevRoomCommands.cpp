#include "VDevRoomCommands.h"

#include "VDevAccounts.h"
#include "VDevGoLiveCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"

#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>

namespace {
const QString kRoomTag = QStringLiteral("devserver:");
const QString kLivePrefix = QStringLiteral("LP");

QVariantMap presenceFields(const QString& userId, const QString& roomId)
{
    return QVariantMap{{QStringLiteral("userId"), userId}, {QStringLiteral("roomId"), roomId}};
}

QString requestedRoom(const VDevRequest& request)
{
    return request.message ? request.message->stringValue(QStringLiteral("roomId")) : QString();
}

VDevReply enterRoom(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestedRoom(request);
    if (!VDevRoomCommands::isKnownRoom(server, roomId)) {
        VDevReply reply;
        reply.code = VDevServer::kUnknownRoom;
        reply.text = QStringLiteral("房间不存在");
        return reply;
    }
    VDevAccounts& accounts = server.accounts();
    const VDevAccounts::User* user = accounts.findAccount(request.userId);
    accounts.setUserRoom(request.userId, roomId);
    qInfo().noquote() << kRoomTag << "user" << request.userId << "entered room" << roomId;
    QVariantMap fields = presenceFields(request.userId, roomId);
    fields.insert(QStringLiteral("nickName"), user ? user->nickname : QString());
    server.sendRoomPush(roomId, QStringLiteral("RoomResult.EnterRoomBroadcast"), fields);
    return VDevReply();
}

VDevReply leaveRoom(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestedRoom(request);
    VDevAccounts& accounts = server.accounts();
    if (roomId.isEmpty() || accounts.roomOfUser(request.userId) != roomId)
        return VDevReply(); // not counted in that room: nothing to undo
    accounts.setUserRoom(request.userId, QString());
    qInfo().noquote() << kRoomTag << "user" << request.userId << "left room" << roomId;
    server.sendRoomPush(roomId, QStringLiteral("RoomResult.LeaveRoomBroadcast"),
                        presenceFields(request.userId, roomId));
    return VDevReply();
}
} // namespace

bool VDevRoomCommands::isKnownRoom(VDevServer& server, const QString& roomId)
{
    if (roomId.isEmpty())
        return false;
    if (roomId.startsWith(kLivePrefix)) {
        const QString anchorId = roomId.mid(kLivePrefix.size());
        const VDevAccounts::User* anchor = server.accounts().findAccount(anchorId);
        return anchor && anchor->userId == anchorId;
    }
    const QJsonArray rooms = server.rooms();
    for (const QJsonValue& room : rooms) {
        if (room.toObject().value(QStringLiteral("roomId")).toString() == roomId)
            return true;
    }
    return false;
}

void VDevRoomCommands::install(VDevServer& server)
{
    VDevServer* target = &server;
    server.setHandler(QStringLiteral("RoomCmd.enter"),
                      [target](const VDevRequest& request) { return enterRoom(*target, request); });
    server.setHandler(QStringLiteral("RoomCmd.leave"),
                      [target](const VDevRequest& request) { return leaveRoom(*target, request); });
    VDevRoomDataCommands::install(server);
    VDevGoLiveCommands::install(server);
}
