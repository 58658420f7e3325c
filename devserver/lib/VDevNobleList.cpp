#include "VDevNobleList.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QJsonArray noblesOf(VDevServer& server, const QString& roomId)
{
    const QJsonArray rooms = server.rooms();
    for (const QJsonValue& value : rooms) {
        const QJsonObject room = value.toObject();
        if (!roomId.isEmpty()
            && (room.value(QStringLiteral("roomId")).toString() == roomId
                || room.value(QStringLiteral("liveRoomId")).toString() == roomId))
            return room.value(QStringLiteral("nobles")).toArray();
    }
    return {};
}

QVariantMap entryOf(const QJsonObject& noble)
{
    const QVariantMap user{{QStringLiteral("userId"), noble.value(QStringLiteral("userId")).toString()},
                           {QStringLiteral("nickName"), noble.value(QStringLiteral("nickName")).toString()},
                           {QStringLiteral("headUrl"), noble.value(QStringLiteral("headUrl")).toString()},
                           {QStringLiteral("headFrameId"), noble.value(QStringLiteral("headFrameId")).toString()}};
    return {{QStringLiteral("isWarriorCloak"), noble.value(QStringLiteral("isWarriorCloak")).toBool()},
            {QStringLiteral("nobleId"), noble.value(QStringLiteral("nobleId")).toInt()},
            {QStringLiteral("funLevel"), noble.value(QStringLiteral("funLevel")).toInt()},
            {QStringLiteral("userBase"), user}};
}
} // namespace

void VDevNobleList::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevServer* s = &server;
    server.setHandler(QStringLiteral("RoomCmd.getNobleList"), [s](const VDevRequest& request) {
        const QString roomId = requestText(request, "roomId");
        if (!VDevRoomCommands::isKnownRoom(*s, roomId))
            return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
        const QJsonArray nobles = noblesOf(*s, roomId);
        const int index = qMax(0, requestInt(request, "index"));
        QVariantList page;
        for (int i = index; i < nobles.size() && i < index + kPageSize; ++i)
            page << entryOf(nobles.at(i).toObject());
        return replyOf(request, {{QStringLiteral("nobleSizeNew"), nobles.size()}, {QStringLiteral("nobleList"), page}});
    });
}
