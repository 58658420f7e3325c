#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class VDevServer;

// The PK a room is in, as the PK pushes sent to the room tell it: an
// accepted invitation ("LiveResult.InviteActionBroadcast" type 2) starts a
// fight of the two anchors, heartbeats move its type and time left, rank
// pushes set each side's score, a result of type 6 starts the punishment and
// one of 7 or 8, or a flight, ends it. "LiveRoomCmd.getLiveRoomFightData"
// answers a room's fight from here before the fight of rooms.json.
class VDevFightState
{
public:
    static void notePush(VDevServer& server, const QString& roomId, const QString& pushName, const QVariantMap& fields);
    // Empty when the room is in no pushed fight.
    static QJsonObject fight(VDevServer& server, const QString& roomId);
};
