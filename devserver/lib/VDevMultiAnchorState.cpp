/*
 * Holds a per-room copy of the multi-anchor data over the room's listed record. A read falls back
 * to that record until something is stored for the room; from then on the stored object answers,
 * even when it is empty. A push is applied as read, edit and store: it starts from the current
 * data, changes the part it concerns and writes the whole object back. The public methods move
 * themselves to the server thread first, so the shared hash is touched on that thread only.
 */
#include "VDevMultiAnchorState.h"

#include "VDevRoomCommands.h"
#include "VDevServerState.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>

namespace {

class MultiAnchorStore : public QObject
{
public:
    using QObject::QObject;
    // Rooms changed since the start; an empty object is an ended connection.
    QHash<QString, QJsonObject> rooms;
};

QHash<QString, QJsonObject>& multiAnchorRooms(VDevServer& server)
{
    return serverState<MultiAnchorStore>(server, QStringLiteral("VDevMultiAnchorStore")).rooms;
}

QJsonObject listedMultiAnchor(VDevServer& server, const QString& roomId)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
    QJsonObject data = room.value(QStringLiteral("multiMic")).toObject();
    const QJsonObject boom = room.value(QStringLiteral("boomInfo")).toObject();
    // Without a bomb no key is added, so a room listing neither part stays empty, which counts as
    // no connection.
    if (!boom.isEmpty())
        data.insert(QStringLiteral("boomInfo"), boom);
    return data;
}

// The score push's value on its user's seat.
void setSeatScore(QJsonObject& data, const QVariantMap& change)
{
    // A push without "type" counts as type 1 and sets "score"; type 2 sets "boomScore".
    const QString key
        = change.value(QStringLiteral("type"), 1).toInt() == 2 ? QStringLiteral("boomScore") : QStringLiteral("score");
    QJsonArray seats = data.value(QStringLiteral("micInfos")).toArray();
    for (int i = 0; i < seats.size(); ++i) {
        QJsonObject seat = seats.at(i).toObject();
        if (seat.value(QStringLiteral("userId")).toString() != change.value(QStringLiteral("userId")).toString())
            continue;
        seat.insert(key, change.value(QStringLiteral("score")).toLongLong());
        // The seat is a copy, so it has to be put back into the array. The loop goes on
        // afterwards, so a user on two seats gets the value on both.
        seats.replace(i, seat);
    }
    data.insert(QStringLiteral("micInfos"), seats);
}

bool endsConnection(const QString& roomId, const QVariantMap& invite)
{
    const int type = invite.value(QStringLiteral("type")).toInt();
    return type == 7 || type == 8 || type == 9
        || (type == 6 && invite.value(QStringLiteral("targetId")).toString() == roomId);
}

} // namespace

QJsonObject VDevMultiAnchorState::roomData(VDevServer& server, const QString& roomId)
{
    // The call repeats itself on the server thread, where this test fails and the body runs.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return roomData(server, roomId); });
    const QHash<QString, QJsonObject>& rooms = multiAnchorRooms(server);
    const auto it = rooms.constFind(roomId);
    // Looks for the entry rather than its value, since a stored empty object must not fall back to
    // the listed record.
    return it != rooms.constEnd() ? *it : listedMultiAnchor(server, roomId);
}

void VDevMultiAnchorState::setRoomData(VDevServer& server, const QString& roomId, const QJsonObject& data)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRoomData(server, roomId, data); });
    multiAnchorRooms(server).insert(roomId, data);
}

void VDevMultiAnchorState::notePush(VDevServer& server, const QString& roomId, const QString& pushName,
                                    const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { notePush(server, roomId, pushName, fields); });
    if (roomId.isEmpty() || !pushName.startsWith(QLatin1String("LiveResult.")))
        return;
    QJsonObject data = roomData(server, roomId);
    const QJsonObject pushed = QJsonObject::fromVariantMap(fields);
    if (pushName == QLatin1String("LiveResult.MultiConnectMicDataInfo")) {
        // A key missing from the push is removed from the data, because inserting an undefined
        // value erases it. "boomInfo" stays as it was.
        for (const char* key : { "baseInfo", "micInfos" })
            data.insert(QLatin1String(key), pushed.value(QLatin1String(key)));
    } else if (pushName == QLatin1String("LiveResult.InviteMultiConnectMicBroadcast")) {
        if (!endsConnection(roomId, fields))
            return;
        // Stored as an empty object, not erased: without an entry the listed connection would come
        // back.
        data = QJsonObject();
    } else if (pushName == QLatin1String("LiveResult.MultiConnectMicScoreChangeBroadcast")) {
        // Writing a score here would add "micInfos" and make an ended connection look alive.
        if (data.isEmpty())
            return;
        setSeatScore(data, fields);
    } else if (pushName == QLatin1String("LiveResult.MultiConnectMicDrumFlowerBoomBroadcast")) {
        if (data.isEmpty())
            return;
        QJsonObject boom;
        for (const char* key : { "userId", "boom", "leftTime", "currScore", "scoreLimit" })
            boom.insert(QLatin1String(key), pushed.value(QLatin1String(key)));
        data.insert(QStringLiteral("boomInfo"), boom);
    } else {
        return;
    }
    multiAnchorRooms(server).insert(roomId, data);
}
