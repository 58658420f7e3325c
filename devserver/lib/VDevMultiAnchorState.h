#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class VDevServer;

// The multi-anchor connection of each room, as "LiveRoomCmd.getMultiConnectMicDataInfo"
// answers it: "baseInfo" (with "gameInfo"), the seats of "micInfos" and the
// flower bomb "boomInfo". A room starts with its record of rooms.json
// ("multiMic" and "boomInfo"); tests set it, and the multi-anchor pushes sent
// to a room through the admin route move it: a room-data push replaces the
// game and seats, an invitation push of type 7, 8 or 9 (6 for its target's
// room) ends the connection, a score change sets its seat's score or bomb
// score, a bomb push the bomb.
class VDevMultiAnchorState
{
public:
    // Empty when the room holds no multi-anchor connection.
    static QJsonObject roomData(VDevServer& server, const QString& roomId);
    // An empty object ends the room's connection.
    static void setRoomData(VDevServer& server, const QString& roomId, const QJsonObject& data);
    static void notePush(VDevServer& server, const QString& roomId, const QString& pushName, const QVariantMap& fields);
};
