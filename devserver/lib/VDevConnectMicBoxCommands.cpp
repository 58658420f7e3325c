#include "VDevConnectMicBoxCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

namespace {

// The boxes set at run time by room id (an empty map: no box); a child of
// the server thread's context so that it lives as long.
class ConnectMicBoxes : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, QVariantMap> boxes;
};

// JSON of rooms.json as builder fields: whole numbers as integers at every depth.
QVariant boxValue(const QJsonValue& value)
{
    if (value.isDouble() && value.toDouble() == qint64(value.toDouble()))
        return qint64(value.toDouble());
    if (value.isArray()) {
        QVariantList list;
        for (const QJsonValue& element : value.toArray())
            list.append(boxValue(element));
        return list;
    }
    if (value.isObject()) {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), boxValue(it.value()));
        return map;
    }
    return value.toVariant();
}

ConnectMicBoxes& connectMicBoxes(VDevServer& server)
{
    return serverState<ConnectMicBoxes>(server, QStringLiteral("VDevConnectMicBoxes"));
}

VDevReply answerConnectMicBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QJsonObject room = VDevRoomDataCommands::dataRecord(server, roomId);
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const ConnectMicBoxes& set = connectMicBoxes(server);
    const QString recordId = room.value(QStringLiteral("roomId")).toString();
    QVariantMap box = boxValue(room.value(QStringLiteral("connectMicBox"))).toMap();
    for (const QString& id : {recordId, roomId}) {
        if (set.boxes.contains(id))
            box = set.boxes.value(id);
    }
    if (box.isEmpty()) {
        VDevReply none;
        none.withoutMessage = true;
        return none;
    }
    return replyOf(request, box);
}

} // namespace

void VDevConnectMicBoxCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevServer* s = &server;
    server.setHandler(QStringLiteral("ActivityCmd.getConnectMicBoxInfo"),
                      [s](const VDevRequest& request) { return answerConnectMicBox(*s, request); });
}

void VDevConnectMicBoxCommands::setBox(VDevServer& server, const QString& roomId, const QVariantMap& box)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBox(server, roomId, box); });
    connectMicBoxes(server).boxes.insert(roomId, box);
}
